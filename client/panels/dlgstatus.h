// CDlgStatus: the status bar at the bottom of the main client: the contact line, the user's
// identity and account, and the quote and trade link dots.
#pragma once
#include "embeddeddialog.h"
#include "translucentbtn.h"

class CDlgStatus : public CEmbeddedDialog {
public:
    enum { IDD = 366, IDC_CONTACT = 1088, IDC_TRADE_LINK = 1089, IDC_QUOTE_LINK = 1090, IDC_USER = 1095 };
    CDlgStatus() : CEmbeddedDialog(IDD) {}
    ~CDlgStatus() override;
    CTransparentStat m_contact, m_tradeLink, m_quoteLink, m_user;
    int m_tradeState = 0, m_quoteState = 0;

    void UpdateUserText();
    void Layout();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    afx_msg LRESULT OnStatusLink(WPARAM, LPARAM);
    afx_msg LRESULT OnStatusText(WPARAM, LPARAM);
    afx_msg LRESULT OnSkinChanged(WPARAM, LPARAM);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT type);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void StyleLink(CTransparentStat& label, int state);
};
