/*
 * Checks the percentage, symmetry, Fibonacci and average cycle tools against the fake chart. Each
 * test builds a figure from pixel points, renders it into a recording canvas and compares the
 * pieces drawn or the figure's own child lines. The canvas keeps adding up across renders, so
 * tests clear it before counting again.
 */
#include <memory>

#include "chart_fixture.h"
#include "tools/cycle_tools.h"

namespace {

// Adds the points in order, as if clicked; k must outlive the figure, since SetKLine receives the
// bare pointer.
template <class T>
std::unique_ptr<T> Make(IKLine* k, std::initializer_list<DtPoint> pts) {
  std::unique_ptr<T> t(new T());
  t->SetKLine(k);
  for (DtPoint p : pts) t->AddPoint(p.x, p.y);
  return t;
}

// A global, because the callback is a plain function pointer and cannot carry state.
double barWidth = 10;
double UnitLength() { return barWidth; }

std::vector<int> Xs(CMemberArray<CAplombLine>& lines) {
  std::vector<int> xs;
  for (size_t i = 0; i < lines.Size(); ++i) xs.push_back(lines[i].screenPoints[0].x);
  return xs;
}

}  // namespace

TEST_F(ChartTest, PercentageLevelsTruncateTowardZero) {
  struct { int y1; std::vector<int> rows; } cases[] = {
      {200, {100, 112, 125, 133, 137, 150, 162, 166, 175, 187, 200}},
      {0, {100, 87, 75, 66, 62, 50, 37, 33, 25, 12, 0}},
  };
  // Going from 100 to 200, the 12.5% level is at 112.5 and becomes 112; going from 100 to 0 it is
  // at 87.5 and becomes 87.
  for (const auto& c : cases) {
    auto p = Make<CPercent>(&kline, {{50, 100}, {250, c.y1}});
    std::vector<int> rows;
    for (int k = 0; k < 11; ++k) rows.push_back(p->levels[k].screenPoints[0].y);
    EXPECT_EQ(rows, c.rows);
  }
  auto p = Make<CPercent>(&kline, {{50, 100}, {250, 200}});
  p->Render(&canvas, &kline);
  EXPECT_EQ(canvas.segments.size(), 11u);
  ASSERT_EQ(canvas.texts.size(), 9u);
  EXPECT_EQ(canvas.texts[0].text, "12.5%");
  EXPECT_EQ(canvas.texts[0].x, 55);
  // Level 5 is the 50% line at y = 150, so this point is one pixel off it.
  EXPECT_TRUE(p->HitTest(100, 151));
  p->MovePoint(250, 300, 1);
  // The end point moved to 300, so the middle between 100 and 300 is 200.
  EXPECT_EQ(p->levels[5].screenPoints[1].y, 200);
  p->Offset(0, -10);
  EXPECT_EQ(p->levels[5].screenPoints[1].y, 190);
  // The price follows the pixels: (300 - 190) / 2 = 55.
  EXPECT_DOUBLE_EQ(p->levels[5].keyPoints[1].value, 55.0);
  std::unique_ptr<CGraphicItem> c(p->Clone());
  c->Render(&canvas, &kline);
  EXPECT_TRUE(c->HitTest(100, 190)) << "the levels are copied with the item";
}

TEST_F(ChartTest, SymmetryLinesMirrorThePointAboutTheAxis) {
  auto s = Make<CSymmetryLine>(&kline, {{150, 100}, {250, 200}});
  s->Render(&canvas, &kline);
  ASSERT_EQ(canvas.segments.size(), 3u);
  EXPECT_EQ(canvas.segments[0].a.x, 150);
  EXPECT_EQ(canvas.segments[1].a.x, 250);
  // The axis is x = 150 and the point x = 250, so the mirror is 2 * 150 - 250 = 50.
  EXPECT_EQ(canvas.segments[2].a.x, 50);
  EXPECT_TRUE(s->HitTest(52, 10));

  auto left = Make<CSymmetryLine>(&kline, {{50, 100}, {150, 200}});
  canvas.Clear();
  left->Render(&canvas, &kline);
  EXPECT_EQ(canvas.segments.size(), 2u) << "the mirror at x = -50 lies left of the chart";
  std::unique_ptr<CGraphicItem> c(s->Clone());
  EXPECT_TRUE(c->HitTest(52, 10));
}

