/*
 * Drives the entry points directly, without the library: first with no current symbol, then with
 * one. Choosing a symbol must come before the mouse, key and create calls, which otherwise answer
 * 0.
 */
#include "chart_fixture.h"
#include "graphoro_calls.h"

TEST(GraphoroCalls, NothingHappensBeforeASymbolIsChosen) {
  // The figure sets outlive a single test, so earlier symbols are removed first.
  DtPaintors().Clear();
  const DtPoint pt = {10, 10};
  EXPECT_EQ(DtLButtonDown(&pt), 0);
  EXPECT_EQ(DtMouseMove(&pt), 0);
  EXPECT_EQ(DtLButtonUp(&pt), 0);
  EXPECT_EQ(DtKeyDown(46), 0);
  EXPECT_EQ(DtCreateGraph(1), 0);
  EXPECT_EQ(DtCanPreStep(), 0);
  DtPreStep();
  DtNextStep();
  CRecordingCanvas c;
  DtDraw(&c);
  EXPECT_TRUE(c.Empty());
}

TEST_F(ChartTest, CallsWorkOnTheCurrentSymbol) {
  DtSetCurSymbol(L"AU");
  EXPECT_EQ(DtLButtonDown(nullptr), 0);
  EXPECT_EQ(DtCreateGraph(30), 0);
  EXPECT_EQ(DtCreateGraph(31), 0);
  EXPECT_EQ(DtCreateCharIcon(""), 0) << "an empty text makes no icon";
  ASSERT_EQ(DtCreateGraph(32), 1) << "channel lines although no menu offers them";
  ASSERT_EQ(DtCreateGraph(4), 1);
  const DtPoint pt = {50, 60};
  EXPECT_EQ(DtLButtonDown(&pt), 1);
  EXPECT_EQ(DtLButtonUp(&pt), 0);
  // The first press placed the figure; this one selects it, giving the delete key a target.
  ASSERT_EQ(DtLButtonDown(&pt), 1);
  EXPECT_EQ(DtKeyDown(0x100 | 46), 1) << "only the low byte of the key counts";

  DtCb().GetKLineRect = nullptr;
  DtSetCurSymbol(L"AG");
  DtCreateGraph(4);
  EXPECT_EQ(DtLButtonDown(&pt), 0) << "no chart rectangle: every mouse call answers 0";
}
