// End to end against the simulated venue: requests go out over the real quote link, the venue's
// replies and pushes come back through it into the time-share view and the quote board.
#include <gtest/gtest.h>

#include <ctime>
#include <fstream>

#include "chartquotes.h"
#include "linked_chart_context.h"
#include "fake_chart_context.h"
#include "link_fixture.h"
#include "pricevolobj.h"
#include "quoteserver.h"
#include "reporttable.h"

using namespace linktest;

namespace {

// Runs a simulated quote server and a real link to it inside the test process, and checks what the
// chart objects make of the traffic. SetUp starts the server, installs its replies and waits for
// the link to come up. The link delivers payloads to the sink; Next() takes them in order of
// arrival and Feed() passes them to the object under test. Each expected payload must therefore be
// taken once, in sequence, or later steps get the wrong one.
class ChartVenueTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseTestTimeZone();
        // The timing outlives the fixture, so TearDown puts the defaults back for later tests.
        SetQuoteLinkTiming(FastTiming());
        // Port 0 lets the system choose a free port, which Port() then gives to the link.
        server.Open(0);
        ServeChartQuotes(server, symbols, options, 1709290000);
        ctx.AddSymbol("AU9999", 2, "黄金", '1', 1200, 1440);
        ctx.AddSymbol("AG9999", 0, "白银", '1', 1200, 1440);
        ctx.AddSymbol("PT9995", 2, "铂金", '0', 1200, 1440);
        ctx.SetUnit("AU9999", 0.5f, 0.2f, 1);
        ctx.SetUnit("AG9999", 1, 1, 2);
        ctx.folder = MakeTestFolder("chart_venue_test");
        ASSERT_EQ(ctx.source.Link("127.0.0.1", server.Port(), "", 0, "", 0, "", 0, "", 0, sink.Handle(), kQuoteMsg), 1);
        ASSERT_TRUE(sink.WaitStates(1, 1, 5000));
    }
    void TearDown() override {
        ctx.source.UnLink();
        server.Close();
        SetQuoteLinkTiming(SQuoteLinkTiming());
        RemoveTestFolder(ctx.folder);
    }
    // The next payload the link hands over.
    std::string Next() {
        // The wait is for a running total: the second call waits for two payloads and returns
        // index 1. After 5 seconds without it the result is an empty string.
        if (!sink.WaitPayloads(++taken, 5000)) return std::string();
        return sink.Payloads()[taken - 1];
    }
    template <class T>
    int Feed(T& obj, const std::string& p) { return obj.OnPacket(p.data(), static_cast<int>(p.size())); }

    // PT9995 comes first here but third in the context, so the board test can tell which order the
    // rows follow.
    std::vector<SVenueSymbol> symbols = {{"PT9995", 21500, 21000, 21320}, {"AU9999", 39000, 38000, 38550},
                                         {"AG9999", 5100, 4900, 5020}};
    SChartQuoteOptions options;
    CQuoteServer server{kVenueUnitMs};
    LinkSink sink;
    CLinkedContext ctx;
    size_t taken = 0;
};

