/*
 * Puts the drawing interface onto a GDI device context and shows a finished picture in one copy.
 * Fonts and brushes live for a single call: made, selected, used, replaced by the former object
 * and then deleted, because an object must not be deleted while selected. Pens sit on a stack
 * instead, so nested selections unwind in reverse and the destructor releases what is left.
 * DtDrawBuffered runs the current controller over such a canvas on a memory bitmap.
 */
#include "gdi_canvas.h"

#include <cstring>

#include "dt_callbacks.h"
#include "paintor_map.h"

CGdiCanvas::~CGdiCanvas() {
  while (!pens_.empty()) DeselectPen();
}

void CGdiCanvas::SelectPen(const DtPen& pen) {
  HPEN made = ::CreatePen(pen.style, pen.width, pen.colour);
  HGDIOBJ old = made ? ::SelectObject(dc_, made) : nullptr;
  // A pen that could not be made is pushed as a pair of nulls, so the matching DeselectPen removes
  // this entry and not an outer one.
  pens_.push_back({made, old});
}

void CGdiCanvas::DeselectPen() {
  if (pens_.empty()) return;
  auto top = pens_.back();
  pens_.pop_back();
  if (top.second) ::SelectObject(dc_, top.second);
  if (top.first) ::DeleteObject(top.first);
}

void CGdiCanvas::Arc(const DtRect& b, DtPoint s, DtPoint e) {
  ::Arc(dc_, b.left, b.top, b.right, b.bottom, s.x, s.y, e.x, e.y);
}

// An opaque text call without characters paints the rectangle in the background colour, so no
// brush is needed.
void CGdiCanvas::FillSolidRect(const DtRect& r, DtColor colour) {
  const COLORREF old = ::SetBkColor(dc_, colour);
  RECT rc = {r.left, r.top, r.right, r.bottom};
  ::ExtTextOutA(dc_, 0, 0, ETO_OPAQUE, &rc, nullptr, 0, nullptr);
  ::SetBkColor(dc_, old);
}

LOGFONTA DtToLogFont(const DtFont& f) {
  LOGFONTA lf;
  // Zeroing first also ends the face name: strncpy copies at most 31 bytes and the 32nd stays
  // zero.
  std::memset(&lf, 0, sizeof lf);
  lf.lfHeight = f.height;
  lf.lfWidth = f.width;
  lf.lfEscapement = f.escapement;
  lf.lfOrientation = f.orientation;
  lf.lfWeight = f.weight;
  lf.lfItalic = static_cast<BYTE>(f.italic);
  lf.lfUnderline = static_cast<BYTE>(f.underline);
  lf.lfStrikeOut = static_cast<BYTE>(f.strikeOut);
  lf.lfCharSet = static_cast<BYTE>(f.charSet);
  lf.lfOutPrecision = static_cast<BYTE>(f.outPrecision);
  lf.lfClipPrecision = static_cast<BYTE>(f.clipPrecision);
  lf.lfQuality = static_cast<BYTE>(f.quality);
  lf.lfPitchAndFamily = static_cast<BYTE>(f.pitchAndFamily);
  std::strncpy(lf.lfFaceName, f.face.c_str(), sizeof lf.lfFaceName - 1);
  return lf;
}

DtFont DtFromLogFont(const LOGFONTA& lf) {
  DtFont f;
  f.height = lf.lfHeight;
  f.width = lf.lfWidth;
  f.escapement = lf.lfEscapement;
  f.orientation = lf.lfOrientation;
  f.weight = lf.lfWeight;
  f.italic = lf.lfItalic;
  f.underline = lf.lfUnderline;
  f.strikeOut = lf.lfStrikeOut;
  f.charSet = lf.lfCharSet;
  f.outPrecision = lf.lfOutPrecision;
  f.clipPrecision = lf.lfClipPrecision;
  f.quality = lf.lfQuality;
  f.pitchAndFamily = lf.lfPitchAndFamily;
  // The bounded length keeps the read inside the field when a face name fills it without a
  // terminator.
  f.face.assign(lf.lfFaceName, strnlen(lf.lfFaceName, sizeof lf.lfFaceName));
  return f;
}

