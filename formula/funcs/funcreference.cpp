// Reference and sums: REF, SUM, SUMBARS.
#include <cstring>

#include "funcroutines.h"
#include "invalidvalue.h"

namespace formula {

// Copies bit patterns, so marker bars of X stay marker bars n bars later.
void RoutineRef(float* y, const SFuncArg* a, int count) {
  const float* x = a[0].series;
  const int n = ArgCount16(a[1]);
  if (n < 0 || n >= count) return;
  std::memcpy(y + n, x, static_cast<size_t>(count - n) * sizeof(float));
}

// Partial sums from the first valid bar until the window is full, then a moving sum.
void RoutineSum(float* y, const SFuncArg* a, int count) {
  const float* x = a[0].series;
  int n = ArgCount16(a[1]);
  if (n <= 0 || n > count) n = count;
  const int f = FirstValid(x, count);
  float s = 0.0f;
  int i = f;
  for (; i < count && i - f < n; ++i) {
    s = static_cast<float>(static_cast<double>(s) + x[i]);
    y[i] = s;
  }
  for (; i < count; ++i) {
    s = static_cast<float>(s + (static_cast<double>(x[i]) - x[i - n]));
    y[i] = s;
  }
}

// For each bar, how many bars back X must be added up to reach A. A bar whose target is
// reached only by (or not even by) the first valid bar is a miss and repeats the result of
// the bar before it; a miss on the first valid bar has no value.
void RoutineSumbars(float* y, const SFuncArg* a, int count) {
  const float* x = a[0].series;
  const float* target = a[1].series;
  const int f = FirstValid(x, count);
  if (f >= count) return;
  const float kMiss = -1.0f;  // never a count of bars
  for (int k = count - 1; k >= f; --k) {
    float s = 0.0f;
    int l = k;
    while (l >= f && target[k] > s) {
      s = static_cast<float>(static_cast<double>(s) + x[l]);
      --l;
    }
    y[k] = l >= f ? static_cast<float>(k - l) : kMiss;
  }
  if (y[f] == kMiss) SetInvalid(y + f);
  for (int i = f + 1; i < count; ++i)
    if (y[i] == kMiss) std::memcpy(y + i, y + i - 1, sizeof(float));
}

}  // namespace formula
