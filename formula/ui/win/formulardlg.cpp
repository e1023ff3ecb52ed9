/*
 * Runs the formula editor on top of the shared formula store. Choosing a tree item copies its
 * record into buffer_, fills the controls and compiles. Test writes the controls back into buffer_
 * and compiles that copy; Submit then carries it into the store, as a new record when mode_ is 0
 * or into current_ when it is 1. TakeValues moves the controls into the members and ShowValues
 * moves them back, so members are changed between the two. Formula items in the tree hold bare
 * pointers to store records, so the tree is rebuilt after records are added or erased.
 */
#include "formulardlg.h"

#include <cstring>

#include "builtinfunc.h"
#include "calc_face.h"
#include "compile_log.h"
#include "desc_files.h"
#include "editor_logic.h"
#include "formula_store.h"
#include "formula_texts.h"
#include "formula_ui_ids.h"
#include "formula_ui_text.h"
#include "funcdlg.h"
#include "gbk_case.h"
#include "groupdlg.h"
#include "param_texts.h"
#include "paramsdlg.h"
#include "technotedlg.h"

using namespace formula;

namespace {

// The editor the compile log goes to: the one opened last, none once it is destroyed.
HWND g_logTarget = nullptr;

// SendMessage returns only after OnLogLine has finished with the pointer, so the local string
// lives long enough; a posted message would arrive after it is gone. Without an open editor the
// line is dropped.
void SendLogLine(void*, const char* text) {
  if (g_logTarget == nullptr || !::IsWindow(g_logTarget)) return;
  const std::string line = CompileLogLine(text);
  ::SendMessageA(g_logTarget, WM_FORMULA_LOG_LINE, reinterpret_cast<WPARAM>(line.c_str()), 0);
}

// The grid's edits, row by row: name, minimum, maximum, default, test step.
const int kGridIds[7][5] = {{11011, 11012, 11013, 11014, 11039}, {11015, 11016, 11017, 11018, 11040},
                            {11019, 11020, 11021, 11022, 11041}, {11023, 11024, 11025, 11026, 11045},
                            {11027, 11028, 11029, 11030, 11042}, {11031, 11032, 11033, 11034, 11043},
                            {11035, 11036, 11037, 11038, 11044}};

const COLORREF kBlue = RGB(0, 0, 255);  // 0xFF0000
const COLORREF kRed = RGB(255, 0, 0);   // 0x0000FF

// strnlen stops at the array's size, so a field filled to its last byte without a terminator is
// still read within bounds.
std::string FieldText(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }

// The parameter set itself is not duplicated: afterwards both records point to the same one.
void CopyRecord(SFormulaRec& to, const SFormulaRec& from) {
  static_cast<SFormulaRecStored&>(to) = from;
  to.textA = from.textA;
  to.textB = from.textB;
  to.paramSet = from.paramSet;
}

// The built-in names of one word list: category 0 or all the others, upper-cased, each
// with a blank before and after.
std::string BuiltinWords(bool categoryZero) {
  std::string words = " ";
  // The table ends at its count or at the first entry with an empty name, whichever comes first.
  // Neighbouring names share one blank, as in " MA EMA ".
  for (int i = 0; i < kBuiltinFuncCount && g_BuiltinFuncs[i].name[0]; ++i) {
    if ((g_BuiltinFuncs[i].category == 0) != categoryZero) continue;
    words += g_BuiltinFuncs[i].name;
    words += ' ';
  }
  GbkToUpper(words);
  return words;
}

}  // namespace

