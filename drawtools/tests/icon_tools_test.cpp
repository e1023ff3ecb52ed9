/*
 * Checks the golden section, the arrow icons and the text icons against a recording canvas, so
 * expected values are plain pixel numbers. Figures are built directly on the fixture's chart, or
 * created through the painter by mouse presses. An arrow can be hit only after it has been drawn,
 * so the order of drawing and hit testing matters. Clones are checked too, because undo snapshots
 * hold them.
 */
#include <memory>

#include "chart_fixture.h"
#include "paintor.h"
#include "tools/icon_tools.h"

namespace {

// The trailing arguments go to the constructor of T, such as an arrow's kind or an icon's text.
template <class T, class... A>
std::unique_ptr<T> Make(IKLine* k, std::initializer_list<DtPoint> pts, A... args) {
  std::unique_ptr<T> t(new T(args...));
  t->SetKLine(k);
  for (DtPoint p : pts) t->AddPoint(p.x, p.y);
  return t;
}

}  // namespace

// Levels are spaced over the 200 pixels between the two points and lose their fraction: 61.8% of
// 200 is 123.6, so that level is at 223. Five of the seven levels get a label, so the fourth label
// belongs to the fifth row.
TEST_F(ChartTest, GoldenSectionLevelsAndLabels) {
  auto g = Make<CGoldenSection>(&kline, {{50, 100}, {250, 300}});
  g->Render(&canvas, &kline);
  ASSERT_EQ(canvas.segments.size(), 7u);
  const int rows[7] = {100, 138, 176, 200, 223, 261, 300};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(canvas.segments[i].a.y, rows[i]) << i;
  ASSERT_EQ(canvas.texts.size(), 5u);
  EXPECT_EQ(canvas.texts[3].text, "61.8%");
  EXPECT_EQ(canvas.texts[3].x, 55);
  EXPECT_EQ(canvas.texts[3].y, 223);
  EXPECT_TRUE(g->HitTest(150, 202));

  g->MovePoint(250, 200, 1);  // moving B alone re-spaces the levels
  // With B at y 200 the middle level is halfway between 100 and 200.
  EXPECT_EQ(g->levels[3].screenPoints[0].y, 150);
  g->Offset(10, 10);  // moving the whole figure keeps them
  EXPECT_EQ(g->levels[3].screenPoints[0].y, 160);
  EXPECT_EQ(g->levels[6].screenPoints[1], (DtPoint{260, 210}));
  EXPECT_EQ(g->keyPoints[1].time, 260);

  canvas.Clear();
  std::unique_ptr<CGraphicItem> c(g->Clone());
  c->Render(&canvas, &kline);
  EXPECT_EQ(canvas.segments.size(), 7u);
  EXPECT_TRUE(c->HitTest(150, 162));
}

TEST_F(ChartTest, ArrowsKeepTheirColoursAndHitRectangles) {
  CPaintor p;
  // Differs from both arrow colours, so an arrow that took the painter's default would be caught.
  p.lineColour = 0x123456;
  for (int tool : {28, 29}) {
    ASSERT_EQ(p.CreateGraph(tool), 1);
    p.LButtonDown(100, 100);
    p.LButtonUp(100, 100);
  }
  ASSERT_EQ(p.items.GetSize(), 2);
  EXPECT_EQ(p.items.GetAt(0)->lineColour, 0x0000FFu);
  EXPECT_EQ(p.items.GetAt(1)->lineColour, 0x00FF00u);

  auto up = Make<CArrowIcon>(&kline, {{100, 100}}, 1);
  EXPECT_FALSE(up->HitTest(100, 100)) << "no hit rectangle before the first drawing";
  up->Render(&canvas, &kline);
  ASSERT_EQ(canvas.polygons.size(), 1u);
  EXPECT_EQ(canvas.polygons[0].points[2], (DtPoint{100, 95}));
  // The far edges do not count as inside: 109 hits and 110 misses.
  EXPECT_TRUE(up->HitTest(100, 109));
  EXPECT_FALSE(up->HitTest(100, 110));
  EXPECT_FALSE(up->HitTest(105, 100));

  auto down = Make<CArrowIcon>(&kline, {{100, 100}}, 2);
  down->handleColour = 0xAA;
  down->RenderSelected(&canvas, &kline);
  EXPECT_TRUE(down->HitTest(100, 90));
  EXPECT_FALSE(down->HitTest(100, 105));
  ASSERT_EQ(canvas.segments.size(), 4u);
  EXPECT_EQ(canvas.segments[0].pen.colour, 0xAAu);

  std::unique_ptr<CArrowIcon> c(static_cast<CArrowIcon*>(down->Clone()));
  EXPECT_EQ(c->kind, 2);
  // The original was hit at this point; a copy has no rectangle until it is drawn itself.
  EXPECT_FALSE(c->HitTest(100, 90));
}

