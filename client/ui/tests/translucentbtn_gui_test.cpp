// The image button and the transparent label as windows: image frames by state, the flat
// skin look, clicks reported the platform's way, and the label's status dot and progress bar.
#include "skinattribute.h"
#include "translucentbtn.h"
#include "ui_gui_support.h"
#include "yav_gui_test.h"

#include <gtest/gtest.h>

namespace {


// Four 60 x 30 frames: normal blue, hot green, pressed red, disabled grey.
const uint32_t kFrames[4] = {0xFF285AC8, 0xFF28B43C, 0xFFD22828, 0xFF808080};

// Puts the four state colours side by side in one strip, frame k starting at x = k * 60, so a
// single pixel read back from the button tells which frame it drew.
std::string WriteButtonImage() {
    std::string path = UiTestFolder("button") + "btn.png";
    Gdiplus::Bitmap b(240, 30, PixelFormat32bppARGB);
    {
        // The inner block ends the Graphics before SavePng reads the bitmap, so the drawing is
        // complete by then.
        Gdiplus::Graphics g(&b);
        for (int k = 0; k < 4; ++k) {
            Gdiplus::SolidBrush brush{Gdiplus::Color((Gdiplus::ARGB)kFrames[k])};
            g.FillRectangle(&brush, k * 60, 0, 60, 30);
        }
    }
    EXPECT_TRUE(SavePng(b, path));
    return path;
}

}  // namespace

TEST(ImageButtonGui, FramesFollowTheStateAndFlatButtonsUseTheSkin) {
    // GDI+ has to run before WriteButtonImage creates its bitmap, and the theme has to be set
    // before skin colours are looked up.
    EnsureGdiplus();
    ApplySkinTheme(SKIN_DARK, nullptr, nullptr);
    std::string image = WriteButtonImage();
    CRecordingParent parent;
    ASSERT_TRUE(parent.CreateTopLevel("按钮", 420, 220));
    CTranslucentBtn imageBtn, flat, disabled;
    ASSERT_TRUE(imageBtn.Create("确定", WS_CHILD | WS_VISIBLE, CRect(10, 10, 70, 40), &parent, 5001));
    ASSERT_TRUE(flat.Create("登录", WS_CHILD | WS_VISIBLE, CRect(90, 10, 190, 40), &parent, 5002));
    ASSERT_TRUE(disabled.Create("注册", WS_CHILD | WS_VISIBLE, CRect(210, 10, 310, 40), &parent, 5003));
    imageBtn.SetImage(0, image.c_str(), 4, 1);
    ASSERT_TRUE(imageBtn.HasImage());
    imageBtn.textColour = 0xFFFFFFFF;
    imageBtn.captionX = 14;
    imageBtn.captionY = 8;
    flat.SetImage(5, "", 4, 1);
    disabled.SetImage(5, "", 4, 1);
    disabled.EnableWindow(FALSE);
    flat.showCaption = 1;

    CTransparentStat status, progress;
    ASSERT_TRUE(status.Create("行情已连接", WS_CHILD | WS_VISIBLE, CRect(10, 60, 200, 80), &parent, 5004));
    ASSERT_TRUE(progress.Create("", WS_CHILD | WS_VISIBLE, CRect(10, 100, 210, 120), &parent, 5005));
    status.SetStyle(0xFFFFFFFF, "", 0, 12, 5);
    status.status = 1;
    progress.SetStyle(0xFFFFFFFF, "", 0, 12, 4);
    progress.percent = 40;
    // Paint every child now: the pixel checks below must not race the children's first paint.
    ::RedrawWindow(parent.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    yavgui::Pump(50);
    EXPECT_EQ(PixelOf(imageBtn, 3, 3), Rgb(kFrames[0]));
    // The flat buttons' expected colours come from the active skin, with the index following the
    // state: 4 at rest, 7 disabled and 6 under the pointer.
    EXPECT_EQ(PixelOf(flat, 1, 1), Rgb(SkinColourFrom1(SKIN_ATTR_BUTTON, 4)));
    EXPECT_EQ(PixelOf(disabled, 5, 5), Rgb(SkinColourFrom1(SKIN_ATTR_BUTTON, 7)));
    EXPECT_EQ(PixelOf(status, 13, 9), Rgb(0xFF00FF00));  // the status dot, green
    // The label is 200 pixels wide, so 40 percent fills about 80 of them: x = 70 lies in the bar
    // and x = 90 still shows the background.
    EXPECT_EQ(PixelOf(progress, 70, 10), Rgb(0xFF14A1FA));
    EXPECT_EQ(PixelOf(progress, 90, 10), Rgb(SkinBackgroundColor()));

    SendMouse(imageBtn, WM_MOUSEMOVE, 20, 15);
    // The sent move has been handled by now, but painting waits for WM_PAINT; UpdateWindow
    // delivers that at once if something was invalidated, so the pixel read sees the new frame.
    imageBtn.UpdateWindow();
    EXPECT_EQ(imageBtn.state, IMAGEBTN_HOT);
    EXPECT_EQ(PixelOf(imageBtn, 3, 3), Rgb(kFrames[1]));
    SendMouse(flat, WM_MOUSEMOVE, 20, 15);
    flat.UpdateWindow();
    EXPECT_EQ(PixelOf(flat, 5, 5), Rgb(SkinColourFrom1(SKIN_ATTR_BUTTON, 6)));
    yavgui::SaveScreenshot(parent, "translucentbtn_states");

    SendMouse(imageBtn, WM_LBUTTONDOWN, 20, 15, MK_LBUTTON);
    EXPECT_EQ(imageBtn.state, IMAGEBTN_PRESSED);
    SendMouse(imageBtn, WM_LBUTTONUP, 20, 15);
    // A notification that is posted reaches the parent's record only when the message loop
    // dispatches it.
    yavgui::Pump(50);
    bool clicked = false;
    for (const SPostedMessage& m : parent.Of(WM_COMMAND))
        if (LOWORD(m.wParam) == 5001 && HIWORD(m.wParam) == BN_CLICKED) clicked = true;
    EXPECT_TRUE(clicked);

    // A disabled button ignores the mouse.
    SendMouse(disabled, WM_MOUSEMOVE, 20, 15);
    // Messages sent directly bypass the system's own blocking of input to disabled windows, so
    // here the control itself has to ignore them.
    SendMouse(disabled, WM_LBUTTONDOWN, 20, 15, MK_LBUTTON);
    EXPECT_EQ(disabled.state, IMAGEBTN_DISABLED);
    // Takes the child windows down while their C++ objects still exist.
    parent.DestroyWindow();
    CSkinAttributeMap::Destroy();
}