// The caller deletes the font. On null, TextOut and TextExtent go on with the font already
// selected.
HFONT CGdiCanvas::MakeFont(const DtFont& f) const {
  const LOGFONTA lf = DtToLogFont(f);
  return ::CreateFontIndirectA(&lf);
}

void CGdiCanvas::TextOut(const DtFont& f, const std::string& text, int x, int y, DtColor colour) {
  HFONT font = MakeFont(f);
  HGDIOBJ oldFont = font ? ::SelectObject(dc_, font) : nullptr;
  const COLORREF oldColour = ::SetTextColor(dc_, colour);
  const int oldMode = ::SetBkMode(dc_, TRANSPARENT);
  ::TextOutA(dc_, x, y, text.c_str(), static_cast<int>(text.size()));
  ::SetBkMode(dc_, oldMode);
  ::SetTextColor(dc_, oldColour);
  if (oldFont) ::SelectObject(dc_, oldFont);
  if (font) ::DeleteObject(font);
}

void CGdiCanvas::Polygon(const DtPoint* points, int count, const DtPen& pen, DtColor brush) {
  // Returns before SelectPen, so the pen stack stays balanced.
  if (!points || count < 2) return;
  SelectPen(pen);
  HBRUSH b = ::CreateSolidBrush(brush);
  HGDIOBJ oldBrush = b ? ::SelectObject(dc_, b) : nullptr;
  ::Polygon(dc_, reinterpret_cast<const POINT*>(points), count);
  if (oldBrush) ::SelectObject(dc_, oldBrush);
  if (b) ::DeleteObject(b);
  DeselectPen();
}

void CGdiCanvas::FillBrushRect(const DtRect& r, DtColor colour) {
  HBRUSH b = ::CreateSolidBrush(colour);
  if (!b) return;
  RECT rc = {r.left, r.top, r.right, r.bottom};
  ::FillRect(dc_, &rc, b);
  ::DeleteObject(b);
}

DtPoint CGdiCanvas::TextExtent(const DtFont& f, const std::string& text) {
  HFONT font = MakeFont(f);
  HGDIOBJ oldFont = font ? ::SelectObject(dc_, font) : nullptr;
  // Stays 0 by 0 if the measurement fails.
  SIZE size = {0, 0};
  ::GetTextExtentPoint32A(dc_, text.c_str(), static_cast<int>(text.size()), &size);
  if (oldFont) ::SelectObject(dc_, oldFont);
  if (font) ::DeleteObject(font);
  return {size.cx, size.cy};
}

void DtDrawBuffered(HDC dc) {
  CPaintor* p = DtPaintors().Current();
  if (!dc || !p) return;
  const DtRect r = DtKLineRectRaw();
  // Widened before subtracting, so edges far apart cannot overflow: 2147483647 less -1 gives
  // 2147483648, which the limit below rejects.
  const long long w = static_cast<long long>(r.right) - r.left, h = static_cast<long long>(r.bottom) - r.top;
  if (w <= 0 || h <= 0 || w > 32767 || h > 32767) return;  // nothing to show, or no real chart
  HDC mem = ::CreateCompatibleDC(dc);
  if (!mem) return;
  HBITMAP bmp = ::CreateCompatibleBitmap(dc, static_cast<int>(w), static_cast<int>(h));
  if (!bmp) {
    ::DeleteDC(mem);
    return;
  }
  // The chart already on dc is copied in first, so the figures go on top of it. Moving the window
  // origin then lets them keep chart coordinates: with left at 100, x = 130 lands on bitmap column
  // 30.
  HGDIOBJ old = ::SelectObject(mem, bmp);
  ::BitBlt(mem, 0, 0, static_cast<int>(w), static_cast<int>(h), dc, r.left, r.top, SRCCOPY);
  ::SetWindowOrgEx(mem, r.left, r.top, nullptr);
  {
    // The inner scope makes the canvas release its pens while mem still exists.
    CGdiCanvas canvas(mem);
    p->Draw(&canvas);
  }
  ::SetWindowOrgEx(mem, 0, 0, nullptr);
  ::BitBlt(dc, r.left, r.top, static_cast<int>(w), static_cast<int>(h), mem, 0, 0, SRCCOPY);
  ::SelectObject(mem, old);
  ::DeleteObject(bmp);
  ::DeleteDC(mem);
}
