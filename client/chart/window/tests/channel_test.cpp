// Trade's ticket asking for a symbol, the main frame choosing a symbol or an indicator, and the
// history request.
#include "spotchart_fixture.h"

// The raw prices 510000 and 500000 come out as 5100 and 5000. The reply has three levels, so the
// record's levels 3 and 4 must read zero.
TEST_F(SpotChartTest, TicketGetsTheShownSymbolsCardWithItsLevels) {
    Open("AG");
    chart.m_viewMode = SPOT_VIEW_KLINE;
    chart.OnQuoteReply(QuoteReply("AG", 510000, 500000, 3));
    // Drops what opening and the quote reply recorded, so the single post counted below belongs to
    // the selection.
    host.Clear();
    EXPECT_EQ(chart.OnSpotSelectSymbol("AG"), 1);
    const SSpotQuoteBuffer* r = chart.m_quoteChannel->Record();
    EXPECT_STREQ(r->code, "AG");
    EXPECT_EQ(r->decimals, 2);
    EXPECT_EQ(r->block.quoteTime, 0);
    EXPECT_FLOAT_EQ(r->block.last, 5100);
    EXPECT_FLOAT_EQ(r->block.prevClose, 5000);
    EXPECT_FLOAT_EQ(r->block.levels[2].askVolume, 6);
    EXPECT_EQ(r->block.levels[3].bidPrice, 0);
    EXPECT_EQ(r->block.levels[4].askVolume, 0);
    ASSERT_EQ(host.posts.size(), 1u);
    EXPECT_EQ(host.posts[0].msg, WM_HOST_QUOTE_CHANGED);
    EXPECT_EQ(host.posts[0].wParam, 0u);
}

// In a view that shows no quote, the ticket still learns the code and its decimals, but the price
// stays zero and no change message is posted.
TEST_F(SpotChartTest, TicketGetsOnlyCodeAndDecimalsForASymbolNotShown) {
    chart.m_viewMode = SPOT_VIEW_LIST;
    chart.OnSpotSelectSymbol("CU");
    // The pointer is fetched once and read again after each later selection, so the channel must
    // keep filling the same record.
    const SSpotQuoteBuffer* r = chart.m_quoteChannel->Record();
    EXPECT_STREQ(r->code, "CU");
    EXPECT_EQ(r->block.last, 0);
    EXPECT_TRUE(host.posts.empty());

    // The web view shows no quote either; an unknown code leaves the channel as it was.
    chart.m_viewMode = SPOT_VIEW_WEB;
    chart.OnSpotSelectSymbol("AG");
    EXPECT_STREQ(r->code, "AG");
    chart.OnSpotSelectSymbol("ZZ");
    // A null code must be as harmless as an unknown one: "AG" and its decimals survive both calls.
    chart.OnSpotSelectSymbol(nullptr);
    EXPECT_STREQ(r->code, "AG");
    EXPECT_EQ(r->decimals, 2);
    EXPECT_TRUE(host.posts.empty());
}

// The twelve letters are cut to the first ten, and the string comparison holds only if a
// terminator follows them.
TEST_F(SpotChartTest, ChannelCodeStaysTerminatedForLongCodes) {
    host.catalogue["ABCDEFGHIJKL"] = MakeItem("ABCDEFGHIJKL", "x", 1, 0, 0, 1, {});
    chart.OnSpotSelectSymbol("ABCDEFGHIJKL");
    EXPECT_STREQ(chart.m_quoteChannel->Record()->code, "ABCDEFGHIJ");
}

// "ag" must match the open "AG" whatever the case. The lone tick and the K-line view are there to
// show that nothing was reset.
TEST_F(SpotChartTest, SameSymbolInOtherCaseChangesNothing) {
    Open("AG");
    chart.m_viewMode = SPOT_VIEW_KLINE;
    chart.m_data.ticks.push_back({});
    // Zero-filled, so the two letters copied in are terminated. The block's address is handed to
    // the chart, and the test neither frees nor touches it afterwards.
    char* block = new char[12]();
    std::memcpy(block, "ag", 2);
    chart.OnSpotQuoteDate(0, reinterpret_cast<intptr_t>(block));
    EXPECT_TRUE(host.requests.empty());
    EXPECT_EQ(chart.m_viewMode, SPOT_VIEW_KLINE);
    EXPECT_EQ(chart.m_data.ticks.size(), 1u);
}

// Sixty or so pixels of chart state are not the point here: a code the catalogue lacks must leave
// no symbol behind, neither its code nor its sessions, and must send no request.
TEST_F(SpotChartTest, UnknownSymbolClearsTheCurrentOneAndAsksNothing) {
    Open("AG");
    char* block = new char[12];
    std::memset(block, 'Q', 12);  // no terminator: only the block is read
    chart.OnSpotQuoteDate(0, reinterpret_cast<intptr_t>(block));
    EXPECT_TRUE(host.requests.empty());
    EXPECT_TRUE(chart.m_data.symbol.code.IsEmpty());
    EXPECT_EQ(chart.m_data.symbol.segmentCount, 0);
    // A zero address stands for no block and must be ignored without a request.
    chart.OnSpotQuoteDate(0, 0);
    EXPECT_TRUE(host.requests.empty());
}

