// Price fields of the current bars. They read the bar store, which may hold fewer bars than
// the interpreter asks for when a caller passed an inconsistent count; the bars it lacks
// keep the marker rather than being read past the copy.
#include "barstore.h"
#include "funcroutines.h"

namespace formula {

namespace {

template <typename Field>
void CopyField(float* y, int count, Field field) {
  const CBarStore& store = BarStore();
  const int n = count < store.Held() ? count : store.Held();
  const SHistoryUnit* bars = store.Bars();
  for (int i = 0; i < n; ++i) y[i] = field(bars[i]);
}

}  // namespace

void RoutineNone(float*, const SFuncArg*, int) {}

void RoutineOpen(float* y, const SFuncArg*, int count) {
  CopyField(y, count, [](const SHistoryUnit& b) { return b.open; });
}

void RoutineHigh(float* y, const SFuncArg*, int count) {
  CopyField(y, count, [](const SHistoryUnit& b) { return b.high; });
}

void RoutineLow(float* y, const SFuncArg*, int count) {
  CopyField(y, count, [](const SHistoryUnit& b) { return b.low; });
}

void RoutineClose(float* y, const SFuncArg*, int count) {
  CopyField(y, count, [](const SHistoryUnit& b) { return b.close; });
}

void RoutineVol(float* y, const SFuncArg*, int count) {
  CopyField(y, count, [](const SHistoryUnit& b) { return static_cast<float>(b.volume); });
}

// The amount travels in hundredths; the division keeps the fraction.
void RoutineAmount(float* y, const SFuncArg*, int count) {
  CopyField(y, count, [](const SHistoryUnit& b) { return static_cast<float>(b.amount / 100.0); });
}

}  // namespace formula
