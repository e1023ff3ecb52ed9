/*
 * Draws and hit-tests rectangles, triangles, boxes, circles, ellipses, half-ellipse arcs and sine
 * waves. The straight-sided ones own member figures that get placeholder points once and are moved
 * into position at a draw; the rectangle and the triangle pass a hit test on to those members, so
 * they must have been drawn first. The curved ones work out their geometry from the screen points
 * for drawing and hit testing alike. DrawSelected goes through one shared routine that paints the
 * shape and then its handles.
 */
#include "shape_tools.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "../dt_callbacks.h"

namespace {

// Widest curve drawn point by point; no real chart is wider, and a bogus rectangle from
// the host must not cost billions of points.
const long long kMaxCurveColumns = 1 << 16;

int Clamp(long long v) {
  if (v > INT32_MAX) return INT32_MAX;
  if (v < INT32_MIN) return INT32_MIN;
  return static_cast<int>(v);
}

// Corners arrive in 64 bits because a centre plus a radius can pass the int range; they are pinned
// to its limits instead of wrapping.
DtRect BoxOf(long long l, long long t, long long r, long long b) {
  return {Clamp(l), Clamp(t), Clamp(r), Clamp(b)};
}

bool InBox(const DtRect& r, int x, int y) { return DtPtInRect(r, x, y); }

void CopyColours(const CGraphicItem& from, CGraphicItem& to) {
  to.lineColour = from.lineColour;
  to.handleColour = from.handleColour;
}

}  // namespace

// Fills a member to its full point count so that MovePoint has points to move; (-1, -1) is only a
// placeholder until then. A partly filled member is emptied first, and a full one is left
// untouched.
void DtSetUpMember(CGraphicItem& m, IKLine* k) {
  if (m.PointCount() >= m.keyPointCount) return;
  m.keyPoints.clear();
  m.screenPoints.clear();
  m.SetKLine(k);
  for (int i = 0; i < m.keyPointCount; ++i) m.AddPoint(-1, -1);
}

void DtDrawSelectedA(CGraphicItem& item, IDtCanvas* dc, IKLine* k, int minPoints) {
  if (item.PointCount() < minPoints) return;
  item.SetKLine(k);
  if (!k) return;
  item.DrawShape(dc, k);
  if (!dc) return;
  const DtRect chart = DtKLineRect();
  const int h = item.handleSize;
  for (const DtPoint& p : item.screenPoints) {
    if (!DtPtInRect(chart, p.x, p.y)) continue;
    dc->FillSolidRect({DtAddSat(p.x, -h), DtAddSat(p.y, -h), DtAddSat(p.x, h), DtAddSat(p.y, h)},
                      item.handleColour);
  }
}

#define DT_CLONE(Class)                   \
  CGraphicItem* Class::Clone() const {    \
    Class* c = new Class();               \
    CopyCloneProps(c);                    \
    return c;                             \
  }

DT_CLONE(CRectangle)
DT_CLONE(CTriangle)
DT_CLONE(CRectBox)
DT_CLONE(CCircle)
DT_CLONE(CEllipse)
DT_CLONE(CCirArc)
DT_CLONE(CSineGraphic)

// ---- rectangle ----

bool CRectangle::HitTest(int x, int y) {
  for (CLimitLine& e : edges)
    if (e.HitTest(x, y)) return true;
  return false;
}

void CRectangle::DrawShape(IDtCanvas* dc, IKLine* k) {
  if (PointCount() < 2) return;
  SetKLine(k);
  if (!k) return;
  if (edges[0].PointCount() < edges[0].keyPointCount)
    for (CLimitLine& e : edges) DtSetUpMember(e, k);
  const DtPoint a = screenPoints[0], b = screenPoints[1];
  // Corners go round in order, so edge i joins corner i to the next one and the modulo closes the
  // loop. For (10, 20) and (60, 50) they are (10, 20), (60, 20), (60, 50) and (10, 50).
  const DtPoint corners[4] = {{a.x, a.y}, {b.x, a.y}, {b.x, b.y}, {a.x, b.y}};
  for (int i = 0; i < 4; ++i) {
    edges[i].MovePoint(corners[i].x, corners[i].y, 0);
    edges[i].MovePoint(corners[(i + 1) % 4].x, corners[(i + 1) % 4].y, 1);
  }
  for (CLimitLine& e : edges) {
    CopyColours(*this, e);
    e.DrawShape(dc, k);
  }
}

void CRectangle::DrawSelected(IDtCanvas* dc, IKLine* k) { DtDrawSelectedA(*this, dc, k, keyPointCount); }

// ---- triangle ----

bool CTriangle::HitTest(int x, int y) {
  for (CLimitLine& s : sides)
    if (s.HitTest(x, y)) return true;
  return false;
}

