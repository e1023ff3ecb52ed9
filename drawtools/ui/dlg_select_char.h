// The symbol picker: a double-click on a cell of the grid picks its symbol and closes.
#pragma once
#include "afxwin.h"

#include "ui/char_select_ctrl.h"

class CDlg_SelectChar : public CDialog {
 public:
  explicit CDlg_SelectChar(CWnd* parent = nullptr);
  CString m_char;  // the chosen symbol; empty until one is picked

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  afx_msg LRESULT OnCharSelected(WPARAM column, LPARAM row);
  DECLARE_MESSAGE_MAP()

 private:
  CCharSelectCtrl m_grid;
};
