/*
 * Checks the line geometry helpers first and then the line figures that depend on such geometry:
 * straight line, segment, ray, horizontal and vertical line. The helper tests are tables of inputs
 * and expected results. The figure tests build a figure from screen points on a fake chart of 400
 * by 300, draw it on a recording canvas and compare the recorded segments, labels and handles.
 * Some tests then change the fake chart's static scroll or rectangle, which a figure picks up at
 * its next drawing or recalculation.
 */
#include <cmath>
#include <memory>

#include "chart_fixture.h"
#include "tools/line_math.h"
#include "tools/line_tools.h"

namespace {

// Points are added in list order, so a point's place in the list is the index that MovePoint
// takes.
template <class T>
std::unique_ptr<T> Make(IKLine* k, std::initializer_list<DtPoint> pts) {
  std::unique_ptr<T> t(new T());
  t->SetKLine(k);
  for (DtPoint p : pts) t->AddPoint(p.x, p.y);
  return t;
}

}  // namespace

// The result is found by proportion and also runs beyond the two points: from (0, 0) to (10, 20),
// x = 5 gives 10 and x = -10 gives -20. When both points share one x there is no slope, and y0 is
// returned.
TEST(LineMath, LineYAtXJudgesEqualityOnScaledValues) {
  struct { double x, x0, y0, x1, y1, want; } cases[] = {
      {5, 0, 0, 10, 20, 10},
      {0.000001, 0, 7, 10, 20, 7},  // equal to x0 after scaling
      {10, 0, 7, 10, 20, 20},
      {3, 4, 4, 4, 4, 4},           // both points equal
      {3, 4, 1, 4, 9, 1},           // vertical: no division by zero
      {-10, 0, 0, 10, 20, -20},
  };
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(LineYAtX(c.x, c.x0, c.y0, c.x1, c.y1), c.want) << c.x << " " << c.x0 << " " << c.x1;
  EXPECT_DOUBLE_EQ(LineXAtY(10, 0, 0, 10, 20), 5);
  // The two x values are 2e300 apart, so this guards against an intermediate product overflowing
  // to infinity.
  EXPECT_TRUE(std::isfinite(LineYAtX(1e300, -1e300, 0, 1e300, 1)));
}

// The two points only give the direction; the line is endless and is cut where it crosses the
// border. From (0, 300) through (100, 250) it falls by half a pixel per x, so it leaves at (400,
// 100). A line through a corner meets two sides at one point, which must count once so that the
// other end is still found.
TEST(LineMath, ClipLineAgainstTheChartBorder) {
  const DtRect r = {0, 0, 400, 300};
  struct { DtPoint p, q; int count; DtPoint c1, c2; } cases[] = {
      {{10, 50}, {20, 50}, 2, {0, 50}, {400, 50}},       // horizontal inside
      {{10, 300}, {20, 300}, 2, {0, 300}, {400, 300}},   // on the bottom edge: included
      {{10, 301}, {20, 301}, 0, {-1, -1}, {-1, -1}},     // below
      {{70, 5}, {70, 9}, 2, {70, 0}, {70, 300}},         // vertical inside
      {{-1, 5}, {-1, 9}, 0, {-1, -1}, {-1, -1}},
      {{0, 100}, {400, 200}, 2, {0, 100}, {400, 200}},   // left and right
      {{100, 0}, {200, 300}, 2, {100, 0}, {200, 300}},   // top and bottom
      {{0, 0}, {100, 100}, 2, {0, 0}, {300, 300}},       // through the top-left corner
      {{0, 300}, {100, 250}, 2, {0, 300}, {400, 100}},   // bottom-left corner: farther side
      {{500, 0}, {600, 10}, 0, {-1, -1}, {-1, -1}},      // misses the chart
  };
  for (const auto& c : cases) {
    DtClip k = ClipLine(c.p, c.q, r);
    EXPECT_EQ(k.count, c.count) << c.p.x << "," << c.p.y << " " << c.q.x << "," << c.q.y;
    // A line that misses the chart has no clip points worth comparing, so the -1 entries in the
    // table are not checked.
    if (c.count != 2) continue;
    EXPECT_EQ(k.c1, c.c1) << c.p.x << "," << c.p.y;
    EXPECT_EQ(k.c2, c.c2) << c.p.x << "," << c.p.y;
  }
}

