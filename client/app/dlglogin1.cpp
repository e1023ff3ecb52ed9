/*
 * Feeds the plain login dialog's controls and messages to m_flow and shows what the flow reports
 * through the ILoginHost overrides. OnInitDialog fills the controls before any input is read; OK
 * then hands a snapshot of them to Submit. Cancelling tells the flow first, then stops the title
 * animation and ends the dialog.
 */
#include "dlglogin1.h"

#include "clientpublic.h"
#include "dlgagentsetting.h"
#include "languagetable.h"

BEGIN_MESSAGE_MAP(CDlgLogin1, CDialog)
    ON_MESSAGE(WM_SETTEXT, &CDlgLogin1::OnProgressCode)
    ON_MESSAGE(WM_TRADE_EVENT, &CDlgLogin1::OnTradeEvent)
    ON_BN_CLICKED(IDC_LOGIN1_PROXY, &CDlgLogin1::OnProxySettings)
    ON_BN_CLICKED(IDC_LOGIN1_TEST_LINK, &CDlgLogin1::OnTestLink)
END_MESSAGE_MAP()

CDlgLogin1::CDlgLogin1(CWnd* sink)
    : CDialog(IDD_LOGIN1, sink), CLoginContextHost(*this, sink), m_flow(static_cast<ILoginHost&>(*this), true) {}

BOOL CDlgLogin1::OnInitDialog() {
    CDialog::OnInitDialog();
    CPublic* ctx = CPublic::Instance();
    // Both wrappers need their windows before the title is loaded and drawn below and before
    // ReadInput asks for the code.
    m_codePicture.SubclassDlgItem(IDC_LOGIN1_CODE_PICTURE, this);
    m_title.SubclassDlgItem(IDC_LOGIN1_TITLE, this);
    PresetControls(IDC_LOGIN1_ACCOUNT, IDC_LOGIN1_SERVER, m_flow);
    if (m_title.Load(ctx->GetProgramFolder() + "title.gif")) m_title.Draw();
    return TRUE;
}

SLoginInput CDlgLogin1::ReadInput() {
    SLoginInput in = ReadCommonInput(IDC_LOGIN1_ACCOUNT, IDC_LOGIN1_PASSWORD, IDC_LOGIN1_SERVER, m_codePicture.GetCode());
    in.passwordTyped = true;  // this dialog always hashes what is typed
    return in;
}

// The base OnOK is not called, so a click leaves the dialog open until the flow ends it through
// EndDialogOk.
void CDlgLogin1::OnOK() { m_flow.Submit(ReadInput()); }

void CDlgLogin1::OnCancel() {
    m_flow.OnClose();
    m_title.Stop();
    CDialog::OnCancel();
}

LRESULT CDlgLogin1::OnProgressCode(WPARAM wParam, LPARAM lParam) {
    // For WM_SETTEXT lParam points to text and wParam carries the code. A plain SetWindowText on
    // this dialog would land here too, as code 0.
    return m_flow.OnProgressCode(static_cast<int>(wParam), reinterpret_cast<const char*>(lParam));
}

LRESULT CDlgLogin1::OnTradeEvent(WPARAM wParam, LPARAM lParam) {
    CLoginContextHost::OnTradeEvent(wParam, lParam);
    return 0;
}

void CDlgLogin1::OnProxySettings() {
    CDlgAgentSetting settings(this);
    settings.DoModal();
}

void CDlgLogin1::SetLoginButtonText(int id) {
    if (CWnd* button = GetDlgItem(IDOK)) {
        button->SetWindowText(Text(id));
        // Repaints at once, without waiting for the next paint message.
        button->RedrawWindow();
    }
}

void CDlgLogin1::ShowProgress(const CString& label, int) { SetLabelText(IDC_LOGIN1_WELCOME, label); }
