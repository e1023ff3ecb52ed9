/*
 * Runs the view that shows either the main client page or the lock page, and the pane that passes
 * quotes on to Trade. Both pages are created with the view and resized together; locking and
 * unlocking only hide one and show the other. The lock state lives in the shared CPublic context,
 * where the view also registers its window, while the current symbol is kept as a raw 12-byte key.
 */
#include "stockview.h"

#include <cstring>

#include "clientpublic.h"
#include "dlgwarninfo.h"
#include "tradequote.h"

IMPLEMENT_DYNCREATE(CStockView, CView)

BEGIN_MESSAGE_MAP(CStockView, CView)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_DESTROY()
    ON_WM_TIMER()
    ON_MESSAGE(WM_SHOW_SYMBOL, &CStockView::OnShowSymbol)
    ON_MESSAGE(WM_LOCK_SCREEN, &CStockView::OnLockScreen)
    ON_MESSAGE(WM_RELAYOUT_MAIN, &CStockView::OnRelayoutMain)
    ON_MESSAGE(WM_QUOTE_PACKET, &CStockView::OnQuotePacket)
END_MESSAGE_MAP()

BOOL CStockView::PreCreateWindow(CREATESTRUCTA& cs) {
    cs.style &= ~(WS_BORDER | WS_DLGFRAME);
    return CView::PreCreateWindow(cs);
}

int CStockView::OnCreate(LPCREATESTRUCT lpcs) {
    if (CView::OnCreate(lpcs) == -1) return -1;
    CDlgMainClient::s_makeWarning = []() -> CDialog* { return new CDlgWarnInfoEx; };
    m_mainClient.Create(CDlgMainClient::IDD, this);
    m_mainClient.ShowWindow(SW_SHOW);
    m_lockPage.Create(CDlgLockMain::IDD, this);
    m_lockPage.ShowWindow(SW_HIDE);
    return 0;
}

void CStockView::OnInitialUpdate() {
    CView::OnInitialUpdate();
    CPublic* ctx = CPublic::Instance();
    ctx->RegisterWindow(GetSafeHwnd(), WNDKIND_STOCKVIEW, WNDGROUP_QUOTES);
    m_symbolChanged = 1;
    if (const SSymbolInfo* s = ctx->GetDefaultSymbol()) {
        // Takes just the record's first 12 bytes. The mode goes from its initial 32 to 16 only
        // when a default symbol exists.
        std::memcpy(m_symbolKey, s, sizeof m_symbolKey);
        m_chartMode = 16;
    }
}

void CStockView::OnSize(UINT type, int cx, int cy) {
    CView::OnSize(type, cx, cy);
    m_width = cx;
    m_height = cy;
    // WM_SIZE can arrive before a page has a window, hence the check. The hidden page is sized
    // too, so switching needs no layout.
    for (CWnd* page : {static_cast<CWnd*>(&m_mainClient), static_cast<CWnd*>(&m_lockPage)})
        if (page->GetSafeHwnd()) page->MoveWindow(0, 0, cx, cy);
    if (m_mainClient.GetSafeHwnd()) m_mainClient.SetFocus();
}

void CStockView::OnDestroy() {
    if (CPublic* ctx = CPublic::Existing()) ctx->UnregisterWindow(GetSafeHwnd(), WNDKIND_STOCKVIEW);
    CView::OnDestroy();
}

void CStockView::OnTimer(UINT_PTR id) {
    if (id == 1025) {
        KillTimer(1025);
        m_mainClient.ShowWindow(SW_HIDE);
        m_lockPage.ShowWindow(SW_SHOW);
    } else if (static_cast<int>(id) == m_repaintTimer) {
        POINT p;
        ::GetCursorPos(&p);
        if (p.x != m_cursorX || p.y != m_cursorY) m_cursorX = p.x, m_cursorY = p.y;
        Invalidate();
        m_symbolChanged = 0;
    }
}

// wParam points to at least 12 readable bytes, copied before returning. An lParam of 0 keeps the
// current mode: 16 stays 16.
LRESULT CStockView::OnShowSymbol(WPARAM wParam, LPARAM lParam) {
    if (!wParam) return 0;
    std::memcpy(m_symbolKey, reinterpret_cast<const void*>(wParam), sizeof m_symbolKey);
    m_symbolChanged = 1;
    if (lParam) m_chartMode = static_cast<int>(lParam);
    return 1;
}

LRESULT CStockView::OnLockScreen(WPARAM wParam, LPARAM) {
    CPublic* ctx = CPublic::Instance();
    if (wParam == 1) {
        ctx->m_lockState = 1;
        // A pending timer 1025 would bring up the lock page even after an unlock, so locking
        // cancels it.
        KillTimer(1025);
        m_mainClient.ShowWindow(SW_HIDE);
        m_lockPage.ShowWindow(SW_SHOW);
    } else if (wParam == 0) {
        ctx->m_lockState = 0;
        m_mainClient.ShowWindow(SW_SHOW);
        m_lockPage.ShowWindow(SW_HIDE);
    }
    return 1;
}

LRESULT CStockView::OnRelayoutMain(WPARAM, LPARAM) {
    KillTimer(1025);
    return 1;
}

BEGIN_MESSAGE_MAP(CTradeWnd, CDockablePane)
    ON_MESSAGE(1025, &CTradeWnd::OnQuotePacket)
    ON_MESSAGE(1027, &CTradeWnd::OnNotify1027)
    ON_MESSAGE(1028, &CTradeWnd::On1028)
    ON_MESSAGE(1029, &CTradeWnd::On1029)
    ON_WM_CLOSE()
END_MESSAGE_MAP()

LRESULT CTradeWnd::OnQuotePacket(WPARAM wParam, LPARAM lParam) {
    // wParam carries the packet's address and lParam its length; a null address is skipped but
    // still answered with 1.
    if (wParam) ForwardQuoteToTrade(CPublic::Instance()->m_trade, reinterpret_cast<const char*>(wParam), static_cast<size_t>(lParam));
    return 1;
}

LRESULT CTradeWnd::OnNotify1027(WPARAM, LPARAM) {
    if (CWnd* main = AfxGetMainWnd()) main->PostMessage(WM_TRADEWND_NOTIFY, 0, 0);
    return 0;
}

void CTradeWnd::OnClose() {
    CPublic* ctx = CPublic::Instance();
    // Trade's dialog goes first, while the pane that hosts it still has its window.
    ctx->m_trade.DestoryDialog();
    ctx->UnregisterWindow(GetSafeHwnd(), WNDKIND_TRADEWND);
    CDockablePane::OnClose();
}
