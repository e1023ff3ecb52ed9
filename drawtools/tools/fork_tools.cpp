/*
 * Turns up to three points into families of parallel member lines and draws them. Each DrawShape
 * sets the chart first, because BuildMembers does nothing without one, then builds, then draws the
 * members. The pitchfork, channels and grid compare their inputs with those of the last build and
 * keep the old lines when nothing changed, while the parallel pair is placed again at each
 * drawing. Hit tests use the members as the last drawing left them.
 */
#include "fork_tools.h"

#include <climits>

#include "../dt_callbacks.h"
#include "shape_tools.h"

namespace {

// Saturates a 64-bit coordinate to int. With p2.x at 2,000,000,000 and a shift of 1,000,000,000,
// the sum becomes 2,147,483,647 instead of wrapping to a negative column.
int C(long long v) {
  if (v > INT_MAX) return INT_MAX;
  if (v < INT_MIN) return INT_MIN;
  return static_cast<int>(v);
}

// Moves existing points and adds none, so a member must go through DtSetUpMember before it comes
// here.
void Place(CGraphicItem& line, DtPoint a, DtPoint b) {
  line.MovePoint(a.x, a.y, 0);
  line.MovePoint(b.x, b.y, 1);
}

void Recolour(const CGraphicItem& from, CGraphicItem& to) {
  to.lineColour = from.lineColour;
  to.handleColour = from.handleColour;
}

// Variant B of the selection drawing: the tool's DrawShape decides what it can draw.
void DrawSelectedB(CGraphicItem& item, IDtCanvas* dc, IKLine* k) { DtDrawSelectedA(item, dc, k, 0); }

}  // namespace

// The caller owns the new object. Member lines are not copied here: the clone's build inputs start
// empty, so its first drawing with enough points builds them.
#define DT_CLONE(Class)                \
  CGraphicItem* Class::Clone() const { \
    Class* c = new Class();            \
    CopyCloneProps(c);                 \
    return c;                          \
  }
DT_CLONE(CAndrew)
DT_CLONE(CChannels)
DT_CLONE(CParallel)
DT_CLONE(CGridLine)

// ---- pitchfork ----

void CAndrew::BuildMembers() {
  if (!kline) return;
  // Set-up happens once, and segs[0] stands for all twelve lines. Pen styles are fixed here, and
  // later builds only move the ends.
  if (segs[0].PointCount() < 2) {
    for (int i = 0; i < 3; ++i) {
      DtSetUpMember(segs[i], kline);
      Recolour(*this, segs[i]);
      segs[i].penStyle = i == 1 ? 2 : 0;
      segs[i].penWidth = 1;
    }
    for (int i = 0; i < 9; ++i) {
      DtSetUpMember(rays[i], kline);
      Recolour(*this, rays[i]);
      const int r = i + 1;  // R3, R5 and R7 are the solid tines
      rays[i].penStyle = (r == 3 || r == 5 || r == 7) ? 0 : 2;
      rays[i].penWidth = 1;
    }
  }
  // Counts only points present in both lists, so a point without its partner is not used yet.
  const size_t n = std::min(keyPoints.size(), screenPoints.size());
  if (n < 2) return;
  if (!builtFrom_.Add(kline).Add(static_cast<long long>(n)).Add(screenPoints).Changed()) return;
  const DtPoint p0 = screenPoints[0], p1 = screenPoints[1];
  if (n < 3) {
    Place(segs[0], p0, p1);
    return;
  }
  const DtPoint p2 = screenPoints[2];
  // A quarter of the way from P1 to P2, subtracted as double so that distant points can't overflow
  // int. P1 (100,100) and P2 (140,180) give a step of (10,20).
  const double qx = (static_cast<double>(p2.x) - p1.x) * 0.25, qy = (static_cast<double>(p2.y) - p1.y) * 0.25;
  // The midpoint of P1-P2 moved on by P1 - P0. With P0 (0,140) and the points above, the midpoint
  // is (120,140) and (mx,my) is (220,100). D(k) - A(k) is then the vector from P0 to the midpoint,
  // which makes the tines parallel, give or take rounding.
  const long long mx = (static_cast<long long>(p2.x) - p1.x) / 2 + 2LL * p1.x - p0.x;
  const long long my = (static_cast<long long>(p2.y) - p1.y) / 2 + 2LL * p1.y - p0.y;
  auto A = [&](int k) { return DtPoint{DtTrunc(p1.x + k * qx), DtTrunc(p1.y + k * qy)}; };
  auto D = [&](int k) { return DtPoint{DtTrunc(mx + k * qx), DtTrunc(my + k * qy)}; };
  Place(segs[0], p0, p1);
  // Reaches half the length of P1-P2 beyond both ends: (80,60) to (160,220) in the example.
  Place(segs[1], A(-2), A(6));
  Place(segs[2], p1, p2);
  // Quarter steps along P1-P2: 0 is P1, 2 the midpoint and 4 is P2. These are the indices of the
  // solid rays R3, R5 and R7.
  const int ks[9] = {-2, -1, 0, 1, 2, 3, 4, 5, 6};
  for (int i = 0; i < 9; ++i) {
    // The middle ray starts at P0 itself and passes the midpoint on its way to D(2): (0,140),
    // (120,140), (240,140).
    if (i == 4) Place(rays[i], p0, D(2));
    else Place(rays[i], A(ks[i]), D(ks[i]));
  }
}

