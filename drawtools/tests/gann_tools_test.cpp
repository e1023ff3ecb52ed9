/*
 * Checks the fan, speed lines and box against hand-computed end points, pens and hits. Figures get
 * their points through the chart, and their rays and segments are read after a render has built
 * them. Moving a point is tested separately, because two of the three tools restrict it.
 */
#include <memory>

#include "chart_fixture.h"
#include "tools/gann_tools.h"

namespace {

template <class T>
std::unique_ptr<T> Make(IKLine* k, std::initializer_list<DtPoint> pts) {
  std::unique_ptr<T> t(new T());
  t->SetKLine(k);
  for (DtPoint p : pts) t->AddPoint(p.x, p.y);
  return t;
}

}  // namespace

TEST_F(ChartTest, GannToolsKeepTheSecondPointRightOfTheFirst) {
  std::unique_ptr<CGraphicItem> items[3] = {Make<CGennAngle>(&kline, {{100, 100}, {200, 50}}),
                                            Make<CGennBox>(&kline, {{100, 100}, {200, 50}}),
                                            Make<CSpeedLine>(&kline, {{100, 100}, {200, 50}})};
  // The fan and the box hold a moved point at the other point's x; the speed line does not. Moving
  // P1 to x = 50 with P0 at 100 gives 100 when clamped, while y still takes the new 60.
  const bool clamped[3] = {true, true, false};
  for (int i = 0; i < 3; ++i) {
    CGraphicItem& it = *items[i];
    EXPECT_TRUE(it.MovePoint(50, 60, 1));
    EXPECT_EQ(it.screenPoints[1], (DtPoint{clamped[i] ? 100 : 50, 60})) << it.GetName();
    EXPECT_EQ(it.keyPoints[1].time, clamped[i] ? 100 : 50);
    it.MovePoint(300, 60, 1);
    // The same limit from the other side: P0 sent to 350 stops at P1's x of 300. MovePoint still
    // answers true when it clamps.
    EXPECT_TRUE(it.MovePoint(350, 70, 0));
    EXPECT_EQ(it.screenPoints[0].x, clamped[i] ? 300 : 350) << it.GetName();
  }
  CGennAngle empty;
  empty.SetKLine(&kline);
  // A chart is attached here, but there is no point 0 to move.
  EXPECT_FALSE(empty.MovePoint(1, 1, 0));
}

TEST_F(ChartTest, GannFanHasNineRaysFromItsFirstPoint) {
  auto g = Make<CGennAngle>(&kline, {{100, 200}, {180, 120}});
  // Width 5 and style 1 are set to show that the fan ignores both: the pens below have width 1 and
  // style 2 or 0. The colour is taken over.
  g->penWidth = 5;
  g->penStyle = 1;
  g->lineColour = 0x00AA00;
  g->Render(&canvas, &kline);
  ASSERT_EQ(g->rays.Size(), 9u);
  // P1 is 80 right of and 80 above P0. Rays 0 to 3 shorten the run to 1/8, 1/4, 1/2 and 1/3, rays
  // 4 to 7 shorten the rise to 1/8, 1/4, 1/3 and 1/2, and ray 8 goes through P1. Fractions are
  // cut: 126.67 becomes 126 and 173.33 becomes 173.
  const DtPoint targets[9] = {{110, 120}, {120, 120}, {140, 120}, {126, 120}, {180, 190},
                              {180, 180}, {180, 173}, {180, 160}, {180, 120}};
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(g->rays[i].screenPoints[0], (DtPoint{100, 200})) << i;
    EXPECT_EQ(g->rays[i].screenPoints[1], targets[i]) << i;
  }
  ASSERT_EQ(canvas.segments.size(), 9u);
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(canvas.segments[i].pen.style, i == 8 ? 0 : 2) << i;
    EXPECT_EQ(canvas.segments[i].pen.width, 1);
    EXPECT_EQ(canvas.segments[i].pen.colour, 0x00AA00u);
  }
  EXPECT_TRUE(g->HitTest(120, 160)) << "on the half ray";
  EXPECT_FALSE(g->HitTest(20, 20));

  auto flat = Make<CGennAngle>(&kline, {{100, 200}, {180, 200}});
  flat->Render(&canvas, &kline);
  // With no rise, a part of it is zero too, so these five rays end at the same point.
  for (int i = 4; i < 9; ++i) EXPECT_EQ(flat->rays[i].screenPoints[1], (DtPoint{180, 200})) << i;

  auto upright = Make<CGennAngle>(&kline, {{100, 200}, {100, 120}});
  upright->Render(&canvas, &kline);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(upright->rays[i].screenPoints[1].x, 100) << i;

  // One point gives no direction: nothing is drawn, selected or not, and nothing is hit.
  auto one = Make<CGennAngle>(&kline, {{100, 200}});
  canvas.Clear();
  one->Render(&canvas, &kline);
  one->RenderSelected(&canvas, &kline);
  EXPECT_TRUE(canvas.Empty());
  EXPECT_FALSE(one->HitTest(100, 200));

  std::unique_ptr<CGennAngle> copy(static_cast<CGennAngle*>(g->Clone()));
  EXPECT_EQ(copy->rays.Size(), 0u) << "a copy rebuilds its rays when drawn";
}

