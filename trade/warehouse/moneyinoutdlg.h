#pragma once
// The fund in/out application: one dialog for deposits and withdrawals. A deposit goes to the
// trade server as application 2017 or, for banks that take deposits themselves, to the bank's
// web page; the amount is shown in capital money figures while it is typed. One request per
// opening: OK is disabled while a request is handed over and comes back only if the dialog stays.
#include <string>

#include "afxdialogex.h"

namespace trade {

class CMoneyInOutDlg : public CDialogEx {
public:
    enum {
        IDD = 7026,
        IDC_WITHDRAWABLE = 7171,
        IDC_CUSTOMER = 7173,
        IDC_AMOUNT = 7174,
        IDC_LOGIN_PASSWORD = 7179,
        IDC_AMOUNT_LABEL = 7180,
        IDC_PASSWORD_LABEL = 7181,
        IDC_CAPITALS_LABEL = 7182,
        IDC_CAPITALS = 7183,
        IDC_WITHDRAWABLE_LABEL = 7188,
        IDC_NAME_LABEL = 7230,
        IDC_NOTE_LABEL = 7231,
        IDC_PHONE_PASSWORD = 7309,
        IDC_PHONE_LABEL = 7310,
        IDC_NOTE = 7050,
    };
    // The 40 pixels a deposit moves its lower rows up, the withdrawable row being hidden.
    static constexpr int kDepositShift = 40;

    explicit CMoneyInOutDlg(CWnd* parent = nullptr);

    int depositFlag = 0;        // non-zero deposit, 0 withdrawal
    std::string withdrawable;   // the opener's text for a withdrawal

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnAmountChanged();
    afx_msg void OnNoteChanged();
    DECLARE_MESSAGE_MAP()

private:
    std::string ItemText(int id) const;
    void WriteBack(int id, const std::string& text);
    void ForgetPasswords();
};

// The withdrawal dialog as the market-maker panel opens it when the account information
// (1148) arrives: the withdrawable amount of the session's account text.
INT_PTR OpenWithdrawalDialog(CWnd* owner);

}  // namespace trade
