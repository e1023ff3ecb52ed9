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
    // Its windows' handlers run with the program's resources current, and still find the
    // library's own menu.
    auto loadsItsMenu = Proc<BOOL (*)()>(lib, "LibLoadsItsMenuInAHandler");
    ASSERT_TRUE(loadsItsMenu);
    EXPECT_TRUE(loadsItsMenu());
    EXPECT_EQ(AfxGetResourceHandle(), before);

    int exits = 0;
    setExitCounter(&exits);
    ASSERT_TRUE(::FreeLibrary(lib));
    EXPECT_EQ(exits, 1);
}