TEST_F(ChartTest, SpeedLinesAreThirdsOfTheRise) {
  // The rise is 90 pixels, so the rays pass x = 160 at 200 - 30, 200 - 60 and 200 - 90.
  auto s = Make<CSpeedLine>(&kline, {{100, 200}, {160, 110}});
  s->Render(&canvas, &kline);
  ASSERT_EQ(s->rays.Size(), 3u);
  EXPECT_EQ(s->rays[0].screenPoints[1], (DtPoint{160, 170}));
  EXPECT_EQ(s->rays[1].screenPoints[1], (DtPoint{160, 140}));
  EXPECT_EQ(s->rays[2].screenPoints[1], (DtPoint{160, 110}));
  EXPECT_EQ(s->rays[1].penStyle, 2);
  EXPECT_EQ(s->rays[2].penStyle, 0);
}

TEST_F(ChartTest, GannBoxOutlineQuarterLinesFansAndDiagonals) {
  auto b = Make<CGennBox>(&kline, {{100, 100}, {200, 180}});
  b->DrawSelected(&canvas, &kline);
  ASSERT_EQ(b->segments.Size(), 10u);
  ASSERT_EQ(b->rays.Size(), 10u);
  // The box is 100 by 80, so quarters are 25 across and 20 down. Segments 0 to 3 are the outline,
  // 4 to 6 the upright quarter lines, 7 to 9 the level ones.
  struct { int i; DtPoint a, c; int style; } segs[] = {
      {0, {100, 100}, {200, 100}, 0}, {3, {100, 180}, {100, 100}, 0}, {4, {125, 100}, {125, 180}, 2},
      {6, {175, 100}, {175, 180}, 2}, {7, {100, 120}, {200, 120}, 2}, {9, {100, 160}, {200, 160}, 2}};
  for (const auto& s : segs) {
    EXPECT_EQ(b->segments[s.i].screenPoints[0], s.a) << s.i;
    EXPECT_EQ(b->segments[s.i].screenPoints[1], s.c) << s.i;
    EXPECT_EQ(b->segments[s.i].penStyle, s.style) << s.i;
  }
  // Rays 0 to 3 fan out from the top left corner, 4 to 7 from the bottom left, and 8 and 9 are the
  // solid diagonals.
  struct { int i; DtPoint a, c; int style; } rays[] = {
      {0, {100, 100}, {125, 180}, 2}, {3, {100, 100}, {200, 140}, 2}, {4, {100, 180}, {125, 100}, 2},
      {6, {100, 180}, {200, 160}, 2}, {8, {100, 180}, {200, 100}, 0}, {9, {100, 100}, {200, 180}, 0}};
  for (const auto& r : rays) {
    EXPECT_EQ(b->rays[r.i].screenPoints[0], r.a) << r.i;
    EXPECT_EQ(b->rays[r.i].screenPoints[1], r.c) << r.i;
    EXPECT_EQ(b->rays[r.i].penStyle, r.style) << r.i;
  }
  ASSERT_EQ(canvas.segments.size(), 20u);
  // Rays are drawn before segments, so entry 9 is ray 9. It falls 0.8 per pixel and reaches row
  // 300 at 100 + 200 / 0.8 = 350.
  EXPECT_EQ(canvas.segments[9].b, (DtPoint{350, 300})) << "the diagonal runs on to the chart edge";
  EXPECT_EQ(canvas.fills.size(), 2u);
  EXPECT_TRUE(b->HitTest(150, 102));
  // On the same diagonal but outside the box: 100 + 150 * 0.8 = 220.
  EXPECT_TRUE(b->HitTest(250, 220));
}
