// The subscription pages: two lists that show their column titles and never a row, and a
// ticket whose order button sends nothing. Subscriptions have no messages in the protocol; the
// pages keep the panel's page table and look complete.
#pragma once
#include "afxwin.h"
#include "lstctly.h"
#include "spotlistrows.h"
#include "translucentbtn.h"

namespace trade {

class CAskBuyListPage : public CDialog {
public:
    enum { IDC_LIST = 7108 };
    CAskBuyListPage(UINT templateId, const std::vector<SColumnDef>& columns, CWnd* parent)
        : CDialog(templateId, parent), columns_(columns) {}
    CLstCtlY list;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()

private:
    const std::vector<SColumnDef>& columns_;
};

class CDlgAskBuyLst : public CAskBuyListPage {
public:
    enum { IDD = 7308 };
    explicit CDlgAskBuyLst(CWnd* parent = nullptr);
};

class CDlgAskBuySymbolLst : public CAskBuyListPage {
public:
    enum { IDD = 7310 };
    explicit CDlgAskBuySymbolLst(CWnd* parent = nullptr);
};

class CDlgAskBuyTrade : public CDialog {
public:
    enum { IDD = 7309, IDC_ORDER = 7243 };
    explicit CDlgAskBuyTrade(CWnd* parent = nullptr) : CDialog(IDD, parent) {}
    CTranslucentBtn orderButton;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}
    BOOL OnCommand(WPARAM, LPARAM) override { return TRUE; }  // "下单" and the rest do nothing
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg LRESULT OnSkinChanged(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    CBrush brush_;
};

// The look of the tickets' order buttons: Btn_2.png's four stacked frames, a bold caption of
// size 18 at (30, 8) in light grey.
void StyleOrderButton(CTranslucentBtn& button);

}  // namespace trade
