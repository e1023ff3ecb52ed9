/*
 * Checks the state rules of the image button and the arithmetic of the transparent label without
 * creating windows. The button's event methods change one shared state and return whether a
 * repaint is needed; frame, fill and caption colour are then derived from that state. The label
 * functions are static and work from their arguments alone.
 */
#include "imagebuttonlogic.h"

#include <gtest/gtest.h>

TEST(ImageButtonLogic, StatesFollowMouseFocusAndEnabling) {
    CTranslucentBtnLogic b;
    EXPECT_TRUE(b.OnMouseMove());
    EXPECT_EQ(b.state, IMAGEBTN_HOT);
    EXPECT_FALSE(b.OnMouseMove());  // already hot: no repaint
    EXPECT_TRUE(b.OnLButtonDown());
    EXPECT_EQ(b.state, IMAGEBTN_PRESSED);
    EXPECT_TRUE(b.OnLButtonUp());
    EXPECT_EQ(b.state, IMAGEBTN_HOT);
    EXPECT_TRUE(b.OnKillFocus());  // a hot button that loses the focus turns normal
    EXPECT_EQ(b.state, IMAGEBTN_NORMAL);
    EXPECT_TRUE(b.OnSetFocus());
    EXPECT_EQ(b.state, IMAGEBTN_HOT);

    EXPECT_TRUE(b.OnEnable(false));
    // Runs the same check over five handlers through member pointers. A disabled button must
    // refuse them without a state change; otherwise a late mouse or focus message would make it
    // look enabled.
    for (bool (CTranslucentBtnLogic::*step)() : {&CTranslucentBtnLogic::OnMouseMove, &CTranslucentBtnLogic::OnLButtonDown,
                                                 &CTranslucentBtnLogic::OnLButtonUp, &CTranslucentBtnLogic::OnMouseLeave,
                                                 &CTranslucentBtnLogic::OnSetFocus}) {
        EXPECT_FALSE((b.*step)());
        EXPECT_EQ(b.state, IMAGEBTN_DISABLED);
    }
    EXPECT_TRUE(b.OnEnable(true));
    EXPECT_EQ(b.state, IMAGEBTN_NORMAL);
}

TEST(ImageButtonLogic, FramesFillsAndCaptionFollowTheState) {
    CTranslucentBtnLogic b;
    b.frameCount = 2;
    b.SyncEnabled(false);
    // Frames count from 0, so with two of them the last is 1.
    EXPECT_EQ(b.Frame(), 1);  // two frames, disabled: the last one
    b.SyncEnabled(true);
    EXPECT_EQ(b.state, IMAGEBTN_NORMAL);

    struct Case {
        int state, frames, fill;
        bool inset;
        uint32_t caption;
    };
    // The frame count matters for the disabled fill: 7 with four frames but 6 with two. The
    // caption colour ignores it and picks the first argument for normal and pressed, the second
    // for hot and the third for disabled.
    const Case cases[] = {
        {IMAGEBTN_NORMAL, 4, 4, false, 8},   {IMAGEBTN_HOT, 4, 6, true, 9},      {IMAGEBTN_PRESSED, 4, 5, true, 8},
        {IMAGEBTN_DISABLED, 4, 7, true, 11}, {IMAGEBTN_DISABLED, 2, 6, true, 11}, {IMAGEBTN_PRESSED, 1, 5, true, 8},
    };
    for (const Case& c : cases) {
        b.state = c.state;
        b.frameCount = c.frames;
        bool inset = false;
        EXPECT_EQ(b.FlatFillColour(inset), c.fill) << c.state << "/" << c.frames;
        EXPECT_EQ(inset, c.inset);
        EXPECT_EQ(b.CaptionColour(8, 9, 11), c.caption);
    }
    b.state = IMAGEBTN_NORMAL;
    b.useOwnColour = true;
    // The button's own colour replaces the three passed in; this is the value the member starts
    // with.
    EXPECT_EQ(b.CaptionColour(8, 9, 11), 0xFF0F0FFFu);

    int x, y;
    b.FlatCaptionPos(false, 0, 30, x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 11);
    b.state = IMAGEBTN_HOT;
    b.FlatCaptionPos(true, 16, 30, x, y);
    EXPECT_EQ(x, 21);
    EXPECT_EQ(y, 10);
}

TEST(ImageButtonLogic, ModeAboveSixKeepsTheImage) {
    CTranslucentBtnLogic b;
    EXPECT_TRUE(b.SetImageMode(5, true, 3, 2));
    EXPECT_EQ(b.frameCount, 3);
    EXPECT_FALSE(b.SetImageMode(7, true, 9, 1));
    // A refused mode does not leave the earlier 5 in place: the caption mode falls back to 0 while
    // frame count and layout keep their values.
    EXPECT_EQ(b.captionMode, 0);
    EXPECT_EQ(b.frameCount, 3);
    EXPECT_EQ(b.frameLayout, 2);
    EXPECT_FALSE(b.SetImageMode(2, false, 9, 1));  // no file: only the mode
    EXPECT_EQ(b.captionMode, 2);
    EXPECT_EQ(b.frameCount, 3);
}

TEST(TransparentLabelLogic, ProgressDotsAndTextPlacement) {
    struct Case {
        int percent, width;
    };
    // Percentages are clamped to 0..100 before scaling, so 150 gives the full 200 and -5 gives 0.
    // In between, 200 * 37 / 100 = 74.
    for (const Case& c : {Case{150, 200}, Case{100, 200}, Case{0, 0}, Case{-5, 0}, Case{37, 74}})
        EXPECT_EQ(STransparentStatLogic::ProgressWidth(200, c.percent), c.width) << c.percent;
    EXPECT_EQ(STransparentStatLogic::BusyDotLevel(0, 0), 255);
    EXPECT_EQ(STransparentStatLogic::BusyDotLevel(1, 0), 224);
    EXPECT_EQ(STransparentStatLogic::BusyDotLevel(3, 5), 255 - 248);
    // The level drops by 31 for each step of the two arguments' sum and wraps at 255: 9 * 31 =
    // 279, the remainder is 24, and the level is 231.
    EXPECT_EQ(STransparentStatLogic::BusyDotLevel(0, 9), 255 - (279 % 255));
    EXPECT_EQ(STransparentStatLogic::BusyDotX(200, 7), 81);
    EXPECT_EQ(STransparentStatLogic::TextX(5, true, 40), 21);
    EXPECT_EQ(STransparentStatLogic::TextX(0, true, 40), 41);
    EXPECT_EQ(STransparentStatLogic::TextX(1, false, 40), 0);
    EXPECT_EQ(STransparentStatLogic::StatusDotColour(1), 0xFF00FF00u);
    EXPECT_EQ(STransparentStatLogic::StatusDotColour(0), 0xFFFF0000u);
}
