// The language texts applied to real windows, menus and the toolbar.
#include <gtest/gtest.h>

#include <string>

#include "core_test_files.h"
#include "languagetable.h"

#include <commctrl.h>

namespace {

// The zeroed buffer makes a failed call read as an empty string; texts are cut at 255 bytes.
std::string WindowText(HWND w) {
    char buf[256] = {};
    GetWindowTextA(w, buf, sizeof buf);
    return buf;
}

// A missing item also gives an empty string, so the tests check removal through GetMenuState
// instead.
std::string MenuText(HMENU m, UINT id, UINT flags) {
    char buf[256] = {};
    GetMenuStringA(m, id, buf, sizeof buf, flags);
    return buf;
}

class LanguageGuiTest : public ::testing::Test {
protected:
    // LoadFile gets its path directly, so the program folder plays no part here. A failed load is
    // a fatal assertion, and the test body is then skipped.
    void SetUp() override {
        folder = TestFolder("language_gui");
        WriteFile(CLanguageTable::FilePath(folder.c_str()).GetString(),
                  "[MAIN]\n1=确定\n2=取消\n1011=旧密码\n152=修改密码\n20002=T2\n"
                  "\n[MENU]\n10071=刷新\n10013=周期\n10014=指标\n10015=画线\n10097=保留\n10046=首页\n10045=退出\n");
        ASSERT_EQ(table.LoadFile(CLanguageTable::FilePath(folder.c_str())), 1);
    }
    void TearDown() override { RemoveFolder(folder); }
    std::string folder;
    CLanguageTable table;
};

TEST_F(LanguageGuiTest, DialogControlsAndCaptionTakeTheirTexts) {
    // A plain static window can play the dialog, since the texts are applied through child ids and
    // the window caption.
    HWND dlg = CreateWindowExA(0, "STATIC", "caption", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr,
                               GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(dlg, nullptr);
    // For a child window the menu argument carries the control id, widened through INT_PTR to
    // pointer size.
    auto child = [&](int id) {
        return CreateWindowExA(0, "STATIC", "old", WS_CHILD, 0, 0, 10, 10, dlg, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                               GetModuleHandleA(nullptr), nullptr);
    };
    // Control 1096 takes MAIN text 1, not a text of its own number. 5000 is not in the plan for
    // template 152, so it must keep "old".
    HWND oldPwd = child(1011), label1012 = child(1012), ok = child(1096), cancel = child(2), other = child(5000);
    table.ApplyDialogTexts(152, dlg);
    EXPECT_EQ(WindowText(oldPwd), "旧密码");
    EXPECT_EQ(WindowText(label1012), "");  // a missing text blanks the label
    EXPECT_EQ(WindowText(ok), "确定");
    EXPECT_EQ(WindowText(cancel), "取消");
    EXPECT_EQ(WindowText(other), "old");
    EXPECT_EQ(WindowText(dlg), "修改密码");

    // Template 110 has no caption in its plan, which differs from an empty caption: the first
    // leaves the window title alone, the second would blank it.
    SetWindowTextA(dlg, "login");
    table.ApplyDialogTexts(110, dlg);  // the login dialog keeps its caption
    EXPECT_EQ(WindowText(dlg), "login");
    table.ApplyDialogTexts(152, static_cast<HWND>(nullptr));
    DestroyWindow(dlg);
}

TEST_F(LanguageGuiTest, ChartMenuRenamesKeepsSubmenusAndRemovesEmptyItems) {
    HMENU menu = CreatePopupMenu();
    // Checked on purpose: the rename must change the text and keep the item's state.
    AppendMenuA(menu, MF_STRING | MF_CHECKED, 24581, "refresh");
    AppendMenuA(menu, MF_STRING, 30209, "t2");
    // These popups take positions 2 to 5, after the two commands. Their captions are set by
    // position, and they belong to the menu, so DestroyMenu frees them too.
    for (int i = 0; i < 4; ++i) AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(CreatePopupMenu()), "sub");
    AppendMenuA(menu, MF_STRING, 26448, "goes");    // MENU 10012 is empty
    AppendMenuA(menu, MF_STRING, 26627, "stays");   // MENU 10097 is set
    table.ApplyMenuTexts(0, menu);

    EXPECT_EQ(MenuText(menu, 24581, MF_BYCOMMAND), "刷新");
    EXPECT_EQ(GetMenuState(menu, 24581, MF_BYCOMMAND) & MF_CHECKED, static_cast<UINT>(MF_CHECKED));
    EXPECT_EQ(MenuText(menu, 30209, MF_BYCOMMAND), "T2");
    EXPECT_EQ(MenuText(menu, 2, MF_BYPOSITION), "周期");
    EXPECT_EQ(MenuText(menu, 3, MF_BYPOSITION), "指标");
    EXPECT_EQ(MenuText(menu, 4, MF_BYPOSITION), "画线工具");
    EXPECT_EQ(MenuText(menu, 5, MF_BYPOSITION), "画线");
    // The rename must not turn the popup into a plain item, which would cut off its submenu.
    EXPECT_NE(GetSubMenu(menu, 5), nullptr);
    EXPECT_EQ(GetMenuState(menu, 26448, MF_BYCOMMAND), static_cast<UINT>(-1));
    EXPECT_EQ(MenuText(menu, 26627, MF_BYCOMMAND), "保留");
    DestroyMenu(menu);

    // A chart popup without submenus: the items at positions 2 to 5 keep their own texts.
    HMENU periods = CreatePopupMenu();
    // Six plain commands, so positions 2 to 5 exist but open no submenu. Renaming by position
    // without checking for one would turn the third "period" into the caption of the first chart
    // submenu.
    for (UINT id : {26391u, 26392u, 26423u, 30015u, 30016u, 26882u}) AppendMenuA(periods, MF_STRING, id, "period");
    table.ApplyMenuTexts(0, periods);
    EXPECT_EQ(MenuText(periods, 2, MF_BYPOSITION), "period");
    EXPECT_EQ(MenuText(periods, 4, MF_BYPOSITION), "period");
    DestroyMenu(periods);
}

TEST_F(LanguageGuiTest, ToolbarButtonsTakeTheirTextsByIndex) {
    // Registers the toolbar window class; without it the creation below could fail.
    INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_BAR_CLASSES};
    InitCommonControlsEx(&icc);
    HWND frame = CreateWindowExA(0, "STATIC", "frame", WS_OVERLAPPEDWINDOW, 0, 0, 400, 100, nullptr, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
    HWND bar = CreateWindowExA(0, TOOLBARCLASSNAMEA, "", WS_CHILD | TBSTYLE_LIST, 0, 0, 400, 30, frame, nullptr,
                               GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(bar, nullptr);
    // Has to come before the buttons are added, because the toolbar learns the size of TBBUTTON
    // from it.
    SendMessageA(bar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    TBBUTTON buttons[7] = {};
    for (int i = 0; i < 7; ++i) {
        buttons[i].iBitmap = I_IMAGENONE;
        // Commands start at 500 so that they differ from the indexes: texts are set by index and
        // read back by command, 506 being index 6.
        buttons[i].idCommand = 500 + i;
        buttons[i].fsState = TBSTATE_ENABLED;
        buttons[i].fsStyle = BTNS_BUTTON | BTNS_SHOWTEXT;
    }
    ASSERT_TRUE(SendMessageA(bar, TB_ADDBUTTONSA, 7, reinterpret_cast<LPARAM>(buttons)));
    table.ApplyToolbarTexts(bar);
    auto text = [&](int command) {
        // The message takes no buffer size, so the buffer must be large enough for the longest
        // text.
        char buf[64] = {};
        SendMessageA(bar, TB_GETBUTTONTEXTA, command, reinterpret_cast<LPARAM>(buf));
        return std::string(buf);
    };
    EXPECT_EQ(text(500), "首页");  // button 0 <- MENU 10046
    EXPECT_EQ(text(506), "退出");  // button 6 <- MENU 10045
    EXPECT_EQ(text(503), "");      // MENU 10042 is absent
    table.ApplyToolbarTexts(nullptr);
    // Destroying the frame takes its child toolbar with it.
    DestroyWindow(frame);
}

}  // namespace
