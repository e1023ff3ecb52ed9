// The single-indicator parameter dialog "参数显示": the defaults of one indicator's
// parameters, and for the moving average "MA" the number of its lines.
#pragma once
#include "afxcmn.h"

#include <string>

#include "techparamarea.h"

class CSingleTechSetDlg : public CDialog {
 public:
  explicit CSingleTechSetDlg(CWnd* parent = nullptr);
  void SetName(const char* name) { name_ = name ? name : ""; }

  // Rewrites the indicator's declarations from the value fields: 0 when it has no
  // parameters or a field holds 0 or less (then after the message).
  int Apply();

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnCountKillFocus();
  DECLARE_MESSAGE_MAP()

 private:
  int ReadCount();

  formula::CTechParamArea area_{0};
  std::string name_;
  int count_ = 1;
};
