/*
 * Loads and saves the colours and pen settings of new figures, opening the settings file afresh on
 * each call. Colours pass through the file as int and are cast back to DtColor.
 */
#include "dt_defaults.h"

#include "ini_file.h"

const char kDtSettingsOpenFailed[] = "打开画线工具配置文件失败";
const char kDtSettingsCaption[] = "提示";

namespace {
const char kSection[] = "ORVESSA";
const int kWhite = 16777215;
}  // namespace

DtSettingsPlace& DtSettings() {
  static DtSettingsPlace place = {nullptr, nullptr};
  return place;
}

bool DtReadDefaults(const std::string& path, DtDefaults* d) {
  CIniFile ini;
  // Returning before any assignment leaves d untouched when the file does not open.
  if (!ini.Open(path)) return false;
  int colour = kWhite;
  if (!ini.GetInt(kSection, "LINECOLOR", colour)) colour = kWhite;
  d->lineColour = static_cast<DtColor>(colour);
  colour = kWhite;
  if (!ini.GetInt(kSection, "LINECHOOSED", colour)) colour = kWhite;
  d->handleColour = static_cast<DtColor>(colour);
  // The result is ignored, so the caller must put a usable style and width in d beforehand.
  ini.GetInt(kSection, "LINETYPE", d->penStyle);
  ini.GetInt(kSection, "LINEWIDTH", d->penWidth);
  return true;
}

bool DtWriteDefaults(const std::string& path, const DtDefaults& d) {
  CIniFile ini;
  if (!ini.Open(path)) return false;
  ini.SetInt(kSection, "LINECOLOR", static_cast<int>(d.lineColour));
  ini.SetInt(kSection, "LINECHOOSED", static_cast<int>(d.handleColour));
  ini.SetInt(kSection, "LINETYPE", d.penStyle);
  ini.SetInt(kSection, "LINEWIDTH", d.penWidth);
  return true;
}
