// The market-maker panel (template 7008), Trade's panel 0: its pages behind the tab strip, the
// open-order ticket docked at the right edge, the hidden account summary fields, the idle
// timer, and the hub that hands the session's notifications, the host's quote blocks, quick
// orders and menu commands to the pages.
#pragma once
#include <string>

#include "afxwin.h"
#include "alertlistdlg.h"
#include "bulletinlistdlg.h"
#include "deliverylistdlg.h"
#include "dlgspottradeex.h"
#include "historydatadlg.h"
#include "mmhub.h"
#include "mmsummary.h"
#include "moneyinoutlistdlg.h"
#include "orderlistdlg.h"
#include "sessionlocks.h"
#include "symbollistdlg.h"
#include "tabctrly.h"

namespace trade {

class CMmMainDlg : public CDialog, private IMmHubTarget {
public:
    enum { IDD = 7008, IDC_TAB = 7117, IDC_FIELD_FIRST = 7182, IDC_FIELD_LAST = 7190, IDLE_TIMER = 100 };
    explicit CMmMainDlg(CWnd* parent = nullptr);

    CTradeSession* session;
    int currentTab = 0;
    COrderListDlg positions;
    COrderListDlg pending;
    CHistoryDataDlg tradeHistory;
    CAlertListDlg alerts;
    CSymbolListDlg symbols;
    CBulletinListDlg bulletins;
    CHistoryDataDlg fundHistory;
    CMoneyInOutListDlg moneyApplies;
    CDeliveryListDlg deliveries;
    CWnd* ticket = nullptr;  // the docked open-order ticket, when one is built
    double floatingTotal = 0;
    double secondValue = 0;
    int hideExtraTabs = 1;
    std::string settingsPath;
    UINT idleTimer = 0;
    CTabCtrlY tab;
    CEdit fields[9];
    int riskLevel = 0;
    SMmPageFlags pageFlags;
    // [TRADECFG] of "yav.ini", given by the creator.
    int isSellDelivery = 0, showCost = 0;

    // Works the summary out, writes the fields and sends the host its record; the text of the
    // last field written.
    std::string RefreshAccountSummary();
    void NotifyUnlinked() { NotifyMmUnlinked(*this); }
    void ShowPage();
    CWnd* Page(int page);
    SMmSummary Summary() {
        CSessionGuard g(lock_);
        return summary_;
    }

protected:
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnOK() override {}
    void OnCancel() override {}
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnDestroy();
    afx_msg void OnTabSelChange(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg LRESULT OnTradeResponse(WPARAM, LPARAM);
    afx_msg LRESULT OnQuoteBlock(WPARAM, LPARAM);
    afx_msg LRESULT OnQuickOrder(WPARAM, LPARAM);
    afx_msg LRESULT OnMenuCommand(WPARAM, LPARAM);
    afx_msg LRESULT OnAccountRefresh(WPARAM, LPARAM);
    afx_msg LRESULT OnReloadAlerts(WPARAM, LPARAM);
    afx_msg LRESULT OnAlertFired(WPARAM, LPARAM);
    afx_msg LRESULT On1128(WPARAM, LPARAM);
    afx_msg LRESULT OnSkinChanged(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

    // IMmHubTarget
    bool PostToPage(MM_PAGE page, unsigned msg, uintptr_t wParam) override;
    int CurrentTab() const override { return currentTab; }
    void RefreshSummary() override { RefreshAccountSummary(); }
    bool PanelVisible() const override { return IsWindowVisible() != FALSE; }
    bool TicketAwaits(yavos::WindowHandle ticket) override;
    void PostToWindow(yavos::WindowHandle w, unsigned msg) override;
    void ShowBox(const std::string& text, const std::string& caption) override;
    bool AskYesNo(const std::string& text, const std::string& caption) override;
    void OpenAddress(const std::string& address) override;
    void ShowBulletin(const std::string& text) override;
    void OpenMoneyInOut(int mode, const std::string& amount) override;
    void OpenSign(int mode) override;
    std::vector<int> TabPages() const override;
    void InsertTab(int position, int textId, int page) override;
    void SelectPage(int page) override;

private:
    void CreatePages();

    CSessionLock lock_;
    SMmSummary summary_;
    CBrush fieldBrush_;
    bool initialised_ = false;
    bool quoteSeen_ = false;
    bool summaryPosted_ = false;  // a WM_REFRESH_ACCOUNT_SUMMARY of the positions list waits
};

}  // namespace trade
