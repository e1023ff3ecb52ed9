// Conditions and counts: BACKSET, BARSCOUNT, BARSLAST, BARSSINCE, COUNT, CROSS.
#include "funcroutines.h"
#include "invalidvalue.h"

namespace formula {

namespace {

// The first bar holding a real, non-zero value.
int FirstTrue(const float* x, int count) {
  int s = 0;
  while (s < count && (IsInvalid(x[s]) || x[s] == 0.0f)) ++s;
  return s;
}

}  // namespace

// Marks with 1 the m bars ending at every bar whose condition holds, scanning backwards.
void RoutineBackset(float* y, const SFuncArg* a, int count) {
  const float* x = a[0].series;
  const int f = FirstValid(x, count);
  if (f >= count) return;
  int m = ArgCount16(a[1]);
  if (m < 1) m = 1;
  if (m > count - f) m = count - f;
  for (int i = f; i < count; ++i) y[i] = 0.0f;
  for (int k = count - 1; k >= f + m - 1; --k) {
    if (!IsNonZero(x[k])) continue;
    for (int j = k - m + 1; j <= k; ++j) y[j] = 1.0f;
  }
}

void RoutineBarscount(float* y, const SFuncArg* a, int count) {
  const int f = FirstValid(a[0].series, count);
  for (int i = f; i < count; ++i) y[i] = static_cast<float>(i - f);
}

void RoutineBarslast(float* y, const SFuncArg* a, int count) {
  const float* x = a[0].series;
  int last = FirstTrue(x, count);
  for (int i = last; i < count; ++i) {
    if (IsNonZero(x[i])) last = i;
    y[i] = static_cast<float>(i - last);
  }
}

void RoutineBarssince(float* y, const SFuncArg* a, int count) {
  const int s = FirstTrue(a[0].series, count);
  for (int i = s; i < count; ++i) y[i] = static_cast<float>(i - s);
}

// Running count over the last n bars, never reaching back before the first valid bar.
void RoutineCount(float* y, const SFuncArg* a, int count) {
  const float* x = a[0].series;
  int n = ArgCount16(a[1]);
  if (n < 1) n = count;
  const int f = FirstValid(x, count);
  int c = 0;
  for (int i = f; i < count; ++i) {
    if (IsNonZero(x[i])) ++c;
    const int leaving = i - n;
    if (leaving >= f && IsNonZero(x[leaving]) && c > 0) --c;
    y[i] = static_cast<float>(c);
  }
}

// 1 on the bar where A rises strictly above B after being strictly below it.
void RoutineCross(float* y, const SFuncArg* a, int count) {
  const float* p = a[0].series;
  const float* q = a[1].series;
  int g = 0;
  while (g < count && (IsInvalid(p[g]) || IsInvalid(q[g]))) ++g;
  for (int i = g + 1; i < count; ++i) y[i] = (p[i] > q[i] && p[i - 1] < q[i - 1]) ? 1.0f : 0.0f;
}

}  // namespace formula
