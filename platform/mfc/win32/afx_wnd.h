// CWnd: a C++ object bound to a window handle. A window created or subclassed through CWnd is
// "permanent": its messages run through AfxWndProc and the object's message map until
// WM_NCDESTROY unbinds it. Other handles get temporary wrappers from FromHandle.
#pragma once
#include "afx_gdi.h"

// Pairs windows with C++ objects and gives their messages a virtual route. Before a window is
// created, the thread is told which object the new handle belongs to; from then on AfxWndProc
// receives the messages and AfxCallWndProc records each one and calls WindowProc. Handlers that do
// not deal with a message fall back on Default, which works from that record and not from the
// handler's arguments. Calls that return another window go through FromHandle, so their result may
// be a temporary wrapper.
class CMenu;
class CScrollBar;
class CDataExchange;
class CFrameWnd;

// The object and the window have separate lifetimes: the object exists before its window is
// created and can remain after the window is destroyed. Calls that use m_hWnd need a bound window.
class CWnd : public CCmdTarget {
    DECLARE_DYNCREATE(CWnd)
public:
    HWND m_hWnd = nullptr;

    CWnd() {}
    ~CWnd() override;
    // Z-order markers for SetWindowPos (&wndTopMost and so on).
    static const CWnd wndTop, wndBottom, wndTopMost, wndNoTopMost;

    operator HWND() const { return GetSafeHwnd(); }
    HWND GetSafeHwnd() const; // null-safe
    // Compares handles, not objects: two wrappers of one window are equal, and so are two objects
    // without a window.
    BOOL operator==(const CWnd& wnd) const { return wnd.m_hWnd == m_hWnd; }
    BOOL operator!=(const CWnd& wnd) const { return wnd.m_hWnd != m_hWnd; }

    // ---- handle map
    static CWnd* FromHandle(HWND hWnd);
    static CWnd* FromHandlePermanent(HWND hWnd);
    // Pointers to temporary wrappers are dead after this. Code that needs a window beyond the
    // current message keeps its HWND, not the CWnd pointer.
    static void DeleteTempMap();
    BOOL Attach(HWND hWndNew);
    HWND Detach();
    // Binds this object to an existing window and routes its messages through the message map.
    BOOL SubclassWindow(HWND hWnd);
    BOOL SubclassDlgItem(UINT nID, CWnd* pParent);
    HWND UnsubclassWindow();

