// The group name dialog "分组".
#pragma once
#include "afxwin.h"

#include <string>

class CGroupDlg : public CDialog {
 public:
  explicit CGroupDlg(CWnd* parent = nullptr);
  // Empty until OK, since only OnOK sets it; Cancel leaves it as it was.
  const std::string& GroupName() const { return name_; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  std::string name_;
};
