// Handle maps and window binding: which CWnd owns which HWND, the temporary wrappers of
// foreign handles, and the creation hook that binds a window before its first message.
#include "afxwin.h"
#include "afx_internal.h"

#include <unordered_map>
#include <vector>

namespace {

// Permanent windows of the whole process. Normally touched by the UI thread only, but windows
// may be created on other threads, so the map has its own lock.
struct PermanentMap {
    CRITICAL_SECTION cs;
    struct Bound {
        CWnd* wnd;
        HINSTANCE module;  // the resource module current when the window was bound
    };
    std::unordered_map<HWND, Bound> map;
    PermanentMap() { InitializeCriticalSection(&cs); }
};
PermanentMap& Permanent() {
    static PermanentMap* m = new PermanentMap; // never destroyed: windows may outlive statics
    return *m;
}

}  // namespace

AfxThreadState& AfxGetThreadState() {
    static thread_local AfxThreadState state;
    return state;
}

HINSTANCE& AfxModuleResource() {
    static thread_local HINSTANCE module = nullptr;
    return module;
}

CWnd* CWnd::FromHandlePermanent(HWND hWnd) {
    if (!hWnd) return nullptr;
    PermanentMap& pm = Permanent();
    EnterCriticalSection(&pm.cs);
    auto it = pm.map.find(hWnd);
    CWnd* p = it == pm.map.end() ? nullptr : it->second.wnd;
    LeaveCriticalSection(&pm.cs);
    return p;
}

HINSTANCE AfxWindowModule(HWND hWnd) {
    PermanentMap& pm = Permanent();
    EnterCriticalSection(&pm.cs);
    auto it = pm.map.find(hWnd);
    HINSTANCE module = it == pm.map.end() ? nullptr : it->second.module;
    LeaveCriticalSection(&pm.cs);
    return module;
}

CWnd* CWnd::FromHandle(HWND hWnd) {
    if (!hWnd) return nullptr;
    if (CWnd* p = FromHandlePermanent(hWnd)) return p;
    AfxThreadState& ts = AfxGetThreadState();
    auto it = ts.tempWnds.find(hWnd);
    if (it != ts.tempWnds.end()) return it->second;
    CWnd* p = new CWnd;
    p->m_hWnd = hWnd;
    p->m_nFlags |= WF_TEMPORARY;
    ts.tempWnds[hWnd] = p;
    return p;
}

void CWnd::DeleteTempMap() {
    AfxThreadState& ts = AfxGetThreadState();
    std::unordered_map<HWND, CWnd*> temps;
    temps.swap(ts.tempWnds);
    for (auto& kv : temps) {
        kv.second->m_hWnd = nullptr;
        delete kv.second;
    }
}

BOOL CWnd::Attach(HWND hWndNew) {
    if (!hWndNew || m_hWnd) return FALSE;
    m_hWnd = hWndNew;
    PermanentMap& pm = Permanent();
    const HINSTANCE module = AfxGetResourceHandle();
    EnterCriticalSection(&pm.cs);
    pm.map[hWndNew] = {this, module};
    LeaveCriticalSection(&pm.cs);
    // A temporary wrapper of the same handle would now shadow nothing; drop it at idle time.
    return TRUE;
}

HWND CWnd::Detach() {
    HWND h = m_hWnd;
    if (h) {
        PermanentMap& pm = Permanent();
        EnterCriticalSection(&pm.cs);
        auto it = pm.map.find(h);
        if (it != pm.map.end() && it->second.wnd == this) pm.map.erase(it);
        LeaveCriticalSection(&pm.cs);
    }
    m_hWnd = nullptr;
    return h;
}

BOOL CWnd::SubclassWindow(HWND hWnd) {
    if (!hWnd || !::IsWindow(hWnd) || FromHandlePermanent(hWnd)) return FALSE;
    if (!Attach(hWnd)) return FALSE;
    PreSubclassWindow();
    WNDPROC old = (WNDPROC)::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, (LONG_PTR)AfxWndProc);
    if (old != AfxWndProc) m_pfnSuper = old;
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent) {
    HWND h = ::GetDlgItem(pParent->GetSafeHwnd(), (int)nID);
    return h ? SubclassWindow(h) : FALSE;
}

HWND CWnd::UnsubclassWindow() {
    if (m_pfnSuper) ::SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, (LONG_PTR)m_pfnSuper);
    m_pfnSuper = nullptr;
    return Detach();
}

HWND CWnd::GetSafeHwnd() const { return this ? m_hWnd : nullptr; }

BOOL CWnd::IsWindow() const { return this && ::IsWindow(m_hWnd); }

// ---- creation hook
static LRESULT CALLBACK AfxCbtFilterHook(int code, WPARAM wParam, LPARAM lParam) {
    AfxThreadState& ts = AfxGetThreadState();
    if (code == HCBT_CREATEWND && ts.pWndInit) {
        CWnd* p = ts.pWndInit;
        ts.pWndInit = nullptr;
        HWND h = (HWND)wParam;
        if (p->Attach(h)) {
            p->PreSubclassWindow();
            WNDPROC old = (WNDPROC)::SetWindowLongPtrA(h, GWLP_WNDPROC, (LONG_PTR)AfxWndProc);
            if (old != AfxWndProc) p->m_pfnSuper = old;
        }
    }
    return CallNextHookEx(ts.hHookCbt, code, wParam, lParam);
}

void AfxHookWindowCreate(CWnd* pWnd) {
    AfxThreadState& ts = AfxGetThreadState();
    if (!ts.hHookCbt) ts.hHookCbt = ::SetWindowsHookExA(WH_CBT, AfxCbtFilterHook, nullptr, ::GetCurrentThreadId());
    ts.pWndInit = pWnd;
}

BOOL AfxUnhookWindowCreate() {
    AfxThreadState& ts = AfxGetThreadState();
    BOOL bound = ts.pWndInit == nullptr;
    ts.pWndInit = nullptr;
    if (ts.hHookCbt) {
        ::UnhookWindowsHookEx(ts.hHookCbt);
        ts.hHookCbt = nullptr;
    }
    return bound;
}

// ---- temporary GDI and menu wrappers
void AfxThreadState::AddTemp(CObject* p) { tempObjects.push_back(p); }

void AfxDeleteTempMaps() {
    CWnd::DeleteTempMap();
    AfxThreadState& ts = AfxGetThreadState();
    std::vector<CObject*> objs;
    objs.swap(ts.tempObjects);
    for (CObject* o : objs) {
        AfxDetachTemp(o);
        delete o;
    }
    ts.tempGdi.clear();
    ts.tempDC.clear();
    ts.tempMenu.clear();
    ts.tempImageList.clear();
}
