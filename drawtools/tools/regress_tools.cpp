/*
 * Fits a straight line to the closes between two key points and lays member lines along it: a
 * segment, for a band two parallels through the high and the low, and for a channel also rays. A
 * render brings the screen points up to date, lets BuildMembers run Fit and place the members, and
 * then paints them. Hit tests ask those same members, so they rely on the last build. Fit also
 * leaves its closes in closes_, which count among the inputs that force a new layout.
 */
#include "regress_tools.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "../dt_callbacks.h"
#include "gann_tools.h"
#include "shape_tools.h"

// The slope is the sum of the products of deviations over the sum of squared x deviations, and the
// line passes through the means. For xs 0, 1, 2 and ys 1, 3, 5 the sums are 4 and 2, giving slope
// 2 and intercept 1.
bool LeastSquares(const double* xs, const double* ys, int n, double* slope, double* intercept) {
  if (n < 2 || !xs || !ys) return false;
  double mx = 0, my = 0;
  for (int i = 0; i < n; ++i) {
    mx += xs[i] / n;
    my += ys[i] / n;
  }
  double sxx = 0, sxy = 0;
  for (int i = 0; i < n; ++i) {
    sxx += (xs[i] - mx) * (xs[i] - mx);
    sxy += (xs[i] - mx) * (ys[i] - my);
  }
  if (sxx == 0 || !std::isfinite(sxx) || !std::isfinite(sxy)) return false;
  *slope = sxy / sxx;
  *intercept = my - *slope * mx;
  return std::isfinite(*slope) && std::isfinite(*intercept);
}

namespace {

void TakeProps(const CGraphicItem& from, CGraphicItem& to, IKLine* k) {
  to.SetKLine(k);
  to.lineColour = from.lineColour;
  to.handleColour = from.handleColour;
  to.penStyle = from.penStyle;
  to.penWidth = from.penWidth;
}

void Place(CGraphicItem& line, DtPoint a, DtPoint b) {
  line.MovePoint(a.x, a.y, 0);
  line.MovePoint(b.x, b.y, 1);
}

}  // namespace

bool CRegressBase::MovePoint(int x, int y, int index) { return DtClampedMovePoint(*this, x, y, index); }

CRegressBase::SFit CRegressBase::Fit(DtPoint p0, DtPoint p1) {
  SFit f;
  closes_.clear();
  if (p0.x == p1.x) return f;
  closes_ = DtClosesBetween(std::min(p0.x, p1.x), std::max(p0.x, p1.x));
  if (closes_.size() < 2) return f;
  xs_.clear();
  ys_.clear();
  for (const DtPoint& c : closes_) {
    xs_.push_back(c.x);
    ys_.push_back(c.y);
  }
  // Closes that all share one column have no line to fit; the plain segment stays.
  if (!LeastSquares(xs_.data(), ys_.data(), static_cast<int>(closes_.size()), &f.slope, &f.intercept)) return f;
  f.fitted = true;
  // The ends come from the closes themselves, so the fitted line starts and stops at their columns
  // and not at those of the key points.
  f.w = closes_.front().x;
  f.v = closes_.back().x;
  if (HasBand() && DtCb().GetHighLowFromXSgmt) DtCb().GetHighLowFromXSgmt(f.w, f.v, &f.high, &f.low);
  return f;
}

