// The toolkit's list, image button and scroll bar as the trade library carries them: inside a
// library of their own, painting with the registry the main program lends (its colours, read at
// paint time, and the program folder's scroll bar images), never with one of the library's
// own; and Trade's SetImage drawing the caption over the image.
#include "gdipaint.h"
#include "skinattribute.h"
#include "statlstlogic.h"
#include "tradeui_probe.h"
#include "ui_gui_support.h"
#include "yav_gui_test.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Four stacked 60 x 30 frames: normal blue, hot green, pressed red, disabled grey.
const uint32_t kFrames[4] = {0xFF285AC8, 0xFF28B43C, 0xFFD22828, 0xFF808080};

std::string WriteStackedButtonImage() {
    std::string path = UiTestFolder("trade_button") + "Btn_2.png";
    Gdiplus::Bitmap b(60, 120, PixelFormat32bppARGB);
    {
        Gdiplus::Graphics g(&b);
        for (int k = 0; k < 4; ++k) {
            Gdiplus::SolidBrush brush{Gdiplus::Color((Gdiplus::ARGB)kFrames[k])};
            g.FillRectangle(&brush, 0, k * 30, 60, 30);
        }
    }
    EXPECT_TRUE(SavePng(b, path));
    return path;
}

// Colours no built-in set has, so a pixel can only come from the lent registry.
CSkinAttribute_List LentList(uint32_t rowColour) {
    CSkinAttribute_List list;
    list.Assign(*GetSkinAttribute(SKIN_ATTR_LIST));
    list.SetColor(2, 0xFF2468AC);   // header cells
    list.SetColor(12, rowColour);   // rows
    list.SetColor(14, 0xFF8A2BE2);  // the selected row
    return list;
}

int CountPixels(HWND h, DWORD colour) {
    int width = 0, height = 0, n = 0;
    std::vector<unsigned char> bgra;
    if (!yavgui::CaptureWindow(h, width, height, bgra)) return -1;
    for (size_t i = 0; i + 3 < bgra.size(); i += 4)
        if ((0xFF000000u | ((DWORD)bgra[i + 2] << 16) | ((DWORD)bgra[i + 1] << 8) | bgra[i]) == colour) ++n;
    return n;
}

void PaintNow(HWND parent) {
    ::RedrawWindow(parent, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    yavgui::Pump(50);
}

}  // namespace

TEST(TradeToolkitControlsGui, PaintWithTheLentRegistryOnly) {
    EnsureGdiplus();
    HMODULE probe = ::LoadLibraryA("tradeuiprobe.dll");
    ASSERT_TRUE(probe != nullptr);
    auto setSkin = (PFN_ProbeSetSkinAttribute)::GetProcAddress(probe, "SetSkinAttribute");
    auto ownExists = (PFN_ProbeOwnRegistryExists)::GetProcAddress(probe, "ProbeOwnRegistryExists");
    auto create = (PFN_ProbeCreate)::GetProcAddress(probe, "ProbeCreate");
    auto destroy = (PFN_ProbeDestroy)::GetProcAddress(probe, "ProbeDestroy");
    ASSERT_TRUE(setSkin && ownExists && create && destroy);

    // The main program's registry: the silver set with list colours of its own.
    ApplySkinTheme(SKIN_SILVER, nullptr, nullptr);
    RegisterSkinAttribute(SKIN_ATTR_LIST, LentList(0xFF13579B));

    CRecordingParent parent;
    ASSERT_TRUE(parent.CreateTopLevel("交易库控件", 460, 220));
    const std::string image = WriteStackedButtonImage();
    SProbeWindows w = {};
    ASSERT_TRUE(create(parent.GetSafeHwnd(), image.c_str(), &w));
    EXPECT_EQ(w.captionMode, 0);
    EXPECT_TRUE(w.buttonHasImage);

    // Painted before anything is lent: the library made no registry of its own to paint with.
    PaintNow(parent.GetSafeHwnd());
    EXPECT_FALSE(ownExists());
    EXPECT_NE(PixelOf(w.list, 2, 2), Rgb(0xFF2468AC));

    setSkin(CSkinAttributeMap::Instance());
    PaintNow(parent.GetSafeHwnd());
    yavgui::SaveScreenshot(parent, "trade_toolkit_controls_lent_skin");
    EXPECT_EQ(PixelOf(w.list, 2, 2), Rgb(0xFF2468AC));                             // header
    EXPECT_EQ(PixelOf(w.list, 2, 18 + 5), Rgb(0xFF13579B));                        // row 1
    EXPECT_EQ(PixelOf(w.list, 2, 18 + 20 + 5), Rgb(0xFF8A2BE2));                   // row 2, selected
    EXPECT_EQ(PixelOf(w.list, 2, 18 + 60 + 5), Rgb(CStatLstLogic::Darken5(0xFF13579B)));  // row 4, even

    // Trade's image button: the normal frame of the stacked image, the caption drawn over it.
    EXPECT_EQ(PixelOf(w.button, 55, 26), Rgb(kFrames[0]));
    EXPECT_GT(CountPixels(w.button, Rgb(kProbeCaptionColour)), 10);

    // The scroll bar: the up arrow's normal frame from the program folder's interface images.
    std::unique_ptr<Gdiplus::Bitmap> up(
        Gdiplus::Bitmap::FromFile(yavui::Wide(yavui::ProgramFolder() + "interface\\SliderUpBtn.png").c_str()));
    ASSERT_TRUE(up && up->GetLastStatus() == Gdiplus::Ok);
    Gdiplus::Color arrow;
    up->GetPixel(3, 8, &arrow);
    ASSERT_EQ(arrow.GetA(), 255);
    EXPECT_EQ(PixelOf(w.bar, 3, 8), Rgb(arrow.GetValue()));

    // A skin switch rewrites the lender's records in place: the next paint shows it.
    RegisterSkinAttribute(SKIN_ATTR_LIST, LentList(0xFF3C6E28));
    PaintNow(parent.GetSafeHwnd());
    EXPECT_EQ(PixelOf(w.list, 2, 18 + 5), Rgb(0xFF3C6E28));
    EXPECT_FALSE(ownExists());

    destroy();
    parent.DestroyWindow();
    ::FreeLibrary(probe);
    CSkinAttributeMap::Destroy();
}
