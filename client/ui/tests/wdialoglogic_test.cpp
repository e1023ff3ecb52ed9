/*
 * Drives the button, restore state, dialog layout and window region logic with plain points and
 * numbers. The button gets mouse events in the order a user makes them, while a fake sink and a
 * fake menu record what it asks for. Its capture pointer is static and outlives a single button,
 * so the tests check that it falls back to null. The region test compares computed runs with a
 * slow model that decides pixel by pixel.
 */
#include "wdialoglogic.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct FakeSink : IWndLessButtonSink {
    bool captured = false;
    std::vector<int> commands;
    int redraws = 0;
    void Capture() override { captured = true; }
    void ReleaseCapture() override { captured = false; }
    void Redraw() override { ++redraws; }
    void PostCommand(int id) override { commands.push_back(id); }
};

void MakeClose(CWndLessButtonLogic& b) {
    b.id = WCMD_CLOSE;
    // The rect lies above the client origin, where the caption is. Right and bottom are exclusive,
    // so y runs from -30 to -9 and (360, -20) is inside.
    b.rect = CRect(345, -30, 395, -8);
}

struct FakeMenu : IWndLessPopMenu {
    bool visible = false;
    int placed = 0;
    int items = 0;
    // The area stays fixed whatever rect PlaceAndShow gets, so (350, 50) is known to be in the
    // menu and (100, 200) is not.
    CRect area{300, 0, 450, 100};
    void AddItem(const char*, int) override { ++items; }
    void PlaceAndShow(const CRect&) override {
        ++placed;
        visible = true;
    }
    void Show() override { visible = true; }
    void Hide() override { visible = false; }
    bool IsVisible() override { return visible; }
    bool Contains(CPoint p) override { return area.PtInRect(p) != FALSE; }
};

}  // namespace

TEST(WndLessButton, PressAndReleaseInsidePostsTheCommandOutsidePostsNothing) {
    CWndLessButtonLogic b;
    MakeClose(b);
    FakeSink s;
    b.OnMouseMove(CPoint(360, -20), s);
    EXPECT_EQ(b.state, WNDLESS_HOT);
    EXPECT_EQ(CWndLessButtonLogic::s_capture, &b);
    b.OnButtonDown(CPoint(360, -20), s);
    EXPECT_EQ(b.state, WNDLESS_PRESSED);
    b.OnButtonUp(CPoint(360, -20), s);
    EXPECT_EQ(s.commands, std::vector<int>{WCMD_CLOSE});
    EXPECT_EQ(b.state, WNDLESS_HOT);
    EXPECT_FALSE(s.captured);

    b.OnButtonDown(CPoint(360, -20), s);
    b.OnMouseMove(CPoint(100, 50), s);  // dragged out while pressed
    // Leaving while pressed drops back to hot, not normal. The release outside then ends the
    // press, giving normal and no second command.
    EXPECT_EQ(b.state, WNDLESS_HOT);
    b.OnButtonUp(CPoint(100, 50), s);
    EXPECT_EQ(s.commands.size(), 1u);
    EXPECT_EQ(b.state, WNDLESS_NORMAL);
    EXPECT_EQ(CWndLessButtonLogic::s_capture, nullptr);

    // Disabled or not created: the mouse does nothing.
    b.state = WNDLESS_DISABLED;
    b.OnButtonDown(CPoint(360, -20), s);
    b.OnButtonUp(CPoint(360, -20), s);
    CWndLessButtonLogic none;
    none.rect = b.rect;
    // The rect is copied so that the pointer is inside it; the id left unset must be enough to
    // keep the button from reacting.
    none.OnMouseMove(CPoint(360, -20), s);
    EXPECT_EQ(none.state, WNDLESS_NORMAL);
    EXPECT_EQ(s.commands.size(), 1u);

    CWndLessButtonLogic c;
    MakeClose(c);
    c.OnMouseMove(CPoint(360, -20), s);
    c.OnCaptureLost();
    EXPECT_EQ(c.state, WNDLESS_NORMAL);
    EXPECT_EQ(CWndLessButtonLogic::s_capture, nullptr);
}

TEST(WndLessButton, RestoreButtonSwapsIdsWithTheSizeState) {
    SRestoreButtonState r;
    const char* tip = nullptr;
    // The codes are those of WM_SIZE: 0 restored, 1 minimised, 2 maximised. The result is true
    // when the id changes and false when the same code repeats.
    EXPECT_TRUE(r.OnSize(2, tip));  // maximised
    EXPECT_EQ(r.id, WCMD_RESTORE);
    EXPECT_STREQ(tip, "还原");
    EXPECT_FALSE(r.OnSize(2, tip));
    EXPECT_TRUE(r.OnSize(0, tip));
    EXPECT_EQ(r.id, WCMD_MINIMIZE);
    EXPECT_STREQ(tip, "最小化");
    EXPECT_FALSE(r.OnSize(0, tip));
    // Minimised straight from maximised: the ids stay swapped once.
    r.OnSize(2, tip);
    // Minimising sets the flag but leaves the restore id, so the 0 that follows swaps it back.
    r.OnSize(1, tip);
    EXPECT_EQ(r.id, WCMD_RESTORE);
    EXPECT_TRUE(r.minimized);
    r.OnSize(0, tip);
    EXPECT_EQ(r.id, WCMD_MINIMIZE);
}

