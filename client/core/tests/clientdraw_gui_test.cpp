// The shared GDI+ drawing: information boxes and the framed strip, checked pixel by pixel on
// an off-screen picture.
#include <gtest/gtest.h>
#include <windows.h>

#include <gdiplus.h>

#include "clientcommon.h"
#include "clientdraw.h"
#include "gdipaint.h"
#include "skinattribute.h"
#include "yav_gdiplus.h"
#include "yav_gui_test.h"

namespace {

// The tests draw through g into a 120 by 60 ARGB bitmap and read the pixels back from it. The
// background 0xFF102030 differs from the colours the tests spell out, so an untouched pixel can be
// told from a painted one.
class ClientDraw : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // GDI+ has to be started before the first bitmap is created. A function static lives until
        // the program ends, so the session outlasts the objects of the tests.
        static CGdiplusSession session;
        session.Startup();
    }
    // Tests also call this between two drawings to get a clean canvas; it replaces both objects,
    // so g draws into the new bitmap.
    void SetUp() override {
        bitmap.reset(new Gdiplus::Bitmap(120, 60, PixelFormat32bppARGB));
        g.reset(new Gdiplus::Graphics(bitmap.get()));
        g->Clear(Gdiplus::Color(0xFF102030));
    }
    uint32_t At(int x, int y) {
        Gdiplus::Color c;
        bitmap->GetPixel(x, y, &c);
        // The value reads 0xAARRGGBB, so opaque red is 0xFFFF0000; a COLORREF has its bytes the
        // other way round.
        return c.GetValue();
    }
    // Pixels inside (l, t, r, b) of the colour.
    int Count(uint32_t argb, int l, int t, int r, int b) {
        // The right and bottom edges are exclusive: (0, 0, 120, 60) covers all 7200 pixels.
        int n = 0;
        for (int y = t; y < b; ++y)
            for (int x = l; x < r; ++x) n += At(x, y) == argb;
        return n;
    }
    // Declared before g so that g, which draws into it, is destroyed first.
    std::unique_ptr<Gdiplus::Bitmap> bitmap;
    std::unique_ptr<Gdiplus::Graphics> g;
};

TEST_F(ClientDraw, InfoBoxDrawsFrameFillAndTextByItsSelection) {
    SChartButton box;
    box.command = 5;
    box.text = "日线";
    box.left = 10, box.top = 10, box.right = 90, box.bottom = 40;
    box.fontSize = 14;
    // The text is smoothed, so its ink is told by its hue: cyan, or blue on the selected box.
    struct Row {
        int selected;
        uint32_t fill;
        // Neither fill passes its own test: black lacks green and blue, and 0x8F95F3 has red 0x8F,
        // above the 0x60 limit.
        bool (*ink)(uint32_t);
    } rows[] = {{4, 0xFF000000, [](uint32_t c) { return (c >> 16 & 0xFF) < 0x40 && (c >> 8 & 0xFF) > 0x80 && (c & 0xFF) > 0x80; }},
                {5, 0xFF8F95F3, [](uint32_t c) { return (c >> 16 & 0xFF) < 0x60 && (c >> 8 & 0xFF) < 0x60 && (c & 0xFF) > 0xC0; }}};
    for (const Row& row : rows) {
        SetUp();
        DrawInfoBox(*g, box, row.selected);
        EXPECT_EQ(At(50, 10), 0xFF7D0000u) << row.selected;   // top side of the outline
        EXPECT_EQ(At(10, 25), 0xFF7D0000u) << row.selected;   // left side
        EXPECT_EQ(At(10, 10), 0xFF102030u) << row.selected;   // the corner is rounded off
        EXPECT_EQ(At(13, 13), row.fill) << row.selected;
        EXPECT_EQ(At(88, 38), row.fill) << row.selected;
        int ink = 0;
        // The loops start one pixel inside the box, which leaves the outline out.
        for (int y = 11; y < 39; ++y)
            for (int x = 11; x < 89; ++x) ink += row.ink(At(x, y));
        // The number of glyph pixels depends on the font and the smoothing, so only a lower bound
        // is checked.
        EXPECT_GT(ink, 10) << row.selected;
        EXPECT_EQ(At(95, 45), 0xFF102030u);
    }
}

TEST_F(ClientDraw, InfoBoxWithoutCommandOrTextDrawsLess) {
    SChartButton box;
    box.left = 10, box.top = 10, box.right = 90, box.bottom = 40;
    DrawInfoBox(*g, box, 0);  // command 0: nothing at all
    EXPECT_EQ(Count(0xFF102030, 0, 0, 120, 60), 120 * 60);
    box.command = 1;
    DrawInfoBox(*g, box, 0);
    // The box less a one-pixel outline is 78 by 28, and the whole of it must be black, corners
    // included.
    EXPECT_EQ(Count(0xFF000000, 11, 11, 89, 39), 78 * 28);  // filled, no text
}

