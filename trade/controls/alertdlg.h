#pragma once
// The alert settings dialog: creates alert n of a panel's alert file or edits it, and on OK
// writes it to the file itself; the opener then reads the values back for its list.
#include <string>

#include "afxdialogex.h"

namespace trade {

class CTradeSession;

class CAlertDlg : public CDialogEx {
public:
    enum {
        IDD = 7005, IDC_ENABLED = 7072, IDC_TYPE = 7073, IDC_SYMBOL = 7044, IDC_CONDITION = 7075,
        IDC_PRICE = 7055, IDC_EXEC = 7077, IDC_MORE = 7078, IDC_HOLD = 7079, IDC_REPEAT = 7080, IDC_TEST = 7081,
    };
    explicit CAlertDlg(CWnd* parent = nullptr);

    // Set by the opener.
    std::string folder;
    int fileNumber = 0;
    int alertNumber = 1;
    int isNew = 1;

    // The values exchanged with the controls.
    int enabled = 0;
    CString alertType, symbol, exec, holdTime, condition, repeat;
    double price = 0;

    CComboBox typeBox, symbolBox, execBox, holdBox, conditionBox, repeatBox;
    CButton enabledButton, okButton, testButton, cancelButton;

    CTradeSession* session;
    std::string alertPath;  // built at initialisation; "" when the folder is too long

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnUnused() {}
    DECLARE_MESSAGE_MAP()

private:
    void FillLists();
    void ShowStoredAlert();
};

}  // namespace trade
