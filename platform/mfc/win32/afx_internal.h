// Private state of the window half, shared by its source files only.
#pragma once
#include "afxwin.h"

#include <unordered_map>
#include <vector>

struct AfxThreadState {
    CWnd* pWndInit = nullptr;    // window that the next creation binds to
    HHOOK hHookCbt = nullptr;
    MSG lastSentMsg {};          // message being handled, for CWnd::Default
    std::unordered_map<HWND, CWnd*> tempWnds;
    // Temporary wrappers of GDI objects, device contexts, menus and image lists, by handle.
    std::vector<CObject*> tempObjects;
    std::unordered_map<HGDIOBJ, CGdiObject*> tempGdi;
    std::unordered_map<HDC, CDC*> tempDC;
    std::unordered_map<HMENU, CMenu*> tempMenu;
    std::unordered_map<HIMAGELIST, CObject*> tempImageList;
    void AddTemp(CObject* p);
};
AfxThreadState& AfxGetThreadState();
// The resource module of the window whose message this thread handles (the one current when
// the window was bound), or one an export switched to inside it: a library's window finds the
// library's dialogs whoever sent the message, as an export does. A plain per-thread value, apart
// from the thread state: looking up the resources must not build that state (and register its
// clean-up) on every thread that loads a string.
HINSTANCE& AfxModuleResource();
// The resource module a permanent window was bound under (null: none bound).
HINSTANCE AfxWindowModule(HWND hWnd);
// Releases the handle a temporary wrapper holds without destroying it.
void AfxDetachTemp(CObject* p);
// Text of a window as a CString.
CString AfxGetWindowText(HWND hWnd);
// Runs the thread's message filter chain (PreTranslateMessage) for one message.
BOOL AfxPreTranslateMessage(MSG* pMsg);
