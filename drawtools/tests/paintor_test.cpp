/*
 * Drives the painter the way a chart window would, with presses, moves, releases and keys, and
 * checks the state it ends in. A figure starts with CreateGraph, collects points from the mouse
 * and goes into items when it is finished, which also records a snapshot for undo. A press on a
 * finished figure selects it, hides the original for the time being and keeps a ghost at the old
 * place until the release. The last tests run random events and check that each symbol has a
 * painter of its own.
 */
#include <memory>
#include <random>

#include "chart_fixture.h"
#include "paintor.h"
#include "paintor_map.h"

namespace {

// The test framework builds a new fixture for each test, so p starts with no figures and an empty
// history every time.
class PaintorTest : public ChartTest {
 protected:
  // A two-point figure by press, drag and release.
  void Drag(int tool, DtPoint a, DtPoint b) {
    // A failed ASSERT leaves only this helper; the calling test goes on with its next line.
    ASSERT_EQ(p.CreateGraph(tool), 1);
    EXPECT_EQ(p.LButtonDown(a.x, a.y), 1);
    EXPECT_EQ(p.MouseMove(b.x, b.y), 1);
    p.LButtonUp(b.x, b.y);
  }
  void Click(int x, int y) {
    p.LButtonDown(x, y);
    p.LButtonUp(x, y);
  }
  CPaintor p;
};

}  // namespace

TEST_F(PaintorTest, TwoPointFigureByDragOrByClickMoveClick) {
  Drag(2, {10, 10}, {100, 100});
  ASSERT_EQ(p.items.GetSize(), 1);
  EXPECT_EQ(p.state, CPaintor::kIdle);
  EXPECT_EQ(p.items.GetAt(0)->screenPoints[1], (DtPoint{100, 100}));
  EXPECT_EQ(p.items.GetAt(0)->lineColour, 0x0000FFu);

  ASSERT_EQ(p.CreateGraph(1), 1);
  EXPECT_EQ(p.LButtonDown(200, 10), 1);
  // The release at the place of the press finishes nothing. The figure stays under construction,
  // the moves drag its second point along, and the next press fixes that point.
  EXPECT_EQ(p.LButtonUp(200, 10), 0);
  EXPECT_EQ(p.MouseMove(210, 20), 1);
  EXPECT_EQ(p.MouseMove(250, 60), 1);
  EXPECT_EQ(p.state, CPaintor::kCreating);
  EXPECT_EQ(p.LButtonDown(250, 60), 1);
  ASSERT_EQ(p.items.GetSize(), 2);
  EXPECT_EQ(p.items.GetAt(1)->screenPoints[1], (DtPoint{250, 60}));
  EXPECT_EQ(p.history.size(), 2u);
}

// One point completes these tools on the press, so the release that follows must not start or
// change anything.
TEST_F(PaintorTest, OnePointToolIsFinishedByItsFirstClick) {
  for (int tool : {4, 5}) {
    ASSERT_EQ(p.CreateGraph(tool), 1);
    EXPECT_EQ(p.LButtonDown(50, 60), 1);
    EXPECT_EQ(p.state, CPaintor::kIdle);
    p.LButtonUp(50, 60);
  }
  EXPECT_EQ(p.items.GetSize(), 2);
}

TEST_F(PaintorTest, PressOutsideIsIgnoredAndReleaseOutsideKeepsTheDrag) {
  Drag(1, {10, 10}, {100, 100});
  EXPECT_EQ(p.LButtonDown(500, 10), 0);
  EXPECT_EQ(p.state, CPaintor::kIdle);
  // The press is on the line but away from its ends, so the whole figure is selected rather than
  // one key point.
  EXPECT_EQ(p.LButtonDown(50, 50), 1);
  EXPECT_EQ(p.state, CPaintor::kSelected);
  EXPECT_EQ(p.items.GetAt(0)->visible, 0);
  ASSERT_NE(p.ghost, nullptr);
  EXPECT_EQ(p.ghost->lineColour, 0x00FF00u);
  EXPECT_EQ(p.LButtonUp(500, 50), 0);
  EXPECT_EQ(p.buttonDown, 1);
  EXPECT_EQ(p.MouseMove(60, 55), 1) << "last point is the release outside";
  // The release outside does not end the drag, but its position is remembered. The next move
  // therefore counts from (500, 50) to (60, 55), which is -440 and +5.
  EXPECT_EQ(p.items.GetAt(0)->screenPoints[0], (DtPoint{10 - 440, 10 + 5}));
}

