/*
 * Carries out for CLoginFlow what does not depend on the dialog's look, using the dialog window
 * and the CPublic singleton. PresetControls fills the controls from the context and gives the flow
 * the saved digest; ReadCommonInput later reads the controls back. Link2Server records the dialog
 * as the context's login window, and EndOk clears that entry before the dialog ends. Since
 * account, server and links live in the singleton, they outlast the dialog.
 */
#include "loginhost.h"

#include <vector>

#include "clientpublic.h"
#include "coremsgbox.h"
#include "languagetable.h"
#include "resource.h"

CString CLoginContextHost::Text(int id) { return CLanguageTable::Instance()->GetText(id); }

void CLoginContextHost::Box(const CString& text, unsigned icon) {
    CoreMessageBox(text, CPublic::Instance()->GetSystemTitle(), icon, m_dialog.GetSafeHwnd());
}

CString CLoginContextHost::Digest(const CString& password) {
    char out[100] = {};
    int length = 0;
    CPublic::Instance()->m_trade.SHA1Encrypt(password, password.GetLength(), out, &length);
    // Cuts the result at 40 characters, the length of a SHA-1 in hex; the reported length is not
    // used. The zeroed buffer also ends a shorter result.
    out[40] = '\0';
    return CString(out);
}

void CLoginContextHost::SaveLoginInfo(const CString& user, const CString& digest, int server, int saveAccount,
                                      int certificate) {
    CPublic* ctx = CPublic::Instance();
    // SaveLoginInfo takes no server argument; the choice travels in the context and is set before
    // the call.
    ctx->m_chosenServer = server;
    // The password itself is never stored by the login dialogs.
    ctx->SaveLoginInfo(user, digest, 0, saveAccount, certificate);
}

bool CLoginContextHost::GetBalanceServer() { return CPublic::Instance()->GetBalanceServer(); }

int CLoginContextHost::Link2Server() {
    CPublic* ctx = CPublic::Instance();
    // Recorded before linking starts, so the window is already known to whatever reports during
    // the link.
    ctx->m_loginWnd = m_dialog.GetSafeHwnd();
    // The sink window is passed for the link, or the dialog itself when there is no sink.
    return ctx->Link2Server(SinkHwnd());
}

void CLoginContextHost::Unlink() {
    CPublic* ctx = CPublic::Instance();
    try {
        // Both calls share one try: a throw from the first skips the second, and no exception
        // reaches the flow.
        ctx->m_trade.UnLink();
        ctx->m_dataSource.UnLink();
    } catch (...) {
    }
}

void CLoginContextHost::PostRelayoutMain() {
    yavos::WindowHandle main = CPublic::Instance()->FindWindow(WNDKIND_MAINCLIENT, WNDGROUP_LOOKUP);
    // The main window may be absent or already destroyed. Posting keeps the login from waiting for
    // the relayout.
    if (main && ::IsWindow(static_cast<HWND>(main))) ::PostMessageA(static_cast<HWND>(main), WM_RELAYOUT_MAIN, 0, 0);
}

void CLoginContextHost::SendStatusLink() { CPublic::Instance()->SendStatusLink(3, 1); }

void CLoginContextHost::EndOk() {
    // Cleared first, so the context does not keep the handle of a window that is about to go.
    CPublic::Instance()->m_loginWnd = nullptr;
    EndDialogOk();
}

void CLoginContextHost::OnTradeEvent(WPARAM wParam, LPARAM lParam) {
    LoginSinkTradeEvent(*CPublic::Instance(), wParam, lParam, SinkHwnd());
}

void CLoginContextHost::FocusCode() {
    if (CWnd* edit = m_dialog.GetDlgItem(IDC_LOGIN_CODE)) edit->SetFocus();
}

void CLoginContextHost::ShowDialog(bool centre) {
    // Centred while still hidden, when it opens for the first time, so it does not jump on screen.
    if (centre) m_dialog.CenterWindow();
    m_dialog.ShowWindow(SW_SHOWNORMAL);
}

void CLoginContextHost::SetLabelText(int id, const CString& text) {
    if (CWnd* label = m_dialog.GetDlgItem(id)) {
        label->ShowWindow(SW_HIDE);
        label->SetWindowText(text);
        label->ShowWindow(SW_SHOW);
    }
}

void CLoginContextHost::PresetControls(int userId, int serverId, CLoginFlow& flow) {
    CPublic* ctx = CPublic::Instance();
    // Trimming works on a copy; the context's own user id stays as it is.
    CString user = ctx->m_userId;
    user.Trim();
    m_dialog.SetDlgItemText(userId, user);
    m_dialog.CheckDlgButton(IDC_LOGIN_SAVE_ACCOUNT, ctx->m_saveAccount ? 1 : 0);
    m_dialog.CheckDlgButton(ctx->m_certificate ? IDC_LOGIN_CFCA : IDC_LOGIN_NORMAL, 1);
    // The radio buttons are only hidden. The one checked above stays checked, so ReadCommonInput
    // still returns the context's certificate setting.
    if (!ctx->m_supportCfca)
        for (int id : {IDC_LOGIN_NORMAL, IDC_LOGIN_CFCA})
            if (CWnd* w = m_dialog.GetDlgItem(id)) w->ShowWindow(SW_HIDE);
    flow.m_digest = ctx->m_digest;

    std::vector<CString> names;
    ctx->GetServerNames(names);
    for (const CString& n : names)
        m_dialog.SendDlgItemMessage(serverId, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(static_cast<LPCSTR>(n)));
    // With three names, 0 to 2 are selected; -1 or 3 selects nothing. The number is a row of the
    // list, so the rows must keep the order of GetServerNames.
    if (!names.empty() && ctx->m_chosenServer >= 0 && ctx->m_chosenServer < static_cast<int>(names.size()))
        m_dialog.SendDlgItemMessage(serverId, CB_SETCURSEL, ctx->m_chosenServer, 0);
    m_dialog.SetDlgItemText(IDC_LOGIN_VERSION, ctx->ReadVersionText());
}

SLoginInput CLoginContextHost::ReadCommonInput(int userId, int passwordId, int serverId, const char* shownCode) {
    SLoginInput in;
    m_dialog.GetDlgItemText(userId, in.user);
    m_dialog.GetDlgItemText(passwordId, in.password);
    m_dialog.GetDlgItemText(IDC_LOGIN_CODE, in.typedCode);
    in.shownCode = shownCode;
    // Gives CB_ERR, which is -1, when no server is selected.
    in.server = static_cast<int>(m_dialog.SendDlgItemMessage(serverId, CB_GETCURSEL));
    in.saveAccount = m_dialog.IsDlgButtonChecked(IDC_LOGIN_SAVE_ACCOUNT) != 0;
    in.certificate = m_dialog.IsDlgButtonChecked(IDC_LOGIN_CFCA) != 0;
    return in;
}
