/*
 * Builds fans and a divided box from two key points and draws them. Each DrawShape needs two
 * points and a chart, lets BuildMembers refill the member arrays if the inputs changed, then draws
 * them in the owner's colours. A build moves one working line from place to place and appends
 * copies, so a pen style set on it holds for the lines appended afterwards. That makes the order
 * of the steps in a build matter.
 */
#include "gann_tools.h"

#include <algorithm>

#include "shape_tools.h"

// Limits x only; y stays free. With the first point at x 100, dragging the second to 80 leaves it
// at 100. With the second at 120, dragging the first to 150 stops it at 120.
bool DtClampedMovePoint(CGraphicItem& item, int x, int y, int index) {
  if (item.PointCount() == 0) return false;
  if (index == 1) x = std::max(x, item.screenPoints[0].x);
  if (index == 0 && item.PointCount() >= 2) x = std::min(x, item.screenPoints[1].x);
  // The qualified call matters: CGennAngle and CGennBox override MovePoint to come here, so a
  // virtual call would recurse without end.
  return item.CGraphicItem::MovePoint(x, y, index);
}

namespace {

int T(double v) { return DtTrunc(v); }

// A temporary member line attached to the chart and given two points.
template <class Line>
void Start(Line& line, IKLine* k, DtPoint a, DtPoint b, int penStyle) {
  // The chart goes in before the points, because a line converts its points through it.
  line.SetKLine(k);
  line.AddPoint(a.x, a.y);
  line.AddPoint(b.x, b.y);
  line.penStyle = penStyle;
  line.penWidth = 1;
}

// The builders index screenPoints[1] without another test, so they must ask this first.
bool Ready(const CGraphicItem& item) {
  return item.kline && item.PointCount() >= 2 && item.keyPoints.size() >= 2;
}

}  // namespace

// ---- Gann angle fan ----

void CGennAngle::BuildMembers() {
  if (!Ready(*this)) return;
  if (!builtFrom_.Add(kline).Add(screenPoints[0]).Add(screenPoints[1]).AddProperties(*this).Changed()) return;
  rays.Clear();
  const DtPoint p0 = screenPoints[0], p1 = screenPoints[1];
  const double x0 = p0.x, y0 = p0.y;
  const double dx = static_cast<double>(p1.x) - x0, dy = static_cast<double>(p1.y) - y0;
  CRadialLine ray;
  Start(ray, kline, p0, p1, 2);
  // The first four targets lie on P1's row and the other four on P1's column. From (0,0) to
  // (240,240) the columns are 30, 60, 120 and 80, and the rows are 30, 60, 80 and 120.
  const DtPoint targets[8] = {
      {T(x0 + dx * 0.125), p1.y}, {T(x0 + dx * 0.25), p1.y}, {T(x0 + dx * 0.5), p1.y},
      {T(x0 + dx / 3), p1.y},     {p1.x, T(y0 + dy * 0.125)}, {p1.x, T(y0 + dy * 0.25)},
      {p1.x, T(y0 + dy / 3)},     {p1.x, T(y0 + dy * 0.5)}};
  for (const DtPoint& t : targets) {
    ray.MovePoint(t.x, t.y, 1);
    rays.Append(ray);
  }
  // The ray through P1 itself comes last, so it gets its own pen style and is drawn over the
  // others.
  ray.penStyle = 0;
  ray.MovePoint(p1.x, p1.y, 1);
  rays.Append(ray);
}

void CGennAngle::DrawShape(IDtCanvas* dc, IKLine* k) {
  if (PointCount() < 2) return;
  SetKLine(k);
  if (!k) return;
  BuildMembers();
  rays.DrawAll(*this, dc, k);
}

void CGennAngle::DrawSelected(IDtCanvas* dc, IKLine* k) { DtDrawSelectedA(*this, dc, k, keyPointCount); }

CGraphicItem* CGennAngle::Clone() const {
  CGennAngle* c = new CGennAngle();
  CopyCloneProps(c);
  return c;
}

// ---- speed-resistance lines ----

void CSpeedLine::BuildMembers() {
  if (!Ready(*this)) return;
  if (!builtFrom_.Add(kline).Add(screenPoints[0]).Add(screenPoints[1]).AddProperties(*this).Changed()) return;
  rays.Clear();
  const DtPoint p0 = screenPoints[0], p1 = screenPoints[1];
  const double y0 = p0.y, dy = static_cast<double>(p1.y) - y0;
  CRadialLine ray;
  // Rays aim at one third, two thirds and the whole of the rise, all in P1's column. With P0 at
  // row 300 and P1 at row 0 they pass through rows 200, 100 and 0.
  Start(ray, kline, p0, {p1.x, T(y0 + dy / 3.0)}, 2);
  rays.Append(ray);
  ray.MovePoint(p1.x, T(y0 + 2 * dy / 3.0), 1);
  rays.Append(ray);
  ray.penStyle = 0;
  ray.MovePoint(p1.x, p1.y, 1);
  rays.Append(ray);
}

