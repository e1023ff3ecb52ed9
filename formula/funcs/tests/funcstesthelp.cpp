/*
 * Turns short test tables into real built-in calls and compares the results by bit pattern.
 * RunCases passes each row to Call, which looks up the function, builds the argument records and
 * runs it over a prefilled buffer; SameSeries then judges the result and uses Show for the failure
 * text. CheckError takes the separate path through the compile check and computes nothing.
 */
#include "funcstesthelp.h"

#include <cstdio>

namespace formula::test {

Series Call(const char* name, std::vector<Arg> args, int count) {
  const SBuiltinFunc* f = FindBuiltinFunc(name);
  if (f == nullptr) {
    ADD_FAILURE() << "no built-in " << name;
    return {};
  }
  std::vector<SFuncArg> actual;
  for (const Arg& a : args) {
    SFuncArg s{a.kind, a.number, a.series ? a.series->data() : nullptr, a.text};
    // The first series fixes the bar count; later series are not measured, so they must be at
    // least as long.
    if (count < 0 && a.series) count = static_cast<int>(a.series->size());
    actual.push_back(s);
  }
  // Calls with numbers alone and no explicit count run over zero bars.
  if (count < 0) count = 0;
  // Garbage first, so bars the call leaves alone must have been marked by it.
  Series result(static_cast<size_t>(count), 12345.0f);
  if (!RunBuiltinCall(*f, result.data(), actual.data(), static_cast<int>(actual.size()), count))
    ADD_FAILURE() << name << " refused";
  return result;
}

std::string CheckError(const char* name, const std::string& argKinds) {
  const SBuiltinFunc* f = FindBuiltinFunc(name);
  if (f == nullptr) return "no built-in";
  std::string error;
  if (CheckBuiltinCall(*f, argKinds.c_str(), static_cast<int>(argKinds.size()), &error)) return "";
  return error;
}

std::string Show(const Series& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (i) out += ", ";
    if (IsInvalid(s[i])) {
      out += "-";
    } else {
      char buf[40];
      std::snprintf(buf, sizeof buf, "%.9g", s[i]);
      out += buf;
      // Printed as a number, a foreign NaN would look like any other, so its bits are added.
      if (s[i] != s[i]) {
        std::snprintf(buf, sizeof buf, "(0x%08X)", FloatBits(s[i]));
        out += buf;
      }
    }
  }
  return out;
}

::testing::AssertionResult SameSeries(const Series& expected, const Series& actual) {
  bool same = expected.size() == actual.size();
  // Bits are compared because a NaN never equals itself as a float, which would fail every
  // expected marker. The size test in same also keeps the loop from indexing past the shorter
  // series.
  for (size_t i = 0; same && i < expected.size(); ++i) same = FloatBits(expected[i]) == FloatBits(actual[i]);
  if (same) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "expected [" << Show(expected) << "]\n  actual [" << Show(actual) << "]";
}

void RunCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) EXPECT_TRUE(SameSeries(c.expected, Call(c.name, c.args))) << c.what;
}

}  // namespace formula::test
