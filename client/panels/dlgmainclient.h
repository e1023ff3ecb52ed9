// CDlgMainClient: the page that fills the main view. It owns the top toolbar, the vertical
// strip of market tabs, the funds strip, the status bar, the four tab pages (metals, spot,
// warehouse, funds) with Trade's four panels in them, the drawing-tool palette and the second
// risk warning; it is the host window Trade sends the account summary, server texts and
// commands to.
#pragma once
#include <memory>

#include "dlgdrawtool.h"
#include "dlgmetalsmarket.h"
#include "dlgspotmarket.h"
#include "dlgstatus.h"
#include "dlgtoptoolbar.h"
#include "dlgtradeinfo.h"
#include "embeddeddialog.h"
#include "graphbtn.h"
#include "mainclientlogic.h"
#include "tablst.h"

class CDlgMainClient : public CEmbeddedDialog {
public:
    enum { IDD = 346, IDC_TABS = 1072, IDC_FUNDS = 1073 };
    CDlgMainClient() : CEmbeddedDialog(IDD) {}
    ~CDlgMainClient() override;

    CTabLst m_tabs;
    CGraphBtn m_funds;
    CDlgTopToolbar m_toolbar;
    CDlgMetalsMarket m_metals;
    CDlgSpotMarket m_spot;
    CDlgBinManagePack m_warehouse;
    CDlgFundInfoPack m_fundsPage;
    CDlgStatus m_status;
    CDlgDrawTool m_drawTool;
    std::unique_ptr<CDialog> m_warning;  // made by s_makeWarning, template 372
    int m_accessMask = 0;
    int m_fundsPos = 0;
    SAccountRiskRecord m_summary = {};  // the last summary shown on the funds strip

    void CreatePages();
    void ApplyAccessMask();
    void ShowCurrentTab();
    void UpdateFundsStrip(const SAccountRiskRecord& r);
    void Layout();
    void PostSpotOrder();
    int CurrentTab() const { return m_tabs.selectedId; }

    // The program's second risk warning, a dialog of the main program (null: none).
    static CDialog* (*s_makeWarning)();
    // Rebinding the drawing tools to the chart in front: the metals chart pane (kind 10 of
    // group 1) or the spot chart (kind 13 of group 2), each given its window.
    static void (*s_bindMetalsChart)(HWND chart);
    static void (*s_bindSpotChart)(HWND chart);
    // The host message box (tests record it).
    static void (*s_showHostBox)(CWnd* owner, const char* text, const char* caption);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg LRESULT OnAccountSummary(WPARAM, LPARAM);
    afx_msg LRESULT OnHostMessageBox(WPARAM, LPARAM);
    afx_msg LRESULT OnHostCommand(WPARAM, LPARAM);
    afx_msg LRESULT OnSpotPage(WPARAM, LPARAM);
    afx_msg LRESULT OnRefreshMain(WPARAM, LPARAM);
    afx_msg LRESULT OnShowDrawTool(WPARAM, LPARAM);
    afx_msg LRESULT OnResetDrawTool(WPARAM, LPARAM);
    afx_msg LRESULT OnSkinChanged(WPARAM, LPARAM);
    afx_msg LRESULT OnRelayoutMain(WPARAM, LPARAM);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnShowWindow(BOOL show, UINT status);
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()
};
