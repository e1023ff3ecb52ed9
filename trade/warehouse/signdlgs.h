#pragma once
// Bank signing: the signing dialog that sends sign-up or sign-off (2017 with operation "5" or
// "6"), and the agreement some banks have the user accept first, read from a text file beside
// the library.
#include <string>

#include "afxwin.h"

namespace trade {

class CDlgSign : public CDialog {
public:
    enum {
        IDD = 7039,
        IDC_FUND_PASSWORD = 7182,
        IDC_ID_NUMBER = 7183,
        IDC_BANK_ACCOUNT = 7176,
        IDC_CARD_HOLDER = 7185,
        IDC_BRANCH = 7186,
        IDC_PHONE_PASSWORD = 7187,
        IDC_CONFIRM = 7233,
        IDC_DOCUMENT_TYPE = 7234,
        IDC_BANK = 7235,
        IDC_ACCOUNT_TYPE = 7236,
        IDC_USER_NAME = 7237,
        IDC_ACCOUNT_NAME = 7238,
        IDC_PHONE_LABEL = 7312,
    };
    explicit CDlgSign(CWnd* parent = nullptr);

    std::string userName;     // the customer name
    std::string accountName;  // the user id
    std::string cardHolder;   // the customer name
    int signUp = 1;           // 1 sign-up, 0 sign-off

protected:
    BOOL OnInitDialog() override;
    void OnOK() override {}  // Enter does not send: only the confirm button does
    afx_msg void OnConfirm();
    DECLARE_MESSAGE_MAP()

private:
    std::string ItemText(int id) const;
};

class CDlgAgreenment : public CDialog {
public:
    enum { IDD = 7343, IDC_TEXT = 1026 };
    explicit CDlgAgreenment(CWnd* parent = nullptr) : CDialog(IDD, parent) {}
    std::string agreementText;

protected:
    BOOL OnInitDialog() override;
};

// The folder of the library that holds this code, ending with a backslash.
std::string GetModuleDirectory();
// Fills the dialog's text from the file beside the library (see LoadAgreementText).
void LoadAgreementText(CDlgAgreenment& dlg, const std::string& file, const std::string& placeholder,
                       const std::string& replacement);

}  // namespace trade
