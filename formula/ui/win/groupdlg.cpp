/*
 * Reads a group's name: typing is limited to 99, and OK cuts the text to 99 bytes again before
 * keeping it.
 */
#include "groupdlg.h"

#include "formula_ui_ids.h"
#include "formula_ui_text.h"

CGroupDlg::CGroupDlg(CWnd* parent) : CDialog(IDD_GROUP_NAME, parent) {}

BOOL CGroupDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  formula::ApplyFormulaDialogTexts(IDD_GROUP_NAME, this);
  SendDlgItemMessage(IDC_FORMULA_CNAME, EM_LIMITTEXT, 99, 0);
  return TRUE;
}

void CGroupDlg::OnOK() {
  name_ = formula::ItemText(this, IDC_FORMULA_CNAME).substr(0, 99);
  EndDialog(IDOK);
}
