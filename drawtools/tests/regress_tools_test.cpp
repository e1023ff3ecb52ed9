/*
 * Checks the least squares fit and the three figures built on it: regression line, band and
 * channel. The figures get their closes from a chart callback, which is replaced here by one that
 * puts them on a known straight line, so the fitted ends can be worked out by hand. The band and
 * channel also need the highest and lowest points, which the tests set on the fake chart. When no
 * line can be fitted, the figures have to fall back to the points the user placed.
 */
#include <memory>

#include "chart_fixture.h"
#include "tools/regress_tools.h"

namespace {

template <class T>
std::unique_ptr<T> Make(IKLine* k, std::initializer_list<DtPoint> pts) {
  std::unique_ptr<T> t(new T());
  t->SetKLine(k);
  for (DtPoint p : pts) t->AddPoint(p.x, p.y);
  return t;
}

// Bars every 10 pixels from x = 5; closes on y = 250 - x / 2, or all in one column.
bool oneColumn = false;
// The untyped array must point to a vector of DtPoint, and both range ends are included. The
// division drops the half: x = 105 gives 250 - 52 = 198.
void Closes(const int* x1, const int* x2, void* array) {
  auto* out = static_cast<std::vector<DtPoint>*>(array);
  for (int x = 5; x <= 395; x += 10)
    if (*x1 <= x && x <= *x2) out->push_back({oneColumn ? 100 : x, 250 - x / 2});
}

}  // namespace

TEST(LeastSquaresFit, SlopeAndIntercept) {
  const double xs[] = {0, 1, 2, 3}, ys[] = {1, 3, 5, 7};
  double a = 0, b = 0;
  // The means are 1.5 and 4, and the sums of products are 10 and 5, so the slope is 10 / 5 = 2 and
  // the intercept 4 - 2 * 1.5 = 1.
  ASSERT_TRUE(LeastSquares(xs, ys, 4, &a, &b));
  EXPECT_DOUBLE_EQ(a, 2);
  EXPECT_DOUBLE_EQ(b, 1);
  const double same[] = {5, 5, 5};
  EXPECT_FALSE(LeastSquares(same, ys, 3, &a, &b)) << "all closes in one column";
  EXPECT_FALSE(LeastSquares(xs, ys, 1, &a, &b));
}

class RegressTest : public ChartTest {
 protected:
  // The base set-up has to run first, since the callback set afterwards must be the one that
  // stays. The flag is global and would otherwise carry over from the test that turns it on.
  void SetUp() override {
    ChartTest::SetUp();
    oneColumn = false;
    DtCb().GetCloseFromXSgmt = Closes;
  }
};

TEST_F(RegressTest, LinePassesThroughClosesOnAStraightLine) {
  auto r = Make<CRegressLine>(&kline, {{100, 50}, {200, 60}});
  r->Render(&canvas, &kline);
  ASSERT_EQ(canvas.segments.size(), 1u) << "no vertical lines while resting";
  // The bars between 100 and 200 run from 105 to 195, and the line ends there. The y values of the
  // two user points play no part.
  EXPECT_EQ(Lines(canvas)[0], (std::array<int, 4>{105, 198, 195, 153}));
  EXPECT_EQ(r->screenPoints[0], (DtPoint{105, 198}));
  EXPECT_EQ(r->keyPoints[0].time, 100) << "the key points stay where the user put them";

  canvas.Clear();
  r->DrawSelected(&canvas, &kline);
  EXPECT_EQ(canvas.segments.size(), 3u) << "the range ends show while dragged";
  EXPECT_TRUE(r->HitTest(195, 20)) << "a click on an end line selects";

  EXPECT_TRUE(r->MovePoint(50, 60, 1));
  // The second point cannot pass the first: asked to go to 50, it stops at the first point's x.
  EXPECT_EQ(r->screenPoints[1].x, r->screenPoints[0].x);
}

TEST_F(RegressTest, FewerThanTwoClosesShowTheSegmentBetweenTheKeyPoints) {
  for (int kind = 0; kind < 3; ++kind) {
    std::unique_ptr<CGraphicItem> r;
    // No bar lies between 101 and 104, so there is nothing to fit.
    if (kind == 0) r = Make<CRegressLine>(&kline, {{101, 50}, {104, 60}});
    if (kind == 1) r = Make<CRegressStrap>(&kline, {{101, 50}, {104, 60}});
    if (kind == 2) r = Make<CRegressChannel>(&kline, {{101, 50}, {104, 60}});
    canvas.Clear();
    r->Render(&canvas, &kline);
    ASSERT_FALSE(canvas.segments.empty());
    for (const auto& s : canvas.segments) {
      EXPECT_EQ(s.a, (DtPoint{101, 50})) << kind;
    }
  }
  // Ten closes in one column give no slope either. Nothing is compared here; both drawings only
  // have to come through.
  oneColumn = true;
  auto r = Make<CRegressStrap>(&kline, {{100, 50}, {200, 60}});
  r->Render(&canvas, &kline);
  r->RenderSelected(&canvas, &kline);
}

TEST_F(RegressTest, BandParallelsRunThroughTheExtremes) {
  FakeChart::high = {145, 100};
  FakeChart::low = {165, 220};
  auto r = Make<CRegressStrap>(&kline, {{100, 50}, {200, 60}});
  r->Render(&canvas, &kline);
  ASSERT_EQ(canvas.segments.size(), 3u);
  // slope -0.5: through (145, 100) and (165, 220)
  EXPECT_EQ(r->u.screenPoints[0], (DtPoint{105, 120}));
  EXPECT_EQ(r->u.screenPoints[1], (DtPoint{195, 75}));
  EXPECT_EQ(r->l.screenPoints[0], (DtPoint{105, 250}));
  EXPECT_EQ(r->l.screenPoints[1], (DtPoint{195, 205}));

  r->lineColour = 0x999999;
  canvas.Clear();
  r->Render(&canvas, &kline);
  for (const auto& s : canvas.segments) EXPECT_EQ(s.pen.colour, 0u) << "members keep their first colour";
  std::unique_ptr<CGraphicItem> c(r->Clone());
  canvas.Clear();
  c->Render(&canvas, &kline);
  for (const auto& s : canvas.segments) EXPECT_EQ(s.pen.colour, 0x999999u);
}

TEST_F(RegressTest, ChannelRaysAreDottedAndReachTheChartEdge) {
  FakeChart::high = {145, 100};
  FakeChart::low = {165, 220};
  auto r = Make<CRegressChannel>(&kline, {{100, 50}, {200, 60}});
  r->penStyle = 1;
  r->penWidth = 2;
  r->Render(&canvas, &kline);
  ASSERT_EQ(canvas.segments.size(), 6u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(canvas.segments[i].pen.style, 2) << i;
    EXPECT_EQ(canvas.segments[i].pen.width, 2) << i;
    const DtPoint end = canvas.segments[i].b;
    // The edge differs by ray: the upper one passes y 0 near x = 345, before it can reach the
    // right side at 400.
    EXPECT_TRUE(end.x == 400 || end.y == 0 || end.y == 300) << i << ": " << end.x << "," << end.y;
  }
  for (int i = 3; i < 6; ++i) EXPECT_EQ(canvas.segments[i].pen.style, 1) << i;
}
