// Moving averages. Running sums and smoothed values live in float variables, as the results
// do: every update is computed in double from the stored float values and rounded back, so
// a result never depends on precision the series itself does not keep.
#include "funcroutines.h"
#include "invalidvalue.h"

namespace formula {

namespace {

// Sum of x[from .. from+n-1], rounded to float after every term.
float WindowSum(const float* x, int from, int n) {
  float s = 0.0f;
  for (int k = from; k < from + n; ++k) s = static_cast<float>(static_cast<double>(s) + x[k]);
  return s;
}

// Y[i] = ((n-1) * Y[i-1] + 2 * X[i]) / (n+1) for every bar after `from`.
void ExpSmooth(float* y, const float* x, int from, int count, double n) {
  const double keep = n - 1.0, div = n + 1.0;
  float prev = y[from];
  for (int i = from + 1; i < count; ++i) {
    prev = static_cast<float>((keep * prev + 2.0 * x[i]) / div);
    y[i] = prev;
  }
}

}  // namespace

// Y = (m*X + (n-m)*Y') / n, seeded with the first valid value.
void RoutineSma(float* y, const SFuncArg* a, int count) {
  const float* x = a[0].series;
  const int n = ArgCount16(a[1]), m = ArgCount16(a[2]);
  if (n <= m || n < 1) return;
  const int f = FirstValid(x, count);
  if (f >= count) return;
  const double dm = m, keep = n - m, div = n;
  float prev = x[f];
  y[f] = prev;
  for (int i = f + 1; i < count; ++i) {
    prev = static_cast<float>((dm * x[i] + keep * prev) / div);
    y[i] = prev;
  }
}

void RoutineMa(float* y, const SFuncArg* a, int count) {
  const float* x = a[0].series;
  const int n = ArgCount16(a[1]);
  const int f = FirstValid(x, count);
  if (n < 1 || f + n > count) return;
  const double div = n;
  float s = WindowSum(x, f, n);
  y[f + n - 1] = static_cast<float>(s / div);
  for (int i = f + n; i < count; ++i) {
    s = static_cast<float>(s + (static_cast<double>(x[i]) - x[i - n]));
    y[i] = static_cast<float>(s / div);
  }
}

void RoutineExpma(float* y, const SFuncArg* a, int count) {
  const float* x = a[0].series;
  const int n = ArgCount16(a[1]);
  const int f = FirstValid(x, count);
  if (n < 1 || f + n > count) return;
  y[f] = x[f];
  ExpSmooth(y, x, f, count, n);
}

// EXPMA's recurrence, but guarded by N itself and with N kept as a 32-bit integer.
void RoutineEma(float* y, const SFuncArg* a, int count) {
  const float* x = a[0].series;
  const float bigN = ArgNumber(a[1]);
  const int f = FirstValid(x, count);
  if (bigN < 1.0f || static_cast<double>(f) + bigN > count) return;
  if (f >= count) return;
  y[f] = x[f];
  ExpSmooth(y, x, f, count, TruncToInt32(bigN));
}

// Needs one bar more than MA: the seed bar alone is no value.
void RoutineMema(float* y, const SFuncArg* a, int count) {
  const float* x = a[0].series;
  const int n = ArgCount16(a[1]);
  const int f = FirstValid(x, count);
  if (n < 1 || f + n >= count) return;
  const double keep = n - 1, div = n;
  float prev = static_cast<float>(WindowSum(x, f, n) / div);
  y[f + n - 1] = prev;
  for (int i = f + n; i < count; ++i) {
    prev = static_cast<float>((keep * prev + x[i]) / div);
    y[i] = prev;
  }
}

void RoutineExpmema(float* y, const SFuncArg* a, int count) {
  const float* x = a[0].series;
  const int n = ArgCount16(a[1]);
  const int f = FirstValid(x, count);
  if (n < 1 || f + n > count) return;
  y[f + n - 1] = static_cast<float>(WindowSum(x, f, n) / static_cast<double>(n));
  ExpSmooth(y, x, f + n - 1, count, n);
}

// Y = A*X + (1-A)*Y' while A < 1; any other A (1 or more, or no number) passes X through.
void RoutineDma(float* y, const SFuncArg* a, int count) {
  const float* x = a[0].series;
  const float* w = a[1].series;
  int g = 0;
  while (g < count && (IsInvalid(x[g]) || IsInvalid(w[g]))) ++g;
  if (g >= count) return;
  float prev = x[g];
  y[g] = prev;
  for (int i = g + 1; i < count; ++i) {
    if (w[i] < 1.0f)
      prev = static_cast<float>(static_cast<double>(w[i]) * x[i] + (1.0 - w[i]) * prev);
    else
      prev = x[i];
    y[i] = prev;
  }
}

}  // namespace formula
