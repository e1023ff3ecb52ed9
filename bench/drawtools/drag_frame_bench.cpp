// One drag frame (a mouse move, then a full draw) on a chart holding 320 figures, ten of each
// tool kind, through a canvas that throws its calls away; beside it, in the same loop, a
// replay of the very drawing calls those figures make, recorded once: the floor any drawing
// pays. The difference is what hit tests, coordinate conversion and geometry cost.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "dt_callbacks.h"
#include "dt_canvas.h"
#include "paintor.h"

namespace {

int YFromValue(double v) { return static_cast<int>(600 - v); }
double ValueFromY(int y) { return 600 - y; }
int XFromTime(int64_t t) { return static_cast<int>(t); }
int64_t* TimeFromX(int64_t* out, int x) {
  *out = x;
  return out;
}
void Rect(DtRect* r) { *r = {0, 0, 800, 600}; }
double Unit() { return 8.0; }
int HighLowAt(const int64_t*, double* h, double* l) {
  *h = 450;
  *l = 400;
  return 0;
}
void Closes(const int* x1, const int* x2, void* array) {
  auto* v = static_cast<std::vector<DtPoint>*>(array);
  for (int x = *x1; x <= *x2; x += 8) v->push_back({x, 250 + (x * 7) % 50});
}
int HighLowBetween(int x1, int x2, DtPoint* h, DtPoint* l) {
  *h = {(x1 + x2) / 2, 200};
  *l = {(x1 + x2) / 2, 300};
  return 1;
}

class CDiscardCanvas : public IDtCanvas {
 public:
  void SelectPen(const DtPen& p) override { benchmark::DoNotOptimize(p); }
  void DeselectPen() override {}
  void MoveTo(int x, int y) override { sink_ += x ^ y; }
  void LineTo(int x, int y) override { sink_ += x ^ y; }
  void Arc(const DtRect& b, DtPoint, DtPoint) override { sink_ += b.left; }
  void FillSolidRect(const DtRect& r, DtColor) override { sink_ += r.left; }
  void TextOut(const DtFont&, const std::string& t, int x, int y, DtColor) override { sink_ += t.size() + x + y; }
  void Polygon(const DtPoint* p, int n, const DtPen&, DtColor) override { sink_ += n ? p[0].x : 0; }
  void FillBrushRect(const DtRect& r, DtColor) override { sink_ += r.top; }
  DtPoint TextExtent(const DtFont&, const std::string& t) override {
    return {static_cast<int32_t>(t.size()) * 6, 12};
  }
  long long sink_ = 0;
};

void Replay(const CRecordingCanvas& rec, IDtCanvas* dc) {
  for (const auto& s : rec.segments) {
    dc->SelectPen(s.pen);
    dc->MoveTo(s.a.x, s.a.y);
    dc->LineTo(s.b.x, s.b.y);
    dc->DeselectPen();
  }
  for (const auto& a : rec.arcs) dc->Arc(a.box, a.start, a.end);
  for (const auto& f : rec.fills) dc->FillSolidRect(f.r, f.colour);
  for (const auto& t : rec.texts) {
    dc->TextExtent(t.font, t.text);
    dc->TextOut(t.font, t.text, t.x, t.y, t.colour);
  }
  for (const auto& p : rec.polygons) dc->Polygon(p.points.data(), static_cast<int>(p.points.size()), p.pen, p.brush);
  for (const auto& f : rec.brushFills) dc->FillBrushRect(f.r, f.colour);
}

// Ten figures of each of the 32 kinds, spread over the chart; the last one made is selected.
void Populate(CPaintor& p) {
  for (int copy = 0; copy < 10; ++copy)
    for (int tool = 1; tool <= 32; ++tool) {
      const int x = 20 + (tool - 1) % 8 * 95 + copy * 3, y = 40 + (tool - 1) / 8 * 130 + copy * 4;
      if (tool == 30 || tool == 31) p.CreateCharIcon(tool == 30 ? "L3" : "note\nline");
      else p.CreateGraph(tool);
      p.LButtonDown(x, y);
      p.MouseMove(x + 40, y + 30);
      p.LButtonUp(x + 40, y + 30);
      if (p.state == CPaintor::kCreating) {  // a third point
        p.MouseMove(x + 10, y + 60);
        p.LButtonDown(x + 10, y + 60);
        p.LButtonUp(x + 10, y + 60);
      }
    }
}

void BM_DragFrame(benchmark::State& state) {
  DtCb() = {YFromValue, XFromTime, ValueFromY, TimeFromX, Unit, Rect, HighLowAt, Closes, HighLowBetween};
  CPaintor p;
  Populate(p);
  if (p.items.GetSize() != 320) state.SkipWithError("not every figure was made");
  // Grab a figure in the middle and keep dragging it.
  CGraphicItem* grabbed = p.items.GetAt(160);
  const DtPoint at = grabbed->screenPoints[0];
  p.LButtonDown(at.x, at.y);
  CRecordingCanvas rec;
  p.Draw(&rec);
  CDiscardCanvas discard;
  double dragSec = 0, replaySec = 0;
  int step = 0;
  for (auto _ : state) {
    const int d = (step++ & 1) ? 1 : -1;
    auto t0 = std::chrono::steady_clock::now();
    p.MouseMove(at.x + (d > 0 ? 1 : 0), at.y);
    p.Draw(&discard);
    auto t1 = std::chrono::steady_clock::now();
    Replay(rec, &discard);
    auto t2 = std::chrono::steady_clock::now();
    dragSec += std::chrono::duration<double>(t1 - t0).count();
    replaySec += std::chrono::duration<double>(t2 - t1).count();
  }
  benchmark::DoNotOptimize(discard.sink_);
  state.counters["frame_us"] = 1e6 * dragSec / static_cast<double>(state.iterations());
  state.counters["replay_us"] = 1e6 * replaySec / static_cast<double>(state.iterations());
  state.counters["ratio"] = dragSec / replaySec;
  state.SetLabel("drag frame vs replay of its drawing calls, goal ratio <= 10");
  p.LButtonUp(at.x, at.y);
  DtCb() = DtCallbacks{};
}

}  // namespace

BENCHMARK(BM_DragFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
