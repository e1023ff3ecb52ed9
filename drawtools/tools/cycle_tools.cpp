/*
 * Implements four figures made of simpler lines: evenly stepped lines, a line with its mirror
 * image, lines at Fibonacci bar counts, and levels at fixed fractions between two points. The
 * figure's own key points are the source, and the member lines are derived from them. The stepped
 * and Fibonacci figures keep a list that is rebuilt while drawing, but only when a recorded set of
 * inputs has changed. The other two hold a fixed set of members, which they move in place and copy
 * in Clone. Render first recalculates the screen points from the key points; DrawShape uses them
 * as they stand.
 */
#include "cycle_tools.h"

#include <climits>
#include <cstdio>

#include "../dt_callbacks.h"
#include "shape_tools.h"

namespace {

void DrawHandlesOf(const CGraphicItem& item, IDtCanvas* dc) {
  if (!dc) return;
  const DtRect chart = DtKLineRect();
  const int h = item.handleSize;
  for (const DtPoint& p : item.screenPoints) {
    if (!DtPtInRect(chart, p.x, p.y)) continue;
    // A square reaching h to each side of the point. The additions saturate, so a point near the
    // int limits cannot wrap round to the other side.
    dc->FillSolidRect({DtAddSat(p.x, -h), DtAddSat(p.y, -h), DtAddSat(p.x, h), DtAddSat(p.y, h)},
                      item.handleColour);
  }
}

}  // namespace

// ---- average cycle ----

void CAvgCycle::Rebuild(bool snap, int minStep) {
  if (!kline || !Complete()) {
    lines.Clear();
    // Has to go with the clearing: with the old inputs still remembered, the same figure completed
    // again would count as unchanged and stay without lines.
    builtFrom_.Forget();
    return;
  }
  // Where the lines go is cheap to work out (snapping asks the chart for each); building them
  // is not, so they are built only when those places or the figure change.
  xs_.clear();
  // Widened first, since the distance between two int extremes, up to 4294967295, does not fit an
  // int.
  const long long step = static_cast<long long>(screenPoints[1].x) - screenPoints[0].x;
  const DtRect r = DtKLineRectRaw();
  // A second point on or left of the first gives no lines at all. With points at 100 and 130 and
  // the chart's right edge at 400, unsnapped lines stand at 100, 130 and so on to 370, ten in all.
  if (step > minStep) {
    long long lastLine = LLONG_MIN;
    for (long long x = screenPoints[0].x; x < r.right && static_cast<int>(xs_.size()) < kMaxLines; x += step) {
      if (x < r.left) continue;
      if (snap) {
        // The snapped place replaces x itself, so the next step is counted from the bar and not
        // from the unsnapped position.
        x = DtXFromTime(DtTimeFromX(static_cast<int>(x)));
        // A snap that does not move past the previous line would repeat forever.
        if (x <= lastLine) break;
      }
      xs_.push_back(static_cast<int>(x));
      lastLine = x;
    }
  }
  // Everything the lines depend on must be added before Changed is asked; an input left out would
  // keep outdated lines on the screen.
  builtFrom_.Add(kline).Add(screenPoints[0].y).Add(DtKLineRect()).AddProperties(*this);
  for (int x : xs_) builtFrom_.Add(static_cast<long long>(x));
  if (!builtFrom_.Changed()) return;
  lines.Clear();
  const int y0 = screenPoints[0].y;
  for (int x : xs_) {
    CAplombLine line;
    line.SetKLine(kline);
    line.AddPoint(x, y0);
    lines.Append(line);
  }
}

void CAvgCycle::DrawShape(IDtCanvas* dc, IKLine* k) {
  if (PointCount() < 2) return;
  SetKLine(k);
  if (!k) return;
  // No recalculation and no snapping here, so the lines follow the screen points directly. A step
  // of 2 pixels or less draws none.
  Rebuild(false, 2);
  lines.DrawAll(*this, dc, k);
}

