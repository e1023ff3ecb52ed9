// Arbitrary formula text through both passes over a few bars, as the formula's own text and
// in a store where other formulas (some calling each other in a cycle) can be referenced.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "barstore.h"
#include "formula_parser.h"
#include "formula_store.h"

namespace {

void AddFormula(CFormulaStore& store, int kind, const char* name, const char* decl, const char* text) {
  auto f = std::make_unique<SFormulaRec>();
  f->kind = int16_t(kind);
  SetFormulaField(f->name, name);
  SetFormulaField(f->paramDecl, decl);
  f->textA = text;
  store.Formulas(kind).push_back(std::move(f));
}

CFormulaStore& Store() {
  static CFormulaStore* store = [] {
    auto* s = new CFormulaStore();
    AddFormula(*s, 0, "MYF", "N:^P(1,100,2,1);\r\nM:^P(1,100,10,1);", "OUT1:C*N; OUT2:C+M;");
    AddFormula(*s, 0, "PING", "", "A:PONG+PONG;");
    AddFormula(*s, 0, "PONG", "", "B:PING*PING;");
    AddFormula(*s, 2, "SYS", "", "ENTERLONG:C>O;");
    AddFormula(*s, 4, "DBL", "X:^T(2);", "RETURN:X*2;");
    return s;
  }();
  return *store;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 4096) return 0;
  std::vector<SHistoryUnit> bars;
  for (int i = 0; i < 40; ++i) {
    const float c = 10.0f + float(i % 7) - float(i % 3);
    bars.push_back({uint32_t(i), c - 1, c + 2, c - 2, c, uint32_t(100 + i), uint32_t(i * 1000)});
  }
  formula::BarStore().SetBars(bars.data(), int(bars.size()));
  SFormulaRec rec;
  // The first byte chooses the kind, the rest is the text.
  rec.kind = size > 0 ? int16_t(data[0] % 5) : 0;
  SetFormulaField(rec.name, "FUZZ");
  if (size > 0) rec.textA.assign(reinterpret_cast<const char*>(data) + 1, size - 1);
  formula::CKPPar_NoPrint parser;
  parser.SetStore(&Store());
  if (parser.Load(&rec) && parser.CompilePass()) {
    parser.Load(&rec);
    if (parser.EvaluatePass(int(bars.size()))) {
      for (const auto& o : parser.Outputs())
        if (o.value.series != nullptr) {
          volatile float sink = 0;
          for (size_t i = 0; i < bars.size(); ++i) sink = sink + o.value.series[i];
        }
    }
  }
  return 0;
}
