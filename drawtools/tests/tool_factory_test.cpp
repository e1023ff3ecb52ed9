/*
 * Covers the factory in two ways: a table fixes the class name and point count behind each tool
 * id, and two loops push every id through use. One loop plays a user's session through the
 * controller, the other feeds extreme points and chart rectangles directly to the figures. The
 * loops assert little about looks; they rely on the sanitizers to notice bad arithmetic or memory
 * use. A new id has to be added to the table and fall within the loops' range.
 */
#include <memory>

#include "chart_fixture.h"
#include "paintor.h"

TEST(ToolFactory, EveryToolIdMakesItsFigure) {
  // The names are compared letter by letter, so the odd spellings are part of the contract. Ids 24
  // and 26 both report "Circle" although the factory makes different classes for them.
  struct { int id; const char* name; int points; } cases[] = {
      {1, "BeeLine", 2},       {2, "LimitLine", 2},     {3, "RadialLine", 2},   {4, "LevelLine", 1},
      {5, "AplombLine", 1},    {6, "PARALLEL", 3},      {7, "GoldenSection", 2}, {8, "Percent", 2},
      {9, "AvgCycle", 2},      {10, "SymmetryLine", 2}, {11, "Fibonacci", 1},   {12, "TiimeRuler", 2},
      {13, "GennAngle", 2},    {14, "GennBox", 2},      {15, "SpeedLine", 2},   {16, "Andrew", 3},
      {17, "GridLine", 3},     {18, "Rectangle", 2},    {19, "Triangle", 3},    {20, "RectBox", 2},
      {21, "RegressLine", 2},  {22, "RegressStrap", 2}, {23, "RegressChannel", 2}, {24, "Circle", 2},
      {25, "Ellipse", 2},      {26, "Circle", 2},       {27, "SineGraphic", 2}, {28, "ArrowIcon", 1},
      {29, "ArrowIcon", 1},    {32, "Channels", 3},
  };
  for (const auto& c : cases) {
    std::unique_ptr<CGraphicItem> item(DtMakeTool(c.id));
    ASSERT_NE(item, nullptr) << c.id;
    EXPECT_EQ(item->GetName(), c.name) << c.id;
    EXPECT_EQ(item->keyPointCount, c.points) << c.id;
  }
  for (int id : {0, 30, 31, 33, -1, 1000}) EXPECT_EQ(DtMakeTool(id), nullptr) << id;
}

// Every tool made, selected, dragged, copied into the history, undone and redone through the
// controller, then deleted: what a user does with each figure, under the sanitizers.
TEST_F(ChartTest, EveryToolLivesThroughTheController) {
  for (int id = 1; id <= 32; ++id) {
    if (id == 30 || id == 31) continue;
    CPaintor p;
    ASSERT_EQ(p.CreateGraph(id), 1) << id;
    // Taken before the first press, while the figure is still under construction as currentItem.
    const int need = p.currentItem->keyPointCount;
    p.LButtonDown(120, 120);
    p.LButtonUp(120, 120);
    if (need >= 2) {
      p.MouseMove(200, 160);
      p.LButtonDown(200, 160);
      p.LButtonUp(200, 160);
    }
    if (need >= 3) {
      p.MouseMove(220, 220);
      p.LButtonDown(220, 220);
      p.LButtonUp(220, 220);
    }
    // After its last point the figure must have moved into the list and the controller must be
    // idle again, or the next CreateGraph would start from the wrong state.
    ASSERT_EQ(p.items.GetSize(), 1) << id;
    EXPECT_EQ(p.state, CPaintor::kIdle) << id;
    p.Draw(&canvas);
    p.CreateGraph(1);  // a second figure, so there is something to undo
    p.LButtonDown(10, 280);
    p.MouseMove(60, 290);
    p.LButtonUp(60, 290);
    p.PreStep();
    EXPECT_EQ(p.items.GetSize(), 1) << id;
    p.NextStep();
    EXPECT_EQ(p.items.GetSize(), 2) << id;
    p.Draw(&canvas);
    // Fetched only after undo and redo, since both change the list and an earlier pointer might no
    // longer be the item in it.
    CGraphicItem* first = p.items.GetAt(0);
    int selected = -1;
    // A press can miss or pick the second figure, so each key point is tried until figure 0 is the
    // selected one. A press that did not select it is released before the next try. If none does,
    // the drag and delete below are skipped.
    for (const DtPoint& pt : first->screenPoints) {
      if (p.LButtonDown(pt.x, pt.y) && p.selectedIndex == 0) {
        selected = 0;
        break;
      }
      p.LButtonUp(pt.x, pt.y);
    }
    if (selected == 0) {
      p.MouseMove(first->screenPoints[0].x + 3, first->screenPoints[0].y + 3);
      p.Draw(&canvas);
      p.LButtonUp(first->screenPoints[0].x, first->screenPoints[0].y);
      p.Draw(&canvas);
      EXPECT_EQ(p.KeyDown(46), 1) << id;
    }
  }
}

// Extreme and degenerate points for every tool: nothing may overflow, divide by zero or loop
// without end (the sanitizers watch), whatever the chart reports.
TEST_F(ChartTest, EveryToolSurvivesExtremeAndDegeneratePoints) {
  // Written as a subtraction because 2147483648 does not fit an int, so the minimum cannot be
  // spelled as one negated int literal.
  const int big = 2147483647, small = -2147483647 - 1;
  const std::vector<std::vector<DtPoint>> sets = {
      {{big, big}, {small, small}, {big, small}},
      {{0, 0}, {0, 0}, {0, 0}},
      {{small, 5}, {big, 5}, {0, big}},
      {{100, 100}, {100, 101}, {101, 100}},
  };
  // An ordinary chart, one with its sides swapped, an empty one, and one whose width overflows an
  // int.
  const DtRect rects[] = {{0, 0, 400, 300}, {400, 300, 0, 0}, {0, 0, 0, 0}, {small, small, big, big}};
  for (int id = 1; id <= 32; ++id) {
    for (const auto& pts : sets) {
      std::unique_ptr<CGraphicItem> item(DtMakeTool(id));
      if (!item) continue;
      item->SetKLine(&kline);
      // At least three points are offered to every figure, also to those that need fewer.
      for (const DtPoint& p : pts) item->AddPoint(p.x, p.y);
      for (const DtRect& r : rects) {
        FakeChart::rect = r;
        canvas.Clear();
        item->Render(&canvas, &kline);
        item->RenderSelected(&canvas, &kline);
        item->DrawSelected(&canvas, &kline);
        item->HitTest(pts[0].x, pts[0].y);
        item->HitTest(0, 0);
        item->HitKeyPoint(big, small);
        // These changes stay on the item, so the later rectangles meet a figure already pushed to
        // the limits.
        item->MovePoint(big, small, 0);
        item->Offset(big, small);
        std::unique_ptr<CGraphicItem> copy(item->Clone());
        copy->Render(&canvas, &kline);
        // The canvas was cleared for this rectangle, so the bound covers the four drawings of one
        // round, the copy's included.
        ASSERT_LE(canvas.segments.size(), 200000u) << id;
      }
    }
  }
}
