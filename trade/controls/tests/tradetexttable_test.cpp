/*
 * Checks how the text table reads its language file, keeps its contents after a failed load and
 * feeds flags, dialogs and menus, and how the host attributes take their background from a skin.
 * The file tests write a temporary file, load it and remove it. The dialog and menu tests use an
 * in-memory text map and record what the setter callback receives. The last test works on the
 * shared host attributes instance, so the order of its skin changes matters.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "hostattributes.h"
#include "tradetexttable.h"

using namespace trade;

namespace {

// Writes in binary mode so that the line ends reach the parser exactly as given. The caller
// removes the file.
std::string WriteTemp(const std::string& text) {
    std::string path = testing::TempDir() + "/trade_language_" + std::to_string(rand()) + ".dat";
    FILE* f = fopen(path.c_str(), "wb");
    fwrite(text.data(), 1, text.size(), f);
    fclose(f);
    return path;
}

}  // namespace

TEST(TradeTextTable, LoadsTheFirstTradeSectionLaterKeysWin) {
    std::string path = WriteTemp(
        "[MAIN]\n1141=main text\n"
        "[TRADE]\n1141=first\n1059=错误信息\n1141=second\nabc=no number\n"
        "[TRADE]\n1133=later section\n");
    CTradeTextTable t;
    ASSERT_EQ(t.LoadFile(path), 0);
    EXPECT_EQ(t.GetText(1141), "second");
    EXPECT_EQ(t.GetText(1059), "错误信息");
    EXPECT_EQ(t.GetText(0), "no number");  // a key that does not start with a digit is id 0
    EXPECT_EQ(t.GetText(1133), "");        // the second TRADE section is not read
    EXPECT_EQ(t.GetText(99999), "");
    remove(path.c_str());
}

TEST(TradeTextTable, MissingFileLeavesTheTableAsItWas) {
    std::string path = WriteTemp("[TRADE]\n1=OK\n");
    CTradeTextTable t;
    ASSERT_EQ(t.LoadFile(path), 0);
    // The file is deleted before the second load to make that load fail; text 1 from the first
    // load has to survive.
    remove(path.c_str());
    EXPECT_EQ(t.LoadFile(path), -1);
    EXPECT_EQ(t.GetText(1), "OK");
    EXPECT_EQ(t.Load("/no/such/folder"), -1);
    EXPECT_EQ(t.Count(), 1u);
}

TEST(TradeTextTable, FlagDialogAndMenuTexts) {
    CTradeTextMap m;
    m.Set(1186, "是");
    m.Set(1187, "否");
    m.Set(1, "确定");
    m.Set(2, "取消");
    m.Set(2013, "帐户历史查询");
    m.Set(2043, "all");
    EXPECT_EQ(GetFlagText("1", m), "是");
    // The match is exact, so a trailing space already turns the flag into a no.
    EXPECT_EQ(GetFlagText("1 ", m), "否");
    EXPECT_EQ(GetFlagText("", m), "否");

    struct Case {
        int dialog;
        std::map<int, std::string> want;
    } cases[] = {
        {7041, {{1, "确定"}, {2, "取消"}}},
        {7019, {{0, "帐户历史查询"}, {7224, ""}, {7225, ""}, {7226, ""}, {1, "确定"}, {2, "取消"}}},
    };
    // Dialog 7041 has no assignments and gets just the two buttons. Dialog 7019 also asks for
    // texts 2013 to 2016, and the three that the map lacks arrive as empty strings.
    for (const Case& c : cases) {
        std::map<int, std::string> got;
        ApplyDialogTexts(c.dialog, m, [&](int id, const std::string& t) {
            got[id] = t;
            return true;
        });
        EXPECT_EQ(got, c.want) << c.dialog;
    }
    std::map<int, std::string> menu;
    auto rec = [&](int id, const std::string& t) {
        menu[id] = t;
        return true;
    };
    ApplyMenuTexts(3, m, rec);
    EXPECT_TRUE(menu.empty());
    ApplyMenuTexts(1, m, rec);
    // All five items of the menu are set, although four of their texts are missing from the map.
    EXPECT_EQ(menu.size(), 5u);
    EXPECT_EQ(menu[32826], "all");
}

TEST(TradeTextTable, InterfaceBlockAndSkinBackground) {
    CTradeTextTable t;
    unsigned char in[120], out[120];
    // 7 is odd, so the 120 bytes all differ even after wrapping at 256 (i = 37 gives 3), and a
    // shifted copy would show.
    for (int i = 0; i < 120; ++i) in[i] = static_cast<unsigned char>(i * 7);
    t.SetInterfaceBlock(in);
    t.GetInterfaceBlock(out);
    EXPECT_EQ(memcmp(in, out, 120), 0);

    struct Skin : ISkinColours {
        bool hasList;
        bool GetColourFrom1(int id, int n, uint32_t& c) const override {
            if (id != SKIN_ATTR_LIST || n != 1 || !hasList) return false;
            c = 0xFF102030u;
            return true;
        }
    } noList, withList;
    noList.hasList = false;
    withList.hasList = true;
    CHostAttributes& h = CHostAttributes::Instance();
    // White holds until a skin supplies list colour 1; a skin without that colour changes nothing.
    EXPECT_EQ(h.Background(), 0xFFFFFFFFu);
    h.SetSkin(&noList);
    EXPECT_EQ(h.Background(), 0xFFFFFFFFu);
    EXPECT_EQ(h.Skin(), &noList);
    h.SetSkin(&withList);
    EXPECT_EQ(h.Background(), 0xFF102030u);
    // The skins are locals, so the host must let go of the pointer before they end. The colour
    // already taken stays.
    h.SetSkin(nullptr);
    EXPECT_EQ(h.Background(), 0xFF102030u);
    CHostAttributes::DestroyInstance();
}
