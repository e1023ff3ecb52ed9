// Window functions: sums, references, extremes, window statistics.
#include "funcstesthelp.h"

namespace formula::test {
namespace {

const Series C = {1, 2, 3, 4, 5};
// The same ramp as C after three empty bars, so a routine that skips leading invalid bars gives
// C's results three places later.
const Series Late = {NV, NV, NV, 1, 2, 3, 4, 5};

// SUM gives partial sums until its window is full: SUM(C,3) starts 1, 3, 6, then drops the 1 and
// adds 4 to reach 9. REF has no such start and leaves NV where its source bar does not exist.
TEST(FormulaWindows, SumAndRef) {
  const Series holes = {1, NV, 3, 4};
  RunCases({
      {"SUM(C,3)", "SUM", {C, 3}, {1, 3, 6, 9, 12}},
      {"SUM(C,0) sums from the first bar", "SUM", {C, 0}, {1, 3, 6, 10, 15}},
      {"SUM longer than the data sums everything", "SUM", {C, 9}, {1, 3, 6, 10, 15}},
      {"SUM after leading invalid bars", "SUM", {Late, 2}, {NV, NV, NV, 1, 3, 5, 7, 9}},
      {"REF(C,1)", "REF", {C, 1}, {NV, 1, 2, 3, 4}},
      {"REF(C,0)", "REF", {C, 0}, {1, 2, 3, 4, 5}},
      {"REF as far back as the data", "REF", {C, 5}, {NV, NV, NV, NV, NV}},
      {"REF forward", "REF", {C, -1}, {NV, NV, NV, NV, NV}},
      {"REF copies marker bars as they are", "REF", {holes, 1}, {NV, 1, NV, 3}},
  });
}

// With a window of 3 the first result falls on the third valid bar. For x at bar 3 the window is
// {1, 4, 1}: the high 4 is one bar back, so HHVBARS is 1, while the later of the two lows makes
// LLVBARS 0. Windows of 0, 1 or the full data length start on the second valid bar instead.
TEST(FormulaWindows, Extremes) {
  const Series x = {3, 1, 4, 1, 5, 9, 2, 6};
  const Series down = {5, 4, 3, 2, 1};
  const Series ties = {2, 2, 1, 1, 1};
  const Series late = {NV, NV, 3, 1, 2};
  RunCases({
      {"HHV(C,0) is the high so far", "HHV", {C, 0}, {NV, 2, 3, 4, 5}},
      {"a window as long as the data is the high so far", "HHV", {C, 5}, {NV, 2, 3, 4, 5}},
      {"a window longer than the data", "HHV", {C, 6}, {NV, NV, NV, NV, NV}},
      {"HHVBARS(C,2)", "HHVBARS", {C, 2}, {NV, 0, 0, 0, 0}},
      {"HHV(x,3)", "HHV", {x, 3}, {NV, NV, 4, 4, 5, 9, 9, 9}},
      {"HHVBARS(x,3)", "HHVBARS", {x, 3}, {NV, NV, 0, 1, 0, 0, 1, 2}},
      {"LLV(x,3)", "LLV", {x, 3}, {NV, NV, 1, 1, 1, 1, 2, 2}},
      {"LLVBARS(x,3): the latest of equal lows", "LLVBARS", {x, 3}, {NV, NV, 1, 0, 1, 2, 0, 1}},
      {"LLVBARS(C,0)", "LLVBARS", {C, 0}, {NV, 1, 2, 3, 4}},
      {"the high leaves the window every bar", "HHV", {down, 2}, {NV, 5, 4, 3, 2}},
      {"HHVBARS as the high leaves", "HHVBARS", {down, 2}, {NV, 1, 1, 1, 1}},
      {"ties go to the latest bar after a rescan", "HHVBARS", {ties, 2}, {NV, 0, 1, 0, 0}},
      {"HHV(1) starts after the first valid bar", "HHV", {C, 1}, {NV, 2, 3, 4, 5}},
      {"so far, after leading invalid bars", "HHV", {late, 0}, {NV, NV, NV, 3, 3}},
      {"windowed, after leading invalid bars", "HHV", {late, 3}, {NV, NV, NV, NV, 3}},
      {"LLV after leading invalid bars", "LLVBARS", {late, 0}, {NV, NV, NV, 0, 1}},
  });
}

// For {1, 3} the mean is 2 and the deviation sqrt((1+1)/2) = 1; dividing by n-1 would give 1.414.
// In y the windows {7, 1, 8} and {1, 8, 2} have equal spread, yet their expected values differ in
// the last digit, because the moving mean is rounded as a float.
TEST(FormulaWindows, Statistics) {
  const Series two = {1, 3};
  const Series y = {2, 7, 1, 8, 2, 8};
  RunCases({
      {"STD divides by n", "STD", {two, 2}, {NV, 1}},
      {"STD(C,3)", "STD", {C, 3}, {NV, NV, 0.8164966f, 0.8164966f, 0.8164966f}},
      {"STD with a moving float mean", "STD", {y, 3}, {NV, NV, 2.6246693f, 3.091206f, 3.0912063f, 2.828427f}},
      {"STD longer than the data", "STD", {C, 6}, {NV, NV, NV, NV, NV}},
      {"STD(C,0)", "STD", {C, 0}, {NV, NV, NV, NV, NV}},
      {"STD after leading invalid bars", "STD", {Late, 3},
       {NV, NV, NV, NV, NV, 0.8164966f, 0.8164966f, 0.8164966f}},
      {"AVEDEV(C,3)", "AVEDEV", {C, 3}, {NV, NV, 0.6666667f, 0.6666667f, 0.6666667f}},
      {"AVEDEV with a moving float mean", "AVEDEV", {y, 3},
       {NV, NV, 2.4444444f, 2.888889f, 2.8888886f, 2.6666667f}},
      {"AVEDEV longer than the data", "AVEDEV", {C, 6}, {NV, NV, NV, NV, NV}},
  });
}

}  // namespace
}  // namespace formula::test
