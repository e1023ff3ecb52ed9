// The drawing tools' coordinate callbacks against the chart's price pane and bar slots.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "spotchartcallbacks.h"
#include "spotchartkline.h"

namespace {

// Checks the callbacks that translate between prices, times and pixels, which take only a
// coordinate or time and find the chart through a locator function. The fixture builds a small
// chart with round numbers, points g_chart at it and installs Locate, so a test can change the
// data or clear g_chart and call again. A separate test checks which callback is handed to which
// setter.
SSpotChartData* g_chart = nullptr;
const SSpotChartData* Locate() { return g_chart; }

class CallbacksTest : public ::testing::Test {
protected:
    CallbacksTest() {
        data.paneNames = {"MA", "VOL", "MACD"};
        SIndicatorPane& price = data.panes["MA"];
        // The pane is 200 pixels high for values 100 to 110, so one unit is 20 pixels, and 300
        // wide for 30 bars of 10.
        price.rect = CRect(100, 50, 400, 250);
        price.valueMax = 110;
        price.valueMin = 100;
        data.barWidth = 10;
        data.visibleBars = 30;
        data.barSlots.reset(new SBarSlot[30]());
        data.barSlotCapacity = 30;
        for (int i = 0; i < 30; ++i) {
            const int64_t t = 20240301090000 + i * 100;
            data.barSlots[i] = {100 + 10 * i, t};
            data.barIndexByTime[t] = i;
            data.bars[t].time = t;
            data.bars[t].high = 105 + i;
            data.bars[t].low = 101;
        }
        data.firstBarTime = data.barSlots[0].time;
        g_chart = &data;
        spotcb::SetDataLocator(Locate);
    }
    // The data dies with the fixture, so the locator is removed to keep later calls from reaching
    // it.
    ~CallbacksTest() override { spotcb::SetDataLocator(nullptr); }
    int64_t TimeAt(int x) {
        // Starts at -1, so a 0 in the result proves that the callback wrote it.
        int64_t t = -1;
        EXPECT_EQ(spotcb::GetTimeFromX(&t, x), &t);
        return t;
    }
    SSpotChartData data;
};

}  // namespace

TEST_F(CallbacksTest, ValuesMapToThePricePane) {
    struct {
        double value;
        // 105 lies 5 units above the minimum, so y is 250 - 5 * 20 = 150. The last two values are
        // out of range and stop at the pane's edges.
        int y;
    } const cases[] = {{110, 50}, {100, 250}, {105, 150}, {120, 50}, {90, 250}};
    for (const auto& c : cases) EXPECT_EQ(spotcb::GetYFromValue(c.value), c.y) << c.value;
    EXPECT_DOUBLE_EQ(spotcb::GetValueFromY(50), 110);
    EXPECT_DOUBLE_EQ(spotcb::GetValueFromY(250), 100);
    EXPECT_DOUBLE_EQ(spotcb::GetValueFromY(150), 105);
    // The reverse direction does not clamp: one pixel outside the pane gives 0.
    EXPECT_DOUBLE_EQ(spotcb::GetValueFromY(49), 0);
    EXPECT_DOUBLE_EQ(spotcb::GetValueFromY(251), 0);
    EXPECT_DOUBLE_EQ(spotcb::GetUnitLength(), 10);
    RECT r{1, 1, 1, 1};
    spotcb::GetKLineRect(&r);
    EXPECT_EQ(CRect(r), CRect(100, 50, 400, 250));

    data.panes["MA"].valueMin = 110;  // max equals min: the top
    EXPECT_EQ(spotcb::GetYFromValue(3), 50);
    data.paneNames.pop_back();  // not three panes: a zero rectangle
    EXPECT_EQ(spotcb::GetYFromValue(105), 0);
    spotcb::GetKLineRect(&r);
    EXPECT_EQ(CRect(r), CRect());
}

