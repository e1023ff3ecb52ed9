// The tab strip and the image scroll bar as windows: painting from the skin, clicks posted to
// the parent, and screenshots to look at.
#include "skinattribute.h"
#include "tablst.h"
#include "ui_gui_support.h"
#include "uscrollbar.h"
#include "yav_gui_test.h"

#include <gtest/gtest.h>

namespace {

const int kStripId = 2001;

DWORD Rgb(uint32_t argb) { return argb | 0xFF000000u; }

class ControlsGui : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureGdiplus();
        ApplySkinTheme(SKIN_DARK, nullptr, nullptr);
    }
    void TearDown() override { CSkinAttributeMap::Destroy(); }
};

// Skin images: a mid-grey channel, arrows whose four frames are blue, green, red and black,
// and a thumb with light caps, a grey body and a dark grip band.
void WriteScrollImages(const std::string& folder) {
    Gdiplus::Bitmap bk(17, 17, PixelFormat32bppARGB);
    {
        Gdiplus::Graphics g(&bk);
        g.Clear(Gdiplus::Color(255, 60, 60, 70));
    }
    ASSERT_TRUE(SavePng(bk, folder + "SliderBkImg.png"));
    const Gdiplus::Color frames[4] = {Gdiplus::Color(255, 40, 90, 200), Gdiplus::Color(255, 40, 180, 60),
                                      Gdiplus::Color(255, 210, 40, 40), Gdiplus::Color(255, 0, 0, 0)};
    for (const char* name : {"SliderUpBtn.png", "SliderDownBtn.png"}) {
        Gdiplus::Bitmap arrow(68, 17, PixelFormat32bppARGB);
        {
            Gdiplus::Graphics g(&arrow);
            for (int k = 0; k < 4; ++k) {
                Gdiplus::SolidBrush b(frames[k]);
                g.FillRectangle(&b, k * 17, 0, 17, 17);
            }
        }
        ASSERT_TRUE(SavePng(arrow, folder + name));
    }
    Gdiplus::Bitmap box(68, 32, PixelFormat32bppARGB);
    {
        Gdiplus::Graphics g(&box);
        for (int k = 0; k < 4; ++k) {
            Gdiplus::SolidBrush cap(Gdiplus::Color(255, 220, 220, 220)), body(Gdiplus::Color(255, 150, 150, 160)),
                grip(Gdiplus::Color(255, 90, 90, 100));
            g.FillRectangle(&cap, k * 17, 0, 17, 4);
            g.FillRectangle(&body, k * 17, 4, 17, 10);
            g.FillRectangle(&grip, k * 17, 14, 17, 14);
            g.FillRectangle(&cap, k * 17, 28, 17, 4);
        }
    }
    ASSERT_TRUE(SavePng(box, folder + "SliderBox.png"));
}

}  // namespace

TEST_F(ControlsGui, TabStripPaintsFromTheSkinAndPostsTheClickedTab) {
    CRecordingParent parent;
    ASSERT_TRUE(parent.CreateTopLevel("分页", 420, 200));
    CRecordingParent target;
    ASSERT_TRUE(target.CreateTopLevel("命令", 100, 60));
    CTabLst strip;
    ASSERT_TRUE(strip.Create("", WS_CHILD | WS_VISIBLE, CRect(10, 10, 370, 40), &parent, kStripId));
    EXPECT_EQ(strip.GetStyle() & 0x10D, 0x10Du);
    strip.layout = 1;
    strip.tabWidth = 90;
    strip.tabHeight = 30;
    strip.margin = 2;
    strip.commandTarget = &target;
    strip.AddTab(11, "自选行情");
    strip.AddTab(12, "现货交易");
    strip.AddTab(13, "资讯中心");
    strip.SetTabCommandEnabled(13, 0);
    strip.UpdateWindow();  // the layout is made by painting

    SendMouse(strip, WM_MOUSEMOVE, 200, 15);  // over the third tab
    SendMouse(strip, WM_LBUTTONDOWN, 120, 15, MK_LBUTTON);
    SendMouse(strip, WM_LBUTTONUP, 120, 15);
    yavgui::Pump(100);
    EXPECT_EQ(strip.selectedId, 12);
    ASSERT_EQ(parent.Of(WM_COMMAND).size(), 1u);
    EXPECT_EQ(parent.Of(WM_COMMAND)[0].wParam, 12u);
    ASSERT_EQ(target.Of(WM_COMMAND).size(), 1u);

    // The third tab does not forward its clicks to the command target.
    SendMouse(strip, WM_LBUTTONDOWN, 200, 15, MK_LBUTTON);
    SendMouse(strip, WM_LBUTTONUP, 200, 15);
    yavgui::Pump(100);
    EXPECT_EQ(parent.Of(WM_COMMAND).size(), 2u);
    EXPECT_EQ(target.Of(WM_COMMAND).size(), 1u);

    SendMouse(strip, WM_MOUSEMOVE, 380, 15);  // off the tabs: nothing hot
    strip.Invalidate();
    strip.UpdateWindow();
    yavgui::SaveScreenshot(parent, "tablst_dark");
    // Selected tab: info-box colour 6; a plain tab: colour 4; right of the tabs: the background.
    EXPECT_EQ(PixelOf(strip, 185, 3), Rgb(SkinColor(SKIN_ATTR_INFOBOX, 6)));
    EXPECT_EQ(PixelOf(strip, 10, 3), Rgb(SkinColor(SKIN_ATTR_INFOBOX, 4)));

    ApplySkinTheme(SKIN_SNOW, nullptr, nullptr);  // a skin switch shows at the next repaint
    strip.Invalidate();
    strip.UpdateWindow();
    yavgui::SaveScreenshot(parent, "tablst_snow");
    EXPECT_EQ(PixelOf(strip, 185, 3), Rgb(0xFF083552));
    EXPECT_EQ(PixelOf(strip, 300, 3), Rgb(0xFFFFFFFF));

    // The light look, vertical.
    strip.look = 2;
    strip.layout = 0;
    strip.tabWidth = 200;
    strip.tabHeight = 24;
    strip.MoveWindow(10, 10, 200, 150);
    strip.UpdateWindow();
    yavgui::SaveScreenshot(parent, "tablst_light");
    EXPECT_EQ(PixelOf(strip, 5, 140), Rgb(0xFFE9ECEE));  // the strip down the left
    strip.DestroyWindow();
    target.DestroyWindow();
    parent.DestroyWindow();
}

