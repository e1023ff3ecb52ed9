// CMainFrame: the main program's top-level window. It receives every quote packet and link
// state Link posts and every event Trade posts (the work is CFrameLogic's), dispatches the main
// program's commands, and draws its own caption with windowless caption and menu buttons.
#pragma once
#include <memory>
#include <vector>

#include "afxframewndex.h"
#include "afxwin.h"
#include "framelogic.h"
#include "wdialog.h"

class CMainFrame : public CFrameWndEx, private IFrameHost {
    DECLARE_DYNCREATE(CMainFrame)
public:
    CMainFrame();
    ~CMainFrame() override;

    void SetLinkIndicator(bool up, int link) override;
    void ExitApplication(int quiet) override;
    void OnFrameCommand(UINT id);
    void ShowLoginStatus() override;

    // Hands a mouse message of any of the program's windows to the caption and menu buttons
    // once. A dialog below the frame keeps its mouse messages from the frame's own
    // PreTranslateMessage, yet a button must see the pointer leave it and a click elsewhere
    // must close its drop-down: the application offers every such message here first.
    void RelayMouseToButtons(MSG* pMsg);
    CFrameLogic& Logic() { return m_logic; }
    bool LinkUp(int link) const { return m_linkUp[link == LINK_QUOTE ? 0 : 1]; }
    int IsFullScreen() const { return m_fullScreen; }
    int IsToolBarShown() const { return m_toolBarShown; }
    int IsShownVisible() const { return m_visible; }
    const std::vector<WWndLessButton*>& MenuButtons() const { return m_menuButtons; }
    WWndLessButton& CloseButton() { return m_close; }
    WRestoreButton& MaximizeButton() { return m_maximize; }
    WWndLessButton& MinimizeButton() { return m_minimize; }
    // Writes the client area as a bitmap file; false when it could not.
    bool SaveScreenshot(const char* path);
    // Tests answer the frame's message boxes here (yes/no boxes and information boxes).
    static void SetBoxAnswer(int (*answer)(const char* text, unsigned type));
    // Tests replace the save-file dialog: the path chosen, or empty for Cancel.
    static void SetSaveFileChooser(CString (*chooser)());

    CMFCStatusBar m_statusBar;
    CMFCToolBar m_toolBar;

protected:
    BOOL PreTranslateMessage(MSG* pMsg) override;
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnCommandRange(UINT id);
    afx_msg void OnUpdateCommandRange(CCmdUI* ui);
    afx_msg void OnUpdateStatusPanes(CCmdUI* ui);
    afx_msg LRESULT OnQuotePacketMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnTradeEvent(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnTrayNotify(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnFrameForward(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSpotQuoteDate(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnRecalcLayoutMessage(WPARAM, LPARAM);
    afx_msg void OnCloseButton();
    afx_msg void OnMaximizeButton();
    afx_msg void OnMinimizeButton();
    afx_msg void OnRestoreButton();
    afx_msg void OnMenuButton(UINT) {}
    afx_msg void OnClose();
    afx_msg void OnChar(UINT ch, UINT repeat, UINT flags);
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg LRESULT OnAfterStartup(WPARAM, LPARAM);
    afx_msg LRESULT OnRelayoutMain(WPARAM, LPARAM) { return 1; }
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnNcPaint();
    afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    afx_msg BOOL OnNcActivate(BOOL active);
    afx_msg void OnNcCalcSize(BOOL calcValid, NCCALCSIZE_PARAMS* params);
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg void OnNcLButtonDblClk(UINT hit, CPoint point);
    afx_msg void OnActivateApp(BOOL active, DWORD thread);
    DECLARE_MESSAGE_MAP()

private:
    // IFrameHost
    bool AskYesNo(int textId) override;
    void InfoBox(const CString& text) override;
    void LinkQuote() override;
    void UnlinkQuote() override;
    bool RunLogin() override;
    void ShowMainWindow() override;
    void RefreshFundButtons() override;
    void RelayoutAndRepaint() override;
    void FreeBuffer(char* payload) override;
    void RunCommand(int id) override { OnFrameCommand(static_cast<UINT>(id)); }
    void ArmRefreshTimer() override { SetTimer(1230, 1000, nullptr); }

    void SetupStatusBar();
    void CreatePanes();
    void LoadCaptionImages();
    void CreateCaptionButtons();
    void LayoutCaptionButtons();
    void PaintNonClient(HDC dc);
    void HideToTray();
    void ToggleFullScreen();
    void OpenDocument(const CString& text);
    void Screenshot();
    SCommandState CommandState(UINT id);
    int Box(const CString& text, unsigned type);

    CFrameLogic m_logic;
    CDockablePane m_tradePane;
    // The docking quote panes (the quote board and the quote cards); none in the form view.
    std::unique_ptr<CDockablePane> m_quoteListPane, m_quoteCardPane;
    CBitmap m_linkUpBitmap, m_linkDownBitmap;
    bool m_linkUp[2] = {true, true};
    UINT_PTR m_networkTimer = 0;
    int m_fullScreen = 0;
    WINDOWPLACEMENT m_savedPlacement = {};
    int m_toolBarShown = 0;
    int m_visible = 1;
    NOTIFYICONDATAA m_trayIcon = {};
    int m_captionHeight = 30;
    Gdiplus::Bitmap* m_captionBitmap = nullptr;
    Gdiplus::Bitmap* m_titleRight = nullptr;
    Gdiplus::Bitmap* m_logo = nullptr;
    CToolTipCtrl m_tooltip;
    WWndLessButton m_close;
    WRestoreButton m_maximize;
    WWndLessButton m_minimize;
    std::vector<WWndLessButton*> m_menuButtons;
    int m_captionState = 0;  // 0 normal, 1 maximised, 2 minimised
    bool m_restoredOnce = false;
    MSG m_relayed = {};  // the last message RelayMouseToButtons handed on
    // Set while full screen places the frame: that restore is not the user's first one.
    bool m_enteringFullScreen = false;
};
