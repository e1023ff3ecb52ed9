/*
 * Checks how CColorScheme turns its files into colours, fonts and a picture name. The list file
 * colorscheme.ini names the schemes and the current index, and the chosen entry leads to a .CLR
 * file whose items replace built-in defaults one at a time. Loading also hands two font
 * descriptions to a registered sink, which the tests catch in globals. The fixture gives a test
 * its own folder and a scheme object; files written afterwards count, because they are read on
 * loading.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "colorscheme.h"
#include "core_test_files.h"

namespace {

// Two descriptions arrive back to back in one block. The sink is a plain function without a
// context argument, so what it receives has to be kept in globals.
LOGFONTA g_handed[2];
int g_handedCount = 0;
void Sink(const void* block) {
    // Copied at once, so the checks do not depend on how long the block stays valid.
    std::memcpy(g_handed, block, sizeof g_handed);
    ++g_handedCount;
}

class ColorSchemeTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = TestFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
        scheme.reset(new CColorScheme(folder.c_str()));
        // The object decides where its interface folder lies, so it has to exist before a test can
        // write files there.
        iface = scheme->GetInterfaceFolder().GetString();
        g_handedCount = 0;
        CColorScheme::SetInterfaceFontSink(Sink);
    }
    void TearDown() override {
        // Later tests must not reach this sink through the process-wide setting.
        CColorScheme::SetInterfaceFontSink(nullptr);
        scheme.reset();
        RemoveFolder(folder);
    }
    std::string folder, iface;
    std::unique_ptr<CColorScheme> scheme;
};

// An entry reads index=name,file. CURRENT refers to the written index and not to the position:
// entry 2 ends up second in the parsed list.
const char kSchemeList[] =
    "[SCHEME]\r\n"
    "0=默认,default\r\n"
    "1=no comma here\r\n"
    "2=黑色方案,black\r\n"
    "\r\n"
    "3=too late,late\r\n"
    "[CURRENT]\r\n"
    "CURRENT=2\r\n";

TEST_F(ColorSchemeTest, SchemeFileOverridesDefaultsItemByItem) {
    WriteFile(iface + "colorscheme.ini", kSchemeList);
    WriteFile(iface + "black.CLR",
              "[COLOR]\r\n"
              "1=255,红底\r\n"
              "3=abc,坏数\r\n"
              "4=16777215\r\n"
              "5=1,一二三四五六七八九十一二三\r\n"
              "[FONT]\r\n"
              "1=9,1\r\n"  // before "11=", which also holds "1="
              "2=20,3,Arial,图形\r\n"
              "11=12,0,,空字体\r\n"
              "[PIC]\r\n"
              "PRICEBOARDPIC=board.png\r\n");
    ASSERT_EQ(scheme->LoadCurrentScheme(), 1);
    EXPECT_EQ(scheme->CurrentIndex, 2);

    // Entry 1 has no comma and entry 3 lies behind the empty line.
    ASSERT_EQ(scheme->GetSchemes().size(), 2u);
    EXPECT_EQ(scheme->GetSchemes()[1].index, 2);
    EXPECT_STREQ(scheme->GetSchemes()[1].name, "黑色方案");
    EXPECT_STREQ(scheme->GetSchemes()[1].file, "black");

    // Colours are written in decimal as COLORREF values with red in the low byte, so 255 becomes
    // 0x0000FF. A value that is no number gives 0, not the default. Item 2 is absent from the file
    // and keeps its default, and ids without an item, such as 14 or 0, give 0xFFFFFFFF.
    struct Case {
        int id;
        COLORREF colour;
    } colours[] = {
        {1, 0x0000FF},    {2, 0x0041E6},  {3, 0},         {4, 0xFFFFFF}, {54, 0xC0C0C0},
        {53, 0x0000FF},   {14, 0xFFFFFFFF}, {34, 0xFFFFFFFF}, {0, 0xFFFFFFFF},
    };
    for (const Case& c : colours) EXPECT_EQ(scheme->GetColor(c.id), c.colour) << c.id;
    ASSERT_EQ(scheme->GetColorItems().size(), 47u);
    EXPECT_STREQ(scheme->GetColorItems()[0].name, "红底");
    EXPECT_STREQ(scheme->GetColorItems()[3].name, "下跌色");  // no name given: default stays
    // 24 bytes at most, cut between characters.
    EXPECT_STREQ(scheme->GetColorItems()[4].name, "一二三四五六七八九十一二");
    EXPECT_EQ(scheme->GetPriceBoardPicture(), "board.png");

    const SFontItem* f2 = scheme->FindFontItem(2);
    ASSERT_NE(f2, nullptr);
    EXPECT_EQ(f2->size, 20);
    EXPECT_EQ(f2->style, 3);
    EXPECT_STREQ(f2->face, "Arial");
    EXPECT_STREQ(f2->name, "图形");
    const SFontItem* f1 = scheme->FindFontItem(1);
    EXPECT_EQ(f1->size, 9);
    // The file gives this font only a size and a style, so the face is empty while the name keeps
    // its default.
    EXPECT_STREQ(f1->face, "");
    EXPECT_STREQ(f1->name, "列表字体");
    EXPECT_STREQ(scheme->FindFontItem(3)->face, "System");
#ifdef _WIN32
    EXPECT_NE(scheme->GetFont(3), nullptr);
#endif
    EXPECT_EQ(scheme->GetFont(7), nullptr);

    // The trade library got font 2 and font 11 (whose empty face means System 16 regular).
    ASSERT_EQ(g_handedCount, 1);
    // The size becomes a negative height. Style 3 combines bold (1) and italic (2), hence weight
    // 700 and the italic flag.
    EXPECT_EQ(g_handed[0].lfHeight, -20);
    EXPECT_EQ(g_handed[0].lfWeight, 700);
    EXPECT_EQ(g_handed[0].lfItalic, 1);
    EXPECT_STREQ(g_handed[0].lfFaceName, "Arial");
    // On a display whose system font is taller than 16 pixels a 15-pixel GB font stands in.
    bool replaced = std::strcmp(g_handed[1].lfFaceName, "GB321") == 0;
#ifndef _WIN32
    EXPECT_FALSE(replaced);
#endif
    EXPECT_STREQ(g_handed[1].lfFaceName, replaced ? "GB321" : "System");
    EXPECT_EQ(g_handed[1].lfHeight, replaced ? -15 : -16);
    EXPECT_EQ(g_handed[1].lfWeight, 400);
}

TEST_F(ColorSchemeTest, DefaultsWhenTheSchemeFileIsMissing) {
    WriteFile(iface + "colorscheme.ini", "[SCHEME]\n0=x,nofile\n");
    // Without a CURRENT section index 0 is used, and a missing .CLR file still counts as loaded,
    // with defaults throughout.
    ASSERT_EQ(scheme->LoadCurrentScheme(), 1);
    EXPECT_EQ(scheme->GetColor(1), 0x000000u);
    EXPECT_EQ(scheme->GetColor(47), 0x00FFFFu);
    ASSERT_EQ(scheme->GetFontItems().size(), 10u);
    EXPECT_STREQ(scheme->FindFontItem(2)->face, "Tohoma");
    // Font ids have gaps: the fifth item has id 6, so a position cannot serve as an id.
    EXPECT_EQ(scheme->GetFontItems()[4].id, 6);
    EXPECT_TRUE(scheme->GetPriceBoardPicture().IsEmpty());
}

TEST_F(ColorSchemeTest, NoCurrentSchemeMeansNoItems) {
    struct Case {
        const char* what;
        const char* list;  // null: no colorscheme.ini
    } cases[] = {
        {"no list file", nullptr},
        {"index without entry", "[SCHEME]\n0=a,b\n[CURRENT]\nCURRENT=5\n"},
        {"empty list", ""},
        {"garbage", "\xFF\xFE\x00\x01[[[=,,,"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The case without a list must come first, because the others leave their file in the
        // folder.
        if (c.list) WriteFile(iface + "colorscheme.ini", c.list);
        CColorScheme s(folder.c_str());
        EXPECT_EQ(s.LoadCurrentScheme(), 0);
        // A failed load leaves no items at all, not even the defaults.
        EXPECT_EQ(s.GetColor(1), 0xFFFFFFFFu);
        EXPECT_EQ(s.GetFont(1), nullptr);
        EXPECT_TRUE(s.GetColorItems().empty() && s.GetFontItems().empty());
    }
}

TEST_F(ColorSchemeTest, SwitchingSchemesSavesTheCurrentIndex) {
    WriteFile(iface + "colorscheme.ini", "[SCHEME]\r\n0=a,a\r\n1=b,b\r\n[CURRENT]\r\nCURRENT=0\r\n");
    WriteFile(iface + "b.CLR", "[COLOR]\r\n2=16711680,蓝\r\n");
    ASSERT_EQ(scheme->LoadCurrentScheme(), 1);
    EXPECT_EQ(scheme->LoadScheme(1, "b"), 1);
    // 16711680 is 0xFF0000, which is blue in a COLORREF.
    EXPECT_EQ(scheme->GetColor(2), 0xFF0000u);
    // Only the number after CURRENT= changes; the rest of the file stays byte for byte.
    EXPECT_EQ(ReadFile(iface + "colorscheme.ini"), "[SCHEME]\r\n0=a,a\r\n1=b,b\r\n[CURRENT]\r\nCURRENT=1\r\n");
    EXPECT_EQ(scheme->LoadScheme(1, "b"), 0);  // unchanged index
    // The first load, the switch and the repeated call handed the fonts on once each, so a result
    // of 0 for an unchanged index does not mean that nothing was loaded.
    EXPECT_EQ(g_handedCount, 3);

    // A list without the CURRENT section gets it written (it used to be dropped silently).
    WriteFile(iface + "colorscheme.ini", "[SCHEME]\r\n0=a,a\r\n1=b,b\r\n");
    CColorScheme s(folder.c_str());
    ASSERT_EQ(s.LoadCurrentScheme(), 1);
    EXPECT_EQ(s.LoadScheme(1, "b"), 1);
    EXPECT_EQ(ReadFile(iface + "colorscheme.ini"), "[SCHEME]\r\n0=a,a\r\n1=b,b\r\n[CURRENT]\r\nCURRENT=1\r\n");

    // Without the list file nothing is handed on or saved.
    std::remove((iface + "colorscheme.ini").c_str());
    EXPECT_EQ(s.LoadScheme(0, "a"), 0);
    // The index changes in memory although the call returns 0.
    EXPECT_EQ(s.CurrentIndex, 0);
    EXPECT_FALSE(FileExists(iface + "colorscheme.ini"));
}

// The style is a sum of bits: 1 bold, 2 italic, 4 underlined, so 6 gives italic and underlined at
// normal weight. An empty face discards size and style too: 30 and 7 turn into System 16 regular.
// A face name of 34 characters is cut to 31, since the field holds 32 with its terminator.
TEST(SchemeFontTest, DescriptionsFollowSizeStyleAndFace) {
    struct Case {
        int size, style;
        const char* face;
        LONG height, weight;
        BYTE italic, underline;
        const char* wantFace;
    } cases[] = {
        {14, 1, "System", -14, 700, 0, 0, "System"},
        {12, 6, "Arial", -12, 400, 1, 1, "Arial"},
        {30, 7, "", -16, 400, 0, 0, "System"},
        {10, 0, "0123456789012345678901234567890123", -10, 400, 0, 0, "0123456789012345678901234567890"},
    };
    for (const Case& c : cases) {
        LOGFONTA lf = BuildSchemeLogFont(c.size, c.face, c.style);
        EXPECT_EQ(lf.lfHeight, c.height);
        EXPECT_EQ(lf.lfWeight, c.weight);
        EXPECT_EQ(lf.lfItalic, c.italic);
        EXPECT_EQ(lf.lfUnderline, c.underline);
        EXPECT_EQ(lf.lfCharSet, 1);
        EXPECT_EQ(lf.lfOutPrecision, 2);
        EXPECT_STREQ(lf.lfFaceName, c.wantFace);
    }
}

// Works on the process-wide instance, not on a fixture's object, and releases it so that later
// tests do not inherit it.
TEST(ColorSchemeInstance, CreatedOnceAndFreedOnRequest) {
    CColorScheme* a = CColorScheme::Instance();
    EXPECT_EQ(CColorScheme::Instance(), a);
    CColorScheme::DestroyInstance();
    CColorScheme::DestroyInstance();  // a second release is harmless
}

}  // namespace
