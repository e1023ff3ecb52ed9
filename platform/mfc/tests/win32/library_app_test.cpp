// A library's own application object: initialised inside LoadLibrary with the library's
// resources, never taken for the program's application, ended by FreeLibrary.
#include "afxwin.h"

#include <gtest/gtest.h>

#include <string>

namespace {
template <class F>
F Proc(HMODULE lib, const char* name) {
    return reinterpret_cast<F>(reinterpret_cast<void*>(::GetProcAddress(lib, name)));
}
}  // namespace

TEST(LibraryApp, InitialisedOnLoadWithItsOwnResourcesAndEndedOnFree) {
    HINSTANCE before = AfxGetResourceHandle();
    HMODULE lib = ::LoadLibraryA("MfcTestLibApp.dll");
    ASSERT_NE(lib, nullptr);
    auto initCount = Proc<int (*)()>(lib, "LibInitCount");
    auto resourceAtInit = Proc<HINSTANCE (*)()>(lib, "LibResourceAtInit");
    auto libApp = Proc<CWinApp* (*)()>(lib, "LibApp");
    auto setExitCounter = Proc<void (*)(int*)>(lib, "LibSetExitCounter");
    auto dialogCaption = Proc<BOOL (*)(char*, int)>(lib, "LibDialogCaption");
    ASSERT_TRUE(initCount && resourceAtInit && libApp && setExitCounter && dialogCaption);

    EXPECT_EQ(initCount(), 1);
    EXPECT_EQ(resourceAtInit(), (HINSTANCE)lib);
    EXPECT_NE(AfxGetApp(), libApp()); // a library's object is never the program's application
    EXPECT_EQ(libApp()->m_hInstance, (HINSTANCE)lib);
    EXPECT_EQ(AfxGetResourceHandle(), before);

    char caption[64] = {};
    ASSERT_TRUE(dialogCaption(caption, sizeof caption));
    EXPECT_STREQ(caption, "库对话框"); // the library's template, not the program's dialog 100
    EXPECT_EQ(AfxGetResourceHandle(), before);

    // The library's window finds the library's dialog on a message the program sends, outside
    // any of the library's exports; the program's resources are current again afterwards.
    auto createWindow = Proc<HWND (*)()>(lib, "LibCreateWindow");
    ASSERT_TRUE(createWindow);
    HWND window = createWindow();
    ASSERT_NE(window, nullptr);
    char fromMessage[64] = {};
    EXPECT_TRUE(::SendMessageA(window, WM_APP, 0, reinterpret_cast<LPARAM>(fromMessage)));
    EXPECT_STREQ(fromMessage, "库对话框");
    EXPECT_EQ(AfxGetResourceHandle(), before);
    CDialog own;
    ASSERT_TRUE(own.Create(100));
    EXPECT_NE(own.GetSafeHwnd(), nullptr);
    char ownCaption[64] = {};
    own.GetWindowText(ownCaption, sizeof ownCaption);
    EXPECT_STRNE(ownCaption, "库对话框");
    own.DestroyWindow();
    ::DestroyWindow(window);

    int exits = 0;
    setExitCounter(&exits);
    ASSERT_TRUE(::FreeLibrary(lib));
    EXPECT_EQ(exits, 1);
}