void CTriangle::DrawShape(IDtCanvas* dc, IKLine* k) {
  if (PointCount() < 2) return;
  SetKLine(k);
  if (!k) return;
  if (sides[0].PointCount() < sides[0].keyPointCount)
    for (CLimitLine& s : sides) DtSetUpMember(s, k);
  // With two points placed there is just one side to move; the third point brings all three, the
  // last one closing back to point 0.
  const int n = std::min(PointCount(), 3);
  const int placed = n == 3 ? 3 : 1;
  for (int i = 0; i < placed; ++i) {
    const DtPoint a = screenPoints[i], b = screenPoints[(i + 1) % n];
    sides[i].MovePoint(a.x, a.y, 0);
    sides[i].MovePoint(b.x, b.y, 1);
  }
  for (CLimitLine& s : sides) {
    CopyColours(*this, s);
    s.DrawShape(dc, k);
  }
}

void CTriangle::DrawSelected(IDtCanvas* dc, IKLine* k) { DtDrawSelectedA(*this, dc, k, 2); }

// ---- box over the high and low ----

void CRectBox::PlaceBox(DtPoint a, DtPoint b, IKLine* k) {
  if (box.PointCount() < box.keyPointCount) DtSetUpMember(box, k);
  box.MovePoint(a.x, a.y, 0);
  box.MovePoint(b.x, b.y, 1);
  CopyColours(*this, box);
}

void CRectBox::DrawShape(IDtCanvas* dc, IKLine* k) {
  if (PointCount() < 2) return;
  SetKLine(k);
  if (!k) return;
  PlaceBox(screenPoints[0], screenPoints[1], k);
  box.DrawShape(dc, k);
}

// Takes the times from the key points and the heights from the chart's high and low between them,
// so the box follows the data. It draws nothing when both times are equal or the chart gives no
// extremes.
void CRectBox::Render(IDtCanvas* dc, IKLine* k) {
  if (PointCount() < 2) return;
  SetKLine(k);
  if (!k) return;
  Recalc(true);
  const CKeyPoint& k0 = keyPoints[0];
  const CKeyPoint& k1 = keyPoints[1];
  if (k0.time == k1.time) return;
  const int64_t early = std::min(k0.time, k1.time), late = std::max(k0.time, k1.time);
  const int xe = DtXFromTime(early), xl = DtXFromTime(late);
  // Compared as unsigned, so a negative column ranks above those from 0 up: -5 to 100 draws
  // nothing, while -5 to -3 passes.
  if (static_cast<uint32_t>(xl) < static_cast<uint32_t>(xe)) return;
  if (!DtCb().GetHighLowFromXSgmt) return;
  DtPoint high = {0, 0}, low = {0, 0};
  if (!DtCb().GetHighLowFromXSgmt(xe, xl, &high, &low)) return;
  // The left point takes the high and the right one the low, whichever was placed first.
  const int left = screenPoints[0].x < screenPoints[1].x ? 0 : 1;
  screenPoints[left].y = high.y;
  screenPoints[1 - left].y = low.y;
  // Writes the new heights back to the key points, so the next Recalc(true) does not bring the old
  // ones back.
  Recalc(false);
  PlaceBox(screenPoints[left], screenPoints[1 - left], k);
  box.DrawShape(dc, k);
}

void CRectBox::RenderSelected(IDtCanvas* dc, IKLine* k) {
  if (PointCount() < 2) return;
  SetKLine(k);
  if (!k) return;
  Render(dc, k);
  if (!dc) return;
  const DtRect chart = DtKLineRect();
  for (const DtPoint& p : screenPoints) {
    if (!DtPtInRect(chart, p.x, p.y)) continue;
    dc->FillSolidRect({DtAddSat(p.x, -handleSize), DtAddSat(p.y, -handleSize), DtAddSat(p.x, handleSize),
                       DtAddSat(p.y, handleSize)},
                      handleColour);
  }
}

void CRectBox::DrawSelected(IDtCanvas* dc, IKLine* k) { DtDrawSelectedA(*this, dc, k, keyPointCount); }

// ---- circle ----

namespace {
long long Radius(DtPoint a, DtPoint b) {
  const double dx = static_cast<double>(a.x) - b.x, dy = static_cast<double>(a.y) - b.y;
  return static_cast<long long>(std::sqrt(dx * dx + dy * dy));
}
}  // namespace

bool CCircle::HitTest(int x, int y) {
  if (PointCount() < 2) return false;
  if (HitKeyPoint(x, y) >= 0) return true;
  if (penWidth >= 10) return true;
  // The band narrows as the pen gets thicker: width 1 gives 5 pixels either way, so radius 50
  // accepts 45 to 55, and width 9 gives 1.
  const long long h = (11 - std::max(penWidth, 0)) / 2;
  const long long r = Radius(screenPoints[0], screenPoints[1]);
  const long long d = Radius(screenPoints[0], {x, y});
  return r - h <= d && d <= r + h;
}

