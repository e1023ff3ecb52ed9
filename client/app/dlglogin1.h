// CDlgLogin1: the plain login dialog chosen by LOGINMODE, with the animated title picture. The
// attempt runs in CLoginFlow (the button cancels a running attempt; no timer); progress codes
// arrive as WM_SETTEXT and go to the welcome label.
#pragma once
#include "afxwin.h"
#include "identifycode.h"
#include "loginhost.h"
#include "pictureex.h"
#include "resource.h"

class CDlgLogin1 : public CDialog, private CLoginContextHost {
public:
    enum { IDD = IDD_LOGIN1 };
    explicit CDlgLogin1(CWnd* sink);

    CIdentifyCode m_codePicture;
    CPictureEx m_title;
    CLoginFlow m_flow;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    afx_msg LRESULT OnProgressCode(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnTradeEvent(WPARAM wParam, LPARAM lParam);
    afx_msg void OnProxySettings();
    afx_msg void OnTestLink() {}
    DECLARE_MESSAGE_MAP()

private:
    SLoginInput ReadInput();

    // ILoginHost: what the shared host leaves to this dialog
    void NewCode() override { m_codePicture.Renew(); }
    void ShowButtons(bool) override {}
    void SetLoginButtonText(int id) override;
    void StartTimer() override {}
    void StopTimer() override {}
    void ShowProgress(const CString& label, int position) override;
    void EndDialogOk() override { EndDialog(IDOK); }
};
