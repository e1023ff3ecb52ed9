// The market-maker panel's delivery page (template 7035): the account's delivery orders with
// the totals of their margin and fee, refilled on the panel's notifications.
#pragma once
#include "afxdialogex.h"
#include "lstctly.h"

namespace trade {

class CTradeSession;

class CDeliveryListDlg : public CDialogEx {
public:
    enum { IDD = 7035, IDC_LIST = 7192 };
    explicit CDeliveryListDlg(CWnd* parent = nullptr);

    CLstCtlY list;
    CTradeSession* session;

    void Refill();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}
    afx_msg LRESULT OnRefill(WPARAM, LPARAM);
    afx_msg LRESULT OnClearLists(WPARAM, LPARAM);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()
};

}  // namespace trade
