// YAVClient.exe against a venue that misbehaves on command (its control port): links dropped,
// garbage on each link, replies stalled after an order, a trade port that refuses connections
// until Trade gives up, an update server that is down or talks nonsense. In every case the
// program keeps running or ends cleanly, an order reaches the venue at most once, and what a
// trader sees comes back: the status bar's link dots, the price list, the order list.
#include <gtest/gtest.h>

#include "e2edriver.h"
#include "garbageserver.h"
#include "spotdriver.h"
#include "venueport.h"
#include "yav_gui_test.h"

namespace {

const int kPriceList = 1085;
HWND g_frame = nullptr;
bool g_fresh = false;  // the case's program was started for it

// The venue carried the control command out.
bool VenueDoes(const std::string& command) {
    bool ok = false;
    e2e::VenueRun(command, &ok);
    return ok;
}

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
        g_fresh = !(g_frame && e2e::Program() && e2e::Program()->Running());
        if (!g_fresh) return;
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
        ASSERT_TRUE(VenueDoes(command));
        EXPECT_TRUE(DotStays(e2e::kQuoteDot, 'g', 3000));
        EXPECT_TRUE(ListMoves(30000));
        EXPECT_EQ(QuoteLogins(), quoteLogins);
        EXPECT_EQ(TradeLogins(), tradeLogins);
    }
}

// A length at the engine's package limit ends the link, which then comes back.
TEST_F(Faults, AnOversizePackageEndsTheQuoteLinkWhichComesBack) {
    const size_t logins = QuoteLogins();
    ASSERT_TRUE(VenueDoes("garbage quote oversize"));
    EXPECT_TRUE(yavgui::PumpUntil([&] { return QuoteLogins() > logins; }, 60000));
    EXPECT_TRUE(DotBecomes(e2e::kQuoteDot, 'g', 60000));
    EXPECT_TRUE(ListMoves(30000));
    EXPECT_TRUE(e2e::Program()->Running());
}

TEST_F(Faults, AnOversizePackageEndsTheTradeLinkWhichComesBack) {
    const size_t logins = TradeLogins();
    ASSERT_TRUE(VenueDoes("garbage trade oversize"));
    EXPECT_TRUE(yavgui::PumpUntil([&] { return TradeLogins() > logins; }, 90000));
    EXPECT_TRUE(e2e::Program()->Running());
    EXPECT_TRUE(ListMoves(30000));
}

size_t OrdersReceived() { return e2e::VenueReceived("order", "1501").size(); }

// The spot tab's ticket with a symbol picked, or null.
HWND ReadySpotTicket() { return e2e::ReadySpotTicket(g_frame, "AU"); }

// Replies stop after an order is sent (the venue takes it): the ticket gives the button back
// with its warning, and once the venue answers again the order is there once, never sent again.
TEST_F(Faults, StalledRepliesAfterAnOrderLeaveItPlacedOnce) {
    HWND ticket = ReadySpotTicket();
    ASSERT_NE(ticket, nullptr) << e2e::Tree(g_frame);
    const size_t orders = OrdersReceived();
    const int resting = e2e::VenueRestingSpotOrders();
    ASSERT_GE(resting, 0);
    ASSERT_TRUE(VenueDoes("stall trade taken"));
    // A buy far below the market: it rests in the book.
    ASSERT_TRUE(e2e::PlaceSpotOrder(ticket, "1.00", "2"));
    EXPECT_TRUE(yavgui::PumpUntil([&] { return OrdersReceived() == orders + 1; }, 20000));
    HWND box = e2e::Program()->WaitForMessageBox("通讯异常，请重新登录已确定订单状态！", 40000);
    EXPECT_NE(box, nullptr) << e2e::Tree(g_frame);
    e2e::Shot("e2e_order_unanswered");
    if (box) yavdriver::Press(box, IDOK);
    ASSERT_TRUE(VenueDoes("stall trade off"));
    EXPECT_EQ(e2e::SpotOrdersShown(g_frame, static_cast<int>(orders) + 1, 90000), static_cast<int>(orders) + 1);
    e2e::Shot("e2e_order_listed_after_stall");
    EXPECT_EQ(e2e::VenueRestingSpotOrders(), resting + 1);
    EXPECT_EQ(OrdersReceived(), orders + 1);
    EXPECT_TRUE(DotBecomes(e2e::kTradeDot, 'g', 30000));
    EXPECT_TRUE(e2e::Program()->Running());
}

