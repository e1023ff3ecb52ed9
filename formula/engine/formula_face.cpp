// CFormulaFace: the exported members, each a thin call into the engine or the store.
#include "formula_face.h"

#include <cstring>

#include "afxstr.h"
#include "calc_face.h"
#include "formula_store.h"
#include "invalidvalue.h"
#include "yav_fs.h"

using formula::TheCalcFace;

namespace {

char g_empty[1] = {0};

// Rows handed out by PeriodsPar: aligned copies (the store's records are packed).
float g_periodRow[12];

SFormulaRec* FormulaAt(int index, short kind) {
  if (static_cast<unsigned short>(kind) > 4 || index < 0) return nullptr;
  FormulaList& list = TheFormulaStore().Formulas(kind);
  return static_cast<size_t>(index) < list.size() ? list[static_cast<size_t>(index)].get() : nullptr;
}

}  // namespace

void CFormulaFace::InitDefineTech() {
  // The store is about to be replaced: nothing of the engine may point into it any more.
  TheCalcFace().ClearSelection();
  TheCalcFace().ResetIt();
  CFormulaStore& store = TheFormulaStore();
  const std::string& chosen = formula::FormulaProgramFolderOverride();
  store.SetProgramFolder(!chosen.empty() ? chosen
                                         : yavos::ModuleFolderOf(reinterpret_cast<const void*>(&CFormulaFace::InitDefineTech)));
  for (int kind = 0; kind < kFormulaKinds; ++kind) store.LoadKind(kind);
}

void CFormulaFace::ExitDefineTech() {
  for (int kind = 0; kind < kFormulaKinds; ++kind) TheFormulaStore().SaveKind(kind);
}

int CFormulaFace::SizeAtSet(short kind) {
  if (static_cast<unsigned short>(kind) > 4) return 0;
  return static_cast<int>(TheFormulaStore().Formulas(kind).size());
}

char* CFormulaFace::FormuCode(int index, short kind) {
  SFormulaRec* f = FormulaAt(index, kind);
  return f ? f->name : g_empty;
}

char* CFormulaFace::FormuName(int index, short kind) {
  SFormulaRec* f = FormulaAt(index, kind);
  return f ? f->chineseName : g_empty;
}

char* CFormulaFace::FormuEnumName(int index) {
  SFormulaRec* f = FormulaAt(index, 0);
  if (f == nullptr) return nullptr;
  for (int kind = 0; kind < kFormulaKinds; ++kind)
    for (SFormulaGroup& g : TheFormulaStore().Groups(kind))
      if (FormulaGroupHash(g.name) == f->group) return g.name;
  return nullptr;
}

int CFormulaFace::OnOpenDefineTechDlg(SDefineReturn& ret, const char*, CWnd*) {
  ret.drawArea = 0;
  ret.gridValue = 0;
  return 0;  // the formula editor comes with the editor window
}

int CFormulaFace::OnOpenFormulaDesc(const char*) { return 0; }  // with the note dialog

int CFormulaFace::OnOpenFormulaParasSet(CString&) { return 2; }  // IDCANCEL: no dialog yet

int CFormulaFace::OnOpenSingleFormulaParasSet(CString) { return 0; }

void CFormulaFace::RegisterDataIO(FormulaDataCallback callback) {
  TheCalcFace().RegisterDataIO(reinterpret_cast<formula::CCalcFace::DataCallback>(callback));
}

void CFormulaFace::ResetIt() { TheCalcFace().ResetIt(); }

int CFormulaFace::SelectFormular(short kind, const char* name) { return TheCalcFace().SelectFormular(kind, name); }

int CFormulaFace::Calc(short kind, const char* name, const SHistoryUnit* bars, short count) {
  return TheCalcFace().Calc(kind, name, bars, count);
}

char* CFormulaFace::GetLastErr() { return const_cast<char*>(TheCalcFace().LastError()); }

int CFormulaFace::GetOutVarSize() { return static_cast<int>(TheCalcFace().Outputs().size()); }

char* CFormulaFace::GetOutVarWord(int i) {
  const auto& outputs = TheCalcFace().Outputs();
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

float CFormulaFace::GetRegParFloat(int i) {
  const auto& params = TheCalcFace().Params();
  if (i < 0 || static_cast<size_t>(i) >= params.size()) return 0.0f;
  return params[static_cast<size_t>(i)].defaultValue;
}

int CFormulaFace::SetRegParFloat(int i, float value) {
  TheCalcFace().SetOutsideValue(i, formula::NumberValue(value));
  return 1;
}

CFormulaFace::PeriodRow& CFormulaFace::PeriodsPar(int period) {
  if (period > 7) period = 7;
  if (period < 0) period = 0;
  const SFormulaRec* f = TheCalcFace().Selected();
  SFormulaParamSet* set = f ? f->paramSet : nullptr;
  if (set == nullptr) {
    for (int i = 0; i < 12; ++i) g_periodRow[i] = static_cast<float>(i + 1);
    return g_periodRow;
  }
  uint8_t* row = reinterpret_cast<uint8_t*>(set->values) + sizeof(float) * 12 * static_cast<size_t>(period);
  uint32_t first;
  std::memcpy(&first, row, sizeof first);
  if (first == formula::kInvalidBits) {
    // An unset row starts from the parameters' declared defaults.
    const auto& params = TheCalcFace().Params();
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
  if (f == nullptr || name == nullptr || std::strncmp(f->name, name, sizeof f->name) != 0) return nullptr;
  return const_cast<char*>(f->gridLines);
}
