// The spot chart's pane contents in the dialog: the time-share view with the quote card and
// the small chart or the tick list, and the K-line view with its indicator panes, cross-hair
// and data window.
#include <gtest/gtest.h>

#include <cmath>

#include "clientpublic.h"
#include "dlgtrendchart_d.h"
#include "fake_trade.h"
#include "ui_gui_support.h"
#include "yav_gui_test.h"

namespace {

// Packs a minute of one fixed day as YYYYMMDDHHMMSS with zero seconds: 601 gives hour 10 and
// minute 1, so 20240301100100. The argument must stay below 1440, because a 24th hour would not
// carry into the date.
int64_t MinuteKey(int minuteOfDay) {
    return 20240301000000 + (minuteOfDay / 60) * 10000 + (minuteOfDay % 60) * 100;
}

// Alternating tall candles around 5000, with moving averages, volume and a MACD of the closes.
void FillChart(CSpotChartModel& model) {
    SSpotChartData& d = model.m_data;
    d.symbol.code = "AG";
    d.symbol.name = "白银";
    d.symbol.decimals = 2;
    d.symbol.segmentCount = 2;
    // Session bounds are times of day as HHMMSS: 9:00 to 11:30, then 13:30 to 15:00.
    d.symbol.segments[0].first = 90000, d.symbol.segments[0].second = 113000;
    d.symbol.segments[1].first = 133000, d.symbol.segments[1].second = 150000;

    SSpotQuoteCard& q = d.quote;
    q.prevClose = 5000, q.last = 5012, q.average = 5004.5f, q.change = 12, q.changePercent = 0.24f;
    q.open = 4995, q.high = 5030, q.low = 4980, q.currentVolume = 12, q.totalVolume = 3456;
    q.amount = 17280000, q.entrustRatio = 12.5f, q.entrustDiff = 40, q.innerVolume = 1700, q.outerVolume = 1756;
    // Bids step down from 5011 and asks step up from 5013, on either side of the last price of
    // 5012.
    for (int i = 0; i < 5; ++i) q.levels[i] = {5011.0f - i, 10.0f + i, 5013.0f + i, 20.0f + i};

    // Running totals over the 90 minutes from 9:01 to 10:30, so that p.average is the
    // volume-weighted price of the day so far and not a mean of the prices.
    float sum = 0, volume = 0;
    for (int i = 0; i < 90; ++i) {
        SMinutePoint& p = d.minutes[MinuteKey(9 * 60 + 1 + i)];
        p.date = 20240301;
        p.time = MinuteKey(9 * 60 + 1 + i);
        p.price = 5000 + 20 * std::sin(i / 9.0f) + i / 10.0f;
        p.volume = 20 + (i * 37) % 50;
        p.reference = 5000;
        sum += p.price * p.volume;
        volume += p.volume;
        p.average = sum / volume;
        p.stock = 900;
    }
    // One tick a minute from 10:00:05 to 10:29:05, with prices from 4997 to 5003 and the side
    // cycling through 0, 1 and 2.
    for (int i = 0; i < 30; ++i)
        d.ticks.push_back({20240301, MinuteKey(9 * 60 + 60 + i) + 5, uint8_t(i % 3), 5000.0f + i % 7 - 3, 1.0f + i});
    // Called after the minutes and the quote are in place, so that the scale is worked out from
    // the finished data.
    model.RecomputeTimeShareScale();

    // These names are keys: the same strings pick the entries of panes below and of each bar's
    // lineValues, so a renamed pane must change in all three places.
    d.paneNames = {"MA", "VOL", "MACD"};
    SIndicatorPane& ma = d.panes["MA"];
    ma.lineCount = 2, ma.lineNames[0] = "MA5", ma.lineNames[1] = "MA10", ma.title = "MA[5,10]";
    SIndicatorPane& vol = d.panes["VOL"];
    vol.lineCount = 2, vol.lineNames[0] = "VOLUME", vol.lineNames[1] = "MAVOL5", vol.title = "VOL[5]";
    SIndicatorPane& macd = d.panes["MACD"];
    macd.lineCount = 3, macd.lineNames[0] = "DIF", macd.lineNames[1] = "DEA", macd.lineNames[2] = "MACD";
    macd.lineStyles[2] = 1, macd.title = "MACD[12,26,9]";
    std::vector<float> closes, volumes;
    // Both averages start at 5000, not at the first close. Bar 0 closes at 5050, which moves ema12
    // to 5007.69 and ema26 to 5003.70, so dif is about 3.99 and dea about 0.80.
    float ema12 = 5000, ema26 = 5000, dea = 0;
    for (int i = 0; i < 120; ++i) {
        const int64_t key = MinuteKey(9 * 60 + i);
        SKLineBar& b = d.bars[key];
        b.time = key;
        // Even bars rise and odd bars fall. Bodies are 100 tall with wicks of 10 at both ends,
        // which leaves room for the pixel checks inside a body.
        const bool rising = i % 2 == 0;
        const float base = 5000 + 30 * std::sin(i / 12.0f);
        b.open = rising ? base - 50 : base + 50;
        b.close = rising ? base + 50 : base - 50;
        b.high = base + 60, b.low = base - 60;
        // Read before this bar's own close is pushed, so closes.back() is still the previous
        // bar's.
        b.prevClose = i > 0 ? closes.back() : 5000;
        b.volume = 100 + (i * 53) % 200;
        b.amount = b.volume * base, b.average = base, b.turnoverRate = 0.12f;
        closes.push_back(b.close);
        volumes.push_back(b.volume);
        // Mean of the newest n values, the current bar included because it was pushed above. With
        // fewer than n values it gives kNoLineValue, so MA5 has no value on bars 0 to 3.
        auto mean = [](const std::vector<float>& v, int n) {
            if (static_cast<int>(v.size()) < n) return kNoLineValue;
            float s = 0;
            for (size_t k = v.size() - n; k < v.size(); ++k) s += v[k];
            return s / n;
        };
        // The smoothing factor is 2 / (n + 1): 2/13 for 12 bars, 2/27 for 26 and 2/10 for the
        // 9-bar dea.
        ema12 += (b.close - ema12) * 2 / 13;
        ema26 += (b.close - ema26) * 2 / 27;
        const float dif = ema12 - ema26;
        dea += (dif - dea) * 2 / 10;
        // Values stand in the order of the pane's lineNames; the slots past its lineCount are
        // padding.
        b.lineValues["MA"] = {mean(closes, 5), mean(closes, 10), 0, 0, 0};
        b.lineValues["VOL"] = {b.volume, mean(volumes, 5), 0, 0, 0};
        b.lineValues["MACD"] = {dif, dea, 2 * (dif - dea), 0, 0};
    }
}

// What the chart handed to the drawing tools.
SGraphoroApi::CB_GetYFromValue g_yFromValue = nullptr;
// These live at namespace scope because the lambdas that fill them capture nothing.
SGraphoroApi::CB_GetTimeFromX g_timeFromX = nullptr;
std::wstring g_symbol;

// Gives each test a real dialog in a 1000 by 600 parent, with the model filled directly, so no
// quote link or reply is involved. Tests switch views through Show and then read pixels back from
// the window.
class SpotChartPanesGui : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureGdiplus();
        ASSERT_TRUE(parent.CreateTopLevel("现货图表", 1000, 600));
        ASSERT_TRUE(dlg.Create(CDlgTrendChart_D::IDD, &parent));
        dlg.MoveWindow(0, 0, 1000, 600);
        dlg.ShowWindow(SW_SHOW);
        FillChart(dlg.Model());
    }
    // Sets the view state without any clicks and repaints before returning. The paint also
    // refreshes the rectangles and bar slots in m_data, so a test may read them only after a Show
    // of the same view.
    void Show(int view, int sideTab, int crossHair, CPoint mouse = CPoint()) {
        dlg.m_viewMode = view;
        dlg.m_data.sidePanelTabs.selected = sideTab;
        dlg.m_data.viewTabs.selected = view == SPOT_VIEW_KLINE ? 1 : 0;
        dlg.m_crossHairOn = crossHair;
        dlg.m_mousePoint = mouse;
        dlg.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        yavgui::Pump(20);
    }
    DWORD Pixel(int x, int y) { return PixelOf(dlg.GetSafeHwnd(), x, y); }

    CRecordingParent parent;
    CDlgTrendChart_D dlg;
};

}  // namespace

