/*
 * Paints a skinned picture of a window's scroll bar and keeps it placed over the real one. Attach
 * creates the picture under the owner's parent and ends with Sync, which reads the owner's scroll
 * state, then moves, shows or hides the picture and asks for a repaint. OnPaint fetches the thumb
 * position afresh from the system, so no scroll position is stored here. The owner is not watched:
 * Sync has to be called after its range, position or placement changes.
 */
#include "scrollbarex.h"

#include <algorithm>

#include "gdipaint.h"
#include "lentskin.h"
#include "tradedraw.h"

namespace trade {

SBarColours SBarColours::FromHost() {
    const CHostAttributes& h = CHostAttributes::Instance();
    auto c = [&](int n) { return HostColourFrom1(h, SKIN_ATTR_SCROLLBAR, n); };
    // The members are filled by position, so colour 4 is the thumb, 8 the chevron and 9 the
    // button; reordering SBarColours would swap colours without an error.
    return {c(1), c(2), c(3), c(4), c(8), c(9), c(13), c(14)};
}

void DrawBarPart(Gdiplus::Graphics& g, uint32_t fill, uint32_t outline, uint32_t inner, int x, int y, int w, int h) {
    // The fill takes right and bottom edges, the outlines take a width and a height.
    FillRectGdiplus(g, fill, x, y, x + w, y + h);
    OutlineRect(g, outline, x, y, w, h);
    OutlineRect(g, inner, x + 1, y + 1, w - 2, h - 2);
}

void DrawChevron(Gdiplus::Graphics& g, uint32_t argb, int x1, int y1, int x2, int y2, int x3, int y3) {
    Gdiplus::Pen pen(yavui::Argb(argb), 2.0f);
    Gdiplus::Point pts[3] = {{x1, y1}, {x2, y2}, {x3, y3}};
    g.DrawLines(&pen, pts, 3);
}

BEGIN_MESSAGE_MAP(CScrollBarEx, CStatic)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

BOOL CScrollBarEx::Attach(CWnd* owner, int kind) {
    if (!owner || !owner->GetSafeHwnd() || (kind != HORIZONTAL && kind != VERTICAL)) return FALSE;
    CWnd* parent = owner->GetParent();
    if (!parent) return FALSE;
    m_owner = owner;
    m_kind = kind;
    CRect r;
    owner->GetWindowRect(&r);
    parent->ScreenToClient(&r);
    // Keeps the owner's own painting out of the area the picture covers; without it the list would
    // draw over the picture.
    owner->ModifyStyle(0, WS_CLIPSIBLINGS);
    // Only a first placement, one system bar thick at the right or bottom edge; Sync replaces it
    // with the rectangle the system reports.
    if (kind == VERTICAL)
        r.left = r.right - GetSystemMetrics(SM_CXVSCROLL);
    else
        r.top = r.bottom - GetSystemMetrics(SM_CYHSCROLL);
    // Lets the same object be attached again, to another owner or kind.
    if (GetSafeHwnd()) DestroyWindow();
    if (!Create("", WS_CHILD | WS_VISIBLE, r, parent, kControlId)) return FALSE;
    Sync();
    return TRUE;
}

void CScrollBarEx::Sync() {
    if (!GetSafeHwnd() || !m_owner || !m_owner->GetSafeHwnd()) return;
    HWND owner = m_owner->GetSafeHwnd();
    // WS_CLIPSIBLINGS spares only siblings higher in the z-order, so the owner has to lie below
    // the picture. The test avoids a needless call when it is already last.
    if (::GetWindow(owner, GW_HWNDLAST) != owner)
        ::SetWindowPos(owner, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SCROLLINFO si = {};
    si.cbSize = sizeof si;
    si.fMask = SIF_ALL;
    ::GetScrollInfo(owner, m_kind == VERTICAL ? SB_VERT : SB_HORZ, &si);
    SCROLLBARINFO sbi = {};
    sbi.cbSize = sizeof sbi;
    // The bar is needed while the page is smaller than the range: with positions 0 to 9 (nMax = 9)
    // a page of 9 shows it and a page of 10 hides it. A page of 0 counts as no bar.
    if (si.nPage != 0 && (int)si.nPage <= si.nMax &&
        ::GetScrollBarInfo(owner, m_kind == VERTICAL ? OBJID_VSCROLL : OBJID_HSCROLL, &sbi)) {
        CRect r(sbi.rcScrollBar);
        GetParent()->ScreenToClient(&r);
        CRect now;
        GetWindowRect(&now);
        GetParent()->ScreenToClient(&now);
        if (now != r || !IsWindowVisible())
            SetWindowPos(nullptr, r.left, r.top, r.Width(), r.Height(), SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        // Done even when the rectangle is unchanged, because the thumb may have moved inside it.
        Invalidate(FALSE);
    } else if (IsWindowVisible()) {
        ShowWindow(SW_HIDE);
    }
}

// OnPaint covers the whole client area from an off-screen picture, so erasing first would only
// flicker.
BOOL CScrollBarEx::OnEraseBkgnd(CDC*) { return TRUE; }

void CScrollBarEx::OnPaint() {
    // Constructed before the early returns, since it validates the update region; otherwise
    // WM_PAINT would keep coming back.
    CPaintDC dc(this);
    if (!m_owner || !m_owner->GetSafeHwnd() || (m_kind != HORIZONTAL && m_kind != VERTICAL)) return;
    SCROLLBARINFO sbi = {};
    sbi.cbSize = sizeof sbi;
    if (!::GetScrollBarInfo(m_owner->GetSafeHwnd(), m_kind == VERTICAL ? OBJID_VSCROLL : OBJID_HSCROLL, &sbi)) return;
    CRect client;
    GetClientRect(&client);
    const int W = client.Width(), H = client.Height();
    // The arrow buttons are as long as the system's arrows, shortened on a bar too short for
    // two; the bar info's button length is not used because Wine fills it with the thumb's.
    const int length = m_kind == VERTICAL ? H : W;
    const int b = std::min<int>(GetSystemMetrics(m_kind == VERTICAL ? SM_CYVSCROLL : SM_CXHSCROLL), length / 2);
    const SBarColours c = SBarColours::FromHost();
    yavui::COffscreen off(W, H);
    Gdiplus::Graphics& g = off.G();
    g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    FillRectGdiplus(g, c.background, 0, 0, W, H);
    OutlineRect(g, c.outline, 0, 0, W, H);
    OutlineRect(g, c.innerOutline, 1, 1, W - 2, H - 2);
    if (m_kind == VERTICAL) {
        DrawBarPart(g, c.button, c.partOutline, c.partInner, 0, 0, W, b);
        // The middle point is the tip, 6 pixels from the outer end: with b and W both 17 the
        // points are (4, 11), (8, 6) and (13, 11).
        DrawChevron(g, c.chevron, 4, b - 6, W / 2, 6, b - 4, b - 6);
        DrawBarPart(g, c.thumb, c.partOutline, c.partInner, 1, sbi.xyThumbTop, W - 2, sbi.xyThumbBottom - sbi.xyThumbTop);
        DrawBarPart(g, c.button, c.partOutline, c.partInner, 0, H - b, W, b);
        DrawChevron(g, c.chevron, 4, H - b + 6, W / 2, H - 6, b - 4, H - b + 6);
    } else {
        DrawBarPart(g, c.button, c.partOutline, c.partInner, 0, 0, b, H);
        DrawChevron(g, c.chevron, b - 6, 4, 6, H / 2, b - 6, H - 4);
        // For a horizontal bar the system puts the thumb's left and right edges in the same two
        // fields.
        DrawBarPart(g, c.thumb, c.partOutline, c.partInner, sbi.xyThumbTop, 1, sbi.xyThumbBottom - sbi.xyThumbTop, H - 2);
        DrawBarPart(g, c.button, c.partOutline, c.partInner, W - b, 0, b, H);
        DrawChevron(g, c.chevron, W - b + 6, 4, W - 6, H / 2, W - b + 6, H - 4);
    }
    off.CopyTo(dc.GetSafeHdc());
}

}  // namespace trade
