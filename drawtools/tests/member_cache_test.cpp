// Figures that keep their member lines from one drawing to the next (average cycle, Fibonacci
// periods, grid, Gann box): a drawing whose inputs are unchanged reuses the members, and any
// change of points, chart rectangle, bar width or properties draws exactly what a new copy of
// the figure draws.
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "chart_fixture.h"
#include "paintor.h"
#include "tools/cycle_tools.h"
#include "tools/fork_tools.h"
#include "tools/gann_tools.h"

namespace {

double g_unit = 8.0;
double Unit() { return g_unit; }

using Drawn = std::vector<std::tuple<int, int, int, int, int, int, unsigned, std::string>>;

// Everything a drawing put on the canvas, in order within each kind.
Drawn Render(CGraphicItem& item, IKLine* k) {
  CRecordingCanvas c;
  item.Render(&c, k);
  Drawn out;
  for (const auto& s : c.segments)
    out.emplace_back(0, s.a.x, s.a.y, s.b.x, s.b.y, s.pen.style * 100 + s.pen.width, s.pen.colour, "");
  for (const auto& t : c.texts) out.emplace_back(1, t.x, t.y, 0, 0, 0, t.colour, t.text);
  for (const auto& f : c.fills) out.emplace_back(2, f.r.left, f.r.top, f.r.right, f.r.bottom, 0, f.colour, "");
  return out;
}

// What a copy made now draws: it has never been drawn, so it builds from scratch.
Drawn Fresh(const CGraphicItem& item, IKLine* k) {
  std::unique_ptr<CGraphicItem> copy(item.Clone());
  return Render(*copy, k);
}

// The address of the first member line, to tell a reused build from a new one.
const void* FirstMember(CGraphicItem& item) {
  if (auto* a = dynamic_cast<CAvgCycle*>(&item)) return a->lines.Size() ? &a->lines[0] : nullptr;
  if (auto* f = dynamic_cast<CFibonacci*>(&item)) return f->lines.Size() ? &f->lines[0] : nullptr;
  if (auto* g = dynamic_cast<CGridLine*>(&item)) return g->lines.Size() ? &g->lines[0] : nullptr;
  if (auto* b = dynamic_cast<CGennBox*>(&item)) return b->rays.Size() ? &b->rays[0] : nullptr;
  return nullptr;
}

class MemberCacheTest : public ChartTest {
 protected:
  void SetUp() override {
    ChartTest::SetUp();
    g_unit = 8.0;
    DtCb().GetUnitLength = Unit;
  }
};

}  // namespace

TEST_F(MemberCacheTest, ChangedInputsRebuildUnchangedOnesReuse) {
  struct Case {
    int tool;
    std::vector<DtPoint> points;
  };
  const Case cases[] = {{9, {{40, 150}, {70, 150}}},                 // average cycle
                        {11, {{60, 200}}},                            // Fibonacci periods
                        {17, {{100, 100}, {180, 140}, {200, 160}}},  // grid
                        {14, {{100, 200}, {220, 90}}}};               // Gann box
  const std::vector<std::pair<std::string, std::function<void(CGraphicItem&)>>> changes = {
      {"offset", [](CGraphicItem& it) { it.Offset(15, -10); }},
      {"last point", [](CGraphicItem& it) { it.MovePoint(it.screenPoints.back().x + 20, it.screenPoints.back().y + 7,
                                                         it.PointCount() - 1); }},
      {"properties", [](CGraphicItem& it) {
         it.lineColour = 0x123456;
         it.penStyle = 2;
         it.penWidth = 3;
       }},
      {"chart rectangle", [](CGraphicItem&) { FakeChart::rect = {10, 20, 330, 260}; }},
      {"scrolled", [](CGraphicItem&) { FakeChart::scroll = 25; }},
      {"bar width", [](CGraphicItem&) { g_unit = 5.0; }},
  };
  for (const Case& c : cases) {
    InstallFakeChart();
    DtCb().GetUnitLength = Unit;
    g_unit = 8.0;
    std::unique_ptr<CGraphicItem> item(DtMakeTool(c.tool));
    ASSERT_TRUE(item) << c.tool;
    item->SetKLine(&kline);
    item->lineColour = 0x0000FF;
    for (DtPoint p : c.points) item->AddPoint(p.x, p.y);
    ASSERT_TRUE(item->Complete()) << c.tool;

    const Drawn first = Render(*item, &kline);
    ASSERT_FALSE(first.empty()) << item->GetName();
    EXPECT_EQ(first, Fresh(*item, &kline)) << item->GetName();
    const void* members = FirstMember(*item);
    ASSERT_NE(members, nullptr) << item->GetName();
    EXPECT_EQ(Render(*item, &kline), first) << item->GetName();
    EXPECT_EQ(FirstMember(*item), members) << item->GetName() << ": unchanged inputs reuse the members";

    for (const auto& change : changes) {
      change.second(*item);
      const Drawn now = Render(*item, &kline);
      EXPECT_EQ(now, Fresh(*item, &kline)) << item->GetName() << " after " << change.first;
      // Hit tests read the members too.
      std::unique_ptr<CGraphicItem> copy(item->Clone());
      Render(*copy, &kline);
      for (int y = 30; y < 300; y += 37)
        for (int x = 5; x < 400; x += 23)
          EXPECT_EQ(item->HitTest(x, y), copy->HitTest(x, y)) << item->GetName() << " after " << change.first << " at "
                                                               << x << "," << y;
    }
  }
}
