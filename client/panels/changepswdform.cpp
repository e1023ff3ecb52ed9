/*
 * Lets the user pick one of three passwords and sends its replacement through Trade. The index
 * selected in the type list steers everything: the label, the digit filter, the format check and
 * the kind passed to Trade. Confirming reads and trims the boxes, checks the new password, hashes
 * the old and new ones and sends the digests; the form closes only after Trade accepted the call.
 */
#include "changepswdform.h"

#include <string>

#include "clientpublic.h"
#include "languagetable.h"
#include "passwordlogic.h"

namespace {
void DefaultBox(CWnd* owner, const char* text, const char* caption, unsigned icon) {
    ::MessageBoxA(owner ? owner->GetSafeHwnd() : nullptr, text, caption, MB_OK | icon);
}
CString MainText(int id) { return CLanguageTable::Instance()->GetText(id); }
// The order is the list order: the index selected there is used as an index here, and index 2 gets
// the digit filter.
const int kTypeTexts[3] = {10017, 10019, 10037};
}  // namespace

void (*CChangePswdForm::s_showBox)(CWnd*, const char*, const char*, unsigned) = &DefaultBox;

BEGIN_MESSAGE_MAP(CChangePswdForm, CDialog)
END_MESSAGE_MAP()

BOOL CChangePswdForm::OnInitDialog() {
    CDialog::OnInitDialog();
    HWND list = ::GetDlgItem(m_hWnd, IDC_TYPE);
    // CB_SETCURSEL below sends no CBN_SELCHANGE, so OnPasswordTypeChanged does not run for this
    // first selection.
    for (int id : kTypeTexts) ::SendMessageA(list, CB_ADDSTRING, 0, (LPARAM)(const char*)MainText(id));
    ::SendMessageA(list, CB_SETCURSEL, 0, 0);
    CLanguageTable::Instance()->ApplyDialogTexts(IDD, this);
    return TRUE;
}

BOOL CChangePswdForm::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    if (id == IDC_TYPE && code == CBN_SELCHANGE) {
        OnPasswordTypeChanged();
        return TRUE;
    }
    if (id == IDC_CONFIRM && code == BN_CLICKED) {
        OnConfirm();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CChangePswdForm::OnPasswordTypeChanged() {
    const int s = static_cast<int>(::SendDlgItemMessageA(m_hWnd, IDC_TYPE, CB_GETCURSEL, 0, 0));
    // CB_GETCURSEL gives -1 without a selection, which must not index kTypeTexts.
    if (s < 0 || s > 2) return;
    SetDlgItemText(IDC_CURRENT_LABEL, CString("当前") + MainText(kTypeTexts[s]));
    if (CWnd* label = GetDlgItem(IDC_CURRENT_LABEL)) label->UpdateWindow();
    for (int edit : {IDC_NEW, IDC_REPEAT}) {
        HWND h = ::GetDlgItem(m_hWnd, edit);
        LONG style = ::GetWindowLongA(h, GWL_STYLE);
        // Only the ES_NUMBER bit changes. It filters typing and leaves text already in the box, so
        // the check in OnConfirm is still needed.
        style = s == 2 ? (style | ES_NUMBER) : (style & ~ES_NUMBER);
        ::SetWindowLongA(h, GWL_STYLE, style);
    }
}

void CChangePswdForm::OnConfirm() {
    const int s = static_cast<int>(::SendDlgItemMessageA(m_hWnd, IDC_TYPE, CB_GETCURSEL, 0, 0));
    CString current, fresh, repeat;
    GetDlgItemText(IDC_CURRENT, current);
    GetDlgItemText(IDC_NEW, fresh);
    GetDlgItemText(IDC_REPEAT, repeat);
    // Trimming comes before the check and the hashing, so both see the same text.
    current.Trim();
    fresh.Trim();
    repeat.Trim();
    CPublic* ctx = CPublic::Instance();
    const CString caption = ctx->GetSystemTitle();
    switch (CheckNewPassword(s, static_cast<const char*>(fresh), static_cast<const char*>(repeat))) {
    case PASSWORD_TOO_SHORT: s_showBox(this, MainText(10039), caption, 0); return;
    case PASSWORD_FUND_FORMAT: s_showBox(this, kFundPasswordMessage, caption, 0); return;
    case PASSWORD_MISMATCH: s_showBox(this, MainText(10002), caption, MB_ICONINFORMATION); return;
    case PASSWORD_OK: break;
    }
    const STradeApi& trade = ctx->m_trade;
    char oldDigest[100] = {}, newDigest[100] = {};
    int length = 0;
    trade.SHA1Encrypt(current, current.GetLength(), oldDigest, &length);
    trade.SHA1Encrypt(fresh, fresh.GetLength(), newDigest, &length);
    // The last byte is forced to zero so the digests end inside their buffers whatever the call
    // wrote.
    oldDigest[sizeof oldDigest - 1] = newDigest[sizeof newDigest - 1] = 0;
    const int kind = PasswordKind(s);
    // Nothing sent (Trade's link is down): the saved password stays and the form stays open.
    if (!trade.ChangePassword(kind, oldDigest, newDigest)) {
        s_showBox(this, MainText(10008), caption, MB_ICONINFORMATION);
        return;
    }
    // Reached only after ChangePassword succeeded, so a failed send does not touch the saved trade
    // password.
    if (kind == 0) ctx->OnPasswordChanged(newDigest);
    EndDialog(IDOK);
}
