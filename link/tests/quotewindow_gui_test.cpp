// The quote link's test window against the venue: balance exchange, link, raw replies and
// pushes listed as hex; the window is saved as quote_test_window.png for a look.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>

#include "pngshot.h"
#include "quotewindow.h"
#include "win_pump.h"

namespace {

using linkwintest::PumpUntil;

int Count(const std::vector<std::string>& lines, const std::string& prefix) {
    int n = 0;
    for (const std::string& l : lines) n += l.compare(0, prefix.size(), prefix) == 0;
    return n;
}

}  // namespace

TEST(QuoteTestWindow, ShowsTheRepliesAndPushesOfTheVenue) {
    const char* port = getenv("YAV_VENUE_BALANCE_PORT");
    if (!port) GTEST_SKIP() << "no venue: run through tests/venue/with_venue.sh";
    SQuoteWindowSetup setup;
    setup.balancePort = atoi(port);
    setup.requests = DefaultQuoteRequests();
    setup.quitOnClose = false;
    HWND w = CreateQuoteWindow(GetModuleHandleA(nullptr), setup);
    ASSERT_NE(w, nullptr);
    // Two replies and at least two pushes (the venue pushes type 0x0201 every 200 ms).
    ASSERT_TRUE(PumpUntil([&] { return Count(QuoteWindowLines(w), "reply ") >= 4; }, 15000));
    std::vector<std::string> lines = QuoteWindowLines(w);
    EXPECT_EQ(Count(lines, "balance 127.0.0.1:"), 1);
    EXPECT_EQ(Count(lines, "  pair "), 5);
    EXPECT_EQ(Count(lines, "state 1: link up"), 1);
    EXPECT_EQ(Count(lines, "ask 0x1000 (8 bytes): 0"), 1);
    EXPECT_EQ(Count(lines, "ask 0x06A0 (28 bytes): 0"), 1);
    EXPECT_EQ(Count(lines, "reply 0x1000     8 bytes: 00 10 01 00 00 00 00 00"), 1);
    EXPECT_EQ(Count(lines, "reply 0x06A0    28 bytes: A0 06 01 00 14 00 00 00 41 47"), 1);
    EXPECT_GE(Count(lines, "reply 0x0201    16 bytes: 01 02 01 00"), 2);
    SetForegroundWindow(w);
    PumpUntil([] { return false; }, 300);
    EXPECT_TRUE(SaveWindowPng(w, "quote_test_window.png"));
    DestroyWindow(w);
}
