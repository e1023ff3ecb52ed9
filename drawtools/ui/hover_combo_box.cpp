/*
 * Handles sizing, hover tracking and painting for combo boxes whose entries a derived class draws.
 * Mouse moves set the hover state and start a timer, which clears the state once the cursor has
 * left; each change repaints the frame. Both DrawItem and RedrawSelectionField end in DrawEntry.
 */
#include "hover_combo_box.h"

BEGIN_MESSAGE_MAP(CHoverComboBox, CComboBox)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_MOUSEMOVE()
  ON_WM_TIMER()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CHoverComboBox::CHoverComboBox(UINT timerId)
    : m_swatchW(::GetSystemMetrics(SM_CXSMICON)), m_swatchH(::GetSystemMetrics(SM_CYSMICON)), m_timerId(timerId) {}

BOOL CHoverComboBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  if (!CComboBox::Create(style | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED, rect, parent, id)) return FALSE;
  SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)), TRUE);
  return TRUE;
}

void CHoverComboBox::PreSubclassWindow() {
  // A template's control asked its parent for the item height before it was ours.
  SetItemHeight(-1, static_cast<UINT>(m_swatchH + 5));
  // In a fixed owner-drawn box, index 0 sets the height of every list item and -1 that of the
  // selection field. MeasureItem must give the same height: 21 for a 16-pixel icon.
  SetItemHeight(0, static_cast<UINT>(m_swatchH + 5));
}

void CHoverComboBox::MeasureItem(LPMEASUREITEMSTRUCT mis) { mis->itemHeight = static_cast<UINT>(m_swatchH + 5); }

void CHoverComboBox::DrawItem(LPDRAWITEMSTRUCT dis) {
  // The selection field is never highlighted, which matches what RedrawSelectionField paints.
  const bool inList = (dis->itemState & ODS_COMBOBOXEDIT) == 0;
  const bool selected = inList && (dis->itemState & ODS_SELECTED) != 0;
  HBRUSH back = ::GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
  ::FillRect(dis->hDC, &dis->rcItem, back);
  if (dis->itemID == static_cast<UINT>(-1)) return;
  DrawEntry(dis->hDC, dis->rcItem, static_cast<int>(dis->itemID));
}

void CHoverComboBox::RedrawSelectionField() {
  RECT rc;
  ::GetClientRect(m_hWnd, &rc);
  ::InflateRect(&rc, -2, -2);
  // Leaves out the frame and the drop-down button: a client area of 120 by 25 with a 17-pixel
  // scroll bar width gives 2,2 to 101,23.
  rc.right -= ::GetSystemMetrics(SM_CXVSCROLL);
  HDC dc = ::GetDC(m_hWnd);
  ::FillRect(dc, &rc, ::GetSysColorBrush(COLOR_WINDOW));
  // A DC from GetDC starts with the system font, not the control's.
  HGDIOBJ oldFont = ::SelectObject(dc, ::GetStockObject(DEFAULT_GUI_FONT));
  DrawEntry(dc, rc, GetCurSel());
  ::SelectObject(dc, oldFont);
  ::ReleaseDC(m_hWnd, dc);
}

void CHoverComboBox::OnPaint() {
  PAINTSTRUCT ps;
  HDC dc = ::BeginPaint(m_hWnd, &ps);
  RECT rc;
  ::GetClientRect(m_hWnd, &rc);
  HDC mem = ::CreateCompatibleDC(dc);
  // Made from the window's DC, since a new memory DC holds a monochrome bitmap and would yield
  // another.
  HBITMAP bmp = ::CreateCompatibleBitmap(dc, rc.right, rc.bottom);
  HGDIOBJ old = ::SelectObject(mem, bmp);
  ::FillRect(mem, &rc, ::GetSysColorBrush(COLOR_WINDOW));
  // Passing the memory DC makes the standard painting, DrawItem included, land in the bitmap. The
  // edge is drawn afterwards so that it covers the standard frame.
  DefWindowProc(WM_PAINT, reinterpret_cast<WPARAM>(mem), 0);
  ::DrawEdge(mem, &rc, m_hovered ? BDR_RAISEDINNER : BDR_SUNKENINNER, BF_RECT);
  ::BitBlt(dc, 0, 0, rc.right, rc.bottom, mem, 0, 0, SRCCOPY);
  ::SelectObject(mem, old);
  ::DeleteObject(bmp);
  ::DeleteDC(mem);
  ::EndPaint(m_hWnd, &ps);
}

// Claims the background is erased; OnPaint covers the whole client area, and erasing first would
// flicker.
BOOL CHoverComboBox::OnEraseBkgnd(CDC*) { return TRUE; }

void CHoverComboBox::OnMouseMove(UINT, CPoint) {
  if (!m_hovered) {
    m_hovered = 1;
    Invalidate(FALSE);
  }
  // Mouse moves stop once the cursor leaves, so a 100 ms timer watches for that. Timer ids belong
  // to a window, so two boxes may share one.
  if (!m_timerOn) {
    SetTimer(m_timerId, 100);
    m_timerOn = 1;
  }
  Default();
}

void CHoverComboBox::OnTimer(UINT_PTR id) {
  if (id != m_timerId) {
    Default();
    return;
  }
  // A disabled box keeps its state and its timer, so checking resumes when it is enabled.
  if (!::IsWindowEnabled(m_hWnd)) return;
  POINT cursor;
  RECT window;
  ::GetCursorPos(&cursor);
  ::GetWindowRect(m_hWnd, &window);
  if (::PtInRect(&window, cursor)) {
    m_hovered = 1;
    return;
  }
  // Both flags are cleared so that the next mouse move starts the cycle again.
  m_hovered = 0;
  KillTimer(m_timerId);
  m_timerOn = 0;
  Invalidate(FALSE);
}

void CHoverComboBox::OnDestroy() {
  if (m_timerOn) KillTimer(m_timerId);
  m_timerOn = 0;
  Default();
}
