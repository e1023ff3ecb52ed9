// CWnd: message dispatch through the message maps, reflection of control notifications,
// window creation and the common window operations.
#include "afxwin.h"
#include "afx_internal.h"

#include <string>

// Routes window messages to C++ objects and wraps window creation and everyday window calls. A
// message enters at AfxWndProc, which finds the object by handle; AfxCallWndProc records it as the
// thread's current message and runs WindowProc, which tries OnWndMsg and falls back to
// DefWindowProc. OnWndMsg sends commands and notifications on through OnCmdMsg, lets a child
// control see messages about itself first, and searches the message maps for the rest. CreateEx
// binds the object while the window is being made, and WM_NCDESTROY undoes that binding before
// PostNcDestroy, after which the object may be gone.
IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

const CWnd CWnd::wndTop(HWND_TOP);
// These objects wrap the special values that ::SetWindowPos takes as its insert-after argument;
// they stand for no real window.
const CWnd CWnd::wndBottom(HWND_BOTTOM);
const CWnd CWnd::wndTopMost(HWND_TOPMOST);
const CWnd CWnd::wndNoTopMost(HWND_NOTOPMOST);

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
END_MESSAGE_MAP()

CWnd::~CWnd() {
    // A permanent window whose object goes away is destroyed with it, never left pointing at
    // freed memory.
    if (m_hWnd && !(m_nFlags & WF_TEMPORARY) && FromHandlePermanent(m_hWnd) == this) {
        ::DestroyWindow(m_hWnd);
        // Normally WM_NCDESTROY has already detached the object during the call above. This covers
        // a window whose messages did not come through AfxCallWndProc.
        if (m_hWnd) Detach();
    }
}

// ---- the window procedure
LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    CWnd* p = CWnd::FromHandlePermanent(hWnd);
    // Without a bound object there are no maps to search, so the system default handles the
    // message.
    if (!p) return ::DefWindowProcA(hWnd, message, wParam, lParam);
    return AfxCallWndProc(p, hWnd, message, wParam, lParam);
}

LRESULT AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    AfxThreadState& ts = AfxGetThreadState();
    // Messages nest: a handler may send another one before it returns. Keeping the outer message
    // here and restoring it at the end lets Default() in the outer handler still see its own
    // message.
    MSG saved = ts.lastSentMsg;
    ts.lastSentMsg.hwnd = hWnd;
    ts.lastSentMsg.message = message;
    ts.lastSentMsg.wParam = wParam;
    ts.lastSentMsg.lParam = lParam;
    HINSTANCE& current = AfxModuleResource();
    const HINSTANCE savedModule = current;
    // The reference points at the current module setting itself, so this assignment takes effect
    // for the whole handling of the message. The old value is put back below, also when no module
    // was found for this window.
    if (HINSTANCE module = AfxWindowModule(hWnd)) current = module;
    LRESULT r = pWnd->WindowProc(message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        // The window is gone: unbind the object and let it clean up (it may delete itself).
        if (CWnd::FromHandlePermanent(hWnd) == pWnd) {
            WNDPROC cur = (WNDPROC)::GetWindowLongPtrA(hWnd, GWLP_WNDPROC);
            // The earlier procedure is put back only while AfxWndProc is still the installed one.
            // If other code has subclassed the window since, writing here would cut that code out
            // of the chain.
            if (cur == AfxWndProc && pWnd->m_pfnSuper) ::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, (LONG_PTR)pWnd->m_pfnSuper);
            pWnd->m_pfnSuper = nullptr;
            pWnd->Detach();
        }
        // This must stay the last use of pWnd; the lines below work on thread state and locals
        // alone.
        pWnd->PostNcDestroy();
    }
    ts.lastSentMsg = saved;
    current = savedModule;
    return r;
}

