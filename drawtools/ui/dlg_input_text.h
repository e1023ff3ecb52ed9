// Asks for the text of a text figure, several lines allowed.
#pragma once
#include "afxwin.h"

class CDlg_InputText : public CDialog {
 public:
  explicit CDlg_InputText(const CString& text, CWnd* parent = nullptr);
  CString m_text;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
};
