// CDlgSpotMarket: the continuous-spot tab page. The spot chart above a lower area that shows
// Trade's spot panel (a host of index 1) or the web pane; the chart may take all, half or none
// of the page. CDlgShowUrl: the web pane, a browser with minimise, maximise and close buttons.
#pragma once
#include <memory>

#include "dlgtradeinfo.h"
#include "embeddeddialog.h"
#include "htmlshow.h"
#include "translucentbtn.h"

class CDlgShowUrl : public CDialog {
public:
    enum { IDD = 7311, IDC_MIN = 7338, IDC_MAX = 7340, IDC_CLOSE = 7342, IDC_BROWSER = 0x1111 };
    CDlgShowUrl() : CDialog(IDD) {}
    ~CDlgShowUrl() override;
    CTranslucentBtn m_min, m_max, m_close;
    CHtmlShow m_browser;

    void Navigate(const char* url);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override {}
    void OnCancel() override {}
    afx_msg void OnSize(UINT type, int cx, int cy);
    DECLARE_MESSAGE_MAP()
};

class CDlgSpotMarket : public CEmbeddedDialog {
public:
    enum { IDD = 355 };
    CDlgSpotMarket() : CEmbeddedDialog(IDD) { m_host.m_index = 1; }
    ~CDlgSpotMarket() override;

    std::unique_ptr<CWnd> m_quoteTable;  // the spot quote table (kept at zero size)
    CDlgTradeInfo m_host;
    std::unique_ptr<CWnd> m_chart;       // the spot chart dialog
    CDlgShowUrl m_web;
    int m_mode = -1, m_flag = 0;         // the last layout

    void Layout(int mode, int paneFlag);

    // The page's children that live elsewhere: the spot quote table and the spot chart dialog
    // are made by these when set, each a child of the page; chart commands go to the chart.
    static CWnd* (*s_makeQuoteTable)(CWnd* page);
    static CWnd* (*s_makeChart)(CWnd* page);
    static void (*s_chartCommand)(CWnd* chart, int id);

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg LRESULT OnPaneResized(WPARAM, LPARAM);
    afx_msg LRESULT OnSpotPage(WPARAM, LPARAM);
    afx_msg LRESULT OnSymbolText(WPARAM, LPARAM);
    afx_msg LRESULT OnSkinChanged(WPARAM, LPARAM);
    afx_msg LRESULT OnIgnored(WPARAM, LPARAM) { return 1; }
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    DECLARE_MESSAGE_MAP()
};
