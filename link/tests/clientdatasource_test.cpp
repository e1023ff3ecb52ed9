// The exported data source: the one quote link of the process, its return values, and the
// balance exchange with its waits, against the simulated venue.
#include <gtest/gtest.h>

#include <cstring>
#include <list>
#include <memory>

#include "balancereply.h"
#include "clientdatasource.h"
#include "link_fixture.h"
#include "venue.h"

using namespace linktest;

namespace {

// Drives the exported data source against a venue object held by the fixture. A test starts the
// venue, makes a quote link or runs a balance exchange, and reads what was posted through a
// LinkSink, which copies each payload before freeing it. The link belongs to the process and not
// to one object, so a link left up would make the next Link return 0; TearDown therefore unlinks
// before it restores the default timing. Members are destroyed in reverse order of declaration:
// the venue first, then the data source, the sinks last.
class DataSourceTest : public ::testing::Test {
protected:
    void SetUp() override { SetQuoteLinkTiming(FastTiming()); }
    void TearDown() override {
        ds.UnLink();
        SetQuoteLinkTiming(SQuoteLinkTiming());
    }
    // A link whose five servers are the given ports, unused entries port 0.
    int LinkTo(const std::vector<int>& ports, LinkSink& to) {
        const char* h[5] = {"", "", "", "", ""};
        int p[5] = {0, 0, 0, 0, 0};
        for (size_t i = 0; i < ports.size() && i < 5; ++i) {
            h[i] = "127.0.0.1";
            p[i] = ports[i];
        }
        // Link's own result is passed on: 1 when a link was made, 0 when one already exists.
        // Neither means connected; callers wait for state 1 on the sink.
        return ds.Link(h[0], p[0], h[1], p[1], h[2], p[2], h[3], p[3], h[4], p[4], to.Handle(), kQuoteMsg);
    }
    int Ask(const std::string& r) { return ds.AskData(r.data(), static_cast<unsigned>(r.size())); }
    CVenue* StartVenue(SVenueConfig c = SVenueConfig()) {
        // The config is a by-value copy, so setting its time unit here leaves the caller's config
        // usable for later comparisons.
        c.timeUnitMs = kVenueUnitMs;
        std::string error;
        EXPECT_TRUE(venue.Start(c, &error)) << error;
        return &venue;
    }
    double Seconds(std::chrono::steady_clock::time_point from) {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
    }

    LinkSink sink;
    std::list<LinkSink> extraSinks;  // outlive the link, as 'sink' does
    CClientDataSource ds;
    CVenue venue;
};

}  // namespace

TEST_F(DataSourceTest, OneLinkPerProcessUntilUnlinked) {
    StartVenue();
    EXPECT_EQ(Ask("early"), 0);  // no link: nothing sent, and 0
    EXPECT_EQ(ds.IsOnline(), 0);
    ASSERT_EQ(LinkTo({venue.Quote(0)->Port()}, sink), 1);
    CClientDataSource other;  // another object acts on the same link
    EXPECT_EQ(LinkTo({venue.Quote(0)->Port()}, sink), 0);
    // A different server changes nothing: while a link exists, any Link call returns 0, whichever
    // object makes it.
    EXPECT_EQ(other.Link("127.0.0.1", 1, "", 0, "", 0, "", 0, "", 0, sink.Handle(), kQuoteMsg), 0);
    ASSERT_TRUE(sink.WaitStates(1, 1, 3000));
    EXPECT_EQ(other.IsOnline(), 1);
    EXPECT_EQ(ds.UnLink(), 0);
    EXPECT_EQ(other.IsOnline(), 0);
    EXPECT_EQ(Ask("late"), 0);
    // Unlinking with no link present gives the same 0 as ending a real one, so callers need not
    // track whether a link is up.
    EXPECT_EQ(ds.UnLink(), 0);
    EXPECT_EQ(LinkTo({venue.Quote(0)->Port()}, sink), 1);
    // Neither "early" nor "late" may reach the venue; a request asked for without a link is
    // dropped, not kept for the next link.
    EXPECT_TRUE(venue.Quote(0)->Requests().empty());
}