    // ---- creation
    virtual BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                        UINT nID, void* pContext = nullptr);
    // nIDorHMenu has two meanings, as in Win32: the control ID for a child window, a menu handle
    // for an overlapped or popup window.
    virtual BOOL CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, int x, int y,
                          int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam = nullptr);
    BOOL CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID, LPVOID lpParam = nullptr);
    virtual BOOL DestroyWindow();

    // ---- overridables
    virtual BOOL PreCreateWindow(CREATESTRUCTA& cs);
    virtual void PreSubclassWindow() {}
    // FALSE lets the message go on to normal translation and dispatch; an override returns TRUE
    // when it has consumed it.
    virtual BOOL PreTranslateMessage(MSG* pMsg) { return FALSE; }
    // Does nothing here, so an object outlives its window unless a derived class overrides this,
    // as objects made with new often do to delete themselves.
    virtual void PostNcDestroy() {}
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // The return value says whether the message was handled, and the message's own result goes to
    // pResult. They are separate because 0 is a proper result for a handled message.
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // Messages a parent reflects back to the control that sent them (owner drawing,
    // WM_COMMAND and WM_NOTIFY notifications, colours). Returns TRUE when handled here.
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    BOOL ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // Empty here, so UpdateData moves no values until a derived class lists its controls in an
    // override.
    virtual void DoDataExchange(CDataExchange* pDX) {}
    virtual BOOL ContinueModal();
    virtual void EndModalLoop(int nResult);
    virtual void OnFinalRelease() {}
    // -1 means that there is no tool under the point.
    virtual int OnToolHitTest(CPoint point, TOOLINFOA* pTI) const { return -1; }

    // Passes the message being handled to the window's original procedure.
    LRESULT Default();
    // TRUE copies from the controls into the members, FALSE from the members into the controls.
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
    // Offers a message to each permanent window from pMsg->hwnd up to hWndStop.
    static BOOL WalkPreTranslateTree(HWND hWndStop, MSG* pMsg);
    int RunModalLoop(DWORD dwFlags = 0);

    // ---- state and styles
    DWORD GetStyle() const { return (DWORD)::GetWindowLongPtrA(m_hWnd, GWL_STYLE); }
    DWORD GetExStyle() const { return (DWORD)::GetWindowLongPtrA(m_hWnd, GWL_EXSTYLE); }
    BOOL ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
    BOOL ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
    static BOOL ModifyStyle(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags);
    static BOOL ModifyStyleEx(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags);
    int GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
    // Returns the previous ID, or 0 when the call fails.
    int SetDlgCtrlID(int nID) { return (int)::SetWindowLongPtrA(m_hWnd, GWLP_ID, nID); }
    // FALSE also when a parent is hidden, even if this window has WS_VISIBLE itself.
    BOOL IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
    BOOL IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
    // The result tells whether the window was disabled before the call, not whether the call
    // succeeded.
    BOOL EnableWindow(BOOL bEnable = TRUE) { return ::EnableWindow(m_hWnd, bEnable); }
    // The result tells whether the window was visible before the call, so 0 is normal when a
    // hidden window is first shown.
    BOOL ShowWindow(int nCmdShow) { return ::ShowWindow(m_hWnd, nCmdShow); }
    BOOL IsIconic() const { return ::IsIconic(m_hWnd); }
    BOOL IsZoomed() const { return ::IsZoomed(m_hWnd); }
    BOOL IsChild(const CWnd* pWnd) const { return ::IsChild(m_hWnd, pWnd->GetSafeHwnd()); }
    BOOL IsWindow() const;

    // ---- text
    void SetWindowText(LPCSTR lpszString) { ::SetWindowTextA(m_hWnd, lpszString); }
    // nMaxCount includes the terminating null, and longer text is cut to fit.
    int GetWindowText(LPSTR lpszStringBuf, int nMaxCount) const { return ::GetWindowTextA(m_hWnd, lpszStringBuf, nMaxCount); }
    void GetWindowText(CString& rString) const;
    // Does not count the terminating null: a caption of 4 characters needs a buffer of at least 5.
    int GetWindowTextLength() const { return ::GetWindowTextLengthA(m_hWnd); }
    // The window keeps the font's handle and makes no copy, so the CFont must live as long as the
    // window uses it.
    void SetFont(CFont* pFont, BOOL bRedraw = TRUE) { SendMessage(WM_SETFONT, (WPARAM)pFont->GetSafeHandle(), bRedraw); }
    CFont* GetFont() const { return CFont::FromHandle((HFONT)::SendMessageA(m_hWnd, WM_GETFONT, 0, 0)); }

    // ---- size and position
    void GetWindowRect(LPRECT lpRect) const { ::GetWindowRect(m_hWnd, lpRect); }
    // Left and top are 0 here, so right and bottom are the width and the height.
    void GetClientRect(LPRECT lpRect) const { ::GetClientRect(m_hWnd, lpRect); }
    void ClientToScreen(LPPOINT lpPoint) const { ::ClientToScreen(m_hWnd, lpPoint); }
    void ClientToScreen(LPRECT lpRect) const;
    void ScreenToClient(LPPOINT lpPoint) const { ::ScreenToClient(m_hWnd, lpPoint); }
    void ScreenToClient(LPRECT lpRect) const;
    // A RECT is laid out as two POINTs, hence the cast and the count of 2. If this client area
    // starts 100 right of and 50 below the other one, (0, 0, 20, 10) becomes (100, 50, 120, 60).
    void MapWindowPoints(CWnd* pwndTo, LPRECT lpRect) const { ::MapWindowPoints(m_hWnd, pwndTo->GetSafeHwnd(), (LPPOINT)lpRect, 2); }
    void MapWindowPoints(CWnd* pwndTo, LPPOINT lpPoint, UINT nCount) const {
        ::MapWindowPoints(m_hWnd, pwndTo->GetSafeHwnd(), lpPoint, nCount);
    }
    void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE) { ::MoveWindow(m_hWnd, x, y, nWidth, nHeight, bRepaint); }
    // Win32 wants a size, not a far corner: (10, 20, 110, 70) is passed on as position 10, 20 and
    // size 100 by 50.
    void MoveWindow(LPCRECT lpRect, BOOL bRepaint = TRUE) {
        ::MoveWindow(m_hWnd, lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, bRepaint);
    }
    BOOL SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags);
    BOOL GetWindowPlacement(WINDOWPLACEMENT* lpwndpl) const { return ::GetWindowPlacement(m_hWnd, lpwndpl); }
    BOOL SetWindowPlacement(const WINDOWPLACEMENT* lpwndpl) { return ::SetWindowPlacement(m_hWnd, lpwndpl); }
    void CenterWindow(CWnd* pAlternateOwner = nullptr);
    // After success the system owns hRgn. The caller must neither use nor delete it, and a CRgn
    // that held it has to give it up first.
    int SetWindowRgn(HRGN hRgn, BOOL bRedraw) { return ::SetWindowRgn(m_hWnd, hRgn, bRedraw); }
    void BringWindowToTop() { ::BringWindowToTop(m_hWnd); }

    // ---- painting
    CDC* GetDC() { return CDC::FromHandle(::GetDC(m_hWnd)); }
    CDC* GetWindowDC() { return CDC::FromHandle(::GetWindowDC(m_hWnd)); }
    // For contexts from GetDC and GetWindowDC. It gives back the handle; a temporary CDC around it
    // stays until the temporary wrappers are freed, and must not be drawn with.
    int ReleaseDC(CDC* pDC) { return ::ReleaseDC(m_hWnd, pDC->GetSafeHdc()); }
    // Meant for WM_PAINT only: it marks the update region as painted. Pair it with EndPaint, not
    // with ReleaseDC.
    CDC* BeginPaint(LPPAINTSTRUCT lpPaint) { return CDC::FromHandle(::BeginPaint(m_hWnd, lpPaint)); }
    void EndPaint(LPPAINTSTRUCT lpPaint) { ::EndPaint(m_hWnd, lpPaint); }
    // Only marks the whole client area. WM_PAINT comes once the queue has nothing more urgent, or
    // at once through UpdateWindow.
    void Invalidate(BOOL bErase = TRUE) { ::InvalidateRect(m_hWnd, nullptr, bErase); }
    void InvalidateRect(LPCRECT lpRect, BOOL bErase = TRUE) { ::InvalidateRect(m_hWnd, lpRect, bErase); }
    void InvalidateRgn(CRgn* pRgn, BOOL bErase = TRUE) { ::InvalidateRgn(m_hWnd, (HRGN)pRgn->GetSafeHandle(), bErase); }
    void ValidateRect(LPCRECT lpRect) { ::ValidateRect(m_hWnd, lpRect); }
    void UpdateWindow() { ::UpdateWindow(m_hWnd); }
    // With no rectangle and no region the whole client area is redrawn, and RDW_UPDATENOW makes
    // the painting happen before the call returns.
    BOOL RedrawWindow(LPCRECT lpRectUpdate = nullptr, CRgn* prgnUpdate = nullptr,
                      UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE) {
        return ::RedrawWindow(m_hWnd, lpRectUpdate, (HRGN)prgnUpdate->GetSafeHandle(), flags);
    }
    // After turning drawing back on, invalidate the window, since changes made in between were not
    // shown. For a window that was hidden, TRUE can also make it visible.
    void SetRedraw(BOOL bRedraw = TRUE) { SendMessage(WM_SETREDRAW, bRedraw, 0); }
    BOOL GetUpdateRect(LPRECT lpRect, BOOL bErase = FALSE) { return ::GetUpdateRect(m_hWnd, lpRect, bErase); }
    BOOL ShowScrollBar(UINT nBar, BOOL bShow = TRUE) { return ::ShowScrollBar(m_hWnd, nBar, bShow); }
    int SetScrollPos(int nBar, int nPos, BOOL bRedraw = TRUE) { return ::SetScrollPos(m_hWnd, nBar, nPos, bRedraw); }
    int GetScrollPos(int nBar) const { return ::GetScrollPos(m_hWnd, nBar); }
    void SetScrollRange(int nBar, int nMinPos, int nMaxPos, BOOL bRedraw = TRUE) { ::SetScrollRange(m_hWnd, nBar, nMinPos, nMaxPos, bRedraw); }
    // Windows returns the scroll box position here, so 0 may simply mean a bar that stands at 0.
    BOOL SetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, BOOL bRedraw = TRUE) { return ::SetScrollInfo(m_hWnd, nBar, lpScrollInfo, bRedraw); }
    BOOL GetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, UINT nMask = SIF_ALL);
    void ScrollWindow(int xAmount, int yAmount, LPCRECT lpRect = nullptr, LPCRECT lpClipRect = nullptr) {
        ::ScrollWindow(m_hWnd, xAmount, yAmount, lpRect, lpClipRect);
    }
    BOOL PrintWindow(CDC* pDC, UINT nFlags) const { return ::PrintWindow(m_hWnd, pDC->GetSafeHdc(), nFlags); }

    // ---- messages
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const { return ::SendMessageA(m_hWnd, message, wParam, lParam); }
    // Returns before the message is handled, so lParam must not point to a local variable of the
    // caller.
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const { return ::PostMessageA(m_hWnd, message, wParam, lParam); }
    void SendMessageToDescendants(UINT message, WPARAM wParam = 0, LPARAM lParam = 0, BOOL bDeep = TRUE, BOOL bOnlyPerm = FALSE);
    // Without lpfnTimer the ticks arrive as WM_TIMER in OnTimer. Using an nIDEvent that is already
    // running on this window replaces that timer.
    UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse, void (CALLBACK* lpfnTimer)(HWND, UINT, UINT_PTR, DWORD) = nullptr) {
        return ::SetTimer(m_hWnd, nIDEvent, nElapse, lpfnTimer);
    }
    // WM_TIMER messages already posted are not removed, so OnTimer can still run for this ID
    // afterwards.
    BOOL KillTimer(UINT_PTR nIDEvent) { return ::KillTimer(m_hWnd, nIDEvent); }
    int MessageBox(LPCSTR lpszText, LPCSTR lpszCaption = nullptr, UINT nType = MB_OK);

    // ---- relatives
    CWnd* GetParent() const { return CWnd::FromHandle(::GetParent(m_hWnd)); }
    // Returns the previous parent. Windows leaves WS_CHILD and WS_POPUP as they are, so a window
    // that becomes a child, or stops being one, needs its style changed too.
    CWnd* SetParent(CWnd* pWndNewParent) { return CWnd::FromHandle(::SetParent(m_hWnd, pWndNewParent->GetSafeHwnd())); }
    // A child window has a parent but no owner, so this finds nothing for it; GetParent gives the
    // parent of a child and the owner of an owned popup.
    CWnd* GetOwner() const { return CWnd::FromHandle(::GetWindow(m_hWnd, GW_OWNER)); }
    // Despite its name, GWLP_HWNDPARENT changes the owner of a top-level window; the parent of a
    // child is changed with SetParent.
    void SetOwner(CWnd* pOwnerWnd) { ::SetWindowLongPtrA(m_hWnd, GWLP_HWNDPARENT, (LONG_PTR)pOwnerWnd->GetSafeHwnd()); }
    CWnd* GetTopLevelParent() const;
    CWnd* GetTopLevelOwner() const;
    CFrameWnd* GetParentFrame() const;
    CFrameWnd* GetTopLevelFrame() const;
    CWnd* GetWindow(UINT nCmd) const { return CWnd::FromHandle(::GetWindow(m_hWnd, nCmd)); }
    CWnd* GetNextWindow(UINT nFlag = GW_HWNDNEXT) const { return CWnd::FromHandle(::GetWindow(m_hWnd, nFlag)); }
    CWnd* GetTopWindow() const { return CWnd::FromHandle(::GetTopWindow(m_hWnd)); }
    CWnd* GetDescendantWindow(int nID, BOOL bOnlyPerm = FALSE) const;
    // Takes client coordinates and looks at immediate children only, hidden and disabled ones
    // included. A point inside this window but on no child gives this window itself.
    CWnd* ChildWindowFromPoint(POINT point) const { return CWnd::FromHandle(::ChildWindowFromPoint(m_hWnd, point)); }
    // Takes screen coordinates, unlike ChildWindowFromPoint.
    static CWnd* WindowFromPoint(POINT point) { return CWnd::FromHandle(::WindowFromPoint(point)); }
    static CWnd* GetDesktopWindow() { return CWnd::FromHandle(::GetDesktopWindow()); }
    // Knows only windows of the calling thread's message queue, and finds none while another
    // program is active; GetForegroundWindow looks across the whole desktop.
    static CWnd* GetActiveWindow() { return CWnd::FromHandle(::GetActiveWindow()); }
    static CWnd* GetForegroundWindow() { return CWnd::FromHandle(::GetForegroundWindow()); }
    static CWnd* GetFocus() { return CWnd::FromHandle(::GetFocus()); }
    static CWnd* GetCapture() { return CWnd::FromHandle(::GetCapture()); }
    static CWnd* FindWindow(LPCSTR lpszClassName, LPCSTR lpszWindowName) {
        return CWnd::FromHandle(::FindWindowA(lpszClassName, lpszWindowName));
    }
    // Returns the window that had the focus. The focus messages are sent during the call, so
    // OnKillFocus and OnSetFocus handlers have run before it returns.
    CWnd* SetFocus() { return CWnd::FromHandle(::SetFocus(m_hWnd)); }
    CWnd* SetActiveWindow() { return CWnd::FromHandle(::SetActiveWindow(m_hWnd)); }
    // Windows may refuse, for instance while the user works in another program, so the result
    // matters.
    BOOL SetForegroundWindow() { return ::SetForegroundWindow(m_hWnd); }
    CWnd* SetCapture() { return CWnd::FromHandle(::SetCapture(m_hWnd)); }

    // ---- dialog items
    CWnd* GetDlgItem(int nID) const { return CWnd::FromHandle(::GetDlgItem(m_hWnd, nID)); }
    // Gives the bare handle and so makes no temporary wrapper.
    void GetDlgItem(int nID, HWND* phWnd) const { *phWnd = ::GetDlgItem(m_hWnd, nID); }
    void SetDlgItemText(int nID, LPCSTR lpszString) { ::SetDlgItemTextA(m_hWnd, nID, lpszString); }
    int GetDlgItemText(int nID, LPSTR lpStr, int nMaxCount) const { return ::GetDlgItemTextA(m_hWnd, nID, lpStr, nMaxCount); }
    int GetDlgItemText(int nID, CString& rString) const;
    // bSigned decides how the same bits are shown: 0xFFFFFFFF appears as -1 when it is TRUE and as
    // 4294967295 when it is FALSE.
    void SetDlgItemInt(int nID, UINT nValue, BOOL bSigned = TRUE) { ::SetDlgItemInt(m_hWnd, nID, nValue, bSigned); }
    // Returns 0 both for the number 0 and for text that is no number; only lpTrans tells the two
    // apart.
    UINT GetDlgItemInt(int nID, BOOL* lpTrans = nullptr, BOOL bSigned = TRUE) const { return ::GetDlgItemInt(m_hWnd, nID, lpTrans, bSigned); }
    void CheckDlgButton(int nIDButton, UINT nCheck) { ::CheckDlgButton(m_hWnd, nIDButton, nCheck); }
    // Clears each button in the ID range except nIDCheckButton, so the IDs of a group must be
    // consecutive and belong to that group alone.
    void CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton) {
        ::CheckRadioButton(m_hWnd, nIDFirstButton, nIDLastButton, nIDCheckButton);
    }
    UINT IsDlgButtonChecked(int nIDButton) const { return ::IsDlgButtonChecked(m_hWnd, nIDButton); }
    int GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton) const;
    LRESULT SendDlgItemMessage(int nID, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return ::SendDlgItemMessageA(m_hWnd, nID, message, wParam, lParam);
    }
    CWnd* GetNextDlgTabItem(CWnd* pWndCtl, BOOL bPrevious = FALSE) const {
        return CWnd::FromHandle(::GetNextDlgTabItem(m_hWnd, pWndCtl->GetSafeHwnd(), bPrevious));
    }
    void NextDlgCtrl() const { ::SendMessageA(m_hWnd, WM_NEXTDLGCTL, 0, 0); }
    // The final 1 says that wParam is a window handle; with 0, as in NextDlgCtrl, wParam is a
    // direction. Going through the dialog, unlike a bare SetFocus, also keeps its default button
    // up to date.
    void GotoDlgCtrl(CWnd* pWndCtrl) { ::SendMessageA(m_hWnd, WM_NEXTDLGCTL, (WPARAM)pWndCtrl->GetSafeHwnd(), 1); }
    BOOL ExecuteDlgInit(LPCSTR lpszResourceName) { return TRUE; }

    // ---- menus, icons
    CMenu* GetMenu() const;
    BOOL SetMenu(CMenu* pMenu);
    void DrawMenuBar() { ::DrawMenuBar(m_hWnd); }
    CMenu* GetSystemMenu(BOOL bRevert) const;
    // Returns the icon set before. The window does not destroy icons given to it, so whoever made
    // the icon keeps it alive and frees it.
    HICON SetIcon(HICON hIcon, BOOL bBigIcon) { return (HICON)SendMessage(WM_SETICON, bBigIcon, (LPARAM)hIcon); }
    HICON GetIcon(BOOL bBigIcon) const { return (HICON)SendMessage(WM_GETICON, bBigIcon, 0); }
    BOOL FlashWindow(BOOL bInvert) { return ::FlashWindow(m_hWnd, bInvert); }
    void DragAcceptFiles(BOOL bAccept = TRUE);
    void EnableToolTips(BOOL bEnable = TRUE) {}
    // The caller must finish with ::CloseClipboard; until then other windows cannot open the
    // clipboard.
    BOOL OpenClipboard() { return ::OpenClipboard(m_hWnd); }

    // ---- message handlers (defaults pass the message on)
