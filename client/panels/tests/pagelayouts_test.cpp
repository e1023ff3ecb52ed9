/*
 * Checks the arithmetic and state rules behind the spot page, web pane, status bar, toolbar, popup
 * menu and wheel scrolling without opening a window. The tests pass sizes or program state
 * straight to the functions and compare what comes back, mostly from tables of cases. They share
 * no data, but inside the popup test one state record is carried from step to step, so the order
 * of its lines matters.
 */
#include <gtest/gtest.h>

#include "dockwheel.h"
#include "pagelayouts.h"
#include "popupstate.h"

namespace {

// The height of 603 is odd on purpose of the check: a split page gives the chart 603 / 2 = 301 and
// the lower pane the remaining 302. A chart alone leaves the lower pane empty at the bottom edge,
// and a hidden chart has height 0.
TEST(SpotPageLayout, ModesAndDrag) {
    struct Case {
        int mode, flag;
        CRect chart, lower;
        bool chartShown, pick, host, web;
    } cases[] = {
        {0, 0, {0, 0, 800, 301}, {0, 301, 800, 603}, true, true, true, false},
        {3, 1, {0, 0, 800, 301}, {0, 301, 800, 603}, true, true, false, true},
        {5, 0, {0, 0, 800, 301}, {0, 301, 800, 603}, true, true, true, false},
        {1, 0, {0, 0, 800, 603}, {0, 603, 800, 603}, true, false, false, false},
        {4, 2, {0, 0, 800, 603}, {0, 603, 800, 603}, true, false, false, false},
        {2, 2, {0, 0, 800, 0}, {0, 0, 800, 603}, false, true, false, true},
        {2, 0, {0, 0, 800, 0}, {0, 0, 800, 603}, false, true, true, false},
    };
    for (const Case& c : cases) {
        // Mode and flag become one number in the failure text: mode 3 with flag 1 reads 31.
        SCOPED_TRACE(c.mode * 10 + c.flag);
        SSpotPageLayout l = SpotPageLayout(c.mode, c.flag, 800, 603);
        EXPECT_EQ(l.chart, c.chart);
        EXPECT_EQ(l.host, c.lower);
        EXPECT_EQ(l.web, c.lower);
        EXPECT_EQ(l.chartShown, c.chartShown);
        EXPECT_EQ(l.pickLower, c.pick);
        // Without pickLower the layout makes no choice between host and web, so their shown flags
        // are not compared.
        if (c.pick) {
            EXPECT_EQ(l.hostShown, c.host);
            EXPECT_EQ(l.webShown, c.web);
        }
    }
    SSpotPageLayout d = SpotPageAfterDrag(420, 800, 603);
    EXPECT_EQ(d.chart, CRect(0, 0, 800, 420));
    EXPECT_EQ(d.host, CRect(0, 420, 800, 603));

    // The two lists pin the range edges from both sides: 29983 and 30032 count as chart commands,
    // their neighbours 29982 and 30033 do not. The gap at 26391 and 26392 is pinned the same way.
    const int chart[] = {26385, 26390, 26393, 26395, 29983, 30032};
    const int other[] = {26368, 26384, 26391, 26392, 26396, 29982, 30033, 30208};
    for (int id : chart) EXPECT_TRUE(IsSpotChartCommand(id)) << id;
    for (int id : other) EXPECT_FALSE(IsSpotChartCommand(id)) << id;
}

TEST(WebPaneLayout, BrowserAndButtons) {
    SWebPaneLayout l = WebPaneLayout(CRect(0, 0, 400, 300));
    EXPECT_EQ(l.browser, CRect(5, 30, 395, 295));
    // The buttons are 16 wide with 5 between them, so each starts 21 left of the one before: 379,
    // 358, 337.
    EXPECT_EQ(l.close, CRect(379, 6, 395, 22));
    EXPECT_EQ(l.maximise, CRect(358, 6, 374, 22));
    EXPECT_EQ(l.minimise, CRect(337, 6, 353, 22));
    int mode = 0, flag = 0;
    EXPECT_TRUE(WebPaneButtonPage(7338, mode, flag));
    // Both results are compared as one number: 12 is mode 1 with flag 2.
    EXPECT_EQ(mode * 10 + flag, 12);
    EXPECT_TRUE(WebPaneButtonPage(7340, mode, flag));
    EXPECT_EQ(mode * 10 + flag, 22);
    EXPECT_TRUE(WebPaneButtonPage(7342, mode, flag));
    EXPECT_EQ(mode * 10 + flag, 42);
    EXPECT_FALSE(WebPaneButtonPage(7339, mode, flag));
}

// Stands in for the text lookup and returns the id itself, so the expected strings show which
// label was asked for and where it went.
CString Main(int id) {
    CString s;
    s.Format("<%d>", id);
    return s;
}

TEST(StatusBarLayout, PlacesAndUserText) {
    SStatusLayout l = StatusBarLayout(CRect(0, 0, 1000, 30));
    EXPECT_EQ(l.contact, CRect(16, 8, 316, 28));
    EXPECT_EQ(l.tradeLink, CRect(905, 8, 995, 28));
    EXPECT_EQ(l.quoteLink, CRect(815, 8, 905, 28));
    EXPECT_EQ(l.user, CRect(316, 8, 815, 28));
    // At 480 wide the quote link would start at 385 - 90 = 295, left of the contact's right edge
    // at 316. The user field must then shrink to width 0, not go negative.
    SStatusLayout narrow = StatusBarLayout(CRect(0, 0, 480, 30));
    EXPECT_EQ(narrow.user.Width(), 0);
    EXPECT_EQ(narrow.tradeLink, CRect(385, 8, 475, 28));

    // Outer spaces of the account are trimmed, and an empty last argument drops its label but
    // leaves the space after the name.
    EXPECT_EQ(StatusUserText(&Main, "  trader01 ", "Zhang", ""), CString("<10032>trader01 <10036>Zhang "));
    EXPECT_EQ(StatusUserText(&Main, "trader01", "Zhang", "A1"), CString("<10032>trader01 <10036>Zhang <10042>A1"));
    EXPECT_EQ(ToolbarAccountText(&Main, " t ", "Zhang"), CString("<10032>t <10036>Zhang"));
}

TEST(ToolbarLayout, ButtonsStopBeforeTheLabel) {
    // 900 wide: A = 599; boss key ends at 510, refresh would end at 612.
    SToolbarLayout l = ToolbarLayout(900, false, true);
    EXPECT_EQ(l.rect[0], CRect(2, 7, 102, 43));
    // Buttons are 100 wide in steps of 102. Button 1 is not placed and takes no slot, so button 2
    // moves up to 104; below, where button 1 is placed, it stands at 206.
    EXPECT_EQ(l.rect[2].left, 104);
    EXPECT_FALSE(l.placed[1]);
    const bool shown[] = {true, false, true, true, true, true, false, false, false, false};
    for (int i = 0; i < TOOLBAR_BUTTONS; ++i) EXPECT_EQ(l.shown[i], shown[i]) << kToolbarIds[i];
    EXPECT_EQ(l.rect[5].right, 510);
    EXPECT_EQ(l.label, CRect(599, 7, 899, 43));

    SToolbarLayout spot = ToolbarLayout(2000, true, true);
    EXPECT_EQ(spot.rect[1].left, 104);
    EXPECT_EQ(spot.rect[2].left, 206);
    EXPECT_EQ(spot.rect[8].left, 206 + 6 * 102);
    for (int i = 0; i < 9; ++i) EXPECT_TRUE(spot.shown[i]) << i;
    SToolbarLayout noMall = ToolbarLayout(2000, false, false);
    EXPECT_FALSE(noMall.placed[8]);
    EXPECT_FALSE(noMall.shown[8]);
}

TEST(PopupState, ItemsByProgramState) {
    SPopupState s;
    s.skinType = 1;
    EXPECT_EQ(PopupItemState(32865, s), 0);
    EXPECT_EQ(PopupItemState(32864, s), 1);
    EXPECT_EQ(PopupItemState(32866, s), 1);
    EXPECT_EQ(PopupItemState(57664, s), -1);
    // From here the same record goes on: the tab set last, and later quoteOnline, still hold when
    // the bank cases run.
    s.currentTab = 2;
    EXPECT_EQ(PopupItemState(24581, s), 0);
    EXPECT_EQ(PopupItemState(25091, s), 0);
    EXPECT_EQ(PopupItemState(30996, s), 1);
    s.currentTab = 1;
    EXPECT_EQ(PopupItemState(25095, s), 1);
    EXPECT_EQ(PopupItemState(24585, s), 0);
    EXPECT_EQ(PopupItemState(24579, s), 0);
    EXPECT_EQ(PopupItemState(30856, s), 1);
    s.quoteOnline = true;
    EXPECT_EQ(PopupItemState(24579, s), 1);
    EXPECT_EQ(PopupItemState(30856, s), 0);

    // Bank codes: withdraw/deposit, sign-up (not yet signed), sign-off (signed).
    struct Bank {
        bool in;
        char c;
        int sign;
        int funds, signUp, signOff;
    } banks[] = {
        {true, '7', 0, 1, 1, 0}, {true, '7', 1, 1, 0, 1}, {true, 'A', 1, 1, 0, 1}, {true, 'A', 0, 1, 0, 0},
        {true, '2', 0, 0, 0, 0}, {true, 0, 0, 0, 0, 0},   {false, '7', 0, 0, 0, 0}, {true, 'C', 0, 1, 0, 0},
        {true, 'F', 0, 1, 1, 0}, {true, 'a', 0, 0, 0, 0},
    };
    for (const Bank& b : banks) {
        // A zero code is written as '0', which keeps a NUL character out of the trace text.
        SCOPED_TRACE(std::string(1, b.c ? b.c : '0') + (b.in ? " in" : " out") + std::to_string(b.sign));
        s.tradeLoggedIn = b.in;
        s.bankFirst = b.c;
        s.signStatus = b.sign;
        EXPECT_EQ(PopupItemState(25089, s), b.funds);
        EXPECT_EQ(PopupItemState(25090, s), b.funds);
        EXPECT_EQ(PopupItemState(25097, s), b.signUp);
        EXPECT_EQ(PopupItemState(25104, s), b.signOff);
    }
}

// A notch moves by 9, one less than the 10 in the record. Down from 85 would give 94 but stops at
// 91; up from row 5 and position 20 gives row 0 and 11.
TEST(DockWheel, PagesAndClamps) {
    struct Case {
        SBoardScroll in;
        int delta;
        int first, pos;
    } cases[] = {
        {{0, 10, 100, 0, 100, 0}, -120, 9, 9},
        {{0, 10, 100, 0, 100, 0x4000}, -120, 9, 10},
        {{0, 10, 100, 85, 100, 0}, -120, 9, 91},   // stops at r - d
        {{95, 10, 100, 50, 100, 0}, -120, 95, 50},  // no page left below
        {{5, 10, 100, 20, 100, 0}, 120, 0, 11},
        {{0, 10, 100, 20, 100, 0}, 120, 0, 20},
        {{9, 10, 100, 3, 100, 0}, 120, 0, 0},
    };
    for (const Case& c : cases) {
        // WheelStep changes its argument, so it works on a copy and the failure text can still
        // print the input.
        SBoardScroll b = c.in;
        WheelStep(b, c.delta);
        EXPECT_EQ(b.firstRow, c.first) << c.in.firstRow << " " << c.in.pos;
        EXPECT_EQ(b.pos, c.pos) << c.in.firstRow << " " << c.in.pos;
    }
}

}  // namespace