BEGIN_MESSAGE_MAP(CFormularDlg, CDialog)
  ON_WM_DESTROY()
  ON_WM_CTLCOLOR()
  ON_NOTIFY(TVN_SELCHANGEDA, IDC_FORMULA_TREE, &CFormularDlg::OnTreeSelChanged)
  ON_NOTIFY(NM_CLICK, IDC_FORMULA_TREE, &CFormularDlg::OnTreeClick)
  ON_NOTIFY(NM_RCLICK, IDC_FORMULA_TREE, &CFormularDlg::OnTreeRightClick)
  ON_EN_CHANGE(IDC_FORMULA_TEXT, &CFormularDlg::OnTextChange)
  ON_MESSAGE(WM_FORMULA_LOG_LINE, &CFormularDlg::OnLogLine)
  ON_BN_CLICKED(IDC_BTN_NEW, &CFormularDlg::OnNewButton)
  ON_BN_CLICKED(IDC_BTN_TEST, &CFormularDlg::OnTestButton)
  ON_BN_CLICKED(IDC_BTN_SUBMIT, &CFormularDlg::OnSubmitButton)
  ON_BN_CLICKED(IDC_BTN_IMPORT, &CFormularDlg::OnImport)
  ON_BN_CLICKED(IDC_BTN_NOTE, &CFormularDlg::OnNote)
  ON_BN_CLICKED(IDC_BTN_WIZARD, &CFormularDlg::OnWizard)
  ON_COMMAND(ID_NEW_GROUP, &CFormularDlg::OnNewGroupCommand)
  ON_COMMAND(ID_DELETE_GROUP, &CFormularDlg::OnDeleteGroupCommand)
  ON_COMMAND(ID_DELETE_FORMULA, &CFormularDlg::OnDeleteFormulaCommand)
END_MESSAGE_MAP()

CFormularDlg::CFormularDlg(CWnd* parent) : CDialog(IDD_FORMULA_EDITOR, parent) {}

// Switches MFC to this module's state for the length of the message, so that resources such as the
// menu in OnTreeRightClick are looked up here and not in the host program.
LRESULT CFormularDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  return CDialog::WindowProc(message, wParam, lParam);
}

// The window has to go while this class is still whole: from the base destructor WM_DESTROY would
// no longer reach OnDestroy, which saves the store.
CFormularDlg::~CFormularDlg() {
  if (GetSafeHwnd()) DestroyWindow();
}

// Keeps at most 19 bytes, the same limit TakeValues sets for the name. A null name leaves mode_ as
// it is.
void CFormularDlg::SetOpenName(const char* name) {
  openName_ = name ? std::string(name, strnlen(name, 19)) : std::string();
  if (name) mode_ = 1;
}

// ---- dialog values ---------------------------------------------------------------------

void CFormularDlg::TakeValues() {
  // This overwrites the members with what the controls show, so callers assign new values after
  // it, not before.
  name_ = ItemText(this, IDC_FORMULA_NAME).substr(0, 19);
  chineseName_ = ItemText(this, IDC_FORMULA_CNAME).substr(0, 30);
  grid_ = ItemText(this, IDC_GRID_TEXT).substr(0, 99);
  encrypt_ = IsDlgButtonChecked(IDC_ENCRYPT);
  encryptText_ = ItemText(this, IDC_ENCRYPT_EDIT).substr(0, 19);
  log_ = ItemText(this, IDC_COMPILE_LOG);
  text_value_ = FormulaTextShown();
  // GbkCutLength backs off rather than split a character: a double-byte one that starts at offset
  // 4095 is dropped whole and 4095 bytes remain.
  if (text_value_.size() > 4096) text_value_.resize(GbkCutLength(text_value_.data(), text_value_.size(), 4096));
}

void CFormularDlg::ShowValues() {
  SetDlgItemText(IDC_FORMULA_NAME, name_.c_str());
  SetDlgItemText(IDC_FORMULA_CNAME, chineseName_.c_str());
  SetDlgItemText(IDC_GRID_TEXT, grid_.c_str());
  CheckDlgButton(IDC_ENCRYPT, encrypt_);
  SetDlgItemText(IDC_ENCRYPT_EDIT, encryptText_.c_str());
  SetDlgItemText(IDC_COMPILE_LOG, log_.c_str());
  // Setting the text again would move the caret to the start, so an unchanged text is left alone.
  // Both sides of the comparison use CR LF.
  if (FormulaTextShown() != text_value_) SetFormulaText(text_value_);
}

void CFormularDlg::SetFormulaText(const std::string& text) {
  text_value_ = text;
  // The rich edit ends a paragraph with CR alone; CR LF would show an empty line more.
  std::string shown;
  // An LF is dropped only behind a CR: "a\r\nb" is shown as "a\rb", while a lone LF stays.
  for (size_t i = 0; i < text.size(); ++i)
    if (!(text[i] == '\n' && i > 0 && text[i - 1] == '\r')) shown += text[i];
  // The earlier value is put back instead of false, so a caller that had already set quiet_ keeps
  // it set.
  const bool was = quiet_;
  quiet_ = true;  // putting a text in is no edit of the user's
  text_.SetWindowText(shown.c_str());
  quiet_ = was;
}

