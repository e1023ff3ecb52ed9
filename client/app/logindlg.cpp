#include "logindlg.h"

#include <cstring>

#include "clientpublic.h"
#include "coremsgbox.h"
#include "dlgwarninfo.h"
#include "languagetable.h"

unsigned CLoginDlg::s_timeoutMs = LOGIN_TIMEOUT_MS;

BEGIN_MESSAGE_MAP(CLoginDlg, WDialog)
    ON_MESSAGE(WM_SETTEXT, &CLoginDlg::OnProgressCode)
    ON_MESSAGE(WM_TRADE_EVENT, &CLoginDlg::OnTradeEvent)
    ON_WM_TIMER()
    ON_WM_CLOSE()
    ON_BN_CLICKED(IDC_LOGIN_READ_WARNING, &CLoginDlg::OnReadWarning)
    ON_EN_CHANGE(IDC_LOGIN_PASSWORD, &CLoginDlg::OnPasswordChanged)
END_MESSAGE_MAP()

CLoginDlg::CLoginDlg(CWnd* sink) : WDialog(sink, IDD_LOGIN), m_flow(*this, false), m_sink(sink) {}

BOOL CLoginDlg::OnInitDialog() {
    CPublic* ctx = CPublic::Instance();
    m_mode = 300;
    CString folder = ctx->GetProgramFolder() + "interface\\Login\\";
    SetBackgroundImage(folder + "ImgBk.png", ctx->m_vorntal ? 100 : 50, 0);
    SetLogoImage(folder + "Imglogo.png", 55, 55);
    WDialog::OnInitDialog();
    m_codePicture.SubclassDlgItem(IDC_LOGIN_CODE_PICTURE, this);
    m_demoLink.SubclassDlgItem(IDC_LOGIN_DEMO_LINK, this);
    m_progress.SubclassDlgItem(IDC_LOGIN_PROGRESS_BAR, this);
    FitToImage();
    CenterWindow();
    PlaceControls();

    SetDlgItemText(IDC_LOGIN_USER, ctx->m_userId);
    CheckDlgButton(IDC_LOGIN_SAVE_PASSWORD, ctx->m_savePwd ? 1 : 0);
    CheckDlgButton(IDC_LOGIN_SAVE_ACCOUNT, ctx->m_saveAccount ? 1 : 0);
    CheckDlgButton(ctx->m_certificate ? IDC_LOGIN_CFCA : IDC_LOGIN_NORMAL, 1);
    if (!ctx->m_supportCfca)
        for (int id : {IDC_LOGIN_NORMAL, IDC_LOGIN_CFCA}) GetDlgItem(id)->ShowWindow(SW_HIDE);
    m_flow.m_digest = ctx->m_digest;

    std::vector<CString> names;
    ctx->GetServerNames(names);
    for (const CString& n : names) SendDlgItemMessage(IDC_LOGIN_SERVER, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(static_cast<LPCSTR>(n)));
    if (!names.empty() && ctx->m_chosenServer >= 0 && ctx->m_chosenServer < static_cast<int>(names.size()))
        SendDlgItemMessage(IDC_LOGIN_SERVER, CB_SETCURSEL, ctx->m_chosenServer, 0);

    if (ctx->m_showWarnInfo) {
        CheckDlgButton(IDC_LOGIN_WARNING_READ, 0);
    } else {
        CheckDlgButton(IDC_LOGIN_WARNING_READ, 1);
        for (int id : {IDC_LOGIN_READ_WARNING, IDC_LOGIN_WARNING_READ}) GetDlgItem(id)->ShowWindow(SW_HIDE);
    }
    SetDlgItemText(IDC_LOGIN_VERSION, ctx->ReadVersionText());
    CString link = ctx->GetRegistLink();
    if (!link.IsEmpty())
        m_demoLink.SetLink(CLanguageTable::Instance()->GetText(1006), link);
    else
        m_demoLink.ShowWindow(SW_HIDE);
    m_progress.SendMessage(PBM_SETRANGE32, 0, 100);
    m_progress.SendMessage(PBM_SETPOS, 0);
    CLanguageTable::Instance()->ApplyDialogTexts(IDD_LOGIN, this);
    return TRUE;
}

