// The drawing defaults new figures receive, kept in the [ORVESSA] section of the main
// program's settings file.
#pragma once
#include <string>

#include "dt_types.h"

struct DtDefaults {
  DtColor lineColour;
  DtColor handleColour;
  int penStyle;
  int penWidth;
};

// Where the settings file lies and how a failure to open it is told. Without a path the
// built-in defaults stay and nothing is saved (the native tests set one).
struct DtSettingsPlace {
  std::string (*path)();
  void (*report)(const char* text, const char* caption);
};
DtSettingsPlace& DtSettings();

extern const char kDtSettingsOpenFailed[];  // "打开画线工具配置文件失败"
extern const char kDtSettingsCaption[];     // "提示"

// Reads the four keys into d (a missing colour key gives white, a missing style or width
// leaves d's); false when the file cannot be opened.
bool DtReadDefaults(const std::string& path, DtDefaults* d);
// Writes the four keys; false when the file cannot be opened for reading.
bool DtWriteDefaults(const std::string& path, const DtDefaults& d);
