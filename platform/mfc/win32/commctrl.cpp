// Common controls: list view, header, tab, spin, tooltip, date-time picker, rich edit and
// image lists.
#include "afxcmn.h"
#include "afx_internal.h"

#include <string>

// Turns method calls on the common controls into window messages, filling the structure each
// message expects. The Create methods register the control classes first, and rich edit also loads
// its own library. Text is read through buffers sized for two bytes a character or grown until the
// text fits. Header, list view and tab controls get drawing requests back from their parent, where
// a message map entry takes precedence over the virtual DrawItem. Image lists are handles that an
// object attaches, detaches or destroys.
IMPLEMENT_DYNCREATE(CImageList, CObject)
IMPLEMENT_DYNAMIC(CHeaderCtrl, CWnd)
IMPLEMENT_DYNAMIC(CListCtrl, CWnd)
IMPLEMENT_DYNAMIC(CTabCtrl, CWnd)
IMPLEMENT_DYNAMIC(CSpinButtonCtrl, CWnd)
IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)
IMPLEMENT_DYNAMIC(CMFCToolTipCtrl, CToolTipCtrl)
IMPLEMENT_DYNAMIC(CDateTimeCtrl, CWnd)
IMPLEMENT_DYNAMIC(CRichEditCtrl, CWnd)

void AfxInitCommonControls() {
    // Registration runs once per process; later calls return at once, so each Create can call this
    // freely.
    static bool done = false;
    if (done) return;
    done = true;
    INITCOMMONCONTROLSEX icc {sizeof(icc), ICC_WIN95_CLASSES | ICC_DATE_CLASSES | ICC_STANDARD_CLASSES | ICC_TAB_CLASSES};
    ::InitCommonControlsEx(&icc);
}

BOOL AfxInitRichEdit2() {
    // The library is loaded on the first call and stays loaded. A failed load is remembered too,
    // and later calls do not try again.
    static HMODULE h = ::LoadLibraryA("riched20.dll");
    return h != nullptr;
}

static BOOL CreateCommon(CWnd* w, LPCSTR cls, DWORD exStyle, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    AfxInitCommonControls();
    return w->CreateEx(exStyle, cls, nullptr, style | WS_CHILD, rect, parent, id, nullptr);
}

// ---- image list
HIMAGELIST CImageList::GetSafeHandle() const { return this ? m_hImageList : nullptr; }

CImageList* CImageList::FromHandle(HIMAGELIST h) {
    if (!h) return nullptr;
    AfxThreadState& ts = AfxGetThreadState();
    auto it = ts.tempImageList.find(h);
    // While the thread's map holds an entry for the handle, callers get the same wrapper object
    // back rather than a second one.
    if (it != ts.tempImageList.end()) return static_cast<CImageList*>(it->second);
    CImageList* il = new CImageList;
    il->m_hImageList = h;
    ts.tempImageList[h] = il;
    ts.AddTemp(il);
    return il;
}

BOOL CImageList::Attach(HIMAGELIST h) {
    // Refusing a second handle keeps the one already held from being overwritten and lost.
    if (!h || m_hImageList) return FALSE;
    m_hImageList = h;
    return TRUE;
}

HIMAGELIST CImageList::Detach() {
    HIMAGELIST h = m_hImageList;
    m_hImageList = nullptr;
    return h;
}

BOOL CImageList::DeleteImageList() {
    if (!m_hImageList) return FALSE;
    // Detach empties the member before the list is destroyed, so no stale handle stays behind and
    // a second call returns FALSE.
    return ImageList_Destroy(Detach());
}

BOOL CImageList::Create(UINT nBitmapID, int cx, int nGrow, COLORREF crMask) {
    // The ID is turned into a resource name because both the search for the module that holds the
    // bitmap and the load itself take a name.
    LPCSTR name = MAKEINTRESOURCEA(nBitmapID);
    return Attach(ImageList_LoadImageA(AfxFindResourceHandle(name, (LPCSTR)RT_BITMAP), name, cx, nGrow, crMask, IMAGE_BITMAP,
                                       LR_CREATEDIBSECTION));
}

// ---- header
BOOL CHeaderCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CreateCommon(this, WC_HEADERA, 0, dwStyle, rect, pParentWnd, nID);
}

BOOL CHeaderCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    // A handler in the control's own message map goes first; DrawItem is reached when that
    // declines. Messages other than WM_DRAWITEM are reported as unhandled.
    if (ReflectChildNotify(message, wParam, lParam, pResult)) return TRUE;
    if (message != WM_DRAWITEM) return FALSE;
    DrawItem((LPDRAWITEMSTRUCT)lParam);
    *pResult = TRUE;
    return TRUE;
}

