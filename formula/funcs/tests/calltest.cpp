// The call contract: compile checks with their exact texts, and how arguments reach the
// routines.
#include "funcstesthelp.h"

namespace formula::test {
namespace {

TEST(FormulaCall, CompileChecksAndTheirTexts) {
  struct Case {
    const char* name;
    std::string kinds;  // one kind per actual argument
    std::string error;  // empty: accepted
  };
  const Case cases[] = {
      {"MA", "2", "参数个不对，函数MA( 浮点数组, 浮点数 ) 有2个参数"},
      {"ma", "222", "参数个不对，函数MA( 浮点数组, 浮点数 ) 有2个参数"},
      {"NOT", "2", "参数个不对，函数NOT( 浮点数组, 浮点数组 ) 有2个参数"},
      {"SMA", "", "参数个不对，函数SMA( 浮点数组, 浮点数, 浮点数 ) 有3个参数"},
      {"OPEN", "0", "参数个不对，函数OPEN 有0个参数"},
      {"MA", "21", "函数MA的第2个参数类型不匹配，应当是浮点数类型"},
      {"SMA", "201", "函数SMA的第3个参数类型不匹配，应当是浮点数类型"},
      {"CROSS", "12", "函数CROSS的第1个参数类型不匹配，应当是浮点数组类型"},
      {"MA", "22", ""},  // a series fits a declared number
      {"MA", "00", ""},  // and a number a declared series
      {"OPEN", "", ""},
      {"DATE", "", ""},  // declared rows without a computation still compile
      {"LONGCROSS", "22", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(c.error, CheckError(c.name, c.kinds)) << c.name << " " << c.kinds;
}

TEST(FormulaCall, RowWithoutRoutineIsRefused) {
  SBuiltinFunc row = *FindBuiltinFunc("MA");
  row.routine = nullptr;
  std::string error;
  EXPECT_FALSE(CheckBuiltinCall(row, "20", 2, &error));
  EXPECT_EQ("函数MA的指针为空，无法继续运算", error);
  float y[2] = {7, 7};
  const float x[2] = {1, 2};
  const SFuncArg args[2] = {{kKindSeries, 0, x, nullptr}, {kKindNumber, 1, nullptr, nullptr}};
  EXPECT_FALSE(RunBuiltinCall(row, y, args, 2, 2));
  EXPECT_EQ(7.0f, y[0]) << "a refused call computes nothing";
}

TEST(FormulaCall, RefusedCallsLeaveTheResultAlone) {
  const SBuiltinFunc* ma = FindBuiltinFunc("MA");
  float y[2] = {7, 7};
  const float x[2] = {1, 2};
  const SFuncArg one[1] = {{kKindSeries, 0, x, nullptr}};
  EXPECT_FALSE(RunBuiltinCall(*ma, y, one, 1, 2));
  const SFuncArg text[2] = {{kKindSeries, 0, x, nullptr}, {kKindString, 0, nullptr, "'x'"}};
  EXPECT_FALSE(RunBuiltinCall(*ma, y, text, 2, 2));
  const SFuncArg missing[2] = {{kKindSeries, 0, nullptr, nullptr}, {kKindNumber, 1, nullptr, nullptr}};
  EXPECT_FALSE(RunBuiltinCall(*ma, y, missing, 2, 2));
  EXPECT_EQ(7.0f, y[0]);
  EXPECT_EQ(7.0f, y[1]);
}

TEST(FormulaCall, ArgumentForms) {
  const Series c = {1, 2, 3, 4, 5};
  const Series n3 = {3, 99, 99, 99, 99};
  // A series where a number is declared contributes its bar 0.
  EXPECT_TRUE(SameSeries({NV, NV, 2, 3, 4}, Call("MA", {c, n3})));
  // A number where a series is declared holds on every bar.
  EXPECT_TRUE(SameSeries({NV, 7, 7, 7}, Call("MA", {7, 2}, 4)));
  EXPECT_TRUE(SameSeries({7, 14, 21}, Call("SUM", {7, 0}, 3)));
  // No bars: nothing is computed and nothing is written.
  EXPECT_TRUE(SameSeries({}, Call("MA", {c, 3}, 0)));
}

TEST(FormulaCall, LookupIgnoresCaseAndKeepsTableOrder) {
  EXPECT_EQ(FindBuiltinFunc("MA"), FindBuiltinFunc("ma"));
  EXPECT_EQ(FindBuiltinFunc("CLOSE"), FindBuiltinFunc("Close"));
  EXPECT_EQ(&g_BuiltinFuncs[65], FindBuiltinFunc("ma"));
  EXPECT_EQ(nullptr, FindBuiltinFunc("MACD"));
  EXPECT_EQ(nullptr, FindBuiltinFunc(""));
  EXPECT_EQ(nullptr, FindBuiltinFunc("CLOSE2"));
  // The one-letter names and LN are rows of their own sharing a routine.
  const char* const pairs[][2] = {{"O", "OPEN"}, {"V", "VOL"}, {"H", "HIGH"},
                                  {"C", "CLOSE"}, {"L", "LOW"}, {"LN", "LOG"}};
  for (const auto& p : pairs) {
    const SBuiltinFunc* alias = FindBuiltinFunc(p[0]);
    const SBuiltinFunc* full = FindBuiltinFunc(p[1]);
    ASSERT_NE(alias, full) << p[0];
    EXPECT_EQ(full->routine, alias->routine) << p[0];
    EXPECT_STREQ(full->signature, alias->signature) << p[0];
  }
}

}  // namespace
}  // namespace formula::test
