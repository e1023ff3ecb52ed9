// CStockView: the main view. It holds the main client page (template 346) and the trade lock
// page (template 375), switches between them on WM_LOCK_SCREEN and keeps the current symbol.
#pragma once
#include "afxwin.h"
#include "resource.h"

#include "dlglockmain.h"
#include "dlgmainclient.h"
#include "framelogic.h"  // WM_LOCK_SCREEN

class CStockView : public CView {
    DECLARE_DYNCREATE(CStockView)
public:
    CStockView() {}
    CDlgMainClient m_mainClient;
    char m_symbolKey[12] = {};
    int m_symbolChanged = 0;
    int m_repaintTimer = 0;
    int m_cursorX = 0, m_cursorY = 0;
    int m_width = 0, m_height = 0;
    int m_chartMode = 32;
    CDlgLockMain m_lockPage;

    void OnInitialUpdate() override;
    void OnDraw(CDC*) override {}

protected:
    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnDestroy();
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg LRESULT OnShowSymbol(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnLockScreen(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnRelayoutMain(WPARAM, LPARAM);
    afx_msg LRESULT OnQuotePacket(WPARAM, LPARAM) { return 1; }
    DECLARE_MESSAGE_MAP()
};

// The pane that hosts Trade's window: quote pushes and refresh replies go on to Trade.
class CTradeWnd : public CDockablePane {
public:
    static const unsigned WM_TRADEWND_NOTIFY = 1027;

protected:
    afx_msg LRESULT OnQuotePacket(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnNotify1027(WPARAM, LPARAM);
    afx_msg LRESULT On1028(WPARAM, LPARAM) { return 0; }
    afx_msg LRESULT On1029(WPARAM, LPARAM) { return 1; }
    afx_msg void OnClose();
    DECLARE_MESSAGE_MAP()
};
