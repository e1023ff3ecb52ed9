/*
 * Paints the card or the strip into an off-screen picture and copies it to the button in one step.
 * Mouse messages pass to the CGraphBtnLogic base, which answers through m_sink with focus, leave
 * tracking, repaints and posts to the parent. Both halves share the items: a paint writes their
 * rectangles, and later mouse messages are tested against them. Until that first paint, new items
 * keep the rectangles they were handed in with.
 */
#include "graphbtn.h"

#include <map>
#include <memory>

#include "skinattribute.h"

BEGIN_MESSAGE_MAP(CGraphBtn, CButton)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

void CGraphBtn::SetCardItems(const SGraphBtnItem* nine, const char* text) {
    CGraphBtnLogic::SetCardItems(nine, text);
    // The items may be set before the window exists; they then wait for the first paint.
    if (m_hWnd) Invalidate(FALSE);
}

void CGraphBtn::SetStripItems(const SGraphBtnItem* nine, const char* text) {
    CGraphBtnLogic::SetStripItems(nine, text);
    if (m_hWnd) Invalidate(FALSE);
}

void CGraphBtn::PreSubclassWindow() {
    UINT style = (UINT)GetStyle() & 0xFFFF;
    // The mask clears bits 0, 1 and 3, the very bits BS_OWNERDRAW (0x0B) sets, so a push button of
    // type 0 or 1 becomes 0x0B.
    SendMessage(BM_SETSTYLE, (style & 0xFFF4) | BS_OWNERDRAW, FALSE);
    SetWindowPos(nullptr, 0, 0, 100, 100, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The style belongs to the window class, so clearing CS_PARENTDC reaches the other windows of
    // that class in the process too.
    ULONG_PTR cls = ::GetClassLongPtrA(m_hWnd, GCL_STYLE);
    ::SetClassLongPtrA(m_hWnd, GCL_STYLE, (LONG_PTR)(cls & ~(ULONG_PTR)CS_PARENTDC));
    CButton::PreSubclassWindow();
}

void CGraphBtn::Sink::TakeFocus() { self->SetFocus(); }
// Windows ends the tracking with each leave message, so it has to be asked for again; the logic
// does so on every move.
void CGraphBtn::Sink::TrackLeave() {
    TRACKMOUSEEVENT t = {sizeof t, TME_LEAVE, self->m_hWnd, 0};
    ::TrackMouseEvent(&t);
}
void CGraphBtn::Sink::Invalidate() { self->CButton::Invalidate(FALSE); }
void CGraphBtn::Sink::PostToParent(unsigned message, int wParam, bool withSelf) {
    // Posted, not sent: the parent handles it after the mouse message is done, and the button in
    // lParam must still exist then.
    if (CWnd* parent = self->GetParent()) parent->PostMessage(message, (WPARAM)wParam, withSelf ? (LPARAM)self : 0);
}

void CGraphBtn::OnLButtonDown(UINT, CPoint point) { CGraphBtnLogic::OnLButtonDown(point, m_sink); }
void CGraphBtn::OnLButtonUp(UINT, CPoint point) { CGraphBtnLogic::OnLButtonUp(point, m_sink); }
void CGraphBtn::OnLButtonDblClk(UINT, CPoint) { CGraphBtnLogic::OnLButtonDblClk(m_sink); }
void CGraphBtn::OnMouseMove(UINT, CPoint point) { CGraphBtnLogic::OnMouseMove(point, m_sink); }
void CGraphBtn::OnMouseLeave() { CGraphBtnLogic::OnMouseLeave(m_sink); }
// Reports the background as erased, since the card and strip paints fill the whole area and a
// separate erase would flicker.
BOOL CGraphBtn::OnEraseBkgnd(CDC*) { return TRUE; }

void CGraphBtn::DrawItem(LPDRAWITEMSTRUCT dis) {
    if (mode != GRAPHBTN_STRIP && mode != GRAPHBTN_CARD) return;
    CRect r;
    GetWindowRect(&r);
    yavui::COffscreen off(r.Width(), r.Height());
    off.G().SetTextRenderingHint(Gdiplus::TextRenderingHintSystemDefault);
    if (mode == GRAPHBTN_CARD)
        PaintCard(off.G(), r.Width(), r.Height());
    else
        PaintStrip(off.G(), r.Width(), r.Height());
    off.CopyTo(dis->hDC);
}

void CGraphBtn::PaintCard(Gdiplus::Graphics& g, int w, int h) {
    auto card = [](int n) { return SkinColourFrom1(SKIN_ATTR_QUOTECARD, n); };
    yavui::Fill(g, card(1), 0, 0, w, h);
    // GDI+ draws the far edges at x + width and y + height. Here 1 + (w - 3) is w - 2, just inside
    // the outer border drawn next at w - 1.
    yavui::Frame(g, card(2), 1, 1, w - 3, h - 3);
    {
        Gdiplus::Pen inset(yavui::Argb(card(3)), 1.0f);
        inset.SetAlignment(Gdiplus::PenAlignmentInset);
        g.DrawRectangle(&inset, 0, 0, w - 1, h - 1);
    }
    LayoutCard(w, h);
    // The Song face where the system has it, else another Chinese face: a card never loses
    // its name and prices to a missing face.
    std::map<int, std::unique_ptr<Gdiplus::Font>> fonts;
    // Drawn in list order: the price boxes (ids 2 and 3) must come before the prices (4 and 5)
    // lying on them, or their fill would cover the text.
    for (const SGraphBtnItem& it : items) {
        const SCardItemStyle& st = CardStyle(it.id);
        const CRect& r = it.rect;
        if (st.box) {
            const bool hovered = hoveredId == it.id;
            yavui::Fill(g, card(hovered ? st.hotFill : st.fill), r.left, r.top, r.Width(), r.Height());
            // The band takes the top 22 pixels of the box; LayoutCard starts the price 24 pixels
            // below the box's top, clear of it.
            yavui::Fill(g, card(st.strip), r.left, r.top, r.Width(), 22);
            Gdiplus::Pen frame(yavui::Argb(card(hovered ? st.hotFrame : st.frame)), 1.0f);
            frame.SetAlignment(Gdiplus::PenAlignmentInset);
            g.DrawRectangle(&frame, r.left, r.top, r.Width(), r.Height());
        }
        if (it.text.IsEmpty()) continue;
        std::wstring text = yavui::Wide(it.text);
        // One font per size, made on first use and kept for this paint only; the styles use just
        // 15 and 18.
        std::unique_ptr<Gdiplus::Font>& font = fonts[st.size];
        if (!font) font = yavui::SongFont((float)st.size, Gdiplus::FontStyleBold);
        Gdiplus::SolidBrush brush(yavui::Argb(st.textColour ? card(st.textColour) : it.colour));
        Gdiplus::StringFormat format;
        format.SetAlignment((Gdiplus::StringAlignment)st.alignment);
        format.SetLineAlignment(Gdiplus::StringAlignmentNear);
        Gdiplus::RectF layout((float)r.left + 5, (float)r.top + 5, (float)r.Width(), (float)r.Height());
        g.DrawString(text.c_str(), (INT)text.size(), font.get(), layout, &format, &brush);
    }
}

void CGraphBtn::PaintStrip(Gdiplus::Graphics& g, int w, int h) {
    const uint32_t background = SkinColourFrom1(SKIN_ATTR_FUND, 2);
    yavui::Fill(g, background, 0, 0, w, h);
    {
        Gdiplus::Pen top(yavui::Argb(SkinColourFrom1(SKIN_ATTR_FRAMELINE, 2)), 1.0f);
        g.DrawLine(&top, 0, 0, w, 0);
    }
    LayoutStrip(w, h);
    if (items.empty()) return;
    // Must stay the same as the cell size in LayoutStrip, which placed the rectangles. The check
    // above keeps the division from meeting zero items.
    const int IW = (w - 5) / (int)items.size(), IH = h - 6;
    std::unique_ptr<Gdiplus::Font> font = yavui::SansFont(11.0f);
    Gdiplus::StringFormat centred;
    centred.SetAlignment(Gdiplus::StringAlignmentCenter);
    for (const SGraphBtnItem& it : items) {
        const CRect& r = it.rect;
        yavui::Fill(g, background, r.left, r.top, r.Width(), r.Height());
        if (it.text.IsEmpty()) continue;
        CString label, value;
        SplitStripText(it.text, label, value);
        std::wstring wl = yavui::Wide(label), wv = yavui::Wide(value);
        Gdiplus::SolidBrush labelBrush(yavui::Argb(SkinColourFrom1(SKIN_ATTR_FUND, 5)));
        // The item's own colour is used only at a hitFraction of 0, where HitTest can never match
        // the item.
        Gdiplus::SolidBrush valueBrush(yavui::Argb(it.hitFraction == 0.0f ? it.colour : SkinColourFrom1(SKIN_ATTR_FUND, 5)));
        // The label is centred in the upper half of the cell and the value in the lower, both in a
        // box 10 pixels narrower than the rectangle.
        g.DrawString(wl.c_str(), (INT)wl.size(), font.get(),
                     Gdiplus::RectF((float)r.left, (float)r.top + 4, (float)IW - 15, (float)IH / 2 - 2), &centred, &labelBrush);
        g.DrawString(wv.c_str(), (INT)wv.size(), font.get(),
                     Gdiplus::RectF((float)r.left, (float)r.top + IH / 2, (float)IW - 15, (float)IH / 2 - 2), &centred,
                     &valueBrush);
    }
}
