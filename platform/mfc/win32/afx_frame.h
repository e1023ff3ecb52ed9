// Frame windows, views and documents of a single-document program, and the docking pane of
// the feature pack (here a plain child window the frame places itself).
#pragma once
#include "afx_app.h"

#ifndef FWS_ADDTOTITLE
#define FWS_ADDTOTITLE 0x00008000L
#endif
#ifndef CBRS_LEFT
// Each edge has its own bit, so edges can be combined: 0x1000 | 0x2000 | 0x4000 | 0x8000 is
// 0xF000, the mask for all of them. The guard tests only CBRS_LEFT, so the group is defined or
// skipped as a whole.
#define CBRS_ALIGN_LEFT 0x1000L
#define CBRS_ALIGN_TOP 0x2000L
#define CBRS_ALIGN_RIGHT 0x4000L
#define CBRS_ALIGN_BOTTOM 0x8000L
#define CBRS_ALIGN_ANY 0xF000L
#define CBRS_LEFT (CBRS_ALIGN_LEFT)
#define CBRS_RIGHT (CBRS_ALIGN_RIGHT)
#define CBRS_TOP (CBRS_ALIGN_TOP)
#define CBRS_BOTTOM (CBRS_ALIGN_BOTTOM)
#endif
#define ID_APP_ABOUT 0xE140
#define ID_APP_EXIT 0xE141
#define ID_FILE_NEW 0xE100
#define ID_FILE_OPEN 0xE101
#define ID_FILE_PRINT_SETUP 0xE106
#define AFX_IDW_PANE_FIRST 0xE900
#define AFX_IDW_STATUS_BAR 0xE801
#define AFX_IDW_TOOLBAR 0xE800

// CDocument and CCreateContext hold pointers to these classes before their definitions appear,
// while views and frames in turn point back to documents.
class CView;
class CFrameWnd;

class CDocument : public CCmdTarget {
    DECLARE_DYNAMIC(CDocument)
public:
    CDocument() {}
    ~CDocument() override;
    const CString& GetTitle() const { return m_strTitle; }
    virtual void SetTitle(LPCSTR lpszTitle);
    const CString& GetPathName() const { return m_strPathName; }
    virtual BOOL IsModified() { return m_bModified; }
    virtual void SetModifiedFlag(BOOL bModified = TRUE) { m_bModified = bModified; }
    virtual BOOL OnNewDocument();
    virtual void DeleteContents() {}
    virtual void OnCloseDocument();
    void AddView(CView* pView);
    void RemoveView(CView* pView);
    // Views are walked by taking this position and passing it to GetNextView, which receives it by
    // reference so that it can move it on. Adding or removing views during the walk can upset the
    // position.
    POSITION GetFirstViewPosition() const;
    CView* GetNextView(POSITION& rPosition) const;
    void UpdateAllViews(CView* pSender, LPARAM lHint = 0, CObject* pHint = nullptr);
    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }
    CDocTemplate* m_pDocTemplate = nullptr;
    BOOL m_bAutoDelete = TRUE;

protected:
    CString m_strTitle;
    CString m_strPathName;
    BOOL m_bModified = FALSE;
    // Room for eight views, with m_nViews counting the used entries. These are plain pointers: a
    // view deletes itself in PostNcDestroy, so it has to leave this array before then.
    CView* m_views[8] = {};
    int m_nViews = 0;
};

// Passed through frame creation so the frame can make its view.
struct CCreateContext {
    const CRuntimeClass* m_pNewViewClass = nullptr;
    CDocument* m_pCurrentDoc = nullptr;
    CDocTemplate* m_pNewDocTemplate = nullptr;
    CView* m_pLastView = nullptr;
    CFrameWnd* m_pCurrentFrame = nullptr;
};

// Abstract because of OnDraw, which is why the class is declared DYNAMIC and not DYNCREATE. A
// concrete view needs DECLARE_DYNCREATE for a document template to create it from its runtime
// class.
class CView : public CWnd {
    DECLARE_DYNAMIC(CView)
public:
    CDocument* GetDocument() const { return m_pDocument; }
    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
    // The first refresh passes through OnUpdate with a null sender, no hint and a null object, so
    // an override of OnUpdate must accept these values.
    virtual void OnInitialUpdate() { OnUpdate(nullptr, 0, nullptr); }
    // Ignores the hint and repaints the entire view, erasing the background. Override it to
    // invalidate a smaller area when the hint says what changed.
    virtual void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) { Invalidate(TRUE); }
    virtual void OnDraw(CDC* pDC) = 0;
    virtual void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) {}
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    // The object dies with its window, so a view must be created with new and never deleted by
    // hand or placed on the stack. Pointers to it are invalid once the window is destroyed.
    void PostNcDestroy() override { delete this; }
    CDocument* m_pDocument = nullptr;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnDestroy();
    afx_msg void OnPaint();
    afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    DECLARE_MESSAGE_MAP()
};