// The pointer leads to the thread's single slot, which the next nested message overwrites and its
// return restores. Copy the MSG to keep it longer.
const MSG* AfxGetCurrentMessage() { return &AfxGetThreadState().lastSentMsg; }

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT r = 0;
    // A FALSE from OnWndMsg means nobody claimed the message; whatever it left in r is then
    // replaced by the default result.
    if (!OnWndMsg(message, wParam, lParam, &r)) r = DefWindowProc(message, wParam, lParam);
    return r;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // For a subclassed control m_pfnSuper is the control's own procedure, so unhandled messages
    // keep its built-in behaviour.
    if (m_pfnSuper) return ::CallWindowProcA(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcA(m_hWnd, message, wParam, lParam);
}

// Passes on the message as it arrived, so changes a handler made to its own arguments do not reach
// the default procedure. It makes sense only while a message is being handled.
LRESULT CWnd::Default() {
    const MSG& m = AfxGetThreadState().lastSentMsg;
    return DefWindowProc(m.message, m.wParam, m.lParam);
}

// The control a parent-side message is about, when the control should see it first.
static HWND ReflectTarget(HWND hParent, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_DRAWITEM: {
        auto* d = (LPDRAWITEMSTRUCT)lParam;
        // For an owner-drawn menu hwndItem holds a menu handle, not a window, so no control can be
        // the target.
        return d->CtlType == ODT_MENU ? nullptr : d->hwndItem;
    }
    case WM_MEASUREITEM: {
        auto* m = (LPMEASUREITEMSTRUCT)lParam;
        // This structure carries no window handle, so the control is looked up by its ID.
        return m->CtlType == ODT_MENU ? nullptr : ::GetDlgItem(hParent, (int)m->CtlID);
    }
    case WM_COMPAREITEM: return ((LPCOMPAREITEMSTRUCT)lParam)->hwndItem;
    case WM_DELETEITEM: return ((LPDELETEITEMSTRUCT)lParam)->hwndItem;
    case WM_HSCROLL:
    // A window's own scroll bar sends a null lParam; the null result then lets the message go
    // through the normal map search.
    case WM_VSCROLL: return (HWND)lParam;
    default:
        if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) return (HWND)lParam;
        return nullptr;
    }
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    if (message == WM_COMMAND) {
        if (OnCommand(wParam, lParam)) {
            *pResult = 1;
            return TRUE;
        }
        return FALSE;
    }
    if (message == WM_NOTIFY) {
        NMHDR* h = (NMHDR*)lParam;
        // A notification without a sender window is left to the default procedure.
        return h && h->hwndFrom && OnNotify(wParam, lParam, pResult);
    }
    if (HWND hCtl = ReflectTarget(m_hWnd, message, wParam, lParam)) {
        CWnd* c = FromHandlePermanent(hCtl);
        // Only a control with a permanent object gets this first look. If it declines, the
        // parent's own maps are searched as usual.
        if (c && c != this && c->OnChildNotify(message, wParam, lParam, pResult)) return TRUE;
    }
    UINT look = message;
    AFX_MSGCALL call {};
    call.message = message;
    call.wParam = wParam;
    call.lParam = lParam;
    // The seven colour messages share one map entry, WM_CTLCOLOR, with the control type moved to
    // nCode. WM_CTLCOLORSTATIC, for example, is 0x138, and 0x138 - 0x132 gives 6, which is
    // CTLCOLOR_STATIC.
    if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
        look = WM_CTLCOLOR;
        call.nCode = message - WM_CTLCOLORMSGBOX;
    }
    // The search runs from the most derived class towards the base, so a derived handler comes
    // before an inherited one. Each table ends at an entry with a null pfn.
    for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->pfn; ++e) {
            // An entry numbered 0xC000 is tried for all registered messages, 0xC000 to 0xFFFF,
            // since their numbers are known only at run time.
            bool hit = (e->nMessage == look && e->nID == 0 && e->nLastID == 0 && e->nCode == 0) ||
                       (e->nMessage == 0xC000 && message >= 0xC000 && message <= 0xFFFF);
            // An entry function that returns false does not end the search; later entries and base
            // maps still get their turn.
            if (hit && e->pfn(this, call)) {
                *pResult = call.lResult;
                return TRUE;
            }
        }
    }
    return FALSE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    UINT nID = LOWORD(wParam);
    HWND hCtl = (HWND)lParam;
    int nCode = HIWORD(wParam);
    if (hCtl) {
        CWnd* c = FromHandlePermanent(hCtl);
        LRESULT r = 0;
        if (c && c != this && c->OnChildNotify(WM_COMMAND, wParam, lParam, &r)) return TRUE;
        // A control with ID 0 cannot be told apart in a command map, so after the control itself
        // has declined, the message goes to the default procedure.
        if (nID == 0) return FALSE;
    } else {
        // The high word is 0 from a menu and 1 from an accelerator; replacing it makes both reach
        // the same command handler.
        nCode = CN_COMMAND; // menu or accelerator
    }
    return OnCmdMsg(nID, nCode, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    NMHDR* h = (NMHDR*)lParam;
    CWnd* c = FromHandlePermanent(h->hwndFrom);
    if (c && c != this && c->OnChildNotify(WM_NOTIFY, wParam, lParam, pResult)) return TRUE;
    AFX_NOTIFY n {pResult, h};
    *pResult = 0;
    // Packs the low 16 bits of the code with WM_NOTIFY in the high word, so one int tells a
    // notification from a plain command. NM_CLICK, which is -2, becomes 0x004EFFFE.
    return OnCmdMsg((UINT)h->idFrom, MAKELONG(h->code, WM_NOTIFY), &n, nullptr);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    return ReflectChildNotify(message, wParam, lParam, pResult);
}

