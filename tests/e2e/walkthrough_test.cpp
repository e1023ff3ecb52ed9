// A trader's session with YAVClient.exe against the venue, in the order a trader works: each
// step acts only through the windows (clicks and keys at window coordinates, text into edits)
// and checks what the windows show and what the venue received. The steps share one program
// and run in the order written.
#include <gtest/gtest.h>

#include <memory>

#include "e2edriver.h"
#include "e2etrader.h"
#include "venueport.h"
#include "yav_gui_test.h"

namespace {

// The main page's parts, by control id.
const int kPriceList = 1085;  // the metals price list
const int kTabStrip = 1072;   // the vertical strip of market tabs
const int kFirstRowTop = 17, kRowHeight = 23;  // the price list's rows (client coordinates)
// The market maker's quick ticket: its symbol list and sell button.
const int kQuickTicketSymbol = 7044, kQuickTicketSell = 7006;

HWND g_frame = nullptr;

class Walkthrough : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) == "LogsIn") return;
        ASSERT_TRUE(g_frame && e2e::Program()->Running()) << "the program is not logged in";
    }
};

TEST_F(Walkthrough, LogsIn) {
    e2e::SetIni("UPDATE", "UPDATESERVER", "");
    e2e::SetIni("SYSTEM", "MAINVIEWMODE", "0");
    g_frame = e2e::StartAndLogIn("e2e_login");
    ASSERT_NE(g_frame, nullptr);
    // The venue took one login with the typed user.
    std::vector<std::string> logins;
    EXPECT_TRUE(yavgui::PumpUntil([&] { return !(logins = e2e::VenueReceived("login", "1001")).empty(); }, 20000));
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_NE(logins[0].find("=trader01"), std::string::npos) << logins[0];
    // Both links are up: the status bar shows both dots green, the trade one too though it was
    // styled before the bar last repainted.
    EXPECT_TRUE(yavgui::PumpUntil([] { return e2e::DotOf(g_frame, e2e::kQuoteDot) == 'g'; }, 30000));
    EXPECT_EQ(e2e::DotOf(g_frame, e2e::kTradeDot), 'g');
}

TEST_F(Walkthrough, PricesInTheListMove) {
    HWND list = e2e::WaitChild(g_frame, kPriceList, 30000);
    ASSERT_NE(list, nullptr) << e2e::Tree(g_frame);
    // The venue's prices move, and so does the list's picture.
    const std::vector<std::string> before = e2e::VenuePrices();
    ASSERT_FALSE(before.empty());
    const std::vector<unsigned char> first = e2e::Look(list);
    EXPECT_TRUE(yavgui::PumpUntil([&] { return e2e::ChangedPixels(first, e2e::Look(list)) > 20; }, 30000));
    EXPECT_TRUE(yavgui::PumpUntil([&] { return e2e::VenuePrices() != before; }, 30000));
    // Tradable metals and the one that is only quoted are all listed, a row each (rows of 23
    // below the header); the row after the last is empty.
    ASSERT_EQ(before.size(), 5u);
    for (int row = 0; row < 6; ++row)
        EXPECT_EQ(e2e::InkInBand(list, kFirstRowTop + row * kRowHeight + 4, kFirstRowTop + (row + 1) * kRowHeight - 4) > 30,
                  row < 5)
            << "row " << row;
    e2e::Shot("e2e_metals_tab");
}

// Chart steps: a symbol's chart, its K-line, an indicator and a drawn line.

// A double click on a tradable metal's sell price opens the market maker's quick ticket, a
// window of its own beside the main frame, on that metal with its sell side ready.
TEST_F(Walkthrough, DoubleClickOnASellPriceOpensTheQuickTicket) {
    HWND list = e2e::FindChild(g_frame, kPriceList);
    ASSERT_NE(list, nullptr);
    const std::vector<HWND> before = e2e::ProgramTopWindows();
    // The sell column (the third) of the second row, the gold of the venue's list.
    e2e::DoubleClickAt(list, 250, kFirstRowTop + kRowHeight + kRowHeight / 2);
    HWND ticket = e2e::WaitNewTopWindow(before, 15000);
    ASSERT_NE(ticket, nullptr) << "no quick ticket opened";
    HWND symbol = e2e::WaitChild(ticket, kQuickTicketSymbol, 10000, "ComboBox");
    ASSERT_NE(symbol, nullptr) << e2e::Tree(ticket);
    EXPECT_EQ(e2e::TextOf(symbol).rfind("AU", 0), 0u) << e2e::TextOf(symbol);
    // The sell side: its send button has the focus.
    EXPECT_TRUE(yavgui::PumpUntil([&] { return ::GetDlgCtrlID(e2e::FocusOf(ticket)) == kQuickTicketSell; }, 10000))
        << ::GetDlgCtrlID(e2e::FocusOf(ticket));
    e2e::Shot("e2e_quick_ticket");
    ::PostMessageA(ticket, WM_CLOSE, 0, 0);
    EXPECT_TRUE(yavgui::PumpUntil([&] { return !::IsWindow(ticket); }, 10000));
}