class CFrameWnd : public CWnd {
    DECLARE_DYNCREATE(CFrameWnd)
public:
    CFrameWnd() {}
    BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle = WS_OVERLAPPEDWINDOW,
                const RECT& rect = rectDefault, CWnd* pParentWnd = nullptr, LPCSTR lpszMenuName = nullptr,
                DWORD dwExStyle = 0, CCreateContext* pContext = nullptr);
    // Creates the frame with the menu, icon and title of resource nIDResource.
    virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);
    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    // As with views, the frame frees itself after its window is gone, so it must live on the heap.
    void PostNcDestroy() override { delete this; }
    virtual void RecalcLayout(BOOL bNotify = TRUE);
    virtual void ActivateFrame(int nCmdShow = -1);
    virtual void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible);
    virtual BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext);
    CWnd* CreateView(CCreateContext* pContext, UINT nID = AFX_IDW_PANE_FIRST);
    CView* GetActiveView() const { return m_pViewActive; }
    void SetActiveView(CView* pViewNew, BOOL bNotify = TRUE);
    CDocument* GetActiveDocument();
    // A single-document frame has no child frames, so it is its own active frame.
    CFrameWnd* GetActiveFrame() { return this; }
    void SetTitle(LPCSTR lpszTitle);
    CString GetTitle() const;
    void SetMessageText(LPCSTR lpszText) {}
    void EnableDocking(DWORD dwDockStyle) {}
    static const CRect rectDefault;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnClose();
    afx_msg void OnDestroy();
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    // Returning TRUE tells Windows the background is done, which avoids flicker because the view
    // and panes cover the client area. Any area they leave uncovered keeps its old pixels.
    afx_msg BOOL OnEraseBkgnd(CDC* pDC) { return TRUE; }
    afx_msg void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
    DECLARE_MESSAGE_MAP()

    CView* m_pViewActive = nullptr;
    CCreateContext* m_pCreateContext = nullptr;
    HACCEL m_hAccelTable = nullptr;
    CString m_strTitle;
    UINT m_nIDResource = 0;
};

// Docking pane of the feature pack: a child window of the frame; the frame lays it out along
// the edge it is docked to.
class CDockablePane : public CWnd {
    DECLARE_DYNAMIC(CDockablePane)
public:
    virtual BOOL Create(LPCSTR lpszCaption, CWnd* pParentWnd, const RECT& rect, BOOL bHasGripper, UINT nID,
                        DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | CBRS_LEFT,
                        DWORD dwTabbedStyle = 0, DWORD dwControlBarStyle = 0);
    // Stores into the same field as DockToFrameWindow, so the last call wins. Call this first:
    // after docking to CBRS_ALIGN_LEFT (0x1000), enabling CBRS_ALIGN_ANY would overwrite the edge
    // with 0xF000. Neither call moves the window; the frame's layout does.
    void EnableDocking(DWORD dwAlignment) { m_dwDockAlignment = dwAlignment; }
    void DockToFrameWindow(DWORD dwAlignment) { m_dwDockAlignment = dwAlignment; }
    // Shows or hides at once; bDelay and bActivate have no effect. Nothing here tells the frame,
    // so call its RecalcLayout when the other windows should adapt.
    void ShowPane(BOOL bShow, BOOL bDelay, BOOL bActivate) { ShowWindow(bShow ? SW_SHOW : SW_HIDE); }
    BOOL IsVisible() const { return IsWindowVisible(); }
    DWORD m_dwDockAlignment = 0;
    // Unlike a view or frame, a pane does not delete itself. It can therefore be a member of the
    // frame class, where deleting it would be an error.
    void PostNcDestroy() override {}
};

class CFrameWndEx : public CFrameWnd {
    DECLARE_DYNCREATE(CFrameWndEx)
public:
    BOOL EnableDocking(DWORD dwDockStyle) { return TRUE; }
    void DockPane(CDockablePane* pBar, UINT nDockBarID = 0, LPCRECT lpRect = nullptr);
    BOOL EnableAutoHidePanes(DWORD dwDockStyle) { return TRUE; }
    void EnablePaneMenu(BOOL, UINT, LPCSTR, UINT, BOOL = FALSE, BOOL = FALSE) {}
    void RecalcLayout(BOOL bNotify = TRUE) override;
protected:
    // Up to eight docked panes, with m_nPanes counting them. The class declares no destructor that
    // would free them, so each pane stays with its owner and must outlive its use by the frame.
    CDockablePane* m_panes[8] = {};
    int m_nPanes = 0;
};

class CDocTemplate : public CCmdTarget {
    DECLARE_DYNAMIC(CDocTemplate)
public:
    // Keeps one resource ID and three runtime classes, from which a document, its frame and its
    // view can be created by name of class alone. The document, frame and view classes therefore
    // need dynamic creation support.
    CDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass, const CRuntimeClass* pFrameClass,
                 const CRuntimeClass* pViewClass);
    virtual CDocument* OpenDocumentFile(LPCSTR lpszPathName, BOOL bMakeVisible = TRUE) = 0;
    virtual CDocument* CreateNewDocument();
    virtual CFrameWnd* CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther);
    virtual void InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible = TRUE);
    UINT m_nIDResource;
    const CRuntimeClass* m_pDocClass;
    const CRuntimeClass* m_pFrameClass;
    const CRuntimeClass* m_pViewClass;
};

class CSingleDocTemplate : public CDocTemplate {
    DECLARE_DYNAMIC(CSingleDocTemplate)
public:
    CSingleDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass, const CRuntimeClass* pFrameClass,
                       const CRuntimeClass* pViewClass)
        : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass) {}
    ~CSingleDocTemplate() override;
    CDocument* OpenDocumentFile(LPCSTR lpszPathName, BOOL bMakeVisible = TRUE) override;
    // The one document of the program, null before any exists. Opening another file has to reckon
    // with this object instead of adding a second document.
    CDocument* m_pOnlyDoc = nullptr;
};

