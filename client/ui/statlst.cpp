/*
 * Gives a list its window: a static control that draws itself and has two image scroll bars as
 * children. Mouse and scroll messages go to CStatLstLogic together with m_sink, through which the
 * logic can measure text, set the bars, ask for repaints and post to the parent. Painting starts
 * in DrawItem, which runs Layout and then draws the header and rows into an off-screen picture.
 * The vertical bar's position counts rows, while the horizontal one counts pixels.
 * PreSubclassWindow has to create the bars before size and scroll messages can take effect.
 */
#include "statlst.h"

#include "skinattribute.h"

namespace {

// List colours are counted from 1; while no theme is registered this gives the reader's default,
// opaque black.
uint32_t List(int n) { return SkinColourFrom1(SKIN_ATTR_LIST, n); }

void Line(Gdiplus::Graphics& g, uint32_t argb, int x1, int y1, int x2, int y2) {
    Gdiplus::Pen p(yavui::Argb(argb), 1.0f);
    g.DrawLine(&p, x1, y1, x2, y2);
}

}  // namespace

BEGIN_MESSAGE_MAP(CStatLst, CStatic)
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
    ON_WM_MOUSEWHEEL()
    ON_WM_MOUSEHWHEEL()
    ON_WM_SHOWWINDOW()
    ON_WM_SETCURSOR()
    ON_WM_VSCROLL()
    ON_WM_HSCROLL()
END_MESSAGE_MAP()

void CStatLst::GetDrawRect(RECT* r) { GetClientRect(r); }

// The qualified name is needed because this class's own GetRowsRect hides the one in the logic
// base.
void CStatLst::GetRowsRect(RECT* r) { *r = CStatLstLogic::GetRowsRect(m_sink); }

// The bars can only be made once the control has a window to be their parent. The rectangles given
// here are provisional: OnSize places the bars along the right and bottom edges.
void CStatLst::PreSubclassWindow() {
    // SS_OWNERDRAW makes painting arrive as DrawItem calls, and SS_NOTIFY lets a static control
    // receive mouse input, which would otherwise fall through to the parent.
    ModifyStyle(0, SS_OWNERDRAW | SS_NOTIFY);
    CRect client;
    GetClientRect(&client);
    m_vbar.Create(1, CRect(0, 0, barThickness, client.Height()), this);
    m_vbar.LoadSkin(17);
    m_hbar.Create(0, CRect(0, 0, barThickness, client.Height()), this);
    m_hbar.LoadSkin(17);
    barThickness = 17;
    // Comes after both Create calls, since the sink's ShowBar does nothing for a bar without a
    // window.
    InitBars(m_sink);
    CStatic::PreSubclassWindow();
}

// ---- sink
CRect CStatLst::Sink::ClientRect() {
    CRect r;
    self->GetDrawRect(&r);
    return r;
}

// Measures on a throwaway bitmap, so no paint device is needed. The bitmap is at least 1 by 1
// because GDI+ cannot make an empty one. The zero layout size sets no limit, so the text is not
// wrapped. Ten pixels are added and the fraction dropped: a width of 52.7 gives 62.
int CStatLst::Sink::MeasureTextWidth(const CString& text, int points) {
    CRect r = ClientRect();
    Gdiplus::Bitmap b(r.Width() > 0 ? r.Width() : 1, r.Height() > 0 ? r.Height() : 1, PixelFormat32bppARGB);
    Gdiplus::Graphics g(&b);
    std::unique_ptr<Gdiplus::Font> font = yavui::SansFont((float)points);
    std::wstring w = yavui::Wide(text);
    Gdiplus::RectF box;
    Gdiplus::StringFormat format;
    g.MeasureString(w.c_str(), (INT)w.size(), font.get(), Gdiplus::RectF(0, 0, 0, 0), &format, &box);
    return (int)(box.Width + 10);
}