void CSpeedLine::DrawShape(IDtCanvas* dc, IKLine* k) {
  if (PointCount() < 2) return;
  SetKLine(k);
  if (!k) return;
  BuildMembers();
  rays.DrawAll(*this, dc, k);
}

void CSpeedLine::DrawSelected(IDtCanvas* dc, IKLine* k) { DtDrawSelectedA(*this, dc, k, keyPointCount); }

CGraphicItem* CSpeedLine::Clone() const {
  CSpeedLine* c = new CSpeedLine();
  CopyCloneProps(c);
  return c;
}

// ---- Gann box ----

void CGennBox::BuildMembers() {
  if (!Ready(*this)) return;
  if (!builtFrom_.Add(kline).Add(screenPoints[0]).Add(screenPoints[1]).AddProperties(*this).Changed()) return;
  rays.Clear();
  segments.Clear();
  const int x0 = screenPoints[0].x, y0 = screenPoints[0].y;
  const int x1 = screenPoints[1].x, y1 = screenPoints[1].y;
  const long long dx = static_cast<long long>(x1) - x0, dy = static_cast<long long>(y1) - y0;
  // Quarter, half and three-quarter columns, with the rows below found the same way. x from 100 to
  // 300 gives 150, 200 and 250.
  const int e = T(x0 + dx * 0.25), f = T(x0 + dx * 0.5), g = T(x0 + static_cast<double>(3 * dx) * 0.25);
  const int h = T(y0 + dy * 0.25), l = T(y0 + dy * 0.5), m = T(y0 + static_cast<double>(3 * dy) * 0.25);

  CLimitLine seg;
  // These points only give the working line its two ends, which the loop moves before each copy.
  Start(seg, kline, {x0, y0}, {x1, y0}, 0);
  const DtPoint segs[10][2] = {{{x0, y0}, {x1, y0}}, {{x1, y0}, {x1, y1}}, {{x1, y1}, {x0, y1}},
                               {{x0, y1}, {x0, y0}}, {{e, y0}, {e, y1}},   {{f, y0}, {f, y1}},
                               {{g, y0}, {g, y1}},   {{x0, h}, {x1, h}},   {{x0, l}, {x1, l}},
                               {{x0, m}, {x1, m}}};
  for (int i = 0; i < 10; ++i) {
    // Entries 0 to 3 are the frame. The inner divisions start at 4, so reordering the table
    // changes which lines get which style.
    if (i == 4) seg.penStyle = 2;
    seg.MovePoint(segs[i][0].x, segs[i][0].y, 0);
    seg.MovePoint(segs[i][1].x, segs[i][1].y, 1);
    segments.Append(seg);
  }

  CRadialLine ray;
  Start(ray, kline, {x0, y0}, {x1, y1}, 2);
  // The fans leave from both corners on the x0 side. Entries 8 and 9 are the full diagonals, which
  // the loop gives style 0.
  const DtPoint fans[10][2] = {{{x0, y0}, {e, y1}},  {{x0, y0}, {f, y1}},  {{x0, y0}, {x1, h}},
                               {{x0, y0}, {x1, l}},  {{x0, y1}, {e, y0}},  {{x0, y1}, {f, y0}},
                               {{x0, y1}, {x1, m}},  {{x0, y1}, {x1, l}},  {{x0, y1}, {x1, y0}},
                               {{x0, y0}, {x1, y1}}};
  for (int i = 0; i < 10; ++i) {
    if (i == 8) ray.penStyle = 0;
    ray.MovePoint(fans[i][0].x, fans[i][0].y, 0);
    ray.MovePoint(fans[i][1].x, fans[i][1].y, 1);
    rays.Append(ray);
  }
}

void CGennBox::DrawShape(IDtCanvas* dc, IKLine* k) {
  if (PointCount() < 2) return;
  SetKLine(k);
  if (!k) return;
  BuildMembers();
  // The box lines go on after the fans and so cover them where they cross.
  rays.DrawAll(*this, dc, k);
  segments.DrawAll(*this, dc, k);
}

void CGennBox::DrawSelected(IDtCanvas* dc, IKLine* k) { DtDrawSelectedA(*this, dc, k, keyPointCount); }

CGraphicItem* CGennBox::Clone() const {
  // Only CopyCloneProps fills the copy. Its build inputs are new, so its first drawing with two
  // points and a chart makes the lines.
  CGennBox* c = new CGennBox();
  CopyCloneProps(c);
  return c;
}
