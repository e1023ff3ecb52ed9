/*
 * Clips lines to the chart, draws what is left of them and tells whether a pointer is on them. The
 * segment and the ray cut the clipped line further in ComputeDrawn and keep the result in x1 to
 * y2, which their hit test reads, so drawing comes before hit testing. The horizontal and vertical
 * lines hold one anchor and leave painting and hit testing to an inner straight line, which
 * PlaceInner must set up again after the anchor moves.
 */
#include "line_tools.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "../dt_callbacks.h"

namespace {

// Treats the line as endless and measures the distance straight up or down, not at right angles.
// From (0, 0) to (100, 50), column 40 gives row 20, so a tolerance of 3 accepts rows 17 to 23.
bool LineHit(const CGraphicItem& item, int x, int y) {
  if (item.screenPoints.size() < 2 || item.keyPoints.size() < 2) return false;
  const long long t = DtLineTolerance(item.penWidth);
  const DtPoint p = item.screenPoints[0], q = item.screenPoints[1];
  // A vertical line is judged by column here, because LineYAtX would give p.y for it in every
  // column.
  if (p.x == q.x) return std::llabs(static_cast<long long>(x) - p.x) <= t;
  const long long yl = DtTrunc(LineYAtX(x, p.x, p.y, q.x, q.y));
  return yl - t <= y && y <= yl + t;
}

}  // namespace

// ---- straight line ----

void CBeeLine::DrawLine(IDtCanvas* dc, DtPoint a, DtPoint b) const {
  if (!dc) return;
  dc->SelectPen(Pen());
  dc->MoveTo(a.x, a.y);
  dc->LineTo(b.x, b.y);
  dc->DeselectPen();
}

void CBeeLine::DrawAngleLabel(IDtCanvas* dc, DtPoint a, DtPoint b) {
  if (a.x != b.x) {
    // Widening before the subtraction keeps far-apart points from overflowing int. The absolute
    // value drops the direction, so (0, 0) to (100, 100) and (0, 100) to (100, 0) both read 45.0.
    double deg = std::fabs(std::atan(static_cast<double>(static_cast<long long>(a.y) - b.y) /
                                     static_cast<double>(static_cast<long long>(a.x) - b.x))) *
                 180.0 / 3.1415926535;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f'", deg);
    label = buf;
  }
  const int mx = DtTrunc(a.x + (static_cast<double>(b.x) - a.x) / 2);
  const int my = DtTrunc(a.y + (static_cast<double>(b.y) - a.y) / 2);
  DrawItemText(font, dc, label, mx, my, lineColour);
}

bool CBeeLine::HitTest(int x, int y) { return LineHit(*this, x, y); }

CGraphicItem* CBeeLine::Clone() const {
  CBeeLine* c = new CBeeLine(showLabel);
  CopyCloneProps(c);
  return c;
}

void CBeeLine::DrawShape(IDtCanvas* dc, IKLine*) {
  if (!visible || PointCount() < 2) return;
  const DtClip& clip = ClipToChart(DtKLineRect());
  if (clip.count == 2) DrawLine(dc, clip.c1, clip.c2);
}

void CBeeLine::DrawSelected(IDtCanvas* dc, IKLine* k) {
  SetKLine(k);
  if (!k || PointCount() < 2) return;
  const DtRect chart = DtKLineRect();
  DtClip clip = ClipLine(screenPoints[0], screenPoints[1], chart);
  if (clip.count == 2) {
    DrawLine(dc, clip.c1, clip.c2);
    if (showLabel) DrawAngleLabel(dc, clip.c1, clip.c2);
  }
  DrawHandles(dc, chart, 2);
}

// ---- segment ----

bool CLimitLine::HitTest(int x, int y) {
  // LineHit knows no ends, so the box around the part last drawn bounds the segment first. The far
  // edges are exclusive: columns 10 to 50 with a tolerance of 3 accept 7 to 52.
  const long long t = DtLineTolerance(penWidth);
  long long l = x1, r = x2, top = y1, bottom = y2;
  if (l > r) std::swap(l, r);
  if (top > bottom) std::swap(top, bottom);
  if (!(x >= l - t && x < r + t && y >= top - t && y < bottom + t)) return false;
  return LineHit(*this, x, y);
}

CGraphicItem* CLimitLine::Clone() const {
  CLimitLine* c = new CLimitLine();
  CopyCloneProps(c);
  return c;
}

