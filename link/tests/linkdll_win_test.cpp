// Link.dll as the main program uses it, under Wine against a venue started beside the test
// (tests/venue/with_venue.sh): the balance exchange, the quote link posting its states and
// replies to a real window, and the requests it refuses.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "balancereply.h"
#include "clientdatasource.h"
#include "linktiming.h"
#include "win_pump.h"

namespace {

// Runs the data source with a real Win32 window as its receiver. The link posts to a message-only
// window, PumpUntil lets those messages be handled, and SinkProc records them in g_posted, where
// the tests look for states and payloads. Windows calls a window procedure on the thread that
// created the window, here the test's own, so g_posted needs no lock, but nothing appears in it
// until that thread handles messages. The tests skip themselves when the environment names no
// venue port.
const UINT WM_QUOTE_PACKET = WM_USER + 1;

struct SPosted {
    int state;
    std::string payload;
};
std::vector<SPosted> g_posted;
// The data source the sink frees through. Never a temporary: destroying any data source object
// ends the process's quote link.
CClientDataSource* g_source = nullptr;

LRESULT CALLBACK SinkProc(HWND w, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_QUOTE_PACKET) {
        // A non-zero wParam is a payload block with its length in lParam; a zero wParam means that
        // lParam is a link state. The bytes are copied before the block is freed.
        if (wParam) {
            char* block = reinterpret_cast<char*>(wParam);
            g_posted.push_back(SPosted{0, std::string(block, size_t(lParam))});
            g_source->FreeBuffer(block);
        } else {
            g_posted.push_back(SPosted{int(lParam), std::string()});
        }
        return 0;
    }
    return DefWindowProcA(w, msg, wParam, lParam);
}

HWND MakeSink() {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = SinkProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "YavLinkTestSink";
    // The result is not checked: from the second test on the class is already registered, and the
    // window is created from that registration.
    RegisterClassA(&wc);
    return CreateWindowExA(0, "YavLinkTestSink", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
}

using linkwintest::PumpUntil;

int CountState(int state) {
    int n = 0;
    for (const SPosted& p : g_posted) n += p.state == state;
    return n;
}

int EnvPort(const char* name) {
    const char* v = getenv(name);
    // An unset variable and one that is not a number both give 0, which SetUp takes as no venue.
    return v ? atoi(v) : 0;
}

class LinkDllTest : public ::testing::Test {
protected:
    void SetUp() override {
        balancePort = EnvPort("YAV_VENUE_BALANCE_PORT");
        if (!balancePort) GTEST_SKIP() << "no venue: run through tests/venue/with_venue.sh";
        g_posted.clear();
        // Set before the window exists, because SinkProc frees payloads through this pointer.
        g_source = &ds;
        sink = MakeSink();
        ASSERT_NE(sink, nullptr);
    }
    void TearDown() override {
        ds.UnLink();
        // The predicate is never true, so this pumps for the full 50 ms. Payloads still queued
        // after the unlink reach SinkProc and are freed; destroying the window first would discard
        // the messages and leak their blocks.
        PumpUntil([] { return false; }, 50);
        // The sink is null when SetUp skipped the test, since TearDown runs even then.
        if (sink) DestroyWindow(sink);
        SetQuoteLinkTiming(SQuoteLinkTiming());
    }
    int balancePort = 0;
    HWND sink = nullptr;
    CClientDataSource ds;
};

}  // namespace

TEST_F(LinkDllTest, BalanceServerNamesTheQuoteServersAndTheLinkFetchesRawReplies) {
    char host[] = "127.0.0.1";
    char* block = nullptr;
    ASSERT_EQ(ds.GetBalanceServer(host, balancePort, 2, &block), 1);
    SBalanceServerPair pairs[kBalanceMaxPairs];
    ASSERT_EQ(ParseBalanceReplyBlock(block, pairs), 5);
    ds.FreeBuffer(block);
    EXPECT_STREQ(pairs[0].quoteHost, "127.0.0.1");
    ASSERT_GT(pairs[0].quotePort, 0);

    EXPECT_EQ(ds.IsOnline(), 0);
    ASSERT_EQ(ds.Link(pairs[0].quoteHost, pairs[0].quotePort, pairs[1].quoteHost, pairs[1].quotePort,
                      pairs[2].quoteHost, pairs[2].quotePort, pairs[3].quoteHost, pairs[3].quotePort,
                      pairs[4].quoteHost, pairs[4].quotePort, sink, WM_QUOTE_PACKET),
              1);
    ASSERT_TRUE(PumpUntil([] { return CountState(1) == 1; }, 10000));
    EXPECT_EQ(ds.IsOnline(), 1);
    const std::string request("\x00\x10\x01\x00\x00\x00\x00\x00", 8);
    ASSERT_EQ(ds.AskData(request.data(), unsigned(request.size())), 0);
    // The first entry is state 1 from the wait above, so the reply is the second, at index 1.
    ASSERT_TRUE(PumpUntil([] { return g_posted.size() >= 2; }, 10000));
    EXPECT_EQ(g_posted[1].state, 0);
    EXPECT_EQ(g_posted[1].payload, request);  // the venue sends a request it has no reply for back
    EXPECT_EQ(ds.IsOnline(), 1);
    EXPECT_EQ(CountState(3), 0);
    EXPECT_EQ(ds.UnLink(), 0);
    // With no link at all a request gives 0; the -1 in the next test is for a link that exists but
    // has no link id.
    EXPECT_EQ(ds.AskData(request.data(), unsigned(request.size())), 0);
    EXPECT_EQ(ds.IsOnline(), 0);
}

TEST_F(LinkDllTest, RequestsWithoutALinkIdAreRefusedAndFailedAttemptsPostStateTwo) {
    SQuoteLinkTiming slow;
    // The long period keeps a retry from posting a second state 2 or changing the link id while
    // the checks run.
    slow.timerPeriodMs = 60000;
    SetQuoteLinkTiming(slow);
    ASSERT_EQ(ds.Link("", 9000, "", 0, "", 0, "", 0, "", 0, sink, WM_QUOTE_PACKET), 1);
    ASSERT_TRUE(PumpUntil([] { return CountState(2) == 1; }, 5000));
    EXPECT_EQ(ds.AskData("x", 1), -1);
    EXPECT_EQ(ds.IsOnline(), 0);
    char host[] = "";
    // Starts non-null so that the null check shows the failed exchange cleared it.
    char* out = reinterpret_cast<char*>(1);
    EXPECT_EQ(ds.GetBalanceServer(host, balancePort, 1, &out), 0);
    EXPECT_EQ(out, nullptr);
}
