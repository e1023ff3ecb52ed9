// YAVClient.exe against a venue that misbehaves on command (its control port): links dropped,
// garbage on each link, replies stalled, a trade port that refuses connections, an update
// server that is down. In every case the program keeps running and what a trader sees comes
// back: the status bar's link dots, the price list, the venue's record of the logins.
#include <gtest/gtest.h>

#include "e2edriver.h"
#include "venueport.h"
#include "yav_gui_test.h"

namespace {

const int kPriceList = 1085;
HWND g_frame = nullptr;

size_t QuoteLogins() { return yavdriver::Count(yavdriver::VenueLog(), "quote-login"); }
size_t TradeLogins() { return e2e::VenueReceived("login", "1001").size(); }

// The price list's picture changes (pushes arrive) within the bound.
bool ListMoves(DWORD ms) {
    HWND list = e2e::FindChild(g_frame, kPriceList);
    if (!list) return false;
    const std::vector<unsigned char> first = e2e::Look(list);
    return yavgui::PumpUntil([&] { return e2e::ChangedPixels(first, e2e::Look(list)) > 20; }, ms);
}

bool DotBecomes(int dot, char colour, DWORD ms) {
    return yavgui::PumpUntil([&] { return e2e::DotOf(g_frame, dot) == colour; }, ms);
}

// The dot keeps its colour and the program runs for the whole span.
bool DotStays(int dot, char colour, DWORD ms) {
    bool kept = true;
    yavgui::PumpUntil(
        [&] {
            kept = kept && e2e::DotOf(g_frame, dot) == colour && e2e::Program()->Running();
            return !kept;
        },
        ms);
    return kept;
}

class Faults : public ::testing::Test {
protected:
    void SetUp() override {
        if (g_frame && e2e::Program() && e2e::Program()->Running()) return;
        e2e::SetIni("UPDATE", "UPDATESERVER", "");
        g_frame = e2e::StartAndLogIn();
        ASSERT_NE(g_frame, nullptr);
        ASSERT_TRUE(DotBecomes(e2e::kQuoteDot, 'g', 30000));
    }
};

TEST_F(Faults, QuoteLinkDroppedComesBack) {
    const size_t logins = QuoteLogins();
    ASSERT_TRUE(e2e::VenueRun("drop quote").empty());
    EXPECT_TRUE(DotBecomes(e2e::kQuoteDot, 'r', 20000));
    e2e::Shot("e2e_reconnecting");
    EXPECT_TRUE(yavgui::PumpUntil([&] { return QuoteLogins() > logins; }, 60000));
    EXPECT_TRUE(DotBecomes(e2e::kQuoteDot, 'g', 60000));
    EXPECT_TRUE(ListMoves(30000));
    EXPECT_TRUE(e2e::Program()->Running());
}

TEST_F(Faults, TradeLinkDroppedWhileIdleLogsInAgain) {
    const size_t logins = TradeLogins();
    ASSERT_TRUE(e2e::VenueRun("drop trade").empty());
    EXPECT_TRUE(yavgui::PumpUntil([&] { return TradeLogins() > logins; }, 90000));
    EXPECT_EQ(TradeLogins(), logins + 1);
    EXPECT_TRUE(DotBecomes(e2e::kQuoteDot, 'g', 30000));
    EXPECT_TRUE(ListMoves(30000));
    EXPECT_TRUE(e2e::Program()->Running());
}

// A bad checksum or a malformed body is dropped without a word: the link stays, pushes go on.
TEST_F(Faults, SpoiltPackagesOnEitherLinkAreDropped) {
    for (const char* command : {"garbage quote checksum", "garbage quote malformed", "garbage trade checksum",
                                "garbage trade malformed"}) {
        SCOPED_TRACE(command);
        const size_t quoteLogins = QuoteLogins(), tradeLogins = TradeLogins();
        bool ok = false;
        e2e::VenueRun(command, &ok);
        ASSERT_TRUE(ok);
        EXPECT_TRUE(DotStays(e2e::kQuoteDot, 'g', 3000));
        EXPECT_TRUE(ListMoves(30000));
        EXPECT_EQ(QuoteLogins(), quoteLogins);
        EXPECT_EQ(TradeLogins(), tradeLogins);
    }
}

// A length at the engine's package limit ends the link, which then comes back.
TEST_F(Faults, AnOversizePackageEndsTheQuoteLinkWhichComesBack) {
    const size_t logins = QuoteLogins();
    bool ok = false;
    e2e::VenueRun("garbage quote oversize", &ok);
    ASSERT_TRUE(ok);
    EXPECT_TRUE(yavgui::PumpUntil([&] { return QuoteLogins() > logins; }, 60000));
    EXPECT_TRUE(DotBecomes(e2e::kQuoteDot, 'g', 60000));
    EXPECT_TRUE(ListMoves(30000));
    EXPECT_TRUE(e2e::Program()->Running());
}

TEST_F(Faults, AnOversizePackageEndsTheTradeLinkWhichComesBack) {
    const size_t logins = TradeLogins();
    bool ok = false;
    e2e::VenueRun("garbage trade oversize", &ok);
    ASSERT_TRUE(ok);
    EXPECT_TRUE(yavgui::PumpUntil([&] { return TradeLogins() > logins; }, 90000));
    EXPECT_TRUE(e2e::Program()->Running());
    EXPECT_TRUE(ListMoves(30000));
}

// An update server that is down: start-up goes on to the login without a word.
TEST(FaultsAtStart, UpdateServerDownStartsSilently) {
    e2e::EndProgram();
    g_frame = nullptr;
    e2e::SetIni("UPDATE", "UPDATESERVER", "127.0.0.1");
    e2e::SetIni("UPDATE", "UPDATEPORT", "1");
    e2e::SetIni("UPDATE", "UPDATETAG", "update.xml");
    yavdriver::CProgram& program = e2e::StartProgram();
    HWND login = program.WaitForLoginDialog(90000);
    e2e::SetIni("UPDATE", "UPDATESERVER", "");
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(program.WaitForMessageBox("", 0), nullptr);
    yavdriver::Press(login, IDCANCEL);
    EXPECT_EQ(program.WaitForExit(30000), 0);
}

// A trade port that refuses connections during the login: the login ends with a word to the
// trader (Trade giving up after its retries, or the login's own time limit, which comes first
// at today's retry pace), nothing reaches the venue, and leaving ends the program cleanly.
TEST(FaultsAtStart, ARefusingTradePortEndsTheLoginWithItsText) {
    e2e::EndProgram();
    g_frame = nullptr;
    bool ok = false;
    e2e::VenueRun("refuse trade", &ok);
    ASSERT_TRUE(ok);
    e2e::SetIni("UPDATE", "UPDATESERVER", "");
    yavdriver::CProgram& program = e2e::StartProgram();
    HWND login = program.WaitForLoginDialog(60000);
    ASSERT_NE(login, nullptr);
    const size_t logins = TradeLogins();
    ASSERT_TRUE(yavdriver::LogIn(login, "trader01", "secret"));
    const std::string refused = e2e::LanguageText(20041), timedOut = e2e::LanguageText(20069);
    ASSERT_FALSE(refused.empty() || timedOut.empty());
    HWND box = nullptr;
    EXPECT_TRUE(yavgui::PumpUntil(
        [&] {
            box = program.WaitForMessageBox(refused, 0);
            return box || e2e::FindText(login, refused) || e2e::FindText(login, timedOut);
        },
        180000))
        << e2e::Tree(login);
    e2e::Shot("e2e_trade_port_refused");
    EXPECT_EQ(TradeLogins(), logins);
    EXPECT_TRUE(program.Running());
    if (box) yavdriver::Press(box, IDOK);
    EXPECT_TRUE(yavgui::PumpUntil([&] { return program.WaitForMessageBox(refused, 0) == nullptr; }, 10000));
    yavdriver::Press(login, IDCANCEL);
    EXPECT_EQ(program.WaitForExit(30000), 0);
    e2e::VenueRun("reopen trade", &ok);
    EXPECT_TRUE(ok);
}

}  // namespace

int main(int argc, char** argv) { return e2e::RunTests(argc, argv); }
