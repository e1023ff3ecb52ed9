// CDlgLockMain: the page that covers the main client while the program is locked; the trade
// password unlocks it. The page never keeps the password: Trade hashes what was typed and the
// digest is compared with the one Trade holds from the login.
#pragma once
#include "afxwin.h"

class CDlgLockMain : public CDialog {
public:
    enum { IDD = 375, IDC_LABEL = 1096, IDC_PASSWORD = 1026, IDC_UNLOCK = 1097, IDC_NOTICE = 1098 };
    CDlgLockMain() : CDialog(IDD) {}
    ~CDlgLockMain() override;
    void OnUnlock();

    // The page's message boxes (tests record them).
    static void (*s_showBox)(CWnd* owner, const char* text, const char* caption);

protected:
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override {}
    void OnCancel() override {}
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT type);
    DECLARE_MESSAGE_MAP()
};
