// Value pictures: the K-line panes' base mappings and scale painters, and the time-share
// price picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "basepic.h"
#include "fake_chart_context.h"
#include "pricepic.h"

namespace {

class CTestPic : public CBasePic {
public:
    int SetPaneData(const void*, int) override { return 0; }
    int OnDraw() override { return 0; }
};

TEST(BasePic, MappingsTruncateClampAndApplyTheScaleFactor) {
    CTestPic pic;
    pic.m_valueRect = MakeRectOf(0, 100, 50, 200);
    pic.m_min = 10;
    pic.m_max = 20;
    pic.m_scaleFactor = 1.1f;
    EXPECT_EQ(pic.YFromValue(15), 155);
    EXPECT_EQ(pic.YFromValue(10), 200);
    EXPECT_EQ(pic.YFromValue(100), 100);  // clamped to the top
    EXPECT_EQ(pic.YFromValue(-50), 200);  // and the bottom
    EXPECT_NEAR(pic.ValueFromY(150), 10 + 10 * 1.1 * 0.5, 1e-4);
    EXPECT_EQ(pic.ValueFromY(99), -1.0f);
    EXPECT_EQ(pic.ValueFromY(201), -1.0f);
    pic.m_max = pic.m_min;
    EXPECT_EQ(pic.YFromValue(15), 100);
    pic.m_valueRect.bottom = pic.m_valueRect.top;
    EXPECT_EQ(pic.ValueFromY(100), -1.0f);
}

TEST(BasePic, ComputeMinMaxAtTheDecimalsResolution) {
    CTestPic pic;
    pic.m_decimals = 2;
    const float values[] = {12.345f, CBasePic::kNoValue, 10.019f, 11.0f};
    float mn = 0, mx = 0;
    pic.ComputeMinMax(&mn, &mx, values, 4, 1);
    EXPECT_FLOAT_EQ(mx, 12.34f);
    EXPECT_FLOAT_EQ(mn, 10.01f);
    // Not fresh: the incoming range takes part, except a maximum of 0.
    mn = 9.5f; mx = 0;
    pic.ComputeMinMax(&mn, &mx, values, 4, 0);
    EXPECT_FLOAT_EQ(mx, 12.34f);
    EXPECT_FLOAT_EQ(mn, 9.5f);
    mn = 1e7f; mx = 20.0f;
    pic.ComputeMinMax(&mn, &mx, values, 4, 0);
    EXPECT_FLOAT_EQ(mx, 20.0f);
    EXPECT_FLOAT_EQ(mn, 10.01f);
    // Nothing set: the range stays.
    const float none[] = {CBasePic::kNoValue, 1e30f};
    mn = 3; mx = 4;
    pic.ComputeMinMax(&mn, &mx, none, 2, 1);
    EXPECT_EQ(mn, 3);
    EXPECT_EQ(mx, 4);
    pic.ComputeMinMax(&mn, &mx, nullptr, 2, 1);
    pic.ComputeMinMax(&mn, &mx, values, 0, 1);
    EXPECT_EQ(mx, 4);
}

TEST(BasePic, CentredScaleNeedsAnOddLineCount) {
    CFakeChartContext ctx;
    CTestPic pic;
    CRecordingChartCanvas dc;
    int xs[] = {0, 10, 20};
    pic.SetData(xs, 3);
    pic.m_dc = &dc;
    pic.m_decimals = 2;
    pic.m_min = 10;
    pic.m_max = 11.005f;
    pic.DrawYScale(0, 0, 100, 100, 4, 0, 1, 2, 3, 4, nullptr, 0, -1);
    EXPECT_EQ(dc.rects.size(), 1u);
    EXPECT_TRUE(dc.lines.empty());
    EXPECT_TRUE(dc.texts.empty());
    dc.Clear();
    int grid[] = {0, 1, 2};
    pic.DrawYScale(0, 0, 100, 100, 5, 0, 1, 2, 3, 4, grid, 3, 1);
    ASSERT_GE(dc.lines.size(), 1u);
    EXPECT_EQ(dc.lines[0].width, 2);
    EXPECT_EQ(dc.lines[0].y1, 50);
    const CRecordingChartCanvas::Text* mid = dc.FindText("10.50");  // the rounded middle value
    ASSERT_NE(mid, nullptr);
    EXPECT_EQ(mid->colour, 2u);
    EXPECT_EQ(mid->r, -2);
    ASSERT_NE(dc.FindText("10.00"), nullptr);
    EXPECT_EQ(dc.FindText("10.00")->colour, 4u);  // below the middle
    ASSERT_NE(dc.FindText("0.00%"), nullptr);
    // Grid lines: entry 1 is dotted unless highlighted; here it is highlighted.
    int dotted = 0;
    for (const auto& l : dc.lines) dotted += l.style == kPenDot;
    EXPECT_EQ(dotted, 0);
    EXPECT_EQ(dc.depth, 0);
}

TEST(BasePic, ValueScaleLabelsNeverOverlap) {
    // Labels 12 high at these rows: which are drawn (ends first, then the others in order).
    const struct {
        std::vector<int> ys;
        std::vector<bool> shown;
    } cases[] = {
        {{100, 70, 40, 10}, {true, true, true, true}},            // room for all
        {{36, 29, 21, 14, 6}, {true, false, true, false, true}},  // a short pane: ends, then the middle
        {{20, 14, 8}, {true, false, true}},                       // ends only
        {{10, 5}, {false, true}},                                 // the top end wins
        {{50}, {true}},
        {{}, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(ScaleLabelsShown(c.ys, 12), c.shown) << ::testing::PrintToString(c.ys);

    // A KDJ pane 30 pixels high with its fixed levels 20, 50 and 80 between -9 and 110: the
    // lines all draw, the labels only where they fit.
    CFakeChartContext ctx;
    CTestPic pic;
    CRecordingChartCanvas dc;
    int xs[] = {0, 10, 20};
    pic.SetData(xs, 3);
    pic.m_dc = &dc;
    pic.m_min = -9;
    pic.m_max = 110;
    const float values[] = {-9, 20, 50, 80, 110};
    pic.DrawValueScale(0, 100, 200, 130, values, 5, 5, 1, 2);
    std::vector<std::string> drawn;
    for (const auto& t : dc.texts) drawn.push_back(t.text);
    EXPECT_EQ(drawn, (std::vector<std::string>{"-9", "50", "110"}));
    for (size_t a = 0; a < dc.texts.size(); ++a)
        for (size_t b = a + 1; b < dc.texts.size(); ++b)
            EXPECT_TRUE(dc.texts[a].b <= dc.texts[b].t || dc.texts[b].b <= dc.texts[a].t) << a << " " << b;
    int dotted = 0;
    for (const auto& l : dc.lines) dotted += l.style == kPenDot;
    EXPECT_EQ(dotted, 3);
}

TEST(BasePic, SeriesLineLeavesGapsAndSpacesMarkers) {
    CTestPic pic;
    CRecordingChartCanvas dc;
    int xs[] = {0, 30, 60, 90, 120, 150};
    pic.SetData(xs, 6);
    pic.m_dc = &dc;
    pic.m_pointWidth = 4;
    pic.m_max = 10;
    const int ys[] = {5, 6, CBasePic::kNoPixel, 8, 9, 10, 11};
    pic.DrawSeriesLine(0, 0, 0, 0, 1, 7, ys, 7, 1);  // count cut to the 6 x positions
    ASSERT_EQ(dc.lines.size(), 3u);  // 0-1, 3-4, 4-5
    EXPECT_EQ(dc.lines[0].x1, 2);
    EXPECT_EQ(dc.lines[0].x2, 32);
    EXPECT_EQ(dc.lines[1].x1, 92);
    // Markers only on drawn segments: x 120 is the first more than 50 from 0; 150 is too close.
    ASSERT_EQ(dc.fills.size(), 1u);
    EXPECT_EQ(dc.fills[0].l, 117);
    dc.Clear();
    pic.m_max = 0;
    pic.DrawSeriesLine(0, 0, 0, 0, 1, 7, ys, 6, 0);
    EXPECT_TRUE(dc.lines.empty());
}

TEST(PricePic, MappingKeepsInsideAndScaleLinesAreOdd) {
    CFakeChartContext ctx;
    CPricePic pic;
    pic.SetPlotRect(100, 0, 341, 150, 1);
    const int prices[] = {CDynBasePic::kNoPrice, CDynBasePic::kNoPrice, 1000, CDynBasePic::kNoPrice, 1000};
    SPriceSeries s;
    s.visibleCount = 5;
    s.prices = prices;
    EXPECT_EQ(pic.SetData(&s), 1);
    EXPECT_EQ(pic.m_max, 1000);
    EXPECT_EQ(pic.m_min, 999);  // flat: lowered to trunc(max * 0.999)
    EXPECT_EQ(pic.m_scaleLines, 3);  // 150 / 50 + 1 = 4 lines fit: drawn with 3
    // Missing prices at the start get no pixel, so no line runs along the top before the
    // first price; later gaps repeat the previous pixel.
    EXPECT_EQ(pic.m_pixels[0], CDynBasePic::kNoPrice);
    EXPECT_EQ(pic.m_pixels[1], CDynBasePic::kNoPrice);
    EXPECT_EQ(pic.m_pixels[2], 1);  // the maximum is kept strictly inside
    EXPECT_EQ(pic.m_pixels[3], 1);
    CPricePic drawn;
    drawn.m_verticalGrid = 1;
    drawn.SetPlotRect(100, 0, 341, 150, 1);
    drawn.SetSlotCount(5);
    drawn.SetData(&s);
    CRecordingChartCanvas dc;
    drawn.Draw(&dc);
    int segments = 0;
    for (const auto& l : dc.lines)
        if (l.colour == CFakeChartContext::Colour(7)) {
            ++segments;
            EXPECT_GE(std::min(l.x1, l.x2), drawn.m_x[2]);
        }
    EXPECT_EQ(segments, 2);
    EXPECT_EQ(pic.YFromValue(999), 149);
    EXPECT_EQ(pic.YFromValue(0), 149);
    pic.m_min = pic.m_max;
    EXPECT_EQ(pic.YFromValue(5), 150);
}

TEST(PricePic, SlotsAndCrossCursor) {
    CFakeChartContext ctx;
    CPricePic pic;
    pic.m_verticalGrid = 4;
    pic.SetPlotRect(0, 0, 240, 100, 1);
    pic.SetSlotCount(241);
    EXPECT_EQ(pic.SlotFromPoint(0, 50), 0);
    EXPECT_EQ(pic.SlotFromPoint(-1, 50), -1);
    EXPECT_EQ(pic.SlotFromPoint(120, 100), -1);
    EXPECT_EQ(pic.SlotFromPoint(120, 50), 120);
    EXPECT_EQ(pic.m_x[240], 240);
    std::vector<int> prices(241, 500);
    prices[10] = 600;
    SPriceSeries s;
    s.visibleCount = 241;
    s.prices = prices.data();
    pic.SetData(&s);
    pic.m_cursorSlot = 240;
    pic.m_cursorValue = 550;
    CRecordingChartCanvas dc;
    EXPECT_EQ(pic.Draw(&dc), 1);
    int inverted = 0, priceSegments = 0;
    for (const auto& l : dc.lines) {
        if (l.rop == kRopNot) {
            ++inverted;
            if (l.x1 == l.x2) {
                EXPECT_EQ(l.x1, 239);  // never on the right edge pixel
            }
        } else if (l.colour == CFakeChartContext::Colour(7)) {
            ++priceSegments;
        }
    }
    EXPECT_EQ(inverted, 2);
    EXPECT_EQ(priceSegments, 240);
    EXPECT_EQ(dc.rop, kRopCopyPen);
    // Labels in red at the left of the plot, the top one below the top edge.
    ASSERT_NE(dc.FindText("600"), nullptr);
    EXPECT_EQ(dc.FindText("600")->colour, RGB(255, 0, 0));
    EXPECT_EQ(dc.FindText("600")->t, 0);
    pic.m_verticalGrid = 0;
    EXPECT_EQ(pic.Draw(&dc), 0);
}

}  // namespace
