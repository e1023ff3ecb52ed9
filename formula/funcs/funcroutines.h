// The computing routines behind the built-in table, and the argument rules they share.
// Internal to the function library: callers go through RunBuiltinCall.
#pragma once

#include <cstdint>

#include "builtinfunc.h"

namespace formula {

// A declared number argument: the number itself, or bar 0 of a series given in its place.
inline float ArgNumber(const SFuncArg& a) {
  if (a.kind == kKindSeries) return a.series != nullptr ? a.series[0] : 0.0f;
  return a.number;
}

// Float to integer by truncation toward zero, as the x86 conversion does it: a NaN or a
// value beyond the 32-bit range gives INT32_MIN (never undefined behaviour).
inline int32_t TruncToInt32(float v) {
  const double d = v;
  if (!(d > -2147483649.0 && d < 2147483648.0)) return INT32_MIN;
  return static_cast<int32_t>(d);
}

// Window lengths and distances are kept as signed 16-bit integers; larger ones wrap.
inline int ArgCount16(const SFuncArg& a) {
  return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(TruncToInt32(ArgNumber(a)))));
}

// Conditions: anything that does not compare equal to 0 holds, NaNs and the marker included.
inline bool IsNonZero(float v) { return !(v == 0.0f); }

void RoutineNone(float* y, const SFuncArg* a, int count);

// Price fields of the bar store.
void RoutineOpen(float* y, const SFuncArg* a, int count);
void RoutineHigh(float* y, const SFuncArg* a, int count);
void RoutineLow(float* y, const SFuncArg* a, int count);
void RoutineClose(float* y, const SFuncArg* a, int count);
void RoutineVol(float* y, const SFuncArg* a, int count);
void RoutineAmount(float* y, const SFuncArg* a, int count);

// Element-wise mathematics.
void RoutineSqrt(float* y, const SFuncArg* a, int count);
void RoutineExp(float* y, const SFuncArg* a, int count);
void RoutineLog(float* y, const SFuncArg* a, int count);
void RoutineLog10(float* y, const SFuncArg* a, int count);
void RoutineAbs(float* y, const SFuncArg* a, int count);
void RoutineAcos(float* y, const SFuncArg* a, int count);
void RoutineAsin(float* y, const SFuncArg* a, int count);
void RoutineAtan(float* y, const SFuncArg* a, int count);
void RoutineCos(float* y, const SFuncArg* a, int count);
void RoutineCosh(float* y, const SFuncArg* a, int count);
void RoutineSin(float* y, const SFuncArg* a, int count);
void RoutineSinh(float* y, const SFuncArg* a, int count);
void RoutineTan(float* y, const SFuncArg* a, int count);
void RoutineTanh(float* y, const SFuncArg* a, int count);
void RoutinePow(float* y, const SFuncArg* a, int count);
void RoutineMod(float* y, const SFuncArg* a, int count);
void RoutineMax(float* y, const SFuncArg* a, int count);
void RoutineMin(float* y, const SFuncArg* a, int count);

// Averages.
void RoutineSma(float* y, const SFuncArg* a, int count);
void RoutineMa(float* y, const SFuncArg* a, int count);
void RoutineExpma(float* y, const SFuncArg* a, int count);
void RoutineEma(float* y, const SFuncArg* a, int count);
void RoutineMema(float* y, const SFuncArg* a, int count);
void RoutineExpmema(float* y, const SFuncArg* a, int count);
void RoutineDma(float* y, const SFuncArg* a, int count);

// Conditions and counts.
void RoutineBackset(float* y, const SFuncArg* a, int count);
void RoutineBarscount(float* y, const SFuncArg* a, int count);
void RoutineBarslast(float* y, const SFuncArg* a, int count);
void RoutineBarssince(float* y, const SFuncArg* a, int count);
void RoutineCount(float* y, const SFuncArg* a, int count);
void RoutineCross(float* y, const SFuncArg* a, int count);

// Window extremes.
void RoutineHhv(float* y, const SFuncArg* a, int count);
void RoutineHhvbars(float* y, const SFuncArg* a, int count);
void RoutineLlv(float* y, const SFuncArg* a, int count);
void RoutineLlvbars(float* y, const SFuncArg* a, int count);

// Reference and sums.
void RoutineRef(float* y, const SFuncArg* a, int count);
void RoutineSum(float* y, const SFuncArg* a, int count);
void RoutineSumbars(float* y, const SFuncArg* a, int count);

// Window statistics.
void RoutineAvedev(float* y, const SFuncArg* a, int count);
void RoutineStd(float* y, const SFuncArg* a, int count);

}  // namespace formula