// The initialisers follow SCROLLINFO's field order. The values reach the bar even before it has a
// window; only the repaint is held back until then.
void CStatLst::Sink::SetBarInfo(bool vertical, const SScrollState& s, bool repaint) {
    CUScrollBar& bar = Bar(vertical);
    SCROLLINFO si = {sizeof si, SIF_ALL, s.min, s.max, s.page, s.pos, s.trackPos};
    bar.SetScrollInfo(&si, repaint && bar.GetSafeHwnd());
}

void CStatLst::Sink::ShowBar(bool vertical, bool show) {
    CUScrollBar& bar = Bar(vertical);
    if (bar.GetSafeHwnd()) bar.ShowWindow(show ? SW_SHOW : SW_HIDE);
}

// Reads the bar's own style bit, so a bar that is switched on counts as visible even while a
// parent window is hidden.
bool CStatLst::Sink::IsBarVisible(bool vertical) {
    CUScrollBar& bar = Bar(vertical);
    return bar.GetSafeHwnd() && (bar.GetStyle() & WS_VISIBLE);
}

// An empty thumb counts as not at the end. With a channel ending at 260, a thumb bottom of 260
// gives true and 259 gives false.
bool CStatLst::Sink::VerticalThumbAtEnd() {
    CRect t = self->m_vbar.GetThumbRect(), c = self->m_vbar.GetChannelRect();
    return !t.IsRectEmpty() && t.bottom >= c.bottom;
}

// The rectangle is stretched upwards by the header height, so the header is repainted with the
// rows: a rows top of 24 under a 24-pixel header becomes 0.
void CStatLst::Sink::InvalidateRows() {
    CRect r = self->CStatLstLogic::GetRowsRect(*this);
    r.top -= self->headerHeight;
    self->CStatic::InvalidateRect(&r, TRUE);
}

void CStatLst::Sink::InvalidateAll() { self->CStatic::Invalidate(TRUE); }
void CStatLst::Sink::TakeFocus() { self->SetFocus(); }
void CStatLst::Sink::Capture() { self->SetCapture(); }
// Releases only a capture this window holds, so another window's drag is not cut short. The
// leading :: reaches the Windows function; the bare name would call this method again.
void CStatLst::Sink::ReleaseCapture() {
    if (::GetCapture() == self->m_hWnd) ::ReleaseCapture();
}
bool CStatLst::Sink::HasCapture() { return ::GetCapture() == self->m_hWnd; }
// Windows drops the request once it has sent WM_MOUSELEAVE, so it has to be made anew each time
// the mouse comes back.
void CStatLst::Sink::TrackLeave() {
    TRACKMOUSEEVENT t = {sizeof t, TME_LEAVE, self->m_hWnd, 0};
    ::TrackMouseEvent(&t);
}
// Posted, not sent: the call returns before the parent has handled the message, so the parameters
// should be plain values and not pointers to locals.
void CStatLst::Sink::PostToParent(unsigned message, int wParam, int lParam) {
    HWND parent = ::GetParent(self->m_hWnd);
    if (parent && ::IsWindow(parent)) ::PostMessageA(parent, message, (WPARAM)wParam, (LPARAM)lParam);
}

// ---- messages
void CStatLst::OnSize(UINT nType, int cx, int cy) {
    CStatic::OnSize(nType, cx, cy);
    // A size message can arrive before PreSubclassWindow has created the bars.
    if (!m_vbar.GetSafeHwnd() || !m_hbar.GetSafeHwnd()) return;
    CRect c;
    GetDrawRect(&c);
    // The horizontal bar stops short of the corner so that the two do not overlap. In a 300 by 200
    // client with thickness 17, the vertical bar starts at x = 283 and runs the full 200, and the
    // horizontal one starts at y = 183 and is 283 wide.
    m_vbar.MoveWindow(c.right - barThickness, c.top, barThickness, c.Height(), TRUE);
    m_hbar.MoveWindow(c.left, c.bottom - barThickness, c.Width() - barThickness, barThickness, TRUE);
}

