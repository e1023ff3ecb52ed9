#pragma once
// The funds hub, Trade's fourth panel: the fund applications, the fund flow and the bulletins
// as pages of one tab control. A page's list is asked for whenever it comes to the front (the
// bulletins once in the hub's life), and the session's notices are passed to the page that
// shows them.
#include "afxwin.h"
#include "bulletinlistdlg.h"
#include "historydatadlg.h"
#include "moneyinoutlistdlg.h"
#include "tabctrly.h"

namespace trade {

class CDlgFundInfo : public CDialog {
public:
    enum { IDD = 7051, IDC_TAB = 7268 };
    explicit CDlgFundInfo(CWnd* parent = nullptr);

    CTabCtrlY tab;
    CMoneyInOutListDlg moneyPage;
    CHistoryDataDlg logPage;
    CBulletinListDlg bulletinPage;
    bool bulletinsAsked = false;
    int accessMask = 0;

    CWnd& Page(int index);
    // Asks for the list of the tab in front and shows its page.
    void RunTabChange();
    void Layout();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}
    afx_msg void OnTabChanged(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg LRESULT OnTradeResponse(WPARAM, LPARAM);
    afx_msg LRESULT OnRefreshFundFlow(WPARAM, LPARAM);
    afx_msg LRESULT OnSkinChanged(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()
};

}  // namespace trade
