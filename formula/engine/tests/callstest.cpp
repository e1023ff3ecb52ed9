// Formulas calling formulas: arguments, output choice, kinds, the call errors, and chains
// of calls that would never end.
#include <gtest/gtest.h>

#include <cmath>

#include "enginetesthelp.h"

using namespace formulatest;

namespace {

std::string MessageOf(const std::string& error) {
  const std::string head = "[错误信息]：";
  size_t b = error.find(head);
  if (b == std::string::npos) return error;
  b += head.size();
  return error.substr(b, error.find("\r\n", b) - b);
}

class Calls : public ::testing::Test {
 protected:
  void SetUp() override {
    UseBars(BarsFromCloses({1, 2, 3, 4}));
    fx.Add(0, "MYF", "N:^P(1,100,2,1);\r\nM:^P(1,100,10,1);", "OUT1:C*N; OUT2:C+M;");
    fx.Add(2, "MYSYS", "", "ENTERLONG:C>2;");
    fx.Add(4, "DOUBLE", "X:^T(2);", "RETURN:X*2;");
  }
  EngineFixture fx;
};

TEST_F(Calls, ArgumentsAndOutputChoice) {
  const struct {
    const char* text;
    std::vector<float> want;
  } cases[] = {
      {"A:MYF;", {2, 4, 6, 8}},                    // defaults, first output
      {"A:MYF(3);", {3, 6, 9, 12}},                 // fewer arguments: the rest keep defaults
      {"A:MYF(3,1);", {3, 6, 9, 12}},
      {"A:MYF.OUT2;", {11, 12, 13, 14}},            // a dotted reference picks the output
      {"A:MYF.OUT2(3,1);", {2, 3, 4, 5}},
      {"A:MYF.NOSUCH;", {2, 4, 6, 8}},              // no such output: the first
      {"A:SYSTEM.MYSYS;", {0, 0, 1, 1}},
      {"A:FUNCTION.DOUBLE(C+1);", {4, 6, 8, 10}},  // a series argument makes a series parameter
      {"A:MYF(C);", {1, 4, 9, 16}},
      {"A:MYF(2)+MYF(3);", {5, 10, 15, 20}},
  };
  for (const auto& c : cases) {
    Result r = fx.Run(c.text, true);
    ASSERT_TRUE(r.ok) << c.text << ": " << r.error;
    EXPECT_TRUE(SeriesEq(fx.Series(r, 0), c.want)) << c.text;
  }
}

TEST_F(Calls, CallErrors) {
  // The kind title already ends in "公式" and the message adds another, as the texts are.
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"A:MYF(1,2,3);", "参数个太多，指标公式公式MYF有2个参数!"},
      {"A:SYSTEM.MYSYS(1);", "参数个太多，交易系统公式公式MYSYS有0个参数!"},
      {"A:MYF(1,'s');", "指标公式公式MYF的第2个参数类型不匹配，应当是浮点常数"},
  };
  for (const auto& c : cases) {
    Result r = fx.Run(c.text, false);
    EXPECT_FALSE(r.ok) << c.text;
    EXPECT_EQ(MessageOf(r.error), c.message) << c.text;
  }
  fx.Add(0, "BROKEN", "", "X:UNKNOWN;");
  Result r = fx.Run("A:BROKEN;", false);
  EXPECT_EQ(MessageOf(r.error), "调用指标公式公式BROKEN计算出错!");
}

TEST_F(Calls, ChainsThatNeverEndAreCutOff) {
  // Each refers to the other twice: without a limit this nests without end (and doubles).
  fx.Add(0, "PING", "", "A:PONG+PONG;");
  fx.Add(0, "PONG", "", "B:PING+PING;");
  for (bool evaluate : {false, true}) {
    Result r = fx.Run("X:PING;", evaluate);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(MessageOf(r.error), "调用指标公式公式PING计算出错!");
  }
  // The innermost parser says why.
  formula::CKPPar_NoPrint p;
  p.SetStore(&fx.store);
  ASSERT_TRUE(p.Load(fx.store.FindFormula(0, "PING")));
  EXPECT_FALSE(p.CompilePass());

  // A chain within the limit works.
  fx.Add(0, "L1", "", "A:C+1;");
  for (int i = 2; i <= 10; ++i)
    fx.Add(0, "L" + std::to_string(i), "", "A:L" + std::to_string(i - 1) + "+1;");
  Result r = fx.Run("X:L10;", true);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_TRUE(SeriesEq(fx.Series(r, 0), {11, 12, 13, 14}));
}

TEST_F(Calls, TheCallLimitCountsEachPassAfresh) {
  std::string text = "A:0";
  for (int i = 0; i < 100; ++i) text += "+MYF(1)";
  for (int pass = 0; pass < 30; ++pass) {
    Result r = fx.Run(text + ";", true);
    ASSERT_TRUE(r.ok) << pass << ": " << r.error;
    ASSERT_EQ(fx.Series(r, 0)[3], 400.0f);
  }
}

TEST_F(Calls, DepthLimitMessage) {
  std::string logged;
  fx.Add(0, "SELFISH", "", "A:LOOPY;");
  fx.Add(0, "LOOPY", "", "B:SELFISH;");
  formula::SetCompileLogSink(
      [](void* ctx, const char* line) { *static_cast<std::string*>(ctx) += std::string(line) + "\n"; }, &logged);
  formula::CKPPar printing;
  printing.SetStore(&fx.store);
  ASSERT_TRUE(printing.Load(fx.store.FindFormula(0, "SELFISH")));
  EXPECT_FALSE(printing.CompilePass());
  formula::SetCompileLogSink(nullptr, nullptr);
  EXPECT_NE(logged.find("调用层次超过16层"), std::string::npos) << logged;
  EXPECT_NE(logged.find("------准备递规调用【指标公式】LOOPY------"), std::string::npos);
}

}  // namespace
