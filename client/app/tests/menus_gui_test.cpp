// The program's context menus as a trader sees them: loaded from the program's resources and
// renamed by the shipped language file, every item reads a text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "afxwin.h"
#include "chartresource.h"
#include "languagetable.h"

namespace {

std::string ProgramFolder() {
    char path[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder = path;
    return folder.substr(0, folder.find_last_of("\\/") + 1);
}

std::string ItemText(HMENU menu, UINT item, UINT flag) {
    char buf[256] = {};
    ::GetMenuStringA(menu, item, buf, sizeof buf, flag);
    return buf;
}

// Every item that is not a separator has a text, in the submenus too.
void ExpectEveryItemNamed(HMENU menu, const std::string& where) {
    for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
        MENUITEMINFOA info = {};
        info.cbSize = sizeof info;
        info.fMask = MIIM_FTYPE | MIIM_SUBMENU | MIIM_ID;
        ASSERT_TRUE(::GetMenuItemInfoA(menu, i, TRUE, &info));
        if (info.fType & MFT_SEPARATOR) continue;
        EXPECT_NE(ItemText(menu, i, MF_BYPOSITION), "") << where << ", item " << i << " (command " << info.wID << ")";
        if (info.hSubMenu) ExpectEveryItemNamed(info.hSubMenu, where + "/" + std::to_string(i));
    }
}

class ProgramMenus : public ::testing::Test {
protected:
    void SetUp() override {
        // The language file the build ships beside the program.
        ASSERT_EQ(texts.LoadFile((ProgramFolder() + "language.dat").c_str()), 1);
    }
    // Popup `sub` of menu resource `id`, renamed as the program renames it (menu kind `kind`).
    HMENU Popup(int id, int sub, int kind) {
        HMENU whole = ::LoadMenuA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id));
        if (!whole) return nullptr;
        loaded.push_back(whole);
        HMENU popup = ::GetSubMenu(whole, sub);
        texts.ApplyMenuTexts(kind, popup);
        return popup;
    }
    void TearDown() override {
        for (HMENU m : loaded) ::DestroyMenu(m);
    }
    CLanguageTable texts;
    std::vector<HMENU> loaded;
};

TEST_F(ProgramMenus, EveryItemOfEveryContextMenuReadsAText) {
    struct SCase {
        int resource, sub, kind;
        const char* name;
    };
    const SCase cases[] = {
        {IDR_CHART_MENU, 0, 0, "chart analysis"}, {IDR_CHART_MENU, 1, 1, "indicator"},
        {IDR_CHART_MENU, 2, 2, "quote list"},     {IDR_CHART_MENU, 3, 3, "time-share chart"},
        {201, 0, 0, "main chart"},                {201, 2, 2, "main quote list"},
        {201, 3, 3, "main time-share"},           {201, 4, 4, "tray icon"},
    };
    for (const SCase& c : cases) {
        HMENU popup = Popup(c.resource, c.sub, c.kind);
        ASSERT_NE(popup, nullptr) << c.name;
        EXPECT_GT(::GetMenuItemCount(popup), 0) << c.name;
        ExpectEveryItemNamed(popup, c.name);
    }
}

TEST_F(ProgramMenus, TheChartKeepsAreaStatisticsAndTheQuoteListOpensOrdersAndCharts) {
    HMENU chart = Popup(IDR_CHART_MENU, 0, 0);
    ASSERT_NE(chart, nullptr);
    // Removed only when the language file leaves it empty; the shipped one names it.
    EXPECT_EQ(ItemText(chart, 26627, MF_BYCOMMAND), "区域统计");
    // The periods keep their names: no submenu caption lands on a plain item at its place.
    const struct { UINT position; int caption; } places[] = {{2, 10013}, {3, 10014}, {5, 10015}};
    for (const auto& p : places)
        EXPECT_NE(ItemText(chart, p.position, MF_BYPOSITION), static_cast<LPCSTR>(texts.GetMenuText(p.caption)));
    EXPECT_NE(ItemText(chart, 4, MF_BYPOSITION), "画线工具");

    HMENU list = Popup(IDR_CHART_MENU, 2, 2);
    ASSERT_NE(list, nullptr);
    for (UINT command : {24581u, 30209u, 30210u, 30211u, 30213u, 30214u})
        EXPECT_NE(ItemText(list, command, MF_BYCOMMAND), "") << command;

    HMENU tray = Popup(201, 4, 4);
    ASSERT_NE(tray, nullptr);
    EXPECT_NE(ItemText(tray, 30469, MF_BYCOMMAND), "");
}

}  // namespace
