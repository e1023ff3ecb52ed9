// The grammar: operator precedence and associativity, numbers, and syntax errors with their
// exact texts (line, token, message, the text that follows).
#include <gtest/gtest.h>

#include <cmath>

#include "enginetesthelp.h"
#include "invalidvalue.h"

using namespace formulatest;

namespace {

class Grammar : public ::testing::Test {
 protected:
  // A constant expression still yields a series, so each value is expected on all three bars.
  void SetUp() override { UseBars(BarsFromCloses({1, 2, 3})); }
  EngineFixture fx;
};

// % binds tighter than *: 2*7%4 is 2*(7%4) = 6, not 14%4 = 2. "and" and "or" share one level and
// group from the left, so 1 or 0 and 0 is (1 or 0) and 0 = 0. Comparisons chain on their 0 or 1
// results: 3>2>1 becomes 1>1 = 0.
TEST_F(Grammar, PrecedenceAndAssociativity) {
  // % cuts both operands to whole numbers: 7.9%2.5 is 7%2 = 1, and 7%0.5 divides by 0, so it has
  // no value. Neither has 5000000000%3, whose left side exceeds 32 bits.
  const struct {
    const char* text;
    float value;  // NAN: no value
  } cases[] = {
      {"A:1+2*3;", 7},        {"A:2*7%4;", 6},        {"A:-2%3;", -2},      {"A:1 or 0 and 0;", 0},
      {"A:1 || 0 && 0;", 0},  {"A:10-4-3;", 3},       {"A:64/4/2;", 8},     {"A:1<2<3;", 1},
      {"A:3>2>1;", 0},        {"A:2+3>4;", 1},        {"A:-2*-3;", 6},      {"A:(1+2)*3;", 9},
      {"A:3>2 and 2>1;", 1},  {"A:-(2+3)*2;", -10},   {"A:2*-3%2;", -2},    {"A:1+-1;", 0},
      {"A:7%3;", 1},          {"A:-7%3;", -1},        {"A:7.9%2.5;", 1},    {"A:7%-3;", 1},
      {"A:0x1F+007+.5+5.;", 43.5f},                   {"A:1=1 == 1;", 1},   {"A:2!=3;", 1},
      {"A:7%0;", NAN},        {"A:7%0.5;", NAN},      {"A:5000000000%3;", NAN},
  };
  for (const auto& c : cases) {
    Result r = fx.Run(c.text, true);
    ASSERT_TRUE(r.ok) << c.text << ": " << r.error;
    EXPECT_TRUE(SeriesEq(fx.Series(r, 0), {c.value, c.value, c.value})) << c.text;
  }
}

TEST_F(Grammar, SyntaxErrorsNameTheLineTokenAndFollowingText) {
  fx.Add(0, "MACD", "", "DIF:1;");
  const struct {
    const char* text;
    int line;
    const char* token;
    const char* following;
  } cases[] = {
      {"X:1;;", 1, ";", ";"},
      {"A:MA(CLOSE,5),COLORRED,VOLSTICK;", 1, ",", ",volstick;"},
      {"N:^P(-1,5,2,1);", 1, "-", "-1,5,2,1);"},
      {"A:1;\r\nB:2\r\nC:3;", 3, "c", "c:3;"},
      {"/* first line\nstill comment */\nA:1 /*x*/ +;", 3, ";", ";"},
      {"A:MA(CLOSE,5,);", 1, ")", ");"},
      {"A:'text';", 1, "'text'", "'text';"},
      {"A:1.2.3;", 1, ".3", ".3;"},
      {"A:1", 1, "", ""},
      {"MA:=1;", 1, "ma", "ma:=1;"},
  };
  for (const auto& c : cases) {
    Result r = fx.Run(c.text, false);
    EXPECT_FALSE(r.ok) << c.text;
    EXPECT_EQ(r.error, ErrorText(c.line, c.token, "syntax error", c.following)) << c.text;
  }
}

TEST_F(Grammar, SyntaxErrorOnAnIndicatorNameSuggestsTheCause) {
  fx.Add(0, "MACD", "", "DIF:1;");
  fx.Add(0, "macd", "", "DIF:2;");  // every indicator of that name adds the hint once
  const std::string hint = "\r\n【推断】可能错误原因在于，用指标名\"macd\"作为变量";
  Result r = fx.Run("MACD:=1;", false);
  EXPECT_FALSE(r.ok);
  // The hints come after the following text and before the closing line break, while the message
  // itself stays "syntax error".
  EXPECT_EQ(r.error, ErrorText(1, "macd", "syntax error", "macd:=1;" + hint + hint));
}

// A text with only a temporary counts as having no output. This error comes without the line and
// token labels.
TEST_F(Grammar, EmptyTextParsesButHasNoOutputs) {
  for (const char* text : {"", "  /* nothing */ ", "A:=1;"}) {
    Result r = fx.Run(text, false);
    EXPECT_FALSE(r.ok) << text;
    EXPECT_EQ(r.error, "公式没有输出") << text;
  }
}

TEST_F(Grammar, BindersAndArgumentListShapes) {
  // ":=" and ":" declare the same parameter; an argument list may start with a comma.
  Result r = fx.Run("X:=^P(1,100,5,1); Y:^P(1,100,7,1); A:X+Y; B:MA(,CLOSE);", false);
  EXPECT_FALSE(r.ok);  // MA(,CLOSE) has one argument
  EXPECT_NE(r.error.find("参数个不对，函数MA( 浮点数组, 浮点数 ) 有2个参数"), std::string::npos) << r.error;
  r = fx.Run("X:=^P(1,100,5,1); Y:^P(1,100,7,1); A:X+Y;", true);
  ASSERT_TRUE(r.ok) << r.error;
  // 5 + 7 on every bar, from the two declared defaults.
  EXPECT_TRUE(SeriesEq(fx.Series(r, 0), {12, 12, 12}));
  EXPECT_EQ(fx.parser.Params().size(), 2u);
}

TEST_F(Grammar, DeepNestingIsAStackOverflowNotACrash) {
  // Every open parenthesis waits on the parser's stack until it is closed, so 20000 of them pass
  // the limit of 10000.
  const std::string deep = "A:" + std::string(20000, '(') + "1" + std::string(20000, ')') + ";";
  Result r = fx.Run(deep, false);
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("[错误信息]：parser stack overflow (10000)"), std::string::npos) << r.error;
  // A long flat text is no problem at all.
  std::string flat = "A:1";
  // Addition groups from the left, so each sum is reduced before the next + and the stack stays
  // shallow. The total 20001 is exact in a float.
  for (int i = 0; i < 20000; ++i) flat += "+1";
  r = fx.Run(flat + ";", true);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(fx.Series(r, 0)[2], 20001.0f);
}

}  // namespace
