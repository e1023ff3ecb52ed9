// The market-maker lists' context menu as a trader sees it: renamed by the language file shipped
// beside the program, every item reads a text (a blank row there may close every position).
#include <gtest/gtest.h>

#include <string>

#include "afxwin.h"
#include "orderlistdlg.h"
#include "tradetexttable.h"

namespace {

std::string ProgramFolder() {
    char path[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder = path;
    return folder.substr(0, folder.find_last_of("\\/") + 1);
}

TEST(MmListMenu, EveryItemReadsTheShippedText) {
    trade::CTradeTextTable table;
    ASSERT_EQ(table.LoadFile(ProgramFolder() + "language.dat"), 0);
    HMENU whole = ::LoadMenuA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(trade::COrderListDlg::IDR_MENU));
    ASSERT_NE(whole, nullptr);
    HMENU popup = ::GetSubMenu(whole, 0);
    ASSERT_NE(popup, nullptr);
    trade::ApplyMenuTexts(0, table, [popup](int id, const std::string& text) {
        return ::ModifyMenuA(popup, id, MF_BYCOMMAND | MF_STRING, id, text.c_str()) != FALSE;
    });
    ASSERT_EQ(::GetMenuItemCount(popup), 7);
    for (int i = 0; i < ::GetMenuItemCount(popup); ++i) {
        char text[128] = {};
        ::GetMenuStringA(popup, i, text, sizeof text, MF_BYPOSITION);
        EXPECT_STRNE(text, "") << "item " << i << " (command " << ::GetMenuItemID(popup, i) << ")";
    }
    // In trade mode 1 the modify item reads text 1036 for a position and 1037 for a pending order.
    EXPECT_NE(table.GetText(1036), "");
    EXPECT_NE(table.GetText(1037), "");
    ::DestroyMenu(whole);
}

}  // namespace
