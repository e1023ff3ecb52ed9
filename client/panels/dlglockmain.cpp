/*
 * Compares the digest of the typed password with the one Trade holds and, on a match, posts
 * WM_LOCK_SCREEN to the parent, which has to take the page away. Enter and the unlock button both
 * lead to OnUnlock.
 */
#include "dlglockmain.h"

#include <string>

#include "clientpublic.h"
#include "framelogic.h"
#include "passwordlogic.h"

namespace {
void DefaultBox(CWnd* owner, const char* text, const char* caption) {
    ::MessageBoxA(owner ? owner->GetSafeHwnd() : nullptr, text, caption, MB_OK);
}
}  // namespace

void (*CDlgLockMain::s_showBox)(CWnd*, const char*, const char*) = &DefaultBox;

BEGIN_MESSAGE_MAP(CDlgLockMain, CDialog)
    ON_WM_SIZE()
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CDlgLockMain::~CDlgLockMain() {
    if (m_hWnd) DestroyWindow();
}

void CDlgLockMain::OnUnlock() {
    CWnd* edit = GetDlgItem(IDC_PASSWORD);
    if (!edit) return;
    CString text;
    edit->GetWindowText(text);
    text.Trim();
    if (text.IsEmpty()) {
        s_showBox(this, "请输入的交易密码！", "系统提示");
    } else {
        // Emptied before the comparison, so the typed text leaves the screen whatever the result.
        edit->SetWindowText("");
        const STradeApi& trade = CPublic::Instance()->m_trade;
        char typed[100] = {}, stored[100] = {};
        int length = 0;
        trade.SHA1Encrypt(text, text.GetLength(), typed, &length);
        trade.GetTradePW(stored);
        // Both digests are ended inside their buffers before they are compared as text.
        typed[sizeof typed - 1] = stored[sizeof stored - 1] = 0;
        text.Empty();
        if (CheckUnlock("x", typed, stored) == UNLOCK_OK) {
            // Posted rather than sent, so OnUnlock finishes with this page, including the focus
            // call below, before the parent reacts.
            if (CWnd* view = GetParent()) view->PostMessage(WM_LOCK_SCREEN, 0, 0);
        } else {
            s_showBox(this, "您输入的密码错误！", "系统提示");
        }
    }
    edit->SetFocus();
}

// Enter and Escape are taken before the dialog's own key handling, which would turn them into OnOK
// and OnCancel; both are empty here.
BOOL CDlgLockMain::PreTranslateMessage(MSG* pMsg) {
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN) {
        OnUnlock();
        return TRUE;
    }
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE) return TRUE;  // the lock stays
    return CDialog::PreTranslateMessage(pMsg);
}

BOOL CDlgLockMain::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == IDC_UNLOCK && HIWORD(wParam) == BN_CLICKED) {
        OnUnlock();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CDlgLockMain::OnSize(UINT type, int cx, int cy) {
    CDialog::OnSize(type, cx, cy);
    // WM_SIZE can arrive while the dialog is being created, before its controls exist; the label
    // stands for them all.
    if (!GetDlgItem(IDC_LABEL)) return;
    const SLockLayout l = LockLayout(cx, cy);
    const struct {
        int id;
        CRect r;
    } items[] = {{IDC_NOTICE, l.notice}, {IDC_LABEL, l.label}, {IDC_PASSWORD, l.edit}, {IDC_UNLOCK, l.button}};
    for (const auto& i : items)
        if (CWnd* w = GetDlgItem(i.id)) w->MoveWindow(&i.r);
}

HBRUSH CDlgLockMain::OnCtlColor(CDC* dc, CWnd* wnd, UINT type) {
    HBRUSH brush = CDialog::OnCtlColor(dc, wnd, type);
    // Only the notice's text colour changes; the base class still supplies the brush.
    if (wnd && wnd->GetDlgCtrlID() == IDC_NOTICE) dc->SetTextColor(RGB(255, 0, 0));
    return brush;
}
