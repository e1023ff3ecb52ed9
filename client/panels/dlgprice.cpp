/*
 * Lays out the quote list beside the information pack and runs the bar below them. The list width
 * and the collapse state feed Layout, which sizing, toggles and refreshes share. Two drags meet
 * here: the list's right edge, reported to this window as WM_PANE_RESIZED with 1, and the board's
 * own bottom edge, reported on to the parent with 0. The arrow rectangles are computed in the
 * erase handler and read by the mouse handlers, so a resize has to repaint before hits match the
 * new size.
 */
#include "dlgprice.h"

#include "clientcommon.h"
#include "clientpublic.h"
#include "dlgpricelist.h"
#include "gdipaint.h"
#include "marketlayout.h"
#include "metalspanemaker.h"
#include "panelmsg.h"

BEGIN_MESSAGE_MAP(CDlgPrice, CDialog)
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_WM_NCCALCSIZE()
    ON_WM_NCHITTEST()
    ON_WM_NCLBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_MESSAGE(WM_PANE_RESIZED, &CDlgPrice::OnPaneResized)
    ON_MESSAGE(WM_TOGGLE_PANE, &CDlgPrice::OnTogglePane)
    ON_MESSAGE(WM_SKIN_CHANGED, &CDlgPrice::OnSkinChanged)
    ON_MESSAGE(WM_REFRESH_MAIN, &CDlgPrice::OnRefreshMain)
END_MESSAGE_MAP()

CDlgPrice::CDlgPrice() : CEmbeddedDialog(IDD), m_listWidth(CPublic::Instance()->m_trendChartRatio) {}

CDlgPrice::~CDlgPrice() {
    if (m_hWnd) DestroyWindow();
}

BOOL CDlgPrice::OnInitDialog() {
    CDialog::OnInitDialog();
    CRect client;
    GetClientRect(&client);
    // The maker may return null; the board then works with the pack alone, so each later use of
    // m_list tests it first.
    m_list = g_makeMetalsPane(IDD_METALS_PRICELIST, this);
    if (m_list) {
        m_list->MoveWindow(&client);
        m_list->ShowWindow(SW_SHOW);
    }
    if (m_pack.Create(CDlgPriceInfoPack::IDD, this)) {
        m_pack.MoveWindow(&client);
        m_pack.ShowWindow(SW_SHOW);
    }
    return TRUE;
}

void CDlgPrice::Layout() {
    CRect c;
    GetClientRect(&c);
    const SPriceBoardLayout l = PriceBoardLayout(c.Width(), c.Height(), m_listWidth, m_state);
    if (m_list) PlaceChild(*m_list, l.list);
    PlaceChild(m_pack, l.pack);
}

void CDlgPrice::OnSize(UINT type, int cx, int cy) {
    CDialog::OnSize(type, cx, cy);
    Layout();
    // The bar and its arrows sit on the bottom edge: all of it is drawn again.
    Invalidate(TRUE);
}

// The sizing frame is there for the size loop only: the whole window stays client area.
void CDlgPrice::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS*) {}

BOOL CDlgPrice::OnEraseBkgnd(CDC* dc) {
    CRect c;
    GetClientRect(&c);
    BoardArrows(c, m_extend, m_collapse);
    {
        // The enclosing scope ends the Graphics object before DrawArrows paints over the finished
        // bar through the window handle.
        Gdiplus::Graphics g(dc->GetSafeHdc());
        g.SetSmoothingMode(Gdiplus::SmoothingModeHighQuality);
        Gdiplus::SolidBrush back(yavui::Argb(CClientCommon::Instance()->GetBackgroundColor()));
        g.FillRectangle(&back, c.left, c.top, c.Width(), c.Height());
        Gdiplus::LinearGradientBrush bar(Gdiplus::Point(c.left, c.bottom - 12), Gdiplus::Point(c.left, c.bottom),
                                         yavui::Argb(SkinColourFrom0(SKIN_ATTR_GAP, 1)), yavui::Argb(SkinColourFrom0(SKIN_ATTR_GAP, 2)));
        g.FillRectangle(&bar, c.left, c.bottom - 13, c.Width(), 13);
    }
    DrawArrows(0);
    return TRUE;
}

