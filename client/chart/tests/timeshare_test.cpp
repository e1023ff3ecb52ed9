// The time-share view: request, reply across midnight and month ends, pushes in both modes,
// cursor, keys, data window and drawing.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "fake_chart_context.h"
#include "packet_builder.h"
#include "pricevolobj.h"

namespace {

int64_t Local(int y, int mo, int d, int h, int mi, int s = 0) { return LocalSeconds(y, mo, d, h, mi, s); }

class TimeShareTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseTestTimeZone();
        sym = &ctx.AddSymbol("AU9999", 2, "黄金", '1', 1200, 1440);  // trading day from 20:00
    }
    void Start(int minuteMode) {
        ctx.minuteMode = minuteMode;
        obj.SetSymbol(sym);
        obj.ResetAxis();
        obj.SetRect(0, 0, 700, 400);
    }
    std::vector<char> Reply(const std::vector<STimeShareItem>& items, uint16_t serial) {
        return MakePacket(ctx.minuteMode ? kPacketTimeShareMinute : kPacketTimeShare, serial, items);
    }
    int Feed(const std::vector<char>& p) { return obj.OnPacket(p.data(), static_cast<int>(p.size())); }
    int Push(uint32_t price, int64_t time) {
        return Feed(MakePacket(kPacketQuotePush, 0, std::vector<SQuotePushItem>{PushItem("AU9999", price, time)}));
    }

    CFakeChartContext ctx;
    SSymbolInfo* sym = nullptr;
    CPriceVolObj obj;
};

TEST_F(TimeShareTest, SlotsWrapFromTheFirstMinute) {
    Start(1);
    EXPECT_EQ(obj.SlotOfTime(130), 330);
    EXPECT_EQ(obj.SlotOfTime(2000), 0);
    EXPECT_EQ(obj.SlotOfTime(1959), 1439);
    EXPECT_EQ(obj.MinuteOfSlot(330), 90);
    EXPECT_EQ(obj.m_slotCount, 1442);
    sym->firstMinute = 5000;  // outside the day: taken as 0
    EXPECT_EQ(obj.SlotOfTime(130), 90);
}

TEST_F(TimeShareTest, RequestCarriesTheNextSerialAndTheSymbolKey) {
    for (int minute = 0; minute < 2; ++minute) {
        Start(minute);
        ctx.serial = 41;
        obj.RequestData();
        ASSERT_EQ(ctx.requests.size(), static_cast<size_t>(minute + 1));
        const std::string& r = ctx.requests.back();
        ASSERT_EQ(r.size(), 20u);
        uint16_t type, serial;
        uint32_t count;
        std::memcpy(&type, r.data(), 2);
        std::memcpy(&serial, r.data() + 2, 2);
        std::memcpy(&count, r.data() + 4, 4);
        EXPECT_EQ(type, minute ? 0x1100 : 0x0100);
        EXPECT_EQ(serial, 42);
        EXPECT_EQ(count, 1u);
        EXPECT_EQ(std::memcmp(r.data() + 8, sym, 12), 0);
    }
}

TEST_F(TimeShareTest, ReplyKeepsItemsByTheDateRulesAcrossMidnightAndMonthEnds) {
    Start(1);
    ctx.serial = 7;
    // The last item is 1 March 02:30 of a leap year: 29 February from 20:00 belongs to the day.
    const std::vector<STimeShareItem> items = {
        {20240228, 2100, 100}, {20240229, 1959, 101}, {20240229, 2000, 102},
        {20240229, 2330, 103}, {20240301, 15, 104},   {20240301, 230, 105},
    };
    EXPECT_EQ(Feed(Reply(items, 6)), 0);  // another serial changes nothing
    EXPECT_TRUE(obj.m_ticks.empty());
    EXPECT_EQ(Feed(Reply(items, 7)), 1);
    ASSERT_EQ(obj.m_ticks.size(), 4u);
    EXPECT_EQ(obj.m_ticks[0].price, 102);
    EXPECT_EQ(obj.m_ticks[3].price, 105);
    EXPECT_EQ(obj.m_prices[0], 102);
    EXPECT_EQ(obj.m_prices[210], 103);
    EXPECT_EQ(obj.m_prices[255], 104);
    EXPECT_EQ(obj.m_usedSlots, 390);  // the slot of 02:30
    EXPECT_EQ(obj.m_pic.m_visibleCount, 390);
    // Empty slots between prices hold no price; the picture repeats the previous pixel.
    EXPECT_EQ(obj.m_prices[1], CDynBasePic::kNoPrice);
    // A reply for a day-session symbol: same-day items before the first minute go when the
    // last item is after it.
    sym->firstMinute = 540;
    ctx.serial = 8;
    EXPECT_EQ(Feed(Reply({{20240301, 830, 1}, {20240301, 900, 2}, {20240301, 1000, 3}}, 8)), 1);
    ASSERT_EQ(obj.m_ticks.size(), 2u);
    EXPECT_EQ(obj.m_ticks[0].price, 2);
    // Tick mode: prices at the item's position in the reply.
    Start(0);
    ctx.serial = 9;
    EXPECT_EQ(Feed(Reply({{20240301, 930, 5}, {20240301, 931, 6}}, 9)), 1);
    EXPECT_EQ(obj.m_prices[1], 6);
    EXPECT_EQ(obj.m_usedSlots, 2);
}

