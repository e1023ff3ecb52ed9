// CLoginDlg: the skinned login dialog. Its controls feed CLoginFlow, which runs the attempt;
// progress codes arrive as WM_SETTEXT from the sink and the main frame.
#pragma once
#include "afxcmn.h"
#include "hyperlinkstatic.h"
#include "identifycode.h"
#include "loginflow.h"
#include "resource.h"
#include "wdialog.h"

class CLoginDlg : public WDialog, private ILoginHost {
public:
    enum { IDD = IDD_LOGIN };
    explicit CLoginDlg(CWnd* sink);

    CIdentifyCode m_codePicture;
    CHyperlinkStatic m_demoLink;
    CWnd m_progress;  // msctls_progress32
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

    // ILoginHost
    CString Text(int id) override;
    void Box(const CString& text, unsigned icon) override;
    void NewCode() override { m_codePicture.Renew(); }
    void FocusCode() override;
    void ShowButtons(bool show) override;
    void SetLoginButtonText(int) override {}
    CString Digest(const CString& password) override;
    void SaveLoginInfo(const CString& user, const CString& digest, int server, int saveAccount, int certificate) override;
    bool GetBalanceServer() override;
    int Link2Server() override;
    void Unlink() override;
    void StartTimer() override { SetTimer(LOGIN_TIMER_ID, s_timeoutMs, nullptr); }
    void StopTimer() override { KillTimer(LOGIN_TIMER_ID); }
    void ShowProgress(const CString& label, int position) override;
    void ShowDialog(bool centre) override;
    void EndOk() override;
    void PostRelayoutMain() override;
    void SendStatusLink() override;

    CWnd* m_sink;
    bool m_passwordTyped = false;
};
