// The account's books on the venue's own symbol list: sequences of market-maker opens, quote
// moves, closes with profit and with loss, deposits, withdrawals, a pending order, and spot
// buys and transfers on the same books, with the funds answer (2004) after every step checked
// against the books (and the funds a spot answer carries), and then read as the client reads
// it: the account summary's A (8035 + 8036 + 8037), total T (A + floating + 8039), ratio and
// level, and the host's risk record. The expected figures are worked by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "venuefields.h"
#include "accountrisk.h"
#include "fundmessages.h"
#include "mmsummary.h"
#include "trade_fixtures.h"
#include "trade_server.h"
#include "tradesession.h"
#include "venuemm.h"
#include "venuespot.h"
#include "venuesymbols.h"

namespace {

using venue::CVenueMmBook;
using venue::TradeFields;

using venue_test::Of;
using venue_test::Count;

enum EStep { OPEN, LIMIT, DELETE_PENDING, QUOTE, CLOSE, DEPOSIT, WITHDRAW, SPOT_BUY, SPOT_QUOTE, SPOT_TRANSFER };

struct SStep {
    EStep what;
    const char* side;  // OPEN, LIMIT
    // lots (OPEN, LIMIT, CLOSE, SPOT_BUY, SPOT_TRANSFER), quote units of AU (QUOTE), the spot
    // quote of AU (SPOT_QUOTE), amount (DEPOSIT, WITHDRAW)
    double value;
    double limit;      // LIMIT: its price
    bool accepted;     // what the venue should answer
    // The books after the step: balance, 8035, 8036, 8037, 8041; the floating profit and loss
    // of the positions (Part: buy (sell price - open), sell -(buy price - open), x lots x 1000);
    // the summary's A, T, ratio in percent and level.
    double balance, free, margin, frozen, realised, floating, a, t, percent;
    int level;
};

struct SSequence {
    const char* name;
    std::vector<SStep> steps;
};

// AU (price unit 0.01) quoted at 3035 units: bought at 31.15 (80 units of buy spread), sold at
// 30.85 (50 units of sell spread); 1% margin on a contract of 1000.
const int kAuQuote = 3035;
// On the spot market AU opens at 400.00; a lot is 10, a position holds 1% of its value as
// margin and a deal pays 0.01% of its value as fee: 1 lot at 400.00 holds 40.00 and pays 0.40.
const double kSpotAuOpening = 400.00;

const SSequence kSequences[] = {
    {"buy, the quote rises, close with profit",
     {{OPEN, "b", 1, 0, true, 1000000, 999688.50, 311.50, 0, 0, -300, 1000000, 999700, 311.50 / 999700 * 100, 0},
      {QUOTE, "", 3135, 0, true, 1000000, 999688.50, 311.50, 0, 0, 700, 1000000, 1000700, 311.50 / 1000700 * 100, 0},
      // Closed at the sell price 31.85: +700 into the balance and 8041; T unchanged.
      {CLOSE, "", 1, 0, true, 1000700, 1000700, 0, 0, 700, 0, 1000700, 1000700, 0, 0}}},
    {"sell, the quote rises, close with loss",
     {{OPEN, "s", 2, 0, true, 1000000, 999383, 617, 0, 0, -600, 1000000, 999400, 617.0 / 999400 * 100, 0},
      {QUOTE, "", 3055, 0, true, 1000000, 999383, 617, 0, 0, -1000, 1000000, 999000, 617.0 / 999000 * 100, 0},
      // Closed at the buy price 31.35: -1000.
      {CLOSE, "", 2, 0, true, 999000, 999000, 0, 0, -1000, 0, 999000, 999000, 0, 0}}},
    {"deposit, withdrawal, and the risk levels as the money leaves",
     {{DEPOSIT, "", 5000, 0, true, 1005000, 1005000, 0, 0, 0, 0, 1005000, 1005000, 0, 0},
      {WITHDRAW, "", 2000, 0, true, 1003000, 1003000, 0, 0, 0, 0, 1003000, 1003000, 0, 0},
      {WITHDRAW, "", 2000000, 0, false, 1003000, 1003000, 0, 0, 0, 0, 1003000, 1003000, 0, 0},
      {OPEN, "b", 1, 0, true, 1003000, 1002688.50, 311.50, 0, 0, -300, 1003000, 1002700, 311.50 / 1002700 * 100, 0},
      // Margin 311.50 over T 500: 62.3 %, past the first line (50) and below the middle (75).
      {WITHDRAW, "", 1002200, 0, true, 800, 488.50, 311.50, 0, 0, -300, 800, 500, 62.3, 1},
      // Over T 400: 77.875 %, past the middle of the two lines.
      {WITHDRAW, "", 100, 0, true, 700, 388.50, 311.50, 0, 0, -300, 700, 400, 77.875, 2},
      // More than is free is not paid out.
      {WITHDRAW, "", 388.51, 0, false, 700, 388.50, 311.50, 0, 0, -300, 700, 400, 77.875, 2}}},
    {"a pending order keeps its margin frozen until deleted",
     {{LIMIT, "b", 1, 30.00, true, 1000000, 999700, 0, 300, 0, 0, 1000000, 1000000, 0, 0},
      {DELETE_PENDING, "", 0, 0, true, 1000000, 1000000, 0, 0, 0, 0, 1000000, 1000000, 0, 0}}},
    {"spot buy, the quote rises, transfer with profit",
     // 2 lots at 400.00: value 8,000, margin 80.00, fee 0.80 out of the balance.
     {{SPOT_BUY, "b", 2, 0, true, 999999.20, 999919.20, 80, 0, 0, 0, 999999.20, 999999.20, 80 / 999999.20 * 100, 0},
      {SPOT_QUOTE, "", 400.05, 0, true, 999999.20, 999919.20, 80, 0, 0, 0, 999999.20, 999999.20, 80 / 999999.20 * 100, 0},
      // Transferred at 400.05: +0.05 x 2 x 10 = +1.00 into the balance and 8041, fee 0.80
      // (8,001 x 0.01%), the margin freed.
      {SPOT_TRANSFER, "s", 2, 0, true, 999999.40, 999999.40, 0, 0, 1, 0, 999999.40, 999999.40, 0, 0}}},
    {"market maker and spot on one set of books",
     {{OPEN, "b", 1, 0, true, 1000000, 999688.50, 311.50, 0, 0, -300, 1000000, 999700, 311.50 / 999700 * 100, 0},
      // 1 lot at 400.00: 40.00 of margin beside the market maker's 311.50, 0.40 of fee.
      {SPOT_BUY, "b", 1, 0, true, 999999.60, 999648.10, 351.50, 0, 0, -300, 999999.60, 999699.60,
       351.50 / 999699.60 * 100, 0},
      // More than is held is not transferred.
      {SPOT_TRANSFER, "s", 2, 0, false, 999999.60, 999648.10, 351.50, 0, 0, -300, 999999.60, 999699.60,
       351.50 / 999699.60 * 100, 0},
      // At the quote it was bought at: no profit, another 0.40 of fee, the 40.00 freed.
      {SPOT_TRANSFER, "s", 1, 0, true, 999999.20, 999687.70, 311.50, 0, 0, -300, 999999.20, 999699.20,
       311.50 / 999699.20 * 100, 0}}},
    {"a spot buy beyond the free funds is refused",
     {{WITHDRAW, "", 999950, 0, true, 50, 50, 0, 0, 0, 0, 50, 50, 0, 0},
      // 2 lots need 80.00 + 0.80.
      {SPOT_BUY, "b", 2, 0, false, 50, 50, 0, 0, 0, 0, 50, 50, 0, 0},
      // 1 lot needs 40.40: 40.00 over T 49.60 is 80.65 %, past the middle of the lines.
      {SPOT_BUY, "b", 1, 0, true, 49.60, 9.60, 40, 0, 0, 0, 49.60, 49.60, 40 / 49.60 * 100, 2}}},
    {"a market-maker order beyond the free funds is refused",
     {{WITHDRAW, "", 999700, 0, true, 300, 300, 0, 0, 0, 0, 300, 300, 0, 0},
      // 1 lot bought at 31.15 holds 311.50; a limit at 30.00 would keep 300.00 frozen.
      {OPEN, "b", 1, 0, false, 300, 300, 0, 0, 0, 0, 300, 300, 0, 0},
      {LIMIT, "b", 1, 30.00, true, 300, 0, 0, 300, 0, 0, 300, 300, 0, 0},
      {LIMIT, "b", 1, 29.00, false, 300, 0, 0, 300, 0, 0, 300, 300, 0, 0}}},
};

class VenueBooks : public ::testing::TestWithParam<SSequence> {
protected:
    void SetUp() override {
        ASSERT_TRUE(venue::ReadSymbolFile(YAV_VENUE_SYMBOL_FILE, symbols_));
        book_.SetSymbols(symbols_);
        book_.livePriceUnits = [this](const std::string& code) { return code == "AU" ? au_ : -1; };
        spot_.SetSymbols(symbols_);
        spot_.books = &book_;
        ASSERT_NEAR(spot_.Price("AU"), kSpotAuOpening, 1e-9);
    }