TEST_F(PaintorTest, SelectionAndKeyPointGrab) {
  Drag(1, {10, 100}, {300, 100});
  Drag(1, {10, 102}, {300, 102});  // overlaps the first
  // The lines are at y 100 and 102, so 101 is within reach of both.
  EXPECT_EQ(p.LButtonDown(150, 101), 1);
  EXPECT_EQ(p.selectedIndex, 0) << "the oldest figure under the mouse wins";
  p.LButtonUp(150, 101);

  // With the figure already selected, a press at one of its ends takes hold of that key point, and
  // the move changes this end alone.
  EXPECT_EQ(p.LButtonDown(300, 100), 1);
  EXPECT_EQ(p.state, CPaintor::kKeyPoint);
  EXPECT_EQ(p.keyPointIndex, 1);
  EXPECT_EQ(p.MouseMove(300, 200), 1);
  p.LButtonUp(300, 200);
  EXPECT_EQ(p.items.GetAt(0)->screenPoints[1], (DtPoint{300, 200}));
  EXPECT_EQ(p.state, CPaintor::kKeyPoint) << "the figure stays selected";

  // The first line is now near y 148 at x = 150 and the second at 102, so y 20 misses both.
  EXPECT_EQ(p.LButtonDown(150, 20), 1) << "a press on nothing deselects";
  EXPECT_EQ(p.state, CPaintor::kIdle);
  EXPECT_EQ(p.selectedIndex, -1);
  EXPECT_EQ(p.items.GetAt(0)->visible, 1);
  EXPECT_EQ(p.ghost, nullptr);
}

// The history holds one snapshot per finished figure, and historyIndex names the one being shown.
// Steps beyond either end leave it unchanged.
TEST_F(PaintorTest, UndoRedoHistory) {
  Drag(1, {10, 10}, {100, 100});
  EXPECT_EQ(p.CanPreStep(), 0) << "the first change cannot be undone";
  Drag(1, {10, 200}, {100, 250});
  Drag(1, {200, 10}, {300, 100});
  ASSERT_EQ(p.history.size(), 3u);

  p.PreStep();
  p.PreStep();
  EXPECT_EQ(p.items.GetSize(), 1);
  EXPECT_EQ(p.historyIndex, 0);
  p.PreStep();
  EXPECT_EQ(p.historyIndex, 0);
  EXPECT_EQ(p.CanNextStep(), 1);
  p.NextStep();
  EXPECT_EQ(p.items.GetSize(), 2);
  p.PreStep();

  // The index is back at 0, so a new figure drops snapshots 1 and 2 and becomes snapshot 1,
  // leaving two in all.
  Drag(2, {50, 150}, {60, 160});
  EXPECT_EQ(p.history.size(), 2u) << "newer snapshots are dropped";
  EXPECT_EQ(p.CanNextStep(), 0);
  p.NextStep();
  EXPECT_EQ(p.historyIndex, 1);

  // The snapshot is a deep copy: changing a figure leaves it alone.
  p.items.GetAt(0)->Offset(5, 5);
  EXPECT_EQ(p.history[1]->items->GetAt(0)->screenPoints[0], (DtPoint{10, 10}));
}

TEST_F(PaintorTest, ClickWithoutMoveRecordsNothingAndOnePixelRecordsOne) {
  Drag(1, {10, 10}, {100, 100});
  Click(50, 50);
  EXPECT_EQ(p.history.size(), 1u);
  // A drag of a single pixel is already a change and needs its own snapshot, unlike the plain
  // click above.
  p.LButtonDown(50, 50);
  p.MouseMove(51, 50);
  p.LButtonUp(51, 50);
  EXPECT_EQ(p.history.size(), 2u);
}

TEST_F(PaintorTest, DeleteKeysRemoveTheSelectedFigureWithoutASnapshot) {
  struct { char key; int want; } cases[] = {{0x41, 0}, {46, 1}, {8, 1}};
  for (const auto& c : cases) {
    // Each case needs its own painter, because a successful delete removes the only figure.
    CPaintor q;
    q.CreateGraph(1);
    q.LButtonDown(10, 10);
    q.MouseMove(100, 100);
    q.LButtonUp(100, 100);
    q.LButtonDown(50, 50);
    q.LButtonUp(50, 50);
    EXPECT_EQ(q.KeyDown(c.key), c.want) << int(c.key);
    // A key that deletes returns 1 and leaves no figure; any other key in the table returns 0 and
    // leaves one.
    EXPECT_EQ(q.items.GetSize(), 1 - c.want);
    EXPECT_EQ(q.history.size(), 1u);
    if (c.want) {
      EXPECT_EQ(q.KeyDown(c.key), 0) << "nothing selected any more";
    }
  }
  EXPECT_EQ(p.KeyDown(46), 0);
}

