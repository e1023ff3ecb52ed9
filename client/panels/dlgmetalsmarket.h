// CDlgMetalsMarket: the precious-metals tab page. It holds Trade's market-maker panel (a host
// of index 0), which fills the page while the page's own boards are absent.
#pragma once
#include "dlgtradeinfo.h"
#include "embeddeddialog.h"

class CDlgMetalsMarket : public CEmbeddedDialog {
public:
    enum { IDD = 347 };
    CDlgMetalsMarket() : CEmbeddedDialog(IDD) { m_host.m_index = 0; }
    ~CDlgMetalsMarket() override;
    CDlgTradeInfo m_host;

protected:
    BOOL OnInitDialog() override;
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg LRESULT OnRefreshMain(WPARAM, LPARAM);
    afx_msg LRESULT OnSkinChanged(WPARAM, LPARAM);
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    DECLARE_MESSAGE_MAP()
};
