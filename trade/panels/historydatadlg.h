#pragma once
// The account history page: market-maker order history (mode 0) or the fund log (mode 1),
// filled from the session when the panel forwards its notifications, asked for through the
// page's context menu.
#include <string>
#include <vector>

#include "afxdialogex.h"
#include "historyrows.h"
#include "lstctly.h"
#include "tradenotify.h"

namespace trade {

class CTradeSession;

class CHistoryDataDlg : public CDialogEx {
public:
    enum {
        IDD = 7012, IDC_LIST = 7118, IDR_MENU = 7014,
        ID_TODAY = 32825, ID_ALL = 32826, ID_THIS_MONTH = 32827, ID_THREE_MONTHS = 32828,
        ID_CUSTOM = 32829,
    };
    explicit CHistoryDataDlg(CWnd* parent = nullptr);

    CTradeSession* session;
    int mode = 0;  // 0 order history, 1 fund log; set before the window is created
    CLstCtlY list;

    // What a command sends; the period dialog's answer is injected by tests.
    void RunCommand(UINT id);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg LRESULT OnOrderHistoryChanged(WPARAM, LPARAM);
    afx_msg LRESULT OnFundLogChanged(WPARAM, LPARAM);
    afx_msg LRESULT OnClearLists(WPARAM, LPARAM);
    afx_msg void OnListRightClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()

    // Opens the period dialog on the custom item; false when the user cancels.
    virtual bool AskPeriod(std::string& periodText, std::string& from, std::string& to);

private:
    void ClearList();
    void ShowRows(const std::vector<SHistoryRow>& rows);
    void SendRange(const std::string& from, const std::string& to);
    void SendToday();
};

}  // namespace trade
