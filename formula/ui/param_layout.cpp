/*
 * Turns parameter names and their description into the positions of the dialog's fields.
 * ParamFieldTexts gathers the texts first; LayoutParamFields then places each field from left to
 * right, using widths from the caller's measure function.
 */
#include "param_layout.h"

#include "param_texts.h"

namespace formula {

std::vector<SParamFieldText> ParamFieldTexts(const std::vector<std::string>& names, const CParamsDescParse& desc) {
  std::vector<SParamFieldText> out;
  for (size_t i = 0; i < names.size() && i < static_cast<size_t>(kMaxParamFields); ++i) {
    SParamFieldText t;
    t.name = names[i];
    char line[500];
    // When this fails the label and unit stay empty, and hasLine stays false, which later makes
    // the layout show the name instead.
    if (desc.GetLine(static_cast<int>(i), line, sizeof line)) {
      t.hasLine = true;
      char part[500];
      if (desc.GetLabel(static_cast<int>(i), part, sizeof part)) t.label = part;
      if (desc.GetUnit(static_cast<int>(i), part, sizeof part)) t.unit = part;
    }
    out.push_back(t);
  }
  return out;
}

SParamLayout LayoutParamFields(const std::vector<SParamFieldText>& texts, const std::vector<SParamFieldBox>& boxes, int margin,
                               int unitGap, const std::function<int(const std::string&)>& measure) {
  SParamLayout out;
  int slot = 0;
  for (size_t i = 0; i < texts.size() && i < boxes.size() && i < static_cast<size_t>(kMaxParamFields); ++i) {
    const SParamFieldText& t = texts[i];
    const SParamFieldBox& b = boxes[i];
    SFieldPlace f{};
    if (t.hasLine) {
      if (!t.label.empty()) {
        const int right = margin + 4 + measure(t.label);
        // Slots are counted over the labels really placed, so an empty label or unit uses no
        // number. With margin 10 and a text 30 wide, the label runs from 12 to 44 and the edit
        // starts at 44.
        out.labels.push_back({slot++, t.label, margin + 2, right, b.top, b.height});
        f.editLeft = right;
      } else {
        f.editLeft = margin + 2;
      }
      f.spinLeft = f.editLeft + b.editWidth;
      if (!t.unit.empty()) {
        const int left = f.spinLeft + b.spinWidth + unitGap;
        out.labels.push_back({slot++, t.unit, left, left + measure(t.unit), b.top, b.height});
      }
    } else {
      f.editLeft = margin + 3;
      f.spinLeft = f.editLeft + b.editWidth;
      // Without a description line the name stands to the right of the spin button, where a unit
      // would be.
      const int left = f.spinLeft + b.spinWidth + 2;
      out.labels.push_back({slot++, t.name, left, left + measure(t.name), b.top, b.height});
    }
    out.fields.push_back(f);
  }
  return out;
}

}  // namespace formula
