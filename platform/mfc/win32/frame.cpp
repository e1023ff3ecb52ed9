// Single-document frame, view, document and template; command routing frame -> view ->
// document -> application; menu update requests through CCmdUI.
#include "afxwin.h"
#include "afx_internal.h"

// Creates and connects the parts of a single-document window, then keeps focus, layout and
// commands flowing between them. OpenDocumentFile makes the document, and CreateNewFrame puts it
// with the view class into a CCreateContext that travels through LoadFrame and Create to the
// frame's OnCreate, which builds the view. The view's own OnCreate reads the same context and
// joins the document. The frame's active view pointer then decides where focus and commands go
// first. Document and view point at each other, so the destruction of either one has to clear the
// link in the other.
IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)
IMPLEMENT_DYNAMIC(CView, CWnd)
IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)
IMPLEMENT_DYNCREATE(CFrameWndEx, CFrameWnd)
IMPLEMENT_DYNAMIC(CDockablePane, CWnd)
IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)
IMPLEMENT_DYNAMIC(CSingleDocTemplate, CDocTemplate)

const CRect CFrameWnd::rectDefault(CW_USEDEFAULT, CW_USEDEFAULT, 0, 0);

// ---- document
CDocument::~CDocument() {
    // Views may outlive the document; with the pointer cleared, their OnDestroy and OnCmdMsg no
    // longer reach into a deleted object.
    for (int i = 0; i < m_nViews; ++i) m_views[i]->m_pDocument = nullptr;
}

void CDocument::SetTitle(LPCSTR lpszTitle) { m_strTitle = lpszTitle; }

BOOL CDocument::OnNewDocument() {
    // A single document object is reused for each new document, so the old contents, path and
    // modified flag have to be reset here.
    DeleteContents();
    m_strPathName = "";
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDocument::OnCloseDocument() { DeleteContents(); }

void CDocument::AddView(CView* pView) {
    if (m_nViews < (int)(sizeof m_views / sizeof m_views[0])) m_views[m_nViews++] = pView;
    pView->m_pDocument = this;
}

void CDocument::RemoveView(CView* pView) {
    for (int i = 0; i < m_nViews; ++i) {
        if (m_views[i] == pView) {
            // Closes the gap so the used entries stay contiguous from 0 to m_nViews - 1, as the
            // loops over the views expect.
            for (int j = i + 1; j < m_nViews; ++j) m_views[j - 1] = m_views[j];
            --m_nViews;
            break;
        }
    }
    pView->m_pDocument = nullptr;
}

// A position is the view's index plus one, because index 0 as a pointer would look like the null
// that marks the end.
POSITION CDocument::GetFirstViewPosition() const { return m_nViews ? (POSITION)(INT_PTR)1 : nullptr; }

// Returns the view at the position and moves the position on. With two views, position 1 gives
// m_views[0] and becomes 2; position 2 gives m_views[1] and becomes null. An out-of-range position
// gives null.
CView* CDocument::GetNextView(POSITION& rPosition) const {
    int i = (int)(INT_PTR)rPosition - 1;
    CView* v = (i >= 0 && i < m_nViews) ? m_views[i] : nullptr;
    rPosition = (i + 1 < m_nViews) ? (POSITION)(INT_PTR)(i + 2) : nullptr;
    return v;
}

// The sender is skipped because it is expected to show its own change already; a null sender
// updates every registered view.
void CDocument::UpdateAllViews(CView* pSender, LPARAM lHint, CObject* pHint) {
    for (int i = 0; i < m_nViews; ++i)
        if (m_views[i] != pSender) m_views[i]->OnUpdate(pSender, lHint, pHint);
}

// ---- view
BEGIN_MESSAGE_MAP(CView, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_WM_MOUSEACTIVATE()
END_MESSAGE_MAP()

BOOL CView::PreCreateWindow(CREATESTRUCTA& cs) {
    if (!cs.lpszClass) {
        CWnd::PreCreateWindow(cs);
        cs.lpszClass = AFX_WNDFRAME_CLASS;
    }
    cs.style |= WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    return TRUE;
}

int CView::OnCreate(LPCREATESTRUCT lpcs) {
    if (CWnd::OnCreate(lpcs) == -1) return -1;
    auto* ctx = static_cast<CCreateContext*>(lpcs->lpCreateParams);
    // The context arrives only when the creator passed one; CreateView links the document
    // afterwards if that did not happen here.
    if (ctx && ctx->m_pCurrentDoc) ctx->m_pCurrentDoc->AddView(this);
    return 0;
}

void CView::OnDestroy() {
    // The frame must forget this view before it goes away, or focus and commands would still be
    // sent to it. No notification is sent, since the view is already being destroyed.
    if (CFrameWnd* f = GetParentFrame())
        if (f->GetActiveView() == this) f->SetActiveView(nullptr, FALSE);
    CWnd::OnDestroy();
    // Done last, so the document stays reachable during the base class handling and later
    // UpdateAllViews calls skip this view.
    if (m_pDocument) m_pDocument->RemoveView(this);
}

void CView::OnPaint() {
    // Must be constructed even if OnDraw paints nothing: BeginPaint validates the update region,
    // and without it WM_PAINT would keep coming.
    CPaintDC dc(this);
    OnDraw(&dc);
}

int CView::OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message) {
    int r = CWnd::OnMouseActivate(pDesktopWnd, nHitTest, message);
    // A click in a view makes it the active one, so the commands that follow are offered to it
    // first.
    if (CFrameWnd* f = GetParentFrame()) f->SetActiveView(this);
    return r;
}

BOOL CView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    // The document is asked only after the view has declined, so a view handler overrides one for
    // the same command in its document.
    return m_pDocument && m_pDocument->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// ---- frame
BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_WM_SETFOCUS()
    ON_WM_ERASEBKGND()
    ON_WM_INITMENUPOPUP()
END_MESSAGE_MAP()

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCTA& cs) {
    if (!cs.lpszClass) {
        CWnd::PreCreateWindow(cs);
        cs.lpszClass = AFX_WNDFRAME_CLASS;
    }
    // CreateNewFrame passes this framework flag inside the window style; it is removed here so it
    // does not reach the window itself.
    cs.style &= ~FWS_ADDTOTITLE;
    return TRUE;
}

