/*
 * Draws a ruler between two key points along two paths. Render and RenderSelected go through
 * DrawRuler, which places the member lines first, second and span; DrawShape and DrawSelected draw
 * two temporary guides and the same span. HitTest reads the member lines, so it follows what the
 * last draw placed.
 */
#include "time_ruler.h"

#include "../dt_callbacks.h"
#include "shape_tools.h"

namespace {

// The connector from a key point to the nearer end of its bar's range.
void PlaceConnector(CLimitLine& c, const IKLine& k, DtPoint p, double value, double high, double low) {
  // Rows grow downwards: with p.y = 100, a value above the high starts the line at row 95 and one
  // below the low at 105. A value inside the range, ends included, starts at 95 and runs to the
  // low.
  if (value > high) {
    c.MovePoint(p.x, DtAddSat(p.y, -5), 0);
    c.MovePoint(p.x, k.ValueToY(high), 1);
  } else if (value < low) {
    c.MovePoint(p.x, DtAddSat(p.y, 5), 0);
    c.MovePoint(p.x, k.ValueToY(low), 1);
  } else {
    c.MovePoint(p.x, DtAddSat(p.y, -5), 0);
    c.MovePoint(p.x, k.ValueToY(low), 1);
  }
}

void DrawHandlesOf(const CGraphicItem& item, IDtCanvas* dc) {
  if (!dc) return;
  const DtRect chart = DtKLineRect();
  const int h = item.handleSize;
  for (const DtPoint& p : item.screenPoints) {
    // A point off the chart gets no square; one at x = 50 with handleSize 3 spans 47 to 53.
    if (!DtPtInRect(chart, p.x, p.y)) continue;
    dc->FillSolidRect({DtAddSat(p.x, -h), DtAddSat(p.y, -h), DtAddSat(p.x, h), DtAddSat(p.y, h)},
                      item.handleColour);
  }
}

}  // namespace

bool CTimeRuler::DrawRuler(IDtCanvas* dc, IKLine* k) {
  kline = k;
  if (!k) return false;
  Recalc(true);
  if (first.keyPoints.empty()) {
    DtSetUpMember(first, k);
    DtSetUpMember(second, k);
    DtSetUpMember(span, k);
  }
  // An incomplete ruler counts as success, so RenderSelected still marks the points placed so far.
  if (!Complete()) return true;
  // Without a callback, high and low stay equal to the value, so the connector ends on the value's
  // own row.
  double high0 = keyPoints[0].value, low0 = high0;
  if (DtCb().GetHighLowFromTime && DtCb().GetHighLowFromTime(&keyPoints[0].time, &high0, &low0) != 0)
    return false;
  double high1 = keyPoints[1].value, low1 = high1;
  if (DtCb().GetHighLowFromTime) DtCb().GetHighLowFromTime(&keyPoints[1].time, &high1, &low1);
  const DtPoint p0 = screenPoints[0], p1 = screenPoints[1];
  PlaceConnector(first, *k, p0, keyPoints[0].value, high0, low0);
  PlaceConnector(second, *k, p1, keyPoints[1].value, high1, low1);
  // The span lies on the second point's row: (40,100) and (90,60) give (40,60) to (90,60).
  span.MovePoint(p0.x, p1.y, 0);
  span.MovePoint(p1.x, p1.y, 1);
  for (CLimitLine* m : {&first, &second, &span}) {
    m->lineColour = lineColour;
    m->handleColour = handleColour;
    m->DrawShape(dc, k);
  }
  return true;
}

void CTimeRuler::Render(IDtCanvas* dc, IKLine* k) {
  if (!visible) return;
  DrawRuler(dc, k);
}

void CTimeRuler::RenderSelected(IDtCanvas* dc, IKLine* k) {
  if (!k) return;
  if (DrawRuler(dc, k)) DrawHandlesOf(*this, dc);
}

void CTimeRuler::DrawShape(IDtCanvas* dc, IKLine* k) {
  if (PointCount() < 2) return;
  SetKLine(k);
  if (!k || !Complete()) return;
  const DtPoint p0 = screenPoints[0], p1 = screenPoints[1];
  CAplombLine guides[2];
  guides[0].SetKLine(k);
  guides[0].AddPoint(p0.x, p0.y);
  guides[1].SetKLine(k);
  guides[1].AddPoint(p1.x, p1.y);
  // DrawShape can run before DrawRuler, when span has no points for MovePoint to move.
  if (span.PointCount() < 2) {
    span.keyPoints.clear();
    span.screenPoints.clear();
    span.SetKLine(k);
    span.AddPoint(p0.x, p1.y);
    span.AddPoint(p1.x, p1.y);
  } else {
    span.MovePoint(p0.x, p1.y, 0);
    span.MovePoint(p1.x, p1.y, 1);
  }
  span.lineColour = lineColour;
  span.handleColour = handleColour;
  guides[0].DrawShape(dc, k);
  guides[1].DrawShape(dc, k);
  span.DrawShape(dc, k);
}

void CTimeRuler::DrawSelected(IDtCanvas* dc, IKLine* k) {
  if (PointCount() < 2) return;
  SetKLine(k);
  if (!k) return;
  DrawShape(dc, k);
  DrawHandlesOf(*this, dc);
}

// The caller owns the copy; its member lines are derived and get placed again on drawing.
CGraphicItem* CTimeRuler::Clone() const {
  CTimeRuler* c = new CTimeRuler();
  CopyCloneProps(c);
  return c;
}