// Runs on the control's object and searches the control's own maps for a message its parent
// received. TRUE means the parent must not handle it any more.
BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    AFX_MSGCALL call {};
    call.message = message;
    call.wParam = wParam;
    call.lParam = lParam;
    // The added base keeps reflected messages apart from the same messages sent to this window
    // directly, so both can have entries in one map.
    UINT look = WM_REFLECT_BASE + message;
    if (message == WM_COMMAND) {
        call.nCode = HIWORD(wParam);
        call.nID = LOWORD(wParam);
    } else if (message == WM_NOTIFY) {
        NMHDR* h = (NMHDR*)lParam;
        call.nCode = h->code;
        call.nID = (UINT)h->idFrom;
        call.pExtra = h;
        call.pResult = pResult;
        *pResult = 0;
    } else if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
        look = WM_REFLECT_BASE + WM_CTLCOLOR;
        call.nCode = message - WM_CTLCOLORMSGBOX;
    }
    // Commands and notifications must match on their code as well. For the others the entry's code
    // must be 0, even where call.nCode carries a colour type.
    UINT matchCode = (message == WM_COMMAND || message == WM_NOTIFY) ? call.nCode : 0;
    for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->pfn; ++e) {
            if (e->nMessage != look || e->nCode != matchCode) continue;
            if (e->pfn(this, call)) {
                // A notification handler gets pResult in the call and answers through it, so
                // copying lResult here would overwrite that answer.
                if (message != WM_NOTIFY) *pResult = call.lResult;
                return TRUE;
            }
            // Unlike OnWndMsg, the first matching entry settles the matter: a false return also
            // keeps base-class entries from being tried.
            return FALSE; // an _EX handler asked for the parent to see it too
        }
    }
    return FALSE;
}

// Offers the message to the target window first, then to each parent in turn, up to and including
// hWndStop. Windows without a permanent object are skipped, and the first TRUE ends the walk.
BOOL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg) {
    for (HWND h = pMsg->hwnd; h; h = ::GetParent(h)) {
        CWnd* w = FromHandlePermanent(h);
        if (w && w->PreTranslateMessage(pMsg)) return TRUE;
        if (h == hWndStop) break;
    }
    return FALSE;
}

BOOL CWnd::ContinueModal() { return (m_nFlags & WF_CONTINUEMODAL) != 0; }

void CWnd::EndModalLoop(int nResult) {
    m_nModalResult = nResult;
    // Clearing the flag alone would not end the loop while it waits in GetMessage, so an empty
    // message is posted to wake it. With no loop running just the result is stored.
    if (m_nFlags & WF_CONTINUEMODAL) {
        m_nFlags &= ~WF_CONTINUEMODAL;
        ::PostMessageA(m_hWnd, WM_NULL, 0, 0);
    }
}

