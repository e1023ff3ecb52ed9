// The quote connection thread against the simulated venue: server rotation, timers, the reply
// watchdog, link states, posted payloads and what becomes of bad packages.
#include <gtest/gtest.h>

#include <cstring>
#include <list>
#include <memory>

#include "clientcommthread.h"
#include "link_fixture.h"
#include "pkgframe.h"
#include "quoteserver.h"

using namespace linktest;

namespace {

class Venue {
public:
    explicit Venue(int n) {
        for (int i = 0; i < n; ++i) {
            servers_.emplace_back(new CQuoteServer(kVenueUnitMs));
            EXPECT_NE(servers_.back()->Open(0), 0);
        }
    }
    CQuoteServer& operator[](size_t i) { return *servers_[i]; }
    SLinkServer Server(size_t i) {
        SLinkServer s;
        s.host = "127.0.0.1";
        s.port = servers_[i]->Port();
        return s;
    }
    // The links each server has accepted so far.
    std::vector<int> Accepted() {
        std::vector<int> v;
        for (auto& s : servers_) v.push_back(s->AcceptedCount());
        return v;
    }

private:
    std::vector<std::unique_ptr<CQuoteServer>> servers_;
};

SLinkServer Entry(const std::string& host, int port) {
    SLinkServer s;
    s.host = host;
    s.port = port;
    return s;
}

class CommThreadTest : public ::testing::Test {
protected:
    void TearDown() override { Stop(); }
    void Start(const std::vector<SLinkServer>& servers, SQuoteLinkTiming timing = FastTiming(),
               LinkSink* to = nullptr) {
        link.reset(new CClientCommThread(timing));
        link->SetReceiver((to ? to : &sink)->Handle(), kQuoteMsg);
        link->SetServers(servers);
        ASSERT_EQ(link->Start(), 0);
    }
    void Stop() {
        if (!link) return;
        link->PostQuit();
        link->Join();
        link.reset();
    }
    int Send(const std::string& request) {
        return link->SendRequest(request.data(), static_cast<unsigned>(request.size()));
    }

    // A sink for one case of a table; like 'sink' it outlives the link, which may still be
    // posting to it when a case ends early.
    LinkSink& NewSink() {
        extraSinks.emplace_back();
        return extraSinks.back();
    }

    LinkSink sink;
    std::list<LinkSink> extraSinks;
    std::unique_ptr<CClientCommThread> link;
};

}  // namespace