TEST_F(DataSourceTest, DestroyingAnyObjectEndsTheLink) {
    StartVenue();
    {
        CClientDataSource temporary;
        ASSERT_EQ(temporary.Link("127.0.0.1", venue.Quote(0)->Port(), "", 0, "", 0, "", 0, "", 0, sink.Handle(),
                                 kQuoteMsg),
                  1);
        ASSERT_TRUE(sink.WaitStates(1, 1, 3000));
        // Both objects act on the link that 'ds' sees. They are destroyed together at the closing
        // brace, so the online check has to stand inside the block, and the offline check after it
        // covers the pair rather than either one.
        CClientDataSource copy(temporary);
        copy = temporary;
        EXPECT_EQ(ds.IsOnline(), 1);  // copying touches nothing
    }
    EXPECT_EQ(ds.IsOnline(), 0);
    // A result of 1 shows that the link is really gone and not just offline, since an existing
    // link would give 0.
    EXPECT_EQ(LinkTo({venue.Quote(0)->Port()}, sink), 1);
}

TEST_F(DataSourceTest, AskDataAndIsOnlineFollowTheLink) {
    StartVenue();
    // An attempt that fails at once leaves no link id until the next tick: requests are refused.
    SQuoteLinkTiming slow = FastTiming();
    // With a minute between ticks, no retry can come during the test, so the state without a link
    // id lasts long enough to be observed.
    slow.timerPeriodMs = 60000;
    SetQuoteLinkTiming(slow);
    ASSERT_EQ(ds.Link("", 9000, "", 0, "", 0, "", 0, "", 0, sink.Handle(), kQuoteMsg), 1);
    ASSERT_TRUE(sink.WaitStates(2, 1, 3000));
    EXPECT_EQ(Ask("refused"), -1);
    EXPECT_EQ(ds.IsOnline(), 0);
    // The failed link still counts as the process's link; without this call the LinkTo below would
    // return 0.
    ds.UnLink();

    SetQuoteLinkTiming(FastTiming());
    ASSERT_EQ(LinkTo({venue.Quote(0)->Port()}, sink), 1);
    ASSERT_TRUE(sink.WaitStates(1, 1, 3000));
    EXPECT_EQ(ds.IsOnline(), 1);
    // The explicit length of 8 is needed because the request starts with a zero byte, where a
    // plain C string would end. No reply is configured, so the venue sends the request itself
    // back.
    EXPECT_EQ(Ask(std::string("\x00\x10\x01\x00\x00\x00\x00\x00", 8)), 0);
    ASSERT_TRUE(sink.WaitPayloads(1, 3000));
    EXPECT_EQ(sink.Payloads()[0], std::string("\x00\x10\x01\x00\x00\x00\x00\x00", 8));
    ds.FreeBuffer(nullptr);
}

TEST_F(DataSourceTest, PayloadsAreReturnedThroughFreeBuffer) {
    SVenueConfig c;
    // The length is 8 header bytes plus the 5 of "codes". The literal is split because 'c' is a
    // hex digit and would otherwise be read as part of the escape before it. The request's first
    // two bytes, 00 10, read low byte first, give the key 0x1000.
    c.replies[0x1000] = std::string("\x00\x10\x01\x00\x02\x00\x00\x00" "codes", 13);
    StartVenue(c);
    // This sink hands its blocks to FreeBuffer instead of using delete[] directly. It is built in
    // place because its handler captures its own address, and a list keeps that address fixed.
    extraSinks.emplace_back([this](char* b) { ds.FreeBuffer(b); });
    LinkSink& freeing = extraSinks.back();
    ASSERT_EQ(LinkTo({venue.Quote(0)->Port()}, freeing), 1);
    ASSERT_TRUE(freeing.WaitStates(1, 1, 3000));
    ASSERT_EQ(Ask(std::string("\x00\x10\x01\x00\x00\x00\x00\x00", 8)), 0);
    ASSERT_TRUE(freeing.WaitPayloads(1, 3000));
    EXPECT_EQ(freeing.Payloads()[0], c.replies[0x1000]);
}