int CWnd::RunModalLoop(DWORD) {
    m_nFlags |= WF_CONTINUEMODAL;
    // A copy is needed because m_hWnd is cleared when the window is destroyed, while the loop
    // condition still has to test the old handle.
    HWND self = m_hWnd;
    MSG msg;
    while (ContinueModal() && ::IsWindow(self)) {
        BOOL got = ::GetMessageA(&msg, nullptr, 0, 0);
        // GetMessage returns 0 for WM_QUIT, which this loop has now taken off the queue.
        if (got == 0) {
            ::PostQuitMessage((int)msg.wParam); // let the outer loop end too
            break;
        }
        // A negative result is an error and leaves msg without a usable message.
        if (got < 0) break;
        if (!AfxPreTranslateMessage(&msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
    }
    m_nFlags &= ~WF_CONTINUEMODAL;
    return m_nModalResult;
}

// The same DoDataExchange serves both directions: TRUE reads the controls into the members, FALSE
// fills the controls from them. The exchange object carries the direction in and the failure flag
// out.
BOOL CWnd::UpdateData(BOOL bSaveAndValidate) {
    CDataExchange dx(this, bSaveAndValidate);
    DoDataExchange(&dx);
    return !dx.m_bFailed;
}

// ---- creation
static bool g_classesRegistered = false;

static void RegisterDefaultClasses() {
    if (g_classesRegistered) return;
    g_classesRegistered = true;
    WNDCLASSA wc {};
    // Classes start with the system procedure; AfxWndProc is put in per window when an object is
    // bound to it.
    wc.lpfnWndProc = ::DefWindowProcA;
    wc.hInstance = AfxGetInstanceHandle();
    wc.hCursor = ::LoadCursorA(nullptr, (LPCSTR)IDC_ARROW);
    wc.style = CS_DBLCLKS;
    wc.lpszClassName = AFX_WND_CLASS;
    ::RegisterClassA(&wc);
    // The second class repaints fully on resizing and has a window-coloured background. System
    // colours are given as index plus one, so that index 0 differs from no brush.
    wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    wc.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
    wc.lpszClassName = AFX_WNDFRAME_CLASS;
    ::RegisterClassA(&wc);
}

BOOL AfxRegisterClass(WNDCLASSA* lpWndClass) {
    WNDCLASSA existing;
    // A class of the same name and module counts as success, and its other settings are not
    // compared with the requested ones.
    if (::GetClassInfoA(lpWndClass->hInstance, lpWndClass->lpszClassName, &existing)) return TRUE;
    return ::RegisterClassA(lpWndClass) != 0;
}

LPCSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon) {
    // Names are kept for the life of the process; the set of distinct classes is small.
    static std::vector<std::string>* names = new std::vector<std::string>;
    char buf[96];
    // The name is built from all four settings, so equal requests share a class and different ones
    // cannot collide. CS_HREDRAW | CS_VREDRAW, 2 | 1, gives a name starting with "YavAfx:3:".
    snprintf(buf, sizeof buf, "YavAfx:%x:%p:%p:%p", nClassStyle, (void*)hCursor, (void*)hbrBackground, (void*)hIcon);
    for (const std::string& n : *names)
        if (n == buf) return n.c_str();
    WNDCLASSA wc {};
    wc.style = nClassStyle;
    wc.lpfnWndProc = ::DefWindowProcA;
    wc.hInstance = AfxGetInstanceHandle();
    wc.hCursor = hCursor;
    wc.hbrBackground = hbrBackground;
    wc.hIcon = hIcon;
    wc.lpszClassName = buf;
    if (!AfxRegisterClass(&wc)) return nullptr;
    // Stored only after registration succeeded, so a failed request is tried again next time.
    names->push_back(buf);
    return names->back().c_str();
}

// An override may change any field before the window is made, or return FALSE to stop the
// creation. A class name that is already set is left alone.
BOOL CWnd::PreCreateWindow(CREATESTRUCTA& cs) {
    if (!cs.lpszClass) {
        RegisterDefaultClasses();
        cs.lpszClass = AFX_WND_CLASS;
    }
    return TRUE;
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, int x, int y, int nWidth,
                    int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam) {
    // An object holds one window at a time; a second creation is refused and leaves the first
    // window as it is.
    if (m_hWnd) return FALSE;
    AfxInitCommonControls();
    CREATESTRUCTA cs {};
    cs.dwExStyle = dwExStyle;
    cs.lpszClass = lpszClassName;
    cs.lpszName = lpszWindowName;
    cs.style = (LONG)dwStyle;
    cs.x = x;
    cs.y = y;
    cs.cx = nWidth;
    cs.cy = nHeight;
    cs.hwndParent = hWndParent;
    cs.hMenu = nIDorHMenu;
    cs.hInstance = AfxGetInstanceHandle();
    cs.lpCreateParams = lpParam;
    if (!PreCreateWindow(cs)) {
        // No window means no WM_NCDESTROY will come, so the cleanup is called by hand. The object
        // may delete itself in it, hence the immediate return.
        PostNcDestroy();
        return FALSE;
    }
    // The object has to be bound during the system call, not after it, or WM_CREATE and the other
    // early messages would miss its handlers.
    AfxHookWindowCreate(this);
    HWND h = ::CreateWindowExA(cs.dwExStyle, cs.lpszClass, cs.lpszName, (DWORD)cs.style, cs.x, cs.y, cs.cx, cs.cy, cs.hwndParent,
                               cs.hMenu, cs.hInstance, cs.lpCreateParams);
    AfxUnhookWindowCreate();
    // Tests the local handle rather than m_hWnd, because after a failed creation the object may
    // already have cleaned itself up.
    if (!h) {
        // Creation failed after binding (WM_CREATE returned -1): WM_NCDESTROY already unbound.
        return FALSE;
    }
    return TRUE;
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                    CWnd* pParentWnd, UINT nID, LPVOID lpParam) {
    // Turns the corners into a position and a size: {10, 20, 110, 50} becomes 100 by 30 at 10, 20.
    // For a child window the menu argument carries the control ID.
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, pParentWnd->GetSafeHwnd(), (HMENU)(UINT_PTR)nID, lpParam);
}

