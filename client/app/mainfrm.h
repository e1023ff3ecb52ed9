// CMainFrame: the main frame. Until its dispatch lands it only takes what both links deliver
// after the login, so nothing they hand over is leaked.
#pragma once
#include "afxframewndex.h"
#include "afxwin.h"

class CMainFrame : public CFrameWndEx {
    DECLARE_DYNCREATE(CMainFrame)
public:
    CMainFrame() {}

protected:
    afx_msg LRESULT OnQuotePacket(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnTradeEvent(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};
