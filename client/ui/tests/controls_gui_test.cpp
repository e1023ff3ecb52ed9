// The tab strip and the image scroll bar as windows: painting from the skin, clicks posted to
// the parent, and screenshots to look at.
#include "skinattribute.h"
#include "tablst.h"
#include "translucentbtn.h"
#include "ui_gui_support.h"
#include "uscrollbar.h"
#include "yav_gui_test.h"

#include <gtest/gtest.h>

namespace {

const int kStripId = 2001;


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
    EXPECT_EQ(PixelOf(strip, 185, 3), Rgb(SkinColourFrom1(SKIN_ATTR_INFOBOX, 6)));
    EXPECT_EQ(PixelOf(strip, 10, 3), Rgb(SkinColourFrom1(SKIN_ATTR_INFOBOX, 4)));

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

TEST_F(ControlsGui, ImageTabsAreCutFromOneFileAndFramedWhenSelected) {
    std::string path = UiTestFolder("tabs") + "tools.png";
    {
        // Three tool cells of 96 x 24, each four frames of 24 x 24 (orange, then greys).
        Gdiplus::Bitmap tools(288, 24, PixelFormat32bppARGB);
        Gdiplus::Graphics g(&tools);
        for (int cell = 0; cell < 3; ++cell)
            for (int f = 0; f < 4; ++f) {
                Gdiplus::SolidBrush b(f == 0 ? Gdiplus::Color(255, 230, 120, 20) : Gdiplus::Color(255, 100, 100, 100));
                g.FillRectangle(&b, cell * 96 + f * 24, 0, 24, 24);
            }
        ASSERT_TRUE(SavePng(tools, path));
    }
    CRecordingParent parent;
    ASSERT_TRUE(parent.CreateTopLevel("画线工具", 200, 200));
    CTabLst strip;
    ASSERT_TRUE(strip.Create("", WS_CHILD | WS_VISIBLE, CRect(10, 10, 60, 150), &parent, kStripId));
    strip.AddImageTab("", 0, path.c_str(), 3, 4);   // first id below 1: nothing
    strip.AddImageTab("", 7, "Z:\\no\\such.png", 3, 4);  // no file: nothing
    EXPECT_TRUE(strip.tabs.empty());
    strip.AddImageTab("", 101, path.c_str(), 3, 4);
    ASSERT_EQ(strip.tabs.size(), 3u);
    EXPECT_EQ(strip.tabs[2]->id, 103);
    EXPECT_EQ(strip.tabs[0]->imageWidth, 96);
    strip.UpdateWindow();
    // Vertical: each tab a quarter of its cell wide (24) and image height + margins (34) tall.
    EXPECT_EQ(strip.tabs[1]->rect, CRect(0, 34, 24, 68));
    SendMouse(strip, WM_LBUTTONDOWN, 10, 50, MK_LBUTTON);
    SendMouse(strip, WM_LBUTTONUP, 10, 50);
    SendMouse(strip, WM_MOUSEMOVE, 40, 140);
    strip.UpdateWindow();
    yavgui::Pump(50);
    EXPECT_EQ(strip.selectedId, 102);
    yavgui::SaveScreenshot(parent, "tablst_image_tabs");
    EXPECT_EQ(PixelOf(strip, 12, 51), 0xFFE67814u);    // the cell's first frame
    EXPECT_EQ(PixelOf(strip, 1, 35), 0xFFE5C365u);     // the selected tab's frame line
    EXPECT_EQ(PixelOf(strip, 12, 2), 0xFFF0F0F0u);     // an unselected tab's fill (margin)
    strip.DestroyWindow();
    parent.DestroyWindow();
}

TEST_F(ControlsGui, BusyLabelAdvancesItsDotsOnTimer1000) {
    CRecordingParent parent;
    ASSERT_TRUE(parent.CreateTopLevel("连接中", 300, 100));
    CTransparentStat busy;
    ASSERT_TRUE(busy.Create("正在连接", WS_CHILD | WS_VISIBLE, CRect(10, 10, 260, 50), &parent, 6001));
    busy.SetStyle(0xFFFFFFFF, "", 0, 12, 2);
    busy.UpdateWindow();
    const int y = STransparentStatLogic::BusyDotY(40) + 5;
    EXPECT_EQ(PixelOf(busy, STransparentStatLogic::BusyDotX(250, 0) + 5, y), 0xFFFFFFFFu);  // level 255 at tick 0
    busy.SendMessage(WM_TIMER, 1000, 0);
    busy.UpdateWindow();
    EXPECT_EQ(busy.tick, 1);
    EXPECT_EQ(PixelOf(busy, STransparentStatLogic::BusyDotX(250, 0) + 5, y), 0xFFE0E0E0u);  // 255 - 31
    yavgui::SaveScreenshot(parent, "transparentstat_busy");
    busy.DestroyWindow();
    parent.DestroyWindow();
}
