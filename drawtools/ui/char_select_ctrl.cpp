/*
 * Paints the symbol grid and reports double-clicks on it. OnPaint draws the lines, then centres
 * each symbol in its cell; OnLButtonDblClk maps the point through the same grid functions and
 * sends the column and row to the parent. A static control gets mouse messages only with the
 * SS_NOTIFY style.
 */
#include "char_select_ctrl.h"

#include <cstring>

#include "ui/char_grid.h"
#include "ui/graphoro_res.h"

namespace {
DtRect ToDt(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }
}  // namespace

BEGIN_MESSAGE_MAP(CCharSelectCtrl, CStatic)
  ON_WM_PAINT()
  ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

CCharSelectCtrl::CCharSelectCtrl() {
  // Zeroed first, so the fields not set below ask for GDI's defaults.
  std::memset(&m_font, 0, sizeof m_font);
  m_font.lfHeight = 15;
  m_font.lfCharSet = GB2312_CHARSET;
  std::strcpy(m_font.lfFaceName, "宋体");
}

void CCharSelectCtrl::OnPaint() {
  PAINTSTRUCT ps;
  HDC dc = ::BeginPaint(m_hWnd, &ps);
  RECT rc;
  ::GetClientRect(m_hWnd, &rc);
  const DtRect client = DtNormalize(ToDt(rc));
  ::FillRect(dc, &rc, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));

  HPEN pen = ::CreatePen(PS_SOLID, 1, m_gridColour);
  HGDIOBJ oldPen = ::SelectObject(dc, pen);
  // One line more than there are columns: line i is the left edge of column i, and the last closes
  // the grid.
  for (int i = 0; i <= kCharGridColumns; ++i) {
    const int x = CharGridColumnLine(client, i);
    ::MoveToEx(dc, x, client.top, nullptr);
    ::LineTo(dc, x, client.bottom);
  }
  for (int j = 0; j <= kCharGridRows; ++j) {
    const int y = CharGridRowLine(client, j);
    ::MoveToEx(dc, client.left, y, nullptr);
    ::LineTo(dc, client.right, y);
  }
  ::SelectObject(dc, oldPen);
  ::DeleteObject(pen);

  HFONT font = ::CreateFontIndirectA(&m_font);
  // Selected before measuring, because text extents depend on the current font. The old font must
  // go back before this one is deleted, as with the pen.
  HGDIOBJ oldFont = ::SelectObject(dc, font);
  const int oldMode = ::SetBkMode(dc, TRANSPARENT);
  const COLORREF oldColour = ::SetTextColor(dc, m_textColour);
  for (int r = 0; r < kCharGridRows; ++r)
    for (int c = 0; c < kCharGridColumns; ++c) {
      const std::string s = CharGridSymbol(c, r);
      SIZE size;
      ::GetTextExtentPoint32A(dc, s.c_str(), static_cast<int>(s.size()), &size);
      const DtRect cell = CharGridCell(client, c, r);
      // Skipping symbols that do not fit also keeps the centring offset from going negative; a
      // symbol 13 wide in a cell 20 wide starts 3 pixels in.
      if (!CharGridFits(cell, {size.cx, size.cy})) continue;
      ::TextOutA(dc, cell.left + (cell.right - cell.left - size.cx) / 2, cell.top + (cell.bottom - cell.top - size.cy) / 2,
                 s.c_str(), static_cast<int>(s.size()));
    }
  ::SetTextColor(dc, oldColour);
  ::SetBkMode(dc, oldMode);
  ::SelectObject(dc, oldFont);
  ::DeleteObject(font);
  ::EndPaint(m_hWnd, &ps);
}

void CCharSelectCtrl::OnLButtonDblClk(UINT, CPoint point) {
  RECT rc;
  ::GetClientRect(m_hWnd, &rc);
  int column = -1, row = -1;
  // A miss leaves -1, -1, which is sent as well so that the parent can drop its choice.
  CharGridHit(ToDt(rc), point.x, point.y, &column, &row);
  if (!m_parent) m_parent = GetParent();
  // SendMessage returns after the parent has handled it; the handler must not destroy this
  // control, since Default still runs on it.
  if (m_parent) m_parent->SendMessage(WM_CHAR_SELECTED, static_cast<WPARAM>(column), static_cast<LPARAM>(row));
  Default();
}