TEST_F(TimeShareTest, ShortOrOversizedPacketsAreDroppedWhole) {
    Start(1);
    ctx.serial = 3;
    std::vector<char> reply = Reply({{20240301, 2000, 5}, {20240301, 2001, 6}}, 3);
    std::vector<char> cut(reply.begin(), reply.end() - 1);
    EXPECT_EQ(Feed(cut), 0);
    uint32_t huge = 0xFFFFFFFFu;
    std::memcpy(reply.data() + 4, &huge, 4);
    EXPECT_EQ(Feed(reply), 0);
    EXPECT_TRUE(obj.m_ticks.empty());
    std::vector<char> push = MakePacket(kPacketQuotePush, 0, std::vector<SQuotePushItem>{PushItem("AU9999", 5, 0)});
    push.pop_back();
    EXPECT_EQ(Feed(push), 0);
    EXPECT_EQ(obj.OnPacket(push.data(), 3), 0);
    // Times no clock shows still land within the day.
    ctx.serial = 4;
    EXPECT_EQ(Feed(Reply({{20240301, 0x2B000000, 5}, {20240301, -2000000000, 6}, {20240301, 2359, 7}}, 4)), 1);
    EXPECT_EQ(obj.SlotOfTime(-2000000000), obj.SlotOfTime(-2000000000 + 144000));
    // A day length that cannot be held leaves the axis as it was.
    sym->dayLength = 0x7FFFFFFF;
    obj.ResetAxis();
    EXPECT_EQ(obj.m_slotCount, 1442);
}

TEST_F(TimeShareTest, MinuteModePushesKeepOneEntryPerMinute) {
    Start(1);
    EXPECT_EQ(Push(38000, Local(2024, 3, 1, 20, 5, 10)), 1);
    EXPECT_EQ(Push(38010, Local(2024, 3, 1, 20, 5, 40)), 1);
    ASSERT_EQ(obj.m_ticks.size(), 1u);
    EXPECT_EQ(obj.m_ticks[0].time, 2005);
    EXPECT_EQ(obj.m_ticks[0].price, 38010);
    EXPECT_EQ(obj.m_prices[5], 38010);
    EXPECT_FLOAT_EQ(obj.m_info.m_latest, 380.10f);
    Push(38020, Local(2024, 3, 1, 20, 6, 0));
    EXPECT_EQ(obj.m_ticks.size(), 2u);
    EXPECT_EQ(obj.m_usedSlots, 6);
    // Across midnight the next minute is still a new one.
    Push(38030, Local(2024, 3, 1, 23, 59, 0));
    Push(38040, Local(2024, 3, 2, 0, 0, 5));
    EXPECT_EQ(obj.m_ticks.size(), 4u);
    EXPECT_EQ(obj.m_prices[240], 38040);
}

