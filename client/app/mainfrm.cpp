#include "mainfrm.h"

#include "clientpublic.h"

IMPLEMENT_DYNCREATE(CMainFrame, CFrameWndEx)

BEGIN_MESSAGE_MAP(CMainFrame, CFrameWndEx)
    ON_MESSAGE(WM_QUOTE_PACKET, &CMainFrame::OnQuotePacket)
    ON_MESSAGE(WM_TRADE_EVENT, &CMainFrame::OnTradeEvent)
END_MESSAGE_MAP()

LRESULT CMainFrame::OnQuotePacket(WPARAM wParam, LPARAM lParam) {
    if (wParam) {
        CPublic* ctx = CPublic::Instance();
        ctx->BroadcastQuotePacket(reinterpret_cast<const char*>(wParam), static_cast<size_t>(lParam));
        ctx->m_dataSource.FreeBuffer(reinterpret_cast<char*>(wParam));
    }
    return 0;
}

LRESULT CMainFrame::OnTradeEvent(WPARAM wParam, LPARAM lParam) {
    if (wParam == 1 && lParam) delete[] reinterpret_cast<char*>(lParam);  // Trade's refusal text is ours to free
    return 0;
}
