// Dialogs from resource templates. A modal dialog runs the framework's own loop with its
// owner disabled, so PreTranslateMessage works inside it as in the main loop.
#include "afxwin.h"
#include "afx_internal.h"

// Builds dialog windows from resource or in-memory templates, drives the modal ones to a result,
// and lets CDialogEx paint its own background. Each creation path installs the window-creation
// hook around the system call, so the C++ object can be found from the handle when AfxDlgProc
// receives WM_INITDIALOG and calls OnInitDialog. For a modal dialog, DoModal disables the owner,
// creates the window, runs the loop until EndDialog stores a result, then re-enables the owner and
// destroys the window. OnOK and OnCancel both finish through EndDialog.
IMPLEMENT_DYNAMIC(CDialog, CWnd)
IMPLEMENT_DYNAMIC(CDialogEx, CDialog)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, &CDialog::OnOK)
    ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_lpszTemplateName(MAKEINTRESOURCEA(nIDTemplate)), m_nIDHelp(nIDTemplate), m_pParentWnd(pParentWnd) {}

// Keeps the pointer, not a copy, so a string name has to stay valid until the window is created.
CDialog::CDialog(LPCSTR lpszTemplateName, CWnd* pParentWnd) : m_lpszTemplateName(lpszTemplateName), m_pParentWnd(pParentWnd) {}

CDialog::~CDialog() {
    // The handle map must still point at this object; otherwise the window is not this object's to
    // destroy.
    if (m_hWnd && FromHandlePermanent(m_hWnd) == this) DestroyWindow();
}

INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // FALSE leaves every other message to the system's default dialog handling.
    if (message != WM_INITDIALOG) return FALSE;
    CDialog* dlg = dynamic_cast<CDialog*>(CWnd::FromHandlePermanent(hWnd));
    if (!dlg) return TRUE;
    // The result goes back to the dialog manager: TRUE lets it set the default focus, FALSE keeps
    // a focus that OnInitDialog set itself.
    return dlg->OnInitDialog();
}

HWND CDialog::CreateFromTemplate(HWND hWndParent) {
    if (!m_lpszTemplateName) return nullptr;
    HINSTANCE hInst = AfxFindResourceHandle(m_lpszTemplateName, (LPCSTR)RT_DIALOG);
    HRSRC res = ::FindResourceA(hInst, m_lpszTemplateName, (LPCSTR)RT_DIALOG);
    if (!res) return nullptr;
    HGLOBAL g = ::LoadResource(hInst, res);
    auto* tmpl = g ? (LPCDLGTEMPLATEA)::LockResource(g) : nullptr;
    if (!tmpl) return nullptr;
    // The control classes must be registered before creation, because a template naming an unknown
    // class makes the whole dialog fail.
    AfxInitCommonControls();
    AfxInitRichEdit2();
    // WM_INITDIALOG arrives before the create call returns, so the handle has to be tied to this
    // object during creation, not afterwards.
    AfxHookWindowCreate(this);
    HWND h = ::CreateDialogIndirectParamA(hInst, tmpl, hWndParent, AfxDlgProc, 0);
    AfxUnhookWindowCreate();
    return h;
}

BOOL CDialog::CreateIndirect(LPCDLGTEMPLATEA lpDialogTemplate, CWnd* pParentWnd) {
    m_pParentWnd = pParentWnd;
    AfxInitCommonControls();
    AfxHookWindowCreate(this);
    HWND h = ::CreateDialogIndirectParamA(AfxGetInstanceHandle(), lpDialogTemplate, pParentWnd->GetSafeHwnd(), AfxDlgProc, 0);
    AfxUnhookWindowCreate();
    return h != nullptr;
}

BOOL CDialog::Create(LPCSTR lpszTemplateName, CWnd* pParentWnd) {
    m_lpszTemplateName = lpszTemplateName;
    // A null parent keeps the one given to the constructor; if that is null too, the main window
    // becomes the parent.
    if (pParentWnd) m_pParentWnd = pParentWnd;
    HWND parent = m_pParentWnd ? m_pParentWnd->GetSafeHwnd() : AfxGetMainWnd()->GetSafeHwnd();
    return CreateFromTemplate(parent) != nullptr;
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd) {
    m_nIDHelp = nIDTemplate;
    return Create(MAKEINTRESOURCEA(nIDTemplate), pParentWnd);
}

INT_PTR CDialog::DoModal() {
    HWND hOwner = m_pParentWnd ? m_pParentWnd->GetSafeHwnd() : AfxGetMainWnd()->GetSafeHwnd();
    // Disabling a child control would leave the rest of its window usable, so the owner is raised
    // to its top-level window.
    if (hOwner) hOwner = ::GetAncestor(hOwner, GA_ROOT);
    if (!hOwner) hOwner = ::GetActiveWindow();
    bool reenable = false;
    // Only an owner that this call disabled is enabled again. With a second dialog opened over an
    // already disabled owner, closing the inner one leaves the owner disabled for the outer one.
    if (hOwner && ::IsWindowEnabled(hOwner)) {
        ::EnableWindow(hOwner, FALSE);
        reenable = true;
    }
    m_nModalResult = -1;
    // Set before creation, so that EndDialog called from OnInitDialog already counts as ending a
    // modal dialog.
    m_nFlags |= WF_CONTINUEMODAL | WF_MODALLOOP;
    HWND h = CreateFromTemplate(hOwner);
    // If OnInitDialog has ended the dialog, the loop is skipped and the stored result is returned
    // without the window being shown here.
    if (h && ContinueModal()) {
        if (!::IsWindowVisible(h)) ::ShowWindow(h, SW_SHOWNORMAL);
        RunModalLoop();
    }
    m_nFlags &= ~(WF_MODALLOOP | WF_CONTINUEMODAL);
    // The owner must be enabled before the dialog goes away; a disabled window cannot take the
    // activation, and Windows would pick another one.
    if (reenable) ::EnableWindow(hOwner, TRUE);
    if (m_hWnd) {
        // Hide first so the owner gets the activation back before this window disappears.
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
        if (hOwner && ::GetActiveWindow() == m_hWnd) ::SetActiveWindow(hOwner);
        DestroyWindow();
    }
    // -1 reports that no window could be created.
    return h ? m_nModalResult : -1;
}