TEST_F(ControlsGui, ScrollBarDrawsItsImagesAndReportsArrowsChannelAndThumb) {
    std::string folder = UiTestFolder("scrollbar");
    WriteScrollImages(folder);
    CUScrollBar::SetImageFolder(folder.c_str());
    CRecordingParent parent;
    ASSERT_TRUE(parent.CreateTopLevel("滚动条", 300, 260));
    CUScrollBar bar;
    ASSERT_TRUE(bar.Create(1, CRect(10, 10, 27, 210), &parent)) << ::GetLastError();
    bar.LoadSkin(17);
    EXPECT_TRUE(bar.HasBackgroundImage());
    EXPECT_EQ(bar.arrowLength, 17);  // the up arrow's height
    SCROLLINFO si = {sizeof si, SIF_ALL, 0, 100, 10, 45, 0};
    bar.SetScrollInfo(&si, TRUE);

    SendMouse(bar, WM_LBUTTONDOWN, 8, 195, MK_LBUTTON);  // down arrow
    SendMouse(bar, WM_LBUTTONUP, 8, 195);
    yavgui::Pump(50);
    std::vector<SPostedMessage> v = parent.Of(WM_VSCROLL);
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(LOWORD(v[0].wParam), SB_LINEDOWN);
    EXPECT_EQ((HWND)v[0].lParam, bar.GetSafeHwnd());
    EXPECT_EQ(LOWORD(v[1].wParam), SB_ENDSCROLL);

    CUScrollBar hbar;
    ASSERT_TRUE(hbar.Create(0, CRect(40, 200, 280, 217), &parent));
    hbar.LoadSkin(17);
    SCROLLINFO hi = {sizeof hi, SIF_ALL, 0, 1000, 100, 0, 0};
    hbar.SetScrollInfo(&hi, TRUE);
    hbar.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(short)-120), 0);
    yavgui::Pump(50);
    EXPECT_EQ(LOWORD(parent.Of(WM_VSCROLL).back().wParam), SB_LINEDOWN);  // the wheel speaks vertically

    SendMouse(bar, WM_MOUSEMOVE, 8, 5);  // the up arrow turns hot: frame 1 (green)
    bar.UpdateWindow();
    yavgui::SaveScreenshot(parent, "uscrollbar");
    EXPECT_EQ(PixelOf(bar, 8, 5), 0xFF28B43Cu);
    EXPECT_EQ(PixelOf(bar, 8, 195), 0xFF285AC8u);  // down arrow: normal frame (blue)
    CRect thumb = bar.GetThumbRect();
    EXPECT_EQ(PixelOf(bar, 8, thumb.top + 1), 0xFFDCDCDCu);  // top cap
    EXPECT_EQ(PixelOf(bar, 8, 60), 0xFF3C3C46u);  // channel background
    EXPECT_EQ(PixelOf(bar, 8, thumb.top + thumb.Height() / 2), 0xFF5A5A64u);  // grip band
    hbar.DestroyWindow();
    bar.DestroyWindow();
    parent.DestroyWindow();
    CUScrollBar::SetImageFolder(nullptr);
}