// Fixed places over the background image; the second layout is the brand's.
void CLoginDlg::PlaceControls() {
    const bool brand = CPublic::Instance()->m_vorntal != 0;
    const int top = brand ? 110 : 70;
    struct Place {
        int id, x, y, w, h;
    } places[] = {
        {IDC_LOGIN_LABEL_USER, 60, top, 60, 18},          {IDC_LOGIN_USER, 125, top - 2, 170, 22},
        {IDC_LOGIN_LABEL_PASSWORD, 60, top + 32, 60, 18}, {IDC_LOGIN_PASSWORD, 125, top + 30, 170, 22},
        {IDC_LOGIN_LABEL_SERVER, 60, top + 64, 60, 18},   {IDC_LOGIN_SERVER, 125, top + 62, 170, 200},
        {IDC_LOGIN_LABEL_CODE, 60, top + 96, 60, 18},     {IDC_LOGIN_CODE, 125, top + 94, 70, 22},
        {IDC_LOGIN_CODE_PICTURE, 200, top + 92, 95, 26},  {IDC_LOGIN_SAVE_PASSWORD, 125, top + 126, 80, 18},
        {IDC_LOGIN_SAVE_ACCOUNT, 210, top + 126, 85, 18}, {IDC_LOGIN_NORMAL, 125, top + 148, 80, 18},
        {IDC_LOGIN_CFCA, 210, top + 148, 85, 18},         {IDC_LOGIN_WARNING_READ, 60, top + 170, 140, 18},
        {IDC_LOGIN_READ_WARNING, 205, top + 168, 90, 22}, {IDOK, 80, top + 200, 100, 32},
        {IDCANCEL, 200, top + 200, 100, 32},              {IDC_LOGIN_PROGRESS_BAR, 40, top + 240, 300, 10},
        {IDC_LOGIN_PROGRESS_LABEL, 40, top + 254, 300, 18}, {IDC_LOGIN_DEMO_LINK, 300, top + 170, 90, 18},
        {IDC_LOGIN_VERSION, 300, top + 254, 90, 18},
    };
    for (const Place& p : places)
        if (CWnd* w = GetDlgItem(p.id)) w->MoveWindow(p.x, p.y, p.w, p.h);
}

SLoginInput CLoginDlg::ReadInput() {
    SLoginInput in;
    GetDlgItemText(IDC_LOGIN_USER, in.user);
    GetDlgItemText(IDC_LOGIN_PASSWORD, in.password);
    GetDlgItemText(IDC_LOGIN_CODE, in.typedCode);
    in.shownCode = m_codePicture.GetCode();
    in.warningRead = IsDlgButtonChecked(IDC_LOGIN_WARNING_READ) != 0;
    in.passwordTyped = m_passwordTyped;
    in.server = static_cast<int>(SendDlgItemMessage(IDC_LOGIN_SERVER, CB_GETCURSEL));
    in.saveAccount = IsDlgButtonChecked(IDC_LOGIN_SAVE_ACCOUNT) != 0;
    in.certificate = IsDlgButtonChecked(IDC_LOGIN_CFCA) != 0;
    return in;
}

void CLoginDlg::OnOK() { m_flow.Submit(ReadInput()); }

void CLoginDlg::OnCancel() {
    m_flow.OnClose();
    WDialog::OnCancel();
}

void CLoginDlg::OnClose() {
    m_flow.OnClose();
    WDialog::OnCancel();
}

LRESULT CLoginDlg::OnProgressCode(WPARAM wParam, LPARAM lParam) {
    return m_flow.OnProgressCode(static_cast<int>(wParam), reinterpret_cast<const char*>(lParam));
}