// The expected values follow 5 - width / 2 below width 10 and width / 2 from 10 on, with
// whole-number division: width 3 gives 4, width 20 gives 10. A negative width must fall back to 5
// and not grow with its size.
TEST(LineMath, ToleranceByPenWidth) {
  const int want[] = {5, 5, 4, 4, 3, 3, 2, 2, 1, 1, 5, 5};  // widths 0..11
  for (int w = 0; w < 12; ++w) EXPECT_EQ(DtLineTolerance(w), want[w]) << w;
  EXPECT_EQ(DtLineTolerance(20), 10);
  EXPECT_EQ(DtLineTolerance(-1000000), 5);
}

// At x = 150 the line is at y = 125 and the tolerance is 5, so 120 and 130 still hit while 119 and
// 131 miss.
TEST_F(ChartTest, StraightLineHitIsAVerticalDistance) {
  auto l = Make<CBeeLine>(&kline, {{100, 100}, {200, 150}});
  EXPECT_TRUE(l->HitTest(150, 130));
  EXPECT_TRUE(l->HitTest(150, 120));
  EXPECT_FALSE(l->HitTest(150, 131));
  EXPECT_FALSE(l->HitTest(150, 119));
  EXPECT_TRUE(l->HitTest(1000, 550)) << "the line runs on beyond its points";

  auto v = Make<CBeeLine>(&kline, {{100, 100}, {100, 150}});
  // Width 12 gives a tolerance of 6. A vertical line has no single y for an x, so the distance is
  // taken sideways: 94 and 106 hit, 107 misses.
  v->penWidth = 12;
  EXPECT_TRUE(v->HitTest(106, 400));
  EXPECT_TRUE(v->HitTest(94, 0));
  EXPECT_FALSE(v->HitTest(107, 120));
}

TEST_F(ChartTest, StraightLineSelectedShowsAngleLabelAndHandles) {
  auto l = Make<CBeeLine>(&kline, {{0, 0}, {100, 100}});
  l->handleColour = 0xFF;
  l->DrawSelected(&canvas, &kline);
  ASSERT_EQ(Lines(canvas).size(), 1u);
  // The diagonal reaches the bottom edge at (300, 300) before the right one. The label goes to the
  // middle of this drawn part and not to the middle of the two points.
  EXPECT_EQ(Lines(canvas)[0], (std::array<int, 4>{0, 0, 300, 300}));
  ASSERT_EQ(canvas.texts.size(), 1u);
  EXPECT_EQ(canvas.texts[0].text, "45.0'");
  EXPECT_EQ(canvas.texts[0].x, 150);
  EXPECT_EQ(canvas.texts[0].y, 150);
  ASSERT_EQ(canvas.fills.size(), 2u);
  // A handle reaches 5 pixels to each side of its point, here (100, 100).
  EXPECT_EQ(canvas.fills[1].r.left, 95);
  EXPECT_EQ(canvas.fills[1].r.bottom, 105);
  EXPECT_EQ(canvas.fills[1].colour, 0xFFu);

  canvas.Clear();
  auto h = Make<CBeeLine>(&kline, {{10, 40}, {20, 40}});
  h->DrawSelected(&canvas, &kline);
  ASSERT_EQ(canvas.texts.size(), 1u);
  EXPECT_EQ(canvas.texts[0].text, "0.0'");

  canvas.Clear();
  auto v = Make<CBeeLine>(&kline, {{10, 40}, {10, 80}});
  v->DrawSelected(&canvas, &kline);
  EXPECT_TRUE(canvas.texts.empty()) << "a vertical line keeps its (empty) label";
}

