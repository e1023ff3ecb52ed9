// Standard controls: creation by class name, texts of their items, and owner drawing
// handed back from the parent.
#include "afxwin.h"
#include "afx_internal.h"

#include <string>

// Creates the standard Windows controls by class name and wraps the messages that need more than a
// plain send. Drawing requests that the parent hands back pass through one of two shared
// templates: one for static controls and buttons, one for combo and list boxes, which also
// measure, compare and delete items. Item texts are fetched in two steps, length first and then
// the text into a buffer of twice that length.
IMPLEMENT_DYNAMIC(CStatic, CWnd)
IMPLEMENT_DYNAMIC(CButton, CWnd)
IMPLEMENT_DYNAMIC(CEdit, CWnd)
IMPLEMENT_DYNAMIC(CComboBox, CWnd)
IMPLEMENT_DYNAMIC(CListBox, CWnd)
IMPLEMENT_DYNAMIC(CScrollBar, CWnd)

static BOOL CreateControl(CWnd* w, LPCSTR cls, LPCSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return w->CreateEx(0, cls, text, style | WS_CHILD, rect, parent, id, nullptr);
}

BOOL CStatic::Create(LPCSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CreateControl(this, "STATIC", lpszText, dwStyle, rect, pParentWnd, nID);
}
BOOL CButton::Create(LPCSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CreateControl(this, "BUTTON", lpszCaption, dwStyle, rect, pParentWnd, nID);
}
BOOL CEdit::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CreateControl(this, "EDIT", nullptr, dwStyle, rect, pParentWnd, nID);
}
BOOL CComboBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CreateControl(this, "COMBOBOX", nullptr, dwStyle, rect, pParentWnd, nID);
}
BOOL CListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CreateControl(this, "LISTBOX", nullptr, dwStyle, rect, pParentWnd, nID);
}
BOOL CScrollBar::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CreateControl(this, "SCROLLBAR", nullptr, dwStyle, rect, pParentWnd, nID);
}

// Owner drawing reaches the control's DrawItem/MeasureItem unless its message map reflects
// the message itself.
template <class T>
static BOOL OwnerDrawNotify(T* ctl, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    if (ctl->ReflectChildNotify(message, wParam, lParam, pResult)) return TRUE;
    if (message == WM_DRAWITEM) {
        ctl->DrawItem((LPDRAWITEMSTRUCT)lParam);
        *pResult = TRUE;
        return TRUE;
    }
    // FALSE tells the caller that the control did not deal with the message.
    return FALSE;
}

BOOL CStatic::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    return OwnerDrawNotify(this, message, wParam, lParam, pResult);
}
BOOL CButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    return OwnerDrawNotify(this, message, wParam, lParam, pResult);
}

template <class T>
static BOOL ListOwnerDrawNotify(T* ctl, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    // As with the simpler controls, a handler in the control's own map replaces the virtual calls
    // below.
    if (ctl->ReflectChildNotify(message, wParam, lParam, pResult)) return TRUE;
    switch (message) {
    case WM_DRAWITEM: ctl->DrawItem((LPDRAWITEMSTRUCT)lParam); break;
    case WM_MEASUREITEM: ctl->MeasureItem((LPMEASUREITEMSTRUCT)lParam); break;
    // The result of a comparison is the sort order itself (-1, 0 or 1), so this case returns
    // early; the TRUE set after the switch would overwrite it.
    case WM_COMPAREITEM: *pResult = ctl->CompareItem((LPCOMPAREITEMSTRUCT)lParam); return TRUE;
    case WM_DELETEITEM: ctl->DeleteItem((LPDELETEITEMSTRUCT)lParam); break;
    default: return FALSE;
    }
    *pResult = TRUE;
    return TRUE;
}

BOOL CComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    return ListOwnerDrawNotify(this, message, wParam, lParam, pResult);
}
BOOL CListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    return ListOwnerDrawNotify(this, message, wParam, lParam, pResult);
}

void CEdit::GetSel(int& nStartChar, int& nEndChar) const {
    DWORD s = 0, e = 0;
    // The positions come back through the two pointers in full 32 bits; the message's return value
    // has just 16 bits for each.
    SendMessage(EM_GETSEL, (WPARAM)&s, (LPARAM)&e);
    nStartChar = (int)s;
    nEndChar = (int)e;
}

int CEdit::GetLine(int nIndex, LPSTR lpszBuffer, int nMaxLength) const {
    // The size word needs two bytes, so a smaller buffer yields no text.
    if (nMaxLength < 2) return 0;
    *(WORD*)lpszBuffer = (WORD)nMaxLength; // EM_GETLINE reads the buffer size from its first word
    int n = (int)SendMessage(EM_GETLINE, nIndex, (LPARAM)lpszBuffer);
    // The control does not end the text itself. A line that fills the buffer exactly stays without
    // a terminator, and the returned count is then the one measure of its length.
    if (n < nMaxLength) lpszBuffer[n] = 0;
    return n;
}

void CComboBox::GetLBText(int nIndex, CString& rString) const {
    int len = GetLBTextLen(nIndex);
    // A negative length means there is no such item, and the caller gets an empty string.
    // Otherwise a length of 4 gives 10 bytes: eight for two-byte characters and two spare, one of
    // which holds the terminator.
    if (len < 0) {
        rString = "";
        return;
    }
    std::string buf((size_t)len * 2 + 2, '\0'); // the length may count characters, not bytes
    GetLBText(nIndex, &buf[0]);
    rString = buf.c_str();
}

void CListBox::GetText(int nIndex, CString& rString) const {
    int len = GetTextLen(nIndex);
    // Tested before the buffer is sized, because a length of -1 would otherwise give a size of 0
    // and no room for the terminator.
    if (len < 0) {
        rString = "";
        return;
    }
    std::string buf((size_t)len * 2 + 2, '\0'); // the length may count characters, not bytes
    GetText(nIndex, &buf[0]);
    rString = buf.c_str();
}

UINT CListBox::ItemFromPoint(CPoint pt, BOOL& bOutside) const {
    DWORD r = (DWORD)SendMessage(LB_ITEMFROMPOINT, 0, MAKELPARAM(pt.x, pt.y));
    // The high word is nonzero when the point lies outside the client area; the low word then
    // still names the nearest item. The index has 16 bits, so it cannot exceed 65535.
    bOutside = HIWORD(r) != 0;
    return LOWORD(r);
}

BOOL CScrollBar::GetScrollInfo(LPSCROLLINFO lpScrollInfo, UINT nMask) {
    // Size and mask are inputs: the call checks the first and fills just the members that the
    // second names. SB_CTL says that m_hWnd is itself a scroll bar, not a window that has one.
    lpScrollInfo->cbSize = sizeof(SCROLLINFO);
    lpScrollInfo->fMask = nMask;
    return ::GetScrollInfo(m_hWnd, SB_CTL, lpScrollInfo);
}
