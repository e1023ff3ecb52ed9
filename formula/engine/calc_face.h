// The library's one formula engine: the silent parser plus the selected formula and the
// registered data callback. Every CFormulaFace works on it, so each selection replaces the
// previous one and results stay readable only until the next selection or computation.
#pragma once

#include <string>

#include "formula_parser.h"
#include "historyunit.h"

struct SFormulaRec;

namespace formula {

class CCalcFace : public CKPPar_NoPrint {
 public:
  using DataCallback = void (*)();  // only ever tested for null

  CCalcFace() = default;
  ~CCalcFace() override { ResetIt(); }

  void RegisterDataIO(DataCallback callback);
  bool HasCallback() const { return callback_ != nullptr; }

  // Selects the first formula of the kind (0..4) whose name matches ignoring case and runs
  // the compile pass. 1 on success, 0 otherwise (error text as the interface promises).
  int SelectFormular(short kind, const char* name);
  // Copies the bars into the bar store, selects, and evaluates over them.
  int Calc(short kind, const char* name, const SHistoryUnit* bars, short count);

  const SFormulaRec* Selected() const { return selected_; }
  void ClearSelection() { selected_ = nullptr; }

  // The series of output i (0..19), or for a trading system the codes 265..268; null
  // otherwise, without a selection, or where nothing was computed.
  float* OutputSeries(int index) const;

 private:
  DataCallback callback_ = nullptr;
  const SFormulaRec* selected_ = nullptr;
};

// The engine of the process, built on first use.
CCalcFace& TheCalcFace();

// The windows of the exported interface, installed by the library's window half when it
// starts. Without them the window members open nothing and report failure.
struct SFormulaWindowHooks {
  int (*openEditor)(int* drawArea, int* gridValue, const char* name);
  int (*openNote)(const char* name);
  int (*openParamList)(std::string* name);  // IDOK or IDCANCEL
  int (*openSingleParams)(const char* name);
  void (*closeEditor)();
};
void SetFormulaWindowHooks(const SFormulaWindowHooks& hooks);
const SFormulaWindowHooks& FormulaWindowHooks();

// The folder whose "formula" folder InitDefineTech loads: the library's own folder unless
// set here (tests keep the program's files out of their way). Empty: the library's folder.
void SetFormulaProgramFolder(const std::string& folder);
const std::string& FormulaProgramFolderOverride();

}  // namespace formula