void CDialog::EndDialog(int nResult) {
    if (m_nFlags & (WF_MODALLOOP | WF_CONTINUEMODAL)) EndModalLoop(nResult);
    ::EndDialog(m_hWnd, nResult);
}

BOOL CDialog::OnInitDialog() {
    // FALSE moves data from the members to the controls; OnOK uses TRUE for the opposite
    // direction.
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK() {
    // A failed validation keeps the dialog open so the user can correct the entry.
    if (!UpdateData(TRUE)) return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

BOOL CDialog::PreTranslateMessage(MSG* pMsg) {
    bool input = (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST) ||
                 (pMsg->message >= WM_MOUSEFIRST && pMsg->message <= WM_MOUSELAST);
    if (!input || !m_hWnd) return FALSE;
    // Input for windows outside this dialog must not be taken as its keyboard navigation.
    if (pMsg->hwnd != m_hWnd && !::IsChild(m_hWnd, pMsg->hwnd)) return FALSE;
    // Handles Tab, arrows, Enter and Escape. TRUE means the message is already processed and must
    // not be dispatched again.
    return ::IsDialogMessageA(m_hWnd, pMsg);
}

BOOL CDialog::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    // Commands a dialog does not handle itself may be the application's (about, exit).
    if (nCode != CN_COMMAND && nCode != (int)CN_UPDATE_COMMAND_UI) return FALSE;
    CWinApp* app = AfxGetApp();
    return app && app->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// ---- CDialogEx
BEGIN_MESSAGE_MAP(CDialogEx, CDialog)
    ON_WM_ERASEBKGND()
    ON_WM_CTLCOLOR()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CDialogEx::~CDialogEx() {
    if (m_brBkgr) ::DeleteObject(m_brBkgr);
    if (m_hBkgrBitmap && m_bAutoDestroyBmp) ::DeleteObject(m_hBkgrBitmap);
}

void CDialogEx::SetBackgroundColor(COLORREF color, BOOL bRepaint) {
    if (m_brBkgr) ::DeleteObject(m_brBkgr);
    // The colour value -1 removes the custom background, and erasing falls back to the bitmap or
    // the base class.
    m_brBkgr = color == (COLORREF)-1 ? nullptr : ::CreateSolidBrush(color);
    if (bRepaint && m_hWnd) Invalidate();
}

void CDialogEx::SetBackgroundImage(HBITMAP hBitmap, int, BOOL bAutoDestroy, BOOL bRepaint) {
    // The previous bitmap is deleted under the ownership flag it was set with, so this must come
    // before the flag is replaced.
    if (m_hBkgrBitmap && m_bAutoDestroyBmp) ::DeleteObject(m_hBkgrBitmap);
    m_hBkgrBitmap = hBitmap;
    m_bAutoDestroyBmp = bAutoDestroy;
    if (bRepaint && m_hWnd) Invalidate();
}

BOOL CDialogEx::OnEraseBkgnd(CDC* pDC) {
    RECT rc;
    GetClientRect(&rc);
    if (m_brBkgr) {
        ::FillRect(pDC->GetSafeHdc(), &rc, m_brBkgr);
    } else if (!m_hBkgrBitmap) {
        return CDialog::OnEraseBkgnd(pDC);
    }
    // Drawn after the colour fill and at its own size from the top left corner, so the brush
    // colour stays visible around a smaller bitmap.
    if (m_hBkgrBitmap) {
        HDC mem = ::CreateCompatibleDC(pDC->GetSafeHdc());
        HGDIOBJ old = ::SelectObject(mem, m_hBkgrBitmap);
        BITMAP bm {};
        ::GetObjectA(m_hBkgrBitmap, sizeof bm, &bm);
        ::BitBlt(pDC->GetSafeHdc(), 0, 0, bm.bmWidth, bm.bmHeight, mem, 0, 0, SRCCOPY);
        ::SelectObject(mem, old);
        ::DeleteDC(mem);
    }
    return TRUE;
}

HBRUSH CDialogEx::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
    if (m_brBkgr && (nCtlColor == CTLCOLOR_DLG || nCtlColor == CTLCOLOR_STATIC || nCtlColor == CTLCOLOR_BTN)) {
        LOGBRUSH lb {};
        ::GetObjectA(m_brBkgr, sizeof lb, &lb);
        // Text is drawn with the context's background colour, not the brush; without this, labels
        // would show boxes of another colour.
        pDC->SetBkColor(lb.lbColor);
        // The brush stays owned by the dialog; the system only borrows it for painting.
        return m_brBkgr;
    }
    return CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
}

void CDialogEx::OnDestroy() { CDialog::OnDestroy(); }
