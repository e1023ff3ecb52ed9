// The indicator parameter list "请选择指标参数": every indicator in a list, the parameter
// fields of the chosen one beside it.
#pragma once
#include "afxcmn.h"

#include <string>

#include "techparamarea.h"

class CTechSetDlg : public CDialog {
 public:
  explicit CTechSetDlg(CWnd* parent = nullptr);
  void SetName(const char* name) { name_ = name ? name : ""; }
  const std::string& GetName() const { return name_; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnItemChanged(NMHDR* header, LRESULT* result);
  DECLARE_MESSAGE_MAP()

 private:
  // Writes the fields, as typed, to the formula at the selected row.
  void Apply();

  formula::CTechParamArea area_{2};
  CListCtrl list_;
  CImageList images_;
  std::string name_;
  int index_ = 0;
  bool filling_ = false;
};