void CRegressBase::BuildMembers() {
  if (!kline || PointCount() < 2) return;
  const DtPoint p0 = screenPoints[0], p1 = screenPoints[1];
  // The chart's closes and extremes are asked for at every drawing (the host's data moves);
  // the members are placed again only when the fit or anything else they are built from moved.
  const SFit fit = Fit(p0, p1);
  builtFrom_.Add(kline).Add(s.keyPoints.empty() ? 1LL : 0LL).Add(p0).Add(p1).Add(DtKLineRect()).AddProperties(*this);
  builtFrom_.Add(static_cast<long long>(fit.fitted)).AddReal(fit.slope).AddReal(fit.intercept).Add(fit.high).Add(fit.low);
  builtFrom_.Add(closes_);
  const int a0 = fit.w, a1 = fit.v;
  const DtPoint ew = {a0, DtTrunc(fit.slope * a0 + fit.intercept)}, ev = {a1, DtTrunc(fit.slope * a1 + fit.intercept)};
  if (!builtFrom_.Changed()) {
    // Recalc has put the screen points back where the key points say, so they must be moved onto
    // the fitted line again even when the members stay as they are.
    if (fit.fitted) {
      screenPoints[0] = ew;
      screenPoints[1] = ev;
    }
    return;
  }
  CGraphicItem* lines[6] = {&s, HasBand() ? &u : nullptr, HasBand() ? &l : nullptr,
                            HasRays() ? &rs : nullptr, HasRays() ? &ru : nullptr, HasRays() ? &rl : nullptr};
  if (s.keyPoints.empty()) {
    for (int i = 0; i < 6; ++i) {
      if (!lines[i]) continue;
      TakeProps(*this, *lines[i], kline);
      // Set after TakeProps, which would overwrite it; indexes 3 to 5 are the rays.
      if (i >= 3) lines[i]->penStyle = 2;
      lines[i]->AddPoint(p0.x, p0.y);
      lines[i]->AddPoint(p1.x, p1.y);
    }
    for (CAplombLine* v : {&v0, &v1}) {
      TakeProps(*this, *v, kline);
      v->AddPoint(p0.x, p0.y);
    }
  } else {
    // Members go to the plain segment first, which is what remains when there is no fit.
    for (CGraphicItem* m : lines)
      if (m) Place(*m, p0, p1);
    if (kind_ == kLine) {
      v0.MovePoint(p0.x, p0.y, 0);
      v1.MovePoint(p0.x, p0.y, 0);
    }
  }
  if (!fit.fitted) return;
  const double a = fit.slope;
  const int w = a0, v = a1;
  Place(s, ew, ev);
  if (HasRays()) Place(rs, ew, ev);
  v0.MovePoint(ew.x, ew.y, 0);
  v1.MovePoint(ev.x, ev.y, 0);
  // Only the screen points move; the key points keep the chosen range, so the next Recalc and fit
  // start from it.
  screenPoints[0] = ew;
  screenPoints[1] = ev;
  if (!HasBand()) return;
  const DtPoint high = fit.high, low = fit.low;
  // The parallels share the fitted slope: with slope 0.5 and the high at (40, 100), bu is 80, and
  // the upper line runs from row 85 at column 10 to row 105 at column 50.
  const double bu = high.y - a * high.x, bl = low.y - a * low.x;
  const DtPoint uw = {w, DtTrunc(a * w + bu)}, uv = {v, DtTrunc(a * v + bu)};
  const DtPoint lw = {w, DtTrunc(a * w + bl)}, lv = {v, DtTrunc(a * v + bl)};
  Place(u, uw, uv);
  Place(l, lw, lv);
  if (HasRays()) {
    Place(ru, uw, uv);
    Place(rl, lw, lv);
  }
}

void CRegressBase::DrawLines(IDtCanvas* dc, IKLine* k) {
  if (HasRays()) {
    rs.DrawShape(dc, k);
    ru.DrawShape(dc, k);
    rl.DrawShape(dc, k);
  }
  s.DrawShape(dc, k);
  if (HasBand()) {
    u.DrawShape(dc, k);
    l.DrawShape(dc, k);
  }
}

bool CRegressBase::HitTest(int x, int y) {
  CGraphicItem* order[8] = {&s, HasBand() ? &u : nullptr, HasBand() ? &l : nullptr, HasRays() ? &rs : nullptr,
                            HasRays() ? &ru : nullptr, HasRays() ? &rl : nullptr, &v0, &v1};
  for (CGraphicItem* m : order)
    if (m && (m->HitKeyPoint(x, y) >= 0 || m->HitTest(x, y))) return true;
  return false;
}

void CRegressBase::DrawShape(IDtCanvas* dc, IKLine* k) {
  SetKLine(k);
  if (!k || keyPoints.size() < 2) return;
  BuildMembers();
  DrawLines(dc, k);
  // The two vertical lines are painted only on this path; Render and RenderSelected leave them
  // out.
  v0.DrawShape(dc, k);
  v1.DrawShape(dc, k);
}

void CRegressBase::Render(IDtCanvas* dc, IKLine* k) {
  if (!visible) return;
  SetKLine(k);
  if (!k) return;
  Recalc(true);
  BuildMembers();
  DrawLines(dc, k);
}

void CRegressBase::RenderSelected(IDtCanvas* dc, IKLine* k) {
  SetKLine(k);
  if (!k) return;
  Recalc(true);
  BuildMembers();
  DrawLines(dc, k);
  DrawHandles(dc, DtKLineRect());
}

void CRegressBase::DrawSelected(IDtCanvas* dc, IKLine* k) { DtDrawSelectedA(*this, dc, k, 0); }

#define DT_CLONE(Class)                \
  CGraphicItem* Class::Clone() const { \
    Class* c = new Class();            \
    CopyCloneProps(c);                 \
    return c;                          \
  }
DT_CLONE(CRegressLine)
DT_CLONE(CRegressStrap)
DT_CLONE(CRegressChannel)
