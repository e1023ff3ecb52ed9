// The parameter wizard "参数精灵": edits a formula's parameter description, one line
// "label Param#<digit> unit" per parameter, and keeps only a valid one.
#pragma once
#include "afxwin.h"

#include <string>

class CParamsDlg : public CDialog {
 public:
  explicit CParamsDlg(CWnd* parent = nullptr);
  void SetFormula(const char* name, int kind);
  void SetDescription(const char* text);
  // After OK: the description cut to size - 1 bytes, then quoted once.
  void GetQuoted(char* buffer, size_t size) const;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnEditFocus();
  DECLARE_MESSAGE_MAP()

 private:
  std::string name_, text_;
  int kind_ = -1;
};
