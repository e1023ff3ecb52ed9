// Where the parameter dialogs put their value fields, spin buttons and label texts: up to
// seven fields, each labelled from its line of the parameter description or by the
// parameter's name, all measured from the left margin of the parameter area.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "params_desc_parse.h"

namespace formula {

// What one field shows: the parameter's name, and its description line's label and unit.
struct SParamFieldText {
  std::string name;
  bool hasLine = false;  // the description has a line for this parameter that fits
  std::string label, unit;
};

// The texts of the first `names.size()` (at most seven) fields. Lines are read into
// 500-byte buffers: a longer one counts as missing.
std::vector<SParamFieldText> ParamFieldTexts(const std::vector<std::string>& names, const CParamsDescParse& desc);

// A field's edit and spin button as the template places them.
struct SParamFieldBox {
  int top = 0, height = 0;  // of the edit
  int editWidth = 0, spinWidth = 0;
};

struct SLabelPlace {
  int slot;  // 0..13, the label slots in their fixed order
  std::string text;
  int left, right, top, height;
};
struct SFieldPlace {
  int editLeft, spinLeft;
};
struct SParamLayout {
  std::vector<SFieldPlace> fields;
  std::vector<SLabelPlace> labels;
};

// Lays the fields out from the margin. `unitGap` is the gap between a spin button and its
// unit (0 in the single-indicator dialog, 2 in the list dialog). `measure` gives a text's
// width in the dialog's font.
SParamLayout LayoutParamFields(const std::vector<SParamFieldText>& texts, const std::vector<SParamFieldBox>& boxes, int margin,
                               int unitGap, const std::function<int(const std::string&)>& measure);

}  // namespace formula