BOOL CFrameWnd::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                       LPCSTR lpszMenuName, DWORD dwExStyle, CCreateContext* pContext) {
    HMENU menu = nullptr;
    if (lpszMenuName) menu = ::LoadMenuA(AfxFindResourceHandle(lpszMenuName, (LPCSTR)RT_MENU), lpszMenuName);
    m_strTitle = lpszWindowName ? lpszWindowName : "";
    // Valid only while CreateEx runs, because the context belongs to the caller; CreateNewFrame
    // keeps it on its stack.
    m_pCreateContext = pContext;
    BOOL ok = CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top, rect.right - rect.left,
                       rect.bottom - rect.top, pParentWnd->GetSafeHwnd(), menu, pContext);
    m_pCreateContext = nullptr;
    if (!ok && menu) ::DestroyMenu(menu);
    return ok;
}

// Uses one resource ID for the title string, menu, icon and accelerators. Only a failed window
// creation makes it return FALSE; a missing menu, icon or accelerator table is accepted.
BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext) {
    m_nIDResource = nIDResource;
    CString title;
    AfxLoadString(nIDResource, title);
    // The string resource of a document frame holds fields separated by newlines; the first is the title.
    int nl = title.Find('\n');
    // For example, "Editor\nDoc" has its newline at 6, which leaves "Editor"; a string without a
    // newline is used whole.
    if (nl >= 0) title = title.Left(nl);
    LPCSTR name = MAKEINTRESOURCEA(nIDResource);
    HINSTANCE hRes = AfxFindResourceHandle(name, (LPCSTR)RT_MENU);
    // The menu is looked up first and passed on only if it exists, so a frame without one can
    // still be created.
    LPCSTR menuName = ::FindResourceA(hRes, name, (LPCSTR)RT_MENU) ? name : nullptr;
    // OnCreate runs inside this call, so the view already exists when it returns. The icons have
    // to wait until here because they are sent to the window.
    if (!Create(nullptr, title, dwDefaultStyle, rectDefault, pParentWnd, menuName, 0, pContext)) return FALSE;
    HINSTANCE hIconRes = AfxFindResourceHandle(name, (LPCSTR)RT_GROUP_ICON);
    if (HICON icon = ::LoadIconA(hIconRes, name)) {
        SendMessage(WM_SETICON, ICON_BIG, (LPARAM)icon);
        SendMessage(WM_SETICON, ICON_SMALL, (LPARAM)icon);
    }
    HINSTANCE hAccRes = AfxFindResourceHandle(name, (LPCSTR)RT_ACCELERATOR);
    m_hAccelTable = ::LoadAcceleratorsA(hAccRes, name);
    return TRUE;
}

