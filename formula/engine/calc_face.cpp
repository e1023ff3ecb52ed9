/*
 * Runs stored formulas over history bars through one engine for the process. Calc stores the bars,
 * lets SelectFormular find and compile the formula, then loads it again and evaluates it, after
 * which OutputSeries reads the results. A callback must be registered before bars can be
 * calculated.
 */
#include "calc_face.h"

#include "barstore.h"
#include "formula_store.h"

namespace formula {

CCalcFace& TheCalcFace() {
  static CCalcFace engine;
  return engine;
}

namespace {
std::string g_programFolder;
}

void SetFormulaProgramFolder(const std::string& folder) { g_programFolder = folder; }

namespace {
SFormulaWindowHooks g_windowHooks{};
}

void SetFormulaWindowHooks(const SFormulaWindowHooks& hooks) { g_windowHooks = hooks; }
const SFormulaWindowHooks& FormulaWindowHooks() { return g_windowHooks; }
const std::string& FormulaProgramFolderOverride() { return g_programFolder; }

void CCalcFace::RegisterDataIO(DataCallback callback) {
  callback_ = callback;
  BarStore().SetCallback(callback);
}

int CCalcFace::SelectFormular(short kind, const char* name) {
  selected_ = nullptr;
  // As unsigned, -1 becomes 65535, so one comparison rejects both ends.
  if (static_cast<unsigned short>(kind) > 4 || name == nullptr) return 0;
  const SFormulaRec* found = Store()->FindFormula(kind, name);
  if (found == nullptr) return 0;
  // Set before compiling, so a formula that fails to compile stays selected, while an unknown name
  // leaves no selection.
  selected_ = found;
  if (!Load(found) || !CompilePass()) {
    SetError("公式编写有错,可能是与其他公式冲突,请察看公式,检查错误!");
    return 0;
  }
  return 1;
}

int CCalcFace::Calc(short kind, const char* name, const SHistoryUnit* bars, short count) {
  if (bars == nullptr) return SelectFormular(kind, name);
  if (callback_ == nullptr) {
    SetError("取数据的回调函数指针为空,无法取得数据,不能计算!");
    return 0;
  }
  BarStore().SetBars(bars, count);
  if (!SelectFormular(kind, name)) return 0;
  if (count <= 0) return 1;
  if (!Load(selected_) || !EvaluatePass(BarStore().Count())) {
    SetError("公式计算出错,请重新编译公式,检查错误!");
    return 0;
  }
  return 1;
}

float* CCalcFace::OutputSeries(int index) const {
  if (selected_ == nullptr) return nullptr;
  // For kind 2, the codes 265 to 268 stand for outputs 0 to 3: 267 becomes 2.
  if (selected_->kind == 2 && index >= 265 && index <= 268) index -= 265;
  else if (index < 0 || index > 19) return nullptr;
  const auto& outputs = Outputs();
  if (static_cast<size_t>(index) >= outputs.size()) return nullptr;
  return outputs[static_cast<size_t>(index)].value.series;
}

}  // namespace formula