// Expected ends are listed left to right, or top to bottom for a vertical line, whichever way the
// points were given.
TEST_F(ChartTest, SegmentDrawsOnlyItsVisiblePart) {
  struct { DtPoint p, q; bool drawn; std::array<int, 4> line; } cases[] = {
      {{-50, 100}, {-10, 120}, false, {}},                 // both ends left of the chart
      {{100, 100}, {-100, 100}, true, {0, 100, 100, 100}}, // one end inside: to the border
      {{-100, 100}, {500, 100}, true, {0, 100, 400, 100}}, // across the chart
      {{50, 400}, {50, 350}, false, {}},                   // vertical, below the chart
      {{50, 100}, {50, -100}, true, {50, 0, 50, 100}},
      {{100, 100}, {200, 200}, true, {100, 100, 200, 200}},
  };
  for (const auto& c : cases) {
    canvas.Clear();
    auto s = Make<CLimitLine>(&kline, {c.p, c.q});
    s->DrawShape(&canvas, &kline);
    if (!c.drawn) {
      EXPECT_TRUE(canvas.segments.empty()) << c.p.x << "," << c.p.y;
      continue;
    }
    ASSERT_EQ(canvas.segments.size(), 1u) << c.p.x << "," << c.p.y;
    EXPECT_EQ(Lines(canvas)[0], c.line) << c.p.x << "," << c.p.y;
  }
}

TEST_F(ChartTest, SegmentLabelSitsAtTheMiddleOfTheDrawnPartAndHitNeedsIt) {
  auto s = Make<CLimitLine>(&kline, {{100, 100}, {-100, 300}});
  EXPECT_FALSE(s->HitTest(50, 150)) << "nothing drawn yet: the drawn box is empty";
  s->DrawSelected(&canvas, &kline);
  // The segment lies on y = 200 - x, so it enters the chart at (0, 200). The visible part runs
  // from there to (100, 100), which puts the label at (50, 150).
  EXPECT_EQ(Lines(canvas)[0], (std::array<int, 4>{0, 200, 100, 100}));
  ASSERT_EQ(canvas.texts.size(), 1u);
  EXPECT_EQ(canvas.texts[0].x, 50);
  EXPECT_EQ(canvas.texts[0].y, 150);
  EXPECT_EQ(canvas.texts[0].text, "45.0'");
  EXPECT_TRUE(s->HitTest(50, 150));
  // This point is on the same endless line, since 200 - 120 = 80, so only the drawn box can rule
  // it out.
  EXPECT_FALSE(s->HitTest(120, 80)) << "past the end of the segment";
  EXPECT_EQ(canvas.fills.size(), 1u) << "only the end inside the chart gets a handle";

  std::unique_ptr<CLimitLine> c(static_cast<CLimitLine*>(s->Clone()));
  // The OR is zero only if all four are zero, which means the copy starts with an empty drawn box.
  EXPECT_EQ(c->x1 | c->y1 | c->x2 | c->y2, 0);
  EXPECT_EQ(c->GetName(), "LimitLine");
}