TEST_F(PaintorTest, CreateGraphWithNoOrUnknownTool) {
  Drag(1, {10, 10}, {100, 100});
  p.LButtonDown(50, 50);
  p.LButtonUp(50, 50);
  // Tool 0 leaves the selection alone. An unknown id also returns 0 but clears the selection
  // first, so the hidden figure has to become visible again.
  EXPECT_EQ(p.CreateGraph(0), 0);
  EXPECT_EQ(p.state, CPaintor::kSelected);
  EXPECT_EQ(p.CreateGraph(30), 0);
  EXPECT_EQ(p.state, CPaintor::kIdle);
  EXPECT_EQ(p.currentItem, nullptr);
  EXPECT_EQ(p.items.GetAt(0)->visible, 1);
  EXPECT_EQ(p.toolId, 0);
}

TEST_F(PaintorTest, UndoDeletesAFigureUnderConstruction) {
  Drag(1, {10, 10}, {100, 100});
  Drag(1, {10, 200}, {100, 250});
  p.CreateGraph(2);
  p.LButtonDown(5, 5);
  p.MouseMove(20, 20);
  // One step does two things: it throws away the unfinished figure and goes back from the second
  // snapshot to the first, so one figure remains.
  p.PreStep();
  EXPECT_EQ(p.state, CPaintor::kIdle);
  EXPECT_EQ(p.currentItem, nullptr);
  EXPECT_EQ(p.items.GetSize(), 1);
}

TEST_F(PaintorTest, AbandonedRubberBandDoesNotCarryIntoTheNextFigure) {
  p.CreateGraph(1);
  p.LButtonDown(5, 5);
  p.MouseMove(20, 20);  // rubber-band point appended
  p.CreateGraph(1);
  p.LButtonDown(50, 50);
  p.LButtonUp(50, 50);
  // The second figure has one point before this move and must have two after it. Anything left
  // over from the abandoned figure would show as a wrong count or a changed start point.
  p.MouseMove(80, 90);
  ASSERT_NE(p.currentItem, nullptr);
  ASSERT_EQ(p.currentItem->PointCount(), 2);
  EXPECT_EQ(p.currentItem->screenPoints[0], (DtPoint{50, 50}));
}

TEST_F(PaintorTest, MouseIsIgnoredWithoutAChartRectangle) {
  Drag(1, {10, 10}, {100, 100});
  DtCb().GetKLineRect = nullptr;
  EXPECT_EQ(p.LButtonDown(50, 50), 0);
  EXPECT_EQ(p.MouseMove(60, 60), 0);
  EXPECT_EQ(p.LButtonUp(60, 60), 0);
  // Choosing a tool needs no chart rectangle, but placing a point does, so the press that follows
  // is refused.
  EXPECT_EQ(p.CreateGraph(1), 1);
  EXPECT_EQ(p.LButtonDown(0, 0), 0);
}

TEST_F(PaintorTest, DrawShowsSelectedFigureWithHandlesAndGhostWhileDragging) {
  Drag(1, {10, 10}, {100, 100});
  p.CreateGraph(4);
  Click(0, 0);  // one point: finished by the press
  canvas.Clear();
  p.Draw(&canvas);
  EXPECT_EQ(canvas.segments.size(), 2u);
  EXPECT_TRUE(canvas.fills.empty());

  p.LButtonDown(50, 50);
  p.MouseMove(60, 50);
  canvas.Clear();
  p.Draw(&canvas);
  // horizontal line, the ghost at the old place, then the dragged figure
  ASSERT_EQ(canvas.segments.size(), 3u);
  // Drawing order matters here: resting figures come first, then the ghost, and the dragged figure
  // last so that it lies on top.
  EXPECT_EQ(canvas.segments[1].pen.colour, 0x00FF00u);
  EXPECT_EQ(canvas.segments[2].pen.colour, 0x0000FFu);
  EXPECT_EQ(canvas.fills.size(), 2u);
  p.LButtonUp(60, 50);
  EXPECT_EQ(p.ghost, nullptr);
}

