// Conditions and counts over small bar arrays.
#include "funcstesthelp.h"

namespace formula::test {
namespace {

// Input for BARSCOUNT and SUMBARS; the other cases use flags or levels made for one rule.
const Series C = {1, 2, 3, 4, 5};

// COUNT gives partial counts while its window fills, so bar 0 already has a value, and a length of
// 0 counts from the first valid bar onward.
TEST(FormulaConditions, Counts) {
  const Series above2 = {0, 0, 1, 1, 1};  // CLOSE>2
  const Series flips = {1, 0, 1, 1, 0};
  const Series late = {NV, 1, 1, 0, 1};
  RunCases({
      {"COUNT(CLOSE>2,0)", "COUNT", {above2, 0}, {0, 0, 1, 2, 3}},
      {"COUNT(X,2)", "COUNT", {flips, 2}, {1, 1, 1, 2, 1}},
      {"COUNT after a leading invalid bar", "COUNT", {late, 2}, {NV, 1, 2, 1, 1}},
      {"BARSCOUNT(C)", "BARSCOUNT", {C}, {0, 1, 2, 3, 4}},
      {"BARSCOUNT after a leading invalid bar", "BARSCOUNT", {late}, {NV, 0, 1, 2, 3}},
  });
}

// BARSLAST restarts at 0 on each true bar, while BARSSINCE keeps counting from the first one, so
// they part at bar 4 of x. Bars before the first true bar have no value in either.
TEST(FormulaConditions, BarsSinceAConditionHeld) {
  const Series x = {0, 1, 0, 0, 1, 0};
  const Series holed = {0, 1, NV, 0};  // a marker after the first true bar counts as true
  const Series never = {0, 0, 0};
  RunCases({
      {"BARSLAST", "BARSLAST", {x}, {NV, 0, 1, 2, 0, 1}},
      {"BARSSINCE", "BARSSINCE", {x}, {NV, 0, 1, 2, 3, 4}},
      {"BARSLAST over a marker", "BARSLAST", {holed}, {NV, 0, 0, 1}},
      {"BARSLAST never true", "BARSLAST", {never}, {NV, NV, NV}},
      {"BARSSINCE never true", "BARSSINCE", {never}, {NV, NV, NV}},
  });
}

// A cross needs A below B on the previous bar and above it now. The first bar where both are valid
// has no usable predecessor and keeps the marker: with lateB that hides the rise from 1 to 3 on
// bar 1.
TEST(FormulaConditions, Crossings) {
  const Series a = {1, 3, 2, 1, 3};
  const Series touch = {1, 2, 3};
  const Series lateB = {NV, 2, 2, 2, 2};
  RunCases({
      {"CROSS(A,2)", "CROSS", {a, 2}, {NV, 1, 0, 0, 1}},
      {"touching on the previous bar is no cross", "CROSS", {touch, 2}, {NV, 0, 0}},
      {"starts where both are valid", "CROSS", {a, lateB}, {NV, NV, 0, 0, 1}},
  });
}

// A true bar marks itself and reaches back so that m bars are set in all: with m = 2, bar 2 of x
// sets bars 1 and 2. Here f is the first valid bar, so for the series first with m = 2 testing
// starts at bar 1 and its true bar 0 marks nothing, not even itself.
TEST(FormulaConditions, Backset) {
  const Series x = {0, 0, 1, 0, 1};
  const Series first = {1, 0, 0, 0, 0};
  const Series last = {0, 0, 0, 0, 1};
  const Series late = {NV, 0, 0, 1, 0};
  RunCases({
      {"BACKSET(X,2)", "BACKSET", {x, 2}, {0, 1, 1, 1, 1}},
      {"bars before f+m-1 are not tested", "BACKSET", {first, 2}, {0, 0, 0, 0, 0}},
      {"BACKSET(X,0) marks the bar itself", "BACKSET", {x, 0}, {0, 0, 1, 0, 1}},
      {"m is at most the valid bars", "BACKSET", {last, 9}, {1, 1, 1, 1, 1}},
      {"after a leading invalid bar", "BACKSET", {late, 2}, {NV, 0, 1, 1, 0}},
  });
}

// For SUMBARS(C,5), bar 3 adds 4 and 3 to pass 5 and gives 2. Bar 1 gets only 2+1 = 3, a miss that
// copies the marker of bar 0. In the spiky case bar 2 cannot reach 100 and repeats the 1 of bar 1.
TEST(FormulaConditions, SumBars) {
  const Series bigFirst = {5, 1, 1};
  const Series spiky = {1, 9, 1, 1};
  const Series targets = {1, 1, 100, 1};
  RunCases({
      {"SUMBARS(C,5)", "SUMBARS", {C, 5}, {NV, NV, 2, 2, 1}},
      {"a target of 0 or less takes no bar", "SUMBARS", {C, 0}, {0, 0, 0, 0, 0}},
      {"reached only by adding the first valid bar is a miss", "SUMBARS", {bigFirst, 2}, {NV, NV, 2}},
      {"a later miss repeats the bar before", "SUMBARS", {spiky, targets}, {NV, 1, 1, 1}},
  });
}

}  // namespace
}  // namespace formula::test
