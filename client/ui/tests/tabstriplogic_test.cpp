/*
 * Checks a tab strip's layout, mouse states, paint choices and image ownership through a sink that
 * records its requests, and then the text helpers for double-byte characters. The mouse tests
 * start from Row, whose LayoutTabs call gives the tabs the rectangles that points are tested
 * against. Hovering and pressing set hotId; a release on a tab sends a command for selectedId,
 * which changes when press and release hit the same tab and otherwise stays.
 */
#include "tabstriplogic.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "gbktext.h"

namespace {

struct FakeSink : ITabStripSink {
    bool captured = false;
    int invalidations = 0;
    std::vector<std::pair<int, bool>> commands;
    void Capture() override { captured = true; }
    void ReleaseCapture() override { captured = false; }
    bool HasCapture() override { return captured; }
    void Invalidate() override { ++invalidations; }
    void InvalidateRect(const CRect&) override {}
    void PostCommand(int id, bool forward) override { commands.push_back({id, forward}); }
};

int g_freed = 0;
// Images here are heap ints behind a void pointer; the cast has to restore the type they were
// created with before delete.
void CountFree(void* image) {
    ++g_freed;
    delete static_cast<int*>(image);
}

// Three text tabs in a row, 80 x 30 each: A (1) at x 0..80, B (2) at 80..160, C (3) at 160..240.
struct Row {
    CTabStripLogic strip;
    FakeSink sink;
    Row() {
        strip.layout = 1;
        strip.tabHeight = 30;
        strip.AddTab(1, "行情");
        strip.AddTab(2, "交易");
        strip.AddTab(3, "资讯");
        strip.LayoutTabs(CRect(0, 0, 400, 30));
    }
};

const CPoint kA(40, 15), kB(120, 15), kOff(300, 15);

}  // namespace

TEST(TabStripLogic, AddingTabsIgnoresBadIdsCutsLongTextsAndOwnsImages) {
    g_freed = 0;
    {
        CTabStripLogic strip;
        // Set before the first image is added, since a refused image is freed inside the call.
        strip.imageDeleter = &CountFree;
        strip.AddTab(0, "零");
        strip.AddTab(-3, "负");
        strip.AddImageTabCell(0, "x", new int(1), 10, 10, 4);  // refused: its image is freed
        EXPECT_TRUE(strip.tabs.empty());
        EXPECT_EQ(g_freed, 1);

        std::string longText;
        for (int i = 0; i < 60; ++i) longText += "汉";
        strip.AddTab(5, longText.c_str());
        ASSERT_EQ(strip.tabs.size(), 1u);
        // The limit is 49 characters, not bytes: 49 double-byte characters take 98 bytes, and none
        // is split.
        EXPECT_EQ(GbkCharCount(strip.tabs[0]->text), 49);
        EXPECT_EQ(strip.tabs[0]->text.GetLength(), 98);
        EXPECT_EQ(strip.tabs[0]->colour, 0xFFBC009Eu);
        EXPECT_EQ(strip.tabs[0]->fontSize, 12);
        EXPECT_EQ(strip.tabs[0]->commandFlag, 1);

        strip.AddImageTabCell(6, "", new int(2), 160, 40, -2);
        EXPECT_EQ(strip.tabs[1]->frameCount, 0);
        strip.SetTabCommandEnabled(6, 0);
        strip.SetTabCommandEnabled(99, 0);  // no such tab: nothing
        EXPECT_EQ(strip.tabs[1]->commandFlag, 0);
        EXPECT_EQ(strip.tabs[0]->commandFlag, 1);
    }
    // One for the refused image and one for tab 6, whose image is freed when the strip leaves its
    // scope.
    EXPECT_EQ(g_freed, 2);
}