bool CAndrew::HitTest(int x, int y) {
  for (CLimitLine& s : segs)
    if (s.HitTest(x, y)) return true;
  for (CRadialLine& r : rays)
    if (r.HitTest(x, y)) return true;
  return false;
}

void CAndrew::DrawShape(IDtCanvas* dc, IKLine* k) {
  SetKLine(k);
  if (!k) return;
  BuildMembers();
  // The members are already set up with a single key point, so without this test they would be
  // drawn before the figure has a line to show.
  if (keyPoints.size() < 2) return;
  segs[0].DrawShape(dc, k);
  for (CRadialLine& r : rays) r.DrawShape(dc, k);
  segs[1].DrawShape(dc, k);
  segs[2].DrawShape(dc, k);
}

void CAndrew::DrawSelected(IDtCanvas* dc, IKLine* k) { DrawSelectedB(*this, dc, k); }

// ---- channel lines ----

void CChannels::BuildMembers() {
  if (!kline || keyPoints.size() < 2 || PointCount() < 2) return;
  // Part of the inputs because the build stops after one line until a third key point exists, even
  // if the screen points stay the same.
  const size_t keys = keyPoints.size() < 3 ? keyPoints.size() : 3;
  if (!builtFrom_.Add(kline).Add(static_cast<long long>(keys)).Add(screenPoints).AddProperties(*this).Changed()) return;
  lines.Clear();
  // One working line is moved and copied for each entry. Append takes a copy, so moving it again
  // leaves earlier entries alone.
  CBeeLine line(1);
  DtSetUpMember(line, kline);
  const DtPoint p0 = screenPoints[0], p1 = screenPoints[1];
  Place(line, p0, p1);
  lines.Append(line);
  if (keyPoints.size() < 3 || PointCount() < 3) return;
  const DtPoint p2 = screenPoints[2];
  const double qx = (static_cast<double>(p2.x) - p1.x) * 0.25, qy = (static_cast<double>(p2.y) - p1.y) * 0.25;
  // P0 (0,0), P1 (100,0) and P2 (100,40) give lines at rows 10, 20 and 30. The line through P2 at
  // row 40 follows after the loop, making five.
  for (int k = 1; k <= 3; ++k) {
    Place(line, {DtTrunc(p1.x + k * qx), DtTrunc(p1.y + k * qy)}, {DtTrunc(p0.x + k * qx), DtTrunc(p0.y + k * qy)});
    lines.Append(line);
  }
  Place(line, p2, {DtTrunc(p0.x + 4 * qx), DtTrunc(p0.y + 4 * qy)});
  lines.Append(line);
}

void CChannels::DrawShape(IDtCanvas* dc, IKLine* k) {
  SetKLine(k);
  if (!k) return;
  BuildMembers();
  lines.DrawAll(*this, dc, k);
}

void CChannels::DrawSelected(IDtCanvas* dc, IKLine* k) { DrawSelectedB(*this, dc, k); }

// ---- parallel lines ----

