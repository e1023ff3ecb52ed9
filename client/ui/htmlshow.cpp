/*
 * Shows web pages whose "app:" links run commands of the program. OnBeforeNavigate2 sorts each URL
 * with ParseAppLink, cancels such a link and passes its action to RunAppCommand; other URLs load
 * as usual. The view also copies the browser's status text to m_statusWindow and shuts the browser
 * down when destroyed.
 */
#include "htmlshow.h"

#include "applink.h"

namespace {

// Shared by all views; while it is null the system beep is used.
PFN_HtmlShowBeep g_beep = nullptr;

}  // namespace

void SetHtmlShowBeep(PFN_HtmlShowBeep fn) { g_beep = fn; }

CWnd* GetAppMainWnd() {
    CWinThread* t = AfxGetThread();
    return t ? t->m_pMainWnd : nullptr;
}

BEGIN_MESSAGE_MAP(CHtmlShow, CHtmlView)
    ON_WM_DESTROY()
    ON_WM_MOUSEACTIVATE()
END_MESSAGE_MAP()

BOOL CHtmlShow::PreCreateWindow(CREATESTRUCTA& cs) {
    cs.dwExStyle &= ~WS_EX_CLIENTEDGE;
    cs.style &= ~WS_BORDER;
    return CHtmlView::PreCreateWindow(cs);
}

void CHtmlShow::OnInitialUpdate() {
    CHtmlView::OnInitialUpdate();
    // The changed style shows only once the frame is recalculated, hence SWP_FRAMECHANGED.
    ModifyStyleEx(WS_EX_CLIENTEDGE, 0, SWP_FRAMECHANGED);
}

void CHtmlShow::OnBeforeNavigate2(LPCSTR url, DWORD, LPCSTR, CByteArray&, LPCSTR, BOOL* pbCancel) {
    SAppLink link = ParseAppLink(url);
    if (link.action == APPLINK_NAVIGATE) return;
    *pbCancel = TRUE;
    RunAppCommand(link.action, link.command.c_str());
}

void CHtmlShow::RunAppCommand(int action, const CString& command) {
    switch (action) {
    case APPLINK_MINIMISE:
        if (CWnd* main = GetAppMainWnd()) main->ShowWindow(SW_MINIMIZE);
        break;
    case APPLINK_BEEP:
        if (g_beep)
            g_beep(MB_ICONINFORMATION);
        else
            ::MessageBeep(MB_ICONINFORMATION);
        break;
    default: ::MessageBoxA(m_hWnd, command, kUnexpectedCommandCaption, MB_ICONQUESTION); break;
    }
}

void CHtmlShow::OnStatusTextChange(LPCSTR text) {
    if (m_statusWindow && ::IsWindow(m_statusWindow->GetSafeHwnd())) m_statusWindow->SetWindowText(text);
}

void CHtmlShow::OnNewWindow2(LPDISPATCH* ppDisp, BOOL* Cancel) {
    // A page still loading gets no pop-ups.
    if (GetReadyState() != READYSTATE_COMPLETE) *Cancel = TRUE;
}

void CHtmlShow::OnDocumentComplete(LPCSTR lpszURL) {
    CHtmlView::OnDocumentComplete(lpszURL);
    m_documentCompleted = 1;
}

// Keeps a page's script from closing the view.
void CHtmlShow::OnWindowClosing(BOOL, BOOL* pbCancel) { *pbCancel = TRUE; }

void CHtmlShow::OnDestroy() {
    if (m_pBrowserApp) {
        m_pBrowserApp->Quit();
        m_pBrowserApp->Release();
        // Cleared before the base class runs, so the released browser is not reached through this
        // pointer again.
        m_pBrowserApp = nullptr;
    }
    CHtmlView::OnDestroy();
}

int CHtmlShow::OnMouseActivate(CWnd*, UINT nHitTest, UINT message) {
    // Default goes straight to the window procedure, skipping CView's handling, which would make
    // this the active view.
    return (int)Default();
}