// Claims the background as erased, because DrawItem covers the whole client area in one copy;
// erasing first would flicker.
BOOL CStatLst::OnEraseBkgnd(CDC*) { return TRUE; }
void CStatLst::OnLButtonDown(UINT, CPoint point) { CStatLstLogic::OnLButtonDown(point, m_sink); }
void CStatLst::OnLButtonUp(UINT, CPoint point) { CStatLstLogic::OnLButtonUp(point, m_sink); }
void CStatLst::OnLButtonDblClk(UINT, CPoint) { CStatLstLogic::OnLButtonDblClk(m_sink); }
void CStatLst::OnMouseMove(UINT, CPoint point) { CStatLstLogic::OnMouseMove(point, m_sink); }
void CStatLst::OnMouseLeave() { CStatLstLogic::OnMouseLeave(m_sink); }
// The vertical bar is a window of its own, so it is invalidated separately. TRUE ends the message
// here instead of letting it travel on to the parent.
BOOL CStatLst::OnMouseWheel(UINT, short zDelta, CPoint) {
    CStatLstLogic::OnMouseWheel(zDelta, m_sink);
    m_vbar.CWnd::Invalidate(FALSE);
    return TRUE;
}
// A control hidden in the middle of a drag would otherwise keep taking the mouse input.
void CStatLst::OnShowWindow(BOOL bShow, UINT nStatus) {
    CStatic::OnShowWindow(bShow, nStatus);
    if (!bShow) m_sink.ReleaseCapture();
}
BOOL CStatLst::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
    CPoint pt;
    ::GetCursorPos(&pt);
    // GetCursorPos gives screen coordinates, while the logic is given client ones as in the mouse
    // handlers.
    ScreenToClient(&pt);
    if (WantsResizeCursor(pt, m_sink)) {
        ::SetCursor(::LoadCursor(nullptr, IDC_SIZEWE));
        // Stops here, since the base handler would set its own cursor over the resize one.
        return TRUE;
    }
    return CStatic::OnSetCursor(pWnd, nHitTest, message);
}
void CStatLst::OnVScroll(UINT code, UINT pos, CScrollBar*) {
    if (m_vbar.GetSafeHwnd()) OnScroll(true, (int)code, (int)pos, m_sink);
}
void CStatLst::OnHScroll(UINT code, UINT pos, CScrollBar*) {
    if (m_hbar.GetSafeHwnd()) OnScroll(false, (int)code, (int)pos, m_sink);
}

// ---- painting
void CStatLst::DrawItem(LPDRAWITEMSTRUCT dis) {
    CRect R;
    GetDrawRect(&R);
    yavui::COffscreen off(R.Width(), R.Height());
    Gdiplus::Graphics& g = off.G();
    Layout(m_sink);
    yavui::Fill(g, List(1), 0, 0, R.Width(), R.Height());
    if (headerHeight != 0 && !columns.empty()) DrawHeader(g);
    DrawRows(g);
    off.CopyTo(dis->hDC);
}

void CStatLst::DrawHeader(Gdiplus::Graphics& g) {
    std::unique_ptr<Gdiplus::Font> font = yavui::SansFont((float)headerFontSize);
    const int hpos = m_hbar.info.pos;
    for (const SStatLstColumn& c : columns) {
        CRect r = c.rect;
        r.OffsetRect(-hpos, 0);
        g.SetClip(Gdiplus::Rect(r.left, r.top, r.Width(), r.Height()));
        // State 2 takes fill 3 with text 7, state 1 fill 4 with text 8, and other states fill 2
        // with text 6. In the silver set a state 0 column is therefore white text (0xFFFFFFFF) on
        // 0xFF43577B.
        const int fill = c.state == 2 ? 3 : c.state == 1 ? 4 : 2, text = c.state == 2 ? 7 : c.state == 1 ? 8 : 6;
        yavui::Fill(g, List(fill), r.left, r.top, r.Width(), r.Height());
        Line(g, List(20), r.left, r.bottom - 1, r.right, r.bottom - 1);
        Gdiplus::StringFormat format;
        // The cast relies on the column storing GDI+ values: 0 near, 1 centre, 2 far.
        format.SetAlignment((Gdiplus::StringAlignment)c.alignment);
        format.SetLineAlignment(Gdiplus::StringAlignmentNear);
        Gdiplus::SolidBrush brush(yavui::Argb(List(text)));
        std::wstring w = yavui::Wide(c.title);
        g.DrawString(w.c_str(), (INT)w.size(), font.get(),
                     Gdiplus::RectF((float)r.left, (float)r.top, (float)r.Width(), (float)r.Height()), &format, &brush);
        // Without this the last column's clip would still be in force when DrawRows uses the same
        // graphics object.
        g.ResetClip();
    }
}

