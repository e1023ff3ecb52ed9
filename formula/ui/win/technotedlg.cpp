/*
 * Shows a caption and a note that start as default texts; setters must run before the window
 * opens, because OnInitDialog copies both.
 */
#include "technotedlg.h"

#include "formula_texts.h"
#include "formula_ui_ids.h"
#include "formula_ui_text.h"

CTechNoteDlg::CTechNoteDlg(CWnd* parent)
    : CDialog(IDD_TECH_NOTE, parent), caption_(formula::FormulaText(10005)), note_(formula::FormulaText(10006)) {}

BOOL CTechNoteDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  formula::ApplyFormulaDialogTexts(IDD_TECH_NOTE, this);
  SetWindowText(caption_.c_str());
  SetDlgItemText(IDC_NOTE_EDIT, note_.c_str());
  return TRUE;
}
