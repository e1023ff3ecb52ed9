// CChangePswdForm: the main program's modal form for changing the trade password, the second
// password or the fund password. Trade hashes both passwords and sends the change; a trade
// password change also forgets the password saved on disk.
#pragma once
#include "afxwin.h"

class CChangePswdForm : public CDialog {
public:
    enum {
        IDD = 152, IDC_TYPE = 1002, IDC_CURRENT = 1094, IDC_NEW = 1095, IDC_REPEAT = 1036, IDC_CURRENT_LABEL = 1012,
        IDC_CONFIRM = 1096
    };
    explicit CChangePswdForm(CWnd* parent = nullptr) : CDialog(IDD, parent) {}
    void OnPasswordTypeChanged();
    void OnConfirm();

    // The form's message boxes (tests record them); icon as MessageBox takes it.
    static void (*s_showBox)(CWnd* owner, const char* text, const char* caption, unsigned icon);

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    DECLARE_MESSAGE_MAP()
};