TEST_F(ClientDraw, InfoBoxStretchesItsImageOverTheBox) {
    SChartButton box;
    box.command = 2;
    box.left = 0, box.top = 0, box.right = 40, box.bottom = 20;
    auto image = std::make_shared<Gdiplus::Bitmap>(4, 2, PixelFormat32bppARGB);
    // The temporary Graphics is gone at the end of the statement, before the image is drawn from.
    Gdiplus::Graphics(image.get()).Clear(Gdiplus::Color(0xFF00C000));
    box.image = image;
    DrawInfoBox(*g, box, 0);
    // The 4 by 2 image reaches this point only when it is scaled tenfold; one colour throughout
    // keeps interpolation out of the result.
    EXPECT_EQ(At(20, 10), 0xFF00C000u);
    EXPECT_EQ(At(45, 10), 0xFF102030u);
}

TEST_F(ClientDraw, RoundFrameFillsTheSelectedCellUnderItsImage) {
    BuildDarkTheme(nullptr);
    const uint32_t inside = SkinColourFrom1(SKIN_ATTR_INFOBOX, 4), cell = SkinColourFrom1(SKIN_ATTR_INFOBOX, 6);
    // With equal colours the checks below could not tell the selected cell from the rest.
    ASSERT_NE(inside, cell);
    // The image has to be present, since a null one suppresses the whole frame, but must not hide
    // the fill beneath it.
    Gdiplus::Bitmap clear(8, 2, PixelFormat32bppARGB);  // a transparent image
    Gdiplus::Graphics(&clear).Clear(Gdiplus::Color(0));
    DrawRoundFrame(*g, 100, 30, 1, 20, &clear, 10, 10, 110, 40);
    EXPECT_EQ(At(60, 10), 0xFFAF6363u);
    EXPECT_EQ(At(15, 25), inside);
    EXPECT_EQ(At(40, 25), cell);   // cell 1 runs from 30 to 50
    EXPECT_EQ(At(55, 25), inside);
    SetUp();
    DrawRoundFrame(*g, 100, 30, 1, 20, nullptr, 10, 10, 110, 40);  // no image: nothing
    DrawRoundFrame(*g, 0, 30, 1, 20, &clear, 10, 10, 110, 40);      // no width: nothing
    EXPECT_EQ(Count(0xFF102030, 0, 0, 120, 60), 120 * 60);
}

TEST_F(ClientDraw, FillsSkipEmptyRectangles) {
    // Left equals right here, so the width is zero; the next call has its bottom above its top.
    FillRectArgb(*g, 0xFFFF0000, 20, 20, 20, 40);
    FillRectArgb(*g, 0xFFFF0000, 20, 40, 30, 20);
    EXPECT_EQ(Count(0xFF102030, 0, 0, 120, 60), 120 * 60);
    FillRectArgb(*g, 0xFFFF0000, 20, 20, 30, 25);
    // 10 columns by 5 rows: the right and bottom edges are not painted.
    EXPECT_EQ(Count(0xFFFF0000, 0, 0, 120, 60), 50);
}

}  // namespace

namespace {

// The hide arrows: the window shows the chosen half of the interface folder's image.
TEST_F(ClientDraw, HideArrowsDrawTheirStateHalfIntoTheWindow) {
    CClientCommon* display = CClientCommon::Instance();
    display->LoadHideArrows();
    std::unique_ptr<Gdiplus::Bitmap> image(
        Gdiplus::Bitmap::FromFile(yavui::Wide(display->GetInterfaceFolder() + "BottomHide.png").c_str()));
    ASSERT_TRUE(image && image->GetLastStatus() == Gdiplus::Ok) << "the build draws the interface images";
    // The two states are stacked in one picture, state 0 in the upper half and state 1 in the
    // lower.
    const int w = static_cast<int>(image->GetWidth()), half = static_cast<int>(image->GetHeight()) / 2;
    HWND window = ::CreateWindowExA(WS_EX_TOPMOST, "STATIC", "", WS_POPUP | WS_VISIBLE, 10, 10, 200, 100, nullptr,
                                    nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    // Lets the window finish its own painting first, which could otherwise wipe the arrow.
    yavgui::Pump(100);
    for (int state = 0; state < 2; ++state) {
        SCOPED_TRACE(state);
        // The target has the size of one half, so pixels can be compared one to one without
        // scaling.
        display->DrawBottomHideArrow(window, state, 20, 10, 20 + w, 10 + half);
        HDC dc = ::GetDC(window);
        int same = 0, opaque = 0;
        for (int y = 0; y < half; ++y)
            for (int x = 0; x < w; ++x) {
                Gdiplus::Color c;
                image->GetPixel(x, state * half + y, &c);
                // Translucent pixels blend with the window's background, so only opaque ones have
                // a known result.
                if (c.GetA() != 255) continue;
                ++opaque;
                same += ::GetPixel(dc, 20 + x, 10 + y) == RGB(c.GetR(), c.GetG(), c.GetB());
            }
        ::ReleaseDC(window, dc);
        // Without an opaque pixel the comparison below would hold trivially.
        EXPECT_GT(opaque, 0);
        EXPECT_EQ(same, opaque);
    }
    // A state outside the image draws nothing, and so does a missing image.
    display->DrawBottomHideArrow(window, 2, 20, 10, 20 + w, 10 + half);
    display->FreeHideArrows();
    display->DrawTopHideArrow(window, 0, 20, 10, 20 + w, 10 + half);
    ::DestroyWindow(window);
    // The instance is shared by the whole process, so it is released here rather than left to
    // later tests.
    CClientCommon::DestroyInstance();
}

}  // namespace