protected:
    // As in the defaults below, the arguments are ignored and Default uses the recorded message,
    // so an override cannot alter what the original procedure sees by passing other values to the
    // base. Returning -1 from this one makes the creation fail.
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct) { return (int)Default(); }
    afx_msg void OnDestroy() { Default(); }
    // The last message a window gets; its children are already gone. Work that still needs them
    // belongs in OnDestroy.
    afx_msg void OnNcDestroy();
    // For an ordinary window the default processing destroys it, so an override that skips the
    // base call keeps the window open.
    afx_msg void OnClose() { Default(); }
    // An override either paints between BeginPaint and EndPaint or calls this. If it does neither,
    // the area stays invalid and WM_PAINT keeps coming.
    afx_msg void OnPaint() { Default(); }
    afx_msg void OnNcPaint() { Default(); }
    // Nonzero says that the background is done; zero leaves erasing to the code that paints.
    afx_msg BOOL OnEraseBkgnd(CDC* pDC) { return (BOOL)Default(); }
    // Minimizing reports cx and cy as 0, so layout code must cope with an empty area.
    afx_msg void OnSize(UINT nType, int cx, int cy) { Default(); }
    afx_msg void OnMove(int x, int y) { Default(); }
    afx_msg void OnSizing(UINT nSide, LPRECT lpRect) { Default(); }
    afx_msg void OnMoving(UINT nSide, LPRECT lpRect) { Default(); }
    afx_msg void OnTimer(UINT_PTR nIDEvent) { Default(); }
    afx_msg void OnShowWindow(BOOL bShow, UINT nStatus) { Default(); }
    afx_msg void OnEnable(BOOL bEnable) { Default(); }
    afx_msg void OnSetFocus(CWnd* pOldWnd) { Default(); }
    afx_msg void OnKillFocus(CWnd* pNewWnd) { Default(); }
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized) { Default(); }
    afx_msg void OnActivateApp(BOOL bActive, DWORD dwThreadID) { Default(); }
    afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message) { return (int)Default(); }
    afx_msg BOOL OnNcActivate(BOOL bActive) { return (BOOL)Default(); }
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point) { Default(); }
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point) { Default(); }
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point) { Default(); }
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point) { Default(); }
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point) { Default(); }
    afx_msg void OnRButtonDblClk(UINT nFlags, CPoint point) { Default(); }
    afx_msg void OnMButtonDown(UINT nFlags, CPoint point) { Default(); }
    afx_msg void OnMButtonUp(UINT nFlags, CPoint point) { Default(); }
    afx_msg void OnMouseMove(UINT nFlags, CPoint point) { Default(); }
    // zDelta is signed and counts in units of WHEEL_DELTA (120), positive when the wheel turns
    // away from the user. pt is in screen coordinates, whereas OnMouseMove gets client ones.
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) { return (BOOL)Default(); }
    afx_msg void OnMouseHWheel(UINT nFlags, short zDelta, CPoint pt) { Default(); }
    // Comes only after a request through TrackMouseEvent, and each request is used up by one
    // message.
    afx_msg void OnMouseLeave() { Default(); }
    afx_msg void OnMouseHover(UINT nFlags, CPoint point) { Default(); }
    afx_msg LRESULT OnNcHitTest(CPoint point) { return Default(); }
    afx_msg void OnNcLButtonDown(UINT nHitTest, CPoint point) { Default(); }
    afx_msg void OnNcLButtonUp(UINT nHitTest, CPoint point) { Default(); }
    afx_msg void OnNcLButtonDblClk(UINT nHitTest, CPoint point) { Default(); }
    afx_msg void OnNcMouseMove(UINT nHitTest, CPoint point) { Default(); }
    afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp) { Default(); }
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) { Default(); }
    afx_msg void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) { Default(); }
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) { Default(); }
    afx_msg void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) { Default(); }
    // Windows uses the low four bits of nID itself, so mask them before comparing: 0xF012 & 0xFFF0
    // gives 0xF010, which is SC_MOVE.
    afx_msg void OnSysCommand(UINT nID, LPARAM lParam) { Default(); }
    // nPos has meaning only for SB_THUMBPOSITION and SB_THUMBTRACK and carries just 16 bits;
    // larger ranges need GetScrollInfo.
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) { Default(); }
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) { Default(); }
    // pos is (-1, -1) when the menu was asked for from the keyboard, so an override has to choose
    // a place itself.
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint pos) { Default(); }
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) { return (BOOL)Default(); }
    // The structure is shared with the original procedure, so changes made through the pointer do
    // count, unlike changed plain arguments.
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* lpMMI) { Default(); }
    afx_msg void OnWindowPosChanging(WINDOWPOS* lpwndpos) { Default(); }
    // The default processing of this message is what sends WM_SIZE and WM_MOVE; without the base
    // call OnSize and OnMove stop running.
    afx_msg void OnWindowPosChanged(WINDOWPOS* lpwndpos) { Default(); }
    afx_msg void OnCaptureChanged(CWnd* pWnd) { Default(); }
    afx_msg UINT OnGetDlgCode() { return (UINT)Default(); }
    afx_msg void OnHotKey(UINT nHotKeyId, UINT nKey1, UINT nKey2) { Default(); }
    afx_msg void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu) { Default(); }
    afx_msg void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct) { Default(); }
    afx_msg void OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct) { Default(); }
    // The data belongs to the sender and is valid only during this call, so copy whatever is
    // needed later.
    afx_msg BOOL OnCopyData(CWnd* pWnd, COPYDATASTRUCT* pCopyDataStruct) { return (BOOL)Default(); }
    afx_msg void OnEnterSizeMove() { Default(); }
    afx_msg void OnExitSizeMove() { Default(); }
    afx_msg void OnDropFiles(HDROP hDropInfo) { Default(); }
    afx_msg void OnCancelMode() { Default(); }
    afx_msg void OnMButtonDblClk(UINT nFlags, CPoint point) { Default(); }
    afx_msg void OnSysKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) { Default(); }
    afx_msg void OnSysChar(UINT nChar, UINT nRepCnt, UINT nFlags) { Default(); }
    afx_msg void OnNcRButtonDown(UINT nHitTest, CPoint point) { Default(); }
    afx_msg void OnNcRButtonUp(UINT nHitTest, CPoint point) { Default(); }
    afx_msg void OnNcMouseLeave() { Default(); }
    afx_msg void OnParentNotify(UINT message, LPARAM lParam) { Default(); }
    afx_msg void OnChildActivate() { Default(); }
    afx_msg void OnSettingChange(UINT uFlags, LPCSTR lpszSection) { Default(); }
    // Returning FALSE asks Windows not to end the session.
    afx_msg BOOL OnQueryEndSession() { return (BOOL)Default(); }
    afx_msg void OnEndSession(BOOL bEnding) { Default(); }
    // The control paints its background with the returned brush but does not delete it, so an
    // override returns a long-lived brush and not one made afresh for each call.
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) { return (HBRUSH)Default(); }

