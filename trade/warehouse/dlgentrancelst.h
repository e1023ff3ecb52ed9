// One warehouse document page (template 7050): the list of one document kind, refilled from
// the session on each notification, with the kind's context menu of operations and the detail
// link in the last column. Forms opened from the page receive the results that concern them.
#pragma once
#include <string>
#include <vector>

#include "afxwin.h"
#include "dlgmoreinfohtml.h"
#include "lstctly.h"
#include "translucentbtn.h"

namespace trade {

class CDlgApplyEntranceBin;
class CDlgPickOper;
class CDlgMoreInfo;

class CDlgEntranceLst : public CDialog {
public:
    enum {
        IDD = 7050, IDC_LIST = 7253, IDC_QUERY = 7260, IDC_RESET = 7261, IDC_EDIT = 7182, IDC_DATE = 7256,
    };
    explicit CDlgEntranceLst(CWnd* parent = nullptr);

    int kind = 0;
    CDlgMoreInfoHtml detail;
    // Set only while the dialog runs modally from this page.
    CDlgApplyEntranceBin* applyForm = nullptr;
    CDlgPickOper* pickForm = nullptr;
    CDlgMoreInfo* historyDialog = nullptr;
    CLstCtlY list;
    CTranslucentBtn queryButton, resetButton;

    void Refill();
    void ClearRows();
    // The selected row's texts; false when no row is selected.
    bool SelectedRow(std::vector<std::string>& cells) const;
    // A menu command, as the context menu sends it.
    void RunCommand(int command);
    // The detail of the selected row (kinds 0, 2 to 5, 7) into the detail window, shown.
    void ShowDetail();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg void OnListRightClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnListClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg LRESULT OnPageSuccess(WPARAM, LPARAM);
    afx_msg LRESULT OnPageFailure(WPARAM, LPARAM);
    afx_msg LRESULT OnClearLists(WPARAM, LPARAM);
    afx_msg LRESULT OnWarehousesChanged(WPARAM, LPARAM);
    afx_msg LRESULT OnSkinChanged(WPARAM, LPARAM);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void Relabel();
    void Layout();
    void BuildColumns();
    // Hands the text to the window when it is one (true), else leaves it to the caller.
    static bool HandOver(CWnd* form, UINT msg, WPARAM code, char* text);
    void TextBox(char* text);
    void OpenApplyForm(bool modify);
    void RunWeightOperation(int command);
    void SendEntryApplyOperation(const char* operation);
    void ModifyPickOrder();

    CBrush brush_;
};

}  // namespace trade
