// The note dialog "指标注释": a formula's note from TechDesc.tch, shown under its name.
#pragma once
#include "afxwin.h"

#include <string>

class CTechNoteDlg : public CDialog {
 public:
  explicit CTechNoteDlg(CWnd* parent = nullptr);
  void SetCaption(const char* text) { caption_ = text ? text : ""; }
  void SetNote(const char* text) { note_ = text ? text : ""; }

 protected:
  BOOL OnInitDialog() override;

 private:
  std::string caption_, note_;
};
