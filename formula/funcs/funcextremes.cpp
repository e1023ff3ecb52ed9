// Window extremes: HHV, HHVBARS, LLV, LLVBARS. The extreme bar is tracked as bars enter; the
// window is rescanned only when that bar leaves it. Among equal values the latest bar is the
// extreme.
#include "funcroutines.h"
#include "invalidvalue.h"

namespace formula {

namespace {

template <bool kHigh>
inline bool AtLeastAsExtreme(float candidate, float current) {
  return kHigh ? candidate >= current : candidate <= current;
}

template <bool kHigh, bool kBarsSince>
void Extreme(float* y, const SFuncArg* a, int count) {
  const float* x = a[0].series;
  int n = ArgCount16(a[1]);
  if (n < 1) n = count;
  const int f = FirstValid(x, count);
  if (f >= count) return;
  // A window as long as the whole series means "the extreme so far".
  const bool soFar = n == count;
  if (!soFar && f + n - 1 > count - 1) return;
  const int first = soFar || n < 2 ? f + 1 : f + n - 1;
  int t = f;
  for (int i = f + 1; i < count; ++i) {
    if (!soFar && t < i - n + 1) {
      t = i - n + 1;
      for (int k = t + 1; k <= i; ++k)
        if (AtLeastAsExtreme<kHigh>(x[k], x[t])) t = k;
    } else if (AtLeastAsExtreme<kHigh>(x[i], x[t])) {
      t = i;
    }
    if (i >= first) y[i] = kBarsSince ? static_cast<float>(i - t) : x[t];
  }
}

}  // namespace

void RoutineHhv(float* y, const SFuncArg* a, int count) { Extreme<true, false>(y, a, count); }
void RoutineHhvbars(float* y, const SFuncArg* a, int count) { Extreme<true, true>(y, a, count); }
void RoutineLlv(float* y, const SFuncArg* a, int count) { Extreme<false, false>(y, a, count); }
void RoutineLlvbars(float* y, const SFuncArg* a, int count) { Extreme<false, true>(y, a, count); }

}  // namespace formula