TEST_F(TimeShareTest, MinuteModeFullAxisDropsTheFirstHour) {
    sym->firstMinute = 540;
    sym->dayLength = 120;  // 122 slots
    Start(1);
    ctx.serial = 1;
    std::vector<STimeShareItem> items;
    for (int m = 0; m < 122; ++m) items.push_back({20240301, (9 + m / 60) * 100 + m % 60, 1000 + m});
    ASSERT_EQ(Feed(Reply(items, 1)), 1);
    EXPECT_EQ(obj.m_usedSlots, 121);
    Push(5000, Local(2024, 3, 1, 11, 2));   // slot 122: not held, used slots 122
    EXPECT_EQ(obj.m_usedSlots, 122);
    const size_t before = obj.m_ticks.size();
    Push(5001, Local(2024, 3, 1, 11, 3));   // full: the 09:xx hour goes, the line shifts 60 slots
    EXPECT_EQ(obj.m_usedSlots, 62);
    EXPECT_EQ(obj.m_prices[0], 1060);
    EXPECT_EQ(obj.m_ticks.size(), before - 60 + 1);
    EXPECT_EQ(obj.m_ticks.front().time, 1000);
}

TEST_F(TimeShareTest, TickModeScrollsOneSlotWhenFull) {
    sym->dayLength = 2;  // 4 slots
    Start(0);
    for (int i = 0; i < 4; ++i) Push(100 + i, Local(2024, 3, 1, 21, 0, i));
    EXPECT_EQ(obj.m_usedSlots, 4);
    Push(200, Local(2024, 3, 1, 21, 0, 9));
    EXPECT_EQ(obj.m_prices[0], 101);
    EXPECT_EQ(obj.m_prices[3], 200);
    EXPECT_EQ(obj.m_ticks.size(), 4u);
    EXPECT_EQ(obj.m_ticks.back().time, 210009);
}

TEST_F(TimeShareTest, KeysMoveTheCursorAndWrap) {
    Start(1);
    ctx.serial = 1;
    Feed(Reply({{20240301, 2000, 38000}, {20240301, 2001, 38100}, {20240301, 2003, 37900}}, 1));
    ASSERT_EQ(obj.m_usedSlots, 3);
    struct Step { int key, result, slot, shown; } steps[] = {
        {kKeyEsc, 0, -1, 0},  {kKeyRight, 1, 0, 1}, {kKeyLeft, 1, 2, 1},   {kKeyRight, 1, 0, 1},
        {kKeyEnd, 1, 2, 1},   {kKeyHome, 1, 0, 1},  {kKeyEnter, 0, 0, 1},  {'A', 0, 0, 1},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(obj.OnKeyDown(s.key), s.result) << s.key;
        EXPECT_EQ(obj.m_cursorSlot, s.slot) << s.key;
        EXPECT_EQ(obj.m_pic.m_cursorSlot, s.slot) << s.key;
        EXPECT_EQ(obj.m_infoShown, s.shown) << s.key;
    }
    obj.OnKeyDown(kKeyRight);  // slot 1: 20:01
    EXPECT_EQ(obj.m_info.GetCellText(1, 0), "20:01");
    EXPECT_EQ(obj.m_info.GetCellText(3, 0), "381.00");
    EXPECT_EQ(obj.m_info.m_rows[3][0].textColour, CFakeChartContext::Colour(2));  // above 380.00
    EXPECT_EQ(obj.m_info.GetCellText(5, 0), "null");  // no push yet
    EXPECT_EQ(obj.m_info.GetCellText(0, 0), "T20011");
    EXPECT_EQ(obj.OnKeyDown(kKeyEsc), 1);  // hides, and the cursor leaves the plot
    EXPECT_EQ(obj.m_infoShown, 0);
    EXPECT_EQ(obj.m_cursorSlot, -1);
}

