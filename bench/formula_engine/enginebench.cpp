// The shipped MACD, KDJ, RSI and BOLL evaluated by the formula engine over 100,000 bars
// (parsing the text and computing every series, as each computation does), timed in the
// same run beside hand-written loops that compute the same series straight from the bars;
// and compiling all shipped indicators. The loops are checked against the engine first.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "alternating.h"
#include "barstore.h"
#include "formula_parser.h"
#include "formula_store.h"
#include "hand_extreme.h"
#include "invalidvalue.h"
#include "shipped_formulas.h"

namespace {

constexpr int kBars = 100000;
using Series = std::vector<float>;

// The bars are built on the first call and shared by the engine and the hand loops, so both read
// identical input. The fixed seed repeats the same walk in every run.
const std::vector<SHistoryUnit>& Bars() {
  static const std::vector<SHistoryUnit> bars = [] {
    std::vector<SHistoryUnit> b(kBars);
    uint32_t seed = 12345;
    double close = 3000.0;
    for (int i = 0; i < kBars; ++i) {
      // Unsigned arithmetic wraps modulo 2^32, which this generator relies on. The top byte then
      // drives the price step and the next lower bits drive the spread and the last varying field.
      seed = seed * 1664525u + 1013904223u;
      const double open = close;
      // A walk pulled back towards 3000, so prices stay where real ones are.
      close = open + (static_cast<int>(seed >> 24) - 128) * 0.05 - (open - 3000.0) * 0.01;
      // The spread runs from 0.5 to 5.6 and is added above and below the body, so high always
      // exceeds low by about 1 or more, whatever open and close are.
      const double spread = 0.5 + ((seed >> 8) & 0xFF) * 0.02;
      b[i] = {uint32_t(i), float(open), float(std::max(open, close) + spread), float(std::min(open, close) - spread),
              float(close), 1000u + (seed & 0xFFF), 0};
    }
    return b;
  }();
  return bars;
}

// One store serves all the benchmarks. The flag makes the first caller fill slot 0, the slot later
// passed to FindFormula, so this cost falls in setup and not in a timed loop.
CFormulaStore& Store() {
  static CFormulaStore store;
  static bool filled = false;
  if (!filled) {
    store.Formulas(0) = formula::ShippedIndicatorFormulas();
    filled = true;
  }
  return store;
}

// ---- Hand-written loops: the same definitions, computed directly ----

__attribute__((noipa)) void HandEma(const float* x, float* y, int count, int n) {
  y[0] = x[0];
  // The newest bar weighs 2 / (n + 1): for n = 12, 2/13 new and 11/13 old. The sum is done in
  // double but stored as float, and the next step reads that rounded value back.
  for (int i = 1; i < count; ++i) y[i] = float(((n - 1.0) * y[i - 1] + 2.0 * x[i]) / (n + 1.0));
}

// Starts at bar from, seeding the average with the input there, and leaves earlier bars untouched.
// Callers pass the first bar where their input exists. With n = 3 and m = 1, each step takes one
// third of the new value and two thirds of the previous average.
__attribute__((noipa)) void HandSma(const float* x, float* y, int from, int count, int n, int m) {
  y[from] = x[from];
  for (int i = from + 1; i < count; ++i) y[i] = float((double(m) * x[i] + double(n - m) * y[i - 1]) / n);
}

using yavbench::HandExtreme;

// Holds the result series and scratch buffers for one indicator. They are sized once in the
// constructor and overwritten on each run, so the hand timings include no allocation. The meaning
// of a to d changes with the function using them.
struct Hand {
  std::vector<Series> out;
  Series close, high, low, a, b, c, d;
  explicit Hand(size_t outputs) : out(outputs, Series(kBars)), close(kBars), high(kBars), low(kBars),
                                  a(kBars), b(kBars), c(kBars), d(kBars) {}
  // Every hand function calls this first, so unpacking the bar records into separate arrays counts
  // as part of its measured time.
  void Fields() {
    const SHistoryUnit* bars = Bars().data();
    for (int i = 0; i < kBars; ++i) {
      close[i] = bars[i].close;
      high[i] = bars[i].high;
      low[i] = bars[i].low;
    }
  }
};

void HandMacd(Hand& h) {
  h.Fields();
  HandEma(h.close.data(), h.a.data(), kBars, 12);
  HandEma(h.close.data(), h.b.data(), kBars, 26);
  float* dif = h.out[0].data();
  for (int i = 0; i < kBars; ++i) dif[i] = float(double(h.a[i]) - h.b[i]);
  // The second average reads the difference just written to out[0], so that series must be
  // complete first. out[2] then needs both.
  HandEma(dif, h.out[1].data(), kBars, 9);
  for (int i = 0; i < kBars; ++i) h.out[2][i] = float(2.0 * (double(dif[i]) - h.out[1][i]));
}

void HandKdj(Hand& h) {
  h.Fields();
  HandExtreme<true>(h.high.data(), h.a.data(), kBars, 9);
  HandExtreme<false>(h.low.data(), h.b.data(), kBars, 9);
  float* rsv = h.c.data();
  // A nine-bar window first fills at bar 8, and HandExtreme writes nothing earlier, so a lower
  // start would read values that are not extremes.
  for (int i = 8; i < kBars; ++i) {
    const double range = double(h.a[i]) - h.b[i];
    // A nearly flat window divides by 1 instead of by almost zero. With a high of 3020, a low of
    // 3000 and a close of 3010 the result is 10 / 20 * 100 = 50.
    rsv[i] = float((double(h.close[i]) - h.b[i]) / (range > 0.001 ? range : 1.0) * 100.0);
  }
  HandSma(rsv, h.out[0].data(), 8, kBars, 3, 1);
  // The second smoothing takes the first one's output as its input, so these two calls cannot be
  // swapped.
  HandSma(h.out[0].data(), h.out[1].data(), 8, kBars, 3, 1);
  for (int i = 8; i < kBars; ++i) h.out[2][i] = float(3.0 * h.out[0][i] - 2.0 * h.out[1][i]);
}

void HandRsi(Hand& h) {
  h.Fields();
  float* up = h.a.data();
  float* mag = h.b.data();
  // Changes need a previous close, so everything here starts at bar 1. The up array keeps rises
  // only and mag keeps the size of every move, which is why up never exceeds mag.
  for (int i = 1; i < kBars; ++i) {
    const float diff = float(double(h.close[i]) - h.close[i - 1]);
    up[i] = diff > 0.0f ? diff : 0.0f;
    mag[i] = std::fabs(diff);
  }
  const int periods[3] = {6, 12, 24};
  for (int k = 0; k < 3; ++k) {
    HandSma(up, h.c.data(), 1, kBars, periods[k], 1);
    HandSma(mag, h.d.data(), 1, kBars, periods[k], 1);
    for (int i = 1; i < kBars; ++i) h.out[k][i] = float(double(h.c[i]) / h.d[i] * 100.0);
  }
}

void HandBoll(Hand& h) {
  h.Fields();
  const int n = 20;
  const float* x = h.close.data();
  float sum = 0;  // a running float sum, as the engine's MA keeps it
  for (int i = 0; i < kBars; ++i) {
    // The bar leaving the window is subtracted in the same step that adds the new one. This must
    // also run for the first 19 bars, so the skip below comes after it.
    sum = float(double(sum) + x[i] - (i >= n ? x[i - n] : 0.0f));
    if (i < n - 1) continue;
    const double mean = double(sum) / n;
    double sq = 0;
    // Squared deviations are summed again for each bar because the mean they are measured from
    // moves with the window; this costs 20 steps a bar.
    for (int k = i - n + 1; k <= i; ++k) sq += (x[k] - mean) * (x[k] - mean);
    const double sd = std::sqrt(sq / n);
    h.out[0][i] = float(mean);
    h.out[1][i] = float(mean + 2 * sd);
    h.out[2][i] = float(mean - 2 * sd);
  }
}

struct Subject {
  const char* name;
  size_t outputs;
  int firstBar;  // the first bar every output has a value
  void (*hand)(Hand&);
};

// The benchmark argument indexes this table, so the DenseRange at the registration must span
// exactly its entries. Each name is also the key looked up in the store.
const Subject kSubjects[] = {
    {"MACD", 3, 0, HandMacd},
    {"KDJ", 3, 8, HandKdj},
    {"RSI", 3, 1, HandRsi},
    {"BOLL", 3, 19, HandBoll},
};

// Compares each output from firstBar on and reports the first mismatch through why. Earlier bars
// are not compared, since the hand loops may leave them unset.
bool Agree(const formula::CKPPar_NoPrint& p, const Hand& h, const Subject& s, std::string* why) {
  if (p.Outputs().size() != s.outputs) return *why = "output count", false;
  for (size_t o = 0; o < s.outputs; ++o)
    for (int i = s.firstBar; i < kBars; ++i) {
      const float e = p.Outputs()[o].value.series[i], w = h.out[o][i];
      // The tolerance is 0.001 absolute for values up to 1 and relative above that, so 3000 allows
      // a gap of 3. Writing the test as a negated <= makes a NaN difference count as disagreement.
      if (formula::IsInvalid(e) || !(std::fabs(e - w) <= 1e-3f * std::max(1.0f, std::fabs(w)))) {
        char text[128];
        std::snprintf(text, sizeof text, "output %zu bar %d: engine %g, hand %g", o, i, double(e), double(w));
        return *why = text, false;
      }
    }
  return true;
}

void BM_Indicator(benchmark::State& state) {
  const Subject& s = kSubjects[state.range(0)];
  formula::BarStore().SetBars(Bars().data(), kBars);
  formula::CKPPar_NoPrint parser;
  parser.SetStore(&Store());
  const SFormulaRec* rec = Store().FindFormula(0, s.name);
  Hand hand(s.outputs);
  // Loading is inside the timed call on purpose, so parsing is measured with evaluation. A failed
  // load skips the evaluation.
  const auto runEngine = [&] { return parser.Load(rec) && parser.EvaluatePass(kBars); };
  const auto runHand = [&] { s.hand(hand); };

  std::string why;
  // TimeAlternating ignores what the callable returns, so a failure has to be caught by this
  // untimed run. It also leaves results in parser for Agree to compare.
  if (!runEngine()) {
    state.SkipWithError(parser.LastError());
    return;
  }
  runHand();
  if (!Agree(parser, hand, s, &why)) {
    state.SkipWithError(("the hand-written loops disagree with the engine: " + why).c_str());
    return;
  }

  const yavbench::PairTimes t = yavbench::TimeAlternating(state, runEngine, runHand);
  const double bars = double(state.iterations()) * kBars;
  // The totals cover all iterations, so dividing by iterations times bars gives nanoseconds per
  // bar for one run.
  const double enginePerBar = t.subjectNs / bars, handPerBar = t.handNs / bars;
  state.counters["engine_ns_per_bar"] = enginePerBar;
  state.counters["hand_ns_per_bar"] = handPerBar;
  state.counters["ratio"] = enginePerBar / handPerBar;
  char label[128];
  std::snprintf(label, sizeof label, "%s: engine %.2f ns/bar, hand loops %.2f ns/bar, ratio %.2f (goal 3)", s.name,
                enginePerBar, handPerBar, enginePerBar / handPerBar);
  state.SetLabel(label);
}

BENCHMARK(BM_Indicator)->DenseRange(0, 3)->UseManualTime()->Unit(benchmark::kMillisecond);

// Compiling every shipped indicator once (load and compile pass each), as selecting them does.
void BM_CompileAllShipped(benchmark::State& state) {
  formula::CKPPar_NoPrint parser;
  parser.SetStore(&Store());
  for (auto _ : state) {
    for (int i = 0; i < formula::kShippedIndicatorCount; ++i) {
      // One parser is reused for the whole list, and the first formula that fails to load or
      // compile ends the benchmark with its error.
      if (!parser.Load(Store().FindFormula(0, formula::kShippedIndicators[i].name)) || !parser.CompilePass()) {
        state.SkipWithError(parser.LastError());
        return;
      }
    }
  }
  state.SetLabel("all shipped indicators per iteration (goal under 5 ms)");
}

BENCHMARK(BM_CompileAllShipped)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
