// The delivery-match page of the spot panel (template 7047): the customer's delivery matches
// with their total row, refilled on each delivery notification. A buyer's match that is ready
// for delivery opens the pick-up intention form; the panel asks the page to run the delivery
// declaration form, which then receives the declaration's results.
#pragma once
#include <string>

#include "afxwin.h"
#include "lstctly.h"

namespace trade {

class CDlgDeliveryApply;

class CDlgDeliveryOrder : public CDialog {
public:
    enum { IDD = 7047, IDC_LIST = 7250, IDM_MENU = 7058, ID_PICK_UP = 32860 };
    explicit CDlgDeliveryOrder(CWnd* parent = nullptr) : CDialog(IDD, parent) {}

    CLstCtlY list;
    // Set only while the declaration form runs from this page.
    CDlgDeliveryApply* applyForm = nullptr;

    void Refill();
    // Runs the declaration form for a symbol, quantity and side (non-zero: buy).
    void OpenDeliveryApply(const std::string& symbol, const std::string& quantity, int buy);
    // The pick-up intention for the selected match (command 32860).
    void OpenPickUp();
    // Whether a right click on this row shows the menu: buyers' rows only.
    bool MenuForRow(int row) const;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnListRightClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg LRESULT OnPageSuccess(WPARAM, LPARAM);
    afx_msg LRESULT OnPageFailure(WPARAM, LPARAM);
    afx_msg LRESULT OnClearLists(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    // Hands the text to the open declaration form (true), else leaves it to the caller.
    bool HandToForm(WPARAM code, char* text);
    void TextBox(char* text);
};

}  // namespace trade
