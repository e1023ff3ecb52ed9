/*
 * Tests what figures share, using a two-point line: placing and moving points, key points tied to
 * chart time and value, hit squares, copying, and drawing with or without selection. A figure
 * holds each point twice, as screen pixels and as a chart key; edits update both, and a render
 * works the pixels out again from the keys. The last test covers the number and rectangle helpers
 * on their own.
 */
#include <climits>
#include <cmath>
#include <memory>

#include "chart_fixture.h"
#include "graphic_item.h"
#include "tools/line_tools.h"

namespace {

// A line with its two key points placed through the chart callbacks.
CBeeLine* MakeLine(IKLine* k, DtPoint a, DtPoint b) {
  // The caller owns the returned object; the tests put it straight into a unique_ptr.
  CBeeLine* l = new CBeeLine(1);
  l->SetKLine(k);
  l->AddPoint(a.x, a.y);
  l->AddPoint(b.x, b.y);
  return l;
}

}  // namespace

TEST_F(ChartTest, HitKeyPointSquareExcludesRightAndBottomEdges) {
  std::unique_ptr<CBeeLine> l(MakeLine(&kline, {100, 100}, {103, 100}));
  // Each square reaches 5 pixels either way and leaves out its far edges: x from 95 up to but not
  // including 105 for the first point, 98 up to 108 for the second. At x = 102 both match; at 107
  // the second alone does.
  struct { int x, y, want; } cases[] = {
      {95, 100, 0},   // h left: inside
      {100, 95, 0},   // h above: inside
      {99, 104, 0},
      {102, 100, 0},  // both squares: the lower index wins
      {108, 100, -1}, // h right of the second point: outside
      {103, 105, -1}, // h below: outside
      {107, 100, 1},
  };
  for (const auto& c : cases) EXPECT_EQ(l->HitKeyPoint(c.x, c.y), c.want) << c.x << "," << c.y;

  CBeeLine half(1);
  half.SetKLine(&kline);
  half.AddPoint(100, 100);
  EXPECT_EQ(half.HitKeyPoint(100, 100), -1) << "an incomplete figure has no key point squares";
}

TEST_F(ChartTest, AddPointStopsAtKeyPointCountAndNeedsAChart) {
  CBeeLine unattached(1);
  EXPECT_FALSE(unattached.AddPoint(1, 1));
  EXPECT_FALSE(unattached.MovePoint(1, 1, 0));
  EXPECT_FALSE(unattached.Recalc(true));
  EXPECT_EQ(unattached.PointCount(), 0);

  std::unique_ptr<CBeeLine> l(MakeLine(&kline, {10, 20}, {30, 40}));
  // A two-point line refuses a third point and leaves the stored ones unchanged.
  EXPECT_FALSE(l->AddPoint(50, 60));
  ASSERT_EQ(l->PointCount(), 2);
  ASSERT_EQ(l->keyPoints.size(), 2u);
  EXPECT_EQ(l->screenPoints[1], (DtPoint{30, 40}));
  EXPECT_EQ(l->keyPoints[0].time, 10);
  // The fixture's value axis runs against y at half a unit per pixel: y = 20 gives 140, and y = 40
  // in the scroll test gives 130.
  EXPECT_DOUBLE_EQ(l->keyPoints[0].value, 140.0);
  EXPECT_FALSE(l->MovePoint(1, 1, 2)) << "an index past the points is refused";
  EXPECT_FALSE(l->MovePoint(1, 1, -1));
}

TEST_F(ChartTest, KeyPointsFollowTheChartWhenItScrolls) {
  std::unique_ptr<CBeeLine> l(MakeLine(&kline, {100, 100}, {200, 50}));
  l->Offset(5, -10);
  EXPECT_EQ(l->keyPoints[0].time, 105);
  EXPECT_DOUBLE_EQ(l->keyPoints[1].value, 130.0);
  // After the offset the keys hold times 105 and 205. Scrolling by 40 leaves them alone; the
  // render turns them into x = 65 and 165.
  FakeChart::scroll = 40;
  l->Render(&canvas, &kline);
  EXPECT_EQ(l->screenPoints[0], (DtPoint{65, 90}));
  EXPECT_EQ(l->screenPoints[1], (DtPoint{165, 40}));
}

TEST_F(ChartTest, MissingCallbacksCollapseToOriginWithoutFailing) {
  // The callbacks are emptied before the line is made, so its keys are already zero when the
  // points are added.
  DtCb() = DtCallbacks{};
  std::unique_ptr<CBeeLine> l(MakeLine(&kline, {100, 100}, {200, 50}));
  EXPECT_EQ(l->keyPoints[1].time, 0);
  EXPECT_DOUBLE_EQ(l->keyPoints[1].value, 0.0);
  // Recalc needs a chart object but not its callbacks: it succeeds and puts the points at the
  // origin.
  EXPECT_TRUE(l->Recalc(true));
  EXPECT_EQ(l->screenPoints[1], (DtPoint{0, 0}));
  l->RenderSelected(&canvas, &kline);  // empty chart rectangle: nothing to clip into
  EXPECT_TRUE(canvas.fills.empty());
}

