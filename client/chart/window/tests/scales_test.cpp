// Sessions, the time-share scales and the K-line value ranges.
#include "spotchart_fixture.h"

// A session leaves out its opening second and takes in its closing one: 90000 is out, 90001 and
// 113000 are in, 113001 is out. With no symbol both outputs are written as 0 over the -1 they
// start from.
TEST_F(SpotChartTest, TradingMinutesAndSessionMembership) {
    int count = -1, minutes = -1;
    chart.GetTradingMinutes(&count, &minutes);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(minutes, 0);
    Open("AG");
    chart.GetTradingMinutes(&count, &minutes);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(minutes, 150 + 90);
    struct {
        int64_t time;
        bool in;
    } const cases[] = {{90000, false}, {90001, true}, {113000, true}, {113001, false},
                       {133000, false}, {140000, true}, {150000, true}, {0, false}};
    for (const auto& c : cases) EXPECT_EQ(chart.IsInTradingSession(c.time), c.in) << c.time;
}

// The largest distance of a price from the reference is laid both ways. Without minutes the scale
// is a fifth either side of the previous close, 100 giving 120 and 80; with no close either it is
// 5 with 6 and 4.
TEST_F(SpotChartTest, TimeSharePriceScaleIsSymmetricAboutTheReference) {
    float hi, lo, ref;
    chart.ComputeTimeSharePriceScale(&hi, &lo, &ref);  // nothing at all
    EXPECT_FLOAT_EQ(ref, 5);
    EXPECT_FLOAT_EQ(hi, 6);
    EXPECT_FLOAT_EQ(lo, 4);
    chart.m_data.quote.prevClose = 100;
    chart.ComputeTimeSharePriceScale(&hi, &lo, &ref);
    EXPECT_FLOAT_EQ(hi, 120);
    EXPECT_FLOAT_EQ(lo, 80);

    auto& m = chart.m_data.minutes;
    // Price 103 is 2 away from the reference 101 and price 100 only 1, so the scale is 101 plus
    // and minus 2. At 90 the distance grows to 11: 112 and 90.
    m[1] = {0, 1, 103, 0, 0, 0, 101};
    m[2] = {0, 2, 100, 0, 0, 0, 0};
    chart.ComputeTimeSharePriceScale(&hi, &lo, &ref);
    EXPECT_FLOAT_EQ(ref, 101);
    EXPECT_FLOAT_EQ(hi, 103);
    EXPECT_FLOAT_EQ(lo, 99);
    m[2].price = 90;
    chart.ComputeTimeSharePriceScale(&hi, &lo, &ref);
    EXPECT_FLOAT_EQ(hi, 112);
    EXPECT_FLOAT_EQ(lo, 90);
    // A first minute without a reference takes the previous close.
    m[1].reference = 0;
    chart.ComputeTimeSharePriceScale(&hi, &lo, &ref);
    EXPECT_FLOAT_EQ(ref, 100);
    EXPECT_FLOAT_EQ(hi, 110);
    // Equal prices widen by a fifth; a far reference keeps the minimum above zero.
    m.erase(2);
    chart.ComputeTimeSharePriceScale(&hi, &lo, &ref);
    EXPECT_FLOAT_EQ(hi, 103 * 1.2f);
    EXPECT_FLOAT_EQ(lo, 103 * 0.8f);
    // 103 lies 102 above the reference 1, which would put the minimum at -101, so it is held at
    // 1e-8.
    m[2] = {0, 2, 1, 0, 0, 0, 0};
    m[1].reference = 1;
    chart.ComputeTimeSharePriceScale(&hi, &lo, &ref);
    EXPECT_FLOAT_EQ(lo, 1e-8f);

    chart.ComputeTimeShareVolumeScale(&hi, &lo);
    EXPECT_FLOAT_EQ(hi, 10);
    m[2].volume = 42;
    chart.ComputeTimeShareVolumeScale(&hi, &lo);
    EXPECT_FLOAT_EQ(hi, 42);
    EXPECT_FLOAT_EQ(lo, 0);
}

TEST_F(SpotChartTest, KLineRangesOverTheVisibleWindow) {
    float hi, lo;
    chart.m_data.quote.prevClose = 0;
    chart.ComputePriceRange(&hi, &lo);
    EXPECT_FLOAT_EQ(hi, 6);
    EXPECT_FLOAT_EQ(lo, 4);
    chart.ComputeVolumeRange(&hi, &lo);
    EXPECT_FLOAT_EQ(hi, 10);

    // Bars 1 to 4 get highs 10 to 13, lows 5 to 8 and volumes 100 to 400. Two visible bars from
    // key 2 are bars 2 and 3: high 12, low 6, volume 300.
    for (int i = 0; i < 4; ++i) {
        SKLineBar& bar = chart.m_data.bars[i + 1];
        bar.high = 10.0f + i;
        bar.low = 5.0f + i;
        bar.volume = 100.0f * (i + 1);
        bar.lineValues["MACD"] = {float(i), -float(i), kNoLineValue, 0, 0};
    }
    chart.m_data.visibleBars = 2;
    chart.m_data.firstBarTime = 2;
    chart.ComputePriceRange(&hi, &lo);
    EXPECT_FLOAT_EQ(hi, 12);
    EXPECT_FLOAT_EQ(lo, 6);
    chart.ComputeVolumeRange(&hi, &lo);
    EXPECT_FLOAT_EQ(hi, 300);
    EXPECT_FLOAT_EQ(lo, 0);
    // A key not held starts from the first bar.
    chart.m_data.firstBarTime = 99;
    chart.ComputePriceRange(&hi, &lo);
    EXPECT_FLOAT_EQ(hi, 11);

    chart.ComputeIndicatorRange(&hi, &lo);
    EXPECT_EQ(hi, kNoLineValue);  // no pane names
    chart.m_data.paneNames = {"MA", "VOL", "MACD"};
    chart.ComputeIndicatorRange(&hi, &lo);
    EXPECT_EQ(hi, kNoLineValue);  // no such pane yet
    chart.m_data.Pane("MACD").lineCount = 3;
    chart.m_data.firstBarTime = 2;
    // Bars 2 and 3 hold 1, -1 and 2, -2. The third line is counted but unset, so kNoLineValue must
    // stay out of the range.
    chart.ComputeIndicatorRange(&hi, &lo);
    EXPECT_FLOAT_EQ(hi, 2);
    EXPECT_FLOAT_EQ(lo, -2);
    chart.m_data.visibleBars = 0;
    chart.ComputeIndicatorRange(&hi, &lo);
    EXPECT_FLOAT_EQ(hi, 10);
    EXPECT_FLOAT_EQ(lo, -10);

    chart.m_data.visibleBars = 2;
    // One call stores the price range in MA, the volume range in VOL and the indicator range in
    // MACD.
    chart.RecomputePaneRanges();
    EXPECT_FLOAT_EQ(chart.m_data.Pane("VOL").valueMax, 300);
    EXPECT_FLOAT_EQ(chart.m_data.Pane("MA").valueMin, 6);
    EXPECT_FLOAT_EQ(chart.m_data.Pane("MACD").valueMin, -2);
}
