/*
 * Lists the kind-0 formulas and edits the parameter defaults of the selected one. index_ and name_
 * together say whose values the fields show: when the selection moves, Apply writes the fields to
 * that formula before both switch to the new row, and OK writes the last one. A list row is also
 * the formula's index in the store, so the store's order must not change while the dialog is open.
 */
#include "techsetdlg.h"

#include "formula_records.h"
#include "formula_store.h"
#include "formula_texts.h"
#include "formula_ui_ids.h"
#include "formula_ui_text.h"
#include "param_texts.h"

using namespace formula;

BEGIN_MESSAGE_MAP(CTechSetDlg, CDialog)
  ON_NOTIFY(LVN_ITEMCHANGED, IDC_TECH_LIST, &CTechSetDlg::OnItemChanged)
END_MESSAGE_MAP()

CTechSetDlg::CTechSetDlg(CWnd* parent) : CDialog(IDD_TECH_SET, parent) {}

BOOL CTechSetDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // Filling and selecting below send LVN_ITEMCHANGED, which OnItemChanged ignores while this is
  // set.
  filling_ = true;
  ApplyFormulaDialogTexts(IDD_TECH_SET, this);
  list_.SubclassDlgItem(IDC_TECH_LIST, this);
  images_.Create(16, 16, ILC_COLOR32 | ILC_MASK, 2, 2);
  for (int id : {IDI_TECH_ITEM, IDI_TECH_ITEM_SEL}) {
    HINSTANCE module = AfxFindResourceHandle(MAKEINTRESOURCEA(id), (LPCSTR)RT_GROUP_ICON);
    if (HICON icon = (HICON)::LoadImageA(module, MAKEINTRESOURCEA(id), IMAGE_ICON, 16, 16, 0)) {
      images_.Add(icon);
      ::DestroyIcon(icon);
    }
  }
  list_.SetImageList(&images_, LVSIL_SMALL);
  list_.SetExtendedStyle(list_.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
  list_.InsertColumn(0, FormulaText(10007).c_str(), LVCFMT_LEFT, 120);
  list_.InsertColumn(1, FormulaText(10008).c_str(), LVCFMT_LEFT, 220);
  const FormulaList& formulas = TheFormulaStore().Formulas(0);
  index_ = 0;
  for (size_t i = 0; i < formulas.size(); ++i) {
    const SFormulaRec& f = *formulas[i];
    // strnlen bounds the read in case a name fills the whole array and has no terminator.
    const std::string code(f.name, strnlen(f.name, sizeof f.name));
    list_.InsertItem(static_cast<int>(i), code.c_str(), 0);
    list_.SetItemText(static_cast<int>(i), 1, std::string(f.chineseName, strnlen(f.chineseName, sizeof f.chineseName)).c_str());
    if (FormulaNameEquals(code.c_str(), name_.c_str()) && index_ == 0) index_ = static_cast<int>(i);
  }
  if (!formulas.empty()) {
    // Without a matching name index_ is still 0, and name_ becomes the first formula's.
    name_ = list_.GetItemText(index_, 0).GetString();
    area_.Layout(this, name_);
    list_.SetItemState(index_, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    list_.SetSelectionMark(index_);
    list_.EnsureVisible(index_, FALSE);
  } else {
    name_.clear();
    area_.Layout(this, name_);
  }
  // The caption and buttons again; the label slots keep what the layout gave them.
  SetWindowText(FormulaText(IDD_TECH_SET).c_str());
  SetDlgItemText(IDOK, FormulaText(1).c_str());
  SetDlgItemText(IDCANCEL, FormulaText(2).c_str());
  filling_ = false;
  return TRUE;
}

void CTechSetDlg::Apply() {
  const std::vector<SParamDecl> params = CTechParamArea::SelectParams(name_);
  FormulaList& formulas = TheFormulaStore().Formulas(0);
  if (index_ < 0 || static_cast<size_t>(index_) >= formulas.size()) return;
  // Unlike the single-indicator dialog, this passes false and does not look at ok, so no value is
  // refused.
  const SApplyText t = ApplyParamText(params, CTechParamArea::FieldTexts(this), false);
  if (!params.empty()) SetFormulaField(formulas[static_cast<size_t>(index_)]->paramDecl, t.text);
}

void CTechSetDlg::OnItemChanged(NMHDR*, LRESULT* result) {
  *result = 0;
  if (filling_) return;
  const int row = list_.GetNextItem(-1, LVNI_SELECTED);
  // Deselecting the old row is notified too; no row may be selected at that point, and row is -1.
  if (row < 0 || row == index_) return;
  // The fields belong to the row left behind: they are written there first.
  if (!name_.empty()) Apply();
  index_ = row;
  name_ = list_.GetItemText(row, 0).GetString();
  area_.Layout(this, name_);
  Invalidate();
}

void CTechSetDlg::OnOK() {
  // EndDialog only marks the modal loop to end; the window and its fields still exist when Apply
  // reads them.
  EndDialog(IDOK);
  Apply();
}