BOOL CWnd::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                  void* pContext) {
    // The creation context (document, view class) reaches OnCreate as the creation parameter.
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect, pParentWnd, nID, pContext);
}

BOOL CWnd::DestroyWindow() {
    if (!m_hWnd) return FALSE;
    HWND h = m_hWnd;
    BOOL r = ::DestroyWindow(h);
    // A window of another thread, or one that was not permanent, is only forgotten here.
    if (m_hWnd == h && !::IsWindow(h)) Detach();
    return r;
}

void CWnd::OnNcDestroy() { Default(); }

// ---- styles, geometry, text
BOOL CWnd::ModifyStyle(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
    DWORD style = (DWORD)::GetWindowLongPtrA(hWnd, GWL_STYLE);
    // Removal comes first, so a bit named in both arguments ends up set.
    DWORD newStyle = (style & ~dwRemove) | dwAdd;
    if (style == newStyle) return FALSE;
    ::SetWindowLongPtrA(hWnd, GWL_STYLE, (LONG_PTR)newStyle);
    // Windows caches frame data, so a change to border or caption needs SWP_FRAMECHANGED in nFlags
    // to show. With 0 just the style bits are written.
    if (nFlags) ::SetWindowPos(hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
    return TRUE;
}

// Works as ModifyStyle does, on the extended style; FALSE likewise means that nothing had to
// change.
BOOL CWnd::ModifyStyleEx(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
    DWORD style = (DWORD)::GetWindowLongPtrA(hWnd, GWL_EXSTYLE);
    DWORD newStyle = (style & ~dwRemove) | dwAdd;
    if (style == newStyle) return FALSE;
    ::SetWindowLongPtrA(hWnd, GWL_EXSTYLE, (LONG_PTR)newStyle);
    if (nFlags) ::SetWindowPos(hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
    return TRUE;
}

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags) { return ModifyStyle(m_hWnd, dwRemove, dwAdd, nFlags); }
BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags) { return ModifyStyleEx(m_hWnd, dwRemove, dwAdd, nFlags); }