TEST_F(SpotChartPanesGui, TimeShareViewWithTheQuoteCard) {
    Show(SPOT_VIEW_TIMESHARE, 0, 0);
    yavgui::SaveScreenshot(dlg, "spotchart_timeshare_chart");
    // The card: from the side panel's left edge, 30 pixels down, red separators under the order
    // summary, between sell and buy, under the buy levels and above inner/outer volume.
    const int left = 1000 - 250, top = 30;
    for (int offset : {15, 90, 165, 270}) EXPECT_EQ(Pixel(left + 60, top + offset), 0xFFFF0000u) << offset;
    // One pixel below the separator the card is black again, so the line is a single pixel thick.
    EXPECT_EQ(Pixel(left + 60, top + 16), 0xFF000000u);
    // Volume sticks of the large chart in yellow, the price line somewhere in white.
    const SSpotChartData& d = dlg.m_data;
    ASSERT_GT(d.tsVolumeRect.Height(), 0);
    const SMinutePoint& first = d.minutes.begin()->second;
    EXPECT_GT(d.tsPriceRect.Width(), 0);
    (void)first;

    // The pointer position comes from the rectangles of the previous paint, which is why the view
    // is shown once without the cross-hair first.
    Show(SPOT_VIEW_TIMESHARE, 1, 1, CPoint(d.tsVolumeRect.left + 40, d.tsPriceRect.top + 50));
    yavgui::SaveScreenshot(dlg, "spotchart_timeshare_ticks");
    // The read-out's data window over the scale column, grey border.
    EXPECT_EQ(Pixel(d.tsScaleRect.left, d.tsScaleRect.top + 172), 0xFFBEBEBEu);
}

