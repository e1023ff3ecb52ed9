// The main client's colours in each of the three skins, read from the screen: the funds strip
// driven with account summaries (a profit, a loss, a zero and each risk level), the toolbar's
// fill, edge lines and readable captions, the status bar's text, and the metals board's bottom
// bar and pack frame. The expected colours are the colour sets' own values.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "dlgprice.h"
#include "dlgpriceinfopack.h"
#include "mainclient_fixture.h"

namespace {

// What a trader should see in one skin, from the colour sets (numbers as there, from 1).
struct SSkinView {
    int type;
    const char* name;
    uint32_t stripBackground;  // fund colour 2
    uint32_t rise;             // fund colour 3: a positive value, the highest risk level
    uint32_t fall;             // fund colour 4: a negative value, the lowest risk level
    uint32_t unchanged;        // fund colour 5: a zero value 1; the strip's labels
    uint32_t middle;           // fund colour 6: a zero value 2, the middle risk level
    uint32_t toolbarFill;      // button colour 1
    uint32_t toolbarFirstTop;  // button colour 3, the top row
    uint32_t toolbarSecondTop; // button colour 2, the row below
    uint32_t buttonFill;       // button colour 4, a flat button's normal fill
    uint32_t buttonHotFill;    // button colour 6
    uint32_t buttonText;       // button colour 8
    uint32_t buttonHotText;    // button colour 9
    uint32_t statusText;       // information-box colour 8
    uint32_t frameOuter;       // frame-line colour 2
    uint32_t frameInner;       // frame-line colour 3
    uint32_t gapFirst;         // gap colour 2, the board bar's gradient start
    uint32_t gapSecond;        // gap colour 3, its end
    uint32_t background;       // the display's background
};

const SSkinView kViews[3] = {
    {SKIN_DARK, "dark", 0xFF151515, 0xFFFF1414, 0xFF14FF14, 0xFFFFFFFF, 0xFFFFFFFF, 0xFF151515, 0xFF000000, 0xFF424242,
     0xFF151515, 0xFF3E3F41, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFF373737, 0xFF090909, 0xFF1F2229, 0xFF1F2229,
     0xFF1F2229},
    {SKIN_SILVER, "silver", 0xFFEBEBEB, 0xFFFF1414, 0xFF14FF14, 0xFF506476, 0xFF506476, 0xFFEBEBEB, 0xFF000000,
     0xFF6F6F6F, 0xFFEBEBEB, 0xFF3E3F41, 0xFF000000, 0xFFFFFFFF, 0xFF506476, 0xFF424242, 0xFFFFFFFF, 0x78122439,
     0x78304261, 0xFFEBEBEB},
    {SKIN_SNOW, "snow", 0xFFFFFFFF, 0xFFFF1414, 0xFF14FF14, 0xFF083552, 0xFFFFFFFF, 0xFFFFFFFF, 0xFF000000, 0xFF6F6F6F,
     0xFFFFFFFF, 0xFF083552, 0xFF000000, 0xFFFFFFFF, 0xFF083552, 0xFF083552, 0xFF083552, 0x78FFFFFF, 0x78FFFFFF,
     0xFFFFFFFF},
};

// The middle colour where it shows on the strip: the snow set's is the strip's own white, so
// those texts take the strip's label colour, which reads.
uint32_t MiddleOnStrip(const SSkinView& v) { return v.middle == v.stripBackground ? v.unchanged : v.middle; }

bool ChannelsNear(const unsigned char* bgra, uint32_t argb, int tolerance) {
    return std::abs(bgra[2] - (int)((argb >> 16) & 0xFF)) < tolerance &&
           std::abs(bgra[1] - (int)((argb >> 8) & 0xFF)) < tolerance && std::abs(bgra[0] - (int)(argb & 0xFF)) < tolerance;
}

// Pixels of the rectangle (window coordinates) within 24 of the colour on every channel.
int PixelsOfColour(HWND h, const CRect& r, uint32_t argb) {
    int width = 0, height = 0, n = 0;
    std::vector<unsigned char> bgra;
    if (!yavgui::CaptureWindow(h, width, height, bgra)) return -1;
    for (int y = std::max(0, (int)r.top); y < std::min(height, (int)r.bottom); ++y)
        for (int x = std::max(0, (int)r.left); x < std::min(width, (int)r.right); ++x)
            if (ChannelsNear(&bgra[((size_t)y * width + x) * 4], argb, 24)) ++n;
    return n;
}

// A translucent colour over an opaque one, as the screen shows it.
uint32_t TranslucentOver(uint32_t argb, uint32_t below) {
    const double a = ((argb >> 24) & 0xFF) / 255.0;
    uint32_t out = 0xFF000000u;
    for (int shift : {0, 8, 16}) {
        const double c = ((argb >> shift) & 0xFF) * a + ((below >> shift) & 0xFF) * (1 - a);
        out |= (uint32_t)(c + 0.5) << shift;
    }
    return out;
}

uint32_t MixColours(uint32_t a, uint32_t b, double t) {
    uint32_t out = 0;
    for (int shift : {0, 8, 16, 24}) {
        const double c = ((a >> shift) & 0xFF) * (1 - t) + ((b >> shift) & 0xFF) * t;
        out |= (uint32_t)(c + 0.5) << shift;
    }
    return out;
}

struct SStripCase {
    const char* name;
    double value1, value2, level;
};

class SkinColoursGuiTest : public MainClientGuiTest {
protected:
    // Chooses the skin as the pop-up menu does: the registry is rebuilt and the main client
    // passes the change on to its pages.
    void SwitchTo(const SSkinView& v) {
        UseSkin(v.type);
        client->SendMessage(WM_SKIN_CHANGED, 0, 0);
        yavgui::Pump(100);
    }
    // The lower half of strip item i, where its value is drawn.
    CRect ValueArea(int i) {
        CRect r = client->m_funds.items[i].rect;
        r.top += r.Height() / 2;
        return r;
    }
    int ValuePixels(int i, uint32_t argb) { return PixelsOfColour(client->m_funds.GetSafeHwnd(), ValueArea(i), argb); }
};

TEST_F(SkinColoursGuiTest, FundsStripShowsProfitLossZeroAndRiskInEachSkin) {
    const SStripCase cases[] = {
        {"profit", 250.5, 120.25, 2},  // and a blown account
        {"loss", -3.5, -80.0, 0},      // and a safe one
        {"zero", 0.0, 0.0, 1},         // and the middle level
    };
    Open();
    bool shown = false;
    for (const SSkinView& v : kViews) {
        SwitchTo(v);
        if (shown) {
            // The summary on show (the last case, a zero at the middle level) takes the new
            // skin's colours at once, before Trade sends another.
            EXPECT_EQ(client->m_funds.items[1].colour, v.unchanged) << v.name;
            EXPECT_EQ(client->m_funds.items[8].colour, MiddleOnStrip(v)) << v.name;
        }
        shown = true;
        for (const SStripCase& c : cases) {
            SCOPED_TRACE(std::string(v.name) + " " + c.name);
            SAccountRiskRecord r = {};
            r.value[0] = 1000.0;
            r.value[1] = c.value1;
            r.value[2] = c.value2;
            r.value[8] = c.level;
            client->SendMessage(WM_ACCOUNT_SUMMARY, 0, reinterpret_cast<LPARAM>(&r));
            client->m_funds.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
            yavgui::Pump(50);
            ASSERT_EQ(client->m_funds.items.size(), 9u);
            for (int i : {1, 2, 8}) ASSERT_NE(client->m_funds.items[i].text.Find("\r\n"), -1) << i;
            ASSERT_FALSE(client->m_funds.items[8].text.Mid(client->m_funds.items[8].text.Find("\r\n") + 2).IsEmpty());

            const uint32_t want1 = c.value1 > 0 ? v.rise : c.value1 < 0 ? v.fall : v.unchanged;
            const uint32_t want2 = c.value2 > 0 ? v.rise : c.value2 < 0 ? v.fall : MiddleOnStrip(v);
            const uint32_t want8 = c.level == 2 ? v.rise : c.level == 1 ? MiddleOnStrip(v) : v.fall;
            EXPECT_EQ(client->m_funds.items[1].colour, want1);
            EXPECT_EQ(client->m_funds.items[2].colour, want2);
            EXPECT_EQ(client->m_funds.items[8].colour, want8);
            // On the screen: each value in its colour, and never in the strip's background.
            EXPECT_GT(ValuePixels(1, want1), 8) << "value 1";
            EXPECT_GT(ValuePixels(2, want2), 8) << "value 2";
            EXPECT_GT(ValuePixels(8, want8), 8) << "risk level";
            for (int i : {1, 2, 8}) EXPECT_NE(client->m_funds.items[i].colour & 0xFFFFFF, v.stripBackground & 0xFFFFFF) << i;
            // The strip itself: its background between the items.
            EXPECT_EQ(PixelOf(client->m_funds.GetSafeHwnd(), 2, 25), v.stripBackground);
            yavgui::SaveScreenshot(client->m_funds, std::string("funds_strip_") + v.name + "_" + c.name);
        }
    }
}

TEST_F(SkinColoursGuiTest, ToolbarStatusBarAndBoardInEachSkin) {
    Open();
    for (const SSkinView& v : kViews) {
        SCOPED_TRACE(v.name);
        SwitchTo(v);
        CDlgTopToolbar& bar = client->m_toolbar;
        bar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        yavgui::Pump(50);
        // Toolbar: its fill between the calculator and the withdraw button, its two top rows.
        EXPECT_EQ(PixelOf(bar.GetSafeHwnd(), 103, 20), v.toolbarFill);
        EXPECT_EQ(PixelOf(bar.GetSafeHwnd(), 300, 0), v.toolbarFirstTop);
        EXPECT_EQ(PixelOf(bar.GetSafeHwnd(), 300, 1), v.toolbarSecondTop);
        // The calculator's caption, right of its 20-pixel icon, in the skin's button text colour
        // on the button's fill.
        CTranslucentBtn& calculator = bar.m_buttons[0];
        const bool hot = calculator.state == IMAGEBTN_HOT;
        EXPECT_EQ(PixelOf(calculator.GetSafeHwnd(), 98, 4), hot ? v.buttonHotFill : v.buttonFill);
        EXPECT_GT(PixelsOfColour(calculator.GetSafeHwnd(), CRect(26, 10, 100, 34), hot ? v.buttonHotText : v.buttonText), 6)
            << "the caption does not read";
        yavgui::SaveScreenshot(bar, std::string("toolbar_") + v.name);

        // Status bar: the contact line and the user's identity in the information-box colour.
        CDlgStatus& status = client->m_status;
        status.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        yavgui::Pump(50);
        CRect contact;
        status.m_contact.GetClientRect(&contact);
        EXPECT_GT(PixelsOfColour(status.m_contact.GetSafeHwnd(), contact, v.statusText), 15);
        yavgui::SaveScreenshot(status, std::string("status_bar_") + v.name);

        // The metals board's bottom bar: a vertical gradient from gap colour 2 to 3 over the last
        // 12 rows, on the background; the list covers the bar's top rows.
        CDlgPrice& board = client->m_metals.m_board;
        board.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        yavgui::Pump(50);
        CRect b;
        board.GetClientRect(&b);
        for (int y : {b.bottom - 9, b.bottom - 2}) {
            const double t = (y + 0.5 - (b.bottom - 12)) / 12.0;
            const uint32_t want = TranslucentOver(MixColours(v.gapFirst, v.gapSecond, t), v.background);
            const DWORD got = PixelOf(board.GetSafeHwnd(), 100, y);
            for (int shift : {0, 8, 16})
                EXPECT_NEAR((int)((got >> shift) & 0xFF), (int)((want >> shift) & 0xFF), 12) << "row " << y;
        }
        // The pack's frame: outer and inner frame lines.
        CDlgPriceInfoPack& pack = board.m_pack;
        pack.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        yavgui::Pump(50);
        EXPECT_EQ(PixelOf(pack.GetSafeHwnd(), 0, 100), v.frameOuter);
        EXPECT_EQ(PixelOf(pack.GetSafeHwnd(), 1, 100), v.frameInner);
    }
}

}  // namespace