// A ray is cut only in its own direction. Starting at (50, 400) below the chart and pointing up it
// crosses the full height, while pointing down it draws nothing.
TEST_F(ChartTest, RayRunsFromItsStartThroughItsSecondPoint) {
  struct { DtPoint p, q; bool drawn; std::array<int, 4> line; } cases[] = {
      {{50, 400}, {50, 450}, false, {}},               // starts below, points down
      {{50, 400}, {50, 350}, true, {50, 0, 50, 300}},  // starts below, points up
      {{100, 100}, {50, 100}, true, {0, 100, 100, 100}},
      {{100, 100}, {150, 100}, true, {100, 100, 400, 100}},
      {{-10, 100}, {-20, 100}, false, {}},             // left of the chart, heading left
      {{500, 100}, {600, 100}, false, {}},
      {{500, 100}, {450, 100}, true, {0, 100, 400, 100}},
      {{50, 100}, {50, 50}, true, {50, 0, 50, 100}},   // inside, heading up
  };
  for (const auto& c : cases) {
    canvas.Clear();
    auto r = Make<CRadialLine>(&kline, {c.p, c.q});
    r->DrawSelected(&canvas, &kline);
    EXPECT_TRUE(canvas.texts.empty()) << "a ray has no angle label";
    if (!c.drawn) {
      EXPECT_TRUE(canvas.segments.empty()) << c.p.x << "," << c.p.y;
      continue;
    }
    ASSERT_EQ(canvas.segments.size(), 1u) << c.p.x << "," << c.p.y;
    EXPECT_EQ(Lines(canvas)[0], c.line) << c.p.x << "," << c.p.y;
  }
}

TEST_F(ChartTest, HorizontalLineKeepsItsLevelAndSpansTheChartAfterScrolling) {
  auto h = Make<CLevelLine>(&kline, {{200, 100}});
  EXPECT_TRUE(h->Complete());
  h->Render(&canvas, &kline);
  ASSERT_EQ(canvas.segments.size(), 1u);
  EXPECT_EQ(Lines(canvas)[0], (std::array<int, 4>{0, 100, 400, 100}));
  EXPECT_TRUE(h->HitTest(10, 104));
  EXPECT_FALSE(h->HitTest(10, 106));

  // The scroll moves the point's time far away from the visible range; the line must still span
  // the new width, because only its level counts.
  FakeChart::scroll = 1000;
  FakeChart::rect = {0, 0, 600, 300};
  canvas.Clear();
  h->Render(&canvas, &kline);
  ASSERT_EQ(canvas.segments.size(), 1u);
  EXPECT_EQ(Lines(canvas)[0], (std::array<int, 4>{0, 100, 600, 100}));

  h->Offset(0, 50);
  // The level is now at y 150, which the fake chart maps to the value 75.
  EXPECT_DOUBLE_EQ(h->keyPoints[0].value, 75.0);
  EXPECT_TRUE(h->HitTest(300, 150));
  EXPECT_TRUE(h->MovePoint(10, 20, 0));
  EXPECT_TRUE(h->HitTest(300, 20));
  // The line has a single point, so index 1 is refused.
  EXPECT_FALSE(h->MovePoint(10, 20, 1));

  std::unique_ptr<CGraphicItem> c(h->Clone());
  EXPECT_TRUE(c->HitTest(300, 20)) << "the copy keeps its inner line";
}

TEST_F(ChartTest, VerticalLineIsNotDrawnOutsideTheChart) {
  CAplombLine empty;
  empty.SetKLine(&kline);
  // Without any point even index 0 has to be refused.
  EXPECT_FALSE(empty.MovePoint(1, 1, 0));

  auto v = Make<CAplombLine>(&kline, {{100, 50}});
  v->Render(&canvas, &kline);
  ASSERT_EQ(canvas.segments.size(), 1u);
  EXPECT_EQ(Lines(canvas)[0], (std::array<int, 4>{100, 0, 100, 300}));
  EXPECT_TRUE(v->HitTest(104, 250));

  FakeChart::scroll = -500;  // the line's time now falls right of the chart
  canvas.Clear();
  v->Render(&canvas, &kline);
  v->RenderSelected(&canvas, &kline);
  EXPECT_TRUE(canvas.Empty());

  FakeChart::scroll = 0;
  // DrawLabel is called without Render here, so the screen position has to be refreshed by hand
  // after the scroll is set back.
  v->Recalc(true);
  v->label = "13";
  v->DrawLabel(&canvas);
  ASSERT_EQ(canvas.texts.size(), 1u);
  EXPECT_EQ(canvas.texts[0].x, 100);
  EXPECT_EQ(canvas.texts[0].y, 75);
}
