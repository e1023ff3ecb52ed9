// The store's resets, the pane lookups and the channel record that Trade reads.
#include <gtest/gtest.h>

#include <cstring>

#include "spotchartdata.h"

// Both resets bring the depth count back to 5, not 0. ResetQuoteCard spares open, previous close
// and reference, while ClearQuoteCard drops the previous close as well.
TEST(SpotChartData, SymbolSwitchKeepsOpenCloseAndReferenceOnTheCard) {
    SSpotChartData data;
    data.quote.open = 10;
    data.quote.prevClose = 11;
    data.quote.refPrice = 12;
    data.quote.last = 13;
    data.quote.depthCount = 2;
    data.quote.levels[1].askPrice = 14;
    data.ResetQuoteCard();
    EXPECT_EQ(data.quote.open, 10);
    EXPECT_EQ(data.quote.prevClose, 11);
    EXPECT_EQ(data.quote.refPrice, 12);
    EXPECT_EQ(data.quote.last, 0);
    EXPECT_EQ(data.quote.levels[1].askPrice, 0);
    EXPECT_EQ(data.quote.depthCount, 5);
    data.ClearQuoteCard();
    EXPECT_EQ(data.quote.prevClose, 0);
    EXPECT_EQ(data.quote.depthCount, 5);
}

// Bar width, candle width and period go back to their defaults, 10, 6 and 1, rather than to zero.
TEST(SpotChartData, ViewResetEmptiesBarsAndPanesAndKeepsTheIndicator) {
    SSpotChartData data;
    data.bars[1].close = 1;
    data.Pane("MA").lineCount = 2;
    data.barIndexByTime[1] = 0;
    data.barWidth = 4;
    data.period = 101;
    data.indicatorId = 7;
    // The slot array and its capacity are set as a pair and must be reset as a pair, since a
    // capacity left at 3 would describe an array that is gone.
    data.barSlots.reset(new SBarSlot[3]);
    data.barSlotCapacity = 3;
    data.ResetChartView();
    EXPECT_TRUE(data.bars.empty());
    EXPECT_TRUE(data.panes.empty());
    EXPECT_TRUE(data.barIndexByTime.empty());
    EXPECT_EQ(data.barWidth, 10.0f);
    EXPECT_EQ(data.candleWidth, 6);
    EXPECT_EQ(data.period, 1);
    EXPECT_EQ(data.barSlots, nullptr);
    EXPECT_EQ(data.barSlotCapacity, 0);
    EXPECT_EQ(data.indicatorId, 7);
}

TEST(SpotChartData, FullResetClearsSymbolTicksAndMinutes) {
    SSpotChartData data;
    data.symbol.code = "AG";
    data.symbol.segmentCount = 1;
    // The segment's own times are checked as well as the count, so a reset that only zeroed
    // segmentCount would fail.
    data.symbol.segments[0].second = 150000;
    data.ticks.push_back({});
    data.minutes[1].price = 1;
    data.tsScale.priceMax = 3;
    data.ResetChartData();
    EXPECT_TRUE(data.symbol.code.IsEmpty());
    EXPECT_EQ(data.symbol.segmentCount, 0);
    EXPECT_EQ(data.symbol.segments[0].second, 0);
    EXPECT_TRUE(data.ticks.empty());
    EXPECT_TRUE(data.minutes.empty());
    EXPECT_EQ(data.tsScale.priceMax, 0);
}

// Looking up a pane that is not held adds it, so even a read through Pane() makes the map grow to
// one entry.
TEST(SpotChartData, MissingPaneComesWithTheDefaultColours) {
    SSpotChartData data;
    const SIndicatorPane& pane = data.Pane("KDJ");
    const uint32_t want[5] = {0xFFFFFFFF, 0xFFFFFF00, 0xFFFF00FF, 0xFF00FF00, 0xFF00FFFF};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(pane.lineColours[i], want[i]);
    EXPECT_EQ(data.panes.size(), 1u);
}