std::string CFormularDlg::FormulaTextShown() {
  // Lines as the store keeps them: CR LF.
  const std::string raw = ItemText(this, IDC_FORMULA_TEXT);
  std::string text;
  // The LF is added only where it is missing, so "a\rb" and "a\r\nb" both give "a\r\nb". A CR at
  // the very end gets one too.
  for (size_t i = 0; i < raw.size(); ++i) {
    text += raw[i];
    if (raw[i] == '\r' && (i + 1 >= raw.size() || raw[i + 1] != '\n')) text += '\n';
  }
  return text;
}

// ---- opening and closing ---------------------------------------------------------------

BOOL CFormularDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  ApplyFormulaDialogTexts(IDD_FORMULA_EDITOR, this);
  CenterWindow();
  // The members are attached to the template's controls first, since the calls below go through
  // them.
  tree_.SubclassDlgItem(IDC_FORMULA_TREE, this);
  kindCombo_.SubclassDlgItem(IDC_KIND_COMBO, this);
  groupCombo_.SubclassDlgItem(IDC_GROUP_COMBO, this);
  areaCombo_.SubclassDlgItem(IDC_DRAW_AREA, this);
  text_.SubclassDlgItem(IDC_FORMULA_TEXT, this);

  text_.InitFormat();
  CScriptRules& rules = text_.Rules();
  rules.SetCaseSensitive(false);
  rules.SetCommentStart('\'', 0);
  rules.SetCommentWord("//");
  rules.SetQuoteChars("\"");
  rules.AddWords(0, BuiltinWords(true).c_str());
  rules.AddWords(1, BuiltinWords(false).c_str());

  // The log target and sink must be in place before the search for openName_ below, which can
  // already compile through SelectItem.
  g_logTarget = GetSafeHwnd();
  SetCompileLogSink(SendLogLine, nullptr);
  // A negative height asks for the character height instead of the cell height. The control does
  // not take ownership of the font, so it is a member that outlives this call.
  statusFont_.CreateFont(-13, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, GB2312_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                         DEFAULT_QUALITY, DEFAULT_PITCH, "SimSun");
  GetDlgItem(IDC_TEST_STATUS)->SetFont(&statusFont_);
  SetStatus(kBlue, FormulaText(10028));

  images_.Create(IDB_FORMULA_TREE, 16, 0, RGB(0, 255, 0));
  tree_.SetImageList(&images_, TVSIL_NORMAL);

  // The store as the files hold it now; nothing of the engine may point into the old one.
  TheCalcFace().ClearSelection();
  for (int kind = 0; kind < kFormulaKinds; ++kind) TheFormulaStore().LoadKind(kind);
  BuildTree();
  compiler_.ResetIt();
  kindCombo_.SetCurSel(0);
  FillGroupCombo();
  SetFormulaText(FormulaText(10010));
  saved_ = 1;

  BOOL focusDefault = TRUE;
  if (!openName_.empty()) {
    // Depth first from the root: the first formula of that name.
    std::vector<HTREEITEM> stack{root_};
    while (!stack.empty()) {
      HTREEITEM item = stack.back();
      stack.pop_back();
      // The root and the group items carry no record, so their item data is null and they are
      // passed over.
      const SFormulaRec* rec = reinterpret_cast<const SFormulaRec*>(tree_.GetItemData(item));
      if (rec && FormulaNameEquals(rec->name, openName_.c_str())) {
        // With quiet_ set, the selection notice does nothing, and the explicit SelectItem below
        // loads the formula exactly once.
        quiet_ = true;
        tree_.Expand(tree_.GetParentItem(item), TVE_EXPAND);
        tree_.SelectItem(item);
        quiet_ = false;
        SelectItem(item);
        ShowValues();
        tree_.SetFocus();
        focusDefault = FALSE;
        break;
      }
      std::vector<HTREEITEM> children;
      for (HTREEITEM c = tree_.GetChildItem(item); c; c = tree_.GetNextSiblingItem(c)) children.push_back(c);
      // Children are pushed in reverse so that the first one is popped next: for A, B, C the stack
      // gets C, B, A and A is visited first.
      stack.insert(stack.end(), children.rbegin(), children.rend());
    }
  }
  areaCombo_.ResetContent();
  areaCombo_.AddString(FormulaText(10029).c_str());
  areaCombo_.AddString(FormulaText(10030).c_str());
  areaCombo_.SetCurSel(0);
  drawArea_ = 0;
  // FALSE tells Windows that the focus has already been set, here to the tree, and must not be
  // moved to the first control.
  return focusDefault;
}

