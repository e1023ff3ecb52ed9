// Running built-ins the way the interpreter does, and comparing series bit for bit.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "builtinfunc.h"
#include "invalidvalue.h"

namespace formula::test {

// "No value" in expectation tables. Inline, so that it is initialised before any table of
// series defined after this header in a test file, whatever the order of the files.
inline const float NV = InvalidValue();

using Series = std::vector<float>;

// One actual argument: a series, a number or a string.
struct Arg {
  Arg(const Series& s) : kind(kKindSeries), series(&s) {}
  Arg(double n) : kind(kKindNumber), number(static_cast<float>(n)) {}
  Arg(int n) : kind(kKindNumber), number(static_cast<float>(n)) {}
  Arg(const char* t) : kind(kKindString), text(t) {}
  char kind;
  const Series* series = nullptr;
  float number = 0.0f;
  const char* text = nullptr;
};

// Calls the named built-in over `count` bars (the length of the first series argument when
// count is negative). Fails the test when the call is refused.
Series Call(const char* name, std::vector<Arg> args, int count = -1);

// The compile check's verdict: empty when accepted, else the error text.
std::string CheckError(const char* name, const std::string& argKinds);

// Equal length and equal bit patterns, shown with "-" for the marker on failure.
::testing::AssertionResult SameSeries(const Series& expected, const Series& actual);

std::string Show(const Series& s);

// One row of a table of calls: the named built-in over args must give expected.
struct Case {
  const char* what;
  const char* name;
  std::vector<Arg> args;
  Series expected;
};

// Checks every row, naming the failing ones by `what`.
void RunCases(const std::vector<Case>& cases);

}  // namespace formula::test
