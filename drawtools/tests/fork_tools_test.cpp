/*
 * Draws pitchforks, channels, parallels and grids onto a recording canvas and compares the lines
 * with coordinates worked out by hand. The helper builds a figure from screen points; Render or
 * DrawSelected then fills in the figure's member lines, so the tests read those members after
 * drawing. The canvas gathers segments from one call to the next, hence the Clear before a second
 * render whose segments are checked.
 */
#include <algorithm>
#include <memory>

#include "chart_fixture.h"
#include "tools/fork_tools.h"

namespace {

// The chart is attached before the points, since a figure without one refuses them. The result of
// AddPoint is dropped, so a refused point shows up later as missing lines.
template <class T>
std::unique_ptr<T> Make(IKLine* k, std::initializer_list<DtPoint> pts) {
  std::unique_ptr<T> t(new T());
  t->SetKLine(k);
  for (DtPoint p : pts) t->AddPoint(p.x, p.y);
  return t;
}

}  // namespace

TEST_F(ChartTest, PitchforkTinesAndQuarterLines) {
  auto a = Make<CAndrew>(&kline, {{100, 100}, {200, 60}, {200, 140}});
  a->lineColour = 0x111111;
  a->Render(&canvas, &kline);
  ASSERT_EQ(canvas.segments.size(), 12u);
  // R5, the median, runs from P0 through the middle of P1-P2.
  EXPECT_EQ(a->rays[4].screenPoints[0], (DtPoint{100, 100}));
  EXPECT_EQ(a->rays[4].screenPoints[1], (DtPoint{300, 100}));
  // P1 to P2 spans 80 pixels, so a quarter is 20 and the starts run from 20 to 180 in that step.
  // The values 60, 100 and 140 are left out because they belong to P1, the median and P2.
  const int dottedStarts[6] = {20, 40, 80, 120, 160, 180};
  const int dottedRays[6] = {0, 1, 3, 5, 7, 8};
  for (int i = 0; i < 6; ++i) {
    const CRadialLine& r = a->rays[dottedRays[i]];
    EXPECT_EQ(r.screenPoints[0], (DtPoint{200, dottedStarts[i]})) << i;
    EXPECT_EQ(r.screenPoints[1].y, dottedStarts[i]) << "horizontal, parallel to the median";
    EXPECT_EQ(r.penStyle, 2);
  }
  EXPECT_EQ(a->rays[2].penStyle, 0);
  EXPECT_EQ(a->rays[6].screenPoints[0], (DtPoint{200, 140}));
  EXPECT_EQ(a->segs[1].screenPoints[0], (DtPoint{200, 20}));
  EXPECT_EQ(a->segs[1].screenPoints[1], (DtPoint{200, 180}));
  EXPECT_EQ(a->segs[1].penStyle, 2);

  // Colours reach the members once, at set-up; a later copy takes the new one.
  a->lineColour = 0x222222;
  canvas.Clear();
  a->Render(&canvas, &kline);
  for (const auto& s : canvas.segments) EXPECT_EQ(s.pen.colour, 0x111111u);
  std::unique_ptr<CGraphicItem> c(a->Clone());
  canvas.Clear();
  c->Render(&canvas, &kline);
  ASSERT_EQ(canvas.segments.size(), 12u);
  for (const auto& s : canvas.segments) EXPECT_EQ(s.pen.colour, 0x222222u);
}

TEST_F(ChartTest, PitchforkUnderConstructionShowsItsHandleOnly) {
  auto a = Make<CAndrew>(&kline, {{100, 100}, {200, 60}});
  // (150, 80) is the middle of the handle from (100, 100) to (200, 60). The order matters: the
  // same point misses before DrawSelected and hits after it.
  EXPECT_FALSE(a->HitTest(150, 80));
  a->DrawSelected(&canvas, &kline);
  ASSERT_EQ(canvas.segments.size(), 1u);
  EXPECT_EQ(Lines(canvas)[0], (std::array<int, 4>{100, 100, 200, 60}));
  EXPECT_TRUE(a->HitTest(150, 80));
  EXPECT_EQ(canvas.fills.size(), 2u);
}