TEST(TabStripLogic, VerticalLayoutLeavesGapsForHiddenTabsOnlyWhenAsked) {
    for (int flag : {1, 0}) {
        SCOPED_TRACE(flag);
        CTabStripLogic strip;
        strip.tabHeight = 20;
        strip.tabWidth = 200;  // wider than the client: cut to it
        strip.hiddenTakeNoSlot = flag;
        strip.AddTab(1, "a");
        strip.AddTab(2, "b");
        strip.AddTab(3, "c");
        strip.tabs[1]->visible = 0;
        strip.LayoutTabs(CRect(10, 5, 110, 300));
        // Tab height 20 plus 10 makes 30, so y runs 5..35, and the width of 200 is cut to the
        // client's 100.
        EXPECT_EQ(strip.tabs[0]->rect, CRect(10, 5, 110, 35));
        EXPECT_TRUE(strip.tabs[1]->rect.IsRectEmpty());
        // With flag 1 the hidden tab takes no slot and the third starts at 35; with 0 its 30
        // pixels stay reserved, giving 65.
        EXPECT_EQ(strip.tabs[2]->rect.top, flag ? 35 : 65);
        EXPECT_EQ(strip.tabs[2]->rect.Height(), 30);
    }
    // Image tabs: a quarter of the image wide, image height plus the margins tall; in a row
    // one frame wide and the image's height.
    CTabStripLogic strip;
    strip.AddImageTabCell(1, "", new int(0), 160, 24, 4);
    strip.imageDeleter = &CountFree;
    strip.LayoutTabs(CRect(0, 0, 100, 100));
    EXPECT_EQ(strip.tabs[0]->rect, CRect(0, 0, 40, 34));
    strip.layout = 1;
    strip.tabs[0]->frameCount = 2;
    strip.LayoutTabs(CRect(0, 0, 100, 100));
    // The frame count divides the image's width: 160 / 2 = 80. In a row the height stays 24, where
    // the column layout above gave 24 + 10 = 34.
    EXPECT_EQ(strip.tabs[0]->rect, CRect(0, 0, 80, 24));
}

TEST(TabStripLogic, CompletedClickSelectsAndReportsTheTab) {
    Row r;
    r.strip.OnLButtonDown(kA, r.sink);
    EXPECT_EQ(r.strip.state, TABSTRIP_PRESSED);
    EXPECT_EQ(r.strip.hotId, 1);
    EXPECT_TRUE(r.sink.captured);
    r.strip.OnLButtonUp(kA, r.sink);
    EXPECT_EQ(r.strip.selectedId, 1);
    // The pointer is still over the tab after the release, so the strip goes back to hover and not
    // to idle.
    EXPECT_EQ(r.strip.state, TABSTRIP_HOT);
    EXPECT_EQ(r.sink.commands, (std::vector<std::pair<int, bool>>{{1, true}}));

    // Press on B, slide onto C and release: the selection stays, and is reported again.
    r.strip.tabs[0]->commandFlag = 0;
    r.strip.OnLButtonDown(kB, r.sink);
    r.strip.OnMouseMove(CPoint(200, 15), r.sink);
    r.strip.OnLButtonUp(CPoint(200, 15), r.sink);
    EXPECT_EQ(r.strip.selectedId, 1);
    EXPECT_EQ(r.strip.hotId, 3);
    // The false comes from commandFlag of tab 1, the selected tab, cleared above; tab 3 under the
    // pointer plays no part.
    EXPECT_EQ(r.sink.commands.back(), (std::pair<int, bool>{1, false}));

    // Release off every tab: no command, capture released, idle.
    size_t n = r.sink.commands.size();
    r.strip.OnLButtonDown(kB, r.sink);
    r.strip.OnLButtonUp(kOff, r.sink);
    EXPECT_EQ(r.sink.commands.size(), n);
    EXPECT_FALSE(r.sink.captured);
    EXPECT_EQ(r.strip.state, TABSTRIP_IDLE);
    EXPECT_EQ(r.strip.hotId, 0);
}

TEST(TabStripLogic, HoverFollowsTheMouseAndTheMarginsDoNotReact) {
    Row r;
    r.strip.margin = 5;
    r.strip.OnMouseMove(CPoint(40, 2), r.sink);  // inside the top margin
    EXPECT_EQ(r.strip.state, TABSTRIP_IDLE);
    r.strip.OnMouseMove(kA, r.sink);
    EXPECT_EQ(r.strip.state, TABSTRIP_HOT);
    EXPECT_EQ(r.strip.hotId, 1);
    int before = r.sink.invalidations;
    r.strip.OnMouseMove(CPoint(41, 15), r.sink);  // same tab: no repaint
    EXPECT_EQ(r.sink.invalidations, before);
    r.strip.OnMouseMove(kOff, r.sink);
    EXPECT_EQ(r.strip.state, TABSTRIP_IDLE);
    EXPECT_FALSE(r.sink.captured);
    r.strip.OnMouseMove(kB, r.sink);
    // Losing focus clears the hover although no move off the tab was seen.
    r.strip.OnKillFocus(r.sink);
    EXPECT_EQ(r.strip.hotId, 0);
}

