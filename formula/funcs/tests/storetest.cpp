// The bar store and the price fields read from it.
#include <cstddef>

#include "barstore.h"
#include "funcstesthelp.h"

namespace formula::test {
namespace {

// The caller's bars cross the library boundary as raw 28-byte records.
static_assert(offsetof(SHistoryUnit, time) == 0);
// Each field starts four bytes after the one before it, so inserting, reordering or widening a
// field stops the build.
static_assert(offsetof(SHistoryUnit, open) == 4);
static_assert(offsetof(SHistoryUnit, high) == 8);
static_assert(offsetof(SHistoryUnit, low) == 12);
static_assert(offsetof(SHistoryUnit, close) == 16);
static_assert(offsetof(SHistoryUnit, volume) == 20);
static_assert(offsetof(SHistoryUnit, amount) == 24);

// Call reads its prices from the one store that BarStore() hands out, so bars left behind would
// leak into the next test.
class FormulaPrices : public ::testing::Test {
 protected:
  void TearDown() override { BarStore().Clear(); }
};

TEST_F(FormulaPrices, FieldsOfEveryBar) {
  // The second bar goes beyond signed 32-bit range: a volume of 4000000000 must come back as 4e9,
  // and an amount of 4294967295 as 42949672.95.
  SHistoryUnit bars[3] = {
      {20240101, 1.5f, 2.5f, 0.5f, 2.0f, 100, 12345},
      {20240102, 2.0f, 3.0f, 1.0f, 2.75f, 4000000000u, 4294967295u},
      {20240103, 3.0f, 4.0f, 2.0f, 3.25f, 0, 0},
  };
  BarStore().SetBars(bars, 3);
  bars[0].open = 99;  // the store keeps its own copy
  struct Case {
    const char* name;
    Series expected;
  };
  const Case cases[] = {
      {"OPEN", {1.5f, 2, 3}},        {"O", {1.5f, 2, 3}},
      {"HIGH", {2.5f, 3, 4}},        {"H", {2.5f, 3, 4}},
      {"LOW", {0.5f, 1, 2}},         {"L", {0.5f, 1, 2}},
      {"CLOSE", {2, 2.75f, 3.25f}},  {"C", {2, 2.75f, 3.25f}},
      {"VOL", {100, 4e9f, 0}},       {"V", {100, 4e9f, 0}},
      {"AMOUNT", {123.45f, 42949672.95f, 0}},  // unsigned, in hundredths
  };
  for (const Case& c : cases) EXPECT_TRUE(SameSeries(c.expected, Call(c.name, {}, 3))) << c.name;
}

TEST_F(FormulaPrices, NeverReadsPastTheStoredBars) {
  const SHistoryUnit bars[2] = {{1, 1, 1, 1, 1, 1, 1}, {2, 2, 2, 2, 2, 2, 2}};
  BarStore().SetBars(bars, 2);
  // Two bars are held and four asked for; the two without a bar become NV.
  EXPECT_TRUE(SameSeries({1, 2, NV, NV}, Call("CLOSE", {}, 4)));
  // Count() returns the number as given, even with a null pointer or a negative count, so it says
  // nothing about how many bars can be read.
  BarStore().SetBars(nullptr, 5);
  EXPECT_EQ(5, BarStore().Count());
  EXPECT_TRUE(SameSeries({NV, NV}, Call("OPEN", {}, 2)));
  BarStore().SetBars(bars, -3);
  EXPECT_EQ(-3, BarStore().Count());
  EXPECT_EQ(0, BarStore().Held());
}

TEST_F(FormulaPrices, PricesFeedTheFunctions) {
  SHistoryUnit bars[5] = {};
  for (int i = 0; i < 5; ++i) bars[i].close = static_cast<float>(i + 1);
  BarStore().SetBars(bars, 5);
  const Series close = Call("CLOSE", {}, 5);
  // At bar 2 the mean is (1+2+3)/3 = 2; the two bars before it have no full window.
  EXPECT_TRUE(SameSeries({NV, NV, 2, 3, 4}, Call("MA", {close, 3})));
  EXPECT_TRUE(SameSeries({NV, 1, 2, 3, 4}, Call("REF", {close, 1})));
}

TEST(FormulaBarStore, KeepsTheCallback) {
  EXPECT_EQ(nullptr, BarStore().GetCallback());
  const CBarStore::Callback cb = [] {};
  BarStore().SetCallback(cb);
  EXPECT_EQ(cb, BarStore().GetCallback());
  // This test runs outside the fixture, so it must put the null callback back itself; the first
  // check relies on finding none.
  BarStore().SetCallback(nullptr);
}

}  // namespace
}  // namespace formula::test