TEST(WndLessButton, GlyphColoursAndTextRoom) {
    EXPECT_EQ(CWndLessButtonLogic::GlyphColour(WNDLESS_NORMAL, 100), 0x00F4F4F4u);
    EXPECT_EQ(CWndLessButtonLogic::GlyphColour(WNDLESS_NORMAL, 200), 0x004A4742u);
    EXPECT_EQ(CWndLessButtonLogic::GlyphColour(WNDLESS_HOT, 200), 0x001212FFu);
    EXPECT_TRUE(CWndLessButtonLogic::DrawsText(CRect(0, 0, 300, 20), 400));
    EXPECT_FALSE(CWndLessButtonLogic::DrawsText(CRect(0, 0, 301, 20), 400));
}

TEST(WDialogLayout, CaptionButtonsRightToLeft) {
    const CSize close(50, 22), small(27, 22);
    SCaptionButtonRects r = LayoutCaptionButtons(WCAP_CLOSE_MINIMIZE | WCAP_HELP | WCAP_SETTINGS | WCAP_BACK, 400, -30, close,
                                                 small, small, small, CRect(38, 54, 64, 80), CPoint(-3, -30));
    // Buttons are placed from the right edge inwards. Close ends 5 short of 400 at 395 and is 50
    // wide, so it starts at 345; minimise ends 5 before that at 340 and, 27 wide, starts at 313.
    EXPECT_EQ(r.close, CRect(345, -30, 395, -8));
    EXPECT_EQ(r.minimize, CRect(313, -30, 340, -8));
    EXPECT_EQ(r.help, CRect(243, -29, 270, -7));
    EXPECT_EQ(r.settings, CRect(216, -30, 243, -8));
    // Back is not part of the row: its own rect is moved by the last argument, so 38 - 3 gives 35
    // and 54 - 30 gives 24.
    EXPECT_EQ(r.back, CRect(35, 24, 61, 50));
    SCaptionButtonRects none = LayoutCaptionButtons(0, 400, -30, close, small, small, small, CRect(), CPoint());
    EXPECT_TRUE(none.close.IsRectEmpty());
    EXPECT_TRUE(none.minimize.IsRectEmpty());
}

TEST(WDialogLayout, EverythingButTheBordersDragsAndSizeModes) {
    const CRect window(100, 100, 500, 400), borders(0, 0, 0, 0), client(100, 130, 500, 400);
    // 2 is HTCAPTION, which lets Windows move the dialog by that point. Codes 0, 1 and 20 become 2
    // here, while the sizing code 17 passes through.
    EXPECT_EQ(DialogHitTest(0, CPoint(200, 110), window, borders, 30, client), 2);   // caption
    EXPECT_EQ(DialogHitTest(1, CPoint(200, 300), window, borders, 30, client), 2);   // client area
    EXPECT_EQ(DialogHitTest(20, CPoint(600, 600), window, borders, 30, client), 2);  // the standard close
    EXPECT_EQ(DialogHitTest(17, CPoint(600, 600), window, borders, 30, client), 17); // a sizing corner
    EXPECT_EQ(SizeForMode(0, 0, CSize(1, 1)), CSize(0, 0));
    EXPECT_EQ(SizeForMode(1, 0, CSize(1, 1)), CSize(900, 550));
    EXPECT_EQ(SizeForMode(2, 0, CSize(640, 480)), CSize(640, 480));
    EXPECT_EQ(SizeForMode(300, 1, CSize()), CSize(300, 1));
}

