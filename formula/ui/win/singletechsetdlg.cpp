/*
 * Edits one kind-0 indicator's parameter defaults in its formula store record. The layout selects
 * the indicator in the engine and fills the value fields; OK reads them back through Apply and
 * closes only when that succeeds. For MA the line count is editable too, and leaving its field
 * with a new valid count rewrites the stored formula at once, before OK.
 */
#include "singletechsetdlg.h"

#include <cstdlib>

#include "formula_records.h"
#include "formula_store.h"
#include "formula_ui_ids.h"
#include "formula_ui_text.h"
#include "param_texts.h"

using namespace formula;

namespace {
bool IsMa(const std::string& name) { return FormulaNameEquals(name.c_str(), "MA"); }
}  // namespace

BEGIN_MESSAGE_MAP(CSingleTechSetDlg, CDialog)
  ON_EN_KILLFOCUS(IDC_MA_COUNT, &CSingleTechSetDlg::OnCountKillFocus)
END_MESSAGE_MAP()

CSingleTechSetDlg::CSingleTechSetDlg(CWnd* parent) : CDialog(IDD_SINGLE_TECH_SET, parent) {}

BOOL CSingleTechSetDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  const int n = area_.Layout(this, name_);
  const int show = IsMa(name_) ? SW_SHOW : SW_HIDE;
  GetDlgItem(IDC_MA_LABEL)->ShowWindow(show);
  GetDlgItem(IDC_MA_COUNT)->ShowWindow(show);
  if (IsMa(name_)) {
    // For MA the number of parameters is taken as the number of lines.
    count_ = n;
    SetDlgItemInt(IDC_MA_COUNT, static_cast<UINT>(count_), TRUE);
  }
  return TRUE;
}

int CSingleTechSetDlg::ReadCount() {
  CString text;
  GetDlgItemText(IDC_MA_COUNT, text);
  return std::atoi(text.GetString());
}

int CSingleTechSetDlg::Apply() {
  const std::vector<SParamDecl> params = CTechParamArea::SelectParams(name_);
  if (params.empty()) return 0;
  const SApplyText t = ApplyParamText(params, CTechParamArea::FieldTexts(this), true);
  if (!t.ok) {
    FormulaMessage(this, 10003);
    return 0;
  }
  SFormulaRec* rec = TheFormulaStore().FindFormula(0, name_.c_str());
  if (rec == nullptr) return 0;
  SetFormulaField(rec->paramDecl, t.text);
  return 1;
}

void CSingleTechSetDlg::OnOK() {
  const int count = IsMa(name_) ? ReadCount() : count_;
  if ((count >= 1 && count <= 7) || !IsMa(name_)) {
    if (Apply() == 1) EndDialog(IDOK);
    return;
  }
  FormulaMessage(this, 10004, 0, MB_OK, {"1", "7"});
}

void CSingleTechSetDlg::OnCountKillFocus() {
  const int count = ReadCount();
  if (count == count_) return;
  // Stored before the range test, so a wrong count is reported once: after 9 and its message,
  // leaving the field again with 9 returns above.
  count_ = count;
  if (count < 1 || count > 7) {
    FormulaMessage(this, 10004, 0, MB_OK, {"1", "7"});
    return;
  }
  const std::vector<SParamDecl> params = CTechParamArea::SelectParams(name_);
  if (params.empty()) return;
  SFormulaRec* rec = TheFormulaStore().FindFormula(0, name_.c_str());
  if (rec == nullptr) return;
  // The typed values are read here, before Layout overwrites the fields with the stored defaults.
  SetFormulaField(rec->paramDecl, MaParamText(params[0], CTechParamArea::FieldTexts(this), count));
  rec->textA = MaFormulaText(count);
  area_.Layout(this, name_);
}
