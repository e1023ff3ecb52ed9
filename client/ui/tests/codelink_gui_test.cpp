// The login dialog's small controls as windows: the verification code read back pixel by pixel
// against its plan, and the hyperlink opening its address only for clicks on its text.
#include "hyperlinkstatic.h"
#include "identifycode.h"
#include "ui_gui_support.h"
#include "yav_gui_test.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

int ClearSwitchOn() { return 1; }

// A global, because the opener is a plain function pointer that carries no context; the test
// clears it before each click.
std::vector<std::string> g_opened;
void RecordOpen(LPCSTR url) { g_opened.push_back(url); }

// A parent that answers WM_GETFONT as a dialog does, or with no font at all.
class CFontParent : public CRecordingParent {
public:
    // Belongs to the test, which deletes it after the windows are gone; null plays the parent
    // without a font.
    HFONT font = nullptr;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_GETFONT) return (LRESULT)font;
        return CRecordingParent::WindowProc(message, wParam, lParam);
    }
};

// The client area as COLORREFs, row by row.
std::vector<COLORREF> ClientPixels(HWND h, int& width, int& height) {
    // Pixels arrive as blue, green, red, alpha, so bytes 2, 1 and 0 make the COLORREF and alpha is
    // dropped. A failed capture gives an empty vector.
    std::vector<unsigned char> bgra;
    std::vector<COLORREF> out;
    if (!yavgui::CaptureWindow(h, width, height, bgra)) return out;
    for (size_t i = 0; i + 3 < bgra.size(); i += 4) out.push_back(RGB(bgra[i + 2], bgra[i + 1], bgra[i]));
    return out;
}

}  // namespace

TEST(IdentifyCodeGui, WithoutNoiseTheScreenIsExactlyThePlan) {
    // The switch outlives this test's objects, so it is set before the control exists and taken
    // out again at the end.
    SetIdentifyCodeClearSwitch(&ClearSwitchOn);
    CRecordingParent parent;
    ASSERT_TRUE(parent.CreateTopLevel("验证码", 200, 100));
    HWND h = ::CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE | SS_NOTIFY, 10, 10, 90, 26, parent.GetSafeHwnd(),
                               (HMENU)1071, AfxGetInstanceHandle(), nullptr);
    CIdentifyCode code;
    ASSERT_TRUE(code.SubclassWindow(h));
    // The second round repeats the comparison after Renew, so the match does not rest on the first
    // code alone.
    for (int round = 0; round < 2; ++round) {
        int w = 0, hgt = 0;
        std::vector<COLORREF> screen = ClientPixels(h, w, hgt);
        ASSERT_EQ(w, 90);
        ASSERT_EQ(hgt, 26);
        // Rectangle with the default pen and brush: a black frame around white; then the plan.
        std::vector<COLORREF> expected((size_t)w * hgt, RGB(255, 255, 255));
        // COLORREF 0 is black. At 90 by 26 the bottom row starts at index 25 * 90 = 2250.
        for (int x = 0; x < w; ++x) expected[x] = expected[(size_t)(hgt - 1) * w + x] = 0;
        for (int y = 0; y < hgt; ++y) expected[(size_t)y * w] = expected[(size_t)y * w + w - 1] = 0;
        int ink = 0;
        // The plan comes from the control's own logic, so it describes the code on screen,
        // whichever that is. Points are laid over the frame in plan order, a later one replacing
        // an earlier one.
        for (const SCodePixel& p : code.m_logic.Plan(w, hgt, false)) {
            // Points outside the client area cannot show on screen, and their index would fall on
            // a wrong pixel or outside the vector.
            if (p.x < 0 || p.y < 0 || p.x >= w || p.y >= hgt) continue;
            expected[(size_t)p.y * w + p.x] = p.colour;
            ink += p.colour == 0;
        }
        // Guards against an empty plan, which would match a blank control and prove nothing.
        EXPECT_GT(ink, 40);
        // Counts every differing pixel but reports only the first five, to keep a failure
        // readable.
        int wrong = 0;
        for (size_t i = 0; i < expected.size(); ++i)
            if (screen[i] != expected[i] && wrong++ < 5)
                ADD_FAILURE() << "pixel " << i % w << "," << i / w << " is " << std::hex << screen[i] << " not "
                              << expected[i];
        EXPECT_EQ(wrong, 0) << "code " << code.GetCode();
        if (round == 0) yavgui::SaveScreenshot(parent, "identifycode_clear");
        code.Renew();
    }
    parent.DestroyWindow();
    SetIdentifyCodeClearSwitch(nullptr);
}

