// The pick-up intention form "申请提货意向" (template 7059): new mode (1, request 2632) from a
// delivery match, modify mode (0, request 2638) from a pick-up intention. It closes once sent.
#pragma once
#include <string>

#include "afxwin.h"
#include "warehouseforms.h"
#include "warehouserecords.h"

namespace trade {

class CDlgPickOper : public CDialog {
public:
    enum {
        IDD = 7059, IDC_MATCH = 7182, IDC_WEIGHT = 7232, IDC_START = 7300, IDC_END = 7286, IDC_PERSON = 7289,
        IDC_IDENTITY = 7290, IDC_PHONE = 7291, IDC_ADDRESS = 7186, IDC_POSTCODE = 7293, IDC_INVOICE = 7191,
    };
    static const int kInvoiceIds[7];
    explicit CDlgPickOper(CWnd* parent = nullptr) : CDialog(IDD, parent) {}

    int mode = 0;  // 0 modify, 1 new
    SPickInput values;
    std::string savedInvoice[7];

    // Modify mode: the intention's texts (its stored pick-up dates are not taken).
    void LoadIntention(const CResPickOrder& p);
    // New mode: from a delivery match's id and weight; the saved invoice texts emptied.
    void LoadMatch(const std::string& matchId, const std::string& weight);
    void ApplyInvoiceSwitch();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg LRESULT OnSuccess(WPARAM, LPARAM);
    afx_msg LRESULT OnFailure(WPARAM, LPARAM);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void ReadControls();
    void WriteControls();
};

}  // namespace trade
