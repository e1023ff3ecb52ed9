/*
 * Paints a static control from settings kept in the object. Each setter stores its value and ends
 * in a redraw; the font setters first go through Rebuild, which replaces the single font the label
 * owns. Colours and font may be set before the window exists, since a redraw without a window does
 * nothing. The text is kept by the window alone, and OnPaint reads it from there each time.
 */
#include "label.h"

BEGIN_MESSAGE_MAP(CLabel, CStatic)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CLabel::~CLabel() {
    if (font_) ::DeleteObject(font_);
}

void CLabel::Repaint() {
    if (m_hWnd) ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CLabel::Rebuild() {
    // The old font is free to go, because OnPaint selects it only while painting and then puts the
    // previous one back.
    if (font_) ::DeleteObject(font_);
    font_ = nullptr;
    HDC screen = ::GetDC(nullptr);
    // A negative height asks for character height rather than cell height. At 96 dots per inch, 9
    // points give 9 * 96 / 72 = 12, so the height is -12.
    const int height = -::MulDiv(points_, ::GetDeviceCaps(screen, LOGPIXELSY), 72);
    ::ReleaseDC(nullptr, screen);
    font_ = ::CreateFontA(height, 0, 0, 0, bold_ ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                          OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                          face_.c_str());
    Repaint();
}

CLabel& CLabel::SetTextColor(COLORREF colour) {
    text_ = colour;
    Repaint();
    return *this;
}

CLabel& CLabel::SetBkColor(COLORREF colour) {
    back_ = colour;
    // From now on OnPaint uses this colour and no longer asks the parent.
    hasBack_ = true;
    Repaint();
    return *this;
}

CLabel& CLabel::SetFontSize(int points) {
    // Zero would become height 0, for which GDI picks a default size, so 1 is the smallest.
    points_ = points > 0 ? points : 1;
    Rebuild();
    return *this;
}

CLabel& CLabel::SetFontName(const char* face) {
    face_ = face ? face : "";
    Rebuild();
    return *this;
}

CLabel& CLabel::SetFontBold(bool bold) {
    bold_ = bold;
    Rebuild();
    return *this;
}

CLabel& CLabel::SetText(const char* text) {
    // Without a window the text is not remembered, so this has to follow creation.
    if (m_hWnd) ::SetWindowTextA(m_hWnd, text ? text : "");
    Repaint();
    return *this;
}

BOOL CLabel::OnEraseBkgnd(CDC*) { return TRUE; }  // the paint fills every pixel

void CLabel::OnPaint() {
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(m_hWnd, &ps);
    RECT rc;
    ::GetClientRect(m_hWnd, &rc);
    // Off screen, so a label that changes with every quote does not flicker.
    HDC mem = ::CreateCompatibleDC(dc);
    // Kept at 1 by 1 or more, so that an empty client area still gives a bitmap to draw on.
    HBITMAP bmp = ::CreateCompatibleBitmap(dc, rc.right > 0 ? rc.right : 1, rc.bottom > 0 ? rc.bottom : 1);
    HGDIOBJ oldBmp = ::SelectObject(mem, bmp);
    COLORREF back = back_;
    if (!hasBack_) {
        // Without a colour of its own the label takes what its parent gives statics.
        HWND parent = ::GetParent(m_hWnd);
        HBRUSH brush = parent ? reinterpret_cast<HBRUSH>(::SendMessageA(parent, WM_CTLCOLORSTATIC,
                                                                       reinterpret_cast<WPARAM>(mem),
                                                                       reinterpret_cast<LPARAM>(m_hWnd)))
                              : nullptr;
        LOGBRUSH lb{};
        // Only a solid brush has one colour to read. With no parent, no brush or a patterned one,
        // the button face colour is used. Text colour or mode the parent sets in the DC is
        // replaced below.
        back = brush && ::GetObjectA(brush, sizeof lb, &lb) == sizeof lb && lb.lbStyle == BS_SOLID
                   ? lb.lbColor
                   : ::GetSysColor(COLOR_BTNFACE);
    }
    HBRUSH fill = ::CreateSolidBrush(back);
    ::FillRect(mem, &rc, fill);
    ::DeleteObject(fill);
    const int n = ::GetWindowTextLengthA(m_hWnd);
    // One extra place for the terminator, cut off again after the read: "abc" needs 4 and ends at
    // 3.
    std::string text(static_cast<size_t>(n > 0 ? n : 0) + 1, '\0');
    ::GetWindowTextA(m_hWnd, &text[0], n + 1);
    text.resize(static_cast<size_t>(n > 0 ? n : 0));
    HGDIOBJ oldFont = ::SelectObject(mem, font_ ? font_ : reinterpret_cast<HFONT>(::SendMessageA(m_hWnd, WM_GETFONT, 0, 0)));
    ::SetBkMode(mem, TRANSPARENT);
    ::SetTextColor(mem, text_);
    const DWORD style = static_cast<DWORD>(::GetWindowLongA(m_hWnd, GWL_STYLE));
    UINT format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
    const DWORD align = style & SS_TYPEMASK;
    // The type bits are an enumeration, not flags, so they are compared whole; styles other than
    // centre and right draw from the left.
    format |= align == SS_CENTER ? DT_CENTER : align == SS_RIGHT ? DT_RIGHT : DT_LEFT;
    RECT textRc = rc;
    ::DrawTextA(mem, text.c_str(), static_cast<int>(text.size()), &textRc, format);
    ::BitBlt(dc, 0, 0, rc.right, rc.bottom, mem, 0, 0, SRCCOPY);
    ::SelectObject(mem, oldFont);
    ::SelectObject(mem, oldBmp);
    ::DeleteObject(bmp);
    ::DeleteDC(mem);
    ::EndPaint(m_hWnd, &ps);
}