public:
    // Original window procedure of a subclassed window (null: DefWindowProc).
    WNDPROC m_pfnSuper = nullptr;
    // Only stores the value, with no creation hook and no subclassing. That suits handles such as
    // HWND_TOPMOST, which name a Z-order position and not a window.
    explicit CWnd(HWND hMarker) : m_hWnd(hMarker) {}
    // Frame/dialog flags used by modal loops.
    int m_nModalResult = -1;
    int m_nFlags = 0;
    // Bits to be combined in m_nFlags, so test and clear them with masks: both modal bits together
    // give 3, and clearing 0x0001 leaves 2.
    enum { WF_CONTINUEMODAL = 0x0001, WF_MODALLOOP = 0x0002, WF_TEMPORARY = 0x0004 };

    DECLARE_MESSAGE_MAP()
};

// The window procedure every permanent window runs through.
LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
// Calls pWnd->WindowProc with the message recorded for Default().
LRESULT AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
// The next window created on this thread binds to pWnd (done by CreateEx and dialog creation).
void AfxHookWindowCreate(CWnd* pWnd);
// The thread state has room for one pending window, so a hook and its unhook enclose a single
// creation. A hook left set would let the next window created on the thread bind to the wrong
// object.
BOOL AfxUnhookWindowCreate();
// The message being handled on this thread (valid inside handlers).
const MSG* AfxGetCurrentMessage();
// Registers a window class with the framework's procedure; returns its (kept) name.
LPCSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor = nullptr, HBRUSH hbrBackground = nullptr, HICON hIcon = nullptr);
BOOL AfxRegisterClass(WNDCLASSA* lpWndClass);
// Frees the temporary wrappers made by the FromHandle functions on this thread.
void AfxDeleteTempMaps();
// Name of the framework's default window class.
#define AFX_WND_CLASS "YavAfxWnd"
#define AFX_WNDFRAME_CLASS "YavAfxFrameOrView"
