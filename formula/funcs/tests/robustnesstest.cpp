// Every row over awkward inputs: short and empty bar arrays, series without any value,
// window lengths that are negative, wrap in 16 bits, exceed the data or are not numbers.
// Results are exactly bar-count long, so the sanitizers see any read or write past the last
// bar; the checks below are the rules that hold for every routine.
#include <cmath>
#include <functional>
#include <limits>

#include "funcstesthelp.h"

namespace formula::test {
namespace {

struct Shape {
  const char* what;
  bool clean;  // no marker or NaN after the first valid bar
  float (*at)(int i);
};

const Shape kShapes[] = {
    {"ramp", true, [](int i) { return static_cast<float>(i + 1); }},
    {"two leading markers", true, [](int i) { return i < 2 ? NV : static_cast<float>(i); }},
    {"no value at all", true, [](int) { return NV; }},
    {"zeros and negatives", true, [](int i) { return i % 3 == 0 ? 0.0f : static_cast<float>(i % 2 ? 5 - i : i); }},
    {"a marker inside", false, [](int i) { return i == 2 ? NV : static_cast<float>(i + 1); }},
    {"a plain NaN inside", false,
     [](int i) { return i == 1 ? std::numeric_limits<float>::quiet_NaN() : static_cast<float>(-i); }},
};

const double kNumbers[] = {-40000, -32768, -1, 0, 0.5, 1, 2, 3, 6, 7, 8, 32767, 65539, 1e10, -1e10,
                           std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()};

const int kCounts[] = {0, 1, 2, 3, 7};

int LeadingInvalid(const Series& s) {
  int i = 0;
  while (i < static_cast<int>(s.size()) && IsInvalid(s[i])) ++i;
  return i;
}

// Runs `row` for every combination of argument values for its declared kinds.
void ForEachCall(const SBuiltinFunc& row, int count,
                 const std::function<void(const std::vector<Arg>&, const std::vector<const Shape*>&)>& visit) {
  const int argc = BuiltinArgCount(row);
  std::vector<Series> storage(argc);
  std::vector<Arg> args;
  std::vector<const Shape*> shapes(argc, nullptr);
  std::function<void(int)> fill = [&](int k) {
    if (k == argc) return visit(args, shapes);
    if (row.signature[k + 1] == kKindSeries) {
      for (const Shape& s : kShapes) {
        storage[k].assign(static_cast<size_t>(count), 0.0f);
        for (int i = 0; i < count; ++i) storage[k][i] = s.at(i);
        shapes[k] = &s;
        args.emplace_back(storage[k]);
        fill(k + 1);
        args.pop_back();
      }
      shapes[k] = nullptr;
    }
    for (double n : kNumbers) {
      args.emplace_back(n);
      fill(k + 1);
      args.pop_back();
    }
  };
  fill(0);
}

TEST(FormulaRobustness, EveryRowOverAwkwardInputs) {
  for (const SBuiltinFunc* row = g_BuiltinFuncs; row->name[0] != '\0'; ++row) {
    const bool remainder = std::string(row->name) == "MOD" || std::string(row->name) == "FMOD";
    for (int count : kCounts) {
      ForEachCall(*row, count, [&](const std::vector<Arg>& args, const std::vector<const Shape*>& shapes) {
        const Series y = Call(row->name, args, count);
        ASSERT_EQ(static_cast<size_t>(count), y.size());
        if (args.empty() || args[0].kind != kKindSeries) return;
        // Nothing is computed before the first argument's first value.
        const int lead = LeadingInvalid(*args[0].series);
        for (int i = 0; i < lead && i < count; ++i)
          ASSERT_TRUE(IsInvalid(y[i])) << row->name << " bar " << i << " of " << count << " over "
                                       << shapes[0]->what;
        // Clean inputs give a result whose values, once they start, go on to the last bar.
        bool clean = !remainder;
        for (const Shape* s : shapes) clean = clean && (s == nullptr || s->clean);
        if (!clean) return;
        const int first = LeadingInvalid(y);
        for (int i = first; i < count; ++i)
          ASSERT_FALSE(IsInvalid(y[i])) << row->name << " bar " << i << " of " << count << " over "
                                        << shapes[0]->what << ": " << Show(y);
      });
    }
  }
}

}  // namespace
}  // namespace formula::test
