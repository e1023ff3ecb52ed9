// The language texts applied to real windows and menus.
#include <gtest/gtest.h>

#include <string>

#include "core_test_files.h"
#include "languagetable.h"

namespace {

std::string WindowText(HWND w) {
    char buf[256] = {};
    GetWindowTextA(w, buf, sizeof buf);
    return buf;
}

std::string MenuText(HMENU m, UINT id, UINT flags) {
    char buf[256] = {};
    GetMenuStringA(m, id, buf, sizeof buf, flags);
    return buf;
}

class LanguageGuiTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = TestFolder("language_gui");
        WriteFile(CLanguageTable::FilePath(folder.c_str()).GetString(),
                  "[MAIN]\n1=确定\n2=取消\n1011=旧密码\n152=修改密码\n20002=T2\n"
                  "\n[MENU]\n10071=刷新\n10013=周期\n10014=指标\n10015=画线\n10097=保留\n");
        ASSERT_EQ(table.LoadFile(CLanguageTable::FilePath(folder.c_str())), 1);
    }
    void TearDown() override { RemoveFolder(folder); }
    std::string folder;
    CLanguageTable table;
};

TEST_F(LanguageGuiTest, DialogControlsAndCaptionTakeTheirTexts) {
    HWND dlg = CreateWindowExA(0, "STATIC", "caption", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr,
                               GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(dlg, nullptr);
    auto child = [&](int id) {
        return CreateWindowExA(0, "STATIC", "old", WS_CHILD, 0, 0, 10, 10, dlg, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                               GetModuleHandleA(nullptr), nullptr);
    };
    HWND oldPwd = child(1011), label1012 = child(1012), ok = child(1096), cancel = child(2), other = child(5000);
    table.ApplyDialogTexts(152, dlg);
    EXPECT_EQ(WindowText(oldPwd), "旧密码");
    EXPECT_EQ(WindowText(label1012), "");  // a missing text blanks the label
    EXPECT_EQ(WindowText(ok), "确定");
    EXPECT_EQ(WindowText(cancel), "取消");
    EXPECT_EQ(WindowText(other), "old");
    EXPECT_EQ(WindowText(dlg), "修改密码");

    SetWindowTextA(dlg, "login");
    table.ApplyDialogTexts(110, dlg);  // the login dialog keeps its caption
    EXPECT_EQ(WindowText(dlg), "login");
    table.ApplyDialogTexts(152, nullptr);
    DestroyWindow(dlg);
}

TEST_F(LanguageGuiTest, ChartMenuRenamesKeepsSubmenusAndRemovesEmptyItems) {
    HMENU menu = CreatePopupMenu();
    AppendMenuA(menu, MF_STRING | MF_CHECKED, 24581, "refresh");
    AppendMenuA(menu, MF_STRING, 30209, "t2");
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
    EXPECT_NE(GetSubMenu(menu, 5), nullptr);
    EXPECT_EQ(GetMenuState(menu, 26448, MF_BYCOMMAND), static_cast<UINT>(-1));
    EXPECT_EQ(MenuText(menu, 26627, MF_BYCOMMAND), "保留");
    DestroyMenu(menu);
}

}  // namespace
