/*
 * Changes the trade or the fund password and paints the page in the host's colours. The selected
 * combo index is the password type: it picks the labels and the style of two edits. On confirm the
 * three edit texts go through CheckPasswordChange, which returns a refusal text or fills an
 * SPasswordChange for SendPasswordChange. The edits are emptied on opening, on a change of type
 * and after a successful send, but keep their texts after a refusal or a failed send. The painting
 * shares m_brush, which a skin change replaces.
 */
#include "dlgmodifypw.h"

#include "bankbrowser.h"
#include "hostattributes.h"
#include "signdlgs.h"
#include "skinattribute.h"
#include "tradedraw.h"

namespace trade {

namespace {

// Each call creates a new GDI brush, which the caller owns and must delete.
HBRUSH HostBrush() { return ::CreateSolidBrush(ColourRef(CHostAttributes::Instance().Background())); }

}  // namespace

BEGIN_MESSAGE_MAP(CDlgModifyPW, CDialog)
    ON_CBN_SELCHANGE(CDlgModifyPW::IDC_TYPE, &CDlgModifyPW::OnPasswordTypeChanged)
    ON_BN_CLICKED(CDlgModifyPW::IDC_CONFIRM, &CDlgModifyPW::OnConfirm)
    ON_WM_CTLCOLOR()
    ON_WM_ERASEBKGND()
    ON_MESSAGE(WM_SKIN_CHANGED, &CDlgModifyPW::OnSkinChanged)
END_MESSAGE_MAP()

CDlgModifyPW::CDlgModifyPW(CWnd* parent) : CDialog(IDD, parent), m_brush(HostBrush()) {}

CDlgModifyPW::~CDlgModifyPW() {
    if (m_brush) ::DeleteObject(m_brush);
}

void CDlgModifyPW::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_CONFIRM, confirm);
}

BOOL CDlgModifyPW::OnInitDialog() {
    CDialog::OnInitDialog();
    // The combo index is later used as the type itself, so this order must match the values of the
    // two constants.
    for (int type : {PASSWORD_TYPE_TRADE, PASSWORD_TYPE_FUND})
        SendDlgItemMessage(IDC_TYPE, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(PasswordTypeTexts(type).entry));
    SendDlgItemMessage(IDC_TYPE, CB_SETCURSEL, 0, 0);
    // CB_SETCURSEL raises no CBN_SELCHANGE, so the labels for the first entry are set here by
    // hand.
    ShowTypeLabels(PASSWORD_TYPE_TRADE);
    confirm.SetImage((GetModuleDirectory() + "interface\\Btn_2.png").c_str(), 4, 2);
    confirm.captionX = 20;
    confirm.captionY = 7;
    confirm.fontSize = 12;
    confirm.fontStyle = Gdiplus::FontStyleBold;
    confirm.showCaption = 1;
    confirm.useOwnColour = true;
    confirm.textColour = 0xFFD3D3D3;
    for (int id : {IDC_CURRENT, IDC_NEW, IDC_REPEAT}) SendDlgItemMessage(id, EM_SETPASSWORDCHAR, '*', 0);
    EmptyEdits();
    GetDlgItem(IDC_NOTE)->ShowWindow(SW_HIDE);
    return TRUE;
}

void CDlgModifyPW::ShowTypeLabels(int type) {
    const SPasswordTypeTexts& t = PasswordTypeTexts(type);
    SetDlgItemText(IDC_CURRENT_LABEL, t.current);
    SetDlgItemText(IDC_NEW_LABEL, t.fresh);
    SetDlgItemText(IDC_REPEAT_LABEL, t.repeat);
}

void CDlgModifyPW::EmptyEdits() {
    for (int id : {IDC_CURRENT, IDC_NEW, IDC_REPEAT}) SetDlgItemText(id, "");
}

void CDlgModifyPW::OnPasswordTypeChanged() {
    const int type = static_cast<int>(SendDlgItemMessage(IDC_TYPE, CB_GETCURSEL, 0, 0));
    ShowTypeLabels(type);
    EmptyEdits();
    // The edit for the current password keeps its style; digits-only entry applies to the new
    // password and its repeat.
    for (int id : {IDC_NEW, IDC_REPEAT}) {
        HWND edit = ::GetDlgItem(m_hWnd, id);
        LONG style = ::GetWindowLongA(edit, GWL_STYLE);
        style = type == PASSWORD_TYPE_FUND ? (style | ES_NUMBER) : (style & ~ES_NUMBER);
        ::SetWindowLongA(edit, GWL_STYLE, style);
    }
}

void CDlgModifyPW::OnConfirm() {
    const int type = static_cast<int>(SendDlgItemMessage(IDC_TYPE, CB_GETCURSEL, 0, 0));
    SPasswordChange change;
    const char* refusal = CheckPasswordChange(type, DialogItemText(m_hWnd, IDC_CURRENT), DialogItemText(m_hWnd, IDC_NEW),
                                              DialogItemText(m_hWnd, IDC_REPEAT), change);
    if (refusal) {
        // This compares pointers, not texts: the information icon appears only if the check
        // returned this very constant.
        MessageBox(refusal, kPasswordBoxCaption, refusal == kPasswordMismatchText ? MB_OK | MB_ICONINFORMATION : MB_OK);
        return;
    }
    if (!SendPasswordChange(change)) {
        MessageBox(kPasswordNotSentText, kPasswordBoxCaption, MB_OK | MB_ICONWARNING);
        return;
    }
    EmptyEdits();
}

HBRUSH CDlgModifyPW::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
    HBRUSH hbr = CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
    // Colour 7 (counted from 0) of the information-box attribute on the host background.
    return nCtlColor == CTLCOLOR_STATIC ? SkinnedStaticColours(pDC->GetSafeHdc(), m_brush) : hbr;
}

BOOL CDlgModifyPW::OnEraseBkgnd(CDC* pDC) { return EraseSkinnedBackground(m_hWnd, pDC->GetSafeHdc()); }

LRESULT CDlgModifyPW::OnSkinChanged(WPARAM, LPARAM) {
    // The old brush goes first, since its handle is overwritten next and would otherwise leak on
    // each skin change.
    if (m_brush) ::DeleteObject(m_brush);
    m_brush = HostBrush();
    Invalidate(TRUE);
    return 1;
}

}  // namespace trade