// Market-maker orders from the ticket.

// Each market tab shows its page; the metals tab brings the price list back.
TEST_F(Walkthrough, EachMarketTabShowsItsPage) {
    HWND list = e2e::FindChild(g_frame, kPriceList);
    ASSERT_NE(list, nullptr);
    const struct {
        e2e::EMarketTab tab;
        const char* shot;
    } tabs[] = {{e2e::TAB_SPOT, "e2e_spot_tab"}, {e2e::TAB_WAREHOUSE, "e2e_warehouse_tab"}, {e2e::TAB_FUNDS, "e2e_funds_tab"}};
    for (const auto& t : tabs) {
        SCOPED_TRACE(t.shot);
        EXPECT_TRUE(e2e::ShowTab(g_frame, t.tab));
        EXPECT_FALSE(::IsWindowVisible(list));
        yavgui::Pump(500);
        e2e::Shot(t.shot);
    }
    EXPECT_TRUE(e2e::ShowTab(g_frame, e2e::TAB_METALS));
    EXPECT_TRUE(yavgui::PumpUntil([&] { return ::IsWindowVisible(list) != FALSE; }, 10000));
    EXPECT_TRUE(e2e::PriceListMoves(g_frame, 30000));
}

// Spot orders: one away from the market and its cancel, one that crosses it.

// The lock screen, the password form, the popup menu and the palette.

TEST_F(Walkthrough, LogsOutThroughTheExitQuestion) {
    ASSERT_TRUE(e2e::CloseThroughQuestion(g_frame));
    std::vector<std::string> logouts;
    EXPECT_TRUE(yavgui::PumpUntil([&] { return !(logouts = e2e::VenueReceived("logout", "1005")).empty(); }, 20000));
    EXPECT_EQ(logouts.size(), 1u);
    g_frame = nullptr;
}

// With MAINVIEWMODE=1 the page beside the list shows a card per symbol instead of the chart.
TEST(WalkthroughSecondStart, ShowsQuoteCards) {
    ASSERT_EQ(g_frame, nullptr) << "the first session still runs";
    e2e::SetIni("SYSTEM", "MAINVIEWMODE", "1");
    HWND frame = e2e::StartAndLogIn();
    e2e::SetIni("SYSTEM", "MAINVIEWMODE", "0");
    ASSERT_NE(frame, nullptr);
    HWND list = e2e::WaitChild(frame, kPriceList, 30000);
    ASSERT_NE(list, nullptr) << e2e::Tree(frame);
    // The cards are buttons numbered from 1, one per symbol of the list.
    HWND cards[4] = {};
    EXPECT_TRUE(yavgui::PumpUntil(
        [&] {
            for (int i = 0; i < 4; ++i) cards[i] = e2e::FindChild(frame, i + 1, "Button");
            return cards[0] && cards[1] && cards[2] && cards[3];
        },
        30000))
        << e2e::Tree(frame);
    RECT first = {}, second = {};
    ::GetWindowRect(cards[0], &first);
    ::GetWindowRect(cards[1], &second);
    EXPECT_GT(second.top, first.top);
    // A card shows its symbol's name on its title line, and its prices move with the venue's.
    RECT c = {};
    ::GetClientRect(cards[0], &c);
    auto inkInRect = [&](const std::vector<unsigned char>& px, int left, int top, int right, int bottom) {
        const int w = c.right;
        if (px.size() < static_cast<size_t>(w) * c.bottom * 4) return -1L;
        const unsigned char* base = &px[(static_cast<size_t>(top) * w + left) * 4];
        long n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x) {
                const unsigned char* p = &px[(static_cast<size_t>(y) * w + x) * 4];
                n += p[0] != base[0] || p[1] != base[1] || p[2] != base[2];
            }
        return n;
    };
    ASSERT_GT(c.right, 40);
    ASSERT_GT(c.bottom, 100);
    EXPECT_TRUE(yavgui::PumpUntil([&] { return inkInRect(e2e::Look(cards[0]), 8, 5, c.right - 8, 31) > 40; }, 20000))
        << "no name on the card's title line";
    const std::vector<unsigned char> still = e2e::Look(cards[0]);
    EXPECT_TRUE(yavgui::PumpUntil([&] { return e2e::ChangedPixels(still, e2e::Look(cards[0])) > 10; }, 30000))
        << "the first card's prices did not move";
    e2e::Shot("e2e_quote_cards");
    EXPECT_TRUE(e2e::CloseThroughQuestion(frame));
}

}  // namespace

int main(int argc, char** argv) { return e2e::RunTests(argc, argv); }
