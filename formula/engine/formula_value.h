// The values the formula compiler and interpreter pass around: one expression value, one
// entry of the symbol table, and the temporaries, outputs and parameters a formula declares.
#pragma once

#include <cstdint>

namespace formula {

// kind: '0' number, '1' string, '2' series (see builtinfunc.h). Only the member matching the
// kind means anything; a series has no array in the compile pass.
struct SFormulaValue {
  char kind;
  float number;
  float* series;
  const char* text;
};

inline SFormulaValue NumberValue(float v) { return SFormulaValue{'0', v, nullptr, nullptr}; }
inline SFormulaValue SeriesValue(float* s) { return SFormulaValue{'2', 0.0f, s, nullptr}; }

enum : int16_t { kUndeclared = 0, kDeclTemporary = 1, kDeclOutput = 2, kDeclParameter = 3 };

struct SFormulaSymbol {
  int16_t type;
  const char* name;  // in the string pool
  SFormulaValue value;
};

struct SFormulaTemp {
  const char* name;
  SFormulaValue value;
};

struct SFormulaOutput {
  const char* name;  // "" for a trading-system slot nothing declared
  int style;         // token code 270..291; 0 for an undeclared trading-system slot
  SFormulaValue value;
};

constexpr int kParamNameBytes = 9;
constexpr int kParamExtraNumbers = 12;

struct SFormulaParam {
  char name[kParamNameBytes + 1];
  float minimum, maximum, defaultValue, testStep;
  float extra[kParamExtraNumbers];  // the "period" values, 0 when absent
  SFormulaValue value;              // current value: the default or one set from outside
};

}  // namespace formula