// ---- list view
BOOL CListCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CreateCommon(this, WC_LISTVIEWA, 0, dwStyle, rect, pParentWnd, nID);
}

BOOL CListCtrl::CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    if (!Create(dwStyle, rect, pParentWnd, nID)) return FALSE;
    // dwExStyle holds list-view extended styles, not window ones. They are set by message, so the
    // control has to exist first, and Create passes 0 as the window's extended style.
    SetExtendedStyle(dwExStyle);
    return TRUE;
}

int CListCtrl::InsertColumn(int nCol, LPCSTR lpszColumnHeading, int nFormat, int nWidth, int nSubItem) {
    LVCOLUMNA col {};
    col.mask = LVCF_FMT | LVCF_TEXT;
    col.fmt = nFormat;
    col.pszText = const_cast<LPSTR>(lpszColumnHeading);
    // -1 means that the caller gave no width. The mask bit then stays off and the control ignores
    // cx; nSubItem below works the same way.
    if (nWidth != -1) {
        col.mask |= LVCF_WIDTH;
        col.cx = nWidth;
    }
    if (nSubItem != -1) {
        col.mask |= LVCF_SUBITEM;
        col.iSubItem = nSubItem;
    }
    return InsertColumn(nCol, &col);
}

int CListCtrl::InsertItem(int nItem, LPCSTR lpszItem) {
    LVITEMA it {};
    it.mask = LVIF_TEXT;
    it.iItem = nItem;
    it.pszText = const_cast<LPSTR>(lpszItem);
    return InsertItem(&it);
}

int CListCtrl::InsertItem(int nItem, LPCSTR lpszItem, int nImage) {
    LVITEMA it {};
    it.mask = LVIF_TEXT | LVIF_IMAGE;
    it.iItem = nItem;
    it.pszText = const_cast<LPSTR>(lpszItem);
    it.iImage = nImage;
    return InsertItem(&it);
}

BOOL CListCtrl::SetItemText(int nItem, int nSubItem, LPCSTR lpszText) {
    LVITEMA it {};
    // The row travels in wParam, so the structure needs the column and the text but no iItem or
    // mask.
    it.iSubItem = nSubItem;
    it.pszText = const_cast<LPSTR>(lpszText);
    return (BOOL)SendMessage(LVM_SETITEMTEXTA, nItem, (LPARAM)&it);
}

int CListCtrl::GetItemText(int nItem, int nSubItem, LPSTR lpszText, int nLen) const {
    LVITEMA it {};
    it.iSubItem = nSubItem;
    it.pszText = lpszText;
    // The size includes the terminator, so a buffer of 256 takes at most 255 bytes of text.
    it.cchTextMax = nLen;
    return (int)SendMessage(LVM_GETITEMTEXTA, nItem, (LPARAM)&it);
}

CString CListCtrl::GetItemText(int nItem, int nSubItem) const {
    // The control copies at most the buffer size less one: grow until the text fits.
    std::string buf;
    for (int size = 256;; size *= 2) {
        buf.assign((size_t)size, '\0');
        int n = GetItemText(nItem, nSubItem, &buf[0], size);
        // A result of 255 from a 256-byte buffer may have been cut, so the loop tries 512; 254
        // shows that the text fitted. Growth stops at 1 MiB, where a cut text is accepted.
        if (n < size - 1 || size >= (1 << 20)) {
            buf.resize((size_t)(n < 0 ? 0 : n));
            break;
        }
    }
    return CString(buf.c_str());
}

DWORD_PTR CListCtrl::GetItemData(int nItem) const {
    LVITEMA it {};
    it.mask = LVIF_PARAM;
    it.iItem = nItem;
    // A failed lookup gives 0, which the caller cannot tell from a stored 0.
    return GetItem(&it) ? (DWORD_PTR)it.lParam : 0;
}

BOOL CListCtrl::SetItemData(int nItem, DWORD_PTR dwData) {
    LVITEMA it {};
    it.mask = LVIF_PARAM;
    it.iItem = nItem;
    it.lParam = (LPARAM)dwData;
    return SetItem(&it);
}

BOOL CListCtrl::SetItemState(int nItem, UINT nState, UINT nMask) {
    LVITEMA it {};
    it.state = nState;
    // Bits outside nMask keep their present value: nState 0 with LVIS_SELECTED in the mask clears
    // the selection and leaves the focus as it is.
    it.stateMask = nMask;
    return (BOOL)SendMessage(LVM_SETITEMSTATE, nItem, (LPARAM)&it);
}

