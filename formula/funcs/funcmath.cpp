// Element-wise mathematics (the category computed bar by bar). A number argument stands for
// the same value on every bar. Computing starts at the first bar whose arguments are valid;
// later invalid bars are passed through the function like any other value, and a function
// of a NaN hands that NaN back bit for bit, so the marker survives SQRT(REF(C,1)) and the like
// whatever the C library would have made of it.
#include <cmath>
#include <cstdint>
#include <cstring>

#include "funcroutines.h"
#include "invalidvalue.h"

namespace formula {

namespace {

inline float ArgAt(const SFuncArg& a, int i) { return a.kind == kKindSeries ? a.series[i] : a.number; }

inline bool IsNan(float v) { return v != v; }

inline void CopyBits(float* dst, float v) { std::memcpy(dst, &v, sizeof v); }

int FirstValidArg(const SFuncArg& a, int count, int from) {
  int i = from;
  while (i < count && IsInvalid(ArgAt(a, i))) ++i;
  return i;
}

template <double (*Fn)(double)>
void Unary(float* y, const SFuncArg* a, int count) {
  const SFuncArg& x = a[0];
  for (int i = FirstValidArg(x, count, 0); i < count; ++i) {
    const float v = ArgAt(x, i);
    if (IsNan(v))
      CopyBits(y + i, v);
    else
      y[i] = static_cast<float>(Fn(v));
  }
}

template <float (*Op)(float, float)>
void Binary(float* y, const SFuncArg* a, int count) {
  const int g = FirstValidArg(a[1], count, FirstValidArg(a[0], count, 0));
  for (int i = g; i < count; ++i) CopyBits(y + i, Op(ArgAt(a[0], i), ArgAt(a[1], i)));
}

double Sqrt(double x) { return std::sqrt(x); }
double Exp(double x) { return std::exp(x); }
double Log(double x) { return std::log(x); }
double Log10(double x) { return std::log10(x); }
double Abs(double x) { return std::fabs(x); }
double Acos(double x) { return std::acos(x); }
double Asin(double x) { return std::asin(x); }
double Atan(double x) { return std::atan(x); }
double Cos(double x) { return std::cos(x); }
double Cosh(double x) { return std::cosh(x); }
double Sin(double x) { return std::sin(x); }
double Sinh(double x) { return std::sinh(x); }
double Tan(double x) { return std::tan(x); }
double Tanh(double x) { return std::tanh(x); }

float Pow(float x, float z) {
  const double r = std::pow(static_cast<double>(x), static_cast<double>(z));
  if (r != r) {
    if (IsNan(x)) return x;
    if (IsNan(z)) return z;
  }
  return static_cast<float>(r);
}

// The remainder of the integer division of both values truncated toward zero, with the sign
// of X, as the "%" operator computes it. No integer quotient exists for a zero divisor, a
// NaN or a value beyond the 32-bit range: those bars get the marker.
float Mod(float x, float z) {
  const double a = x, b = z;
  const auto fits = [](double v) { return v > -2147483649.0 && v < 2147483648.0; };
  if (!fits(a) || !fits(b)) return InvalidValue();
  const int64_t ia = static_cast<int32_t>(a), ib = static_cast<int32_t>(b);
  if (ib == 0) return InvalidValue();
  return static_cast<float>(ia % ib);
}

// Ties and NaNs go to the second value.
float Max(float x, float z) { return x > z ? x : z; }
float Min(float x, float z) { return x < z ? x : z; }

}  // namespace

void RoutineSqrt(float* y, const SFuncArg* a, int n) { Unary<Sqrt>(y, a, n); }
void RoutineExp(float* y, const SFuncArg* a, int n) { Unary<Exp>(y, a, n); }
void RoutineLog(float* y, const SFuncArg* a, int n) { Unary<Log>(y, a, n); }
void RoutineLog10(float* y, const SFuncArg* a, int n) { Unary<Log10>(y, a, n); }
void RoutineAbs(float* y, const SFuncArg* a, int n) { Unary<Abs>(y, a, n); }
void RoutineAcos(float* y, const SFuncArg* a, int n) { Unary<Acos>(y, a, n); }
void RoutineAsin(float* y, const SFuncArg* a, int n) { Unary<Asin>(y, a, n); }
void RoutineAtan(float* y, const SFuncArg* a, int n) { Unary<Atan>(y, a, n); }
void RoutineCos(float* y, const SFuncArg* a, int n) { Unary<Cos>(y, a, n); }
void RoutineCosh(float* y, const SFuncArg* a, int n) { Unary<Cosh>(y, a, n); }
void RoutineSin(float* y, const SFuncArg* a, int n) { Unary<Sin>(y, a, n); }
void RoutineSinh(float* y, const SFuncArg* a, int n) { Unary<Sinh>(y, a, n); }
void RoutineTan(float* y, const SFuncArg* a, int n) { Unary<Tan>(y, a, n); }
void RoutineTanh(float* y, const SFuncArg* a, int n) { Unary<Tanh>(y, a, n); }
void RoutinePow(float* y, const SFuncArg* a, int n) { Binary<Pow>(y, a, n); }
void RoutineMod(float* y, const SFuncArg* a, int n) { Binary<Mod>(y, a, n); }
void RoutineMax(float* y, const SFuncArg* a, int n) { Binary<Max>(y, a, n); }
void RoutineMin(float* y, const SFuncArg* a, int n) { Binary<Min>(y, a, n); }

}  // namespace formula
