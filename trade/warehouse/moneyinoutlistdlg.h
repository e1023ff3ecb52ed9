#pragma once
// The fund application list page: the account's deposits, withdrawals and bank signings with
// their state, refilled whole on every list notice. For the bank that finishes withdrawals on
// its own web page, a double click on a pending withdrawal opens that page.
#include "afxdialogex.h"
#include "lstctly.h"

namespace trade {

class CTradeSession;

class CMoneyInOutListDlg : public CDialogEx {
    DECLARE_DYNAMIC(CMoneyInOutListDlg)
public:
    enum { IDD = 7031, IDC_LIST = 7169, COLUMNS = 7 };
    explicit CMoneyInOutListDlg(CWnd* parent = nullptr);

    CLstCtlY list;
    CTradeSession* session;

    void Refill();
    // The bank withdrawal step for row r (a double click).
    void OpenBankWithdrawal(int row);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}
    afx_msg LRESULT OnListChanged(WPARAM, LPARAM);
    afx_msg LRESULT OnClearLists(WPARAM, LPARAM);
    afx_msg void OnListDoubleClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()
};

}  // namespace trade