TEST_F(PaintorTest, PropertiesApplyToTheSelectedFigureAndOptionallyTheDefaults) {
  // The four values are line colour, handle colour, pen style and pen width. The last argument
  // also makes them the painter's defaults, but only if there is a figure to apply them to.
  EXPECT_EQ(p.ApplyProperties({1, 2, 3, 4}, nullptr, true), 0);
  EXPECT_EQ(p.lineColour, 0x0000FFu) << "nothing selected: the defaults stay";
  Drag(1, {10, 10}, {100, 100});
  p.LButtonDown(50, 50);
  const size_t steps = p.history.size();
  EXPECT_EQ(p.ApplyProperties({1, 2, 3, 4}, nullptr, false), 1);
  CGraphicItem* item = p.items.GetAt(0);
  EXPECT_EQ(item->lineColour, 1u);
  EXPECT_EQ(item->handleColour, 2u);
  EXPECT_EQ(item->penStyle, 3);
  EXPECT_EQ(item->penWidth, 4);
  // The figure has width 4 while the default for new figures stays at 1.
  EXPECT_EQ(p.penWidth, 1);
  EXPECT_EQ(p.ApplyProperties({5, 6, 1, 2}, nullptr, true), 1);
  EXPECT_EQ(p.lineColour, 5u);
  EXPECT_EQ(p.handleColour, 6u);
  EXPECT_EQ(p.penStyle, 1);
  EXPECT_EQ(p.penWidth, 2);
  EXPECT_EQ(p.history.size(), steps) << "no snapshot";

  // A font reaches a text icon only, whole.
  DtFont f;
  f.face = "Arial";
  f.height = -20;
  f.width = 7;
  f.weight = 700;
  f.italic = f.underline = f.strikeOut = 1;
  f.quality = 2;
  f.pitchAndFamily = 34;
  EXPECT_EQ(p.ApplyProperties({5, 6, 1, 2}, &f, false), 1);
  EXPECT_NE(item->font, f);
  ASSERT_EQ(p.CreateCharIcon("abc"), 1);
  // The icon has no point yet, but the figure under construction can take properties as well as a
  // selected one.
  EXPECT_EQ(p.ApplyProperties({5, 6, 1, 2}, &f, false), 1);
  EXPECT_EQ(p.currentItem->font, f);
}

TEST_F(PaintorTest, RandomEventStormKeepsTheControllerSound) {
  // The fixed seed repeats the same sequence of events on every run, so a failure can be
  // reproduced.
  std::mt19937 rng(7);
  for (int i = 0; i < 4000; ++i) {
    // The range is -60 to 459 by -60 to 359, so some events fall outside the 400 by 300 chart on
    // each side. The cast comes before the subtraction to keep the arithmetic signed.
    const int x = static_cast<int>(rng() % 520) - 60, y = static_cast<int>(rng() % 420) - 60;
    switch (rng() % 10) {
      // Ids run from 0 to 33 and so include 0 and unknown tools.
      case 0: p.CreateGraph(static_cast<int>(rng() % 34)); break;
      case 1: case 2: p.LButtonDown(x, y); break;
      case 3: case 4: case 5: p.MouseMove(x, y); break;
      case 6: case 7: p.LButtonUp(x, y); break;
      case 8: p.KeyDown(rng() % 2 ? 46 : 8); break;
      default: (rng() % 2) ? p.PreStep() : p.NextStep(); break;
    }
    if (i % 50 == 0) p.Draw(&canvas);
    ASSERT_TRUE(p.state >= 0 && p.state <= 3);
    // While a figure is selected, the index and the pointer must name the same figure, also after
    // undo, redo and deletion have replaced or removed items.
    if (p.state == CPaintor::kSelected || p.state == CPaintor::kKeyPoint) {
      ASSERT_EQ(p.items.GetAt(p.selectedIndex), p.currentItem);
    }
  }
}

TEST_F(ChartTest, ControllersArePerSymbolCodeCaseSensitive) {
  CPaintorMap& m = DtPaintors();
  m.SetCurSymbol(L"AG");
  CPaintor* ag = m.Current();
  ASSERT_NE(ag, nullptr);
  ag->CreateGraph(4);
  ag->LButtonDown(10, 10);
  m.SetCurSymbol(L"AG");
  EXPECT_EQ(m.Current(), ag);
  EXPECT_EQ(ag->items.GetSize(), 1);
  m.SetCurSymbol(L"ag");
  EXPECT_NE(m.Current(), ag);
  EXPECT_EQ(m.Current()->items.GetSize(), 0);
  m.SetCurSymbol(nullptr);
  // A null symbol adds no entry. The count holds only if nothing else has put a symbol into this
  // map before.
  EXPECT_EQ(m.Size(), 2u);
}