// An order entered while the trade link is down is not kept for later: once the link is back
// the venue still has none.
TEST_F(Faults, AnOrderEnteredWhileTheTradeLinkIsDownNeverReachesTheVenue) {
    HWND ticket = ReadySpotTicket();
    ASSERT_NE(ticket, nullptr) << e2e::Tree(g_frame);
    const size_t orders = OrdersReceived(), logins = TradeLogins();
    ASSERT_TRUE(VenueDoes("refuse trade"));
    ASSERT_TRUE(VenueDoes("drop trade"));
    EXPECT_TRUE(DotBecomes(e2e::kTradeDot, 'r', 20000));
    ASSERT_TRUE(e2e::PlaceSpotOrder(ticket, "1.00", "2"));
    // Whatever the ticket says about it is acknowledged.
    HWND box = e2e::Program()->WaitForMessageBox("", 15000);
    e2e::Shot("e2e_order_while_down");
    if (box) yavdriver::Press(box, IDOK);
    ASSERT_TRUE(VenueDoes("reopen trade"));
    EXPECT_TRUE(yavgui::PumpUntil([&] { return TradeLogins() > logins; }, 90000));
    EXPECT_TRUE(DotBecomes(e2e::kTradeDot, 'g', 30000));
    // Later: the lists asked afresh over the new link still show no new order.
    EXPECT_EQ(e2e::SpotOrdersShown(g_frame, static_cast<int>(orders), 30000), static_cast<int>(orders));
    EXPECT_EQ(OrdersReceived(), orders);
    EXPECT_TRUE(e2e::Program()->Running());
}

// The main frame with its program running and no login dialog, for the whole span.
bool FrameStays(DWORD ms) {
    bool kept = true;
    yavgui::PumpUntil(
        [&] {
            kept = kept && e2e::Program()->Running() && ::IsWindowVisible(g_frame) &&
                   !e2e::Program()->WaitForLoginDialog(0);
            return !kept;
        },
        ms);
    return kept;
}

// A refused connect ends by the engine's 10 s time-out and Trade retries six times about 2.5 s
// apart, so it gives up some 75 s after the link was lost.
const DWORD kPastTradeGiveUp = 105000;

// A trade port that refuses connections after the login, the quote link never lost: Trade
// gives up and the main frame carries on with quotes alone; Trade tries no more.
TEST_F(Faults, TradeGivingUpWithTheQuoteLinkIntactLeavesTheProgramRunning) {
    // A program of its own: one that ran the cases above has lost its quote link.
    if (!g_fresh) {
        e2e::EndProgram();
        g_frame = e2e::StartAndLogIn();
        ASSERT_NE(g_frame, nullptr);
        ASSERT_TRUE(DotBecomes(e2e::kQuoteDot, 'g', 30000));
    }
    const size_t logins = TradeLogins();
    ASSERT_TRUE(VenueDoes("refuse trade"));
    ASSERT_TRUE(VenueDoes("drop trade"));
    EXPECT_TRUE(DotBecomes(e2e::kTradeDot, 'r', 20000));
    EXPECT_TRUE(FrameStays(kPastTradeGiveUp));
    e2e::Shot("e2e_trade_given_up");
    ASSERT_TRUE(VenueDoes("reopen trade"));
    // Trade has given up: the open port gets no new login within two retry spans.
    EXPECT_FALSE(yavgui::PumpUntil([&] { return TradeLogins() > logins; }, 25000));
    EXPECT_EQ(e2e::DotOf(g_frame, e2e::kQuoteDot), 'g');
    EXPECT_TRUE(ListMoves(30000));
    e2e::EndProgram();
    g_frame = nullptr;
}

