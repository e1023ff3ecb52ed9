// The application's message loop: messages pass the PreTranslateMessage chain from the
// focused control up to the main window (an embedded page can swallow Enter), idle time frees
// temporary wrappers, closing the main window ends Run with ExitInstance's code.
#include "afxwin.h"
#include "afxcmn.h"
#include "test_resource.h"
#include "yav_gui_test.h"

#include <gtest/gtest.h>

namespace {

class CPage : public CDialog {
public:
    int swallowed = 0;
    CListCtrl list;
    BOOL PreTranslateMessage(MSG* pMsg) override {
        if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE)) {
            ++swallowed;
            return TRUE;
        }
        return CDialog::PreTranslateMessage(pMsg);
    }
protected:
    void DoDataExchange(CDataExchange* pDX) override { DDX_Control(pDX, IDC_PAGE_LIST, list); }
};

class CMainWnd : public CFrameWnd {
public:
    CPage page;
    int frameSawEnter = 0;
    BOOL PreTranslateMessage(MSG* pMsg) override {
        if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN) ++frameSawEnter;
        return CFrameWnd::PreTranslateMessage(pMsg);
    }
    void PostNcDestroy() override {} // a member of the test, not deleted
};

class CLoopApp : public CWinApp {
public:
    int exitCalls = 0;
    int ExitInstance() override {
        ++exitCalls;
        CWinApp::ExitInstance();
        return 7;
    }
};

}  // namespace

TEST(AppLoop, PreTranslateChainIdleAndExit) {
    CLoopApp app;
    ASSERT_EQ(AfxGetApp(), &app);
    CMainWnd frame;
    ASSERT_TRUE(frame.Create(nullptr, "主窗口", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 400, 300)));
    app.m_pMainWnd = &frame;
    ASSERT_TRUE(frame.page.Create(IDD_CHILD_PAGE, &frame));
    frame.page.ShowWindow(SW_SHOW);

    // The embedded page's list: Chinese texts in and out, selection walk.
    CListCtrl& list = frame.page.list;
    ASSERT_NE(list.m_hWnd, nullptr);
    list.InsertColumn(0, "商品", LVCFMT_LEFT, 80);
    list.InsertColumn(1, "价格", LVCFMT_RIGHT, 80);
    const char* names[] = {"黄金", "白银", "铂金"};
    for (int i = 0; i < 3; ++i) {
        list.InsertItem(i, names[i]);
        list.SetItemText(i, 1, "5123.50");
        list.SetItemData(i, (DWORD_PTR)(100 + i));
    }
    EXPECT_STREQ(list.GetItemText(1, 0), "白银");
    EXPECT_STREQ(list.GetItemText(2, 1), "5123.50");
    EXPECT_EQ(list.GetItemData(2), (DWORD_PTR)102);
    list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    list.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
    std::vector<int> selected;
    for (POSITION pos = list.GetFirstSelectedItemPosition(); pos;) selected.push_back(list.GetNextSelectedItem(pos));
    EXPECT_EQ(selected, (std::vector<int>{0, 2}));

    CWnd* temp = CWnd::FromHandle(::GetDesktopWindow());
    ASSERT_NE(temp, nullptr);
    list.SetFocus();
    ::PostMessageA(list.m_hWnd, WM_KEYDOWN, VK_RETURN, 1);
    ::PostMessageA(list.m_hWnd, WM_KEYDOWN, VK_DOWN, 1);
    ::PostMessageA(frame.m_hWnd, WM_CLOSE, 0, 0);
    int code = app.Run();

    EXPECT_EQ(code, 7);
    EXPECT_EQ(app.exitCalls, 1);
    EXPECT_EQ(frame.page.swallowed, 1);   // the page took Enter ...
    EXPECT_EQ(frame.frameSawEnter, 0);    // ... before the frame could see it
    EXPECT_EQ(frame.m_hWnd, nullptr);     // closed and unbound
    EXPECT_EQ(CWnd::FromHandlePermanent(::GetDesktopWindow()), nullptr);
}