TEST(SpotChartData, PaneRectAndRangeNeedThreeNames) {
    SSpotChartData data;
    data.paneNames = {"MA", "VOL"};
    data.SetPaneRect(0, CRect(1, 2, 3, 4));
    float hi = -1, lo = -1;
    // With two names the call must neither create a pane nor write its outputs, which is why hi
    // and lo start at -1.
    data.GetPaneRange(0, &hi, &lo);
    EXPECT_TRUE(data.panes.empty());
    EXPECT_EQ(hi, -1);
    EXPECT_EQ(lo, -1);

    data.paneNames.push_back("MACD");
    data.SetPaneRect(2, CRect(1, 2, 3, 4));
    EXPECT_EQ(data.Pane("MACD").rect, CRect(1, 2, 3, 4));
    data.Pane("VOL").valueMax = 9;
    data.Pane("VOL").valueMin = 1;
    data.GetPaneRange(1, &hi, &lo);
    EXPECT_EQ(hi, 9);
    EXPECT_EQ(lo, 1);
    // Index 3 is past the last of the three names, so hi keeps the 9 of the call before.
    data.GetPaneRange(3, &hi, &lo);
    EXPECT_EQ(hi, 9);
}

// The tab's entry and the header height outlive the reset. The page start returns to 1, as rows
// are numbered from 1, and the row height to 18.
TEST(SpotChartData, SymbolListResetKeepsTheTabsButNotTheSelection) {
    SSymbolListData list;
    list.marketTabs.items[1].text = "A";
    list.marketTabs.selected = 1;
    list.rows[3].number = 3;
    list.pageStart = 51;
    list.sortColumn = 4;
    list.headerHeight = 20;
    list.ResetSymbolList();
    EXPECT_EQ(list.marketTabs.items.size(), 1u);
    EXPECT_EQ(list.marketTabs.selected, 0);
    EXPECT_TRUE(list.rows.empty());
    EXPECT_EQ(list.pageStart, 1);
    EXPECT_EQ(list.sortColumn, 0);
    EXPECT_EQ(list.rowHeight, 18);
    EXPECT_EQ(list.headerHeight, 20);
}

// The record is laid over a raw byte buffer that is also read by offset, so moving a field breaks
// that reader even though this side still compiles. Values are written through the record and read
// back from the bytes.
TEST(SpotQuoteDate, BufferStartsZeroedAndHoldsTheFieldsWhereTradeReadsThem) {
    CSpotQuoteDate channel;
    for (int i = 0; i < CSpotQuoteDate::kBufferSize; ++i) ASSERT_EQ(channel.buffer[i], 0) << i;
    EXPECT_EQ(channel.chartWindow, nullptr);
    EXPECT_EQ(channel.receiverWindow, nullptr);

    SSpotQuoteBuffer* r = channel.Record();
    std::strcpy(r->code, "AG");
    r->decimals = 3;
    r->block.quoteTime = 20240301093000;
    r->block.last = 1.5f;
    r->block.prevClose = 2.5f;
    r->block.levels[4].askVolume = 7.0f;
    float f;
    int64_t t;
    EXPECT_STREQ(reinterpret_cast<char*>(channel.buffer), "AG");
    EXPECT_EQ(channel.buffer[11], 3);
    // memcpy reads the number out of the byte buffer without depending on its alignment or on type
    // aliasing.
    std::memcpy(&t, channel.buffer + 16, 8);
    EXPECT_EQ(t, 20240301093000);
    std::memcpy(&f, channel.buffer + 24, 4);
    EXPECT_EQ(f, 1.5f);
    std::memcpy(&f, channel.buffer + 28, 4);
    EXPECT_EQ(f, 2.5f);
    // Levels start at byte 32 and take 16 bytes each, with the ask volume 12 bytes in: level 4
    // puts it at 32 + 64 + 12 = 108.
    std::memcpy(&f, channel.buffer + 32 + 4 * 16 + 12, 4);
    EXPECT_EQ(f, 7.0f);
}
