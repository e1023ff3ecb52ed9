/*
 * Checks the main client's rules as plain calls, without creating a window: which tabs an access
 * mask shows, where the parts of the page lie, and what the funds strip writes and in which
 * colour. Most checks run tables of inputs and expected results. The colour test first applies a
 * skin, since the colour lookup takes just a colour number and depends on the skin in force.
 */
#include <gtest/gtest.h>

#include "mainclientlogic.h"
#include "skinattribute.h"

namespace {

// The flags in shown stand for the metals, spot, warehouse and funds tabs, in that order.
struct MaskCase {
    int mask;
    bool shown[4];
    int current;
    bool strip;
};

// Bits 0x1000, 0x100 and 0x10 bring in metals, spot and warehouse, and the first tab shown becomes
// current. Funds and the strip are hidden for exactly 0x1000: 0x3000 also shows metals alone of
// the three, yet keeps both.
TEST(MainClientLogic, TabsFollowTheAccessMask) {
    const MaskCase cases[] = {
        {0x1000, {true, false, false, false}, MAINTAB_METALS, false},
        {0x1100, {true, true, false, true}, MAINTAB_METALS, true},
        {0x110, {false, true, true, true}, MAINTAB_SPOT, true},
        {0x10, {false, false, true, true}, MAINTAB_WAREHOUSE, true},
        {0, {false, false, false, true}, MAINTAB_FUNDS, true},
        {0x1110, {true, true, true, true}, MAINTAB_METALS, true},
        {0x3000, {true, false, false, true}, MAINTAB_METALS, true},
    };
    for (const MaskCase& c : cases) {
        SCOPED_TRACE(c.mask);
        SMainTabs t = TabsForMask(c.mask);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(t.shown[i], c.shown[i]) << i;
        EXPECT_EQ(t.current, c.current);
        EXPECT_EQ(t.stripShown, c.strip);
    }
    // A later login with wider rights brings the funds tab and the strip back.
    SMainTabs first = TabsForMask(0x1000), later = TabsForMask(0x1110);
    EXPECT_FALSE(first.stripShown);
    EXPECT_TRUE(later.stripShown);
    EXPECT_TRUE(later.shown[3]);
}

// Position 1 puts the funds strip above the status bar: 700 - 30 = 670 is its bottom and 670 - 50
// = 620 its top. Position 2 lays out like 0. The strip is at least 1080 wide, even in an 800-pixel
// window, and the tab strip keeps its height of 500.
TEST(MainClientLogic, LayoutByFundsPositionAndWidth) {
    struct Case {
        int w, b, pos, mask;
        CRect strip, tabs, pages;
    } cases[] = {
        {1200, 700, 0, 0x1110, {0, 40, 1200, 90}, {0, 90, 22, 590}, {22, 90, 1200, 670}},
        {1200, 700, 1, 0x1110, {0, 620, 1200, 670}, {0, 40, 22, 540}, {22, 40, 1200, 620}},
        {800, 600, 0, 0x1110, {0, 40, 1080, 90}, {0, 90, 22, 590}, {22, 90, 800, 570}},
        {800, 600, 0, 0x1000, {0, 40, 1080, 90}, {0, 90, 22, 590}, {0, 90, 800, 570}},
        {800, 600, 2, 0x1000, {0, 40, 1080, 90}, {0, 90, 22, 590}, {0, 90, 800, 570}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.w * 10 + c.pos);
        SMainLayout l = MainClientLayout(c.w, c.b, c.pos, true, c.mask);
        EXPECT_EQ(l.fundsStrip, c.strip);
        EXPECT_EQ(l.tabStrip, c.tabs);
        EXPECT_EQ(l.pages, c.pages);
        EXPECT_EQ(l.toolbar, CRect(0, 0, c.w, 40));
        EXPECT_EQ(l.statusBar, CRect(0, c.b - 30, c.w, c.b));
    }
    // The fourth argument alone differs from the 0x1000 case above, and the pages leave the 22
    // pixels for the tabs again.
    EXPECT_EQ(MainClientLayout(800, 600, 0, false, 0x1000).pages.left, 22);
}

// Puts the label's id into the text, so the expected strings show which id each item asked for.
CString Label(int id) {
    CString s;
    s.Format("L%d", id);
    return s;
}

TEST(MainClientLogic, FundsItemsTextsAndColours) {
    SAccountRiskRecord r = {};
    SFundsItemText items[9];
    BuildFundsItems(r, &Label, items);
    EXPECT_EQ(items[0].text, CString("L1221\r\n0.00"));
    EXPECT_EQ(items[1].fundColour, 4);  // zero: value 1 and value 2 differ
    EXPECT_EQ(items[2].fundColour, 5);
    EXPECT_EQ(items[7].text, CString("L1225\r\n-.-%"));
    // Value 8 picks the second label and its colour: 0 gives 1228 in colour 3, 1 gives 1227 in
    // colour 5, 2 gives 1226 in colour 2.
    EXPECT_EQ(items[8].text, CString("L1273\r\nL1228"));
    EXPECT_EQ(items[8].fundColour, 3);
    // -1 marks an item without a fund colour.
    EXPECT_EQ(items[0].fundColour, -1);

    r.value[1] = -3.5;
    r.value[2] = 12.345;
    r.value[6] = 7;
    r.value[8] = 2;
    BuildFundsItems(r, &Label, items);
    EXPECT_EQ(items[1].text, CString("L1224\r\n-3.50"));
    EXPECT_EQ(items[1].fundColour, 3);
    EXPECT_EQ(items[2].fundColour, 2);
    EXPECT_EQ(items[6].text, CString("L1047\r\n7.00"));
    EXPECT_EQ(items[8].text, CString("L1273\r\nL1226"));
    EXPECT_EQ(items[8].fundColour, 2);

    const struct {
        double v;
        const char* text;
    } ratios[] = {{0.000001, "L1225\r\n-.-%"}, {0.0000011, "L1225\r\n0.00%"}, {0.1234, "L1225\r\n12.34%"},
                  {-1, "L1225\r\n-.-%"}};
    // The ratio must exceed 0.000001 to be shown: 0.0000011 passes and rounds to 0.00%, while the
    // limit itself and negative values give dashes.
    for (const auto& c : ratios) {
        r.value[7] = c.v;
        BuildFundsItems(r, &Label, items);
        EXPECT_EQ(items[7].text, CString(c.text)) << c.v;
    }
    r.value[8] = 1;
    BuildFundsItems(r, &Label, items);
    EXPECT_EQ(items[8].text, CString("L1273\r\nL1227"));
    EXPECT_EQ(items[8].fundColour, 5);
}

// Fund colours 2 to 5 counted from 0 are the fund table's rise, fall, unchanged and middle
// colours; the snow set's middle colour is the strip's own white and gives way to its label
// colour.
TEST(MainClientLogic, FundsItemColoursInEachSkin) {
    const struct {
        int skin;
        uint32_t colour[4];  // fund colours 2, 3, 4, 5 as drawn
    } sets[] = {
        {SKIN_DARK, {0xFFFF1414, 0xFF14FF14, 0xFFFFFFFF, 0xFFFFFFFF}},
        {SKIN_SILVER, {0xFFFF1414, 0xFF14FF14, 0xFF506476, 0xFF506476}},
        {SKIN_SNOW, {0xFFFF1414, 0xFF14FF14, 0xFF083552, 0xFF083552}},
    };
    for (const auto& set : sets) {
        ApplySkinTheme(set.skin, nullptr, nullptr);
        for (int n = 2; n <= 5; ++n) EXPECT_EQ(FundsItemColour(n), set.colour[n - 2]) << "skin " << set.skin << " colour " << n;
    }
}

}  // namespace