void CCircle::DrawShape(IDtCanvas* dc, IKLine* k) {
  if (PointCount() < 2) return;
  SetKLine(k);
  if (!k || !dc) return;
  const DtPoint c = screenPoints[0];
  const long long r = Radius(c, screenPoints[1]);
  const DtRect box = BoxOf(c.x - r, c.y - r, c.x + r, c.y + r);
  dc->SelectPen({0, 1, lineColour});
  dc->Arc(box, {box.left, box.top}, {box.left, box.top});
  dc->DeselectPen();
}

void CCircle::DrawSelected(IDtCanvas* dc, IKLine* k) { DtDrawSelectedA(*this, dc, k, keyPointCount); }

// ---- ellipse ----

DtRect CEllipse::Box() const {
  // The first point gives the centre column and one vertical extreme, the second the centre row
  // and one horizontal extreme; the far sides are mirrored. (100, 20) and (160, 50) give centre
  // (100, 50) and a box from (40, 20) to (160, 80).
  const long long x0 = screenPoints[0].x, y0 = screenPoints[0].y;
  const long long x1 = screenPoints[1].x, y1 = screenPoints[1].y;
  return BoxOf(std::min(x1, 2 * x0 - x1), std::min(y0, 2 * y1 - y0), std::max(x1, 2 * x0 - x1),
               std::max(y0, 2 * y1 - y0));
}

bool CEllipse::HitTest(int x, int y) {
  if (PointCount() < 2) return false;
  if (HitKeyPoint(x, y) >= 0) return true;
  if (!InBox(Box(), x, y)) return false;
  if (penWidth >= 10) return true;
  const long long h = (11 - std::max(penWidth, 0)) / 2;
  const double x0 = screenPoints[0].x, y0 = screenPoints[0].y;
  const double x1 = screenPoints[1].x, y1 = screenPoints[1].y;
  if (x1 == x0) return false;
  // Solves the ellipse equation for the rows at column x. With centre (100, 50) and half axes 60
  // and 30, column 136 gives q 0.64 and an offset of 24, so rows 26 and 74 lie on the curve. The
  // max below keeps a negative q away from sqrt.
  const double q = 1 - (x - x0) * (x - x0) / ((x1 - x0) * (x1 - x0));
  const long long o = static_cast<long long>(std::fabs(y1 - y0) * std::sqrt(std::max(q, 0.0)));
  const long long cy = screenPoints[1].y;
  return std::llabs(y - (cy - o)) <= h || std::llabs(y - (cy + o)) <= h;
}

void CEllipse::DrawShape(IDtCanvas* dc, IKLine* k) {
  if (PointCount() < 2) return;
  SetKLine(k);
  if (!k || !dc) return;
  const DtRect box = Box();
  dc->SelectPen({0, penWidth, lineColour});
  dc->Arc(box, {box.left, box.top}, {box.left, box.top});
  dc->DeselectPen();
}

void CEllipse::DrawSelected(IDtCanvas* dc, IKLine* k) { DtDrawSelectedA(*this, dc, k, keyPointCount); }

// ---- half-ellipse arc ----

CCirArc::Geometry CCirArc::Geom() const {
  Geometry g = {};
  if (PointCount() < 2) return g;
  const long long x0 = screenPoints[0].x, y0 = screenPoints[0].y;
  const long long x1 = screenPoints[1].x, y1 = screenPoints[1].y;
  const long long dx = x1 - x0, dy = y1 - y0;
  // A pair in one row or column spans no ellipse; g stays invalid, which also spares HitTest a
  // division by zero.
  if (dx == 0 || dy == 0) return g;
  g.valid = true;
  g.a = std::llabs(dx);
  g.b = std::llabs(dy);
  // Left-above and right-below turn about (x1, y0); the other two about (x0, y1).
  if ((dx < 0) == (dy < 0)) {
    // (100, 100) and (140, 120) turn about (140, 100) with half axes 40 and 20 and end at (180,
    // 100). In both branches the start, the second point and the end follow each other
    // counterclockwise on screen, so the order in which they are handed to Arc matters.
    g.cx = x1;
    g.cy = y0;
    g.vertical = true;
    g.end = {Clamp(2 * x1 - x0), Clamp(y0)};
  } else {
    g.cx = x0;
    g.cy = y1;
    g.vertical = false;
    g.end = {Clamp(x0), Clamp(2 * y1 - y0)};
  }
  g.box = BoxOf(g.cx - g.a, g.cy - g.b, g.cx + g.a, g.cy + g.b);
  return g;
}

