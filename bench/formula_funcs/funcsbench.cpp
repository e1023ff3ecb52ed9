// The library's moving averages, deviation and window extremes over 1,000,000 bars, called
// through the table and the call contract as the interpreter calls them, each timed in the
// same run beside a plain loop that computes the same values. The loops are checked to
// agree bit for bit with the library before anything is timed. They are kept out of line so
// that, like the library, they take their window length at run time.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "alternating.h"
#include "builtinfunc.h"
#include "hand_extreme.h"
#include "invalidvalue.h"

namespace {

using formula::SFuncArg;

constexpr int kBars = 1000000;
constexpr int kWindow = 20;

// Builds one repeatable random walk on first use. Each step lies between -6.4 and +6.35, from a
// top byte of 0 to 255 less 128, times 0.05.
const std::vector<float>& Closes() {
  static const std::vector<float> closes = [] {
    std::vector<float> c(kBars);
    uint32_t seed = 12345;
    float price = 3000.0f;
    for (float& v : c) {
      seed = seed * 1664525u + 1013904223u;
      price += static_cast<float>(static_cast<int>(seed >> 24) - 128) * 0.05f;
      v = price;
    }
    return c;
  }();
  return closes;
}

// Marks the first bars, where a window is not yet full, as the library does. Those bars take part
// in the bitwise comparison too, so they cannot be left as they were.
void Lead(float* y, int bars) { formula::FillInvalid(y, bars); }

__attribute__((noipa)) void HandMa(const float* x, float* y, int count, int n) {
  Lead(y, n - 1);
  float s = 0.0f;
  for (int i = 0; i < n; ++i) s = static_cast<float>(static_cast<double>(s) + x[i]);
  y[n - 1] = static_cast<float>(s / static_cast<double>(n));
  for (int i = n; i < count; ++i) {
    // The difference between the entering and leaving bar is formed in double before it meets the
    // running float sum. Adding and subtracting separately could round differently and break the
    // bit-for-bit match.
    s = static_cast<float>(s + (static_cast<double>(x[i]) - x[i - n]));
    y[i] = static_cast<float>(s / static_cast<double>(n));
  }
}

__attribute__((noipa)) void HandEma(const float* x, float* y, int count, int n) {
  y[0] = x[0];
  for (int i = 1; i < count; ++i)
    y[i] = static_cast<float>(((n - 1.0) * y[i - 1] + 2.0 * x[i]) / (n + 1.0));
}

__attribute__((noipa)) void HandSma(const float* x, float* y, int count, int n, int m) {
  y[0] = x[0];
  for (int i = 1; i < count; ++i)
    y[i] = static_cast<float>((static_cast<double>(m) * x[i] + static_cast<double>(n - m) * y[i - 1]) / n);
}

__attribute__((noipa)) void HandStd(const float* x, float* y, int count, int n) {
  Lead(y, n - 1);
  float sum = 0.0f;
  for (int i = 0; i < n; ++i) sum = static_cast<float>(static_cast<double>(sum) + x[i]);
  float mean = static_cast<float>(sum / static_cast<double>(n));
  for (int i = n - 1; i < count; ++i) {
    // The mean moves by the window's change divided by n instead of being derived from a sum: with
    // n = 20, 3010 entering and 2990 leaving raises it by 1. The first window, at i = n - 1, uses
    // the mean computed above.
    if (i >= n) mean = static_cast<float>(mean + (static_cast<double>(x[i]) - x[i - n]) / n);
    float sq = 0.0f;
    for (int j = i - n + 1; j <= i; ++j) {
      const float d = static_cast<float>(static_cast<double>(x[j]) - mean);
      // The deviation, its square and the running total are each rounded to float. Dropping one of
      // these casts can change the last bits and fail the comparison.
      sq = static_cast<float>(static_cast<double>(sq) + static_cast<float>(static_cast<double>(d) * d));
    }
    y[i] = static_cast<float>(std::sqrt(sq / static_cast<double>(n)));
  }
}

// The shared loop, with the leading bars marked as the library marks them.
template <bool kHigh>
void HandExtreme(const float* x, float* y, int count, int n) {
  // The shared loop leaves y[0] to y[n - 2] alone, so they are filled here.
  Lead(y, n - 1);
  yavbench::HandExtreme<kHigh>(x, y, count, n);
}

struct Subject {
  const char* name;
  // These must repeat the constants fixed inside the matching lambda, since the library gets its
  // parameters from here and the hand loop does not. For SMA, 20 and 2 weigh the new bar 2/20 and
  // the previous average 18/20.
  std::vector<float> numbers;  // the number arguments after the series
  void (*hand)(const float* x, float* y, int count);
};

// Entries are picked by the benchmark argument, so adding one means widening the DenseRange below.
const Subject kSubjects[] = {
    {"MA", {kWindow}, [](const float* x, float* y, int c) { HandMa(x, y, c, kWindow); }},
    {"EMA", {kWindow}, [](const float* x, float* y, int c) { HandEma(x, y, c, kWindow); }},
    {"SMA", {kWindow, 2}, [](const float* x, float* y, int c) { HandSma(x, y, c, kWindow, 2); }},
    {"STD", {kWindow}, [](const float* x, float* y, int c) { HandStd(x, y, c, kWindow); }},
    {"HHV", {kWindow}, [](const float* x, float* y, int c) { HandExtreme<true>(x, y, c, kWindow); }},
    {"LLV", {kWindow}, [](const float* x, float* y, int c) { HandExtreme<false>(x, y, c, kWindow); }},
};

void BM_Builtin(benchmark::State& state) {
  const Subject& s = kSubjects[state.range(0)];
  const std::vector<float>& x = Closes();
  const formula::SBuiltinFunc* f = formula::FindBuiltinFunc(s.name);
  std::vector<SFuncArg> args;
  // The series goes first and the numbers follow in table order. The argument holds only a pointer
  // to the closes, which live in a static vector and so outlast every call.
  args.push_back({formula::kKindSeries, 0.0f, x.data(), nullptr});
  for (float n : s.numbers) args.push_back({formula::kKindNumber, n, nullptr, nullptr});
  std::vector<float> lib(kBars + 1), hand(kBars + 1);
  const auto runLib = [&] {
    formula::RunBuiltinCall(*f, lib.data(), args.data(), static_cast<int>(args.size()), kBars);
  };
  const auto runHand = [&] { s.hand(x.data(), hand.data(), kBars); };

  runLib();
  runHand();
  // Comparing raw bytes lets identical invalid marks match even if they are NaNs, which == would
  // reject. It also tells 0.0 from -0.0. Only the first kBars floats are compared, so the spare
  // last element has no effect.
  if (std::memcmp(lib.data(), hand.data(), kBars * sizeof(float)) != 0) {
    state.SkipWithError("the hand-written loop disagrees with the library");
    return;
  }

  const yavbench::PairTimes t = yavbench::TimeAlternating(state, runLib, runHand, [&] {
    // Handing over the buffer addresses, together with the memory clobber that follows, forces the
    // stores into both arrays to be kept.
    benchmark::DoNotOptimize(lib.data());
    benchmark::DoNotOptimize(hand.data());
  });
  const double bars = static_cast<double>(state.iterations()) * kBars;
  const double libPerBar = t.subjectNs / bars, handPerBar = t.handNs / bars;
  state.counters["lib_ns_per_bar"] = libPerBar;
  state.counters["hand_ns_per_bar"] = handPerBar;
  state.counters["ratio"] = libPerBar / handPerBar;
  char label[96];
  std::snprintf(label, sizeof label, "%s: library %.2f ns/bar, hand loop %.2f ns/bar, ratio %.2f", s.name,
                libPerBar, handPerBar, libPerBar / handPerBar);
  state.SetLabel(label);
}

BENCHMARK(BM_Builtin)->DenseRange(0, 5)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
