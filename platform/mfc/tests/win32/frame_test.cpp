// The single-document start-up: the template builds frame, view and document; commands go
// view -> document -> frame -> application; menu items are updated through CCmdUI; closing
// the main frame ends the message loop.
#include "afxwin.h"
#include "test_resource.h"
#include "yav_gui_test.h"

#include <gtest/gtest.h>

namespace {

int g_viewCommands, g_docCommands, g_appCommands, g_initialUpdates;

class CTestDoc : public CDocument {
    DECLARE_DYNCREATE(CTestDoc)
public:
    int newDocuments = 0;
    BOOL OnNewDocument() override {
        ++newDocuments;
        return CDocument::OnNewDocument();
    }
protected:
    afx_msg void OnDocCommand() { ++g_docCommands; }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CTestDoc, CDocument)
BEGIN_MESSAGE_MAP(CTestDoc, CDocument)
    ON_COMMAND(ID_CMD_DOC, &CTestDoc::OnDocCommand)
    ON_COMMAND(ID_CMD_VIEW, &CTestDoc::OnDocCommand) // shadowed by the view's handler
END_MESSAGE_MAP()

class CTestView : public CView {
    DECLARE_DYNCREATE(CTestView)
public:
    void OnDraw(CDC* pDC) override {
        CRect rc;
        GetClientRect(&rc);
        pDC->FillSolidRect(&rc, RGB(255, 255, 255));
        pDC->TextOut(10, 10, CString("行情视图"));
    }
    CDocument* docAtCreate = nullptr;
    void OnInitialUpdate() override {
        ++g_initialUpdates;
        CView::OnInitialUpdate();
    }
protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs) {
        int r = CView::OnCreate(cs);
        docAtCreate = GetDocument(); // child pages built here may already use the document
        return r;
    }
    afx_msg void OnViewCommand() { ++g_viewCommands; }
    afx_msg void OnUpdateViewCommand(CCmdUI* pCmdUI) { pCmdUI->SetCheck(1); }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CTestView, CView)
BEGIN_MESSAGE_MAP(CTestView, CView)
    ON_WM_CREATE()
    ON_COMMAND(ID_CMD_VIEW, &CTestView::OnViewCommand)
    ON_UPDATE_COMMAND_UI(ID_CMD_VIEW, &CTestView::OnUpdateViewCommand)
END_MESSAGE_MAP()

class CTestFrame : public CFrameWndEx {
    DECLARE_DYNCREATE(CTestFrame)
};
IMPLEMENT_DYNCREATE(CTestFrame, CFrameWndEx)

class CTestApp : public CWinAppEx {
public:
    afx_msg void OnAppCommand() { ++g_appCommands; }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CTestApp, CWinAppEx)
    ON_COMMAND(ID_CMD_APP, &CTestApp::OnAppCommand)
END_MESSAGE_MAP()

UINT MenuState(CMenu* menu, UINT id) { return menu->GetMenuState(id, MF_BYCOMMAND); }

}  // namespace

TEST(SingleDocument, TemplateBuildsFrameViewDocumentAndRoutesCommands) {
    g_viewCommands = g_docCommands = g_appCommands = g_initialUpdates = 0;
    CTestApp app;
    ASSERT_EQ(AfxGetApp(), &app);
    app.AddDocTemplate(new CSingleDocTemplate(IDR_FRAME, RUNTIME_CLASS(CTestDoc), RUNTIME_CLASS(CTestFrame),
                                              RUNTIME_CLASS(CTestView)));
    CCommandLineInfo cmd;
    app.ParseCommandLine(cmd);
    ASSERT_TRUE(app.ProcessShellCommand(cmd));

    CTestFrame* frame = dynamic_cast<CTestFrame*>(AfxGetMainWnd());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(yavgui::TextOf(frame->m_hWnd), "行情交易系统"); // first field of the frame's string
    CView* view = frame->GetActiveView();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->IsKindOf(RUNTIME_CLASS(CTestView)));
    CTestDoc* doc = dynamic_cast<CTestDoc*>(frame->GetActiveDocument());
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->newDocuments, 1);
    EXPECT_EQ(static_cast<CTestView*>(view)->docAtCreate, doc);
    EXPECT_EQ(g_initialUpdates, 1);
    CRect client, viewRect;
    frame->GetClientRect(&client);
    view->GetClientRect(&viewRect);
    EXPECT_EQ(viewRect.Size(), client.Size()); // the view fills the frame

    struct Case {
        UINT id;
        int* counter;
    };
    const Case cases[] = {{ID_CMD_VIEW, &g_viewCommands}, {ID_CMD_DOC, &g_docCommands}, {ID_CMD_APP, &g_appCommands}};
    for (const Case& c : cases) {
        int before = *c.counter;
        frame->SendMessage(WM_COMMAND, MAKEWPARAM(c.id, 0), 0);
        EXPECT_EQ(*c.counter, before + 1) << c.id;
    }
    EXPECT_EQ(g_docCommands, 1); // the view's handler took ID_CMD_VIEW

    // Opening the menu updates its items: handled ones enabled, the update handler's check
    // shown, an item nobody handles greyed.
    CMenu* popup = frame->GetMenu()->GetSubMenu(0);
    ASSERT_NE(popup, nullptr);
    frame->SendMessage(WM_INITMENUPOPUP, (WPARAM)popup->m_hMenu, 0);
    EXPECT_TRUE(MenuState(popup, ID_CMD_VIEW) & MF_CHECKED);
    EXPECT_FALSE(MenuState(popup, ID_CMD_DOC) & MF_GRAYED);
    EXPECT_FALSE(MenuState(popup, ID_CMD_APP) & MF_GRAYED);
    EXPECT_TRUE(MenuState(popup, ID_CMD_NOBODY) & MF_GRAYED);

    frame->ShowWindow(SW_SHOW);
    frame->MoveWindow(20, 20, 400, 300);
    yavgui::SaveScreenshot(*frame, "single_document_frame");

    // Closing the main frame ends the program's loop.
    frame->SendMessage(WM_CLOSE);
    EXPECT_EQ(AfxGetMainWnd(), nullptr);
    MSG msg;
    EXPECT_TRUE(::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}