TEST(WndLessButton, DropDownMenuFollowsTheButtonAndStaysWhileThePointerIsOnIt) {
    CWndLessButtonLogic b;
    b.id = 65410;
    b.rect = CRect(345, -30, 395, -8);
    FakeMenu* menu = new FakeMenu;
    b.SetPopMenu(menu);
    b.AddPopMenuItem("深黑", 30001);
    b.AddPopMenuItem("", 30002);
    b.AddPopMenuItem("银白", 0);
    // Of the three additions only the first arrives: an empty text or a zero id adds no item.
    EXPECT_EQ(menu->items, 1);
    FakeSink s;
    b.OnMouseMove(CPoint(360, -20), s);
    EXPECT_EQ(menu->placed, 1);
    EXPECT_TRUE(menu->visible);
    // y = -5 lies between the button's bottom at -8 and the menu's top at 0, so in neither. Hiding
    // here would close the menu before the pointer could reach it.
    b.OnMouseMove(CPoint(360, -5), s);  // off the button but within 10 pixels below: kept
    EXPECT_TRUE(menu->visible);
    b.OnMouseMove(CPoint(350, 50), s);  // inside the menu
    EXPECT_TRUE(menu->visible);
    b.OnMouseMove(CPoint(100, 200), s);
    EXPECT_FALSE(menu->visible);
    b.OnMouseMove(CPoint(360, -20), s);
    b.OnButtonDown(CPoint(350, 50), s);  // a press in the menu keeps it
    EXPECT_TRUE(menu->visible);
    b.OnButtonDown(CPoint(10, 10), s);
    EXPECT_FALSE(menu->visible);
}

namespace {

// The rule as stated, pixel by pixel: a window pixel goes when its colour (the last one
// read where it cannot be read) is the key.
std::vector<std::vector<bool>> KeptByPixel(const std::vector<std::string>& mask, int width, int height, uint32_t key) {
    std::vector<std::vector<bool>> kept(height, std::vector<bool>(width, true));
    // Declared outside both loops, so an unreadable pixel that opens a row takes the colour from
    // the end of the row above.
    uint32_t last = 0xFF000000u;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (y < (int)mask.size() && x < (int)mask[y].size() && mask[y][x] != '?')
                last = mask[y][x] == '#' ? key : mask[y][x] == 'k' ? 0xFF000000u : 0xFF336699u;
            kept[y][x] = last != key;
        }
    return kept;
}

}  // namespace

TEST(WindowRegionRuns, RunsCoverExactlyThePixelsThePerPixelRuleKeeps) {
    // '#' key colour, '.' another colour, 'k' black, '?' unreadable; outside the mask
    // (window larger than the image) is unreadable too.
    struct Case {
        std::vector<std::string> mask;
        int width, height;
        uint32_t key;
    };
    const std::vector<Case> cases = {
        {{"#..#", "....", "#..#"}, 4, 3, 0xFFAA0000u},
        {{"####", "####"}, 4, 2, 0xFFAA0000u},                  // everything cut
        {{"....", "...."}, 4, 2, 0xFFAA0000u},                  // nothing cut: one run a row
        {{"#.?#", "?..?", "#?.."}, 4, 3, 0xFFAA0000u},          // unreadable carries the last colour
        {{"??..", "#..."}, 4, 2, 0xFF000000u},                  // nothing read yet: black, the key
        {{".#", "#."}, 6, 4, 0xFFAA0000u},                      // window wider and taller than the image
        {{"k#k", "#k#"}, 3, 2, 0xFF000000u},
        {{"#"}, 1, 1, 0xFFAA0000u},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        // Returning false leaves colour untouched, so remembering the last colour is up to
        // KeptPixelRuns. y is tested before c.mask[y] is indexed, since the window may be taller
        // than the mask.
        auto pixel = [&](int x, int y, uint32_t& colour) {
            if (y >= (int)c.mask.size() || x >= (int)c.mask[y].size() || c.mask[y][x] == '?') return false;
            colour = c.mask[y][x] == '#' ? c.key : c.mask[y][x] == 'k' ? 0xFF000000u : 0xFF336699u;
            return true;
        };
        std::vector<CRect> runs = KeptPixelRuns(c.width, c.height, c.key, pixel);
        std::vector<std::vector<bool>> covered(c.height, std::vector<bool>(c.width, false));
        for (const CRect& r : runs) {
            ASSERT_EQ(r.Height(), 1) << "case " << i;
            ASSERT_GT(r.Width(), 0) << "case " << i;
            for (int x = r.left; x < r.right; ++x) {
                EXPECT_FALSE(covered[r.top][x]) << "case " << i << " overlap at " << x << "," << r.top;
                covered[r.top][x] = true;
            }
        }
        // In the fourth case row 0 ends in the key colour, so the '?' that opens row 1 is cut,
        // while the '?' after '.' in row 0 is kept.
        EXPECT_EQ(covered, KeptByPixel(c.mask, c.width, c.height, c.key)) << "case " << i;
        // Runs are maximal: two runs of a row never touch.
        for (size_t k = 1; k < runs.size(); ++k) {
            if (runs[k].top == runs[k - 1].top) {
                // right is exclusive, so equal values would mean two touching runs that should
                // have been one. Comparing neighbours in the list relies on the runs of a row
                // coming one after another, left to right.
                EXPECT_LT(runs[k - 1].right, runs[k].left) << "case " << i;
            }
        }
    }
}