void CAvgCycle::Render(IDtCanvas* dc, IKLine* k) {
  if (!visible) return;
  SetKLine(k);
  if (!k || PointCount() < 2) return;
  Recalc(true);
  Rebuild(true, 0);
  lines.DrawAll(*this, dc, k);
}

void CAvgCycle::RenderSelected(IDtCanvas* dc, IKLine* k) {
  SetKLine(k);
  if (!k) return;
  Recalc(true);
  Rebuild(true, 2);
  lines.DrawAll(*this, dc, k);
  DrawHandlesOf(*this, dc);
}

void CAvgCycle::DrawSelected(IDtCanvas* dc, IKLine* k) { DtDrawSelectedA(*this, dc, k, keyPointCount); }

CGraphicItem* CAvgCycle::Clone() const {
  CAvgCycle* c = new CAvgCycle();
  CopyCloneProps(c);
  return c;
}

// ---- symmetry ----

void CSymmetryLine::SetKLine(IKLine* k) {
  kline = k;
  axis.SetKLine(k);
  point.SetKLine(k);
  mirror.SetKLine(k);
}

bool CSymmetryLine::AddPoint(int x, int y) {
  // The members get their single point at the moment the pair is complete. All three start at the
  // second point's place, and DrawShape then moves them apart.
  if (CGraphicItem::AddPoint(x, y) && Complete()) {
    axis.AddPoint(x, y);
    point.AddPoint(x, y);
    mirror.AddPoint(x, y);
  }
  return true;
}

bool CSymmetryLine::HitTest(int x, int y) {
  return Complete() && (mirror.HitTest(x, y) || point.HitTest(x, y) || axis.HitTest(x, y));
}

void CSymmetryLine::DrawShape(IDtCanvas* dc, IKLine* k) {
  if (PointCount() < 2) return;
  SetKLine(k);
  if (!k) return;
  if (Complete()) {
    const long long x0 = screenPoints[0].x, y0 = screenPoints[0].y;
    const long long x1 = screenPoints[1].x, y1 = screenPoints[1].y;
    if (axis.PointCount() == 1) axis.MovePoint(static_cast<int>(x0), static_cast<int>(y0), 0);
    if (point.PointCount() == 1) point.MovePoint(static_cast<int>(x1), static_cast<int>(y1), 0);
    // The mirror lies as far from the axis as the point, on the other side: axis 100 and point 130
    // give 70. The sum is done in long long because 2 * x0 can overflow an int.
    if (mirror.PointCount() == 1) mirror.MovePoint(DtTrunc(static_cast<double>(2 * x0 - x1)), static_cast<int>(y0), 0);
  }
  for (CAplombLine* m : {&axis, &point, &mirror}) {
    m->lineColour = lineColour;
    m->handleColour = handleColour;
    m->penStyle = penStyle;
    m->penWidth = penWidth;
    m->DrawShape(dc, k);
  }
}

void CSymmetryLine::DrawSelected(IDtCanvas* dc, IKLine* k) { DtDrawSelectedA(*this, dc, k, keyPointCount); }

CGraphicItem* CSymmetryLine::Clone() const {
  CSymmetryLine* c = new CSymmetryLine();
  CopyCloneProps(c);
  const CAplombLine* from[3] = {&axis, &point, &mirror};
  CAplombLine* to[3] = {&c->axis, &c->point, &c->mirror};
  for (int i = 0; i < 3; ++i) {
    // Each member holds an inner figure, which is copied by a call of its own.
    from[i]->CopyTo(to[i]);
    from[i]->inner.CopyTo(&to[i]->inner);
  }
  return c;
}

// ---- Fibonacci periods ----

