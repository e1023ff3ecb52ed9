/*
 * Edits a parameter description as text and closes on OK only if a formula is set and the
 * description passes the validity check. The caller supplies both before the dialog opens, since
 * OnInitDialog copies the text to the field, and fetches the quoted result afterwards.
 */
#include "paramsdlg.h"

#include <cstring>

#include "formula_ui_ids.h"
#include "formula_ui_text.h"
#include "gbk_case.h"
#include "params_desc_parse.h"

BEGIN_MESSAGE_MAP(CParamsDlg, CDialog)
  ON_EN_SETFOCUS(IDC_DESC_EDIT, &CParamsDlg::OnEditFocus)
END_MESSAGE_MAP()

CParamsDlg::CParamsDlg(CWnd* parent) : CDialog(IDD_PARAMS_WIZARD, parent) {}

void CParamsDlg::SetFormula(const char* name, int kind) {
  name_ = name ? name : "";
  kind_ = kind;
}

void CParamsDlg::SetDescription(const char* text) {
  text_ = text ? text : "";
  // EM_LIMITTEXT restrains only typing, not text set by the program, so the limit is applied here
  // too.
  if (text_.size() > 1000) text_.resize(formula::GbkCutLength(text_.data(), text_.size(), 1000));
}

void CParamsDlg::GetQuoted(char* buffer, size_t size) const {
  // A size of 0 must stop here, because size - 1 below would wrap to a huge length.
  if (buffer == nullptr || size == 0) return;
  std::memset(buffer, 0, size);
  const size_t n = formula::GbkCutLength(text_.data(), text_.size(), size - 1);
  std::memcpy(buffer, text_.data(), n);
  formula::CParamsDescParse::Quote(buffer, size);
}

BOOL CParamsDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  formula::ApplyFormulaDialogTexts(IDD_PARAMS_WIZARD, this);
  SendDlgItemMessage(IDC_DESC_EDIT, EM_LIMITTEXT, 1000, 0);
  SetDlgItemText(IDC_DESC_EDIT, text_.c_str());
  return TRUE;
}

void CParamsDlg::OnEditFocus() {
  CWnd* edit = GetDlgItem(IDC_DESC_EDIT);
  const int end = edit->GetWindowTextLength();
  edit->SendMessage(EM_SETSEL, end, end);
  edit->SendMessage(EM_SCROLLCARET, 0, 0);
}

void CParamsDlg::OnOK() {
  text_ = formula::ItemText(this, IDC_DESC_EDIT);
  if (name_.empty() || kind_ < 0) {
    formula::FormulaMessage(this, 10001);
    return;
  }
  if (!formula::IsValidParamsDesc(text_.c_str())) {
    formula::FormulaMessage(this, 10002);
    return;
  }
  EndDialog(IDOK);
}
