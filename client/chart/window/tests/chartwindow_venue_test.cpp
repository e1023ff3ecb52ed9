// End to end against the venue's spot chart feed over the real quote link: the code table, a
// symbol opened through its whole chain of requests, and the pushes that follow.
#include <gtest/gtest.h>

#include <cstring>

#include "clientdatasource.h"
#include "link_fixture.h"
#include "quoteserver.h"
#include "reply_dispatch.h"
#include "spotchart_fixture.h"
#include "spotchartfeed.h"

using namespace linktest;

namespace {

// Sends the chart's requests over the link, as the quote catalogue does.
class CLinkHost : public CCatalogHost {
public:
    // The base call records the request first, which is what lets Kinds() give the order of the
    // chain later; then the key goes out over the link.
    void RequestQuote(const SChartSymbolKey& key) override {
        CRecordingHost::RequestQuote(key);
        Send(0x02A1, &key, sizeof key);
    }
    // The body is the 14-byte key followed by a two-byte 11, 16 bytes in all.
    void RequestTicks(const SChartSymbolKey& key) override {
        CRecordingHost::RequestTicks(key);
        char body[16];
        std::memcpy(body, &key, 14);
        const uint16_t eleven = 11;
        std::memcpy(body + 14, &eleven, 2);
        Send(0x01A0, body, sizeof body);
    }
    void RequestTimeShare(const SChartSymbolKey& key) override {
        CRecordingHost::RequestTimeShare(key);
        Send(0x11A0, &key, sizeof key);
    }
    // The period record comes first in the arguments but second on the wire: 14 bytes of key, then
    // 9 of period, 23 together.
    void RequestHistory(const SHistoryPeriod& period, const SChartSymbolKey& key) override {
        CRecordingHost::RequestHistory(period, key);
        char body[23];
        std::memcpy(body, &key, 14);
        std::memcpy(body + 14, &period, 9);
        Send(0x06A0, body, sizeof body);
    }
    // Puts an eight-byte header before the body: type at offset 0, client at 2 and a four-byte one
    // at 4, each in the machine's own byte order. The code table request has no body, so it is the
    // header alone.
    void Send(uint16_t type, const void* body, size_t length) {
        std::string request(8, '\0');
        const uint16_t client = 1;
        const uint32_t one = 1;
        std::memcpy(&request[0], &type, 2);
        std::memcpy(&request[2], &client, 2);
        std::memcpy(&request[4], &one, 4);
        request.append(static_cast<const char*>(body), length);
        source->AskData(request.data(), static_cast<unsigned>(request.size()));
    }
    // Not owned. SetUp must point it at the data source before the first request, since Send uses
    // it unchecked.
    CClientDataSource* source = nullptr;
};

// Requests leave through the host and the data source to the local server; answers collect in the
// sink and reach the chart only when a test calls PumpUntil.
class ChartWindowVenue : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before the link is made, so that it runs with the short test timing.
        SetQuoteLinkTiming(FastTiming());
        SSpotFeedOptions options;
        // A fixed clock makes the answers predictable: the last minute is 10:30 on every run.
        options.now = 20240301103000;
        feed = std::make_shared<CSpotChartFeed>(options);
        ServeSpotChartFeed(server, feed, {}, 0);
        server.Open(0);
        host.source = &source;
        chart.m_quoteChannel->receiverWindow = host.receiver;
        // The port is known only once the server has been opened.
        ASSERT_EQ(source.Link("127.0.0.1", server.Port(), "", 0, "", 0, "", 0, "", 0, sink.Handle(), kQuoteMsg), 1);
        ASSERT_TRUE(sink.WaitStates(1, 1, 5000));
    }
    void TearDown() override {
        // The link goes down before the server does, and the timing, which is shared beyond this
        // fixture, returns to its defaults for later tests.
        source.UnLink();
        server.Close();
        SetQuoteLinkTiming(SQuoteLinkTiming());
    }
    // Hands every payload that has arrived to the chart until the predicate holds.
    bool PumpUntil(const std::function<bool()>& done, int ms) {
        return WaitUntil([&] {
            const std::vector<std::string> payloads = sink.Payloads();
            // The index lives in the fixture, so a payload is handed over once even across several
            // calls. One that does not decode is skipped and not tried again.
            for (; handed < payloads.size(); ++handed) {
                SChartReply reply;
                if (!DecodeChartReply(payloads[handed].data(), payloads[handed].size(), reply)) continue;
                // The catalogue is rebuilt before the chart handles the table, so the chart finds
                // the new symbols in it.
                if (reply.type == CHART_CODE_TABLE) host.catalog.RebuildCatalog(reply.codeTable);
                HandChartReply(reply, chart);
            }
            return done();
        }, ms);
    }

    std::shared_ptr<CSpotChartFeed> feed;
    CQuoteServer server{kVenueUnitMs};
    CClientDataSource source;
    LinkSink sink;
    CLinkHost host;
    // Built on the host, which therefore has to be declared above it.
    CSpotChartModel chart{host};
    size_t handed = 0;
};

}  // namespace

