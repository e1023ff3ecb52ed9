/*
 * Connects the skinned dialog's controls to m_flow. OnInitDialog names the images, lets the base
 * class set up, wraps and places the child controls, then presets them from the CPublic context.
 * OK passes a snapshot of the input to Submit, and the flow answers through the ILoginHost
 * overrides, which drive the buttons, the timer and the progress bar. Progress codes, trade events
 * and timer ticks arrive as window messages and are passed on; cancelling and closing both tell
 * the flow before the dialog ends.
 */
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

CLoginDlg::CLoginDlg(CWnd* sink)
    : WDialog(sink, IDD_LOGIN), CLoginContextHost(*this, sink), m_flow(static_cast<ILoginHost&>(*this), false) {}

BOOL CLoginDlg::OnInitDialog() {
    CPublic* ctx = CPublic::Instance();
    m_mode = 300;
    CString folder = ctx->GetProgramFolder() + "interface\\Login\\";
    SetBackgroundImage(folder + "ImgBk.png", ctx->m_vorntal ? 100 : 50, 0);
    SetLogoImage(folder + "Imglogo.png", 55, 55);
    WDialog::OnInitDialog();
    // The child windows exist only after the base call above, and the wrappers must be attached
    // before the code below, ReadInput and ShowProgress use them.
    m_codePicture.SubclassDlgItem(IDC_LOGIN_CODE_PICTURE, this);
    m_demoLink.SubclassDlgItem(IDC_LOGIN_DEMO_LINK, this);
    m_progress.SubclassDlgItem(IDC_LOGIN_PROGRESS_BAR, this);
    // Image buttons: four state frames side by side, the caption in white over them.
    struct ImageButton {
        // A reference, so the loop sets up the dialog's own button member and not a copy.
        CTranslucentBtn& button;
        int id;
        const char* file;
        int captionX, captionY;
    } buttons[] = {{m_okButton, IDOK, "ImgOkBtn .png", 38, 9},
                   {m_cancelButton, IDCANCEL, "ImgCancel.png", 38, 9},
                   {m_readWarnButton, IDC_LOGIN_READ_WARNING, "ImgReadWarn.png", 21, 4}};
    for (ImageButton& b : buttons) {
        b.button.SubclassDlgItem(b.id, this);
        b.button.SetImage(0, folder + b.file, 4, 1);
        b.button.textColour = 0xFFFFFFFF;
        b.button.fontStyle = 0;
        b.button.captionX = b.captionX;
        b.button.captionY = b.captionY;
    }
    FitToImage();
    // Centring works from the current size, so it follows FitToImage.
    CenterWindow();
    PlaceControls();

    PresetControls(IDC_LOGIN_USER, IDC_LOGIN_SERVER, m_flow);
    CheckDlgButton(IDC_LOGIN_SAVE_PASSWORD, ctx->m_savePwd ? 1 : 0);

    // With the notice switched off the check is set and then hidden, so ReadInput still reports
    // the warning as read. Otherwise it starts clear and reports false until the user ticks it.
    if (ctx->m_showWarnInfo) {
        CheckDlgButton(IDC_LOGIN_WARNING_READ, 0);
    } else {
        CheckDlgButton(IDC_LOGIN_WARNING_READ, 1);
        for (int id : {IDC_LOGIN_READ_WARNING, IDC_LOGIN_WARNING_READ}) GetDlgItem(id)->ShowWindow(SW_HIDE);
    }
    CString link = ctx->GetRegistLink();
    if (!link.IsEmpty())
        m_demoLink.SetLink(CLanguageTable::Instance()->GetText(1006), link);
    else
        m_demoLink.ShowWindow(SW_HIDE);
    // With a range of 0 to 100, the positions given to ShowProgress act as percentages.
    m_progress.SendMessage(PBM_SETRANGE32, 0, 100);
    m_progress.SendMessage(PBM_SETPOS, 0);
    CLanguageTable::Instance()->ApplyDialogTexts(IDD_LOGIN, this);
    return TRUE;
}

// Fixed places over the background image; the second layout is the brand's.
void CLoginDlg::PlaceControls() {
    const bool brand = CPublic::Instance()->m_vorntal != 0;
    // The y values count from here, so the layout moves as one block: the password edit lands at y
    // 140 for the brand and at 100 otherwise.
    const int top = brand ? 110 : 70;
    struct Place {
        // For the server combo box the height of 200 includes its dropped-down list.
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
    SLoginInput in = ReadCommonInput(IDC_LOGIN_USER, IDC_LOGIN_PASSWORD, IDC_LOGIN_SERVER, m_codePicture.GetCode());
    in.warningRead = IsDlgButtonChecked(IDC_LOGIN_WARNING_READ) != 0;
    // CDlgLogin1 always reports true here; this dialog reports whether the password edit has
    // changed since it opened.
    in.passwordTyped = m_passwordTyped;
    return in;
}

// Submitting does not close the dialog; it stays open until the flow calls EndDialogOk.
void CLoginDlg::OnOK() { m_flow.Submit(ReadInput()); }

void CLoginDlg::OnCancel() {
    m_flow.OnClose();
    WDialog::OnCancel();
}

void CLoginDlg::OnClose() {
    m_flow.OnClose();
    // Calls the base class's OnCancel and not the override above, which would tell the flow a
    // second time.
    WDialog::OnCancel();
}

LRESULT CLoginDlg::OnProgressCode(WPARAM wParam, LPARAM lParam) {
    // The message map takes WM_SETTEXT away from the caption: wParam is the progress code and
    // lParam points to its text.
    return m_flow.OnProgressCode(static_cast<int>(wParam), reinterpret_cast<const char*>(lParam));
}

LRESULT CLoginDlg::OnTradeEvent(WPARAM wParam, LPARAM lParam) {
    CLoginContextHost::OnTradeEvent(wParam, lParam);
    return 0;
}

void CLoginDlg::OnTimer(UINT_PTR id) {
    // The timer repeats every s_timeoutMs until StopTimer kills it; other ids are ignored.
    if (id == LOGIN_TIMER_ID) m_flow.OnTimer();
}

void CLoginDlg::OnReadWarning() {
    // The notice runs its own message loop, so progress codes and the timer still reach this
    // dialog while it is open.
    CDlgWarnInfo warn(this);
    warn.DoModal();
}

// Never set back, so a password typed and then erased still counts as typed.
void CLoginDlg::OnPasswordChanged() { m_passwordTyped = true; }

void CLoginDlg::ShowButtons(bool show) {
    for (int id : {IDOK, IDCANCEL})
        if (CWnd* b = GetDlgItem(id)) b->ShowWindow(show ? SW_SHOW : SW_HIDE);
    // The bar returns to 0 together with the buttons, so the next attempt does not start from the
    // last one's position.
    if (show) m_progress.SendMessage(PBM_SETPOS, 0);
}

void CLoginDlg::ShowProgress(const CString& label, int position) {
    SetLabelText(IDC_LOGIN_PROGRESS_LABEL, label);
    // The progress control limits a position outside its range to the nearest end.
    m_progress.SendMessage(PBM_SETPOS, static_cast<WPARAM>(position));
}
