/*
 * Draws each figure on a recording canvas, compares the recorded segments, arcs and fills with
 * worked coordinates, and then probes HitTest on both sides of the tolerance. Figures come from
 * Make, which attaches the chart before adding points. The canvas accumulates, so it is cleared
 * before each drawing that is counted. Some figures place their edges only while drawing, so
 * Render has to come before their hit tests. Chart answers are changed through the static
 * FakeChart fields and the callback table, often halfway through a test, and affect figures
 * already built.
 */
#include <memory>

#include "chart_fixture.h"
#include "tools/shape_tools.h"

namespace {

template <class T>
std::unique_ptr<T> Make(IKLine* k, std::initializer_list<DtPoint> pts) {
  std::unique_ptr<T> t(new T());
  t->SetKLine(k);
  for (DtPoint p : pts) t->AddPoint(p.x, p.y);
  return t;
}

bool SameRect(const DtRect& a, const DtRect& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

}  // namespace

TEST_F(ChartTest, RectangleEdgesAreSolidOnePixelWhateverThePen) {
  auto r = Make<CRectangle>(&kline, {{50, 40}, {150, 140}});
  r->penWidth = 5;
  r->penStyle = 2;
  r->lineColour = 0x112233;
  EXPECT_FALSE(r->HitTest(100, 40)) << "edges are placed at the first drawing";
  r->Render(&canvas, &kline);
  ASSERT_EQ(canvas.segments.size(), 4u);
  // Only the colour reaches the edges; the pen of width 5 and style 2 set above must not.
  for (const auto& s : canvas.segments) {
    EXPECT_EQ(s.pen.style, 0);
    EXPECT_EQ(s.pen.width, 1);
    EXPECT_EQ(s.pen.colour, 0x112233u);
  }
  EXPECT_EQ(Lines(canvas)[1], (std::array<int, 4>{150, 40, 150, 140}));
  // (100, 44) is 4 below the top edge and (147, 100) is 3 left of the right one, so both hit.
  // (100, 90) is 50 from every edge: the inside does not count.
  EXPECT_TRUE(r->HitTest(100, 44));
  EXPECT_TRUE(r->HitTest(147, 100));
  EXPECT_FALSE(r->HitTest(100, 90));

  canvas.Clear();
  r->DrawSelected(&canvas, &kline);
  EXPECT_EQ(canvas.fills.size(), 2u);
  std::unique_ptr<CGraphicItem> c(r->Clone());
  EXPECT_FALSE(c->HitTest(100, 44)) << "a copy sets its edges up again when drawn";
  c->Render(&canvas, &kline);
  EXPECT_TRUE(c->HitTest(100, 44));
}

TEST_F(ChartTest, TriangleUnderConstructionShowsOnlyItsFirstSide) {
  auto t = Make<CTriangle>(&kline, {{10, 10}, {100, 10}});
  t->DrawSelected(&canvas, &kline);
  ASSERT_EQ(canvas.segments.size(), 1u);
  EXPECT_EQ(Lines(canvas)[0], (std::array<int, 4>{10, 10, 100, 10}));
  t->AddPoint(50, 80);
  canvas.Clear();
  t->Render(&canvas, &kline);
  EXPECT_EQ(canvas.segments.size(), 3u);
  // (75, 45) is the midpoint of the side from (100, 10) to (50, 80), which exists only since the
  // third point was added.
  EXPECT_TRUE(t->HitTest(75, 45));
}

TEST_F(ChartTest, BoxSpansTheHighAndLowOfItsBars) {
  FakeChart::high = {0, 60};
  FakeChart::low = {0, 220};
  // The first point is the right one here, so the checks below show that high and low are given
  // out by position and not by index.
  auto b = Make<CRectBox>(&kline, {{200, 150}, {100, 100}});
  b->lineColour = 0x445566;
  b->Render(&canvas, &kline);
  ASSERT_EQ(canvas.segments.size(), 4u);
  EXPECT_EQ(canvas.segments[0].pen.width, 1);
  EXPECT_EQ(b->screenPoints[1], (DtPoint{100, 60})) << "the left point takes the high";
  EXPECT_EQ(b->screenPoints[0], (DtPoint{200, 220}));
  // The fake chart puts a price at row 300 - 2 * price, so row 60 is 120 and row 220 is 40. The
  // key points must follow the snapped screen points.
  EXPECT_DOUBLE_EQ(b->keyPoints[1].value, 120.0);
  EXPECT_DOUBLE_EQ(b->keyPoints[0].value, 40.0);
  EXPECT_TRUE(b->HitTest(150, 62));

  b->visible = 0;  // the box is redrawn even while selected
  canvas.Clear();
  b->Render(&canvas, &kline);
  EXPECT_EQ(canvas.segments.size(), 4u);

  FakeChart::high_low_found = false;
  canvas.Clear();
  b->Render(&canvas, &kline);
  EXPECT_TRUE(canvas.segments.empty());

  auto same = Make<CRectBox>(&kline, {{100, 150}, {100, 100}});
  FakeChart::high_low_found = true;
  same->Render(&canvas, &kline);
  same->RenderSelected(&canvas, &kline);
  EXPECT_TRUE(canvas.segments.empty()) << "one bar time: nothing rendered";
  same->DrawShape(&canvas, &kline);
  EXPECT_FALSE(canvas.segments.empty()) << "while dragged it still shows its points";

  // A callback that is not set must behave like a lookup that fails: nothing is drawn.
  DtCb().GetHighLowFromXSgmt = nullptr;
  canvas.Clear();
  b->Render(&canvas, &kline);
  EXPECT_TRUE(canvas.segments.empty());
}

TEST_F(ChartTest, CircleRingHitByPenWidth) {
  // The first point is the centre and the second sets the radius, here 50, which gives the box 50
  // to 150.
  auto c = Make<CCircle>(&kline, {{100, 100}, {100, 150}});
  c->penWidth = 4;
  c->Render(&canvas, &kline);
  ASSERT_EQ(canvas.arcs.size(), 1u);
  EXPECT_TRUE(SameRect(canvas.arcs[0].box, {50, 50, 150, 150}));
  EXPECT_EQ(canvas.arcs[0].pen.width, 1);
  EXPECT_EQ(canvas.arcs[0].start, (DtPoint{50, 50}));

  // The tolerance depends on the pen width, so it is lowered before probing. At width 1 the ring
  // reaches 5 pixels to each side: x = 155 and 145 hit, 156 does not.
  c->penWidth = 1;
  EXPECT_TRUE(c->HitTest(155, 100));
  EXPECT_TRUE(c->HitTest(145, 100));
  EXPECT_FALSE(c->HitTest(156, 100));
  EXPECT_FALSE(c->HitTest(100, 100 + 50 + 6));
  EXPECT_TRUE(c->HitTest(100, 100)) << "the centre's handle square";
  c->penWidth = 12;
  EXPECT_TRUE(c->HitTest(380, 290));

  auto dot = Make<CCircle>(&kline, {{100, 100}, {100, 100}});
  dot->Render(&canvas, &kline);  // zero radius draws, never divides
}

TEST_F(ChartTest, EllipseBoxAndHit) {
  // The centre takes x from the first point and y from the second: (100, 100), with half axes 60
  // and 50, hence the box 40 to 160 by 50 to 150.
  auto e = Make<CEllipse>(&kline, {{100, 50}, {160, 100}});  // top end, right end
  e->penWidth = 3;
  e->Render(&canvas, &kline);
  ASSERT_EQ(canvas.arcs.size(), 1u);
  EXPECT_TRUE(SameRect(canvas.arcs[0].box, {40, 50, 160, 150}));
  EXPECT_EQ(canvas.arcs[0].pen.width, 3);
  EXPECT_EQ(canvas.arcs[0].pen.style, 0);
  e->penWidth = 1;
  EXPECT_TRUE(e->HitTest(100, 54));
  EXPECT_TRUE(e->HitTest(100, 145));
  EXPECT_FALSE(e->HitTest(100, 100));
  EXPECT_FALSE(e->HitTest(130, 45)) << "outside the box";

  // Both points share x = 100, so the half width is 0 and there is no curve to hit.
  auto flat = Make<CEllipse>(&kline, {{100, 50}, {100, 100}});
  flat->penWidth = 12;
  EXPECT_FALSE(flat->HitTest(100, 70));
  EXPECT_TRUE(flat->HitTest(100, 52)) << "key point squares still hit";
}

TEST_F(ChartTest, HalfEllipseArcTurnsCounterclockwiseFromItsFirstPoint) {
  // The second point's quadrant decides the centre. In the first and third rows it is (p1.x,
  // p0.y), in the others (p0.x, p1.y). The end is the first point mirrored through that centre:
  // (200, 150) through (150, 150) gives (100, 150).
  struct { DtPoint p0, p1; DtRect box; DtPoint end; } cases[] = {
      {{200, 150}, {150, 100}, {100, 100, 200, 200}, {100, 150}},  // left, above: upper half
      {{200, 150}, {250, 100}, {150, 50, 250, 150}, {200, 50}},    // right, above: right half
      {{200, 150}, {250, 200}, {200, 100, 300, 200}, {300, 150}},  // right, below: lower half
      {{200, 150}, {150, 200}, {150, 150, 250, 250}, {200, 250}},  // left, below: left half
  };
  for (const auto& c : cases) {
    canvas.Clear();
    auto a = Make<CCirArc>(&kline, {c.p0, c.p1});
    a->Render(&canvas, &kline);
    ASSERT_EQ(canvas.arcs.size(), 1u);
    EXPECT_TRUE(SameRect(canvas.arcs[0].box, c.box)) << c.p1.x << "," << c.p1.y;
    EXPECT_EQ(canvas.arcs[0].start, c.p0);
    EXPECT_EQ(canvas.arcs[0].end, c.end);
  }
  auto up = Make<CCirArc>(&kline, {{200, 150}, {150, 100}});
  EXPECT_TRUE(up->HitTest(150, 104));
  EXPECT_FALSE(up->HitTest(150, 196)) << "the lower half is not drawn";
  auto right = Make<CCirArc>(&kline, {{200, 150}, {250, 100}});
  EXPECT_TRUE(right->HitTest(200, 54));
  EXPECT_TRUE(right->HitTest(200, 146) || right->HitTest(199, 140));

  // Points on one row leave a half axis of 0: no arc is drawn and only the key point squares can
  // be hit.
  auto level = Make<CCirArc>(&kline, {{200, 150}, {250, 150}});
  canvas.Clear();
  level->Render(&canvas, &kline);
  EXPECT_TRUE(canvas.arcs.empty());
  EXPECT_FALSE(level->HitTest(225, 150));
  EXPECT_TRUE(level->HitTest(250, 150));
}

TEST_F(ChartTest, SineWavePassesItsKeyPoints) {
  struct { DtPoint p0, p1; } cases[] = {{{100, 150}, {120, 100}}, {{200, 150}, {170, 120}}};
  for (const auto& c : cases) {
    auto s = Make<CSineGraphic>(&kline, {c.p0, c.p1});
    int y = 0;
    ASSERT_TRUE(s->CurveY(c.p0.x, &y));
    EXPECT_EQ(y, c.p0.y);
    ASSERT_TRUE(s->CurveY(c.p1.x, &y));
    EXPECT_EQ(y, c.p1.y);
    // The second point is a crest a quarter period from the first, so three quarters on the curve
    // is at the opposite crest. For (100, 150) and (120, 100) that is x = 160, y = 200.
    ASSERT_TRUE(s->CurveY(c.p0.x + 3 * (c.p1.x - c.p0.x), &y));
    EXPECT_EQ(y, 2 * c.p0.y - c.p1.y);
    EXPECT_TRUE(s->HitTest(c.p1.x, c.p1.y + 4));
    EXPECT_FALSE(s->HitTest(c.p1.x, c.p1.y + 5)) << "the lower bound is open";
  }
  auto s = Make<CSineGraphic>(&kline, {{100, 150}, {120, 100}});
  s->Render(&canvas, &kline);
  // One segment per pixel step: 400 columns give 399.
  EXPECT_EQ(canvas.segments.size(), 399u);
  // Drawn again after a move, and after the chart changed width: each curve is its own.
  for (int round = 0; round < 3; ++round) {
    if (round == 1) s->MovePoint(130, 90, 1);
    if (round == 2) FakeChart::rect = {0, 0, 300, 300};
    canvas.Clear();
    s->Render(&canvas, &kline);
    ASSERT_FALSE(canvas.segments.empty());
    for (const auto& seg : canvas.segments) {
      int y = 0;
      // Recomputing y from the current points exposes any segment kept from an earlier position or
      // chart width.
      ASSERT_TRUE(s->CurveY(seg.b.x, &y));
      ASSERT_EQ(seg.b.y, y) << round << " at " << seg.b.x;
    }
    EXPECT_EQ(canvas.segments.back().b.x, round == 2 ? 299 : 399) << round;
  }
  FakeChart::rect = {0, 0, 400, 300};

  auto flat = Make<CSineGraphic>(&kline, {{100, 150}, {100, 100}});
  canvas.Clear();
  flat->Render(&canvas, &kline);
  EXPECT_TRUE(canvas.segments.empty());
  EXPECT_FALSE(flat->HitTest(100, 150));

  // The width of this rectangle does not fit an int, and one segment per column would practically
  // never end.
  FakeChart::rect = {INT32_MIN, 0, INT32_MAX, 300};
  canvas.Clear();
  s->Render(&canvas, &kline);
  EXPECT_LE(canvas.segments.size(), 70000u) << "a bogus chart width is bounded";
}