TEST_F(ChartWindowVenue, SymbolOpensWithBarsMinutesLevelsAndAFilledChannel) {
    host.Send(0x1A00, nullptr, 0);
    // The table must be in before a symbol is opened, because opening looks the code up in the
    // catalogue.
    ASSERT_TRUE(PumpUntil([&] { return host.catalog.SymbolCount() >= 60; }, 5000));
    EXPECT_EQ(chart.m_symbolList.marketTabs.items.size(), 2u);

    chart.m_symbolList.marketTabs.selected = 1;
    char* block = new char[12]();
    std::strcpy(block, "S002");
    chart.OnSpotQuoteDate(0, reinterpret_cast<intptr_t>(block));
    // History is the last request of the chain, so once 500 bars are there the earlier answers can
    // be checked as well.
    ASSERT_TRUE(PumpUntil([&] { return chart.m_data.bars.size() >= 500; }, 10000));
    EXPECT_EQ(host.Kinds(), (std::vector<std::string>{"quote", "ticks", "timeshare", "history"}));

    const SSpotChartData& d = chart.m_data;
    EXPECT_EQ(d.bars.size(), 500u);
    ASSERT_FALSE(d.minutes.empty());
    EXPECT_EQ(d.minutes.size(), 90u);  // 09:01 .. 10:30, nothing to fill
    EXPECT_EQ(d.minutes.rbegin()->first, 20240301103000);
    EXPECT_EQ(d.bars.rbegin()->first, 20240301103000);
    // Bars, minutes and quote must agree on the latest price, though each comes from its own
    // request.
    EXPECT_FLOAT_EQ(d.bars.rbegin()->second.close, d.minutes.rbegin()->second.price);
    EXPECT_EQ(d.quote.depthCount, 5);
    EXPECT_FLOAT_EQ(d.quote.last, d.minutes.rbegin()->second.price);
    // The fifth ask must lie above the first, which also shows that the deepest level was filled.
    EXPECT_GT(d.quote.levels[4].askPrice, d.quote.levels[0].askPrice);
    EXPECT_EQ(d.ticks.size(), 20u);

    // Trade's ticket asks for the symbol: the channel carries the card.
    EXPECT_EQ(chart.OnSpotSelectSymbol("S002"), 1);
    const SSpotQuoteBuffer* channel = chart.m_quoteChannel->Record();
    EXPECT_STREQ(channel->code, "S002");
    EXPECT_FLOAT_EQ(channel->block.last, d.quote.last);
    EXPECT_GT(channel->block.levels[4].bidPrice, 0);
    ASSERT_FALSE(host.posts.empty());
    EXPECT_EQ(host.posts.back().msg, WM_HOST_QUOTE_CHANGED);
}

TEST_F(ChartWindowVenue, ListPageAndPushesReachTheRows) {
    host.Send(0x1A00, nullptr, 0);
    ASSERT_TRUE(PumpUntil([&] { return host.catalog.SymbolCount() >= 60; }, 5000));
    chart.m_symbolList.marketTabs.selected = 1;
    // Ten bytes of key as five 16-bit words; the answer is expected to hold 50 rows starting at
    // S001.
    const uint16_t key[5] = {1, 0, 1, 50, 0};
    host.Send(0x02A0, key, sizeof key);
    ASSERT_TRUE(PumpUntil([&] { return chart.m_symbolList.rows.size() == 50; }, 5000));
    EXPECT_EQ(chart.RowCellText(1, 1), "S001");

    // A round of pushes for the first symbol: its row follows the pushed price.
    const std::vector<std::string> pushes = feed->NextPushes();
    for (const std::string& p : pushes) server.PushAll(p);
    // Read after the pushes were sent, which is still early enough: the chart changes only inside
    // PumpUntil, so this is the price before them.
    const CString before = chart.RowCellText(1, 15);
    ASSERT_TRUE(PumpUntil([&] { return chart.RowCellText(1, 15) != before; }, 5000));
}