// Starts from the endless line's two border crossings and puts an end point of the segment in
// place of a crossing where that end is inside the chart. With a chart from 0 to 100, (-50, 50) to
// (50, 50) is drawn from (0, 50) to (50, 50). When it returns false, x1 to y2 keep their earlier
// values.
bool CLimitLine::ComputeDrawn() {
  const DtRect chart = DtKLineRect();
  DtPoint p = screenPoints[0], q = screenPoints[1];
  const DtClip& clip = ClipToChart(chart);
  if (clip.count != 2) return false;
  DtPoint c1 = clip.c1, c2 = clip.c2;
  const bool vertical = p.x == q.x;
  auto along = [vertical](DtPoint a) { return vertical ? a.y : a.x; };
  if (along(p) > along(q)) std::swap(p, q);
  if (along(c1) > along(c2)) std::swap(c1, c2);
  const bool pIn = DtPtInRect(chart, p.x, p.y), qIn = DtPtInRect(chart, q.x, q.y);
  // With both ends outside, the segment shows only if it overlaps the stretch between the
  // crossings; merely touching one end of that stretch counts as hidden.
  if (!pIn && !qIn && (along(q) <= along(c1) || along(p) >= along(c2))) return false;
  const DtPoint a = pIn ? p : c1, b = qIn ? q : c2;
  x1 = a.x; y1 = a.y; x2 = b.x; y2 = b.y;
  return true;
}

void CLimitLine::DrawShape(IDtCanvas* dc, IKLine*) {
  if (!visible || PointCount() < 2) return;
  if (ComputeDrawn()) DrawLine(dc, {x1, y1}, {x2, y2});
}

void CLimitLine::DrawSelected(IDtCanvas* dc, IKLine* k) {
  SetKLine(k);
  if (!k || PointCount() < 2) return;
  if (ComputeDrawn()) {
    DrawLine(dc, {x1, y1}, {x2, y2});
    if (showLabel) DrawAngleLabel(dc, {x1, y1}, {x2, y2});
  }
  DrawHandles(dc, DtKLineRect(), 2);
}

// ---- ray ----

CGraphicItem* CRadialLine::Clone() const {
  CRadialLine* c = new CRadialLine();
  CopyCloneProps(c);
  return c;
}

// Takes the whole clipped line and cuts off the side behind p when p is inside. On a chart from 0
// to 100, (30, 50) towards (60, 50) is drawn from 30 to 100, while a start at 120 heading right
// shows nothing. Two equal points count as horizontal in ClipLine and run right from p.
bool CRadialLine::ComputeDrawn() {
  const DtRect chart = DtKLineRect();
  const DtPoint p = screenPoints[0], q = screenPoints[1];
  const DtClip& clip = ClipToChart(chart);
  if (clip.count != 2) return false;
  DtPoint lo = clip.c1, hi = clip.c2;  // ordered by x, or by y for a vertical ray
  const bool vertical = p.x == q.x;
  auto along = [vertical](DtPoint a) { return vertical ? a.y : a.x; };
  if (along(lo) > along(hi)) std::swap(lo, hi);
  const bool pIn = DtPtInRect(chart, p.x, p.y);
  if (along(q) < along(p)) {  // heading left (or up)
    if (pIn) hi = p;
    else if (along(p) <= along(lo)) return false;
  } else {  // heading right (or down)
    if (pIn) lo = p;
    else if (along(p) >= along(hi)) return false;
  }
  x1 = lo.x; y1 = lo.y; x2 = hi.x; y2 = hi.y;
  return true;
}

void CRadialLine::DrawSelected(IDtCanvas* dc, IKLine* k) {
  SetKLine(k);
  if (!k || PointCount() < 2) return;
  if (ComputeDrawn()) DrawLine(dc, {x1, y1}, {x2, y2});
  DrawHandles(dc, DtKLineRect(), 2);
}

// ---- horizontal line ----

void CLevelLine::PassPropsToInner() {
  // The inner line is what gets painted, so this has to run before inner.DrawShape, or a changed
  // colour or pen would not show.
  inner.lineColour = lineColour;
  inner.handleColour = handleColour;
  inner.penStyle = penStyle;
  inner.penWidth = penWidth;
}

