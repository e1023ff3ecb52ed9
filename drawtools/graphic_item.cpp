/*
 * Keeps a figure's key points and screen points in step, index by index. Drawing rebuilds the
 * screen points from the key points, while edits by mouse set the screen points and derive the key
 * points from them. Both directions need an attached kline, which the render calls set before they
 * recalculate.
 */
#include "graphic_item.h"

#include "dt_callbacks.h"

int IKLine::ValueToY(double value) const { return DtYFromValue(value); }

CGraphicItem::CGraphicItem(int count, int show) : showLabel(show), keyPointCount(count < 0 ? 0 : count) {}

CGraphicItem::~CGraphicItem() {}

int CGraphicItem::HitKeyPoint(int x, int y) {
  if (PointCount() < keyPointCount || static_cast<int>(keyPoints.size()) < keyPointCount) return -1;
  // Taken as long long so that p.x - h cannot overflow. With handleSize 5 a point at x 100 is hit
  // from 95 to 104; where handles overlap, the lowest index wins.
  const long long h = handleSize;
  for (int i = 0; i < keyPointCount; ++i) {
    const DtPoint& p = screenPoints[i];
    if (x >= p.x - h && x < p.x + h && y >= p.y - h && y < p.y + h) return i;
  }
  return -1;
}

bool CGraphicItem::MovePoint(int x, int y, int index) {
  if (!kline) return false;
  if (index < 0 || index >= PointCount() || index >= static_cast<int>(keyPoints.size())) return false;
  screenPoints[index] = {x, y};
  // The key point must follow at once, or the next Render would put the point back at its old
  // place.
  keyPoints[index] = CKeyPoint(DtValueFromY(y), DtTimeFromX(x));
  return true;
}

bool CGraphicItem::AddPoint(int x, int y) {
  if (!kline) return false;
  if (PointCount() >= keyPointCount || static_cast<int>(keyPoints.size()) >= keyPointCount) return false;
  screenPoints.push_back({x, y});
  keyPoints.push_back(CKeyPoint(DtValueFromY(y), DtTimeFromX(x)));
  return true;
}

void CGraphicItem::Offset(int dx, int dy) {
  for (DtPoint& p : screenPoints) {
    p.x = DtAddSat(p.x, dx);
    p.y = DtAddSat(p.y, dy);
  }
  // Writes the shifted pixels back to the key points; otherwise the next Render would undo the
  // move.
  Recalc(false);
}

void CGraphicItem::Render(IDtCanvas* dc, IKLine* k) {
  if (!visible) return;
  // Set before the null check, so rendering with null also detaches the figure from its chart.
  SetKLine(k);
  if (!k) return;
  Recalc(true);
  DrawShape(dc, k);
}

void CGraphicItem::RenderSelected(IDtCanvas* dc, IKLine* k) {
  SetKLine(k);
  if (!k) return;
  Recalc(true);
  DrawSelected(dc, k);
}

void CGraphicItem::SetKLine(IKLine* k) { kline = k; }

bool CGraphicItem::ConvertPoint(size_t i, bool toScreen) {
  if (i >= keyPoints.size() || i >= screenPoints.size()) return false;
  if (toScreen) {
    screenPoints[i] = {DtXFromTime(keyPoints[i].time), DtYFromValue(keyPoints[i].value)};
  } else {
    keyPoints[i] = CKeyPoint(DtValueFromY(screenPoints[i].y), DtTimeFromX(screenPoints[i].x));
  }
  return true;
}

bool CGraphicItem::Recalc(bool toScreen) {
  // Unequal lists have no reliable pairing, so nothing is converted.
  if (!kline || keyPoints.size() != screenPoints.size()) return false;
  for (size_t i = 0; i < keyPoints.size(); ++i) ConvertPoint(i, toScreen);
  return true;
}

CGraphicItem* CGraphicItem::CopyTo(CGraphicItem* t) const {
  if (!t || t == this) return t;
  t->keyPoints = keyPoints;
  t->screenPoints = screenPoints;
  t->showLabel = showLabel;
  t->visible = visible;
  t->lineColour = lineColour;
  t->keyPointCount = keyPointCount;
  t->handleSize = handleSize;
  t->penStyle = penStyle;
  t->penWidth = penWidth;
  t->kline = kline;
  t->label = label;
  return t;
}

void CGraphicItem::CopyCloneProps(CGraphicItem* c) const {
  // The visible flag, handle settings, label and kline are not copied; the clone keeps its own.
  c->keyPoints = keyPoints;
  c->screenPoints = screenPoints;
  c->showLabel = showLabel;
  c->lineColour = lineColour;
  c->penStyle = penStyle;
  c->penWidth = penWidth;
  c->font = font;
}

void CGraphicItem::DrawItemText(const DtFont& f, IDtCanvas* dc, const std::string& text, int x, int y,
                                DtColor colour) {
  if (text.empty() || !dc) return;
  dc->TextOut(f, text, x, y, colour);
}

void CGraphicItem::DrawHandles(IDtCanvas* dc, const DtRect& chart, size_t limit) const {
  if (!dc) return;
  const int h = handleSize;
  for (size_t i = 0; i < screenPoints.size() && i < limit; ++i) {
    const DtPoint& p = screenPoints[i];
    // Only the centre is tested, so a handle near the edge may reach outside the chart.
    if (!DtPtInRect(chart, p.x, p.y)) continue;
    DtRect sq = {DtAddSat(p.x, -h), DtAddSat(p.y, -h), DtAddSat(p.x, h), DtAddSat(p.y, h)};
    dc->FillSolidRect(sq, handleColour);
  }
}

int DtLineTolerance(int w) {
  if (w < 0) w = 0;
  // Thin lines get extra reach: width 1 gives 5 and width 9 gives 1. From width 10 it is half the
  // width, so 10 gives 5.
  return w <= 9 ? (11 - w) / 2 : w / 2;
}
