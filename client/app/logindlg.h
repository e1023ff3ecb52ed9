// CLoginDlg: the skinned login dialog. Its controls feed CLoginFlow, which runs the attempt;
// progress codes arrive as WM_SETTEXT from the sink and the main frame.
#pragma once
#include "afxcmn.h"
#include "hyperlinkstatic.h"
#include "identifycode.h"
#include "loginhost.h"
#include "resource.h"
#include "translucentbtn.h"
#include "wdialog.h"

class CLoginDlg : public WDialog, private CLoginContextHost {
public:
    enum { IDD = IDD_LOGIN };
    explicit CLoginDlg(CWnd* sink);

    CIdentifyCode m_codePicture;
    CHyperlinkStatic m_demoLink;
    CWnd m_progress;  // msctls_progress32
    CTranslucentBtn m_okButton, m_cancelButton, m_readWarnButton;
    CLoginFlow m_flow;
    // How long an attempt may take; tests shorten it.
    static unsigned s_timeoutMs;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    afx_msg LRESULT OnProgressCode(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnTradeEvent(WPARAM wParam, LPARAM lParam);
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnClose();
    afx_msg void OnReadWarning();
    afx_msg void OnPasswordChanged();
    DECLARE_MESSAGE_MAP()

private:
    void PlaceControls();
    SLoginInput ReadInput();

    // ILoginHost: what the shared host leaves to this dialog
    void NewCode() override { m_codePicture.Renew(); }
    void ShowButtons(bool show) override;
    void SetLoginButtonText(int) override {}
    void StartTimer() override { SetTimer(LOGIN_TIMER_ID, s_timeoutMs, nullptr); }
    void StopTimer() override { KillTimer(LOGIN_TIMER_ID); }
    void ShowProgress(const CString& label, int position) override;
    void EndDialogOk() override { EndDialog(IDOK); }

    bool m_passwordTyped = false;
};