void CFormularDlg::OnDestroy() {
  // The child controls still exist while the parent handles WM_DESTROY, so this is the last moment
  // to read the combo. Submitted formulas and group changes reach the files with the saves below.
  if (areaCombo_.GetSafeHwnd()) drawArea_ = areaCombo_.GetCurSel();
  for (int kind = 0; kind < kFormulaKinds; ++kind) TheFormulaStore().SaveKind(kind);
  // The compiler must never write to a window that is gone.
  if (g_logTarget == GetSafeHwnd()) g_logTarget = nullptr;
  CDialog::OnDestroy();
}

// Only hides the window: the object and its contents stay until the window is destroyed, and the
// store is saved then, not here. OnOK and OnCancel do not call the base class, whose EndDialog is
// meant for modal dialogs.
void CFormularDlg::Close() { ShowWindow(SW_HIDE); }

void CFormularDlg::OnOK() {
  TakeValues();
  Close();
}

void CFormularDlg::OnCancel() {
  if (FormulaMessage(this, 10023, 10024, MB_OKCANCEL) == IDOK) Close();
}

BOOL CFormularDlg::PreTranslateMessage(MSG* pMsg) {
  // Keys are caught before the focused control sees them, so F2 and F7 work wherever the focus is
  // inside the dialog. IsChild also accepts nested windows.
  if (pMsg->message == WM_KEYDOWN && (pMsg->hwnd == m_hWnd || ::IsChild(m_hWnd, pMsg->hwnd))) {
    if (pMsg->wParam == VK_F2) {
      New();
      return TRUE;
    }
    if (pMsg->wParam == VK_F7) {
      OnOK();
      return TRUE;
    }
  }
  return CDialog::PreTranslateMessage(pMsg);
}

HBRUSH CFormularDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
  // The default handling runs first, so other controls keep their usual brush. The system brush
  // returned for the status line belongs to Windows and must not be deleted.
  HBRUSH brush = (HBRUSH)Default();
  if (pWnd && pWnd->GetDlgCtrlID() == IDC_TEST_STATUS) {
    pDC->SetTextColor(statusColour_);
    pDC->SetBkMode(TRANSPARENT);
    return ::GetSysColorBrush(COLOR_BTNFACE);
  }
  return brush;
}

void CFormularDlg::SetStatus(COLORREF colour, const std::string& text) {
  // The colour is stored before the repaint is asked for, because OnCtlColor reads it when the
  // control paints.
  statusColour_ = colour;
  SetDlgItemText(IDC_TEST_STATUS, text.c_str());
  if (CWnd* status = GetDlgItem(IDC_TEST_STATUS)) status->Invalidate();
}

LRESULT CFormularDlg::OnLogLine(WPARAM wParam, LPARAM) {
  const char* line = reinterpret_cast<const char*>(wParam);
  if (line == nullptr) return 0;
  // The log is read back from the control first, so the new line goes in front of what is shown
  // now.
  log_ = ItemText(this, IDC_COMPILE_LOG);
  PrependCompileLog(log_, line);
  SetDlgItemText(IDC_COMPILE_LOG, log_.c_str());
  return 0;
}

void CFormularDlg::OnTextChange() {
  // SelectItem asks before it replaces the text as long as saved_ is 0.
  if (!quiet_) saved_ = 0;
}

// ---- tree and combos -------------------------------------------------------------------