TEST_F(SpotChartTest, SwitchResetsTheViewButKeepsTheOldCardReferencesUntilTheQuote) {
    Open("AG");
    chart.OnQuoteReply(QuoteReply("AG", 510000, 500000, 1));
    // Subscripting creates the entries, so both maps are non-empty before the switch and an empty
    // map afterwards means it was cleared.
    chart.m_data.bars[1].close = 1;
    chart.m_data.minutes[1].price = 1;
    chart.m_crossHairOn = 1;
    chart.m_viewMode = SPOT_VIEW_KLINE;
    Open("CU");
    EXPECT_TRUE(chart.m_data.bars.empty());
    EXPECT_TRUE(chart.m_data.minutes.empty());
    EXPECT_EQ(chart.m_data.quote.last, 0);
    // Still the 500000 of AG's reply, scaled to 5000, while the last price is already back to
    // zero.
    EXPECT_FLOAT_EQ(chart.m_data.quote.prevClose, 5000);
    EXPECT_EQ(chart.m_crossHairOn, 0);
    EXPECT_EQ(chart.m_viewMode, SPOT_VIEW_TIMESHARE);
}

TEST_F(SpotChartTest, IndicatorChoiceReplacesTheThirdPaneInTheKLineViewOnly) {
    UseShippedFormulas();
    chart.m_data.paneNames = {"MA", "VOL", "MACD"};
    chart.m_data.indicatorTabs.push_back({1, 7, "KDJ", CRect()});
    // Twenty one-minute bars keyed 10:00 to 10:19, closing at 10 to 29, give the formulas
    // something to work on.
    for (int i = 0; i < 20; ++i) chart.m_data.bars[20240301100000 + 100 * i].close = 10.0f + i;
    chart.m_viewMode = SPOT_VIEW_TIMESHARE;
    // The same call is made in both views. In the time-share view it must leave the pane names
    // alone and cause no redraw, which the count of one further down relies on.
    chart.OnSpotQuoteDate(3, reinterpret_cast<intptr_t>("KDJ"));
    EXPECT_EQ(chart.m_data.paneNames[2], "MACD");
    chart.m_viewMode = SPOT_VIEW_KLINE;
    chart.OnSpotQuoteDate(3, reinterpret_cast<intptr_t>("KDJ"));
    EXPECT_EQ(chart.m_data.paneNames[2], "KDJ");
    // The id comes from the tab named "KDJ" that was added above with id 7.
    EXPECT_EQ(chart.m_data.indicatorId, 7);
    EXPECT_EQ(chart.m_data.Pane("KDJ").title, "KDJ[9,3,3]");
    // The other panes' lines must be on the newest bar too, not just those of the chosen
    // indicator.
    EXPECT_EQ(chart.m_data.bars.rbegin()->second.lineValues.count("MA"), 1u);
    EXPECT_EQ(host.redraws, 1);
    // Selector 2 is not an indicator choice, so the redraw count stays at one.
    chart.OnSpotQuoteDate(2, 5);
    EXPECT_EQ(host.redraws, 1);
}

// The arguments are period, start and count in that order; asking for history also makes 101 the
// chart's current period.
TEST_F(SpotChartTest, HistoryRequestCarriesThePeriodRecordAndSetsThePeriod) {
    Open("AG");
    chart.m_data.symbol.market = 0xFF;  // widened with its sign
    chart.RequestChartHistory(101, 500, 200);
    ASSERT_EQ(host.requests.size(), 1u);
    EXPECT_EQ(host.requests[0].market, 0xFFFF);
    EXPECT_EQ(host.requests[0].code, "AG");
    EXPECT_EQ(host.requests[0].period.period, 101);
    EXPECT_EQ(uint32_t(host.requests[0].period.start), 500u);
    EXPECT_EQ(uint32_t(host.requests[0].period.count), 200u);
    EXPECT_EQ(chart.m_data.period, 101);
}

#ifndef _WIN32
#include "quotecataloghost.h"
#include "yav_msg_sink.h"

namespace {
// Only the symbol and redraw calls are stubbed out, so IsWindow and PostMessage run as
// CQuoteCatalogHost has them.
struct CDialogHost : CQuoteCatalogHost {
    void SetCurSymbol(const CString&) override {}
    void Redraw() override {}
};
}  // namespace

// A null handle must not count as a window, while the recording window's handle must. The one
// message has to arrive as posted, not sent.
TEST(QuoteCatalogHost, ChannelPostsReachTheReceiverThroughTheMessagingSeam) {
    yavos::RecordingWindow receiver;
    CDialogHost host;
    EXPECT_FALSE(host.IsWindow(nullptr));
    ASSERT_TRUE(host.IsWindow(static_cast<HWND>(receiver.Handle())));
    host.PostMessage(static_cast<HWND>(receiver.Handle()), WM_HOST_QUOTE_CHANGED, 0, 0);
    const std::vector<yavos::RecordedMessage> got = receiver.Messages();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].msg, WM_HOST_QUOTE_CHANGED);
    EXPECT_FALSE(got[0].sent);
}
#endif