void CFibonacci::BuildMembers() {
  if (!kline || !Complete()) return;
  const DtRect r = DtKLineRectRaw();
  const double u = DtUnitLength();
  // The lines follow from the anchor, the chart's rectangles and the bar width alone.
  if (!builtFrom_.Add(kline).Add(screenPoints[0]).Add(r).Add(DtKLineRect()).AddReal(u).AddProperties(*this).Changed())
    return;
  lines.Clear();
  const double x0 = screenPoints[0].x;
  const int y0 = screenPoints[0].y;
  auto add = [&](double c, const std::string& label) {
    // Written as a negated range test so that a NaN position is refused too. It also keeps the
    // value within int range before it is truncated.
    if (!(r.left <= c && c <= r.right)) return;
    CAplombLine line;
    line.SetKLine(kline);
    line.AddPoint(DtTrunc(c), y0);
    line.label = label;
    lines.Append(line);
  };
  add(x0, "");
  add(x0 + 2 * u, "3");
  double last = x0 + 4 * u;
  add(last, "5");
  // A bar width of 0 or less (or too small to move a double) never reaches the edge: the
  // walk also ends when a candidate does not move right, and before a long long overflows.
  long long a = 3, b = 5;
  // The first pass gives 8; the 85th gives about 2.88e18, still below the long long limit of about
  // 9.22e18.
  for (int n = 0; last < r.right && n < 85; ++n) {
    const long long f = a + b;
    a = b;
    b = f;
    const double next = x0 + static_cast<double>(f - 1) * u;
    if (!(next > last)) break;
    last = next;
    char buf[24];
    std::snprintf(buf, sizeof buf, "%lld", f);
    add(last, buf);
  }
}

void CFibonacci::DrawMembers(IDtCanvas* dc, IKLine* k) {
  for (size_t i = 0; i < lines.Size(); ++i) {
    CAplombLine& l = lines[i];
    // Newly built members start with their own colours, so the figure's are put on before each
    // drawing.
    l.lineColour = lineColour;
    l.handleColour = handleColour;
    l.DrawShape(dc, k);
    l.DrawLabel(dc);
  }
}

void CFibonacci::DrawShape(IDtCanvas* dc, IKLine* k) {
  if (screenPoints.empty()) return;
  SetKLine(k);
  if (!k) return;
  BuildMembers();
  DrawMembers(dc, k);
}

void CFibonacci::Render(IDtCanvas* dc, IKLine* k) {
  if (!visible) return;
  SetKLine(k);
  if (!k || screenPoints.empty()) return;
  Recalc(true);
  BuildMembers();
  DrawMembers(dc, k);
}

void CFibonacci::RenderSelected(IDtCanvas* dc, IKLine* k) {
  SetKLine(k);
  if (!k) return;
  Recalc(true);
  BuildMembers();
  DrawMembers(dc, k);
  DrawHandlesOf(*this, dc);
}

void CFibonacci::DrawSelected(IDtCanvas* dc, IKLine* k) { DtDrawSelectedA(*this, dc, k, keyPointCount); }

CGraphicItem* CFibonacci::Clone() const {
  CFibonacci* c = new CFibonacci();
  CopyCloneProps(c);
  return c;
}

// ---- percentage levels ----

const double CPercent::kFractions[11] = {0, 0.125, 0.25, 0.333, 0.375, 0.5, 0.625, 0.667, 0.75, 0.875, 1};

namespace {
const char* const kPercentLabels[11] = {"",      "12.5%", "25.0%", "33.3%", "37.5%", "50.0%",
                                        "62.5%", "66.7%", "75.0%", "87.5%", ""};
}

CPercent::CPercent() : CGraphicItem(2, 1) {
  for (int i = 0; i < 11; ++i) levels[i].label = kPercentLabels[i];
}

// Fraction 0 gives the first point's row and 1 the second's. Rows 100 and 180 put the 25% level at
// 120 and the 50% level at 140. Doubles keep b - a from overflowing.
int CPercent::LevelY(int k) const {
  const double a = screenPoints[0].y, b = screenPoints[1].y;
  return DtTrunc(a + (b - a) * kFractions[k]);
}