TEST_F(CommThreadTest, RotatesThroughTheServersAndWrapsAtAPortBelowOne) {
    // Entries: 'A' and 'B' are venue servers, '0' an unused entry (port 0), '-' port -5.
    struct {
        const char* entries;
        std::vector<std::vector<int>> accepted;  // accepted links of A and B after each link
    } cases[] = {
        {"AB000", {{1, 0}, {1, 1}, {2, 1}, {2, 2}}},
        {"A-B00", {{1, 0}, {2, 0}, {3, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entries);
        Venue venue(2);
        std::vector<SLinkServer> servers;
        for (const char* e = c.entries; *e; ++e) {
            if (*e == 'A' || *e == 'B')
                servers.push_back(venue.Server(size_t(*e - 'A')));
            else
                servers.push_back(Entry(*e == '0' ? "" : "127.0.0.1", *e == '0' ? 0 : -5));
        }
        LinkSink& local = NewSink();
        Start(servers, FastTiming(), &local);
        for (size_t i = 0; i < c.accepted.size(); ++i) {
            ASSERT_TRUE(local.WaitStates(1, i + 1, 3000)) << "link " << i;
            ASSERT_TRUE(WaitUntil([&] { return venue.Accepted() == c.accepted[i]; }, 2000)) << "link " << i;
            EXPECT_EQ(link->IsOnline(), 1);
            venue[0].CloseAllLinks();
            venue[1].CloseAllLinks();
            ASSERT_TRUE(local.WaitStates(3, i + 1, 3000));
        }
        Stop();
        std::vector<int> expected;
        for (size_t i = 0; i < c.accepted.size(); ++i) {
            expected.push_back(1);
            expected.push_back(3);
        }
        // The link may already be up again on the next server before Stop takes it down.
        std::vector<int> states = local.States();
        if (states.size() == expected.size() + 1 && states.back() == 1) states.pop_back();
        EXPECT_EQ(states, expected);
    }
}

TEST_F(CommThreadTest, AFailedConnectPostsStateTwoAndTheNextTickTriesTheNextServer) {
    Venue venue(1);
    Start({Entry("127.0.0.1", DeadPort()), venue.Server(0), Entry("", 0), Entry("", 0), Entry("", 0)});
    ASSERT_TRUE(sink.WaitStates(1, 1, 5000));
    EXPECT_EQ(sink.States(), (std::vector<int>{2, 1}));
    EXPECT_TRUE(WaitUntil([&] { return venue[0].AcceptedCount() == 1; }, 2000));
}

TEST_F(CommThreadTest, FirstAttemptAtOnceThenOneAttemptPerTickOfTwoSeconds) {
    // An empty host fails at once, so every attempt shows as one state 2.
    Start({Entry("", 9000)}, SQuoteLinkTiming());
    ASSERT_TRUE(sink.WaitStates(2, 3, 6000));
    std::vector<SPosted> p = sink.Posted();
    auto gap = [&](size_t a, size_t b) {
        return std::chrono::duration_cast<std::chrono::milliseconds>(p[b].at - p[a].at).count();
    };
    EXPECT_NEAR(gap(0, 1), 2000, 250);
    EXPECT_NEAR(gap(1, 2), 2000, 250);
    // Between a failure and the next attempt no link id is held: requests are refused.
    EXPECT_EQ(Send("x"), -1);
    EXPECT_EQ(link->CurrentLinkId(), "");
}

TEST_F(CommThreadTest, WatchdogClosesALinkUnansweredForMoreThanEightSecondsHeartbeatsNotCounting) {
    Venue venue(2);
    venue[0].SetFault(VENUE_FAULT_STALL);
    Start({venue.Server(0), venue.Server(1), Entry("", 0), Entry("", 0), Entry("", 0)});
    ASSERT_TRUE(sink.WaitStates(1, 1, 3000));
    FakeSeconds() = 1000;
    ASSERT_EQ(Send("\x00\x10\x01\x00\x00\x00\x00\x00"), 0);
    ASSERT_TRUE(WaitUntil([&] { return venue[0].StalledRequests() == 1; }, 2000));

    // Eight seconds are not more than eight; heartbeats arrive meanwhile.
    FakeSeconds() = 1008;
    for (int i = 0; i < 5; ++i) {
        venue[0].PushAll(std::string("HB\0", 3));
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
    }
    EXPECT_EQ(sink.States(), std::vector<int>{1});
    EXPECT_EQ(link->IsOnline(), 1);

    FakeSeconds() = 1009;
    ASSERT_TRUE(sink.WaitStates(3, 1, 1000));
    ASSERT_TRUE(sink.WaitStates(1, 2, 3000));
    EXPECT_TRUE(WaitUntil([&] { return venue[1].AcceptedCount() == 1; }, 2000));
    EXPECT_TRUE(sink.Payloads().empty());
    // The closed request no longer counts against the new link.
    FakeSeconds() = 1100;
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(sink.States(), (std::vector<int>{1, 3, 1}));
}

TEST_F(CommThreadTest, HeartbeatsKeepAnIdleLinkAndASilentServerIsLeft) {
    // The engine's second is 100 ms here: heartbeats after 1.5 s idle, 3.5 s of silence end a link.
    Venue venue(1);
    Start({venue.Server(0)});
    ASSERT_TRUE(sink.WaitStates(1, 1, 3000));
    ASSERT_TRUE(WaitUntil([&] { return venue[0].HeartbeatsReceived() >= 2; }, 5000));
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    EXPECT_EQ(sink.States(), std::vector<int>{1});  // both sides' heartbeats kept it
    EXPECT_TRUE(sink.Payloads().empty());

    venue[0].SetFault(VENUE_FAULT_STALL);  // no more heartbeats from the server
    ASSERT_TRUE(sink.WaitStates(3, 1, 6000));
    ASSERT_TRUE(sink.WaitStates(1, 2, 3000));
    EXPECT_EQ(sink.States(), (std::vector<int>{1, 3, 1}));
}

TEST_F(CommThreadTest, AnyReplyClearsTheWatchdogEvenForAnEarlierRequest) {
    Venue venue(1);
    venue[0].SetFault(VENUE_FAULT_STALL, 1);
    Start({venue.Server(0)});
    ASSERT_TRUE(sink.WaitStates(1, 1, 3000));
    FakeSeconds() = 2000;
    ASSERT_EQ(Send("first"), 0);
    ASSERT_EQ(Send("second"), 0);
    ASSERT_TRUE(sink.WaitPayloads(1, 2000));
    FakeSeconds() = 2100;
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    EXPECT_EQ(sink.States(), std::vector<int>{1});
    EXPECT_EQ(sink.Payloads(), std::vector<std::string>{"second"});
}

TEST_F(CommThreadTest, RepliesAndPushesArePostedAsExactLengthBlocks) {
    Venue venue(1);
    Start({venue.Server(0)});
    ASSERT_TRUE(sink.WaitStates(1, 1, 3000));
    const std::string requests[] = {"x", std::string("\x00\x10\x07\x00\x00\x00\x00\x00", 8),
                                    std::string(5000, '\x5A'), std::string(70000, '\x01')};
    for (const std::string& r : requests) ASSERT_EQ(Send(r), 0);
    ASSERT_TRUE(sink.WaitPayloads(4, 3000));
    ASSERT_EQ(venue[0].PushAll("pushed quote"), 1);
    ASSERT_TRUE(sink.WaitPayloads(5, 3000));
    std::vector<SPosted> posted = sink.Posted();
    std::vector<std::string> got = sink.Payloads();
    const std::string expected[] = {requests[0], requests[1], requests[2], requests[3], "pushed quote"};
    ASSERT_EQ(got.size(), 5u);
    for (size_t i = 0; i < 5; ++i) EXPECT_TRUE(got[i] == expected[i]) << "payload " << i << ": " << got[i].size() << " bytes";
    for (const SPosted& p : posted) {
        if (!p.state) EXPECT_EQ(p.allocated, p.payload.size());
    }
    EXPECT_EQ(venue[0].Requests().size(), 4u);
}

TEST_F(CommThreadTest, APayloadTheWindowDoesNotTakeIsFreed) {
    // LeakSanitizer fails this program if a refused payload is left behind.
    Venue venue(1);
    Start({venue.Server(0)});
    ASSERT_TRUE(sink.WaitStates(1, 1, 3000));
    sink.Window().SetRefusePosts(true);
    ASSERT_EQ(Send("refused"), 0);
    ASSERT_TRUE(WaitUntil([&] { return venue[0].Answered() == 1; }, 2000));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    sink.Window().SetRefusePosts(false);
    {
        // A window that is gone.
        std::unique_ptr<LinkSink> gone(new LinkSink);
        link->SetReceiver(gone->Handle(), kQuoteMsg);
    }
    ASSERT_EQ(Send("to nowhere"), 0);
    ASSERT_TRUE(WaitUntil([&] { return venue[0].Answered() == 2; }, 2000));
    link->SetReceiver(sink.Handle(), kQuoteMsg);
    ASSERT_EQ(Send("taken"), 0);
    // The venue has answered "to nowhere", but the link may still be handing that answer on when
    // the receiver changes back: it may then arrive here too. A refused one never does.
    ASSERT_TRUE(WaitUntil(
        [&] {
            const std::vector<std::string> got = sink.Payloads();
            return !got.empty() && got.back() == "taken";
        },
        2000));
    for (const std::string& p : sink.Payloads()) EXPECT_TRUE(p == "taken" || p == "to nowhere") << p;
}

TEST_F(CommThreadTest, WithoutAReceiverRepliesQueueAsLengthPrefixedBlocks) {
    Venue venue(1);
    link.reset(new CClientCommThread(FastTiming()));
    link->SetServers({venue.Server(0)});
    ASSERT_EQ(link->Start(), 0);
    ASSERT_TRUE(WaitUntil([&] { return link->IsOnline() == 1; }, 3000));
    EXPECT_EQ(link->PopReply(), nullptr);
    ASSERT_EQ(Send("one"), 0);
    ASSERT_EQ(Send(std::string(300, 't')), 0);
    ASSERT_TRUE(WaitUntil([&] { return venue[0].Answered() == 2; }, 2000));
    const std::string expected[] = {"one", std::string(300, 't')};
    for (const std::string& e : expected) {
        char* block = nullptr;
        ASSERT_TRUE(WaitUntil([&] { return (block = link->PopReply()) != nullptr; }, 2000));
        uint32_t n = 0;
        memcpy(&n, block, 4);
        EXPECT_EQ(n, e.size());
        EXPECT_EQ(std::string(block + 4, n), e);
        delete[] block;
    }
    EXPECT_EQ(link->PopReply(), nullptr);
    // Blocks never taken are freed with the object.
    ASSERT_EQ(Send("left behind"), 0);
    ASSERT_TRUE(WaitUntil([&] { return venue[0].Answered() == 3; }, 2000));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
}

TEST_F(CommThreadTest, ReportsAboutAnotherLinkChangeNothing) {
    Venue venue(1);
    Start({venue.Server(0)});
    ASSERT_TRUE(sink.WaitStates(1, 1, 3000));
    std::string held = link->CurrentLinkId();
    ASSERT_FALSE(held.empty());
    SHMLinkInfo stale;
    stale.linkId = "FF000000";
    link->OnLinkDown(&stale, LINK_DOWN_RECV_ERROR);
    link->OnConnectFailed(&stale);
    link->OnConnected(&stale);
    CMyBuffer* pkg = new CMyBuffer;
    MakePkg(pkg, "stale", 5);
    int keep = 0;
    link->OnRecvPkg(&stale, pkg, &keep);
    CMyBuffer::Delete(pkg);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(link->CurrentLinkId(), held);
    EXPECT_EQ(link->IsOnline(), 1);
    EXPECT_EQ(sink.States(), std::vector<int>{1});
    EXPECT_TRUE(sink.Payloads().empty());
}

// Every fault a quote server can send, on the first request: the link ends (and comes back
// for the next request) or stays up, nothing is lost, and a reply meant for a closed link
// never reaches the new one.
TEST_F(CommThreadTest, BadPackagesAreDroppedOrCloseTheLinkAndTheLinkRecovers) {
    struct {
        VENUE_FAULT fault;
        bool closes;
        bool watchdog;  // closed by the reply watchdog (the clock moved past eight seconds)
        std::vector<std::string> before;  // payloads posted before the good one
    } cases[] = {{VENUE_FAULT_CORRUPT, false, false, {}},
                 {VENUE_FAULT_OVERSIZE, true, false, {}},
                 {VENUE_FAULT_TRUNCATE, true, false, {}},
                 {VENUE_FAULT_DROP, true, false, {}},
                 {VENUE_FAULT_GARBAGE, true, false, {}},
                 {VENUE_FAULT_HALF_CLOSE, true, false, {}},
                 {VENUE_FAULT_TRICKLE, true, false, {}},
                 {VENUE_FAULT_MUTE, true, true, {}},
                 {VENUE_FAULT_DELAY, true, true, {}},
                 {VENUE_FAULT_TWICE, false, false, {"bad", "bad"}},
                 {VENUE_FAULT_MALFORMED, false, false, {CVenueFaultSender::MalformedBody()}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(VenueFaultName(c.fault));
        Venue venue(1);
        venue[0].SetFault(c.fault, 1);
        // A reply 1.5 s late; a trickle slower than one receive time-out (3.5 s) can carry.
        venue[0].SetFaultTiming(1500, 400);
        LinkSink& local = NewSink();
        Start({venue.Server(0)}, FastTiming(), &local);
        ASSERT_TRUE(local.WaitStates(1, 1, 3000));
        FakeSeconds() = 3000;
        ASSERT_EQ(Send("bad"), 0);
        if (c.watchdog) {
            ASSERT_TRUE(WaitUntil([&] { return venue[0].Requests().size() == 1; }, 2000));
            FakeSeconds() = 3009;
        }
        if (c.closes) {
            ASSERT_TRUE(local.WaitStates(3, 1, 8000));
            ASSERT_TRUE(local.WaitStates(1, 2, 3000));
        } else if (c.before.empty()) {
            ASSERT_TRUE(WaitUntil([&] { return venue[0].Answered() == 1; }, 2000));
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        } else {
            ASSERT_TRUE(local.WaitPayloads(c.before.size(), 3000));
        }
        ASSERT_EQ(Send("good"), 0);
        ASSERT_TRUE(local.WaitPayloads(c.before.size() + 1, 3000));
        if (c.fault == VENUE_FAULT_DELAY) {
            // the late reply went to the closed link: nothing more arrives
            EXPECT_FALSE(local.WaitPayloads(c.before.size() + 2, 2000));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::vector<std::string> want = c.before;
        want.push_back("good");
        EXPECT_EQ(local.Payloads(), want);
        EXPECT_EQ(venue[0].Requests().size(), 2u);  // neither request was sent again
        Stop();
        EXPECT_EQ(local.States(), c.closes ? (std::vector<int>{1, 3, 1}) : std::vector<int>{1});
    }
}