// A hot value of 1 highlights the extend arrow and 2 the collapse arrow; 0 draws both plain, as
// after an erase.
void CDlgPrice::DrawArrows(int hot) {
    CClientCommon* common = CClientCommon::Instance();
    common->DrawBottomHideArrow(GetSafeHwnd(), hot == 1, m_extend.left, m_extend.top, m_extend.right, m_extend.bottom);
    common->DrawTopHideArrow(GetSafeHwnd(), hot == 2, m_collapse.left, m_collapse.top, m_collapse.right,
                             m_collapse.bottom);
}

// Windows asks for a hit test as the mouse moves over the window, so the hover look of the arrows
// is refreshed here. The point is in screen coordinates, hence the converted copies of the client
// rectangles. Answering HTBOTTOM turns a press on the edge into a non-client press, which
// OnNcLButtonDown takes up.
LRESULT CDlgPrice::OnNcHitTest(CPoint point) {
    CRect extend = m_extend, collapse = m_collapse, window;
    ClientToScreen(&extend);
    ClientToScreen(&collapse);
    GetWindowRect(&window);
    const SBarHit hit = BoardBarHit(point, extend, collapse, window);
    DrawArrows(hit.hot);
    if (hit.edge) return HTBOTTOM;
    return CDialog::OnNcHitTest(point);
}

void CDlgPrice::OnNcLButtonDown(UINT hitTest, CPoint point) {
    if (hitTest != HTBOTTOM) {
        CDialog::OnNcLButtonDown(hitTest, point);
        return;
    }
    // The size loop returns only when the drag is over, so the parent, told next by a synchronous
    // message, measures the final height.
    RunSizeLoop(*this, SC_SIZE + WMSZ_BOTTOM, point);
    if (CWnd* parent = GetParent()) parent->SendMessage(WM_PANE_RESIZED, 0, 0);
}

void CDlgPrice::OnLButtonUp(UINT flags, CPoint point) {
    if (const int code = ArrowPaneCode(point, m_extend, m_collapse)) {
        // Posted rather than sent, so the page changes the layout after this click has been
        // handled.
        if (CWnd* parent = GetParent()) parent->PostMessage(WM_TOGGLE_PANE, code, 0);
        Invalidate(TRUE);
    }
    CDialog::OnLButtonUp(flags, point);
}

LRESULT CDlgPrice::OnPaneResized(WPARAM wParam, LPARAM) {
    // Only the list's right edge reports with 1; any other value is ignored.
    if (wParam != 1 || !m_list || !IsWnd(*m_list)) return 0;
    CRect list, c;
    m_list->GetClientRect(&list);
    GetClientRect(&c);
    // The list already has its dragged width and DraggedSize settles the final one. If that is 400
    // in a board 1000 wide, the list takes 0 to 400 and the pack 400 to 1000, both ending kBarSize
    // above the bottom so the bar stays free.
    const int w = DraggedSize(list.Width(), c.Width());
    PlaceChild(*m_list, CRect(0, 0, w, c.Height() - kBarSize));
    PlaceChild(m_pack, CRect(w, 0, c.Width(), c.Height() - kBarSize));
    m_listWidth = w;
    CPublic::Instance()->SaveTrendChartRatio(w);
    // A drag ends any collapse: with state 0 the next Layout works from the width just stored.
    m_state = 0;
    m_list->Invalidate(TRUE);
    return 0;
}

LRESULT CDlgPrice::OnTogglePane(WPARAM wParam, LPARAM) {
    if (ApplyTogglePane(m_state, static_cast<int>(wParam))) Layout();
    return 1;
}

LRESULT CDlgPrice::OnSkinChanged(WPARAM, LPARAM) {
    Invalidate(TRUE);
    if (m_list && IsWnd(*m_list)) m_list->PostMessage(WM_SKIN_CHANGED, 0, 0);
    if (IsWnd(m_pack)) m_pack.PostMessage(WM_SKIN_CHANGED, 0, 0);
    return 1;
}

LRESULT CDlgPrice::OnRefreshMain(WPARAM, LPARAM) {
    CRect c;
    GetClientRect(&c);
    m_listWidth = HalfSize(c.Width());
    m_state = 0;
    Layout();
    return 1;
}