    // A spot order of AU that crosses the quote (kind "1" opens, "4" closes as the ticket's
    // transfer does), answered with the funds as they stand after it.
    TradeFields SpotOrder(const char* side, const char* kind, const char* lots, bool accepted) {
        char price[32];
        std::snprintf(price, sizeof price, "%.2f", spot_.Price("AU") + (side[0] == 'b' ? 1 : -1));
        std::string type;
        TradeFields out;
        EXPECT_TRUE(spot_.Answer("1501", {{1, "A10001"}, {5, "1"}, {77, kind}, {55, "AU"}, {38, lots}, {40, "2"},
                                          {44, price}, {54, side}, {8030, "2"}},
                                 "2026-12-18", type, out));
        EXPECT_EQ(type, "1502");
        EXPECT_EQ(Of(out, 9001) == "0", accepted) << Of(out, 9002);
        return out;
    }

    TradeFields Order(std::map<int, std::string> in, bool accepted) {
        std::string type;
        TradeFields out;
        EXPECT_TRUE(book_.Answer("1011", in, type, out));
        EXPECT_EQ(Of(out, 9001) == "0", accepted) << Of(out, 9002);
        return out;
    }

    // The floating total of the positions as the client's positions list works it out from
    // the rows (2006) and the symbol's spreads (2016) at the quote.
    double Floating() {
        int n = 0;
        const TradeFields rows = book_.OrderRows(n);
        const TradeFields symbols = venue::CVenueTradeServer::MmSymbolFields(symbols_);
        double unit = 0, size = 0, buySpread = 0, sellSpread = 0;
        for (int i = 0; i < Count(symbols, 55); ++i)
            if (Of(symbols, 55, i) == "AU") {
                unit = std::atof(Of(symbols, 8068, i).c_str());
                size = std::atof(Of(symbols, 8067, i).c_str());
                buySpread = std::atol(Of(symbols, 8077, i).c_str());
                sellSpread = std::atol(Of(symbols, 8078, i).c_str());
            }
        const double a = (au_ + buySpread) * unit, b = (au_ + sellSpread) * unit;
        double total = 0;
        for (int i = 0; i < n; ++i) {
            if (Of(rows, 39, i) != "2" || Of(rows, 8090, i) != "1") continue;
            const double open = std::atof(Of(rows, 8052, i).c_str()), lots = std::atof(Of(rows, 14, i).c_str());
            total += Of(rows, 54, i) == "s" ? -(a - open) * lots * size : (b - open) * lots * size;
        }
        return total;
    }

