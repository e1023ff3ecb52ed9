// The warehouse panel (template 7049), Trade's panel 2: a tab strip over eight document pages.
// It receives every warehouse notification of the session and re-posts it to the pages it
// concerns; codes that concern no page show their text in a box.
#pragma once
#include "afxwin.h"
#include "dlgentrancelst.h"
#include "hubrouting.h"
#include "tabctrly.h"

namespace trade {

enum WAREHOUSE_HUB_MSG : unsigned { WM_REQUEST_WAREHOUSES = 1249 };

class CDlgBinManage : public CDialog {
public:
    enum { IDD = 7049, IDC_TAB = 7252 };
    explicit CDlgBinManage(CWnd* parent = nullptr);

    CTabCtrlY tab;
    CDlgEntranceLst pages[WAREHOUSE_PAGES];

    // Shows the page of the selected tab and hides the others.
    void ShowSelectedPage();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnTabChange(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg LRESULT OnTradeResponse(WPARAM, LPARAM);
    afx_msg LRESULT OnRequestWarehouses(WPARAM, LPARAM);
    afx_msg LRESULT OnSkinChanged(WPARAM, LPARAM);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()
};

}  // namespace trade
