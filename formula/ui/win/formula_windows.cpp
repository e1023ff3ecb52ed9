// The windows behind CFormulaFace's window members: the one modeless formula editor and
// the modal note and parameter dialogs, all over the application's main window.
#include "formula_windows.h"

#include "calc_face.h"
#include "desc_files.h"
#include "formula_store.h"
#include "formula_ui_ids.h"
#include "formulardlg.h"
#include "param_texts.h"
#include "singletechsetdlg.h"
#include "technotedlg.h"
#include "techsetdlg.h"

namespace formula {

namespace {

CFormularDlg* g_editor = nullptr;

// g_editor is cleared before the window is destroyed, so code that runs during DestroyWindow gets
// null from OpenFormulaEditor. The handle check covers an editor whose window is already gone.
void CloseEditor() {
  if (g_editor == nullptr) return;
  CFormularDlg* editor = g_editor;
  g_editor = nullptr;
  if (editor->GetSafeHwnd()) editor->DestroyWindow();
  delete editor;
}

// Replaces an editor that is still open. The name must be set before Create, because OnInitDialog
// runs inside that call and searches the tree for it. The two outputs are written only on success;
// a grid text of "20,50,80" gives 20.
int OpenEditor(int* drawArea, int* gridValue, const char* name) {
  CloseEditor();
  g_editor = new CFormularDlg;
  g_editor->SetOpenName(name);
  if (!g_editor->Create(IDD_FORMULA_EDITOR, AfxGetMainWnd())) {
    delete g_editor;
    g_editor = nullptr;
    return 0;
  }
  *drawArea = g_editor->DrawArea();
  *gridValue = LeadingNumber(g_editor->GridText());
  g_editor->ShowWindow(SW_SHOW);
  return 1;
}

int OpenNote(const char* name) {
  if (name == nullptr) return 0;
  CFormulaStore& store = TheFormulaStore();
  // The first kind that holds the name decides: when that formula has an empty textB the search
  // ends with 0, without trying later kinds.
  for (int kind = 0; kind < kFormulaKinds; ++kind) {
    const SFormulaRec* f = store.FindFormula(kind, name);
    if (f == nullptr) continue;
    if (f->textB.empty()) return 0;
    CTechNoteDlg dlg(AfxGetMainWnd());
    dlg.SetCaption(f->name);
    dlg.SetNote(UnquotedDescription(ReadFormulaDescription(store.FormulaFolder(), kTechDescFile, kind, f->name)).c_str());
    dlg.DoModal();
    return 1;
  }
  return 0;
}

void SaveAllKinds() {
  for (int kind = 0; kind < kFormulaKinds; ++kind) TheFormulaStore().SaveKind(kind);
}

// The name goes in as the starting choice and is overwritten only on IDOK; on other results
// nothing is saved either.
int OpenParamList(std::string* name) {
  CTechSetDlg dlg(AfxGetMainWnd());
  dlg.SetName(name->c_str());
  const INT_PTR result = dlg.DoModal();
  if (result != IDOK) return IDCANCEL;
  SaveAllKinds();
  *name = dlg.GetName();
  return IDOK;
}

int OpenSingleParams(const char* name) {
  CSingleTechSetDlg dlg(AfxGetMainWnd());
  dlg.SetName(name);
  if (dlg.DoModal() != IDOK) return 0;
  SaveAllKinds();
  return 1;
}

}  // namespace

void InstallFormulaWindows() {
  SetFormulaWindowHooks({OpenEditor, OpenNote, OpenParamList, OpenSingleParams, CloseEditor});
}

CFormularDlg* OpenFormulaEditor() { return g_editor; }

}  // namespace formula
