/*
 * Draws the golden section levels, arrows and blocks of text. The golden section keeps seven level
 * lines with points of their own, and each change to its two points is passed on to them at once,
 * since drawing does not place them again. The two icons hang on a single point and work out their
 * hit rectangle while drawing. Their hit tests therefore answer for the last drawing, and their
 * selection mark must be drawn after the shape.
 */
#include "icon_tools.h"

#include <algorithm>

#include "../dt_callbacks.h"

// Shares its index with kLevelLabels and levels, so the three must stay in the same order and
// length.
const double CGoldenSection::kFractions[7] = {0, 0.191, 0.382, 0.5, 0.618, 0.809, 1};

namespace {
const char* const kLevelLabels[7] = {"", "19.1%", "38.2%", "50%", "61.8%", "80.9%", ""};

// Icon edges are computed in 64 bits and pinned here, so a point near the int limit can't wrap to
// the other side.
int Clamp(long long v) {
  if (v > INT32_MAX) return INT32_MAX;
  if (v < INT32_MIN) return INT32_MIN;
  return static_cast<int>(v);
}
}  // namespace

void DtDrawOutline(IDtCanvas* dc, const DtRect& r, const DtPen& pen) {
  if (!dc) return;
  dc->SelectPen(pen);
  dc->MoveTo(r.left, r.top);
  dc->LineTo(r.right, r.top);
  dc->LineTo(r.right, r.bottom);
  dc->LineTo(r.left, r.bottom);
  dc->LineTo(r.left, r.top);
  dc->DeselectPen();
}

// ---- golden section ----

CGoldenSection::CGoldenSection() : CGraphicItem(2, 1) {
  for (int i = 0; i < 7; ++i) levels[i].label = kLevelLabels[i];
}

int CGoldenSection::LevelY(int i) const {
  // Needs both screen points. Rows 100 and 300 give level 2 the row 176, from 176.4. The
  // subtraction is done in double, so it can't overflow.
  const double a = screenPoints[0].y, b = screenPoints[1].y;
  return DtTrunc(a + (b - a) * kFractions[i]);
}

bool CGoldenSection::AddPoint(int x, int y) {
  if (!CGraphicItem::AddPoint(x, y)) return false;
  // Levels get points only when the second one arrives. Old points are cleared first, so each
  // level ends up with this pair alone.
  if (PointCount() == 2) {
    for (int i = 0; i < 7; ++i) {
      levels[i].keyPoints.clear();
      levels[i].screenPoints.clear();
      levels[i].AddPoint(screenPoints[0].x, LevelY(i));
      levels[i].AddPoint(screenPoints[1].x, LevelY(i));
    }
  }
  return true;
}

bool CGoldenSection::MovePoint(int x, int y, int index) {
  if (!kline || index < 0 || index >= PointCount() || index >= static_cast<int>(keyPoints.size()))
    return false;
  // The screen point changes first because LevelY reads it, and the key points are derived from it
  // at the end.
  screenPoints[index] = {x, y};
  if (PointCount() == 2) {
    for (int i = 0; i < 7; ++i) {
      levels[i].MovePoint(screenPoints[0].x, LevelY(i), 0);
      levels[i].MovePoint(screenPoints[1].x, LevelY(i), 1);
    }
  }
  // Calls the base version on purpose: the levels have just been moved through their own
  // MovePoint, and the override would recalculate them again.
  CGraphicItem::Recalc(false);
  return true;
}

void CGoldenSection::Offset(int dx, int dy) {
  for (DtPoint& p : screenPoints) {
    p.x = DtAddSat(p.x, dx);
    p.y = DtAddSat(p.y, dy);
  }
  // The levels shift by the same amount instead of being worked out again from the fractions.
  for (CLimitLine& l : levels) l.Offset(dx, dy);
  CGraphicItem::Recalc(false);
}

bool CGoldenSection::Recalc(bool toScreen) {
  if (!kline) return false;
  // True goes from key points to screen points, false the other way. The levels convert their own
  // points even when this figure has none.
  if (!keyPoints.empty()) CGraphicItem::Recalc(toScreen);
  for (CLimitLine& l : levels) l.Recalc(toScreen);
  return true;
}

void CGoldenSection::SetKLine(IKLine* k) {
  kline = k;
  for (CLimitLine& l : levels) l.SetKLine(k);
}

bool CGoldenSection::HitTest(int x, int y) {
  if (PointCount() < 2) return false;
  for (CLimitLine& l : levels)
    if (l.HitTest(x, y)) return true;
  return false;
}

void CGoldenSection::Render(IDtCanvas* dc, IKLine* k) {
  if (!visible) return;
  // The chart must be set before Recalc, which returns at once without one.
  SetKLine(k);
  if (!k) return;
  Recalc(true);
  DrawShape(dc, k);
}

void CGoldenSection::DrawShape(IDtCanvas* dc, IKLine* k) {
  for (int i = 0; i < 7; ++i) {
    CLimitLine& l = levels[i];
    // Copied at each drawing, so a change to the figure's colour or pen shows on the levels
    // without further work.
    l.lineColour = lineColour;
    l.handleColour = handleColour;
    l.penStyle = penStyle;
    l.penWidth = penWidth;
    l.DrawShape(dc, k);
    l.label = kLevelLabels[i];
    if (l.PointCount() < 2) continue;
    // The text starts at the left end whichever point was placed first: ends at 300 and 120 put it
    // at column 125.
    const DtPoint& left = l.screenPoints[0].x <= l.screenPoints[1].x ? l.screenPoints[0] : l.screenPoints[1];
    DrawItemText(l.font, dc, l.label, DtAddSat(left.x, 5), left.y, l.lineColour);
  }
}

