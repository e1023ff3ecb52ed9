// Formula.dll as the main program uses it: linked by import, the shipped store loaded from
// the formula folder beside it, formulas selected and computed over bars, results read back.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "formula_face.h"

namespace {

// Delivers no data. Calc gets its bars as an argument in these tests, but still refuses to compute
// over them until some callback is registered.
int32_t Callback(SCodeInfo, DATA_TYPE, void*, short) { return 0; }

// The marker's bit pattern is itself a NaN, so comparing floats with == would never match; the
// bits are compared instead.
bool NoValue(float v) {
  uint32_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  return bits == 0xFFFFFF7Fu;
}

// A sine swing of 10 on a slow rise, so closes go both up and down. High and low stay about 2
// apart on every bar, which keeps the price range away from zero.
std::vector<SHistoryUnit> Bars(int count) {
  std::vector<SHistoryUnit> bars;
  for (int i = 0; i < count; ++i) {
    const float c = 100.0f + 10.0f * std::sin(i * 0.3f) + i * 0.1f;
    bars.push_back({uint32_t(20240101 + i), c - 0.5f, c + 1.0f, c - 1.0f, c, uint32_t(1000 + 10 * i), 0});
  }
  return bars;
}

class FormulaDll : public ::testing::Test {
 protected:
  // Runs once, before the first test, because the static list functions are used without any face
  // object. Each test then gets a new face, with no callback registered yet.
  static void SetUpTestSuite() { CFormulaFace::InitDefineTech(); }
  CFormulaFace face;
};

TEST_F(FormulaDll, ListsTheShippedIndicators) {
  ASSERT_EQ(CFormulaFace::SizeAtSet(0), 8);
  std::vector<std::string> names;
  for (int i = 0; i < 8; ++i) names.push_back(CFormulaFace::FormuCode(i, 0));
  EXPECT_EQ(names, (std::vector<std::string>{"MA", "VOL", "MACD", "KDJ", "RSI", "BOLL", "DMI", "WR"}));
  EXPECT_STREQ(CFormulaFace::FormuName(2, 0), "指数平滑异同平均线");
  EXPECT_STREQ(CFormulaFace::FormuEnumName(0), "均线型");
  EXPECT_EQ(CFormulaFace::SizeAtSet(2), 0);
  EXPECT_EQ(CFormulaFace::SizeAtSet(5), 0);
}

TEST_F(FormulaDll, SelectsAndComputesMacd) {
  // Selecting without bars tells the outputs and parameters.
  ASSERT_EQ(face.Calc(0, "macd", nullptr, 0), 1) << face.GetLastErr();
  ASSERT_EQ(face.GetOutVarSize(), 3);
  EXPECT_STREQ(face.GetOutVarWord(0), "dif");
  EXPECT_STREQ(face.GetOutVarWord(1), "dea");
  EXPECT_EQ(face.GetOutVarProperty(2), 289);  // COLORSTICK
  ASSERT_EQ(face.GetRegParSize(), 3);
  EXPECT_STREQ(face.GetParaName(0), "short");
  EXPECT_EQ(face.GetRegParFloat(0), 12.0f);
  EXPECT_EQ(face.GetRegParFloat(2), 9.0f);
  char name[] = "MACD";
  EXPECT_STREQ(face.GetFormulaGridInfo(name), "0");

  const std::vector<SHistoryUnit> bars = Bars(200);
  // The count is narrowed to short, so a test may not use more than 32767 bars. This call has to
  // come before RegisterDataIO to see the refusal.
  EXPECT_EQ(face.Calc(0, "MACD", bars.data(), short(bars.size())), 0);
  EXPECT_STREQ(face.GetLastErr(), "取数据的回调函数指针为空,无法取得数据,不能计算!");
  face.RegisterDataIO(Callback);
  ASSERT_EQ(face.Calc(0, "MACD", bars.data(), short(bars.size())), 1) << face.GetLastErr();

  // The same series by hand.
  double e12 = bars[0].close, e26 = bars[0].close, dea = 0;
  // Each average uses the weight 2/(n+1): n = 12 gives (11 * old + 2 * close) / 13, and dea uses n
  // = 9. Bar 0 only seeds the averages, so dif and dea start at 0. On bar 1 the close is about
  // 103.055, e12 about 100.470 and e26 about 100.226, so dif is about 0.244 and dea about 0.049.
  for (size_t i = 0; i < bars.size(); ++i) {
    const double c = bars[i].close;
    if (i > 0) {
      e12 = (11 * e12 + 2 * c) / 13;
      e26 = (25 * e26 + 2 * c) / 27;
    }
    const double dif = e12 - e26;
    dea = i == 0 ? dif : (8 * dea + 2 * dif) / 10;
    ASSERT_NEAR(face[0][i], dif, 1e-3) << i;
    ASSERT_NEAR(face[1][i], dea, 1e-3) << i;
    ASSERT_NEAR(face[2][i], 2 * (dif - dea), 2e-3) << i;
  }
  EXPECT_EQ(face[3], nullptr);
  EXPECT_EQ(face[265], nullptr);
}

TEST_F(FormulaDll, ParametersFromOutsideAndEveryIndicatorComputes) {
  face.RegisterDataIO(Callback);
  const std::vector<SHistoryUnit> bars = Bars(120);
  face.SetRegParFloat(0, 3);  // MA1 over 3 bars instead of 5
  ASSERT_EQ(face.Calc(0, "MA", bars.data(), short(bars.size())), 1) << face.GetLastErr();
  // Two closes cannot fill a window of three, so bar 1 has no value and bar 2 is the first with
  // one.
  EXPECT_TRUE(NoValue(face[0][1]));
  EXPECT_NEAR(face[0][2], (bars[0].close + bars[1].close + bars[2].close) / 3, 1e-4);
  // The outside value took part in the computation, yet the reported parameter is still the
  // declared default.
  EXPECT_EQ(face.GetRegParFloat(0), 5.0f);
  // Outside values are kept by position, so without this the 3 would also become the first
  // parameter of the indicators computed below.
  face.ResetIt();

  for (int i = 0; i < CFormulaFace::SizeAtSet(0); ++i) {
    const char* code = CFormulaFace::FormuCode(i, 0);
    ASSERT_EQ(face.Calc(0, code, bars.data(), short(bars.size())), 1) << code << ": " << face.GetLastErr();
    for (int o = 0; o < face.GetOutVarSize(); ++o) {
      const float* s = face[o];
      ASSERT_NE(s, nullptr) << code;
      // Only the last bar is checked, since the first bars of a window have no value. The marker
      // would fail isfinite too; testing it first tells the two failures apart.
      EXPECT_FALSE(NoValue(s[bars.size() - 1])) << code << " output " << face.GetOutVarWord(o);
      EXPECT_TRUE(std::isfinite(s[bars.size() - 1])) << code << " output " << face.GetOutVarWord(o);
    }
  }
  const CFormulaFace::PeriodRow& row = face.PeriodsPar(0);  // WR was selected last
  EXPECT_EQ(row[0], 10.0f);
  EXPECT_EQ(row[1], 6.0f);
}

}  // namespace