// The same after the quote link was lost once: both links are dropped and the login dialog
// comes back; leaving it ends the program cleanly.
TEST_F(Faults, TradeGivingUpAfterAQuoteLossReturnsToTheLogin) {
    const size_t quoteLogins = QuoteLogins();
    ASSERT_TRUE(VenueDoes("drop quote"));
    ASSERT_TRUE(yavgui::PumpUntil([&] { return QuoteLogins() > quoteLogins; }, 60000));
    ASSERT_TRUE(DotBecomes(e2e::kQuoteDot, 'g', 60000));
    ASSERT_TRUE(VenueDoes("refuse trade"));
    ASSERT_TRUE(VenueDoes("drop trade"));
    yavdriver::CProgram& program = *e2e::Program();
    HWND login = program.WaitForLoginDialog(kPastTradeGiveUp + 30000);
    ASSERT_NE(login, nullptr) << e2e::Tree(g_frame);
    yavgui::Pump(300);
    e2e::Shot("e2e_login_after_trade_gave_up");
    EXPECT_TRUE(program.Running());
    yavdriver::Press(login, IDCANCEL);
    EXPECT_EQ(program.WaitForExit(30000), 0);
    EXPECT_TRUE(VenueDoes("reopen trade"));
    g_frame = nullptr;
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

// An update server that answers noise: start-up goes on to the login without a word.
TEST(FaultsAtStart, UpdateServerAnsweringGarbageStartsSilently) {
    e2e::EndProgram();
    g_frame = nullptr;
    e2e::CGarbageServer garbage;
    ASSERT_NE(garbage.Port(), 0);
    e2e::SetIni("UPDATE", "UPDATESERVER", "127.0.0.1");
    e2e::SetIni("UPDATE", "UPDATEPORT", std::to_string(garbage.Port()));
    e2e::SetIni("UPDATE", "UPDATETAG", "update.xml");
    yavdriver::CProgram& program = e2e::StartProgram();
    HWND login = program.WaitForLoginDialog(90000);
    e2e::SetIni("UPDATE", "UPDATESERVER", "");
    ASSERT_NE(login, nullptr);
    EXPECT_GE(garbage.Answered(), 1);
    EXPECT_EQ(program.WaitForMessageBox("", 0), nullptr);
    yavdriver::Press(login, IDCANCEL);
    EXPECT_EQ(program.WaitForExit(30000), 0);
}

// A trade port that refuses connections during the login: a refused connect ends only by the
// engine's 10 s time-out, so Trade's seven connects would take some 85 s and the login's own
// 30 s limit ends the attempt first, with its text. Nothing reaches the venue, and leaving
// ends the program cleanly.
TEST(FaultsAtStart, ARefusingTradePortEndsTheLoginByItsTimeLimit) {
    e2e::EndProgram();
    g_frame = nullptr;
    ASSERT_TRUE(VenueDoes("refuse trade"));
    e2e::SetIni("UPDATE", "UPDATESERVER", "");
    yavdriver::CProgram& program = e2e::StartProgram();
    HWND login = program.WaitForLoginDialog(60000);
    ASSERT_NE(login, nullptr);
    const size_t logins = TradeLogins();
    ASSERT_TRUE(yavdriver::LogIn(login, "trader01", "secret"));
    const std::string timedOut = e2e::LanguageText(20069);
    ASSERT_FALSE(timedOut.empty());
    EXPECT_TRUE(yavgui::PumpUntil([&] { return e2e::FindText(login, timedOut) != nullptr; }, 60000)) << e2e::Tree(login);
    e2e::Shot("e2e_trade_port_refused");
    EXPECT_EQ(TradeLogins(), logins);
    EXPECT_TRUE(program.Running());
    EXPECT_EQ(program.WaitForMessageBox("", 0), nullptr);
    yavdriver::Press(login, IDCANCEL);
    EXPECT_EQ(program.WaitForExit(30000), 0);
    EXPECT_TRUE(VenueDoes("reopen trade"));
}

}  // namespace

int main(int argc, char** argv) { return e2e::RunTests(argc, argv); }