void CGoldenSection::DrawSelected(IDtCanvas* dc, IKLine* k) {
  kline = k;  // the levels keep the interface they were given
  if (!k) return;
  DrawShape(dc, k);
  DrawHandles(dc, DtKLineRect(), 2);
}

CGraphicItem* CGoldenSection::Clone() const {
  CGoldenSection* c = new CGoldenSection();
  CopyCloneProps(c);
  // Unlike members rebuilt by a drawing, the levels would stay without points in the copy, so they
  // are copied one by one.
  for (int i = 0; i < 7; ++i) levels[i].CopyWithDrawnTo(&c->levels[i]);
  return c;
}

// ---- arrow ----

CArrowIcon::CArrowIcon(int k) : CGraphicItem(1, 1), kind(k == 2 ? 2 : 1) {
  // Any kind other than 2 has become 1 by now, so the later tests need only two cases.
  lineColour = kind == 1 ? 0x0000FF : 0x00FF00;
}

void CArrowIcon::DrawShape(IDtCanvas* dc, IKLine* k) {
  kline = k;
  if (!k || screenPoints.empty() || !dc) return;
  const long long x = screenPoints[0].x, y = screenPoints[0].y;
  // Rows grow downwards, so kind 1 has its tip above the point. At row 100 the tip is at 95, the
  // shaft runs from 100 to 110, and hit covers 95 to 110.
  const long long tip = kind == 1 ? y - 5 : y + 5;
  const DtPoint tri[3] = {{Clamp(x - 5), Clamp(y)}, {Clamp(x + 5), Clamp(y)}, {Clamp(x), Clamp(tip)}};
  dc->Polygon(tri, 3, {0, 1, lineColour}, lineColour);
  if (kind == 1) {
    dc->FillBrushRect({Clamp(x - 2), Clamp(y), Clamp(x + 2), Clamp(y + 10)}, lineColour);
    hit = {Clamp(x - 5), Clamp(y - 5), Clamp(x + 5), Clamp(y + 10)};
  } else {
    dc->FillBrushRect({Clamp(x - 2), Clamp(y - 10), Clamp(x + 2), Clamp(y)}, lineColour);
    hit = {Clamp(x - 5), Clamp(y - 10), Clamp(x + 5), Clamp(y + 5)};
  }
}

void CArrowIcon::DrawSelected(IDtCanvas* dc, IKLine* k) {
  if (!k) return;
  DrawShape(dc, k);
  // DrawShape has just refreshed hit; outlining first would mark the previous position.
  DtDrawOutline(dc, hit, {penStyle, penWidth, handleColour});
}

CGraphicItem* CArrowIcon::Clone() const {
  // The kind travels through the constructor, because it belongs to this class and not to the base
  // properties.
  CArrowIcon* c = new CArrowIcon(kind);
  CopyCloneProps(c);
  return c;
}

// ---- text ----

CCharIcon::CCharIcon(const std::string& t) : CGraphicItem(1, 1) {
  // Dropping carriage returns lets both line-ending styles split on the newline alone.
  for (char ch : t)
    if (ch != '\r') text += ch;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\n') continue;
    lines.push_back(text.substr(start, i - start));
    start = i + 1;
  }
  const std::string rest = text.substr(start);
  // A trailing newline adds no empty line: "ab\n" gives one line, "ab\ncd" two. Text without a
  // newline always gives one, even when empty, so lines is never left empty here.
  if (!rest.empty() || text.find('\n') == std::string::npos) lines.push_back(rest);
  font = DtFont();
}

void CCharIcon::DrawShape(IDtCanvas* dc, IKLine* k) {
  kline = k;
  if (!k || screenPoints.empty() || lines.empty() || !dc) return;
  // The widest and tallest extents serve the whole block, so rows are evenly spaced even if their
  // heights differ.
  long long w = 0, h = 0;
  for (const std::string& l : lines) {
    DtPoint e = dc->TextExtent(font, l);
    w = std::max<long long>(w, e.x);
    h = std::max<long long>(h, e.y);
  }
  const long long n = static_cast<long long>(lines.size());
  const long long x = screenPoints[0].x, y = screenPoints[0].y;
  // Centres the block on the point with a margin of 2. Two lines of 40 by 12 at (100,100) give
  // columns 78 to 122 and rows 86 to 114, with text at rows 86 and 98.
  hit = {Clamp(x - w / 2 - 2), Clamp(y - n * h / 2 - 2), Clamp(x + w / 2 + 2), Clamp(y + n * h / 2 + 2)};
  for (size_t i = 0; i < lines.size(); ++i)
    dc->TextOut(font, lines[i], DtAddSat(hit.left, 1), Clamp(hit.top + static_cast<long long>(i) * h),
                lineColour);
}

void CCharIcon::DrawSelected(IDtCanvas* dc, IKLine* k) {
  if (!k) return;
  DrawShape(dc, k);
  DtDrawOutline(dc, hit, {penStyle, penWidth, handleColour});
}

CGraphicItem* CCharIcon::Clone() const {
  // The constructor splits the text again, so lines needs no copying.
  CCharIcon* c = new CCharIcon(text);
  CopyCloneProps(c);
  return c;
}
