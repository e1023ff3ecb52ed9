// CDlgMetalsMarket: the precious-metals tab page. The price board on top, Trade's market-maker
// panel (a host of index 0) below; the board's bottom edge drags and its arrows collapse the
// split. The board's height is kept as PRICEHIGHT.
#pragma once
#include "dlgprice.h"
#include "dlgtradeinfo.h"
#include "embeddeddialog.h"
#include "tablst.h"

class CDlgMetalsMarket : public CEmbeddedDialog {
public:
    enum { IDD = 347, IDC_TABS = 1072 };
    CDlgMetalsMarket();
    ~CDlgMetalsMarket() override;
    CTabLst m_tabs;  // never given a tab; stays hidden
    CDlgPrice m_board;
    CDlgTradeInfo m_host;
    int m_boardHeight;
    int m_state = 0;  // 0 normal, 1 the board fills the page, 2 the board is its bar only

    void Layout();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg LRESULT OnPaneResized(WPARAM, LPARAM);
    afx_msg LRESULT OnTogglePane(WPARAM, LPARAM);
    afx_msg LRESULT OnRefreshMain(WPARAM, LPARAM);
    afx_msg LRESULT OnSkinChanged(WPARAM, LPARAM);
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    DECLARE_MESSAGE_MAP()
};
