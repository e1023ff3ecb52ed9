/*
 * Draws a push button by hand from a stored face colour, text colour and font. Attaching the
 * object to a window switches that window to owner drawing, after which painting arrives at
 * DrawItem. The setters store a value and ask for a repaint, so they can also be called before the
 * window exists.
 */
#include "buttonst.h"

CButtonST::~CButtonST() {
    if (font_) ::DeleteObject(font_);
}

void CButtonST::PreSubclassWindow() {
    CButton::PreSubclassWindow();
    // The button type is a number in the low bits, not a set of flags, so the old type must be
    // cleared before BS_OWNERDRAW is put in.
    const LONG style = ::GetWindowLongA(m_hWnd, GWL_STYLE);
    ::SetWindowLongA(m_hWnd, GWL_STYLE, (style & ~BS_TYPEMASK) | BS_OWNERDRAW);
}

void CButtonST::SetFaceColour(COLORREF colour, bool repaint) {
    face_ = colour;
    if (repaint && m_hWnd) ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

void CButtonST::SetTextColour(COLORREF colour, bool repaint) {
    text_ = colour;
    if (repaint && m_hWnd) ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

void CButtonST::SetButtonFont(const char* face, int points, bool bold) {
    // DrawItem selects the previous font back before it returns, so the font deleted here is not
    // left in its device context.
    if (font_) ::DeleteObject(font_);
    HDC screen = ::GetDC(nullptr);
    // A negative height means character height without internal leading: 9 points at 96 dpi gives
    // -12. Zero or negative points count as 9.
    const int height = -::MulDiv(points > 0 ? points : 9, ::GetDeviceCaps(screen, LOGPIXELSY), 72);
    ::ReleaseDC(nullptr, screen);
    font_ = ::CreateFontA(height, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                          OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                          face ? face : "");
    if (m_hWnd) ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

COLORREF CButtonST::ShownFace() const {
    return m_hWnd && !::IsWindowEnabled(m_hWnd) ? static_cast<COLORREF>(kDisabledFace) : face_;
}

void CButtonST::DrawItem(LPDRAWITEMSTRUCT dis) {
    HDC dc = dis->hDC;
    RECT rc = dis->rcItem;
    const bool disabled = (dis->itemState & ODS_DISABLED) != 0, pressed = (dis->itemState & ODS_SELECTED) != 0;
    HBRUSH fill = ::CreateSolidBrush(disabled ? static_cast<COLORREF>(kDisabledFace) : face_);
    ::FillRect(dc, &rc, fill);
    ::DeleteObject(fill);
    ::DrawEdge(dc, &rc, pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    const int n = ::GetWindowTextLengthA(m_hWnd);
    std::string text(static_cast<size_t>(n > 0 ? n : 0) + 1, '\0');
    ::GetWindowTextA(m_hWnd, &text[0], n + 1);
    // Drops the extra byte that was there for the terminator, so the size passed on is the text
    // alone.
    text.resize(static_cast<size_t>(n > 0 ? n : 0));
    HGDIOBJ old = ::SelectObject(dc, font_ ? font_ : reinterpret_cast<HFONT>(::SendMessageA(m_hWnd, WM_GETFONT, 0, 0)));
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, disabled ? ::GetSysColor(COLOR_GRAYTEXT) : text_);
    RECT textRc = rc;
    // Moving the text one pixel right and down makes it sink with the face.
    if (pressed) ::OffsetRect(&textRc, 1, 1);
    ::DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &textRc, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    ::SelectObject(dc, old);
    if (dis->itemState & ODS_FOCUS) {
        RECT focus = rc;
        ::InflateRect(&focus, -4, -4);
        ::DrawFocusRect(dc, &focus);
    }
}