void CFormularDlg::BuildTree() {
  // Deleting and inserting items can change the selection; quiet_ keeps OnTreeSelChanged from
  // loading a record while the tree is half built.
  quiet_ = true;
  tree_.DeleteAllItems();
  kindCombo_.ResetContent();
  kindCombo_.AddString(FormulaKindName(0));
  kindCombo_.SetCurSel(0);
  CFormulaStore& store = TheFormulaStore();
  root_ = tree_.InsertItem(FormulaKindName(0), 4, 4);
  groupItems_.clear();
  const FormulaGroupList& groups = store.Groups(0);
  // groupItems_ follows the order of the group list, so one index names the same group in both;
  // the placing below and DeleteGroup depend on this.
  for (const SFormulaGroup& g : groups) groupItems_.push_back(tree_.InsertItem(FieldText(g.name, sizeof g.name).c_str(), 5, 5, root_));
  const FormulaList& formulas = store.Formulas(0);
  const std::vector<int> places = FormulaTreeGroups(formulas, groups);
  for (size_t i = 0; i < formulas.size(); ++i) {
    // A negative place means the formula hangs directly under the root.
    HTREEITEM parent = places[i] >= 0 ? groupItems_[static_cast<size_t>(places[i])] : root_;
    tree_.InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM, FormulaTreeText(*formulas[i]).c_str(), 6, 6, 0, 0,
                     reinterpret_cast<LPARAM>(formulas[i].get()), parent, TVI_LAST);
  }
  tree_.Expand(root_, TVE_EXPAND);
  quiet_ = false;
}

// Entry 0 is blank, so group i of the list becomes entry i + 1. The selection comes from
// buffer_.group, which is why SelectItem fills buffer_ before it calls this for a formula.
void CFormularDlg::FillGroupCombo() {
  groupCombo_.ResetContent();
  groupCombo_.AddString("");
  const FormulaGroupList& groups = TheFormulaStore().Groups(kind_);
  for (const SFormulaGroup& g : groups) groupCombo_.AddString(FieldText(g.name, sizeof g.name).c_str());
  groupCombo_.SetCurSel(GroupComboEntry(groups, buffer_.group));
}

// SelectItem disables the combo for an existing formula, and then kind_ counts instead of the
// combo. With nothing selected GetCurSel is negative and kind 0 is taken.
int CFormularDlg::ChosenKind() {
  if (!kindCombo_.IsWindowEnabled()) return kind_;
  const int sel = kindCombo_.GetCurSel();
  return sel < 0 ? 0 : sel;
}

void CFormularDlg::OnTreeSelChanged(NMHDR*, LRESULT* result) {
  *result = 0;
  if (!quiet_) SelectItem(tree_.GetSelectedItem());
}

void CFormularDlg::OnTreeClick(NMHDR*, LRESULT* result) {
  *result = 0;
  // A click on the item already selected changes no selection: Select it here.
  CPoint pt;
  ::GetCursorPos(&pt);
  tree_.ScreenToClient(&pt);
  HTREEITEM hit = tree_.HitTest(pt);
  if (hit && hit == tree_.GetSelectedItem()) SelectItem(hit);
}

void CFormularDlg::OnTreeRightClick(NMHDR*, LRESULT* result) {
  *result = 1;
  CMenu menu;
  if (!menu.LoadMenu(IDR_FORMULA_MENU)) return;
  CMenu* popup = menu.GetSubMenu(0);
  ApplyFormulaMenuTexts(popup);
  CPoint pt;
  ::GetCursorPos(&pt);
  // The call returns once the menu is closed, so the local menu can be destroyed on return. The
  // chosen item arrives afterwards as a command to this dialog.
  popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, pt.x, pt.y, this);
}

// ---- the grid ----------------------------------------------------------------------------

void CFormularDlg::ClearGrid() {
  for (const auto& row : kGridIds)
    for (int id : row) SetDlgItemText(id, "");
}

void CFormularDlg::FillGrid() {
  // All 35 cells are emptied first; otherwise rows beyond this formula's parameters would keep
  // those of the formula shown before.
  ClearGrid();
  const auto& params = compiler_.Params();
  for (size_t i = 0; i < params.size() && i < static_cast<size_t>(kMaxParamFields); ++i) {
    const SFormulaParam& p = params[i];
    const GridRow cells = GridCells({p.name, p.minimum, p.maximum, p.defaultValue, p.testStep});
    for (int c = 0; c < 5; ++c) SetDlgItemText(kGridIds[i][c], cells[static_cast<size_t>(c)].c_str());
  }
}