void CStatLst::DrawRows(Gdiplus::Graphics& g) {
    // Row rectangles are stored unscrolled. With first = 3 and a row height of 20 the offset is
    // 60, so a fourth row stored at top 84 is drawn at 24, where the first row stood.
    const int first = m_vbar.info.pos, offset = first * rowHeight, hpos = m_hbar.info.pos;
    std::unique_ptr<Gdiplus::Font> font = yavui::SansFont(11.0f);
    int index = 0;
    for (auto& e : rows) {
        if (index++ < first) continue;
        const SStatLstRow& row = *e.second;
        CRect rr = row.rect;
        rr.OffsetRect(0, -offset);
        // A row with one cell is drawn as a framed band across its full width, in fixed colours
        // that do not follow the skin.
        if (row.cells.size() == 1) {
            yavui::Fill(g, 0xFF2A2B2D, rr.left, rr.top, rr.Width(), rr.Height());
            yavui::Frame(g, 0xFF090909, rr.left, rr.top, rr.Width() - 1, rr.Height() - 1);
        } else {
            int right = rr.right;
            // The background ends with the last column when the columns are narrower than the row:
            // a total of 300 in a row ending at 500 stops at 300, while 800 leaves 500. A total of
            // 0 sets no limit.
            if (totalColumnWidth != 0 && totalColumnWidth < right) right = totalColumnWidth;
            yavui::Fill(g, RowBackground(row, List(12), List(14)), rr.left, rr.top, right - rr.left, rr.Height());
            Line(g, List(20), rr.left, rr.bottom - 1, right, rr.bottom - 1);
        }
        for (const SStatLstCell& c : row.cells) {
            CRect cr = c.rect;
            // Cell rectangles are relative to their row, and only cells follow the horizontal
            // scroll: left 120 with hpos 50 in a row at 0 is drawn at 70.
            cr.OffsetRect(rr.left - hpos, rr.top);
            // Drawn before the empty-text check, so blank cells keep their divider.
            Line(g, List(20), cr.right, cr.top, cr.right, cr.bottom);
            CString text = CellDisplayText(c);
            if (text.IsEmpty()) continue;
            // Keeps text off the grid lines: a cell from 0 to 100 clips at 1 to 99, and its text
            // box spans 3 to 99.
            g.SetClip(Gdiplus::Rect(cr.left + 1, cr.top + 1, cr.Width() - 2, cr.Height() - 2));
            Gdiplus::StringFormat format;
            format.SetAlignment((Gdiplus::StringAlignment)CellAlignment(row, c));
            format.SetLineAlignment(Gdiplus::StringAlignmentNear);
            Gdiplus::SolidBrush brush(yavui::Argb(CellTextColour(row, c, List(16), List(18))));
            std::wstring w = yavui::Wide(text);
            g.DrawString(w.c_str(), (INT)w.size(), font.get(),
                         Gdiplus::RectF((float)cr.left + 3, (float)cr.top + 2, (float)cr.Width() - 4, (float)cr.Height() - 4),
                         &format, &brush);
            // The next divider and row background lie outside this cell's clip and would be cut
            // away.
            g.ResetClip();
        }
    }
}