bool CCirArc::HitTest(int x, int y) {
  if (PointCount() < 2) return false;
  if (HitKeyPoint(x, y) >= 0) return true;
  const Geometry g = Geom();
  if (!g.valid || !InBox(g.box, x, y)) return false;
  if (penWidth >= 10) return true;
  const long long h = (11 - std::max(penWidth, 0)) / 2;
  const double ddx = static_cast<double>(g.a);
  const double q = 1 - (x - g.cx) * static_cast<double>(x - g.cx) / (ddx * ddx);
  const long long o = static_cast<long long>(static_cast<double>(g.b) * std::sqrt(std::max(q, 0.0)));
  const long long upper = g.cy - o, lower = g.cy + o;
  // An arc that spans both sides of its centre column has one row per column, on the second
  // point's side. For the other kind a row above and a row below the centre are both accepted.
  if (g.vertical) {
    const bool upperHalf = screenPoints[1].y < screenPoints[0].y;
    return std::llabs(y - (upperHalf ? upper : lower)) <= h;
  }
  return std::llabs(y - upper) <= h || std::llabs(y - lower) <= h;
}

void CCirArc::DrawShape(IDtCanvas* dc, IKLine* k) {
  if (PointCount() < 2) return;
  SetKLine(k);
  if (!k || !dc) return;
  const Geometry g = Geom();
  if (!g.valid) return;
  dc->SelectPen(Pen());
  dc->Arc(g.box, screenPoints[0], g.end);
  dc->DeselectPen();
}

void CCirArc::DrawSelected(IDtCanvas* dc, IKLine* k) { DtDrawSelectedA(*this, dc, k, keyPointCount); }

// ---- sine wave ----

bool CSineGraphic::CurveY(int x, int* y) const {
  // The first point is a zero crossing and the second the next turning point, a quarter period
  // away. (100, 200) and (150, 170) give period 200 and amplitude -30: row 170 at column 150, 200
  // at column 200 and 230 at column 250. It fails when both points share a column.
  if (PointCount() < 2) return false;
  const double x0 = screenPoints[0].x, y0 = screenPoints[0].y;
  const double period = 4 * (static_cast<double>(screenPoints[1].x) - x0);
  if (period == 0) return false;
  const double amp = static_cast<double>(screenPoints[1].y) - y0;
  const double v = std::sin(6.2831852 * (x - x0) / period) * amp;
  // 2 pi as 6.2831852 leaves the crest a hair short of the amplitude; without the nudge
  // truncation would put the wave one pixel off its own key point.
  *y = DtTrunc(y0 + DtTrunc(v + (v >= 0 ? 1e-6 : -1e-6)));
  return true;
}

bool CSineGraphic::HitTest(int x, int y) {
  if (PointCount() < 2 || !kline) return false;
  if (!DtPtInRect(DtKLineRect(), x, y)) return false;
  int yc = 0;
  if (!CurveY(x, &yc)) return false;
  const long long e = penWidth > 9 ? penWidth / 2 : (11 - std::max(penWidth, 0)) / 2;
  return yc - e <= y && y < yc + e;
}

void CSineGraphic::DrawShape(IDtCanvas* dc, IKLine* k) {
  if (PointCount() < 2) return;
  SetKLine(k);
  if (!k || !dc) return;
  const DtRect r = DtKLineRectRaw();
  const long long first = r.left;
  const long long last = std::min<long long>(static_cast<long long>(r.right) - 1, first + kMaxCurveColumns);
  if (last < first) return;
  // The rows depend only on the two points and the column range, so they are reused while those
  // match; colour and pen are applied at each draw and need no check.
  const bool same = !curve_.empty() && curveP0_ == screenPoints[0] && curveP1_ == screenPoints[1] &&
                    curveFirst_ == first && curveLast_ == last;
  if (!same) {
    // Cleared before the attempt, so a failing CurveY leaves it empty and the next draw tries
    // again.
    curve_.clear();
    int y = 0;
    if (!CurveY(r.left, &y)) return;
    curve_.reserve(static_cast<size_t>(last - first + 1));
    curve_.push_back(y);
    for (long long x = first + 1; x <= last; ++x) {
      CurveY(static_cast<int>(x), &y);
      curve_.push_back(y);
    }
    curveP0_ = screenPoints[0];
    curveP1_ = screenPoints[1];
    curveFirst_ = first;
    curveLast_ = last;
  }
  dc->SelectPen(Pen());
  dc->MoveTo(r.left, curve_[0]);
  for (long long x = first + 1; x <= last; ++x)
    dc->LineTo(static_cast<int>(x), curve_[static_cast<size_t>(x - first)]);
  dc->DeselectPen();
}

void CSineGraphic::DrawSelected(IDtCanvas* dc, IKLine* k) { DtDrawSelectedA(*this, dc, k, keyPointCount); }
