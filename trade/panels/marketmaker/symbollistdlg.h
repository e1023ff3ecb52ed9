// The symbol list page (template 7024): the account's market-maker symbols (kind 2, page 4 of
// the market-maker panel) or spot symbols (kind 1, a page of the spot panel), refilled on
// WM_SYMBOLS_CHANGED from copies of the session's maps.
#pragma once
#include "afxwin.h"
#include "lstctly.h"
#include "spotlistpages.h"
#include "symbolrows.h"

namespace trade {

class CTradeSession;

class CSymbolListDlg : public CDialog {
public:
    enum { IDD = 7024, IDC_LIST = 7169 };
    explicit CSymbolListDlg(CWnd* parent = nullptr);

    int kind = SYMBOL_LIST_MM;  // set before the window exists
    CTradeSession* session;
    CLstCtlY list;

    void Refill();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}
    afx_msg LRESULT OnSymbolsChanged(WPARAM, LPARAM);
    afx_msg LRESULT OnClearLists(WPARAM, LPARAM);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()

private:
    CLstCtlGrid grid_{list};
};

}  // namespace trade
