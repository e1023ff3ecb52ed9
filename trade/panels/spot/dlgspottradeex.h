// The spot-trading panel (template 7311), Trade's panel 1: the function tree, the top and
// caption buttons and one page at a time, and the hub that hands the session's notifications,
// the host's quote blocks, quick orders, menu commands and skin changes to the pages.
#pragma once

#include <string>

#include "afxwin.h"
#include "alertlistdlg.h"
#include "askbuypages.h"
#include "dlgbidtrade.h"
#include "dlgdeliveryorder.h"
#include "dlgmodifypw.h"
#include "historydatadlg.h"
#include "spothub.h"
#include "spotlistpages.h"
#include "symbollistdlg.h"
#include "translucentbtn.h"
#include "treey.h"

namespace trade {

class CDlgSpotTradeEx : public CDialog, private ISpotHubTarget {
public:
    enum {
        IDD = 7311, IDC_TREE = 7320, IDC_BUY = 7008, IDC_SELL = 7006, IDC_CANCEL_ORDER = 7330, IDC_DEALS = 7331,
        IDC_POSITIONS = 7332, IDC_REFRESH = 7333, IDC_TRANSFER = 7334, IDC_MINIMISE = 7338, IDC_MAXIMISE = 7340,
        IDC_CLOSE = 7342, IDC_CAPTION = 7343,
    };
    explicit CDlgSpotTradeEx(CWnd* parent = nullptr);

    int accessMask = 0;
    CTreeY tree;
    CDlgBidTrade ticket;
    CDlgAskBuyTrade askTicket;
    CDlgOrdersList orders;
    CDlgDealList deals;
    CDlgDeliveryOrder delivery;
    CDlgPositionLst positions;
    CSymbolListDlg symbols;
    CAlertListDlg alerts;
    CDlgPositionLst positionHistory;
    CHistoryDataDlg accountHistory;
    CDlgAskBuyLst askRecords;
    CDlgAskBuySymbolLst askSymbols;
    CDlgModifyPW password;
    CTranslucentBtn buttons[7];
    CStatic caption;
    CTranslucentBtn captionButtons[3];

    CWnd* Page(SPOT_PAGE page);
    void SelectFunction(int id);
    // The maximised flag of the caption button, one per process.
    static bool& Maximised();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg LRESULT OnTradeResponse(WPARAM, LPARAM);
    afx_msg LRESULT OnQuoteBlock(WPARAM, LPARAM);
    afx_msg LRESULT OnQuickOrder(WPARAM, LPARAM);
    afx_msg LRESULT OnMenuCommand(WPARAM, LPARAM);
    afx_msg LRESULT OnDeliveryDeclare(WPARAM, LPARAM);
    afx_msg LRESULT OnSkinChanged(WPARAM, LPARAM);
    afx_msg LRESULT OnSwitchTicket(WPARAM, LPARAM);
    afx_msg LRESULT OnHostQuoteChanged(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

    // The delivery page runs the declaration form (side non-zero: buy).
    virtual void OpenDeliveryApply(int side, const std::string& code, const std::string& quantity);
    // ISpotHubTarget
    bool PostToPage(SPOT_PAGE page, unsigned msg, unsigned wParam, char* text) override;
    void ShowInformation(const std::string& text) override;

private:
    void InitControls();
    void CreatePages();
    void ShowFunctionPage();
    void LayoutControls();
    void SelectByButton(int id);

    CBrush brush_;
};

}  // namespace trade
