/*
 * Stacks the price board above the trade host and keeps the split between them. The split comes
 * from a board height, loaded from the shared settings and saved after a drag, and a collapse
 * state. Layout turns both and the client size into rectangles for sizing, toggles and refreshes,
 * while a finished drag places the children directly. The board reports drags and arrow clicks by
 * message, and refreshes and skin changes are passed down to it.
 */
#include "dlgmetalsmarket.h"

#include "clientpublic.h"
#include "marketlayout.h"
#include "panelmsg.h"

BEGIN_MESSAGE_MAP(CDlgMetalsMarket, CDialog)
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_MESSAGE(WM_PANE_RESIZED, &CDlgMetalsMarket::OnPaneResized)
    ON_MESSAGE(WM_TOGGLE_PANE, &CDlgMetalsMarket::OnTogglePane)
    ON_MESSAGE(WM_REFRESH_MAIN, &CDlgMetalsMarket::OnRefreshMain)
    ON_MESSAGE(WM_SKIN_CHANGED, &CDlgMetalsMarket::OnSkinChanged)
END_MESSAGE_MAP()

CDlgMetalsMarket::CDlgMetalsMarket() : CEmbeddedDialog(IDD), m_boardHeight(CPublic::Instance()->m_priceHeight) {
    m_host.m_index = -1;
}

CDlgMetalsMarket::~CDlgMetalsMarket() {
    if (m_hWnd) DestroyWindow();
}

void CDlgMetalsMarket::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_TABS, m_tabs);
}

BOOL CDlgMetalsMarket::OnInitDialog() {
    CDialog::OnInitDialog();
    m_host.m_index = 0;
    m_host.CreateChild(this, true);
    m_board.CreateChild(this, true);
    return TRUE;
}

void CDlgMetalsMarket::Layout() {
    CRect c;
    GetClientRect(&c);
    const SMetalsPageLayout l = MetalsPageLayout(c.Width(), c.Height(), m_boardHeight, m_state);
    if (IsWnd(m_host)) {
        m_host.MoveWindow(&l.host, TRUE);
    }
    PlaceChild(m_board, l.board);
}

void CDlgMetalsMarket::OnSize(UINT type, int cx, int cy) {
    CDialog::OnSize(type, cx, cy);
    Layout();
}

LRESULT CDlgMetalsMarket::OnPaneResized(WPARAM, LPARAM) {
    if (!IsWnd(m_board)) return 0;
    CRect page, board;
    GetClientRect(&page);
    m_board.GetClientRect(&board);
    // The size loop has already resized the board, so its own client height is the drag result.
    // The board is moved again only when DraggedSize returns a different height.
    const int height = DraggedSize(board.Height(), page.Height());
    if (height != board.Height()) PlaceChild(m_board, CRect(page.left, page.top, page.right, page.top + height));
    if (IsWnd(m_host)) m_host.MoveWindow(page.left, page.top + height, page.Width(), page.Height() - height, TRUE);
    m_boardHeight = height;
    CPublic::Instance()->SavePriceHeight(m_boardHeight);
    m_state = 0;
    return 0;
}

LRESULT CDlgMetalsMarket::OnTogglePane(WPARAM wParam, LPARAM) {
    if (ApplyTogglePane(m_state, static_cast<int>(wParam))) Layout();
    return 1;
}

LRESULT CDlgMetalsMarket::OnRefreshMain(WPARAM, LPARAM) {
    if (IsWnd(m_board)) m_board.PostMessage(WM_REFRESH_MAIN, 0, 0);
    CRect c;
    GetClientRect(&c);
    // A refresh halves the page in memory only; the height saved by the last drag is not
    // overwritten here.
    m_boardHeight = HalfSize(c.Height());
    m_state = 0;
    Layout();
    return 1;
}

LRESULT CDlgMetalsMarket::OnSkinChanged(WPARAM, LPARAM) {
    Invalidate(TRUE);
    if (IsWnd(m_board)) m_board.PostMessage(WM_SKIN_CHANGED, 0, 0);
    return 1;
}

BOOL CDlgMetalsMarket::OnEraseBkgnd(CDC* dc) { return EraseWithThemeBackground(this, dc); }