CString AfxGetWindowText(HWND hWnd) {
    // Room for two bytes a character, whichever way the length was counted.
    int len = ::GetWindowTextLengthA(hWnd) * 2 + 2;
    // A reported length of 5 gives 5 * 2 + 2 = 12, and one more byte for the terminator makes 13.
    // The string is then cut to the bytes really copied, or to none on failure.
    std::string buf((size_t)len + 1, '\0');
    int got = ::GetWindowTextA(hWnd, &buf[0], len + 1);
    buf.resize(got > 0 ? (size_t)got : 0);
    return CString(buf.c_str());
}

void CWnd::GetWindowText(CString& rString) const { rString = AfxGetWindowText(m_hWnd); }

int CWnd::GetDlgItemText(int nID, CString& rString) const {
    // A missing control yields a null handle, and so an empty string and a length of 0.
    rString = AfxGetWindowText(::GetDlgItem(m_hWnd, nID));
    return rString.GetLength();
}

// A rectangle is passed as two points, so both corners are moved by one call.
void CWnd::ClientToScreen(LPRECT lpRect) const { ::MapWindowPoints(m_hWnd, nullptr, (LPPOINT)lpRect, 2); }
void CWnd::ScreenToClient(LPRECT lpRect) const { ::MapWindowPoints(nullptr, m_hWnd, (LPPOINT)lpRect, 2); }

BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags) {
    // A null argument equals HWND_TOP, so pass SWP_NOZORDER to leave the stacking order alone.
    HWND after = pWndInsertAfter ? pWndInsertAfter->m_hWnd : nullptr;
    return ::SetWindowPos(m_hWnd, after, x, y, cx, cy, nFlags);
}

void CWnd::CenterWindow(CWnd* pAlternateOwner) {
    RECT rc, rcArea;
    ::GetWindowRect(m_hWnd, &rc);
    HWND hCenter = pAlternateOwner ? pAlternateOwner->m_hWnd : ::GetWindow(m_hWnd, GW_OWNER);
    // A child is centred in its parent, whatever alternate owner was given.
    if (GetStyle() & WS_CHILD) hCenter = ::GetParent(m_hWnd);
    // A hidden or minimised window gives no useful place to centre on, so the work area of the
    // primary screen is used.
    if (hCenter && ::IsWindowVisible(hCenter) && !::IsIconic(hCenter)) {
        ::GetWindowRect(hCenter, &rcArea);
    } else {
        ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &rcArea, 0);
    }
    int w = rc.right - rc.left, h = rc.bottom - rc.top;
    // In an area from 0 to 1000, a window 200 wide gets x = (0 + 1000 - 200) / 2 = 400.
    int x = (rcArea.left + rcArea.right - w) / 2, y = (rcArea.top + rcArea.bottom - h) / 2;
    // The sums so far are in screen coordinates, but a child is positioned in its parent's client
    // coordinates.
    if (GetStyle() & WS_CHILD) {
        POINT p = {x, y};
        ::ScreenToClient(::GetParent(m_hWnd), &p);
        x = p.x;
        y = p.y;
    }
    ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CWnd::GetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, UINT nMask) {
    lpScrollInfo->cbSize = sizeof(SCROLLINFO);
    // The mask comes from nMask; what the caller put into the structure's fMask is replaced.
    lpScrollInfo->fMask = nMask;
    return ::GetScrollInfo(m_hWnd, nBar, lpScrollInfo);
}

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep, BOOL bOnlyPerm) {
    for (HWND h = ::GetTopWindow(m_hWnd); h; h = ::GetWindow(h, GW_HWNDNEXT)) {
        if (bOnlyPerm) {
            // Calls the object directly, without passing through the window's installed procedure.
            if (CWnd* w = FromHandlePermanent(h)) AfxCallWndProc(w, h, message, wParam, lParam);
        } else {
            ::SendMessageA(h, message, wParam, lParam);
        }
        // Children are visited even below a window that has no object, so bOnlyPerm limits who
        // receives the message, not how deep the walk goes.
        if (bDeep && ::GetTopWindow(h)) {
            CWnd tmp;
            tmp.m_hWnd = h;
            // The wrapper borrows the handle just for the recursive call. The flag, and the null
            // handle set afterwards, keep ~CWnd from destroying the real window.
            tmp.m_nFlags |= WF_TEMPORARY;
            tmp.SendMessageToDescendants(message, wParam, lParam, bDeep, bOnlyPerm);
            tmp.m_hWnd = nullptr;
        }
    }
}

