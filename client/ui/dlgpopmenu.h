// CDlgPopMenu: the drop-down window under a windowless caption button. A borderless child of
// the button's owner holding a light item strip; item clicks go to the menu source window
// (the strip's command target) and to the menu, which hides itself on the commands that close
// it, on losing the focus, and 200 ms after the pointer has been in it and left.
#pragma once
#include "afxwin.h"
#include "popmenulogic.h"
#include "tablst.h"
#include "wdialoglogic.h"

class CDlgPopMenu : public CDialog, public IWndLessPopMenu, private IPopMenuSink {
public:
    enum { IDD = 364, IDC_ITEMS = 1086 };
    CDlgPopMenu() {}
    ~CDlgPopMenu() override;

    // Creates the menu hidden as a child of parent.
    BOOL CreateHidden(CWnd* parent);
    void Setup(CWnd* owner, int itemWidth, int itemHeight, int menuIndex);
    // Moves the menu to (x, 0) of its parent's client area at the height of its items.
    void FitHeight(int x);
    BOOL HitTest(CPoint screenPt) const;

    // IWndLessPopMenu, points in the parent's client coordinates.
    void AddItem(const char* text, int commandId) override;
    void PlaceAndShow(const CRect& buttonRect) override;
    void Show() override;
    void Hide() override;
    bool IsVisible() override { return m_hWnd && (GetStyle() & WS_VISIBLE) != 0; }
    bool Contains(CPoint pt) override;

    // The client context every menu consults (set once by the main window); without one
    // the menus know only the skin items, through this host.
    static void SetContext(IPopMenuContext* context) { s_context = context; }
    static void SetSkinHost(ISkinSwitchHost* host) { s_skinContext.host = host; }
    static IPopMenuContext* Context() { return s_context ? s_context : &s_skinContext; }

    CTabLst m_items;
    CWnd* m_owner = nullptr;
    CPopMenuLogic m_logic;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override {}
    void OnCancel() override { Hide(); }
    afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    void StartTimer(int id, int ms) override { SetTimer(id, ms, nullptr); }
    void StopTimer(int id) override { KillTimer(id); }
    void MakeTopmost() { SetWindowPos(&wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE); }

    static IPopMenuContext* s_context;
    static CSkinSwitchPopMenuContext s_skinContext;
};