LRESULT CLoginDlg::OnTradeEvent(WPARAM wParam, LPARAM lParam) {
    LoginSinkTradeEvent(*CPublic::Instance(), wParam, lParam, m_sink ? m_sink->GetSafeHwnd() : GetSafeHwnd());
    return 0;
}

void CLoginDlg::OnTimer(UINT_PTR id) {
    if (id == LOGIN_TIMER_ID) m_flow.OnTimer();
}

void CLoginDlg::OnReadWarning() {
    CDlgWarnInfo warn(this);
    warn.DoModal();
}

void CLoginDlg::OnPasswordChanged() { m_passwordTyped = true; }

CString CLoginDlg::Text(int id) { return CLanguageTable::Instance()->GetText(id); }

void CLoginDlg::Box(const CString& text, unsigned icon) {
    CoreMessageBox(text, CPublic::Instance()->GetSystemTitle(), icon, GetSafeHwnd());
}

void CLoginDlg::FocusCode() {
    if (CWnd* edit = GetDlgItem(IDC_LOGIN_CODE)) edit->SetFocus();
}

void CLoginDlg::ShowButtons(bool show) {
    for (int id : {IDOK, IDCANCEL})
        if (CWnd* b = GetDlgItem(id)) b->ShowWindow(show ? SW_SHOW : SW_HIDE);
    if (show) m_progress.SendMessage(PBM_SETPOS, 0);
}

CString CLoginDlg::Digest(const CString& password) {
    char out[100] = {};
    int length = 0;
    CPublic::Instance()->m_trade.SHA1Encrypt(password, password.GetLength(), out, &length);
    out[40] = '\0';
    return CString(out);
}

void CLoginDlg::SaveLoginInfo(const CString& user, const CString& digest, int server, int saveAccount, int certificate) {
    CPublic* ctx = CPublic::Instance();
    ctx->m_chosenServer = server;
    // The password itself is never stored by this dialog.
    ctx->SaveLoginInfo(user, digest, 0, saveAccount, certificate);
}

bool CLoginDlg::GetBalanceServer() { return CPublic::Instance()->GetBalanceServer(); }

int CLoginDlg::Link2Server() {
    CPublic* ctx = CPublic::Instance();
    ctx->m_loginWnd = GetSafeHwnd();
    return ctx->Link2Server(m_sink ? m_sink->GetSafeHwnd() : GetSafeHwnd());
}

void CLoginDlg::Unlink() {
    CPublic* ctx = CPublic::Instance();
    try {
        ctx->m_trade.UnLink();
        ctx->m_dataSource.UnLink();
    } catch (...) {
    }
}

void CLoginDlg::ShowProgress(const CString& label, int position) {
    CWnd* text = GetDlgItem(IDC_LOGIN_PROGRESS_LABEL);
    if (text) {
        text->ShowWindow(SW_HIDE);
        text->SetWindowText(label);
        text->ShowWindow(SW_SHOW);
    }
    m_progress.SendMessage(PBM_SETPOS, static_cast<WPARAM>(position));
}

void CLoginDlg::ShowDialog(bool centre) {
    if (centre) CenterWindow();
    ShowWindow(SW_SHOWNORMAL);
}

void CLoginDlg::EndOk() {
    CPublic::Instance()->m_loginWnd = nullptr;
    EndDialog(IDOK);
}

void CLoginDlg::PostRelayoutMain() {
    yavos::WindowHandle main = CPublic::Instance()->FindWindow(WNDKIND_MAINCLIENT, WNDGROUP_LOOKUP);
    if (main && ::IsWindow(static_cast<HWND>(main))) ::PostMessageA(static_cast<HWND>(main), WM_RELAYOUT_MAIN, 0, 0);
}

void CLoginDlg::SendStatusLink() { CPublic::Instance()->SendStatusLink(3, 1); }