TEST_F(ChartTest, ChannelLinesAreQuarterSpacedParallels) {
  auto c = Make<CChannels>(&kline, {{100, 100}, {200, 150}, {200, 150}});
  c->Render(&canvas, &kline);
  ASSERT_EQ(c->lines.Size(), 5u);
  ASSERT_EQ(canvas.segments.size(), 5u);
  for (const auto& l : Lines(canvas)) EXPECT_EQ(l, Lines(canvas)[0]) << "P2 = P1: five identical lines";

  auto d = Make<CChannels>(&kline, {{100, 100}, {200, 150}, {200, 230}});
  d->Render(&canvas, &kline);
  EXPECT_EQ(d->lines[2].screenPoints[0], (DtPoint{200, 190}));
  EXPECT_EQ(d->lines[2].screenPoints[1], (DtPoint{100, 140}));
  EXPECT_EQ(d->lines[4].screenPoints[0], (DtPoint{200, 230}));
  EXPECT_EQ(d->lines[4].screenPoints[1], (DtPoint{100, 180}));

  auto two = Make<CChannels>(&kline, {{100, 100}, {200, 150}});
  two->Render(&canvas, &kline);
  EXPECT_EQ(two->lines.Size(), 1u);
  EXPECT_FALSE(two->HitTest(150, 125)) << "fewer than three points are never hit";
}

TEST_F(ChartTest, ParallelLinesRepeatTheFirstSegmentFromTheThirdPoint) {
  auto p = Make<CParallel>(&kline, {{100, 100}, {150, 120}});
  p->Render(&canvas, &kline);
  EXPECT_EQ(canvas.segments.size(), 1u);
  p->AddPoint(100, 200);
  canvas.Clear();
  p->Render(&canvas, &kline);
  ASSERT_EQ(canvas.segments.size(), 2u);
  // The first segment runs by (50, 20), so from (100, 200) the copy ends at (150, 220).
  EXPECT_EQ(Lines(canvas)[1], (std::array<int, 4>{100, 200, 150, 220}));
  EXPECT_TRUE(p->HitTest(125, 210));
  EXPECT_EQ(p->GetName(), "PARALLEL");
}

TEST_F(ChartTest, GridLinesCrossTheChartOnBothSides) {
  FakeChart::rect = {0, 0, 500, 300};
  auto g = Make<CGridLine>(&kline, {{220, 50}, {220, 100}, {270, 110}});
  g->Render(&canvas, &kline);
  std::vector<int> xs;
  for (size_t i = 0; i < g->lines.Size(); ++i) xs.push_back(g->lines[i].screenPoints[0].x);
  // Sorted so that the order in which the grid adds its lines does not matter. The step is 270 -
  // 220 = 50; the next lines would start at -30 and 520, outside 0 to 500.
  std::sort(xs.begin(), xs.end());
  std::vector<int> want;
  for (int x = 20; x <= 470; x += 50) want.push_back(x);
  EXPECT_EQ(xs, want);

  auto below = Make<CGridLine>(&kline, {{100, 50}, {200, 100}, {200, 140}});
  below->Render(&canvas, &kline);
  EXPECT_EQ(below->lines.Size(), 0u) << "sx = 0: an empty grid";

  // Far above the chart: the first candidate either way misses it, so each direction ends.
  auto away = Make<CGridLine>(&kline, {{100, -500}, {200, -490}, {210, -550}});
  away->Render(&canvas, &kline);
  // The line through the first two points is kept even when it lies outside the chart.
  EXPECT_EQ(away->lines.Size(), 1u);

  auto two = Make<CGridLine>(&kline, {{100, 100}, {200, 150}});
  two->Render(&canvas, &kline);
  EXPECT_FALSE(two->HitTest(150, 125));

  FakeChart::rect = {-2000000000, -2000000000, 2000000000, 2000000000};
  // A step of one pixel in a chart four thousand million pixels wide: the cap on each side ends
  // the loops, and the extra 1 is the base line.
  auto dense = Make<CGridLine>(&kline, {{0, 0}, {10, 10}, {11, 11}});
  dense->Render(&canvas, &kline);
  EXPECT_LE(dense->lines.Size(), 2u * CGridLine::kMaxLinesPerSide + 1);
}
