// Tool bar and status bar of the feature pack, on the common controls.
#include "afxwin.h"

#include <string>

// Wraps the tool bar and status bar common controls as child windows created with an empty
// rectangle. The status bar keeps its pane count, widths and text colours in members. A new width
// or a new set of panes makes it send the whole layout to the control again. SetIndicators has to
// come first, because the count it stores bounds the index in the text, width and colour calls.
IMPLEMENT_DYNAMIC(CMFCToolBar, CWnd)
IMPLEMENT_DYNAMIC(CMFCStatusBar, CWnd)

CTooltipManager* CWinAppEx::GetTooltipManager() { return AfxGetTooltipManager(); }

BOOL CMFCToolBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, CRect, UINT nID) {
    AfxInitCommonControls();
    if (!CWnd::CreateEx(0, TOOLBARCLASSNAMEA, nullptr, dwStyle | dwCtrlStyle | WS_CHILD, CRect(0, 0, 0, 0), pParentWnd, nID))
        return FALSE;
    // The control learns the TBBUTTON layout from this size, so it has to be sent before buttons
    // are added.
    SendMessage(TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    return TRUE;
}

void CMFCToolBar::EnableTextLabels(BOOL bEnable) {
    m_textLabels = bEnable;
    if (m_hWnd) SendMessage(TB_SETMAXTEXTROWS, bEnable ? 1 : 0, 0);
}

BOOL CMFCStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
    AfxInitCommonControls();
    return CWnd::CreateEx(0, STATUSCLASSNAMEA, nullptr, dwStyle | WS_CHILD, CRect(0, 0, 0, 0), pParentWnd, nID);
}

void CMFCStatusBar::ApplyParts() {
    int right[32];
    int x = 0;
    for (int i = 0; i < m_nPanes; ++i) {
        x += m_widths[i];
        // The control takes right edges, not widths: widths 100, 50 and 80 become 100, 150 and -1,
        // where -1 stretches the last pane to the end of the bar.
        right[i] = i == m_nPanes - 1 ? -1 : x;
    }
    SendMessage(SB_SETPARTS, (WPARAM)m_nPanes, (LPARAM)right);
}

BOOL CMFCStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount) {
    // The upper bound matches the 32 edges that ApplyParts holds on its stack.
    if (nIDCount < 1 || nIDCount > 32) return FALSE;
    m_nPanes = nIDCount;
    for (int i = 0; i < nIDCount; ++i) m_widths[i] = 100, m_textColors[i] = (COLORREF)-1;
    ApplyParts();
    for (int i = 0; i < nIDCount; ++i) {
        CString text;
        // A zero ID or a string that does not load leaves that pane's text alone, and the call
        // still succeeds.
        if (lpIDArray && lpIDArray[i] && AfxLoadString(lpIDArray[i], text)) SetPaneText(i, text);
    }
    return TRUE;
}

BOOL CMFCStatusBar::SetPaneText(int nIndex, LPCSTR lpszNewText, BOOL) {
    if (nIndex < 0 || nIndex >= m_nPanes) return FALSE;
    return (BOOL)SendMessage(SB_SETTEXTA, (WPARAM)nIndex, (LPARAM)lpszNewText);
}

CString CMFCStatusBar::GetPaneText(int nIndex) const {
    if (nIndex < 0 || nIndex >= m_nPanes) return CString();
    // The length may be counted in characters, not GBK bytes: leave room for two bytes each.
    int len = LOWORD(SendMessage(SB_GETTEXTLENGTHA, (WPARAM)nIndex, 0));
    std::string buf((size_t)len * 2 + 2, '\0');
    SendMessage(SB_GETTEXTA, (WPARAM)nIndex, (LPARAM)&buf[0]);
    return CString(buf.c_str());
}

void CMFCStatusBar::SetPaneWidth(int nIndex, int cx) {
    if (nIndex < 0 || nIndex >= m_nPanes) return;
    m_widths[nIndex] = cx;
    ApplyParts();
}

void CMFCStatusBar::SetPaneTextColor(int nIndex, COLORREF clrText, BOOL) {
    if (nIndex < 0 || nIndex >= m_nPanes) return;
    m_textColors[nIndex] = clrText;
}