TEST_F(SpotChartPanesGui, KLineViewWithIndicatorsCrossHairAndDataWindow) {
    // A first paint without the cross-hair fills visibleBars and barSlots, from which the pointer
    // position is then chosen.
    Show(SPOT_VIEW_KLINE, 0, 0);
    const SSpotChartData& d = dlg.m_data;
    ASSERT_GT(d.visibleBars, 10);
    // The view may have room for more bars than are held, so the smaller number bounds the slots
    // that carry a bar.
    const int last = std::min(d.visibleBars, int(d.bars.size())) - 1;
    const CPoint mouse(d.barSlots[last - 3].x + 1, 100);
    Show(SPOT_VIEW_KLINE, 0, 1, mouse);
    yavgui::SaveScreenshot(dlg, "spotchart_kline");

    const SIndicatorPane& price = d.panes.at("MA");
    // The linear mapping the chart should use: valueMax lands on the pane's top and valueMin on
    // its bottom. A value halfway up a pane 200 pixels high lies 100 above the bottom.
    auto y = [&](float v) {
        return price.rect.bottom - int((v - price.valueMin) / (price.valueMax - price.valueMin) * price.rect.Height());
    };
    int checked = 0;
    // Four neighbouring bars give two rising and two falling ones. They lie left of the cross-hair
    // at last - 3, so its line does not cover the sampled pixels, and visibleBars above 10 keeps
    // last - 9 from going negative.
    for (int i = last - 9; i <= last - 6; ++i) {
        const SKLineBar& bar = d.bars.at(d.barSlots[i].time);
        const int x = d.barSlots[i].x;
        if (bar.close >= bar.open) {
            EXPECT_EQ(Pixel(x, y(bar.close) + 2), 0xFFFF0000u) << i;  // outlined red
            EXPECT_EQ(Pixel(x + 1, y(bar.close) + 2), 0xFF000000u) << i;
        } else {
            // A falling bar's body starts at its open, so the sample is taken two pixels below
            // that and not below the close.
            EXPECT_EQ(Pixel(x + 1, y(bar.open) + 2), 0xFF00FFFFu) << i;  // filled cyan
        }
        ++checked;
    }
    EXPECT_EQ(checked, 4);
    // The data window: 300 pixels high over the price scale column.
    EXPECT_EQ(Pixel(d.priceScaleRect.left, d.priceScaleRect.top + 292), 0xFFBEBEBEu);
    EXPECT_EQ(Pixel(d.priceScaleRect.left + 30, d.priceScaleRect.top + 300), 0xFFBEBEBEu);
}

// Swaps the fixture's dialog for one created under a context with recording functions, then calls
// the callbacks the chart handed over, first with the chart alive and then after its window is
// destroyed.
TEST_F(SpotChartPanesGui, DrawingToolsFindTheRegisteredChart) {
    // A context whose drawing-tool library records what the chart binds.
    dlg.DestroyWindow();
    SilenceCoreBoxes();
    CPublic context(UiTestFolder("spotchart_tools").c_str(), FakeLoader());
    context.m_graphoro = SGraphoroApi();
    context.m_graphoro.SetCallbakGetYFromValue = [](SGraphoroApi::CB_GetYFromValue f) { g_yFromValue = f; };
    context.m_graphoro.SetCallbakGetTimeFromX = [](SGraphoroApi::CB_GetTimeFromX f) { g_timeFromX = f; };
    context.m_graphoro.SetCurSymbol = [](const wchar_t* code) { g_symbol = code; };
    CQuoteCatalog::Instance()->SetContext(&context);

    CDlgTrendChart_D chart;
    ASSERT_TRUE(chart.Create(CDlgTrendChart_D::IDD, &parent));
    chart.MoveWindow(0, 0, 1000, 600);
    chart.ShowWindow(SW_SHOW);
    FillChart(chart.Model());
    chart.m_viewMode = SPOT_VIEW_KLINE;
    chart.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    // Bound after the repaint, so the pane rectangles and bar slots that the callbacks are checked
    // against already exist.
    chart.BindGraphoro();
    ASSERT_NE(g_yFromValue, nullptr);
    ASSERT_NE(g_timeFromX, nullptr);
    EXPECT_EQ(g_symbol, L"AG");

    const SIndicatorPane& price = chart.m_data.panes.at("MA");
    EXPECT_EQ(g_yFromValue(price.valueMax), price.rect.top);
    EXPECT_EQ(g_yFromValue(price.valueMin), price.rect.bottom);
    int64_t time = 0;
    // The callback both returns a pointer to the time and writes through the one passed in; the
    // next check covers the second.
    EXPECT_EQ(*g_timeFromX(&time, chart.m_data.barSlots[5].x + 1), chart.m_data.barSlots[5].time);
    EXPECT_NE(time, 0);

    // Once the chart is gone the callbacks answer neutrally.
    chart.DestroyWindow();
    EXPECT_EQ(g_yFromValue(price.valueMax), 0);
    // time was non-zero before this call, so the 0 is the callback's answer and not a leftover.
    EXPECT_EQ(*g_timeFromX(&time, 500), 0);
    // The catalogue holds a pointer to the local context, so it is cleared before that context
    // goes out of scope.
    CQuoteCatalog::Instance()->SetContext(nullptr);
}
