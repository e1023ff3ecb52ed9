// Evaluation over bars: operators on series, comparisons, selection, negation, the "no
// value" marker, and the outputs of trading systems.
#include <gtest/gtest.h>

#include <cmath>

#include "enginetesthelp.h"
#include "invalidvalue.h"

using namespace formulatest;

namespace {

class Evaluation : public ::testing::Test {
 protected:
  void SetUp() override { UseBars(BarsFromCloses({1, 2, 3})); }
  EngineFixture fx;
};

TEST_F(Evaluation, SeriesExpressions) {
  const struct {
    const char* text;
    std::vector<float> want;
  } cases[] = {
      {"A:CLOSE+1;", {2, 3, 4}},
      {"A:CLOSE*CLOSE-CLOSE/2;", {0.5f, 3, 7.5f}},
      // Equal values (within 0.001) are equal on every side of the comparison.
      {"A:CLOSE>=2;", {0, 1, 1}},
      {"A:CLOSE<=2;", {1, 1, 0}},
      {"A:CLOSE<2;", {1, 0, 0}},
      {"A:CLOSE>2;", {0, 0, 1}},
      {"A:CLOSE=2;", {0, 1, 0}},
      {"A:CLOSE!=2;", {1, 0, 1}},
      {"A:CLOSE+0.0005>=2 AND CLOSE+0.0005<=2;", {0, 1, 0}},
      {"A:CLOSE-0.0005<2;", {1, 0, 0}},
      {"A:CLOSE+0.0005>2;", {0, 0, 1}},
      {"A:CLOSE>1 AND CLOSE<3;", {0, 1, 0}},
      {"A:CLOSE<2 OR CLOSE>2;", {1, 0, 1}},
      {"A:CLOSE%2;", {1, 0, 1}},
      {"A:10%(CLOSE-1);", {NAN, 0, 0}},
      {"A:IF(CLOSE>2,10,20);", {20, 20, 10}},
      {"A:IFF(CLOSE>2,10,20);", {20, 20, 10}},
      {"A:IFN(CLOSE>2,10,20);", {10, 10, 20}},
      {"A:IF(CLOSE>1,CLOSE,-CLOSE);", {-1, 2, 3}},
      {"A:IF(0,CLOSE,7);", {7, 7, 7}},
      {"X:=CLOSE; A:-X;", {-1, -2, -3}},
      {"A:CLOSE/(CLOSE-2);", {-1, INFINITY, 3}},
  };
  for (const auto& c : cases) {
    Result r = fx.Run(c.text, true);
    ASSERT_TRUE(r.ok) << c.text << ": " << r.error;
    EXPECT_TRUE(SeriesEq(fx.Series(r, r.outputs.size() - 1), c.want)) << c.text;
  }
}

TEST_F(Evaluation, NegationLeavesItsOperandAndIfSharesTheChosenSeries) {
  Result r = fx.Run("X:=CLOSE; A:-X; B:X; C1:IF(1,X,0);", true);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_TRUE(SeriesEq(fx.Series(r, 0), {-1, -2, -3}));
  EXPECT_TRUE(SeriesEq(fx.Series(r, 1), {1, 2, 3}));
  EXPECT_EQ(r.outputs[2].value.series, r.outputs[1].value.series);
}

TEST_F(Evaluation, BarsWithoutValueStayWithoutValue) {
  // REF leaves bar 0 without a value: arithmetic, negation and selection keep the marker
  // itself (its bits), comparisons and logic read it as false.
  const struct {
    const char* text;
    std::vector<float> want;
  } cases[] = {
      {"A:REF(C,1)+1;", {NAN, 2, 3}},
      {"A:-REF(C,1);", {NAN, -1, -2}},
      {"A:1-REF(C,1)*2;", {NAN, -1, -3}},
      {"A:REF(C,1)%2;", {NAN, 1, 0}},
      {"A:REF(C,1)>=0;", {0, 1, 1}},
      {"A:REF(C,1)=REF(C,1);", {0, 1, 1}},
      {"A:REF(C,1)!=5;", {0, 1, 1}},
      {"A:REF(C,1) OR 1;", {1, 1, 1}},
      {"A:IF(REF(C,1),1,2);", {2, 1, 1}},
      {"A:IF(C>1,REF(C,1),9);", {9, 1, 2}},
  };
  for (const auto& c : cases) {
    Result r = fx.Run(c.text, true);
    ASSERT_TRUE(r.ok) << c.text << ": " << r.error;
    EXPECT_TRUE(SeriesEq(fx.Series(r, 0), c.want)) << c.text;
  }
}

TEST_F(Evaluation, TradingSystemOutputsAreArrangedByKeyword) {
  Result r = fx.Run("EXITSHORT:C>1; ENTERLONG:CROSS(C,O); EXITSHORT:C>2;", true, 2);
  ASSERT_TRUE(r.ok) << r.error;
  ASSERT_EQ(r.outputs.size(), 4u);
  EXPECT_STREQ(r.outputs[0].name, "enterlong");
  EXPECT_STREQ(r.outputs[1].name, "");
  EXPECT_EQ(r.outputs[1].style, 0);
  EXPECT_TRUE(SeriesEq(fx.Series(r, 1), {0, 0, 0}));
  EXPECT_TRUE(SeriesEq(fx.Series(r, 2), {0, 0, 0}));
  EXPECT_TRUE(SeriesEq(fx.Series(r, 3), {0, 0, 1}));  // the last declaration wins
  // The compile pass alone keeps the order of declaration.
  r = fx.Run("EXITSHORT:C>1; ENTERLONG:CROSS(C,O);", false, 2);
  ASSERT_TRUE(r.ok) << r.error;
  ASSERT_EQ(r.outputs.size(), 2u);
  EXPECT_STREQ(r.outputs[0].name, "exitshort");
}

TEST_F(Evaluation, StringsAndTypedParametersNeverLeaveHoles) {
  // Nothing set from outside: a series parameter holds its number on every bar, a string
  // one is empty and has no numeric value.
  Result r = fx.Run("S:^T(2); T:^T(1); A:S+C; B:T+1; D:T;", true);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_TRUE(SeriesEq(fx.Series(r, 0), {1, 2, 3}));
  EXPECT_TRUE(SeriesEq(fx.Series(r, 1), {NAN, NAN, NAN}));
  EXPECT_TRUE(SeriesEq(fx.Series(r, 2), {NAN, NAN, NAN}));
  // Unknown type numbers are numbers.
  r = fx.Run("K:^T(7); A:K+1;", true);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_TRUE(SeriesEq(fx.Series(r, 0), {1, 1, 1}));
}

TEST_F(Evaluation, ATextNeedingTooMuchMemoryFailsCleanly) {
  fx.parser.SetSeriesBudget(40);  // ten series of three bars
  std::string text = "A:C";
  for (int i = 0; i < 20; ++i) text += "+1";
  Result r = fx.Run(text + ";", true);
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("[错误信息]：公式运算所需内存过多,无法继续运算!"), std::string::npos) << r.error;
  EXPECT_TRUE(fx.Run(text + ";", false).ok);  // compiling makes no series
  r = fx.Run("A:C+1+1;", true);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_TRUE(SeriesEq(fx.Series(r, 0), {3, 4, 5}));
}

TEST_F(Evaluation, NoBarsComputesNothingAndFailsNothing) {
  UseBars({});
  Result r = fx.Run("A:MA(C,5)+REF(C,1)*2; B:IF(C>1,C,O);", true);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.outputs.size(), 2u);
}

}  // namespace