// A break at the very end adds no empty line, a blank line inside is kept, and empty text still
// gives one line.
TEST(CharIcon, TextIsSplitIntoLines) {
  struct { const char* text; std::vector<std::string> lines; } cases[] = {
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\n\nb", {"a", "", "b"}},
      {"", {""}},
      {"\n", {""}},
      {"abc", {"abc"}},
  };
  for (const auto& c : cases) EXPECT_EQ(CCharIcon(c.text).lines, c.lines) << c.text;
  EXPECT_EQ(CCharIcon("a\r\nb").text, "a\nb");
}

TEST_F(ChartTest, TextIconBlockIsCentredOnItsPoint) {
  auto t = Make<CCharIcon>(&kline, {{100, 100}}, std::string("12345\nx\nabc"));
  // The text size must be known before drawing: the longest line is 5 * 6 = 30 wide and three
  // lines are 36 high. Centred on (100, 100) that spans 85 to 115 and 82 to 118; the hit rectangle
  // is 2 larger on each side.
  canvas.charWidth = 6;
  canvas.lineHeight = 12;
  t->Render(&canvas, &kline);
  EXPECT_EQ(t->hit.left, 83);
  EXPECT_EQ(t->hit.top, 80);
  EXPECT_EQ(t->hit.right, 117);
  EXPECT_EQ(t->hit.bottom, 120);
  ASSERT_EQ(canvas.texts.size(), 3u);
  EXPECT_EQ(canvas.texts[1].x, 84);
  EXPECT_EQ(canvas.texts[1].y, 92);

  CPaintor p;
  ASSERT_EQ(p.CreateCharIcon("note"), 1);
  p.LButtonDown(50, 50);
  ASSERT_EQ(p.items.GetSize(), 1);
  EXPECT_EQ(p.items.GetAt(0)->GetName(), "CharIcon");
  DtFont big;
  big.height = 30;
  p.Draw(&canvas);
  p.LButtonDown(50, 50);
  EXPECT_EQ(p.ApplyProperties({1, 2, 0, 1}, &big, false), 1);
  EXPECT_EQ(p.items.GetAt(0)->font.height, 30);
}

TEST_F(ChartTest, AWholeChosenFontIsDrawnClonedAndKeptByUndo) {
  DtFont f;
  f.height = -19;
  f.width = 8;
  f.escapement = f.orientation = 0;
  f.weight = 700;
  f.italic = f.underline = f.strikeOut = 1;
  f.charSet = 0;
  f.outPrecision = 3;
  f.clipPrecision = 2;
  f.quality = 1;
  f.pitchAndFamily = 34;
  f.face = "Arial";
  CPaintor p;
  ASSERT_EQ(p.CreateCharIcon("a"), 1);
  EXPECT_EQ(p.ApplyProperties({0xFF0000, 0, 0, 1}, &f, false), 1);
  p.LButtonDown(50, 50);  // finished: snapshot 0 holds a clone
  ASSERT_EQ(p.items.GetSize(), 1);
  EXPECT_EQ(p.items.GetAt(0)->font, f);
  std::unique_ptr<CGraphicItem> copy(p.items.GetAt(0)->Clone());
  EXPECT_EQ(copy->font, f);
  p.Draw(&canvas);
  ASSERT_FALSE(canvas.texts.empty());
  EXPECT_EQ(canvas.texts[0].font, f) << "drawn with every field chosen";

  // The first snapshot cannot be undone, so a second figure is needed before a step back can
  // restore the icon from snapshot 0.
  ASSERT_EQ(p.CreateGraph(4), 1);
  p.LButtonDown(10, 200);
  ASSERT_EQ(p.CanPreStep(), 1);
  p.PreStep();
  ASSERT_EQ(p.items.GetSize(), 1);
  EXPECT_EQ(p.items.GetAt(0)->font, f);
}