TEST(HyperlinkGui, OnlyClicksOnTheTextOpenTheAddress) {
    // Clicks are recorded from here on in place of opening the address.
    CHyperlinkStatic::SetUrlOpener(&RecordOpen);
    LOGFONTA lf = {};
    lf.lfHeight = -14;
    lstrcpyA(lf.lfFaceName, "SimSun");
    HFONT font = ::CreateFontIndirectA(&lf);
    // Both links get the same text and size; only the parent's answer to WM_GETFONT differs.
    CFontParent parent, bare;
    parent.font = font;
    ASSERT_TRUE(parent.CreateTopLevel("链接", 260, 100));
    ASSERT_TRUE(bare.CreateTopLevel("无字体", 260, 100));
    const char* text = "注册新用户";
    CHyperlinkStatic link, fontless;
    ASSERT_TRUE(link.SubclassWindow(StaticChild(parent.GetSafeHwnd(), 1090, 10, 10, 200, 30)));
    ASSERT_TRUE(fontless.SubclassWindow(StaticChild(bare.GetSafeHwnd(), 1090, 10, 10, 200, 30)));
    link.SetLink(text, "https://venue.example/register");
    fontless.SetLink(text, "https://venue.example/register");
    link.UpdateWindow();
    fontless.UpdateWindow();
    yavgui::SaveScreenshot(parent, "hyperlink");

    // The hit area is the text's extent in the underlined font.
    lf.lfUnderline = 1;
    // Same face and height as the parent's font with only the underline added, so the measured
    // extent can be compared with the link's.
    HFONT underline = ::CreateFontIndirectA(&lf);
    HDC dc = ::GetDC(link.GetSafeHwnd());
    // The old font is kept to be selected back, since a font must not be deleted while a device
    // context holds it.
    HGDIOBJ old = ::SelectObject(dc, underline);
    SIZE size = {};
    ::GetTextExtentPoint32A(dc, text, (int)strlen(text), &size);
    ::SelectObject(dc, old);
    ::ReleaseDC(link.GetSafeHwnd(), dc);
    ::DeleteObject(underline);
    // A failed measurement leaves the extent at zero, and the click positions below would then
    // mean nothing.
    ASSERT_GT(size.cx, 20);
    // Blue ink (and its underline) from (0, 0), nothing blue past the text.
    int w = 0, hgt = 0, inside = 0, outside = 0;
    std::vector<COLORREF> screen = ClientPixels(link.GetSafeHwnd(), w, hgt);
    // Only pure blue counts, and the conditional picks which counter grows: inside when x and y
    // are both below the extent, otherwise outside.
    for (int y = 0; y < hgt; ++y)
        for (int x = 0; x < w; ++x)
            if (screen[(size_t)y * w + x] == RGB(0, 0, 255)) ++(x < size.cx && y < size.cy ? inside : outside);
    EXPECT_GT(inside, 40);
    EXPECT_EQ(outside, 0);

    // The right and bottom edges are exclusive. With an extent of 70 by 14, (69, 13) opens, while
    // (70, 7) misses by x alone and (35, 14) by y alone.
    struct Click {
        int x, y;
        bool opens;
    } clicks[] = {{0, 0, true},
                  {size.cx - 1, size.cy - 1, true},
                  {size.cx, size.cy / 2, false},
                  {size.cx / 2, size.cy, false},
                  {size.cx + 30, 2, false}};
    for (const Click& c : clicks) {
        g_opened.clear();
        SendMouse(link, WM_LBUTTONDOWN, c.x, c.y, MK_LBUTTON);
        SendMouse(link, WM_LBUTTONUP, c.x, c.y);
        // Has to be an ASSERT, because the next line reads element 0.
        ASSERT_EQ(g_opened.size(), c.opens ? 1u : 0u) << c.x << "," << c.y;
        if (c.opens) EXPECT_EQ(g_opened[0], "https://venue.example/register");
    }
    // Without the parent's font there is no extent: every click is ignored.
    g_opened.clear();
    // The point (2, 2) would lie on the text if the parent had supplied a font.
    SendMouse(fontless, WM_LBUTTONDOWN, 2, 2, MK_LBUTTON);
    SendMouse(fontless, WM_LBUTTONUP, 2, 2);
    EXPECT_TRUE(g_opened.empty());

    // The windows go before the font, which the parent hands out for as long as it lives.
    link.DestroyWindow();
    fontless.DestroyWindow();
    parent.DestroyWindow();
    bare.DestroyWindow();
    ::DeleteObject(font);
    CHyperlinkStatic::SetUrlOpener(nullptr);
}
