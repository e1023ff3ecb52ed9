#pragma once
// The alert page of a trading panel: the panel's price alerts in a sortable list, edited
// through the settings dialog and its context menu, and checked against every quote block
// the panel hands over. A firing plays the alert sound, sends the panel a notice and counts.
#include <memory>
#include <string>
#include <vector>

#include "afxdialogex.h"
#include "alertcheck.h"
#include "alertfile.h"
#include "lstctly.h"

namespace trade {

class CTradeSession;
class CAlertDlg;

class CAlertListDlg : public CDialogEx {
public:
    enum {
        IDD = 7016, IDC_LIST = 7120, IDR_MENU = 7015,
        ID_NEW = 32803, ID_MODIFY = 32809, ID_DELETE = 32810, ID_ENABLE = 32811,
    };
    explicit CAlertListDlg(CWnd* parent = nullptr);

    CLstCtlY list;
    CTradeSession* session;
    int fileNumber = 0;          // set before the window is created
    HWND notifyWnd = nullptr;    // gets WM_ALERT_FIRED
    std::string folder;          // the program folder, set before the window is created
    std::string soundPath;
    std::string alertPath;
    int count = 0;
    std::vector<CAlertSetup> alerts;  // alert k at k - 1
    CSessionLock lock;                // guards alerts

    // Adds the columns and loads the file (once, at initialisation).
    void LoadAlerts();
    // Empties the list and the alerts and loads the file again.
    void ReloadAlerts();
    // The rows' alert commands, as the menu and double clicks run them.
    void RunCommand(UINT id);
    // Texts and item states of the context menu for a click on a row or off the rows.
    void PrepareMenu(CMenu& popup, bool onRow);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg LRESULT OnQuotesUpdated(WPARAM, LPARAM);
    afx_msg LRESULT OnClearLists(WPARAM, LPARAM);
    afx_msg void OnListRightClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnListDoubleClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()

private:
    friend class CAlertPageSink;
    // The file, or a store that keeps nothing when its path did not fit.
    std::unique_ptr<IAlertKeyStore> OpenFile() const;
    void LoadRows();
    void ClearRows();
    // The selected row, -1 for none.
    int SelectedRow();
    int AlertNumberOfRow(int row);
    void ShowDialogValues(int row, const CAlertDlg& dlg);
    CAlertSetup RecordOf(const CAlertDlg& dlg) const;
    void NewAlert();
    void ModifyAlert();
    void DeleteAlert();
    void ToggleAlert();
};

}  // namespace trade
