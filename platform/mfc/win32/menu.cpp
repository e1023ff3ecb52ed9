// Menus.
#include "afxwin.h"
#include "afx_internal.h"

#include <string>

IMPLEMENT_DYNCREATE(CMenu, CObject)

HMENU CMenu::GetSafeHmenu() const { return this ? m_hMenu : nullptr; }

CMenu* CMenu::FromHandle(HMENU hMenu) {
    if (!hMenu) return nullptr;
    AfxThreadState& ts = AfxGetThreadState();
    auto it = ts.tempMenu.find(hMenu);
    // One wrapper per handle and thread: asking again for the same menu gives the same object
    // while it stays in the map.
    if (it != ts.tempMenu.end()) return it->second;
    CMenu* m = new CMenu;
    m->m_hMenu = hMenu;
    ts.tempMenu[hMenu] = m;
    ts.AddTemp(m);
    return m;
}

BOOL CMenu::Attach(HMENU hMenu) {
    // A handle already held is never replaced, so LoadMenu fails on an object that still has a
    // menu.
    if (!hMenu || m_hMenu) return FALSE;
    m_hMenu = hMenu;
    return TRUE;
}

HMENU CMenu::Detach() {
    HMENU h = m_hMenu;
    m_hMenu = nullptr;
    return h;
}

BOOL CMenu::DestroyMenu() {
    if (!m_hMenu) return FALSE;
    // Detaching first leaves the object empty even if the system call fails.
    return ::DestroyMenu(Detach());
}

BOOL CMenu::LoadMenu(LPCSTR lpszResourceName) {
    return Attach(::LoadMenuA(AfxFindResourceHandle(lpszResourceName, (LPCSTR)RT_MENU), lpszResourceName));
}

int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const {
    // Doubling leaves room for two bytes per character: a reported length of 3 gives 8, plus one
    // for the terminator.
    int len = ::GetMenuStringA(m_hMenu, nIDItem, nullptr, 0, nFlags) * 2 + 2; // characters or bytes
    std::string buf((size_t)len + 1, '\0');
    int got = ::GetMenuStringA(m_hMenu, nIDItem, &buf[0], len + 1, nFlags);
    buf.resize(got > 0 ? (size_t)got : 0);
    rString = buf.c_str();
    return got;
}

BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect) {
    return ::TrackPopupMenu(m_hMenu, nFlags, x, y, 0, pWnd->GetSafeHwnd(), lpRect);
}