BOOL CListCtrl::GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const {
    // On input the message reads from left which part of the item is wanted, then overwrites the
    // whole rectangle with the answer.
    lpRect->left = (LONG)nCode;
    return (BOOL)SendMessage(LVM_GETITEMRECT, nItem, (LPARAM)lpRect);
}

BOOL CListCtrl::GetSubItemRect(int iItem, int iSubItem, int nArea, CRect& ref) const {
    // On input top carries the one-based subitem index and left the wanted part; the control then
    // replaces both with coordinates.
    ref.top = iSubItem;
    ref.left = nArea;
    return (BOOL)SendMessage(LVM_GETSUBITEMRECT, iItem, (LPARAM)(RECT*)&ref);
}

int CListCtrl::GetNextSelectedItem(POSITION& pos) const {
    // A position is the row index plus one, so that row 0 differs from a null position. With rows
    // 2 and 5 selected, position 3 returns 2 and moves on to 6; that returns 5, and since
    // GetNextItem then gives -1, the position becomes null and a loop ends.
    int item = (int)(DWORD_PTR)pos - 1;
    int next = GetNextItem(item, LVNI_SELECTED);
    pos = (POSITION)(DWORD_PTR)(next + 1);
    return item;
}

int CListCtrl::HitTest(CPoint pt, UINT* pFlags) const {
    LVHITTESTINFO hi {};
    hi.pt = pt;
    int r = HitTest(&hi);
    // The flags are an output of the hit test, so they are copied after the call; pFlags may be
    // null.
    if (pFlags) *pFlags = hi.flags;
    return r;
}

BOOL CListCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    // Reflection has to be tried before the test for WM_DRAWITEM, or a map entry for other
    // messages would never be reached.
    if (ReflectChildNotify(message, wParam, lParam, pResult)) return TRUE;
    if (message != WM_DRAWITEM) return FALSE;
    DrawItem((LPDRAWITEMSTRUCT)lParam);
    *pResult = TRUE;
    return TRUE;
}

// ---- tab
BOOL CTabCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CreateCommon(this, WC_TABCONTROLA, 0, dwStyle, rect, pParentWnd, nID);
}

LONG CTabCtrl::InsertItem(int nItem, LPCSTR lpszItem) {
    TCITEMA it {};
    it.mask = TCIF_TEXT;
    it.pszText = const_cast<LPSTR>(lpszItem);
    return InsertItem(nItem, &it);
}

LONG CTabCtrl::InsertItem(int nItem, LPCSTR lpszItem, int nImage) {
    TCITEMA it {};
    it.mask = TCIF_TEXT | TCIF_IMAGE;
    it.pszText = const_cast<LPSTR>(lpszItem);
    it.iImage = nImage;
    return InsertItem(nItem, &it);
}

CSize CTabCtrl::SetItemSize(CSize size) {
    DWORD r = (DWORD)SendMessage(TCM_SETITEMSIZE, 0, MAKELPARAM(size.cx, size.cy));
    // The message answers with the previous size, width in the low word and height in the high
    // word, so the caller can restore it later.
    return CSize(LOWORD(r), HIWORD(r));
}

BOOL CTabCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    if (ReflectChildNotify(message, wParam, lParam, pResult)) return TRUE;
    if (message != WM_DRAWITEM) return FALSE;
    DrawItem((LPDRAWITEMSTRUCT)lParam);
    *pResult = TRUE;
    return TRUE;
}

// ---- spin
BOOL CSpinButtonCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CreateCommon(this, UPDOWN_CLASSA, 0, dwStyle, rect, pParentWnd, nID);
}

// ---- tooltip
BOOL CToolTipCtrl::Create(CWnd* pParentWnd, DWORD dwStyle) {
    AfxInitCommonControls();
    // A tooltip is a popup owned by the parent window, not a child, so it can reach past the
    // parent's edges. It works out its own place when shown, which is why default coordinates are
    // enough.
    BOOL ok = CWnd::CreateEx(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | dwStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                             CW_USEDEFAULT, CW_USEDEFAULT, pParentWnd->GetSafeHwnd(), nullptr, nullptr);
    if (ok) SetOwner(pParentWnd);
    return ok;
}