TEST_F(DataSourceTest, ChangeReceiveWindowRedirectsLaterPayloadsAndStates) {
    StartVenue();
    ASSERT_EQ(LinkTo({venue.Quote(0)->Port()}, sink), 1);
    ASSERT_TRUE(sink.WaitStates(1, 1, 3000));
    extraSinks.emplace_back();
    LinkSink& frame = extraSinks.back();
    // The switch comes before the request, so the echoed "after" must arrive at the new window
    // although the link was made with the old one.
    ds.ChangeReceieveWnd(frame.Handle(), kQuoteMsg);
    ASSERT_EQ(Ask("after"), 0);
    ASSERT_TRUE(frame.WaitPayloads(1, 3000));
    venue.Quote(0)->CloseAllLinks();
    ASSERT_TRUE(frame.WaitStates(3, 1, 3000));
    // The link is ended before the sinks are compared, as retries after the drop could go on
    // posting. For the same reason the new window's states are not compared, just its payloads.
    ds.UnLink();
    EXPECT_EQ(frame.Payloads(), std::vector<std::string>{"after"});
    EXPECT_EQ(sink.States(), std::vector<int>{1});
    EXPECT_TRUE(sink.Payloads().empty());
}

TEST_F(DataSourceTest, BalanceServerReplyComesBackAsALengthPrefixedBlock) {
    // Each pair takes 36 bytes in the reply: 2 pairs give 72 and 5 give 180.
    struct {
        int pairs;
        uint32_t length;
    } cases[] = {{2, 72}, {5, 180}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pairs);
        SVenueConfig config;
        config.pairCount = c.pairs;
        config.quotePorts = {0, 0};
        StartVenue(config);
        char host[] = "localhost";
        char* out = reinterpret_cast<char*>(1);
        ASSERT_EQ(ds.GetBalanceServer(host, venue.Balance()->Port(), 3, &out), 1);
        ASSERT_NE(out, nullptr);
        uint32_t n = 0;
        // The first four bytes hold the length of what follows and do not count themselves, so the
        // whole block is 76 or 184 bytes.
        memcpy(&n, out, 4);
        EXPECT_EQ(n, c.length);
#if defined(__SANITIZE_ADDRESS__)
        EXPECT_EQ(__sanitizer_get_allocated_size(out), c.length + 4);
#endif
        SBalanceServerPair pairs[kBalanceMaxPairs];
        ASSERT_EQ(ParseBalanceReplyBlock(out, pairs), c.pairs);
        for (int i = 0; i < c.pairs; ++i) {
            EXPECT_STREQ(pairs[i].quoteHost, "127.0.0.1");
            // The venue has two quote servers and deals them out in turn, so five pairs name
            // servers 0, 1, 0, 1, 0.
            EXPECT_EQ(pairs[i].quotePort, venue.Quote(size_t(i % 2))->Port());
        }
        ds.FreeBuffer(out);
        EXPECT_EQ(venue.Balance()->Kinds(), std::vector<int>{3});
        // The second request byte is the kind passed to GetBalanceServer, here 3.
        EXPECT_EQ(venue.Balance()->Requests(), std::vector<std::string>{std::string("\x01\x03", 2)});
        // The same venue object is started again with the next case's config, so it has to be
        // stopped each round.
        venue.Stop();
    }
}