std::string CFormularDlg::GridParamText() {
  std::vector<GridRow> rows;
  for (const auto& ids : kGridIds) {
    GridRow row;
    for (int c = 0; c < 5; ++c) row[static_cast<size_t>(c)] = ItemText(this, ids[c]);
    rows.push_back(row);
  }
  // A row of N, 1, 100, 80, 2 becomes "N:^P(1,100,80,2);". An empty name ends the scan, and the
  // message below appears once for each incomplete row.
  const SGridParamText t = ParamTextFromGrid(rows);
  for (size_t i = 0; i < t.incompleteRows.size(); ++i) FormulaMessage(this, 10022);
  return t.text;
}

// ---- actions -----------------------------------------------------------------------------

void CFormularDlg::SelectItem(HTREEITEM item) {
  if (item == nullptr) return;
  // An answer other than Yes leaves the editor's contents and saved_ untouched.
  if (!saved_ && FormulaMessage(this, 10031, 10012, MB_YESNOCANCEL) != IDYES) return;
  saved_ = 1;
  if (item == root_ || tree_.GetParentItem(item) == root_) {
    kind_ = 0;
    kindCombo_.SetCurSel(0);
    FillGroupCombo();
  }
  SFormulaRec* rec = reinterpret_cast<SFormulaRec*>(tree_.GetItemData(item));
  // The root and group items end here: they refresh the combos but leave the text and buffer_
  // alone.
  if (rec == nullptr) return;
  current_ = rec;
  CopyRecord(buffer_, *rec);
  std::string text = rec->textA;
  GbkToUpper(text);
  // Must precede the assignments below, which it would overwrite. It also picks up the encryption
  // controls, so ShowValues writes those back unchanged.
  TakeValues();
  text_value_ = text;
  name_ = FieldText(rec->name, sizeof rec->name);
  chineseName_ = FieldText(rec->chineseName, sizeof rec->chineseName);
  grid_ = FieldText(rec->gridLines, sizeof rec->gridLines);
  ShowValues();
  mode_ = 1;
  saved_ = 1;
  kind_ = rec->kind;
  FillGroupCombo();
  kindCombo_.SetCurSel(0);
  // Name and kind are locked for an existing formula: Submit writes into current_ without renaming
  // it or moving it to another kind.
  GetDlgItem(IDC_FORMULA_NAME)->EnableWindow(FALSE);
  kindCombo_.EnableWindow(FALSE);
  // The grid shows what the declarations declare.
  SetDlgItemText(IDC_COMPILE_LOG, "");
  compiler_.ResetIt();
  static_cast<SFormulaRecStored&>(buffer_) = *rec;
  // This first pass uses the record's own declarations and yields the parameters for FillGrid.
  // Test then rebuilds paramDecl from the grid, so without filling it first the previous formula's
  // parameters would be compiled in.
  if (compiler_.Load(&buffer_)) compiler_.CompilePass();
  FillGrid();
  Test();
}

void CFormularDlg::New() {
  // Has to be read before the combo is enabled below, because ChosenKind then stops answering with
  // kind_.
  const int kind = ChosenKind();
  kind_ = kind;
  mode_ = 0;
  saved_ = 0;
  GetDlgItem(IDC_FORMULA_NAME)->EnableWindow(TRUE);
  kindCombo_.EnableWindow(TRUE);
  compiler_.ResetIt();
  const int answer = noConfirm_ ? IDYES : FormulaMessage(this, 10011, 10012, MB_YESNOCANCEL);
  TakeValues();
  // On No or Cancel the text, the grid and buffer_ stay and only the names and the log are
  // cleared, so the shown formula can be submitted as a new one under another name.
  if (answer == IDYES) {
    noConfirm_ = 0;
    buffer_ = SFormulaRec();
    text_value_ = NewFormulaText(kind, FormulaText);
    ClearGrid();
  }
  name_.clear();
  chineseName_.clear();
  log_.clear();
  SetStatus(kBlue, "");
  ShowValues();
}