TEST_F(ChartTest, InvisibleItemIsSkippedByRenderButNotByRenderSelected) {
  std::unique_ptr<CBeeLine> l(MakeLine(&kline, {100, 100}, {200, 50}));
  l->visible = 0;
  l->Render(&canvas, &kline);
  EXPECT_TRUE(canvas.Empty());
  l->RenderSelected(&canvas, &kline);
  EXPECT_EQ(canvas.segments.size(), 1u);
  EXPECT_EQ(canvas.fills.size(), 2u);
  EXPECT_EQ(canvas.penDepth(), 0) << "every pen selected is deselected";
}

TEST_F(ChartTest, CopyToAndCloneCarryWhatTheyShould) {
  std::unique_ptr<CBeeLine> l(MakeLine(&kline, {1, 2}, {3, 4}));
  l->lineColour = 0x123456;
  l->handleColour = 0xABCDEF;
  l->penStyle = 2;
  l->penWidth = 3;
  l->visible = 0;
  l->label = "x";
  l->font.height = 20;

  CBeeLine target(0);
  // A value unlike both the default and the source, so that an unwanted overwrite would show.
  target.handleColour = 0x777777;
  DtFont before = target.font;
  l->CopyTo(&target);
  EXPECT_EQ(target.screenPoints, l->screenPoints);
  EXPECT_EQ(target.lineColour, 0x123456u);
  EXPECT_EQ(target.penStyle, 2);
  EXPECT_EQ(target.penWidth, 3);
  EXPECT_EQ(target.visible, 0);
  EXPECT_EQ(target.showLabel, 1);
  EXPECT_EQ(target.kline, &kline);
  EXPECT_EQ(target.label, "x");
  EXPECT_EQ(target.handleColour, 0x777777u) << "CopyTo leaves the handle colour";
  EXPECT_TRUE(target.font == before) << "CopyTo leaves the font";

  // Clone differs from CopyTo: it carries the font, but handle colour, visibility, label and chart
  // start at their defaults. A clone needs SetKLine before it can take or move points.
  std::unique_ptr<CGraphicItem> c(l->Clone());
  EXPECT_EQ(c->screenPoints, l->screenPoints);
  EXPECT_EQ(c->lineColour, 0x123456u);
  EXPECT_EQ(c->penWidth, 3);
  EXPECT_EQ(c->font.height, 20);
  EXPECT_EQ(c->handleColour, 0u);
  EXPECT_EQ(c->visible, 1);
  EXPECT_TRUE(c->label.empty());
  EXPECT_EQ(c->kline, nullptr);
}

TEST_F(ChartTest, HugeCoordinatesNeverOverflow) {
  std::unique_ptr<CBeeLine> l(MakeLine(&kline, {INT_MAX - 1, INT_MIN + 1}, {INT_MIN, INT_MAX}));
  // Sums stop at the int limits instead of wrapping. The second y needs no limit: INT_MAX +
  // INT_MIN is exactly -1.
  l->Offset(INT_MAX, INT_MIN);
  EXPECT_EQ(l->screenPoints[0].x, INT_MAX);
  EXPECT_EQ(l->screenPoints[0].y, INT_MIN);
  EXPECT_EQ(l->screenPoints[1].y, -1);
  // These calls have no expected result; they must get through the extreme coordinates without
  // overflowing.
  l->HitTest(0, 0);
  l->HitKeyPoint(INT_MAX, INT_MIN);
  l->DrawSelected(&canvas, &kline);
  l->Render(&canvas, &kline);
}

TEST(DtTypes, TruncAndNormalize) {
  EXPECT_EQ(DtTrunc(-2.9), -2);
  // Casting a double outside the int range is undefined in C++, so the helper limits it first and
  // turns NaN into 0.
  EXPECT_EQ(DtTrunc(1e300), INT_MAX);
  EXPECT_EQ(DtTrunc(-1e300), INT_MIN);
  EXPECT_EQ(DtTrunc(std::nan("")), 0);
  // The order is left, top, right, bottom, so both pairs arrive reversed and are swapped.
  DtRect r = DtNormalize({10, 20, 0, 5});
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.right, 10);
  EXPECT_EQ(r.top, 5);
  EXPECT_EQ(r.bottom, 20);
  // Left and top edges belong to the rectangle, right and bottom do not.
  EXPECT_TRUE(DtPtInRect(r, 0, 5));
  EXPECT_FALSE(DtPtInRect(r, 10, 5));
  EXPECT_FALSE(DtPtInRect(r, 0, 20));
}