int CWnd::MessageBox(LPCSTR lpszText, LPCSTR lpszCaption, UINT nType) {
    if (!lpszCaption) lpszCaption = AfxGetAppName();
    return ::MessageBoxA(m_hWnd, lpszText, lpszCaption, nType);
}

// Climbs while the window is a child, so it stops at a popup or dialog and does not go on to its
// owner.
CWnd* CWnd::GetTopLevelParent() const {
    HWND h = m_hWnd, parent;
    while ((::GetWindowLongPtrA(h, GWL_STYLE) & WS_CHILD) && (parent = ::GetParent(h)) != nullptr) h = parent;
    return FromHandle(h);
}

// For a popup ::GetParent returns the owner, so this climbs through dialogs up to the window that
// owns them all.
CWnd* CWnd::GetTopLevelOwner() const {
    HWND h = m_hWnd, owner;
    while ((owner = ::GetParent(h)) != nullptr) h = owner;
    return FromHandle(h);
}

CFrameWnd* CWnd::GetParentFrame() const {
    // Starts at the parent, so a frame never finds itself here.
    for (HWND h = ::GetParent(m_hWnd); h; h = ::GetParent(h)) {
        CWnd* w = FromHandlePermanent(h);
        if (w && w->IsKindOf(RUNTIME_CLASS(CFrameWnd))) return static_cast<CFrameWnd*>(w);
    }
    return nullptr;
}

CFrameWnd* CWnd::GetTopLevelFrame() const {
    CFrameWnd* top = nullptr;
    if (IsKindOf(RUNTIME_CLASS(CFrameWnd))) top = const_cast<CFrameWnd*>(static_cast<const CFrameWnd*>(this));
    // Each further frame found replaces the last, which leaves the outermost. A frame with none
    // above it returns itself, and a window outside any frame gets null.
    for (CFrameWnd* f = GetParentFrame(); f; f = f->GetParentFrame()) top = f;
    return top;
}

CWnd* CWnd::GetDescendantWindow(int nID, BOOL bOnlyPerm) const {
    for (HWND h = ::GetTopWindow(m_hWnd); h; h = ::GetWindow(h, GW_HWNDNEXT)) {
        if (::GetDlgCtrlID(h) == nID) {
            // With bOnlyPerm, a window that has the right ID but no object is passed over, and the
            // search goes on among its children.
            CWnd* w = bOnlyPerm ? FromHandlePermanent(h) : FromHandle(h);
            if (w) return w;
        }
        if (::GetTopWindow(h)) {
            // The search needs an object to recurse on, so a temporary one will do here even with
            // bOnlyPerm. A window's whole subtree is searched before its next sibling.
            CWnd* child = FromHandle(h);
            if (CWnd* w = child->GetDescendantWindow(nID, bOnlyPerm)) return w;
        }
    }
    return nullptr;
}

// The button IDs must run in ascending order without other controls between them; both ends are
// included. 0 means that none is checked.
int CWnd::GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton) const {
    for (int id = nIDFirstButton; id <= nIDLastButton; ++id)
        if (::IsDlgButtonChecked(m_hWnd, id)) return id;
    return 0;
}

CMenu* CWnd::GetMenu() const { return CMenu::FromHandle(::GetMenu(m_hWnd)); }
BOOL CWnd::SetMenu(CMenu* pMenu) { return ::SetMenu(m_hWnd, pMenu->GetSafeHmenu()); }
CMenu* CWnd::GetSystemMenu(BOOL bRevert) const { return CMenu::FromHandle(::GetSystemMenu(m_hWnd, bRevert)); }
void CWnd::DragAcceptFiles(BOOL bAccept) { ::DragAcceptFiles(m_hWnd, bAccept); }