int CFrameWnd::OnCreate(LPCREATESTRUCT lpcs) {
    if (CWnd::OnCreate(lpcs) == -1) return -1;
    auto* ctx = static_cast<CCreateContext*>(lpcs->lpCreateParams);
    // Returning -1 from WM_CREATE makes Windows destroy the new window and the create call fail,
    // which LoadFrame reports as FALSE.
    if (!OnCreateClient(lpcs, ctx)) return -1;
    RecalcLayout();
    return 0;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext) {
    // The pane ID is how RecalcLayout finds the view again to size it.
    if (pContext && pContext->m_pNewViewClass) return CreateView(pContext, AFX_IDW_PANE_FIRST) != nullptr;
    return TRUE;
}

CWnd* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID) {
    CObject* obj = pContext->m_pNewViewClass->CreateObject();
    CWnd* view = dynamic_cast<CWnd*>(obj);
    if (!view) {
        // The class may have produced an object that is not a window; it has no handle yet, so it
        // is deleted directly.
        delete obj;
        return nullptr;
    }
    // An empty rectangle is enough, as the frame's OnCreate calls RecalcLayout once the view
    // exists.
    RECT rc = {0, 0, 0, 0};
    if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, rc, this, nID, pContext)) return nullptr; // PostNcDestroy freed it
    // A view whose OnCreate did not take the context still gets its document.
    if (CView* v = dynamic_cast<CView*>(view)) {
        if (pContext->m_pCurrentDoc && !v->m_pDocument) pContext->m_pCurrentDoc->AddView(v);
        // The first view becomes active by direct assignment, so OnActivateView is not called for
        // it here.
        if (!m_pViewActive) m_pViewActive = v;
    }
    return view;
}

void CFrameWnd::RecalcLayout(BOOL) {
    if (!m_hWnd) return;
    RECT rc;
    ::GetClientRect(m_hWnd, &rc);
    if (HWND pane = ::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST))
        ::SetWindowPos(pane, nullptr, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

void CFrameWnd::OnSize(UINT nType, int cx, int cy) {
    CWnd::OnSize(nType, cx, cy);
    // A minimized frame has no useful client area, and laying out then would shrink the view to
    // nothing.
    if (nType != SIZE_MINIMIZED) RecalcLayout();
}

void CFrameWnd::OnClose() {
    CWinApp* app = AfxGetApp();
    if (app && app->m_pMainWnd == this) {
        DestroyWindow();
        return;
    }
    DestroyWindow();
}

void CFrameWnd::OnDestroy() {
    CWnd::OnDestroy();
    CWinApp* app = AfxGetApp();
    if (app && app->m_pMainWnd == this) {
        // Cleared before quitting, so later code does not find a main window that is being
        // destroyed. Closing any other frame does not end the application.
        app->m_pMainWnd = nullptr;
        ::PostQuitMessage(0);
    }
}

void CFrameWnd::OnSetFocus(CWnd* pOldWnd) {
    // The frame itself takes no typing; when it gets the focus, for example on activation, it
    // hands it to the active view.
    if (m_pViewActive && m_pViewActive->m_hWnd) m_pViewActive->SetFocus();
    else CWnd::OnSetFocus(pOldWnd);
}

void CFrameWnd::SetActiveView(CView* pViewNew, BOOL bNotify) {
    CView* old = m_pViewActive;
    if (old == pViewNew) return;
    // Changed before the notifications, so a handler asking for the active view already gets the
    // new one. The old view is told first, then the new one.
    m_pViewActive = pViewNew;
    if (bNotify) {
        if (old) old->OnActivateView(FALSE, pViewNew, old);
        if (pViewNew) pViewNew->OnActivateView(TRUE, pViewNew, old);
    }
}

CDocument* CFrameWnd::GetActiveDocument() { return m_pViewActive ? m_pViewActive->GetDocument() : nullptr; }

void CFrameWnd::SetTitle(LPCSTR lpszTitle) { m_strTitle = lpszTitle; }
CString CFrameWnd::GetTitle() const { return m_strTitle; }

void CFrameWnd::ActivateFrame(int nCmdShow) {
    // -1 means no particular state was asked for: a minimized frame is restored and any other is
    // just shown.
    if (nCmdShow == -1) nCmdShow = IsIconic() ? SW_RESTORE : SW_SHOW;
    ShowWindow(nCmdShow);
    BringWindowToTop();
}

void CFrameWnd::InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible) {
    if (m_pViewActive) m_pViewActive->OnInitialUpdate();
    if (bMakeVisible) {
        CWinApp* app = AfxGetApp();
        // The main window is first shown in the state requested at program start, for example
        // maximized; other frames use the default of -1.
        ActivateFrame(app && app->m_pMainWnd == this ? app->m_nCmdShow : -1);
    }
}

BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg) {
    if (m_hAccelTable && pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST)
        return ::TranslateAcceleratorA(m_hWnd, m_hAccelTable, pMsg);
    return FALSE;
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    // The view passes the command on to its document, so both come before the frame, and the
    // application is asked last. The first handler found ends the search.
    if (m_pViewActive && m_pViewActive->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    CWinApp* app = AfxGetApp();
    return app && app->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CFrameWnd::OnInitMenuPopup(CMenu* pPopupMenu, UINT, BOOL bSysMenu) {
    // The system menu belongs to Windows and its items have no command handlers here.
    if (bSysMenu) return;
    CCmdUI ui;
    ui.m_pMenu = pPopupMenu;
    ui.m_nIndexMax = (UINT)pPopupMenu->GetMenuItemCount();
    for (ui.m_nIndex = 0; ui.m_nIndex < ui.m_nIndexMax; ++ui.m_nIndex) {
        ui.m_nID = pPopupMenu->GetMenuItemID((int)ui.m_nIndex);
        if (ui.m_nID == 0 || ui.m_nID == (UINT)-1) continue; // separators and sub-menus
        // Sends the update request along the same OnCmdMsg route as the command. TRUE lets an item
        // without any handler be greyed out.
        ui.DoUpdate(this, TRUE);
    }
}

// ---- docking pane and feature-pack frame
BOOL CDockablePane::Create(LPCSTR lpszCaption, CWnd* pParentWnd, const RECT& rect, BOOL, UINT nID, DWORD dwStyle, DWORD,
                           DWORD) {
    // The docking edge is kept apart from the window style; CFrameWndEx::RecalcLayout reads it to
    // place the pane.
    m_dwDockAlignment = dwStyle & CBRS_ALIGN_ANY;
    DWORD style = (dwStyle & ~CBRS_ALIGN_ANY) | WS_CHILD;
    return CWnd::CreateEx(0, nullptr, lpszCaption, style, rect, pParentWnd, nID, nullptr);
}

void CFrameWndEx::DockPane(CDockablePane* pBar, UINT, LPCRECT) {
    // Docking the same pane twice must not list it twice, or it would take space from the client
    // area two times.
    for (int i = 0; i < m_nPanes; ++i)
        if (m_panes[i] == pBar) return;
    if (m_nPanes < (int)(sizeof m_panes / sizeof m_panes[0])) m_panes[m_nPanes++] = pBar;
    RecalcLayout();
}

// Each pane takes a strip off the remaining rectangle, so docking order matters. In an 800 by 600
// client area, a left pane 200 wide takes x 0 to 200; a top pane 30 high docked next spans x 200
// to 800, and the view gets 200,30 to 800,600.
void CFrameWndEx::RecalcLayout(BOOL) {
    if (!m_hWnd) return;
    RECT rc;
    ::GetClientRect(m_hWnd, &rc);
    // Visible panes take their own width or height from the edge they are docked to.
    for (int i = 0; i < m_nPanes; ++i) {
        CDockablePane* p = m_panes[i];
        // Hidden panes take no space, so the view grows into their place.
        if (!p->m_hWnd || !p->IsWindowVisible()) continue;
        RECT pr;
        p->GetWindowRect(&pr);
        // Only the size is used, so screen coordinates do no harm here.
        int w = pr.right - pr.left, h = pr.bottom - pr.top;
        RECT place = rc;
        switch (p->m_dwDockAlignment & CBRS_ALIGN_ANY) {
        case CBRS_ALIGN_RIGHT: place.left = rc.right - w; rc.right = place.left; break;
        case CBRS_ALIGN_TOP: place.bottom = rc.top + h; rc.top = place.bottom; break;
        case CBRS_ALIGN_BOTTOM: place.top = rc.bottom - h; rc.bottom = place.top; break;
        // Left alignment and panes without any alignment bits both land here.
        default: place.right = rc.left + w; rc.left = place.right; break;
        }
        p->MoveWindow(&place);
    }
    if (HWND pane = ::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST))
        ::SetWindowPos(pane, nullptr, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

// ---- document templates
CDocTemplate::CDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass, const CRuntimeClass* pFrameClass,
                           const CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource), m_pDocClass(pDocClass), m_pFrameClass(pFrameClass), m_pViewClass(pViewClass) {}

CDocument* CDocTemplate::CreateNewDocument() {
    CObject* obj = m_pDocClass ? m_pDocClass->CreateObject() : nullptr;
    CDocument* doc = dynamic_cast<CDocument*>(obj);
    if (!doc) {
        delete obj;
        return nullptr;
    }
    // Not yet stored in the template; OpenDocumentFile does that once a frame exists too.
    doc->m_pDocTemplate = this;
    return doc;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd*) {
    // A local is enough, because the frame and view are created before LoadFrame returns.
    CCreateContext ctx;
    ctx.m_pCurrentDoc = pDoc;
    ctx.m_pNewViewClass = m_pViewClass;
    ctx.m_pNewDocTemplate = this;
    CObject* obj = m_pFrameClass ? m_pFrameClass->CreateObject() : nullptr;
    CFrameWnd* frame = dynamic_cast<CFrameWnd*>(obj);
    if (!frame) {
        delete obj;
        return nullptr;
    }
    ctx.m_pCurrentFrame = frame;
    if (!frame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &ctx)) return nullptr; // deleted itself
    return frame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible) {
    pFrame->InitialUpdateFrame(pDoc, bMakeVisible);
}

CSingleDocTemplate::~CSingleDocTemplate() {
    if (m_pOnlyDoc && m_pOnlyDoc->m_bAutoDelete) delete m_pOnlyDoc;
}

// The first call creates document and frame; later calls reuse the document and take the frame
// from the application's main window.
CDocument* CSingleDocTemplate::OpenDocumentFile(LPCSTR, BOOL bMakeVisible) {
    CDocument* doc = m_pOnlyDoc;
    bool created = false;
    if (!doc) {
        doc = CreateNewDocument();
        if (!doc) return nullptr;
        created = true;
    }
    CWinApp* app = AfxGetApp();
    CFrameWnd* frame = nullptr;
    if (created) {
        frame = CreateNewFrame(doc, nullptr);
        if (!frame) {
            // The template has not recorded the document yet, so after this failure the next call
            // starts again from nothing.
            delete doc;
            return nullptr;
        }
        m_pOnlyDoc = doc;
        // Must happen before InitialUpdateFrame, which uses the application's start-up show state
        // only for the main window.
        if (app && !app->m_pMainWnd) app->m_pMainWnd = frame;
    } else if (app) {
        frame = dynamic_cast<CFrameWnd*>(app->m_pMainWnd);
    }
    if (!doc->OnNewDocument()) return nullptr;
    // Runs after OnNewDocument, so the view's first update sees the document in its reset state.
    if (frame) InitialUpdateFrame(frame, doc, bMakeVisible);
    return doc;
}
