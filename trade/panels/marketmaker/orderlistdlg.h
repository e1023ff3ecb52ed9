// The market-maker positions list (kind 0) and pending-orders list (kind 2), template 7011:
// the rows of mmlistrows.h in a CLstCtlY, refilled on 1129 and 1131, moved by quote blocks,
// emptied at logout, with the order operations of menu 7013, double clicks and quick orders.
#pragma once
#include <string>

#include "afxwin.h"
#include "lstctly.h"
#include "mmlistops.h"
#include "mmlistrows.h"
#include "spotlistpages.h"
#include "tradeexports.h"

namespace trade {

class CTradeSession;

class COrderListDlg : public CDialog {
public:
    enum { IDD = 7011, IDC_LIST = 7108, IDR_MENU = 7013 };
    explicit COrderListDlg(CWnd* parent = nullptr);
    ~COrderListDlg() override;

    CTradeSession* session;
    HWND owner = nullptr;       // the market-maker panel (positions list)
    CLstCtlY list;
    std::string settingsPath;   // full path of "trade.ini", given by the panel
    int isSellDelivery = 0;     // [TRADECFG] ISSELLDELIVERY and ShowCost of "yav.ini", given by the panel
    int showCost = 0;
    void SetKind(int kind);     // before the window exists
    int Kind() const { return rows_.Kind(); }
    COrderListRows& Rows() { return rows_; }

    void Refill();
    void OpenQuickTicket(const CQuickOrderData& order);
    // Runs a command of menu 7013 as if chosen on the selected row.
    void RunCommand(int command);
    // The row the operations act on: the first selected one, or -1.
    int SelectedRow() const;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override {}
    void OnCancel() override {}
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg LRESULT OnOrdersChanged(WPARAM, LPARAM);
    afx_msg LRESULT OnRefresh(WPARAM, LPARAM);
    afx_msg LRESULT OnQuoteBlock(WPARAM, LPARAM);
    afx_msg LRESULT OnClearLists(WPARAM, LPARAM);
    afx_msg void OnRowRightClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnRowDoubleClick(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    SMmRowValues RowValues(int row) const;
    std::string Cell(int row, int column) const;
    bool LoggedIn() const;
    bool Ask(const std::string& text, int captionId);
    void Box(const std::string& text, int captionId, UINT type = MB_OK);
    void Send(const COrderMm& order);
    void OnNewOrder();
    void OnModifyOrDelete();
    void OnClosePosition();
    void OnCloseBySymbol();
    void OnCloseAll();
    void OnDelivery();
    void OnSetDefaults();

    CLstCtlGrid grid_{list};
    COrderListRows rows_;
};

}  // namespace trade
