// The delivery declaration form "交收申报" (template 7052): a buyer declares to take goods, a
// seller to deliver them against a warehouse receipt. It sends request 1503 and stays open;
// the delivery-match page hands it the declaration's results.
#pragma once
#include <string>

#include "afxwin.h"

namespace trade {

class CDlgDeliveryApply : public CDialog {
public:
    enum {
        IDD = 7052, IDC_SYMBOL = 7269, IDC_QUANTITY = 7182, IDC_BUY = 7202, IDC_SELL = 7203, IDC_RECEIPT = 7306,
        IDC_RECEIPT_TEXT = 7305, IDC_AUTO_CANCEL = 7191, TIMER_RESEND = 1,
    };
    // How long "申报" waits for a result before it takes another click.
    static const UINT kResendMs = 10000;
    explicit CDlgDeliveryApply(CWnd* parent = nullptr) : CDialog(IDD, parent) {}

    std::string symbol, quantity, receiptText, receipt;
    int buy = 1;  // non-zero: buy

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg LRESULT OnResult(WPARAM, LPARAM);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void ReadControls();
    void WriteControls();
    void ApplySideSwitch();
    void Ready();
};

}  // namespace trade
