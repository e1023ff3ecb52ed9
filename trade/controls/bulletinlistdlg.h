#pragma once
// The bulletin page: the venue's bulletin titles for the account, each unread one asked for
// once per refill, and any one asked for again by a double click.
#include "afxdialogex.h"
#include "lstctly.h"

namespace trade {

class CTradeSession;

class CBulletinListDlg : public CDialogEx {
    DECLARE_DYNAMIC(CBulletinListDlg)
public:
    enum { IDD = 7025, IDC_LIST = 7170 };
    explicit CBulletinListDlg(CWnd* parent = nullptr);
    ~CBulletinListDlg() override = default;

    CLstCtlY list;
    CTradeSession* session;

    void Refill();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    afx_msg LRESULT OnBulletinsChanged(WPARAM, LPARAM);
    afx_msg LRESULT OnClearLists(WPARAM, LPARAM);
    afx_msg void OnListDoubleClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    void ClearRows();
};

}  // namespace trade
