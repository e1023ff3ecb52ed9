// Moving averages over small bar arrays, with exact float results.
#include "funcstesthelp.h"

namespace formula::test {
namespace {

// Five ascending bars. An Arg keeps the address of the series it is given, so the input series are
// named objects that outlive the RunCases call, and their length sets the number of bars computed.
const Series C = {1, 2, 3, 4, 5};
// CLOSE of eight bars seen through REF(CLOSE,3): three leading bars without a value.
const Series Late = {NV, NV, NV, 1, 2, 3, 4, 5};

// MA stays unmarked only where N valid bars exist: bar 2 of MA(C,3) is (1+2+3)/3 = 2. SMA has a
// value from the first valid bar, which it takes as its seed; the expected numbers follow (M*X +
// (N-M)*previous)/N, so bar 1 of SMA(C,3,1) is (1*2 + 2*1)/3 = 1.3333334. The length 65539 wraps
// to 65539-65536 = 3 in 16 bits.
TEST(FormulaAverages, SimpleAndCumulative) {
  RunCases({
      {"MA(C,3)", "MA", {C, 3}, {NV, NV, 2, 3, 4}},
      {"MA over exactly the valid bars gives the last bar only", "MA", {C, 5}, {NV, NV, NV, NV, 3}},
      {"MA longer than the data", "MA", {C, 6}, {NV, NV, NV, NV, NV}},
      {"MA(C,0)", "MA", {C, 0}, {NV, NV, NV, NV, NV}},
      {"MA(C,1)", "MA", {C, 1}, {1, 2, 3, 4, 5}},
      {"MA(C,3.9) truncates", "MA", {C, 3.9}, {NV, NV, 2, 3, 4}},
      {"MA(C,65539) wraps to 3", "MA", {C, 65539}, {NV, NV, 2, 3, 4}},
      {"MA after leading invalid bars", "MA", {Late, 3}, {NV, NV, NV, NV, NV, 2, 3, 4}},
      {"SMA(C,3,1)", "SMA", {C, 3, 1}, {1, 1.3333334f, 1.888889f, 2.5925927f, 3.3950617f}},
      {"SMA needs N above M", "SMA", {C, 2, 2}, {NV, NV, NV, NV, NV}},
      {"SMA(C,0,-1)", "SMA", {C, 0, -1}, {NV, NV, NV, NV, NV}},
      {"SMA after leading invalid bars", "SMA", {Late, 3, 1},
       {NV, NV, NV, 1, 1.3333334f, 1.888889f, 2.5925927f, 3.3950617f}},
  });
}

// EMA and EXPMA weigh the new bar by 2/(N+1): with N = 3 that is 0.5, so bar 1 is 0.5*2 + 0.5*1 =
// 1.5. MEMA and EXPMEMA start from the plain mean of the first N bars, here 2 on bar 2. MEMA then
// weighs by 1/N, giving (4 + 2*2)/3 = 2.6667 on bar 3, while EXPMEMA keeps 2/(N+1) and gives 3.
TEST(FormulaAverages, ExponentialFamily) {
  RunCases({
      {"EMA(C,3)", "EMA", {C, 3}, {1, 1.5f, 2.25f, 3.125f, 4.0625f}},
      {"EXPMA(C,3) is the same recurrence", "EXPMA", {C, 3}, {1, 1.5f, 2.25f, 3.125f, 4.0625f}},
      {"EMA(C,5) just fits", "EMA", {C, 5}, {1, 1.3333334f, 1.888889f, 2.5925927f, 3.3950617f}},
      {"EMA longer than the data", "EMA", {C, 6}, {NV, NV, NV, NV, NV}},
      {"EMA(C,2.5) smooths with 2", "EMA", {C, 2.5}, {1, 1.6666666f, 2.5555556f, 3.5185184f, 4.5061727f}},
      {"EMA(C,0.5) is below 1", "EMA", {C, 0.5}, {NV, NV, NV, NV, NV}},
      {"EMA keeps N as 32 bits: 65538 is too long", "EMA", {C, 65538}, {NV, NV, NV, NV, NV}},
      {"EXPMA wraps N to 16 bits: 65538 is 2", "EXPMA", {C, 65538},
       {1, 1.6666666f, 2.5555556f, 3.5185184f, 4.5061727f}},
      {"EXPMA(C,1) equals C", "EXPMA", {C, 1}, {1, 2, 3, 4, 5}},
      {"EXPMA after leading invalid bars", "EXPMA", {Late, 3}, {NV, NV, NV, 1, 1.5f, 2.25f, 3.125f, 4.0625f}},
      {"MEMA(C,3) seeds with MA", "MEMA", {C, 3}, {NV, NV, 2, 2.6666667f, 3.4444444f}},
      {"MEMA needs one bar more than MA", "MEMA", {C, 5}, {NV, NV, NV, NV, NV}},
      {"EXPMEMA(C,3)", "EXPMEMA", {C, 3}, {NV, NV, 2, 3, 4}},
      {"EXPMEMA over exactly the valid bars", "EXPMEMA", {C, 5}, {NV, NV, NV, NV, 3}},
      {"EXPMEMA(C,0)", "EXPMEMA", {C, 0}, {NV, NV, NV, NV, NV}},
  });
}

// Each bar is w*X + (1-w)*previous, seeded with X: in the series case bar 3 is 0.25*4 + 0.75*3 =
// 3.25.
TEST(FormulaAverages, DynamicWeights) {
  const Series w = {0.5f, 0.5f, 1, 0.25f, 0.5f};
  // A marker at the head delays the start, so the seed becomes X of bar 1, whereas the marker
  // inside nanW lies past the start and is used as a weight.
  const Series lateW = {NV, 0.5f, 0.5f, 0.5f, 0.5f};
  const Series nanW = {0.5f, 0.5f, NV, 0.5f, 0.5f};
  RunCases({
      {"DMA(C,0.5) spreads the number", "DMA", {C, 0.5}, {1, 1.5f, 2.25f, 3.125f, 4.0625f}},
      {"DMA(C,1) equals C", "DMA", {C, 1}, {1, 2, 3, 4, 5}},
      {"a weight of 1 or more passes X", "DMA", {C, w}, {1, 1.5f, 3, 3.25f, 4.125f}},
      {"starts where both are valid", "DMA", {C, lateW}, {NV, 2, 2.5f, 3.25f, 4.125f}},
      {"a NaN weight passes X", "DMA", {C, nanW}, {1, 1.5f, 3, 3.5f, 4.25f}},
  });
}

}  // namespace
}  // namespace formula::test
