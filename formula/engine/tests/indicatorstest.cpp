// The shipped standard indicators, computed by the engine over a few hundred bars, against
// plain loops written from the indicators' definitions; and the store files the build ships.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>

#include "enginetesthelp.h"
#include "invalidvalue.h"
#include "shipped_formulas.h"

using namespace formulatest;

namespace {

// kNone marks a bar without a value; a NaN would be a value (as 0/0 is to the engine).
using Line = std::vector<double>;
const double kNone = -1e300;
bool None(double v) { return v == kNone; }

int FirstOf(const Line& x) {
  int f = 0;
  while (f < int(x.size()) && None(x[f])) ++f;
  return f;
}

Line Field(const std::vector<SHistoryUnit>& bars, float SHistoryUnit::*field) {
  Line out;
  for (const auto& b : bars) out.push_back(b.*field);
  return out;
}

Line Map2(const Line& a, const Line& b, const std::function<double(double, double)>& f) {
  Line out(a.size());
  for (size_t i = 0; i < a.size(); ++i) out[i] = None(a[i]) || None(b[i]) ? kNone : f(a[i], b[i]);
  return out;
}

Line Ref(const Line& x, int n) {
  Line out(x.size(), kNone);
  for (size_t i = n; i < x.size(); ++i) out[i] = x[i - n];
  return out;
}

// Moving average: the mean of the last n values, first where a whole window exists.
Line Ma(const Line& x, int n) {
  Line out(x.size(), kNone);
  for (int i = FirstOf(x) + n - 1; i < int(x.size()); ++i) {
    double s = 0;
    for (int k = i - n + 1; k <= i; ++k) s += x[k];
    out[i] = s / n;
  }
  return out;
}

// Population standard deviation over the same windows.
Line Std(const Line& x, int n) {
  Line mean = Ma(x, n), out(x.size(), kNone);
  for (size_t i = 0; i < x.size(); ++i) {
    if (None(mean[i])) continue;
    double s = 0;
    for (size_t k = i + 1 - n; k <= i; ++k) s += (x[k] - mean[i]) * (x[k] - mean[i]);
    out[i] = std::sqrt(s / n);
  }
  return out;
}

// Exponential average seeded with the first value: Y = (2X + (n-1)Y') / (n+1).
Line Ema(const Line& x, int n) {
  Line out(x.size(), kNone);
  int f = FirstOf(x);
  if (f + n > int(x.size())) return out;
  out[f] = x[f];
  for (size_t i = f + 1; i < x.size(); ++i) out[i] = (2 * x[i] + (n - 1) * out[i - 1]) / (n + 1);
  return out;
}

// Weighted smoothing seeded with the first value: Y = (mX + (n-m)Y') / n.
Line Sma(const Line& x, int n, int m) {
  Line out(x.size(), kNone);
  int f = FirstOf(x);
  if (f >= int(x.size())) return out;
  out[f] = x[f];
  for (size_t i = f + 1; i < x.size(); ++i) out[i] = (m * x[i] + (n - m) * out[i - 1]) / n;
  return out;
}

// Highest (or lowest) of the last n bars, from the first bar with a whole window (and never
// the very first valid bar).
Line Extreme(const Line& x, int n, bool highest) {
  Line out(x.size(), kNone);
  int f = FirstOf(x);
  for (int i = std::max(f + 1, f + n - 1); i < int(x.size()); ++i) {
    double e = x[i];
    for (int k = i - n + 1; k <= i; ++k) e = highest ? std::max(e, x[k]) : std::min(e, x[k]);
    out[i] = e;
  }
  return out;
}

// Sums of the last n bars; the first n - 1 are sums of what there is so far.
Line Sum(const Line& x, int n) {
  Line out(x.size(), kNone);
  for (int i = FirstOf(x); i < int(x.size()); ++i) {
    double s = 0;
    for (int k = std::max(FirstOf(x), i - n + 1); k <= i; ++k) s += x[k];
    out[i] = s;
  }
  return out;
}

// Element-wise maximum from the first bar where both have values.
Line Max(const Line& a, const Line& b) {
  return Map2(a, b, [](double x, double y) { return x > y ? x : y; });
}

Line Abs(const Line& a) {
  Line out(a);
  for (double& v : out) v = None(v) ? v : std::fabs(v);
  return out;
}

Line Scale(const Line& a, double k) {
  Line out(a);
  for (double& v : out) v = None(v) ? v : v * k;
  return out;
}

Line Add(const Line& a, const Line& b) { return Map2(a, b, [](double x, double y) { return x + y; }); }
Line Sub(const Line& a, const Line& b) { return Map2(a, b, [](double x, double y) { return x - y; }); }
Line Div(const Line& a, const Line& b) { return Map2(a, b, [](double x, double y) { return x / y; }); }

std::map<std::string, std::vector<Line>> Expected(const std::vector<SHistoryUnit>& bars) {
  const Line c = Field(bars, &SHistoryUnit::close), h = Field(bars, &SHistoryUnit::high),
             l = Field(bars, &SHistoryUnit::low);
  Line v;
  for (const auto& b : bars) v.push_back(b.volume);
  std::map<std::string, std::vector<Line>> e;
  e["MA"] = {Ma(c, 5), Ma(c, 10), Ma(c, 20), Ma(c, 60)};
  e["VOL"] = {v, Ma(v, 5), Ma(v, 10)};
  const Line dif = Sub(Ema(c, 12), Ema(c, 26)), dea = Ema(dif, 9);
  e["MACD"] = {dif, dea, Scale(Sub(dif, dea), 2)};
  const Line llv = Extreme(l, 9, false), hhv = Extreme(h, 9, true);
  // No range at all (a flat market) reads as RSV 0.
  const Line rsv = Scale(Map2(Sub(c, llv), Sub(hhv, llv), [](double x, double r) { return r > 0.001 ? x / r : x; }), 100);
  const Line k = Sma(rsv, 3, 1), d = Sma(k, 3, 1);
  e["KDJ"] = {k, d, Sub(Scale(k, 3), Scale(d, 2))};
  const Line diff = Sub(c, Ref(c, 1)), up = Max(diff, Line(c.size(), 0.0)), mag = Abs(diff);
  for (int n : {6, 12, 24}) e["RSI"].push_back(Scale(Div(Sma(up, n, 1), Sma(mag, n, 1)), 100));
  const Line mid = Ma(c, 20), band = Scale(Std(c, 20), 2);
  e["BOLL"] = {mid, Add(mid, band), Sub(mid, band)};
  const Line tr = Sum(Max(Max(Sub(h, l), Abs(Sub(h, Ref(c, 1)))), Abs(Sub(l, Ref(c, 1)))), 14);
  const Line hd = Sub(h, Ref(h, 1)), ld = Sub(Ref(l, 1), l);
  Line dmpRaw(c.size()), dmmRaw(c.size());
  for (size_t i = 0; i < c.size(); ++i) {  // bar 0 has no previous bar: no movement
    dmpRaw[i] = i > 0 && hd[i] > 0 && hd[i] > ld[i] ? hd[i] : 0;
    dmmRaw[i] = i > 0 && ld[i] > 0 && ld[i] > hd[i] ? ld[i] : 0;
  }
  const Line pdi = Div(Scale(Sum(dmpRaw, 14), 100), tr), mdi = Div(Scale(Sum(dmmRaw, 14), 100), tr);
  // No directional movement at all is a DX of 0.
  const Line dx = Map2(Abs(Sub(mdi, pdi)), Add(mdi, pdi), [](double x, double s) { return s > 0.001 ? x / s : x; });
  const Line adx = Ma(Scale(dx, 100), 6);
  e["DMI"] = {pdi, mdi, adx, Scale(Add(adx, Ref(adx, 6)), 0.5)};
  for (int n : {10, 6}) {
    const Line hh = Extreme(h, n, true), ll = Extreme(l, n, false);
    e["WR"].push_back(Scale(Div(Sub(hh, c), Sub(hh, ll)), 100));
  }
  return e;
}

TEST(ShippedIndicators, MatchStraightforwardComputations) {
  const std::vector<SHistoryUnit> bars = WalkBars(300);
  UseBars(bars);
  EngineFixture fx;
  fx.store.Formulas(0) = formula::ShippedIndicatorFormulas();
  const auto expected = Expected(bars);
  ASSERT_EQ(expected.size(), size_t(formula::kShippedIndicatorCount));
  for (int n = 0; n < formula::kShippedIndicatorCount; ++n) {
    const char* name = formula::kShippedIndicators[n].name;
    SCOPED_TRACE(name);
    formula::CKPPar_NoPrint& p = fx.parser;
    ASSERT_TRUE(p.Load(fx.store.FindFormula(0, name)));
    ASSERT_TRUE(p.EvaluatePass(int(bars.size()))) << p.LastError();
    const std::vector<Line>& want = expected.at(name);
    ASSERT_EQ(p.Outputs().size(), want.size());
    for (size_t o = 0; o < want.size(); ++o) {
      const float* got = p.Outputs()[o].value.series;
      int compared = 0;
      for (size_t i = 0; i < bars.size(); ++i) {
        const bool none = formula::IsInvalid(got[i]);
        ASSERT_EQ(none, None(want[o][i])) << p.Outputs()[o].name << " bar " << i << " got " << got[i];
        if (none) continue;
        ASSERT_NEAR(got[i], want[o][i], 1e-3 * std::max(1.0, std::fabs(want[o][i])))
            << p.Outputs()[o].name << " bar " << i;
        ++compared;
      }
      EXPECT_GT(compared, 200) << p.Outputs()[o].name;
    }
  }
}

TEST(ShippedIndicators, StoreFilesWrittenByTheBuild) {
  CFormulaStore store(YAV_SHIPPED_FORMULA_DIR);
  ASSERT_TRUE(store.LoadKind(0)) << store.LastError();
  const FormulaList& list = store.Formulas(0);
  ASSERT_EQ(list.size(), size_t(formula::kShippedIndicatorCount));
  for (int i = 0; i < formula::kShippedIndicatorCount; ++i) {
    EXPECT_STREQ(list[i]->name, formula::kShippedIndicators[i].name);
    EXPECT_EQ(list[i]->textA, formula::kShippedIndicators[i].text);
    EXPECT_NE(list[i]->paramSet, nullptr);
  }
  EXPECT_EQ(store.Groups(0).size(), 7u);
  // Every shipped indicator names one of the groups it ships with.
  for (const auto& f : list) {
    bool found = false;
    for (const auto& g : store.Groups(0)) found = found || FormulaGroupHash(g.name) == f->group;
    EXPECT_TRUE(found) << f->name;
  }
}

}  // namespace