TEST_F(DataSourceTest, BalanceExchangeGivesUpWithinItsWaits) {
    // Link waits: 100 tests 10 ms apart (about 1 s); reply polls: 1500 of 1 ms (about 1.5 s).
    // The cases that end at once (kAtOnce) run with 10 s of reply polls instead, so that their
    // bound tells ending at once from waiting the polls out however slow the machine is.
    const double kAtOnce = -1;
    // One row per way the exchange can go. The lower bounds sit a little under the nominal waits,
    // 0.9 for about 1 s and 1.4 for about 1.5 s. For "drops the link", 'below' is kAtOnce, so the
    // case runs with 10000 polls of 1 ms and must end within 5 s, half of what waiting them out
    // would take.
    struct {
        const char* name;
        const char* host;
        VENUE_FAULT fault;
        bool listening;
        double atLeast, below;
        bool answered = false;  // the reply comes back after all
    } cases[] = {
        {"name that does not resolve", "", VENUE_FAULT_NONE, true, 0.0, 0.5},
        {"nothing listens", "127.0.0.1", VENUE_FAULT_NONE, false, 0.9, 2.5},
        {"accepts and never answers", "127.0.0.1", VENUE_FAULT_STALL, true, 1.4, 3.5},
        {"drops the link", "127.0.0.1", VENUE_FAULT_DROP, true, 0.0, kAtOnce},
        {"answers with a wrong checksum", "127.0.0.1", VENUE_FAULT_CORRUPT, true, 1.4, 3.5},
        {"announces an oversized package", "127.0.0.1", VENUE_FAULT_OVERSIZE, true, 0.0, kAtOnce},
        {"sends half a package and closes", "127.0.0.1", VENUE_FAULT_TRUNCATE, true, 0.0, kAtOnce},
        {"answers with bytes that are no package", "127.0.0.1", VENUE_FAULT_GARBAGE, true, 0.0, kAtOnce},
        {"sends heartbeats but no answer", "127.0.0.1", VENUE_FAULT_MUTE, true, 1.4, 3.5},
        {"answers after the exchange gave up", "127.0.0.1", VENUE_FAULT_DELAY, true, 1.4, 3.5},
        {"answers a byte at a time", "127.0.0.1", VENUE_FAULT_TRICKLE, true, 1.4, 3.5},
        {"shuts its sending side", "127.0.0.1", VENUE_FAULT_HALF_CLOSE, true, 0.0, 3.5},
        {"answers twice", "127.0.0.1", VENUE_FAULT_TWICE, true, 0.0, kAtOnce, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const bool atOnce = c.below == kAtOnce;
        SQuoteLinkTiming timing = FastTiming();
        if (atOnce) timing.replyPolls = 10000;
        SetQuoteLinkTiming(timing);
        const double below = atOnce ? 5.0 : c.below;
        SVenueConfig config;
        config.balanceFault = c.fault;
        StartVenue(config);
        // The dead port replaces the balance port alone; the venue still runs, because the quote
        // link made at the end of the round needs it.
        int port = c.listening ? venue.Balance()->Port() : DeadPort();
        std::string host = c.host;
        // A non-null start value lets the null check below prove that a failed exchange clears the
        // pointer itself.
        char* out = reinterpret_cast<char*>(1);
        auto t0 = std::chrono::steady_clock::now();
        EXPECT_EQ(ds.GetBalanceServer(&host[0], port, 1, &out), c.answered ? 1 : 0);
        double took = Seconds(t0);
        if (c.answered) {
            EXPECT_NE(out, nullptr);
            if (out) ds.FreeBuffer(out);
        } else {
            EXPECT_EQ(out, nullptr);
        }
        EXPECT_GE(took, c.atLeast);
        EXPECT_LT(took, below);
        // Nothing is left behind: a quote link can be made at once.
        EXPECT_EQ(LinkTo({venue.Quote(0)->Port()}, sink), 1);
        // Without this the next round's LinkTo would return 0.
        ds.UnLink();
        venue.Stop();
    }
}

TEST_F(DataSourceTest, BalanceExchangeLeavesAWorkingQuoteLinkAlone) {
    StartVenue();
    ASSERT_EQ(LinkTo({venue.Quote(0)->Port()}, sink), 1);
    ASSERT_TRUE(sink.WaitStates(1, 1, 3000));
    char host[] = "127.0.0.1";
    char* out = nullptr;
    ASSERT_EQ(ds.GetBalanceServer(host, venue.Balance()->Port(), 1, &out), 1);
    ds.FreeBuffer(out);
    EXPECT_EQ(ds.IsOnline(), 1);
    ASSERT_EQ(Ask("still here"), 0);
    ASSERT_TRUE(sink.WaitPayloads(1, 3000));
    // A single state 1 means that the exchange posted nothing to the quote link's window and did
    // not make the link drop and reconnect; the accepted count of 1 shows the same from the
    // venue's side.
    EXPECT_EQ(sink.States(), std::vector<int>{1});
    EXPECT_EQ(venue.Quote(0)->AcceptedCount(), 1);
    EXPECT_EQ(LinkTo({venue.Quote(0)->Port()}, sink), 0);
}