// The ends lie 10 pixels inside the chart, yet the line spans it fully, because ClipLine takes a
// horizontal line to both borders. The first call adds the two points; later calls overwrite them.
void CLevelLine::PlaceInner() {
  const DtRect chart = DtKLineRect();
  const int y = screenPoints[0].y;
  const DtPoint a = {DtAddSat(chart.left, 10), y}, b = {DtAddSat(chart.right, -10), y};
  if (inner.PointCount() < 2) {
    inner.keyPoints.clear();
    inner.screenPoints.clear();
    inner.AddPoint(a.x, a.y);
    inner.AddPoint(b.x, b.y);
  } else {
    inner.screenPoints[0] = a;
    inner.screenPoints[1] = b;
  }
  inner.Recalc(false);
}

bool CLevelLine::AddPoint(int x, int y) {
  if (!CGraphicItem::AddPoint(x, y)) return false;
  PlaceInner();
  return true;
}

bool CLevelLine::MovePoint(int x, int y, int index) {
  if (!kline || index != 0 || screenPoints.empty() || keyPoints.empty()) return false;
  screenPoints[0] = {x, y};
  PlaceInner();
  CGraphicItem::Recalc(false);
  return true;
}

void CLevelLine::Offset(int dx, int dy) {
  if (screenPoints.empty()) return;
  screenPoints[0].x = DtAddSat(screenPoints[0].x, dx);
  screenPoints[0].y = DtAddSat(screenPoints[0].y, dy);
  CGraphicItem::Recalc(false);
  PlaceInner();
}

bool CLevelLine::Recalc(bool toScreen) {
  if (!kline) return false;
  if (keyPoints.empty() || screenPoints.empty()) return true;
  ConvertPoint(0, toScreen);
  inner.Recalc(toScreen);
  return true;
}

void CLevelLine::SetKLine(IKLine* k) {
  kline = k;
  inner.SetKLine(k);
}

void CLevelLine::Render(IDtCanvas* dc, IKLine* k) {
  if (!visible) return;
  SetKLine(k);
  if (!k) return;
  Recalc(true);
  DrawShape(dc, k);
}

void CLevelLine::DrawShape(IDtCanvas* dc, IKLine* k) {
  if (screenPoints.empty() || !AnchorShown()) return;
  PassPropsToInner();
  inner.DrawShape(dc, k);
}

void CLevelLine::DrawSelected(IDtCanvas* dc, IKLine* k) {
  SetKLine(k);
  if (!k || screenPoints.empty() || !AnchorShown()) return;
  PassPropsToInner();
  inner.DrawShape(dc, k);
  DrawHandles(dc, DtKLineRect(), 1);
}

CGraphicItem* CLevelLine::Clone() const {
  CLevelLine* c = new CLevelLine();
  CopyCloneProps(c);
  inner.CopyTo(&c->inner);
  return c;
}

// ---- vertical line ----

void CAplombLine::PlaceInner() {
  const DtRect chart = DtKLineRect();
  const int x = screenPoints[0].x;
  const DtPoint a = {x, DtAddSat(chart.top, 10)}, b = {x, DtAddSat(chart.bottom, -10)};
  if (inner.PointCount() < 2) {
    inner.keyPoints.clear();
    inner.screenPoints.clear();
    inner.AddPoint(a.x, a.y);
    inner.AddPoint(b.x, b.y);
  } else {
    inner.screenPoints[0] = a;
    inner.screenPoints[1] = b;
  }
  inner.Recalc(false);
}

bool CAplombLine::AnchorShown() const {
  if (screenPoints.empty()) return false;
  const DtRect chart = DtKLineRect();
  return screenPoints[0].x >= chart.left && screenPoints[0].x <= chart.right;
}

bool CAplombLine::MovePoint(int x, int y, int index) {
  if (screenPoints.empty()) return false;
  return CLevelLine::MovePoint(x, y, index);
}

CGraphicItem* CAplombLine::Clone() const {
  CAplombLine* c = new CAplombLine();
  CopyCloneProps(c);
  inner.CopyTo(&c->inner);
  return c;
}

void CAplombLine::DrawLabel(IDtCanvas* dc) {
  if (!kline || screenPoints.empty()) return;
  const DtRect chart = DtKLineRect();
  // A quarter of the way down: a chart from 100 to 500 puts the label at row 200.
  const int y = DtTrunc(chart.top + (static_cast<double>(chart.bottom) - chart.top) / 4);
  DrawItemText(font, dc, label, screenPoints[0].x, y, lineColour);
}
