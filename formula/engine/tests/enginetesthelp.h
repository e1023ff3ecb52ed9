// Shared set-up of the formula engine tests: a private formula store, bars whose prices
// the tests choose, and one-call compilation and evaluation of a formula text.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formula_parser.h"
#include "formula_store.h"
#include "historyunit.h"

namespace formulatest {

// Bars with the given closes; open, high and low follow the close, volume is i + 1.
std::vector<SHistoryUnit> BarsFromCloses(const std::vector<float>& closes);
// A fixed pseudo-random walk of `count` bars with realistic open, high, low and volume.
std::vector<SHistoryUnit> WalkBars(int count, unsigned seed = 7);
// Puts the bars into the process-wide bar store the price functions read.
void UseBars(const std::vector<SHistoryUnit>& bars);

// "[错误行号]：..." as the parser writes it.
std::string ErrorText(int line, const std::string& token, const std::string& message, const std::string& following);

struct Result {
  bool ok = false;
  std::string error;
  std::vector<formula::SFormulaOutput> outputs;  // valid while the parser lives
};

class EngineFixture {
 public:
  EngineFixture();
  // Adds a formula to the private store and returns it.
  SFormulaRec* Add(int kind, const std::string& name, const std::string& paramDecl, const std::string& text);
  // Compiles (evaluate false) or evaluates over the bar store's bars a text as a formula of
  // the kind named "TESTF" that is not in the store.
  Result Run(const std::string& text, bool evaluate, int kind = 0, const std::string& paramDecl = "");
  // The series of output `i` of the last Run as values (bars of the bar store).
  std::vector<float> Series(const Result& r, size_t i) const;

  CFormulaStore store;
  formula::CKPPar_NoPrint parser;
  SFormulaRec scratch;
};

// Exact comparison of series, the "no value" marker compared by its bits. nan stands for it.
::testing::AssertionResult SeriesEq(const std::vector<float>& got, const std::vector<float>& want);

}  // namespace formulatest
