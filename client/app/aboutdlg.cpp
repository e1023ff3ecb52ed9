/*
 * Fills the about box from the process context when it opens, and passes the messages of the quote
 * and trade links to the login's handlers. Both message methods return 0 and keep no state of
 * their own; the icon is the only resource the dialog holds.
 */
#include "aboutdlg.h"

#include "clientdatasource.h"
#include "clientpublic.h"
#include "languagetable.h"
#include "loginflow.h"

BEGIN_MESSAGE_MAP(CAboutDlg, CDialogEx)
    ON_MESSAGE(WM_QUOTE_PACKET, &CAboutDlg::OnQuotePacket)
    ON_MESSAGE(WM_TRADE_EVENT, &CAboutDlg::OnTradeEvent)
END_MESSAGE_MAP()

CAboutDlg::~CAboutDlg() {
    // An icon loaded from a file without LR_SHARED belongs to the caller. It is freed with the
    // object, not earlier, because the window uses the same handle.
    if (m_icon) ::DestroyIcon(m_icon);
}

BOOL CAboutDlg::OnInitDialog() {
    CDialogEx::OnInitDialog();
    CPublic* ctx = CPublic::Instance();
    SetDlgItemText(IDC_ABOUT_TITLE, ctx->GetSystemTitle());
    CString user = ctx->m_userId;
    user.Trim();
    SetDlgItemText(IDC_ABOUT_ACCOUNT, user);
    CString iconPath = ctx->GetProgramFolder() + "interface\\yav.ico";
    m_icon = static_cast<HICON>(::LoadImageA(nullptr, iconPath, IMAGE_ICON, 0, 0, LR_LOADFROMFILE | LR_DEFAULTSIZE));
    if (m_icon) {
        SendDlgItemMessage(IDC_ABOUT_ICON, STM_SETICON, reinterpret_cast<WPARAM>(m_icon), 0);
        SetIcon(m_icon, TRUE);
        SetIcon(m_icon, FALSE);
    }
    CLanguageTable::Instance()->ApplyDialogTexts(IDD_ABOUTBOX, this);
    return TRUE;
}

LRESULT CAboutDlg::OnQuotePacket(WPARAM wParam, LPARAM lParam) {
    CPublic* ctx = CPublic::Instance();
    if (wParam != 0) {
        // A payload reaching the sink is not used here, but it is still Link's to free.
        ctx->m_dataSource.FreeBuffer(reinterpret_cast<char*>(wParam));
        return 0;
    }
    // There may be no main window yet while the login runs; the handler then gets a null handle.
    CWnd* main = AfxGetMainWnd();
    LoginSinkQuoteState(*ctx, lParam, main ? main->GetSafeHwnd() : nullptr);
    return 0;
}

LRESULT CAboutDlg::OnTradeEvent(WPARAM wParam, LPARAM lParam) {
    // Here the dialog passes its own window, unlike the quote path, which passes the main one.
    LoginSinkTradeEvent(*CPublic::Instance(), wParam, lParam, GetSafeHwnd());
    return 0;
}