// Compiles what the controls show, not what the store holds; only buffer_ is changed. Returns 1
// when both Load and CompilePass succeed.
int CFormularDlg::Test() {
  TakeValues();
  std::string params = GridParamText();
  log_.clear();
  // The control is emptied along with log_, because OnLogLine reads the control back before adding
  // a line.
  SetDlgItemText(IDC_COMPILE_LOG, "");
  std::string text = text_value_;
  GbkToLower(text);
  GbkToLower(params);
  // Cuts to at most 299 bytes, one fewer if a double-byte character would be split.
  params.resize(GbkCutLength(params.data(), params.size(), 299));
  SetFormulaField(buffer_.paramDecl, params);
  buffer_.textA = text;
  compiler_.ResetIt();
  if (!compiler_.Load(&buffer_)) {
    SetStatus(kRed, FormulaText(10019));
    return 0;
  }
  if (!compiler_.CompilePass()) {
    SetStatus(kRed, FormulaText(10020));
    return 0;
  }
  SetStatus(kBlue, FormulaText(10021));
  return 1;
}

void CFormularDlg::Submit() {
  TakeValues();
  if (name_.empty() || chineseName_.empty()) {
    FormulaMessage(this, 10025);
    return;
  }
  // Besides checking, this call fills buffer_ with the text and declarations that are stored
  // below.
  if (!Test()) {
    FormulaMessage(this, 10026);
    return;
  }
  SetFormulaField(buffer_.name, name_);
  SetFormulaField(buffer_.chineseName, chineseName_);
  SetFormulaField(buffer_.gridLines, grid_);
  const int group = groupCombo_.GetCurSel();
  const FormulaGroupList& groups = TheFormulaStore().Groups(kind_);
  // Entry 0 is the blank one, so entry 3 means groups[2]. The record keeps a hash of the group's
  // name and not its index, so it does not depend on the order of the groups.
  if (group > 0 && static_cast<size_t>(group) <= groups.size()) {
    const SFormulaGroup& g = groups[static_cast<size_t>(group - 1)];
    buffer_.group = FormulaGroupHash(FieldText(g.name, sizeof g.name).c_str());
  }
  const int kind = ChosenKind();
  saved_ = 1;
  // After DeleteFormula has cleared current_ there is no record to update, so the formula is added
  // as a new one.
  if (current_ == nullptr) mode_ = 0;
  CFormulaStore& store = TheFormulaStore();
  if (mode_ == 0) {
    if (store.FindFormula(kind, name_.c_str())) {
      FormulaMessage(this, 10027);
      return;
    }
    auto rec = std::make_unique<SFormulaRec>();
    CopyRecord(*rec, buffer_);
    rec->kind = static_cast<int16_t>(kind);
    // Its parameter values per period start unset, as for a formula loaded without any.
    auto set = MakeInvalidParamSet(kind, rec->name);
    // The record only borrows the set. The pointer is taken before the move, which hands ownership
    // to the store's list and leaves the local one null.
    rec->paramSet = set.get();
    store.ParamSets(kind).push_back(std::move(set));
    store.Formulas(kind).push_back(std::move(rec));
  } else {
    // The record is updated in place, so pointers to it held elsewhere, such as the engine's
    // selection, stay valid.
    current_->group = buffer_.group;
    SetFormulaField(current_->chineseName, chineseName_);
    SetFormulaField(current_->gridLines, grid_);
    current_->textA = buffer_.textA;
    std::memcpy(current_->paramDecl, buffer_.paramDecl, sizeof current_->paramDecl);
    // The engine compiles the record afresh at its next selection.
  }
  BuildTree();
  Close();
}