static void FillToolInfo(TOOLINFOA& ti, CWnd* pWnd, UINT_PTR nIDTool) {
    ti = TOOLINFOA {};
    ti.cbSize = sizeof(TOOLINFOA);
    ti.hwnd = pWnd->GetSafeHwnd();
    ti.uId = nIDTool;
    // A tool is known to the control by the pair hwnd and uId. ID 0 makes the whole window the
    // tool, named by its own handle under its parent; another ID names an area inside pWnd.
    // Adding, changing and deleting all build the pair here, so a tool is found again only with
    // the same window and ID. TTF_SUBCLASS lets the tooltip watch the mouse messages itself,
    // without relaying by the caller.
    if (nIDTool == 0) {
        ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        ti.uId = (UINT_PTR)pWnd->GetSafeHwnd();
        ti.hwnd = ::GetParent(pWnd->GetSafeHwnd());
    } else {
        ti.uFlags = TTF_SUBCLASS;
    }
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, LPCSTR lpszText, LPCRECT lpRectTool, UINT_PTR nIDTool) {
    TOOLINFOA ti;
    FillToolInfo(ti, pWnd, nIDTool);
    // A numbered tool without a rectangle covers the client area as it is now and does not follow
    // later resizing; SetToolRect moves it. A whole-window tool needs no rectangle.
    if (lpRectTool) ti.rect = *lpRectTool;
    else if (nIDTool) ::GetClientRect(pWnd->GetSafeHwnd(), &ti.rect);
    ti.lpszText = const_cast<LPSTR>(lpszText);
    return (BOOL)SendMessage(TTM_ADDTOOLA, 0, (LPARAM)&ti);
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, UINT nIDText, LPCRECT lpRectTool, UINT_PTR nIDTool) {
    CString s;
    AfxLoadString(nIDText, s);
    return AddTool(pWnd, s, lpRectTool, nIDTool);
}

void CToolTipCtrl::DelTool(CWnd* pWnd, UINT_PTR nIDTool) {
    TOOLINFOA ti;
    FillToolInfo(ti, pWnd, nIDTool);
    SendMessage(TTM_DELTOOLA, 0, (LPARAM)&ti);
}

void CToolTipCtrl::UpdateTipText(LPCSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool) {
    TOOLINFOA ti;
    FillToolInfo(ti, pWnd, nIDTool);
    ti.lpszText = const_cast<LPSTR>(lpszText);
    SendMessage(TTM_UPDATETIPTEXTA, 0, (LPARAM)&ti);
}

void CToolTipCtrl::SetToolRect(CWnd* pWnd, UINT_PTR nIDTool, LPCRECT lpRect) {
    TOOLINFOA ti;
    FillToolInfo(ti, pWnd, nIDTool);
    // The rectangle is required here; null is accepted by AddTool but not by this call.
    ti.rect = *lpRect;
    SendMessage(TTM_NEWTOOLRECTA, 0, (LPARAM)&ti);
}

// ---- date-time picker
BOOL CDateTimeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CreateCommon(this, DATETIMEPICK_CLASSA, 0, dwStyle, rect, pParentWnd, nID);
}

DWORD CDateTimeCtrl::GetTime(CTime& timeDest) const {
    SYSTEMTIME st {};
    DWORD r = GetTime(&st);
    // timeDest changes only when the picker holds a date. For an unchecked picker it keeps its old
    // value, so the caller has to look at the returned code.
    if (r == GDT_VALID) timeDest = CTime(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond);
    return r;
}

BOOL CDateTimeCtrl::SetTime(const CTime& timeNew) {
    // CTime counts whole seconds, so the milliseconds stay at zero.
    SYSTEMTIME st {};
    st.wYear = (WORD)timeNew.GetYear();
    st.wMonth = (WORD)timeNew.GetMonth();
    st.wDay = (WORD)timeNew.GetDay();
    st.wHour = (WORD)timeNew.GetHour();
    st.wMinute = (WORD)timeNew.GetMinute();
    st.wSecond = (WORD)timeNew.GetSecond();
    return SetTime(&st);
}

BOOL CDateTimeCtrl::SetRange(const SYSTEMTIME* pMinRange, const SYSTEMTIME* pMaxRange) {
    SYSTEMTIME st[2] {};
    // The control reads slot 0 as the minimum and slot 1 as the maximum, and the flags say which
    // of them count. A maximum alone therefore still goes into slot 1.
    WPARAM flags = 0;
    if (pMinRange) {
        st[0] = *pMinRange;
        flags |= GDTR_MIN;
    }
    if (pMaxRange) {
        st[1] = *pMaxRange;
        flags |= GDTR_MAX;
    }
    return (BOOL)SendMessage(DTM_SETRANGE, flags, (LPARAM)st);
}

// ---- rich edit
BOOL CRichEditCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    // Loading the library registers the RichEdit20A window class; without it the creation below
    // would fail for want of that class.
    AfxInitRichEdit2();
    return CreateCommon(this, "RichEdit20A", 0, dwStyle, rect, pParentWnd, nID);
}

