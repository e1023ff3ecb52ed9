// CFormulaFace: the exported members, each a thin call into the engine or the store.
#include "formula_face.h"

#include <cstring>

#include "afxstr.h"
#include "calc_face.h"
#include "formula_store.h"
#include "invalidvalue.h"
#include "yav_fs.h"

#ifdef _WIN32
#include "afxwin.h"
// Members that reach the library's dialogs, menus or texts find them in the library.
#define FORMULA_RESOURCES() AFX_MANAGE_STATE(AfxGetStaticModuleState())
#else
// An expression without effect, so that the macro followed by a semicolon stays a valid statement.
#define FORMULA_RESOURCES() ((void)0)
#endif

using formula::TheCalcFace;

namespace {

// Shared result of the name getters for an index out of range. It is writable only because the
// interface returns char*; a caller that wrote to it would change the answer for all others.
char g_empty[1] = {0};

// Rows handed out by PeriodsPar: aligned copies (the store's records are packed).
float g_periodRow[12];

// The cast turns a negative kind into a large number (-1 becomes 65535), so one comparison refuses
// both ends of the range 0 to 4. The record still belongs to the store's list.
SFormulaRec* FormulaAt(int index, short kind) {
  if (static_cast<unsigned short>(kind) > 4 || index < 0) return nullptr;
  FormulaList& list = TheFormulaStore().Formulas(kind);
  return static_cast<size_t>(index) < list.size() ? list[static_cast<size_t>(index)].get() : nullptr;
}

}  // namespace

// A null folder counts as empty, which makes InitDefineTech take the library's own folder again.
void FormulaUseProgramFolder(const char* folder) { formula::SetFormulaProgramFolder(folder ? folder : ""); }

void CFormulaFace::InitDefineTech() {
  FORMULA_RESOURCES();
  // The store is about to be replaced: nothing of the engine may point into it any more.
  TheCalcFace().ClearSelection();
  TheCalcFace().ResetIt();
  CFormulaStore& store = TheFormulaStore();
  const std::string& chosen = formula::FormulaProgramFolderOverride();
  // The address of a function in this library tells which module's folder is wanted, and not that
  // of the program that loaded it.
  store.SetProgramFolder(!chosen.empty() ? chosen
                                         : yavos::ModuleFolderOf(reinterpret_cast<const void*>(&CFormulaFace::InitDefineTech)));
  for (int kind = 0; kind < kFormulaKinds; ++kind) store.LoadKind(kind);
}

void CFormulaFace::ExitDefineTech() {
  FORMULA_RESOURCES();
  for (int kind = 0; kind < kFormulaKinds; ++kind) TheFormulaStore().SaveKind(kind);
  // The hook may be unset, so it is tested before the call, as in the members that open windows.
  if (formula::FormulaWindowHooks().closeEditor) formula::FormulaWindowHooks().closeEditor();
}

int CFormulaFace::SizeAtSet(short kind) {
  if (static_cast<unsigned short>(kind) > 4) return 0;
  return static_cast<int>(TheFormulaStore().Formulas(kind).size());
}

char* CFormulaFace::FormuCode(int index, short kind) {
  FORMULA_RESOURCES();
  SFormulaRec* f = FormulaAt(index, kind);
  return f ? f->name : g_empty;
}

char* CFormulaFace::FormuName(int index, short kind) {
  FORMULA_RESOURCES();
  SFormulaRec* f = FormulaAt(index, kind);
  return f ? f->chineseName : g_empty;
}

// A record keeps only the hash of its group's name, so the names of all groups are hashed until
// one matches; the first match in kind order wins. The index counts in kind 0. Unlike the two
// getters above, a miss gives null and not an empty text.
char* CFormulaFace::FormuEnumName(int index) {
  FORMULA_RESOURCES();
  SFormulaRec* f = FormulaAt(index, 0);
  if (f == nullptr) return nullptr;
  for (int kind = 0; kind < kFormulaKinds; ++kind)
    for (SFormulaGroup& g : TheFormulaStore().Groups(kind))
      if (FormulaGroupHash(g.name) == f->group) return g.name;
  return nullptr;
}

int CFormulaFace::OnOpenDefineTechDlg(SDefineReturn& ret, const char* name, CWnd*) {
  FORMULA_RESOURCES();
  // Both fields are cleared first, so the caller reads zeros when no editor is registered.
  ret.drawArea = 0;
  ret.gridValue = 0;
  const auto open = formula::FormulaWindowHooks().openEditor;
  return open ? open(&ret.drawArea, &ret.gridValue, name) : 0;
}

int CFormulaFace::OnOpenFormulaDesc(const char* name) {
  FORMULA_RESOURCES();
  const auto open = formula::FormulaWindowHooks().openNote;
  return open ? open(name) : 0;
}

int CFormulaFace::OnOpenFormulaParasSet(CString& name) {
  FORMULA_RESOURCES();
  const auto open = formula::FormulaWindowHooks().openParamList;
  if (open == nullptr) return 2;  // IDCANCEL
  // The dialog works on a copy. The caller's string changes only when the result is OK, so
  // cancelling leaves it as it was.
  std::string chosen = name.GetString();
  const int result = open(&chosen);
  if (result == 1) name = chosen.c_str();  // IDOK
  return result;
}

