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

CWndLessButtonLogic CloseButton() {
    CWndLessButtonLogic b;
    b.id = WCMD_CLOSE;
    b.rect = CRect(345, -30, 395, -8);
    return b;
}

}  // namespace

TEST(WndLessButton, PressAndReleaseInsidePostsTheCommandOutsidePostsNothing) {
    CWndLessButtonLogic b = CloseButton();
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
    none.OnMouseMove(CPoint(360, -20), s);
    EXPECT_EQ(none.state, WNDLESS_NORMAL);
    EXPECT_EQ(s.commands.size(), 1u);

    CWndLessButtonLogic c = CloseButton();
    c.OnMouseMove(CPoint(360, -20), s);
    c.OnCaptureLost();
    EXPECT_EQ(c.state, WNDLESS_NORMAL);
    EXPECT_EQ(CWndLessButtonLogic::s_capture, nullptr);
}

TEST(WndLessButton, RestoreButtonSwapsIdsWithTheSizeState) {
    SRestoreButtonState r;
    const char* tip = nullptr;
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
    EXPECT_EQ(r.close, CRect(345, -30, 395, -8));
    EXPECT_EQ(r.minimize, CRect(313, -30, 340, -8));
    EXPECT_EQ(r.help, CRect(243, -29, 270, -7));
    EXPECT_EQ(r.settings, CRect(216, -30, 243, -8));
    EXPECT_EQ(r.back, CRect(35, 24, 61, 50));
    SCaptionButtonRects none = LayoutCaptionButtons(0, 400, -30, close, small, small, small, CRect(), CPoint());
    EXPECT_TRUE(none.close.IsRectEmpty());
    EXPECT_TRUE(none.minimize.IsRectEmpty());
}

TEST(WDialogLayout, EverythingButTheBordersDragsAndSizeModes) {
    const CRect window(100, 100, 500, 400), borders(0, 0, 0, 0), client(100, 130, 500, 400);
    EXPECT_EQ(DialogHitTest(0, CPoint(200, 110), window, borders, 30, client), 2);   // caption
    EXPECT_EQ(DialogHitTest(1, CPoint(200, 300), window, borders, 30, client), 2);   // client area
    EXPECT_EQ(DialogHitTest(20, CPoint(600, 600), window, borders, 30, client), 2);  // the standard close
    EXPECT_EQ(DialogHitTest(17, CPoint(600, 600), window, borders, 30, client), 17); // a sizing corner
    EXPECT_EQ(SizeForMode(0, 0, CSize(1, 1)), CSize(0, 0));
    EXPECT_EQ(SizeForMode(1, 0, CSize(1, 1)), CSize(900, 550));
    EXPECT_EQ(SizeForMode(2, 0, CSize(640, 480)), CSize(640, 480));
    EXPECT_EQ(SizeForMode(300, 1, CSize()), CSize(300, 1));
}
