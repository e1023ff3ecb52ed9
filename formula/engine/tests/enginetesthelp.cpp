/*
 * Builds price bars, compiles or evaluates a formula text over them and compares the resulting
 * series. A test puts its bars into the process-wide store, then runs a text through the fixture's
 * single parser, which looks up other formulas in the fixture's own store. A series takes its
 * length from the bar store when it is read, so the bars must stay the same between running a text
 * and reading its result.
 */
#include <gtest/gtest.h>

#include "enginetesthelp.h"

#include <cmath>
#include <cstring>

#include "barstore.h"
#include "invalidvalue.h"

namespace formulatest {

std::vector<SHistoryUnit> BarsFromCloses(const std::vector<float>& closes) {
  std::vector<SHistoryUnit> bars;
  for (size_t i = 0; i < closes.size(); ++i)
    bars.push_back({uint32_t(20240101 + i), closes[i], closes[i], closes[i], closes[i], uint32_t(i + 1), 0});
  return bars;
}

std::vector<SHistoryUnit> WalkBars(int count, unsigned seed) {
  std::vector<SHistoryUnit> bars;
  uint32_t state = seed;
  auto next = [&state]() {
    state = state * 1664525u + 1013904223u;
    // The shift keeps the upper 24 bits, so the largest result is (2^24 - 1) / 2^24, just below 1.
    // The unsigned step above wraps by definition, so a seed repeats its sequence.
    return double(state >> 8) / double(1u << 24);  // 0..1
  };
  double close = 100.0;
  for (int i = 0; i < count; ++i) {
    const double open = close;
    close = open * (1.0 + (next() - 0.5) * 0.04);
    const double high = std::max(open, close) * (1.0 + next() * 0.01);
    const double low = std::min(open, close) * (1.0 - next() * 0.01);
    bars.push_back({uint32_t(20200101 + i), float(open), float(high), float(low), float(close),
                    uint32_t(1000 + next() * 9000), uint32_t(next() * 1e6)});
  }
  return bars;
}

void UseBars(const std::vector<SHistoryUnit>& bars) {
  formula::BarStore().SetBars(bars.data(), int(bars.size()));
}

std::string ErrorText(int line, const std::string& token, const std::string& message, const std::string& following) {
  return "[错误行号]：" + std::to_string(line) + "\r\n[错误单词]：" + token + "\r\n[错误信息]：" + message +
         "\r\n[参考下文]：" + following + "\r\n";
}

EngineFixture::EngineFixture() { parser.SetStore(&store); }

SFormulaRec* EngineFixture::Add(int kind, const std::string& name, const std::string& paramDecl,
                                const std::string& text) {
  auto f = std::make_unique<SFormulaRec>();
  f->kind = int16_t(kind);
  SetFormulaField(f->name, name);
  SetFormulaField(f->paramDecl, paramDecl);
  f->textA = text;
  store.Formulas(kind).push_back(std::move(f));
  // The container holds owning pointers, so the record keeps its address when more formulas are
  // added. Repeated names are not refused here: each call appends another record.
  return store.Formulas(kind).back().get();
}

Result EngineFixture::Run(const std::string& text, bool evaluate, int kind, const std::string& paramDecl) {
  scratch = SFormulaRec();
  scratch.kind = int16_t(kind);
  SetFormulaField(scratch.name, "TESTF");
  SetFormulaField(scratch.paramDecl, paramDecl);
  scratch.textA = text;
  Result r;
  // A failed load skips the pass. Evaluation follows the load directly, with no CompilePass in
  // between.
  r.ok = parser.Load(&scratch) &&
         (evaluate ? parser.EvaluatePass(formula::BarStore().Count()) : parser.CompilePass());
  r.error = parser.LastError();
  r.outputs = parser.Outputs();
  return r;
}

std::vector<float> EngineFixture::Series(const Result& r, size_t i) const {
  if (i >= r.outputs.size() || r.outputs[i].value.series == nullptr) return {};
  const float* s = r.outputs[i].value.series;
  return std::vector<float>(s, s + formula::BarStore().Count());
}

::testing::AssertionResult SeriesEq(const std::vector<float>& got, const std::vector<float>& want) {
  if (got.size() != want.size())
    return ::testing::AssertionFailure() << "size " << got.size() << " instead of " << want.size();
  for (size_t i = 0; i < got.size(); ++i) {
    const bool gotNone = formula::IsInvalid(got[i]);
    const bool wantNone = std::isnan(want[i]);
    // Plain equality is tried for infinities, whose difference is NaN; the negated <= turns any
    // NaN difference into a mismatch. The tolerance grows with the wanted value above 1: 0.002 for
    // 200, but 0.00001 for 0.5.
    if (gotNone != wantNone || (!wantNone && got[i] != want[i] && !(std::fabs(got[i] - want[i]) <= 1e-5f * std::max(1.0f, std::fabs(want[i])))))
      return ::testing::AssertionFailure() << "bar " << i << ": " << got[i] << " instead of " << want[i];
  }
  return ::testing::AssertionSuccess();
}

}  // namespace formulatest