void CPercent::PlaceLevels(bool add) {
  if (PointCount() < 2) return;
  for (int k = 0; k < 11; ++k) {
    if (add) {
      // Emptied first, so the two AddPoint calls fill the level from the start and do not add to
      // earlier points.
      levels[k].keyPoints.clear();
      levels[k].screenPoints.clear();
      levels[k].AddPoint(screenPoints[0].x, LevelY(k));
      levels[k].AddPoint(screenPoints[1].x, LevelY(k));
    } else {
      levels[k].MovePoint(screenPoints[0].x, LevelY(k), 0);
      levels[k].MovePoint(screenPoints[1].x, LevelY(k), 1);
    }
  }
}

void CPercent::SetKLine(IKLine* k) {
  kline = k;
  for (CLimitLine& l : levels) l.SetKLine(k);
}

bool CPercent::AddPoint(int x, int y) {
  if (!CGraphicItem::AddPoint(x, y)) return false;
  if (PointCount() == 2) PlaceLevels(true);
  return true;
}

bool CPercent::MovePoint(int x, int y, int index) {
  if (!kline || index < 0 || index >= PointCount() || index >= static_cast<int>(keyPoints.size())) return false;
  // The order matters: the levels are placed from the new screen point, and only then does
  // Recalc(false) carry the screen positions of figure and levels back into their key points.
  screenPoints[index] = {x, y};
  PlaceLevels(false);
  Recalc(false);
  return true;
}

void CPercent::Offset(int dx, int dy) {
  if (!kline) return;
  for (DtPoint& p : screenPoints) {
    p.x = DtAddSat(p.x, dx);
    p.y = DtAddSat(p.y, dy);
  }
  // The levels are shifted by the same amount and not placed again from the two points.
  for (CLimitLine& l : levels) l.Offset(dx, dy);
  Recalc(false);
}

bool CPercent::Recalc(bool toScreen) {
  if (keyPoints.empty()) return true;
  const bool ok = CGraphicItem::Recalc(toScreen);
  // The levels convert their own key points. Their results are dropped; only the base figure's is
  // returned.
  for (CLimitLine& l : levels) l.Recalc(toScreen);
  return ok;
}

bool CPercent::HitTest(int x, int y) {
  if (keyPoints.size() < 2 || PointCount() < 2) return false;
  for (CLimitLine& l : levels)
    if (l.HitTest(x, y)) return true;
  return false;
}

void CPercent::Render(IDtCanvas* dc, IKLine* k) {
  if (!visible) return;
  kline = k;
  Recalc(true);
  DrawShape(dc, k);
}

void CPercent::DrawShape(IDtCanvas* dc, IKLine* k) {
  kline = k;
  for (int i = 0; i < 11; ++i) {
    CLimitLine& l = levels[i];
    l.lineColour = lineColour;
    l.handleColour = handleColour;
    l.penStyle = penStyle;
    l.penWidth = penWidth;
    l.DrawShape(dc, k);
  }
  // Levels 0 and 10 are the end lines and have empty labels, so only the nine between them get
  // text.
  for (int i = 1; i <= 9; ++i) {
    CLimitLine& l = levels[i];
    l.label = kPercentLabels[i];
    if (l.keyPoints.size() < 2 || l.PointCount() < 2) continue;
    // The end with the smaller x, so the text starts 5 pixels inside the line whichever way the
    // figure was drawn.
    const DtPoint& left = l.screenPoints[0].x <= l.screenPoints[1].x ? l.screenPoints[0] : l.screenPoints[1];
    DrawItemText(l.font, dc, l.label, DtAddSat(left.x, 5), left.y, lineColour);
  }
}

void CPercent::DrawSelected(IDtCanvas* dc, IKLine* k) {
  kline = k;
  if (!k) return;
  DrawShape(dc, k);
  DrawHandles(dc, DtKLineRect(), 2);
}

CGraphicItem* CPercent::Clone() const {
  CPercent* c = new CPercent();
  CopyCloneProps(c);
  // The levels have to be copied, because neither Render nor DrawShape places them; a clone
  // without them would have no lines to draw.
  for (int i = 0; i < 11; ++i) levels[i].CopyWithDrawnTo(&c->levels[i]);
  return c;
}
