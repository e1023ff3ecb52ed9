// The standard indicators the program ships with, written in the formula language. The
// build writes them into the formula store files beside the program (make_formula_store).
#pragma once

#include "formula_records.h"

namespace formula {

struct SShippedFormula {
  const char* name;
  const char* chineseName;
  const char* group;      // one of the default indicator groups
  const char* gridLines;  // fixed Y-axis grid values
  const char* paramDecl;  // parameter declarations, compiled before the text
  const char* text;
};

extern const SShippedFormula kShippedIndicators[];
extern const int kShippedIndicatorCount;

// Store records (kind 0) of the shipped indicators, in order.
FormulaList ShippedIndicatorFormulas();

}  // namespace formula