TEST_F(TimeShareTest, MouseMovesCursorAndDragsTheDataWindow) {
    Start(1);
    ctx.serial = 1;
    Feed(Reply({{20240301, 2000, 38000}, {20240301, 2010, 38100}}, 1));
    const RECT plot = obj.m_pic.m_plot;
    EXPECT_EQ(plot.left, 90);
    EXPECT_EQ(plot.top, 18);
    EXPECT_EQ(plot.bottom, 382);
    EXPECT_EQ(obj.OnMouseMove(plot.left + 2, plot.bottom - 1), 1);
    EXPECT_EQ(obj.m_cursorSlot, 4);
    EXPECT_EQ(obj.m_cursorValue, obj.m_pic.m_min);
    EXPECT_EQ(obj.OnMouseMove(plot.left + 2, plot.top + 5), 0);  // same slot
    EXPECT_EQ(obj.OnMouseMove(5, 5), 1);
    EXPECT_EQ(obj.m_cursorSlot, -1);
    EXPECT_EQ(obj.m_cursorValue, -1);
    // Press inside the box, move, release: the box and the data window follow.
    EXPECT_EQ(obj.OnLButtonDown(10, 30), 0);
    EXPECT_EQ(obj.m_infoShown, 0);
    EXPECT_EQ(obj.OnMouseMove(40, 50), 1);
    EXPECT_EQ(obj.OnLButtonUp(50, 60), 1);
    EXPECT_EQ(obj.m_box.left, 40);
    EXPECT_EQ(obj.m_box.top, 48);
    EXPECT_EQ(obj.m_info.m_rect.left, 40);
    EXPECT_EQ(obj.OnLButtonUp(50, 60), 0);
    obj.OnLButtonDown(600, 300);
    EXPECT_EQ(obj.m_infoShown, 1);
}

TEST_F(TimeShareTest, DrawsAxisTitleLineAndCursorLabels) {
    Start(1);
    ctx.serial = 1;
    Feed(Reply({{20240301, 2000, 38000}, {20240301, 2100, 38100}, {20240301, 2130, 37900}}, 1));
    obj.OnLButtonDown(600, 300);
    obj.OnMouseMove(obj.m_pic.m_plot.left + 30, 200);
    CRecordingChartCanvas dc;
    EXPECT_EQ(obj.Draw(&dc), 1);
    EXPECT_EQ(dc.depth, 0);
    // Axis labels every two hours from 20:00, in colour item 5.
    ASSERT_NE(dc.FindText("20:00"), nullptr);
    EXPECT_EQ(dc.FindText("20:00")->colour, CFakeChartContext::Colour(5));
    EXPECT_NE(dc.FindText("22:00"), nullptr);
    // Title: the mode text in item 25, then code and name in item 20.
    ASSERT_NE(dc.FindText("T20001"), nullptr);
    EXPECT_EQ(dc.FindText("T20001")->colour, CFakeChartContext::Colour(25));
    ASSERT_NE(dc.FindText("AU9999黄金"), nullptr);
    EXPECT_EQ(dc.FindText("AU9999黄金")->l, obj.m_title.left + 6 * 6 + 5);
    // Cursor labels: blue boxes, the value box right edge 2 pixels left of the chart.
    int blue = 0;
    for (const auto& r : dc.rects) {
        if (!r.nullBrush && r.brush == RGB(0, 0, 255)) {
            ++blue;
            if (r.t >= obj.m_axis.top) {
                EXPECT_EQ(r.b, obj.m_axis.bottom);
            } else {
                EXPECT_EQ(r.r, obj.m_chart.left - 2);
            }
        }
    }
    EXPECT_EQ(blue, 2);
    char label[32];
    std::snprintf(label, sizeof label, "%02d:%02d", obj.MinuteOfSlot(obj.m_cursorSlot) / 60,
                  obj.MinuteOfSlot(obj.m_cursorSlot) % 60);
    EXPECT_NE(dc.FindText(label), nullptr);
    // Tick mode has no time axis.
    Start(0);
    dc.Clear();
    obj.Draw(&dc);
    EXPECT_EQ(dc.FindText("20:00"), nullptr);
}

TEST_F(TimeShareTest, TimeShareMenuNeedsAHost) {
    static int calls = 0, lastSub = -1, lastClient = -1;
    SetChartMenuTracker([](HWND, int, int, int menu, int sub, int client) {
        ++calls;
        lastSub = menu * 10 + sub;
        lastClient = client;
        return 0;
    });
    POINT p = {5, 6};
    EXPECT_EQ(obj.ShowTimeShareMenu(nullptr, &p), 0);
    EXPECT_EQ(obj.ShowTimeShareMenu(reinterpret_cast<HWND>(1), &p), 1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(lastSub, IDR_CHART_MENU * 10 + 3);
    EXPECT_EQ(lastClient, 0);
    EXPECT_EQ(obj.ShowContextMenu(nullptr, 1, 1, IDR_CHART_MENU, 2), -1);
    SetChartMenuTracker(nullptr);
}

}  // namespace
