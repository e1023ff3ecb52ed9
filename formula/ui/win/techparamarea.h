// The parameter area the two indicator parameter dialogs share: up to seven value fields
// with spin buttons, labelled from ParamsDesc.tch or by the parameters' names, and the
// declarations written back from them.
#pragma once
#include "afxcmn.h"

#include <string>
#include <vector>

#include "param_texts.h"

namespace formula {

class CTechParamArea {
 public:
  // unitGap: pixels between a spin button and its unit (0 in dialog 132, 2 in 11049).
  explicit CTechParamArea(int unitGap) : unitGap_(unitGap) {}

  // Selects the indicator in the engine and lays out its fields; the parameter count.
  int Layout(CDialog* dialog, const std::string& name);
  // The engine's parameters of the kind-0 formula, after selecting it; empty when it cannot
  // be selected.
  static std::vector<SParamDecl> SelectParams(const std::string& name);
  // The value fields' texts as typed.
  static std::vector<std::string> FieldTexts(CDialog* dialog);

 private:
  int unitGap_;
};

}  // namespace formula