TEST_F(ChartVenueTest, TimeShareRequestReplyPushesAndStaleReplies) {
    CPriceVolObj ts;
    ts.SetSymbol(ctx.FindSymbol("AU9999"));
    ts.ResetAxis();
    ts.SetRect(0, 0, 700, 400);
    ctx.serial = 70;
    ts.RequestData();
    const std::string reply = Next();
    ASSERT_FALSE(reply.empty());
    // The request carried the new serial, and the reply answers it.
    const std::vector<std::string> requests = server.Requests();
    ASSERT_FALSE(requests.empty());
    // The request raised the serial from 70 to 71 before sending; its low byte is the third byte
    // of the request.
    EXPECT_EQ(static_cast<unsigned char>(requests.back()[2]), 71);
    EXPECT_EQ(Feed(ts, reply), 1);
    EXPECT_EQ(ts.m_usedSlots, 299);  // the slot of the last item, 00:59 of the next day
    EXPECT_EQ(ts.m_ticks.size(), 300u);
    CRecordingChartCanvas dc;
    ts.Draw(&dc);
    int segments = 0;
    for (const auto& l : dc.lines) segments += l.colour == CFakeChartContext::Colour(7);
    EXPECT_EQ(segments, 298);
    // A push in a new minute extends the line.
    struct tm t = {};
    // 01:05 on 2 March 2024: tm_year counts from 1900 and tm_mon from 0. That is 305 minutes after
    // 20:00, hence slot 305 below. The gap from 00:59 adds no ticks of its own, so the count rises
    // by just one.
    t.tm_year = 124; t.tm_mon = 2; t.tm_mday = 2; t.tm_hour = 1; t.tm_min = 5; t.tm_isdst = -1;
    server.PushAll(QuotePush({{"AU9999", 38777}}, static_cast<int64_t>(mktime(&t))));
    const std::string push = Next();
    EXPECT_EQ(Feed(ts, push), 1);
    EXPECT_EQ(ts.m_usedSlots, 305);
    EXPECT_EQ(ts.m_prices[305], 38777);
    EXPECT_EQ(ts.m_ticks.size(), 301u);
    // A reply to an older request is ignored.
    SChartQuoteOptions stale = options;
    // The venue now answers with an outdated serial and a very different base price, so a reply
    // taken by mistake would show in the stored prices.
    stale.staleSerial = true;
    stale.basePrice = 10;
    ServeChartQuotes(server, symbols, stale, 0);
    ts.RequestData();
    const std::string old = Next();
    ASSERT_FALSE(old.empty());
    EXPECT_EQ(Feed(ts, old), 0);
    EXPECT_EQ(ts.m_prices[305], 38777);
    EXPECT_EQ(ts.m_ticks.size(), 301u);
}

TEST_F(ChartVenueTest, BoardFillsFromTheFullQuoteAndFollowsPushes) {
    // The temporary stream closes at the end of this statement, so the settings are on disk before
    // InitColumns.
    std::ofstream(ctx.folder + "yav.ini") << "[REPORT]\nSHOW=0,1,2,3,4,5,6,\n";
    CReportTable board;
    board.InitColumns();
    board.SetRect(0, 0, 700, 24 * 6);
    const char request[8] = {0x00, 0x02, 0, 0, 0, 0, 0, 0};
    ASSERT_EQ(ctx.AskData(request, sizeof request), 0);
    ASSERT_EQ(Feed(board, Next()), 1);
    ASSERT_EQ(board.m_rowCount, 3);
    EXPECT_EQ(board.GetCellText(0, 0), "AU9999");
    EXPECT_EQ(board.GetCellText(1, 0), "AG9999");
    EXPECT_EQ(board.GetCellText(2, 0), "PT9995");
    // The venue's 38550 is 385.50 at two decimals, and the 0.2 from SetUnit makes it 385.70. In
    // the same way the push of 5050 for AG9999 shows as 5051, while PT9995 has no unit set and
    // shows 210.00 unchanged.
    EXPECT_EQ(board.GetCellText(0, 2), "385.70");
    server.PushAll(QuotePush({{"AG9999", 5050}, {"PT9995", 21000}}, 1709290060));
    ASSERT_EQ(Feed(board, Next()), 1);
    EXPECT_EQ(board.GetCellText(1, 2), "5051");
    // 5050 is above the 5020 quoted before and takes colour item 2; PT9995 falls from 21320 to
    // 21000 and takes item 4.
    EXPECT_EQ(board.m_rows[1][2].textColour, CFakeChartContext::Colour(2));
    EXPECT_EQ(board.GetCellText(2, 2), "210.00");
    EXPECT_EQ(board.m_rows[2][2].textColour, CFakeChartContext::Colour(4));
    board.m_settingsPath.clear();
}

}  // namespace