void CRichEditCtrl::GetSel(long& nStartChar, long& nEndChar) const {
    CHARRANGE cr {};
    SendMessage(EM_EXGETSEL, 0, (LPARAM)&cr);
    nStartChar = cr.cpMin;
    nEndChar = cr.cpMax;
}

void CRichEditCtrl::SetSel(long nStartChar, long nEndChar) {
    // The pair 0 and -1 selects the whole text.
    CHARRANGE cr {nStartChar, nEndChar};
    SendMessage(EM_EXSETSEL, 0, (LPARAM)&cr);
}

CString CRichEditCtrl::GetSelText() const {
    long s = 0, e = 0;
    // A selection from 3 to 8 gives a buffer of 12 bytes: ten for five characters and two spare
    // for the terminator. An empty selection still gets two bytes.
    GetSel(s, e);
    std::string buf((size_t)(e > s ? (e - s) * 2 + 2 : 2), '\0'); // GBK takes up to two bytes a character
    long n = (long)SendMessage(EM_GETSELTEXT, 0, (LPARAM)&buf[0]);
    buf.resize((size_t)(n > 0 ? n : 0));
    return CString(buf.c_str());
}

long CRichEditCtrl::GetTextRange(int nFirst, int nLast, CString& refString) const {
    // A reversed range becomes an empty one at nFirst. This also holds for an end of -1, which
    // therefore does not mean the end of the text here.
    if (nLast < nFirst) nLast = nFirst;
    std::string buf((size_t)(nLast - nFirst) * 2 + 2, '\0');
    TEXTRANGEA tr {};
    tr.chrg.cpMin = nFirst;
    tr.chrg.cpMax = nLast;
    tr.lpstrText = &buf[0];
    long n = (long)SendMessage(EM_GETTEXTRANGE, 0, (LPARAM)&tr);
    buf.resize((size_t)(n > 0 ? n : 0));
    refString = buf.c_str();
    return n;
}

DWORD CRichEditCtrl::GetDefaultCharFormat(CHARFORMATA& cf) const {
    // The control tells the versions of this structure apart by cbSize, so each of these calls
    // sets it for the caller.
    cf.cbSize = sizeof(cf);
    return (DWORD)SendMessage(EM_GETCHARFORMAT, SCF_DEFAULT, (LPARAM)&cf);
}
DWORD CRichEditCtrl::GetSelectionCharFormat(CHARFORMATA& cf) const {
    cf.cbSize = sizeof(cf);
    return (DWORD)SendMessage(EM_GETCHARFORMAT, SCF_SELECTION, (LPARAM)&cf);
}
BOOL CRichEditCtrl::SetDefaultCharFormat(CHARFORMATA& cf) {
    // Which members take effect is decided by the dwMask the caller has filled in.
    cf.cbSize = sizeof(cf);
    return (BOOL)SendMessage(EM_SETCHARFORMAT, SCF_DEFAULT, (LPARAM)&cf);
}
BOOL CRichEditCtrl::SetSelectionCharFormat(CHARFORMATA& cf) {
    cf.cbSize = sizeof(cf);
    return (BOOL)SendMessage(EM_SETCHARFORMAT, SCF_SELECTION, (LPARAM)&cf);
}
BOOL CRichEditCtrl::SetWordCharFormat(CHARFORMATA& cf) {
    cf.cbSize = sizeof(cf);
    // With SCF_WORD an empty selection formats the word at the caret; a selection that is not
    // empty is formatted as usual.
    return (BOOL)SendMessage(EM_SETCHARFORMAT, SCF_SELECTION | SCF_WORD, (LPARAM)&cf);
}

int CRichEditCtrl::GetLine(int nIndex, LPSTR lpszBuffer, int nMaxLength) const {
    // The buffer's first two bytes carry its size to the control, so a smaller buffer cannot be
    // used.
    if (nMaxLength < 2) return 0;
    *(WORD*)lpszBuffer = (WORD)nMaxLength;
    int n = (int)SendMessage(EM_GETLINE, nIndex, (LPARAM)lpszBuffer);
    // The control adds no terminator. One is written when there is room: 9 bytes in a buffer of 10
    // are ended, 10 are not, so callers should go by the returned count.
    if (n < nMaxLength) lpszBuffer[n] = 0;
    return n;
}

CPoint CRichEditCtrl::PosFromChar(UINT nChar) const {
    POINTL pt {};
    // Rich edit 2.0 writes the point through wParam and takes the character in lParam, whereas a
    // plain edit control packs the point into the result.
    SendMessage(EM_POSFROMCHAR, (WPARAM)&pt, nChar);
    return CPoint((int)pt.x, (int)pt.y);
}