void CParallel::BuildMembers() {
  if (!kline) return;
  if (a.PointCount() < 2) {
    DtSetUpMember(a, kline);
    DtSetUpMember(b, kline);
  }
  const size_t n = std::min(keyPoints.size(), screenPoints.size());
  if (n < 2) return;
  const DtPoint p0 = screenPoints[0], p1 = screenPoints[1];
  Place(a, p0, p1);
  if (n < 3) return;
  const DtPoint p2 = screenPoints[2];
  // The fourth corner of the parallelogram: P0 (10,10), P1 (60,30) and P2 (20,50) give (70,70).
  // Widening p2 first keeps the whole sum in 64 bits.
  Place(b, p2, {C(static_cast<long long>(p2.x) + p1.x - p0.x), C(static_cast<long long>(p2.y) + p1.y - p0.y)});
}

void CParallel::DrawShape(IDtCanvas* dc, IKLine* k) {
  if (PointCount() < 2) return;
  SetKLine(k);
  if (!k) return;
  BuildMembers();
  Recolour(*this, a);
  Recolour(*this, b);
  a.DrawShape(dc, k);
  b.DrawShape(dc, k);
}

void CParallel::DrawSelected(IDtCanvas* dc, IKLine* k) { DtDrawSelectedA(*this, dc, k, 2); }

// ---- grid lines ----

void CGridLine::BuildMembers() {
  if (!kline || keyPoints.size() < 2 || PointCount() < 2) return;
  const size_t keys = keyPoints.size() < 3 ? keyPoints.size() : 3;
  // The chart rectangle decides how many lines fit, so a resized chart must cause a new build.
  if (!builtFrom_.Add(kline).Add(static_cast<long long>(keys)).Add(screenPoints).Add(DtKLineRect()).AddProperties(*this)
           .Changed())
    return;
  lines.Clear();
  CBeeLine line(1);
  DtSetUpMember(line, kline);
  const DtPoint p0 = screenPoints[0], p1 = screenPoints[1];
  if (keyPoints.size() < 3 || PointCount() < 3) {
    Place(line, p0, p1);
    lines.Append(line);
    return;
  }
  const DtPoint p2 = screenPoints[2];
  const long long sx = static_cast<long long>(p2.x) - p1.x, sy = static_cast<long long>(p2.y) - p1.y;
  // The array was cleared above, so a zero step on either axis leaves the grid without lines.
  if (sx == 0 || sy == 0) return;
  const DtRect r = DtKLineRect();
  Place(line, p0, p1);
  lines.Append(line);
  const bool vertical = p1.x == p0.x, horizontal = p1.y == p0.y;
  // A vertical base line would divide by zero here, and a horizontal one inside meets. Both are
  // answered there before the slope is used.
  const double slope = vertical ? 0 : (static_cast<double>(p1.y) - p0.y) / (static_cast<double>(p1.x) - p0.x);
  // Tells whether the endless line through (ax,ay) crosses an edge of the chart. With a 0..100
  // square and slope 1, the line through (120,0) gives xt 120, xb 220, yl -120 and yr -20, so it
  // misses.
  auto meets = [&](long long ax, long long ay) {
    if (vertical) return r.left <= ax && ax <= r.right;
    if (horizontal) return r.top <= ay && ay <= r.bottom;
    const long long xt = DtTrunc(ax + (r.top - ay) / slope), xb = DtTrunc(ax + (r.bottom - ay) / slope);
    const long long yl = DtTrunc(ay + (r.left - ax) * slope), yr = DtTrunc(ay + (r.right - ax) * slope);
    return (r.left <= xt && xt <= r.right) || (r.left <= xb && xb <= r.right) ||
           (r.top <= yl && yl <= r.bottom) || (r.top <= yr && yr <= r.bottom);
  };
  // Steps outward on each side until a line misses the chart or the cap is reached. A horizontal
  // base at row 50 with sy 20 in a 0..100 chart adds rows 70, 90, 30 and 10.
  for (int dir : {1, -1}) {
    for (long long k = dir, n = 0; n < kMaxLinesPerSide; k += dir, ++n) {
      const long long ax = p0.x + k * sx, ay = p0.y + k * sy;
      if (!meets(ax, ay)) break;
      Place(line, {C(ax), C(ay)}, {C(p1.x + k * sx), C(p1.y + k * sy)});
      lines.Append(line);
    }
  }
}

void CGridLine::DrawShape(IDtCanvas* dc, IKLine* k) {
  SetKLine(k);
  if (!k) return;
  BuildMembers();
  lines.DrawAll(*this, dc, k);
}

void CGridLine::DrawSelected(IDtCanvas* dc, IKLine* k) { DrawSelectedB(*this, dc, k); }
