/*
 * Paints the link text, measures it and reacts to the mouse over it. The first successful paint
 * builds the underlined font, and MeasureExtent needs that font, so until then the text area is
 * unknown and clicks open nothing. Hover and click both test the pointer against the cached
 * extent, which SetLink and subclassing mark stale. The URL opener is one pointer shared by all
 * instances.
 */
#include "hyperlinkstatic.h"

#include <shellapi.h>

namespace {
void ShellOpen(LPCSTR url) { ::ShellExecuteA(nullptr, "open", url, nullptr, nullptr, SW_SHOWNORMAL); }
CHyperlinkStatic::PFN_OpenUrl g_opener = &ShellOpen;
}  // namespace

void CHyperlinkStatic::SetUrlOpener(PFN_OpenUrl opener) { g_opener = opener ? opener : &ShellOpen; }

CHyperlinkStatic::CHyperlinkStatic() {
    m_hand = ::LoadCursorA(nullptr, IDC_HAND);
    m_arrow = ::LoadCursorA(nullptr, IDC_ARROW);
}

BEGIN_MESSAGE_MAP(CHyperlinkStatic, CStatic)
    ON_WM_PAINT()
    ON_WM_MOUSEMOVE()
    ON_MESSAGE(WM_MOUSELEAVE, &CHyperlinkStatic::OnMouseLeave)
    ON_WM_LBUTTONDOWN()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

void CHyperlinkStatic::SetLink(LPCSTR text, LPCSTR url) {
    m_text = text;
    m_url = url;
    m_extentMeasured = 0;
    if (GetSafeHwnd()) Invalidate();
}

void CHyperlinkStatic::PreSubclassWindow() {
    // Without SS_NOTIFY a static control is transparent to hit testing, and the mouse messages
    // would go to the parent.
    ModifyStyle(0, SS_NOTIFY);
    GetWindowText(m_text);
    m_extentMeasured = 0;
    CStatic::PreSubclassWindow();
}

void CHyperlinkStatic::OnPaint() {
    CPaintDC dc(this);
    HDC hdc = dc.GetSafeHdc();
    if (!m_fontCreated) {
        HFONT parentFont = GetParent() ? reinterpret_cast<HFONT>(GetParent()->SendMessage(WM_GETFONT)) : nullptr;
        LOGFONTA lf;
        // With no parent font m_font stays null: the text is drawn in the default font and each
        // later paint tries again.
        if (parentFont && ::GetObjectA(parentFont, sizeof lf, &lf)) {
            lf.lfUnderline = 1;
            m_font = ::CreateFontIndirectA(&lf);
            m_fontCreated = m_font != nullptr;
        }
    }
    HGDIOBJ old = m_font ? ::SelectObject(hdc, m_font) : nullptr;
    ::SetBkMode(hdc, TRANSPARENT);
    ::SetTextColor(hdc, RGB(0, 0, 0xFF));
    ::TextOutA(hdc, 0, 0, m_text, m_text.GetLength());
    if (old) ::SelectObject(hdc, old);
}

bool CHyperlinkStatic::MeasureExtent() {
    if (m_extentMeasured) return true;
    if (!m_font) return false;
    CClientDC dc(this);
    HGDIOBJ old = ::SelectObject(dc.GetSafeHdc(), m_font);
    SIZE size = {};
    ::GetTextExtentPoint32A(dc.GetSafeHdc(), m_text, m_text.GetLength(), &size);
    ::SelectObject(dc.GetSafeHdc(), old);
    m_textWidth = size.cx;
    m_textHeight = size.cy;
    m_extentMeasured = 1;
    return true;
}

void CHyperlinkStatic::OnMouseMove(UINT flags, CPoint point) {
    // The first move only arms leave tracking, which Windows drops once WM_MOUSELEAVE is sent;
    // clearing m_mouseInside there lets the next entry arm it again. The cursor is chosen from the
    // second move on.
    if (!m_mouseInside) {
        TRACKMOUSEEVENT track = {sizeof track, TME_LEAVE, GetSafeHwnd(), 0};
        ::TrackMouseEvent(&track);
        m_mouseInside = 1;
    } else {
        MeasureExtent();
        ::SetCursor(InText(point) ? m_hand : m_arrow);
    }
    CStatic::OnMouseMove(flags, point);
}

LRESULT CHyperlinkStatic::OnMouseLeave(WPARAM, LPARAM) {
    m_mouseInside = 0;
    ::SetCursor(m_arrow);
    return 0;
}

void CHyperlinkStatic::OnLButtonDown(UINT flags, CPoint point) {
    if (MeasureExtent() && InText(point)) g_opener(m_url);
    CStatic::OnLButtonDown(flags, point);
}

void CHyperlinkStatic::OnDestroy() {
    CStatic::OnDestroy();
    if (m_font) ::DeleteObject(m_font);
    m_font = nullptr;
    m_fontCreated = 0;
}
