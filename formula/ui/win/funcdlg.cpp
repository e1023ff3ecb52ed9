/*
 * Fills a two-level tree with the built-in functions under their categories, shows the selected
 * function's help, and hands back the row of the confirmed one. Each tree item carries a number as
 * its item data: the category's index on the top level, the table row below it. Both handlers
 * therefore rule out categories before they use the number.
 */
#include "funcdlg.h"

#include "builtinfunc.h"
#include "formula_ui_ids.h"

using formula::g_BuiltinFuncs;

BEGIN_MESSAGE_MAP(CFuncDlg, CDialog)
  ON_NOTIFY(TVN_SELCHANGEDA, IDC_FORMULA_TREE, &CFuncDlg::OnSelChanged)
END_MESSAGE_MAP()

CFuncDlg::CFuncDlg(CWnd* parent) : CDialog(IDD_FUNC_BROWSER, parent) {}

BOOL CFuncDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  tree_.SubclassDlgItem(IDC_FORMULA_TREE, this);
  images_.Create(IDB_FORMULA_TREE, 16, 0, RGB(0, 255, 0));
  tree_.SetImageList(&images_, TVSIL_NORMAL);
  for (int c = 0; c < formula::kCategoryCount; ++c)
    slots_[c] = tree_.InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM, formula::BuiltinCategoryName(c), 2, 2, 0, 0, c,
                                 TVI_ROOT, TVI_LAST);
  // The table ends at its count or at the first empty name, whichever comes first.
  for (int i = 0; i < formula::kBuiltinFuncCount && g_BuiltinFuncs[i].name[0]; ++i) {
    const formula::SBuiltinFunc& f = g_BuiltinFuncs[i];
    HTREEITEM parent = CategoryItem(f.category);
    if (parent == nullptr) continue;
    const std::string text = std::string(f.name) + "   " + f.chineseName;
    tree_.InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM, text.c_str(), 28, 28, 0, 0, i, parent, TVI_LAST);
  }
  return TRUE;
}

bool CFuncDlg::IsCategory(HTREEITEM item) const { return tree_.GetParentItem(item) == nullptr; }

void CFuncDlg::OnSelChanged(NMHDR*, LRESULT* result) {
  *result = 0;
  HTREEITEM item = tree_.GetSelectedItem();
  // Category 3 and table row 3 both store 3, so without this test a category would show an
  // unrelated function's help.
  if (item == nullptr || IsCategory(item)) return;
  const DWORD_PTR row = tree_.GetItemData(item);
  if (row < static_cast<DWORD_PTR>(formula::kBuiltinFuncCount)) SetDlgItemText(IDC_FUNC_HELP, g_BuiltinFuncs[row].help);
}

void CFuncDlg::OnOK() {
  HTREEITEM item = tree_.GetSelectedItem();
  if (item == nullptr || IsCategory(item)) return;
  row_ = static_cast<int>(tree_.GetItemData(item));
  EndDialog(IDOK);
}