TEST_F(ChartTest, FibonacciLinesAtFibonacciBars) {
  DtCb().GetUnitLength = UnitLength;
  barWidth = 10;
  auto f = Make<CFibonacci>(&kline, {{30, 100}});
  f->Render(&canvas, &kline);
  // With bars 10 pixels wide, a line for number n sits at 30 + (n - 1) * 10: 8 gives 100 and 34
  // gives 360. The next, 55, would be at 570, past the right edge at 400.
  EXPECT_EQ(Xs(f->lines), (std::vector<int>{30, 50, 70, 100, 150, 230, 360}));
  EXPECT_EQ(f->lines[3].label, "8");
  EXPECT_EQ(f->lines[0].label, "");
  EXPECT_EQ(canvas.texts.size(), 6u) << "the first line has no label";
  EXPECT_EQ(canvas.texts[0].y, 75);

  FakeChart::rect = {0, 0, 230, 300};  // a candidate on the right edge is drawn and ends it
  f->Render(&canvas, &kline);
  EXPECT_EQ(Xs(f->lines), (std::vector<int>{30, 50, 70, 100, 150, 230}));

  FakeChart::rect = {60, 0, 400, 300};  // candidates left of the chart are skipped
  f->Render(&canvas, &kline);
  EXPECT_EQ(Xs(f->lines), (std::vector<int>{70, 100, 150, 230, 360}));

  // Zero and 1e-300 leave x at 30 when added, and -3 walks away from the right edge.
  for (double w : {0.0, -3.0, 1e-300}) {
    barWidth = w;
    f->Render(&canvas, &kline);  // must end although the walk never reaches the edge
  }
  DtCb().GetUnitLength = nullptr;
  f->Render(&canvas, &kline);
  FakeChart::rect = {0, 0, 400, 300};
  f->Render(&canvas, &kline);
  EXPECT_EQ(Xs(f->lines), (std::vector<int>{30, 30, 30})) << "without a bar width all sit at x0";
}

namespace {
// Bars 2 pixels apart: every column snaps down to an even one; nothing right of 300.
int64_t* SnapTimeFromX(int64_t* out, int x) {
  *out = x > 300 ? 300 : x - (x % 2 + 2) % 2;
  return out;
}
}  // namespace

TEST_F(ChartTest, AverageCycleSpacingAndSnapping) {
  DtCb().GetTimeFromX = SnapTimeFromX;
  auto a = Make<CAvgCycle>(&kline, {{100, 100}, {102, 100}});
  a->Render(&canvas, &kline);
  // The span of 200 pixels holds 100 steps of 2, plus the line at the start.
  EXPECT_EQ(a->lines.Size(), 101u) << "every 2 pixels from 100 up to the data's end at 300";
  canvas.Clear();
  a->RenderSelected(&canvas, &kline);
  EXPECT_TRUE(canvas.segments.empty());
  a->DrawSelected(&canvas, &kline);
  EXPECT_TRUE(canvas.segments.empty()) << "while dragged the spacing must be above 2";

  auto wide = Make<CAvgCycle>(&kline, {{100, 100}, {150, 100}});
  wide->Render(&canvas, &kline);
  EXPECT_EQ(Xs(wide->lines), (std::vector<int>{100, 150, 200, 250, 300})) << "snapping stops at the data's end";

  auto back = Make<CAvgCycle>(&kline, {{100, 100}, {50, 100}});
  canvas.Clear();
  // The second point lies left of the first, so the spacing is -50 and no line is drawn.
  back->Render(&canvas, &kline);
  EXPECT_TRUE(canvas.segments.empty());
  EXPECT_FALSE(back->HitTest(100, 50));
}