int CFormulaFace::OnOpenSingleFormulaParasSet(CString name) {
  FORMULA_RESOURCES();
  const auto open = formula::FormulaWindowHooks().openSingleParams;
  return open ? open(name.GetString()) : 0;
}

void CFormulaFace::RegisterDataIO(FormulaDataCallback callback) {
  FORMULA_RESOURCES();
  TheCalcFace().RegisterDataIO(reinterpret_cast<formula::CCalcFace::DataCallback>(callback));
}

void CFormulaFace::ResetIt() {
  FORMULA_RESOURCES();
  TheCalcFace().ResetIt();
}

int CFormulaFace::SelectFormular(short kind, const char* name) {
  FORMULA_RESOURCES();
  return TheCalcFace().SelectFormular(kind, name);
}

int CFormulaFace::Calc(short kind, const char* name, const SHistoryUnit* bars, short count) {
  FORMULA_RESOURCES();
  return TheCalcFace().Calc(kind, name, bars, count);
}

// Const is taken off only to fit the interface's type; the text is the engine's own and is meant
// to be read.
char* CFormulaFace::GetLastErr() { return const_cast<char*>(TheCalcFace().LastError()); }

int CFormulaFace::GetOutVarSize() { return static_cast<int>(TheCalcFace().Outputs().size()); }

char* CFormulaFace::GetOutVarWord(int i) {
  const auto& outputs = TheCalcFace().Outputs();
  // The negative test has to come first, because the cast would turn -1 into a huge index.
  if (i < 0 || static_cast<size_t>(i) >= outputs.size()) return g_empty;
  return const_cast<char*>(outputs[static_cast<size_t>(i)].name);
}

int CFormulaFace::GetOutVarProperty(int i) {
  const auto& outputs = TheCalcFace().Outputs();
  if (i < 0 || static_cast<size_t>(i) >= outputs.size()) return 0;
  return outputs[static_cast<size_t>(i)].style;
}

float* CFormulaFace::operator[](int i) { return TheCalcFace().OutputSeries(i); }

int CFormulaFace::GetRegParSize() { return static_cast<int>(TheCalcFace().Params().size()); }

char* CFormulaFace::GetParaName(int i) {
  const auto& params = TheCalcFace().Params();
  if (i < 0 || static_cast<size_t>(i) >= params.size()) return g_empty;
  return const_cast<char*>(params[static_cast<size_t>(i)].name);
}

// An index out of range gives 0, which cannot be told from a default of 0.
float CFormulaFace::GetRegParFloat(int i) {
  const auto& params = TheCalcFace().Params();
  if (i < 0 || static_cast<size_t>(i) >= params.size()) return 0.0f;
  return params[static_cast<size_t>(i)].defaultValue;
}

// The result is 1 for every index and value.
int CFormulaFace::SetRegParFloat(int i, float value) {
  FORMULA_RESOURCES();
  TheCalcFace().SetOutsideValue(i, formula::NumberValue(value));
  return 1;
}

// Every call returns the same static row, so a caller that needs two periods at once has to copy
// the first before asking for the second.
CFormulaFace::PeriodRow& CFormulaFace::PeriodsPar(int period) {
  FORMULA_RESOURCES();
  if (period > 7) period = 7;
  if (period < 0) period = 0;
  const SFormulaRec* f = TheCalcFace().Selected();
  SFormulaParamSet* set = f ? f->paramSet : nullptr;
  if (set == nullptr) {
    // Gives 1, 2, 3 and so on up to 12.
    for (int i = 0; i < 12; ++i) g_periodRow[i] = static_cast<float>(i + 1);
    return g_periodRow;
  }
  // A row is twelve floats, 48 bytes, so period 2 starts at byte 96 and period 7 at byte 336. The
  // row is addressed in bytes and read with memcpy because a packed record may not be aligned for
  // float.
  uint8_t* row = reinterpret_cast<uint8_t*>(set->values) + sizeof(float) * 12 * static_cast<size_t>(period);
  uint32_t first;
  std::memcpy(&first, row, sizeof first);
  // The first value stands for the whole row. Its bits are compared because a NaN is not equal
  // even to itself.
  if (first == formula::kInvalidBits) {
    // An unset row starts from the parameters' declared defaults.
    const auto& params = TheCalcFace().Params();
    // Fills the row in the store itself, so the defaults stay there for later calls. With three
    // declared parameters, places 3 to 11 become 0.
    for (size_t i = 0; i < 12; ++i) {
      const float v = i < params.size() ? params[i].defaultValue : 0.0f;
      std::memcpy(row + i * sizeof(float), &v, sizeof v);
    }
  }
  std::memcpy(g_periodRow, row, sizeof g_periodRow);
  return g_periodRow;
}

char* CFormulaFace::GetFormulaGridInfo(char* name) {
  const SFormulaRec* f = TheCalcFace().Selected();
  // The name has to be that of the selected formula, letter for letter and in the same case. The
  // bound covers a stored name that fills its array.
  if (f == nullptr || name == nullptr || std::strncmp(f->name, name, sizeof f->name) != 0) return nullptr;
  return const_cast<char*>(f->gridLines);
}