TEST(TabStripLogic, DisabledStripIgnoresTheMouseAndPaintsTextTabsGrey) {
    Row r;
    r.strip.state = TABSTRIP_DISABLED;
    r.strip.OnMouseMove(kA, r.sink);
    r.strip.OnLButtonDown(kA, r.sink);
    r.strip.OnLButtonUp(kA, r.sink);
    EXPECT_EQ(r.strip.selectedId, 0);
    EXPECT_TRUE(r.sink.commands.empty());
    EXPECT_EQ(r.sink.invalidations, 0);
    for (STabItem* t : r.strip.tabs) EXPECT_EQ(r.strip.SkinPaintFor(*t).fill, 7);
    EXPECT_EQ(r.strip.LightPaintFor(*r.strip.tabs[0]).text, 0xFF9E9E9Eu);
}

TEST(TabStripLogic, PaintColoursFollowHoverSelectionAndState) {
    Row r;
    r.strip.selectedId = 2;
    struct Case {
        int state, hot, tab;
        int fill, text;
        bool grow;
        uint32_t lightFill, lightText;
    };
    // Tab 2 is selected in each case. Pressed and selected tabs share fill 6, hover alone gives 5
    // and a plain tab 4; the plain tab is also the one that grows.
    const Case cases[] = {
        {TABSTRIP_HOT, 2, 2, 6, 9, false, 0xFF5C66F9, 0xFFFFFFFF},     // hot and selected
        {TABSTRIP_HOT, 1, 1, 5, 9, false, 0xFFFFEED8, 0xFF1620BD},     // hot only
        {TABSTRIP_PRESSED, 1, 1, 6, 9, false, 0xFF5C66F9, 0xFFF4F4F4}, // pressed
        {TABSTRIP_HOT, 1, 2, 6, 10, false, 0xFF5C66F9, 0xFFF4F4F4},    // selected only
        {TABSTRIP_HOT, 1, 3, 4, 8, true, 0xFFE6EAED, 0xFF020202},      // neither
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        r.strip.state = c.state;
        r.strip.hotId = c.hot;
        const STabItem& tab = *r.strip.FindTab(c.tab);
        STabSkinPaint p = r.strip.SkinPaintFor(tab);
        EXPECT_EQ(p.fill, c.fill);
        EXPECT_EQ(p.text, c.text);
        EXPECT_EQ(p.grow, c.grow);
        STabLightPaint l = r.strip.LightPaintFor(tab);
        EXPECT_EQ(l.fill, c.lightFill);
        EXPECT_EQ(l.text, c.lightText);
    }
    r.strip.state = TABSTRIP_HOT;
    r.strip.hotId = 1;
    // The hot tab's frame number is the state itself, a tab merely selected shows 1 and the rest
    // 0.
    EXPECT_EQ(r.strip.LightImageFrame(*r.strip.FindTab(1)), TABSTRIP_HOT);
    EXPECT_EQ(r.strip.LightImageFrame(*r.strip.FindTab(2)), 1);
    EXPECT_EQ(r.strip.LightImageFrame(*r.strip.FindTab(3)), 0);
}

// The counts hold only if the literals are compiled as GBK, two bytes for each Chinese character.
TEST(GbkText, CountsDoubleByteCharactersAsOneAndCutsWithAnEllipsis) {
    EXPECT_EQ(GbkCharCount("ab汉字c"), 5);
    EXPECT_EQ(GbkCharCount(""), 0);
    EXPECT_STREQ(GbkLeft("汉字abc", 3), "汉字a");
    EXPECT_STREQ(GbkEllipsis("abcdefgh", 8), "abcdefgh");
    // Nine characters exceed 8, so 5 are kept and three dots fill up to 8. The Chinese text below
    // is cut the same way, to five characters and three dots.
    EXPECT_STREQ(GbkEllipsis("abcdefghi", 8), "abcde...");
    EXPECT_STREQ(GbkEllipsis("汉字汉字汉字汉字汉", 8), "汉字汉字汉...");
    const char truncated[] = {'a', (char)0xBA, 0};  // a lead byte without its trail
    // The letter is one character and the lone lead byte counts as one more, so the count ends at
    // the terminator.
    EXPECT_EQ(GbkCharCount(truncated), 2);
}