TEST_F(CallbacksTest, TimesMapToBarSlots) {
    const int64_t third = data.barSlots[3].time;
    EXPECT_EQ(spotcb::GetXFromTime(third), 130);
    EXPECT_EQ(spotcb::GetXFromTime(third + 1), 0);
    // Any x within a slot finds its bar: (139 - 100) / 10 is slot 3.
    EXPECT_EQ(TimeAt(139), third);
    EXPECT_EQ(TimeAt(95), 0);
    EXPECT_EQ(TimeAt(401), 0);
    EXPECT_EQ(TimeAt(400), data.barSlots[29].time);  // never past the last visible bar
    data.visibleBars = 10;
    EXPECT_EQ(TimeAt(399), data.barSlots[9].time);
    // The slot still holds the time, but without its bar the answer is 0.
    data.bars.erase(data.barSlots[9].time);
    EXPECT_EQ(TimeAt(399), 0);

    double high = -1, low = -1;
    // The return value is 0 for found and missing times alike, so only the outputs tell them
    // apart; bar 3 has a high of 105 + 3.
    EXPECT_EQ(spotcb::GetHighLowFromTime(&third, &high, &low), 0);
    EXPECT_DOUBLE_EQ(high, 108);
    EXPECT_DOUBLE_EQ(low, 101);
    const int64_t missing = 1;
    EXPECT_EQ(spotcb::GetHighLowFromTime(&missing, &high, &low), 0);
    EXPECT_DOUBLE_EQ(high, 0);
    EXPECT_DOUBLE_EQ(low, 0);

    // A first bar time that matches no bar turns the lookup off, though the slots are still
    // filled.
    data.firstBarTime = 0;
    EXPECT_EQ(TimeAt(139), 0);
}

TEST_F(CallbacksTest, WithoutAChartEveryCallbackIsNeutral) {
    // The locator stays installed and returns null, as when no chart is open.
    g_chart = nullptr;
    EXPECT_EQ(spotcb::GetYFromValue(105), 0);
    EXPECT_EQ(spotcb::GetXFromTime(data.barSlots[3].time), 0);
    EXPECT_DOUBLE_EQ(spotcb::GetValueFromY(150), 0);
    EXPECT_EQ(TimeAt(139), 0);
    EXPECT_DOUBLE_EQ(spotcb::GetUnitLength(), 0);
    RECT r{1, 1, 1, 1};
    spotcb::GetKLineRect(&r);
    EXPECT_EQ(CRect(r), CRect());
    double high = -1, low = -1;
    const int64_t t = data.barSlots[3].time;
    EXPECT_EQ(spotcb::GetHighLowFromTime(&t, &high, &low), 0);
    EXPECT_DOUBLE_EQ(high + low, 0);
    POINT a{7, 7}, b{8, 8};
    EXPECT_EQ(spotcb::GetHighLowFromXSgmt(100, 200, &a, &b), 0);
    // The points keep their starting values, 7 + 8, where the high and low above are set to zero.
    EXPECT_EQ(a.x + b.x, 15);
}

namespace {
// The lambdas below capture nothing, so they record their calls here.
std::vector<std::string> g_bound;
}

TEST(SpotCallbacksBinding, EveryBoundSetterGetsItsCallbackInOrder) {
    SGraphoroApi api;
    api.SetCallbakGetYFromValue = [](SGraphoroApi::CB_GetYFromValue f) {
        g_bound.push_back(f == spotcb::GetYFromValue ? "y" : "?");
    };
    api.SetCallbakGetTimeFromX = [](SGraphoroApi::CB_GetTimeFromX f) {
        g_bound.push_back(f == spotcb::GetTimeFromX ? "time" : "?");
    };
    api.SetCallbakGetHighLowFromXSgmt = [](SGraphoroApi::CB_GetHighLowFromXSgmt f) {
        g_bound.push_back(f == spotcb::GetHighLowFromXSgmt ? "segment" : "?");
    };
    spotcb::BindCallbacks(api);
    // Comparing the whole list checks the order and the number of calls as well; a wrong callback
    // would appear as "?".
    EXPECT_EQ(g_bound, (std::vector<std::string>{"y", "time", "segment"}));
}
