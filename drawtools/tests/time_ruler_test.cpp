/*
 * Checks the time ruler on a fake chart whose bar high and low come from a replaceable callback. A
 * complete ruler draws three segments: a connector for each point, then the horizontal line
 * between them. The tests switch the callback between success, failure and absence and compare
 * what is still drawn.
 */
#include <memory>

#include "chart_fixture.h"
#include "tools/time_ruler.h"

namespace {

int highLowResult = 0;
// The prices are filled in even when the result reports failure, so a ruler that ignored the
// result would draw and be caught.
int HighLowFromTime(const int64_t*, double* high, double* low) {
  *high = 80;  // rows 140 .. 220 on the fake chart
  *low = 40;
  return highLowResult;
}

std::unique_ptr<CTimeRuler> Ruler(IKLine* k, DtPoint a, DtPoint b) {
  std::unique_ptr<CTimeRuler> t(new CTimeRuler());
  t->SetKLine(k);
  t->AddPoint(a.x, a.y);
  t->AddPoint(b.x, b.y);
  return t;
}

}  // namespace

TEST_F(ChartTest, TimeRulerConnectsEachPointToItsBar) {
  DtCb().GetHighLowFromTime = HighLowFromTime;
  highLowResult = 0;
  struct { int y; std::array<int, 4> connector; } cases[] = {
      {180, {100, 175, 100, 220}},  // within the bar: from 5 above down to the low
      {100, {100, 95, 100, 140}},   // above the high
      {260, {100, 220, 100, 265}},  // below the low (drawn top to bottom)
  };
  for (const auto& c : cases) {
    auto t = Ruler(&kline, {100, c.y}, {200, 150});
    canvas.Clear();
    t->Render(&canvas, &kline);
    ASSERT_EQ(canvas.segments.size(), 3u) << c.y;
    EXPECT_EQ(Lines(canvas)[0], c.connector) << c.y;
    // The joining line lies on the second point's row, 150, whatever the row of the first.
    EXPECT_EQ(Lines(canvas)[2], (std::array<int, 4>{100, 150, 200, 150}));
    EXPECT_TRUE(t->HitTest(150, 152));
  }

  auto t = Ruler(&kline, {100, 180}, {200, 150});
  // Any result other than 0 used here stands for a failed query; the first part of the test ran
  // with 0.
  highLowResult = 1;
  canvas.Clear();
  t->Render(&canvas, &kline);
  t->RenderSelected(&canvas, &kline);
  EXPECT_TRUE(canvas.Empty()) << "a failed query draws nothing, not even handles";

  t->lineColour = 0x00FFFF;
  t->DrawSelected(&canvas, &kline);
  ASSERT_EQ(canvas.segments.size(), 3u) << "while dragged the guides still show";
  EXPECT_EQ(Lines(canvas)[0], (std::array<int, 4>{100, 0, 100, 300}));
  EXPECT_EQ(canvas.segments[0].pen.colour, 0u) << "the guides are black";
  EXPECT_EQ(canvas.segments[2].pen.colour, 0x00FFFFu);
  EXPECT_EQ(canvas.fills.size(), 2u);

  DtCb().GetHighLowFromTime = nullptr;
  canvas.Clear();
  t->Render(&canvas, &kline);
  ASSERT_EQ(canvas.segments.size(), 3u);
  EXPECT_EQ(Lines(canvas)[0], (std::array<int, 4>{100, 175, 100, 180})) << "ends at the point's own price";
}
