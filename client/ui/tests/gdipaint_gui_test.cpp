// Chinese text through the controls' GDI+ face, drawn as they draw it: GDI+ on a memory device
// context. Checked by the shape of "豆" (a full-width stroke on its top and bottom rows), which
// a face with broken small sizes draws as a few short strokes.
#include "gdipaint.h"
#include "ui_gui_support.h"
#include "yav_gui_test.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// The text drawn white on black as the controls draw it (GDI+ on a memory device context
// holding a bitmap compatible with the screen), read back as 32-bit pixels, top row first.
std::vector<unsigned char> Paint(const CString& text, float pixels, int width, int height) {
    HDC screen = ::GetDC(nullptr);
    HDC memory = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, width, height);
    ::ReleaseDC(nullptr, screen);
    HGDIOBJ old = ::SelectObject(memory, bitmap);
    {
        Gdiplus::Graphics g(memory);
        g.Clear(Gdiplus::Color(255, 0, 0, 0));
        std::unique_ptr<Gdiplus::Font> font = yavui::SongFont(pixels);
        Gdiplus::SolidBrush white(Gdiplus::Color(255, 255, 255, 255));
        const std::wstring w = yavui::Wide(text);
        g.DrawString(w.c_str(), static_cast<INT>(w.size()), font.get(), Gdiplus::PointF(2, 2), &white);
    }
    ::SelectObject(memory, old);
    BITMAPINFO info = TopDownBitmapInfo(width, height);
    std::vector<unsigned char> out(static_cast<size_t>(width) * height * 4);
    if (::GetDIBits(memory, bitmap, 0, height, out.data(), &info, DIB_RGB_COLORS) != height) out.clear();
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
    return out;
}

// The longest run of lit pixels on each row of the picture.
std::vector<int> LongestRuns(const std::vector<unsigned char>& bgra, int width, int height) {
    std::vector<int> runs(static_cast<size_t>(height), 0);
    for (int y = 0; y < height && !bgra.empty(); ++y) {
        int run = 0;
        for (int x = 0; x < width; ++x) {
            const unsigned char* px = &bgra[(static_cast<size_t>(y) * width + x) * 4];
            run = (px[0] + px[1] + px[2]) / 3 > 128 ? run + 1 : 0;
            runs[static_cast<size_t>(y)] = std::max(runs[static_cast<size_t>(y)], run);
        }
    }
    return runs;
}

}  // namespace

TEST(SongFontGui, ChineseGlyphsKeepTheirStrokesAtListSizes) {
    EnsureGdiplus();
    // The lists, tables and chart texts use 12 to 16 pixels.
    for (int pixels = 12; pixels <= 16; ++pixels) {
        const int width = 40, height = 40;
        const std::vector<unsigned char> glyph = Paint("豆", static_cast<float>(pixels), width, height);
        ASSERT_FALSE(glyph.empty());
        const std::vector<int> runs = LongestRuns(glyph, width, height);
        const int full = pixels * 3 / 4;
        const long strokes = std::count_if(runs.begin(), runs.end(), [full](int run) { return run >= full; });
        std::string rows;
        for (int run : runs) rows += std::to_string(run) + " ";
        EXPECT_GE(strokes, 2) << pixels << " px: a full-width stroke at the top and the bottom of the glyph; longest runs " << rows;
    }
    // A picture of the names as the spot lists show them, to look at.
    const int width = 420, height = 24;
    std::vector<unsigned char> names = Paint("大豆1 茶叶2 小麦3 苹果4 白银 黄金", 16.0f, width, height);
    if (!names.empty()) yavgui::WritePng(yavgui::ScreenshotDir() + "/song_font_names.png", width, height, names);
}