void CFormularDlg::DeleteFormula() {
  HTREEITEM item = tree_.GetSelectedItem();
  // A group with formulas in it is passed over silently; an empty group has no record and gets the
  // message below.
  if (item == nullptr || tree_.ItemHasChildren(item)) return;
  SFormulaRec* rec = reinterpret_cast<SFormulaRec*>(tree_.GetItemData(item));
  if (rec == nullptr) {
    FormulaMessage(this, 10032);
    return;
  }
  // Copied now because rec is gone after the erase, while the kind is still needed to save the
  // list.
  const int kind = rec->kind;
  if (FormulaMessage(this, 10033, 10034, MB_YESNOCANCEL, {FieldText(rec->name, sizeof rec->name), FormulaKindName(kind)}) != IDYES)
    return;
  // Nothing may keep pointing at the record once it is gone.
  if (TheCalcFace().Selected() == rec) TheCalcFace().ClearSelection();
  if (current_ == rec) current_ = nullptr;
  FormulaList& list = TheFormulaStore().Formulas(kind);
  for (auto it = list.begin(); it != list.end(); ++it)
    if (it->get() == rec) {
      // Erasing frees the record and invalidates the iterator, so the loop must stop here.
      list.erase(it);
      break;
    }
  TheFormulaStore().SaveKind(kind);
  BuildTree();
  // Makes New skip its question and clear the text and grid of the deleted formula.
  noConfirm_ = 1;
  New();
}

void CFormularDlg::NewGroup() {
  CGroupDlg dlg(AfxGetMainWnd());
  if (dlg.DoModal() != IDOK) return;
  FormulaGroupList& groups = TheFormulaStore().Groups(kind_);
  // Records refer to a group by the hash of its name, so two groups with the same hash could not
  // be told apart.
  if (GroupHashTaken(groups, dlg.GroupName().c_str())) {
    FormulaMessage(this, 10035);
    return;
  }
  SFormulaGroup g;
  SetFormulaField(g.name, dlg.GroupName());
  groups.push_back(g);
  FillGroupCombo();
  BuildTree();
}

void CFormularDlg::DeleteGroup() {
  if (FormulaMessage(this, 10036, 10037, MB_YESNOCANCEL) != IDYES) return;
  HTREEITEM item = tree_.GetSelectedItem();
  for (size_t i = 0; i < groupItems_.size(); ++i) {
    if (groupItems_[i] != item) continue;
    FormulaGroupList& groups = TheFormulaStore().Groups(kind_);
    if (i < groups.size()) groups.erase(groups.begin() + static_cast<long>(i));
    FillGroupCombo();
    BuildTree();
    // Returning at once matters: BuildTree has refilled groupItems_, the very list this loop
    // walks.
    return;
  }
  FormulaMessage(this, 10038);
}

void CFormularDlg::OnImport() {
  TakeValues();
  CFuncDlg dlg(this);
  if (dlg.DoModal() != IDOK) return;
  const int row = dlg.ChosenRow();
  // The row is used as an index into the built-in table, so values outside it, such as a negative
  // one, end here.
  if (row < 0 || row >= kBuiltinFuncCount) return;
  const SBuiltinFunc& f = g_BuiltinFuncs[row];
  text_value_ += f.name;
  // The name goes to the end of the text, not to the caret. A signature longer than one character
  // adds brackets: "X:" and MA give "X:MA(  )".
  if (std::strlen(f.signature) > 1) text_value_ += "(  )";
  // The text is set with quiet_ on, so OnTextChange does not mark the change by itself.
  ShowValues();
  // The inserted name changes the formula as typing would: leaving it unsubmitted asks first.
  saved_ = 0;
}

void CFormularDlg::OnNote() {
  TakeValues();
  if (name_.empty()) return;
  CTechNoteDlg dlg(AfxGetMainWnd());
  dlg.SetCaption(name_.c_str());
  // The description is read from the file under the name and kind_, so the note shows what is
  // stored there, not the editor's text.
  dlg.SetNote(UnquotedDescription(ReadFormulaDescription(TheFormulaStore().FormulaFolder(), kTechDescFile, kind_, name_.c_str())).c_str());
  dlg.DoModal();
}

void CFormularDlg::OnWizard() {
  TakeValues();
  if (name_.empty()) return;
  // One entry serves both ways: its text fills the dialog, and after OK the quoted result is
  // stored through it. Cancelling stores nothing.
  CParamsDescEntry entry(TheFormulaStore().FormulaFolder(), kind_, name_.c_str());
  CParamsDlg dlg(AfxGetMainWnd());
  dlg.SetFormula(name_.c_str(), kind_);
  dlg.SetDescription(entry.Text().c_str());
  if (dlg.DoModal() != IDOK) return;
  char quoted[1025] = {0};
  dlg.GetQuoted(quoted, sizeof quoted);
  entry.Store(quoted);
}
