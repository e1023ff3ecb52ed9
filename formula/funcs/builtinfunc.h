// The formula language's built-in functions: the constant table the compiler looks names up
// in, and the call contract through which the interpreter runs them over the bars.
//
// Series are arrays of 32-bit floats, one per bar, bar 0 the oldest; a bar without a value
// holds the marker of invalidvalue.h.
//
// Use from the compiler and interpreter:
//   const SBuiltinFunc* f = FindBuiltinFunc(name);            // null: not a built-in
//   if (!CheckBuiltinCall(*f, kinds, argc, &error)) fail(error) // both passes
//   RunBuiltinCall(*f, result, args, argc, barCount)           // evaluation pass only
#pragma once

#include <cstdint>
#include <string>

namespace formula {

// Value kinds, as characters of a signature: the first is the result, each further one an
// argument.
constexpr char kKindNumber = '0';
constexpr char kKindString = '1';
constexpr char kKindSeries = '2';

// One actual argument. A number is read from `number`, a series from `series` (at least
// bar-count floats), a string from `text`. A number routine argument given as a series
// contributes its bar 0.
struct SFuncArg {
  char kind;
  float number;
  const float* series;
  const char* text;
};

// Every routine has this shape: the result series (already holding the marker on every
// bar), the arguments in declared order, and the bar count. Numbers where a series is
// declared have already been spread over every bar by RunBuiltinCall.
using FormulaRoutine = void (*)(float* result, const SFuncArg* args, int barCount);

// One row of the built-in table; the field widths are those of the table's constant data.
struct SBuiltinFunc {
  int32_t category;
  char name[100];
  char chineseName[255];
  char signature[10];
  char help[500];
  FormulaRoutine routine;
};

// Rows in their fixed order, then a terminating row whose name is empty.
constexpr int kBuiltinFuncCount = 92;
extern const SBuiltinFunc g_BuiltinFuncs[kBuiltinFuncCount + 1];

// Category 2 ("数学函数") rows are computed bar by bar from their first valid bar.
constexpr int kElementWiseCategory = 2;
constexpr int kCategoryCount = 16;

// Name of a category 0..15 for the function browser; empty for any other number.
const char* BuiltinCategoryName(int category);
// "浮点数", "字符串" or "浮点数组" for a kind character; empty for any other.
const char* ValueKindName(char kind);

// The first row whose name equals `name` ignoring letter case; null when none.
const SBuiltinFunc* FindBuiltinFunc(const char* name);
int BuiltinArgCount(const SBuiltinFunc& f);

// The compile checks of a call, first to last: argument count, each argument's kind (a
// number and a series fit each other), the routine's presence. `argKinds` holds one kind
// character per actual argument. On failure fills `error` with the text the compiler reports
// and returns false.
bool CheckBuiltinCall(const SBuiltinFunc& f, const char* argKinds, int argc, std::string* error);

// Computes a call over `barCount` bars into `result` (at least barCount floats): fills it
// with the marker, spreads number arguments declared as series over every bar, and runs the
// routine. Returns false, computing nothing, when the call does not pass CheckBuiltinCall.
bool RunBuiltinCall(const SBuiltinFunc& f, float* result, const SFuncArg* args, int argc, int barCount);

}  // namespace formula