    std::vector<venue::SVenueSymbol> symbols_;
    CVenueMmBook book_;
    venue::CVenueSpotBook spot_;
    int au_ = kAuQuote;
    std::string position_, pending_;
};

TEST_P(VenueBooks, FundsAfterEveryStepFollowTheBooks) {
    for (size_t i = 0; i < GetParam().steps.size(); ++i) {
        const SStep& s = GetParam().steps[i];
        SCOPED_TRACE("step " + std::to_string(i + 1));
        char lots[32];
        std::snprintf(lots, sizeof lots, "%.2f", s.value);
        switch (s.what) {
        case OPEN: {
            const TradeFields r = Order({{5, "1"}, {77, "1"}, {55, "AU"}, {38, lots}, {40, "1"}, {54, s.side}}, s.accepted);
            if (s.accepted) position_ = Of(r, 37);
            break;
        }
        case LIMIT: {
            char price[32];
            std::snprintf(price, sizeof price, "%.2f", s.limit);
            const TradeFields r =
                Order({{5, "1"}, {77, "1"}, {55, "AU"}, {38, lots}, {40, "2"}, {54, s.side}, {44, price}}, s.accepted);
            if (!s.accepted) break;
            pending_ = Of(r, 37);
            // A live pending order is status 1, which the client files as pending.
            EXPECT_EQ(Of(r, 39), "1");
            break;
        }
        case DELETE_PENDING: Order({{5, "4"}, {37, pending_}, {55, "AU"}}, true); break;
        case QUOTE: au_ = static_cast<int>(s.value); break;
        case CLOSE: {
            const TradeFields r = Order({{5, "1"}, {77, "2"}, {37, position_}, {55, "AU"}, {38, lots}}, true);
            // The closed row carries its profit or loss (8089) as the books took it.
            int closed = -1;
            for (int k = 0; k < Count(r, 8090); ++k)
                if (Of(r, 8090, k) == "2") closed = k;
            ASSERT_GE(closed, 0);
            EXPECT_NEAR(std::atof(Of(r, 8089, closed).c_str()), s.realised, 1e-6);
            break;
        }
        case DEPOSIT: book_.Deposit(s.value, "in"); break;
        case WITHDRAW: EXPECT_EQ(book_.Withdraw(s.value, "out"), s.accepted); break;
        case SPOT_QUOTE:
            for (int k = 0; k < 8 && std::fabs(spot_.Price("AU") - s.value) > 1e-9; ++k) spot_.Step();
            ASSERT_NEAR(spot_.Price("AU"), s.value, 1e-9);
            break;
        case SPOT_BUY:
        case SPOT_TRANSFER: {
            const TradeFields r = SpotOrder(s.side, s.what == SPOT_BUY ? "1" : "4", lots, s.accepted);
            if (!s.accepted) break;
            // The answer carries the funds the books then hold.
            EXPECT_NEAR(std::atof(Of(r, 8035).c_str()), s.free, 1e-6);
            EXPECT_NEAR(std::atof(Of(r, 8036).c_str()), s.margin, 1e-6);
            EXPECT_NEAR(std::atof(Of(r, 8041).c_str()), s.realised, 1e-6);
            break;
        }
        }

        // The venue's answer against its books.
        const TradeFields funds = book_.FundsFields();
        EXPECT_NEAR(book_.balance, s.balance, 1e-6);
        EXPECT_NEAR(std::atof(Of(funds, 8035).c_str()), s.free, 1e-6);
        EXPECT_NEAR(std::atof(Of(funds, 8036).c_str()), s.margin, 1e-6);
        EXPECT_NEAR(std::atof(Of(funds, 8037).c_str()), s.frozen, 1e-6);
        EXPECT_EQ(Of(funds, 8039), "0.00");
        EXPECT_NEAR(std::atof(Of(funds, 8041).c_str()), s.realised, 1e-6);
        EXPECT_EQ(Of(funds, 8123), "1");
        EXPECT_LT(std::atof(Of(funds, 8121).c_str()), std::atof(Of(funds, 8122).c_str()));
        const double floating = Floating();
        EXPECT_NEAR(floating, s.floating, 1e-6);

        // The client's reading of it: the funds parsed into the session, the floating total
        // stored as the positions list stores it.
        trade::CTradeSession session;
        trade::ParseFunds(session, tradefix::Parse(venue::CVenueTradeServer::BuildMessage("2004", "S", funds)));
        char text[64];
        std::snprintf(text, sizeof text, "%.2f", floating);
        session.funds.Update([&](trade::CFundsRes& f) { return f.col[trade::CFundsRes::COL_MM_FLOATING] = text; });
        const trade::CFundsRes record = session.CopyFunds();
        const trade::SMmSummary v = trade::ComputeMmSummary(record, 0);
        EXPECT_NEAR(v.s, s.a, 1e-6);
        EXPECT_NEAR(v.t, s.t, 1e-6);
        EXPECT_NEAR(v.percent, s.percent, 1e-6);
        EXPECT_EQ(v.level, s.level);
        const trade::SAccountRiskRecord risk = trade::ComputeAccountRisk(record, 0);
        EXPECT_NEAR(risk.strip[0], s.a, 1e-6);
        EXPECT_NEAR(risk.strip[3], s.t, 1e-6);
        EXPECT_NEAR(risk.riskRatio * 100, s.percent, 1e-6);
        EXPECT_EQ(risk.riskLevel, s.level);
    }
    // Every movement of the balance is in the fund log, newest first, each balance the one
    // before plus the amount.
    const std::vector<venue::SVenueFundEntry>& log = book_.Ledger();
    for (size_t i = 0; i + 1 < log.size(); ++i)
        EXPECT_NEAR(std::atof(log[i + 1].balance.c_str()) + std::atof(log[i].amount.c_str()),
                    std::atof(log[i].balance.c_str()), 1e-6);
    if (!log.empty()) {
        EXPECT_NEAR(std::atof(log.front().balance.c_str()), book_.balance, 1e-6);
    }
}

INSTANTIATE_TEST_SUITE_P(Sequences, VenueBooks, ::testing::ValuesIn(kSequences),
                         [](const ::testing::TestParamInfo<SSequence>& i) { return "Sequence" + std::to_string(i.index); });

// The venue's symbols quote a trader's buy above the sell, so a fresh position stands at a loss
// of the spread; they announce the margin the venue charges (mode "1", rate 1 %) and a status
// the symbol page names.
TEST(VenueSymbolsAnnounced, BuyAboveSellMarginAndStatus) {
    std::vector<venue::SVenueSymbol> symbols;
    ASSERT_TRUE(venue::ReadSymbolFile(YAV_VENUE_SYMBOL_FILE, symbols));
    const TradeFields f = venue::CVenueTradeServer::MmSymbolFields(symbols);
    const int n = Count(f, 55);
    ASSERT_GT(n, 0);
    for (int i = 0; i < n; ++i) {
        SCOPED_TRACE(Of(f, 55, i));
        EXPECT_GT(std::atol(Of(f, 8077, i).c_str()), std::atol(Of(f, 8078, i).c_str()));
        EXPECT_EQ(Of(f, 8103, i), "1");
        EXPECT_EQ(Of(f, 8104, i), "1");
        const std::string status = Of(f, 8079, i);
        EXPECT_TRUE(status == "0" || status == "2" || status == "6" || status == "10" || status == "15") << status;
    }
}

}  // namespace
