// The trade server as a client meets it over a socket: every query of a normal session gets
// its answer (a request left unanswered ends the client's link after a few seconds), the order
// list gives every row every column tag, a second account logs in with books of its own, the
// books open on the history they show, a spot fill books into the funds the market maker's
// answers give, and deliveries and pick-ups are priced at their symbol's quote.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "venuefields.h"
#include "pkgframe.h"
#include "trade_server.h"

namespace {

using venue::CVenueTradeServer;
using venue::TradeFields;

using venue_test::Of;
using venue_test::Count;

// Every field of a message, in order.
TradeFields AllFields(const std::string& body) {
    TradeFields out;
    size_t pos = 0;
    while (pos < body.size()) {
        const size_t eq = body.find('=', pos), end = body.find('\x01', pos);
        if (eq == std::string::npos || end == std::string::npos || eq > end) break;
        out.push_back({std::atoi(body.substr(pos, eq - pos).c_str()), body.substr(eq + 1, end - eq - 1)});
        pos = end + 1;
    }
    return out;
}

// A client's side of one link: framed messages out, framed messages in.
class CLink {
public:
    explicit CLink(uint16_t port) {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(port);
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ = fd_ >= 0 && connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
        timeval t{0, 200 * 1000};
        if (connected_) setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &t, sizeof t);
    }
    ~CLink() {
        if (fd_ >= 0) close(fd_);
    }
    bool Connected() const { return connected_; }

    void Send(const std::string& type, const TradeFields& fields) {
        const std::string body = CVenueTradeServer::BuildMessage(type, "SID", fields);
        CMyBuffer pkg;
        MakePkg(&pkg, body.data(), static_cast<int32_t>(body.size()));
        ::send(fd_, pkg.read, static_cast<size_t>(pkg.Used()), MSG_NOSIGNAL);
    }

    // The next message of the type within ms (others that come first are passed over); an
    // empty list when none came.
    TradeFields WaitFor(const std::string& type, int ms) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < end) {
            const int len = GetFramePkgLen(in_.data(), static_cast<int>(in_.size()));
            if (len > 0 && static_cast<size_t>(len) <= in_.size()) {
                SPkgHeader h;
                char* body = nullptr;
                int n = 0;
                const int r = UnpackPkg(in_.data(), len, &h, &body, &n);
                in_.erase(0, static_cast<size_t>(len));
                if (r != 0) continue;
                const std::string b(body, static_cast<size_t>(n));
                delete[] body;
                if (IsHeartbeatBody(b.data(), n)) continue;
                TradeFields f = AllFields(b);
                if (Of(f, 1035) == type) return f;
                continue;
            }
            if (len < 0) return {};
            char buf[4096];
            const ssize_t got = recv(fd_, buf, sizeof buf, 0);
            if (got > 0) in_.append(buf, static_cast<size_t>(got));
            if (got == 0) return {};
        }
        return {};
    }

    TradeFields Ask(const std::string& type, const TradeFields& fields) {
        Send(type, fields);
        return WaitFor(std::to_string(std::atoi(type.c_str()) + 1), 3000);
    }

private:
    int fd_ = -1;
    bool connected_ = false;
    std::string in_;
};

struct VenueTrade : ::testing::Test {
    CVenueTradeServer server;
    uint16_t port = 0;
    void SetUp() override {
        venue::STradeAccount a = server.Account();
        a.userId = "trader01";
        a.passwordDigest = "d1";
        a.signStatus = "8";
        a.fundSignStatus = "0";
        server.SetAccount(a);
        std::vector<venue::SVenueSymbol> symbols;
        ASSERT_TRUE(venue::ReadSymbolFile(YAV_VENUE_SYMBOL_FILE, symbols));
        server.SetSymbols(symbols);
        port = server.StartServer();
        ASSERT_NE(port, 0);
    }
    static bool LogIn(CLink& link, const std::string& user, const std::string& digest) {
        return Of(link.Ask("1001", {{1, user}, {91, digest}}), 9001) == "0";
    }
};

// The queries the client's panels send in a session: each is answered, also the bulletins
// and a bulletin's text when the venue holds none.
TEST_F(VenueTrade, EveryQueryOfASessionIsAnswered) {
    CLink link(port);
    ASSERT_TRUE(link.Connected());
    ASSERT_TRUE(LogIn(link, "trader01", "d1"));
    const struct {
        const char* type;
        TradeFields fields;
    } queries[] = {
        {"2015", {{1, "A10001"}}}, {"2003", {{1, "A10001"}}}, {"2005", {{1, "A10001"}}},
        {"2007", {{1, "A10001"}}}, {"2019", {{1, "A10001"}}}, {"2051", {{1, "A10001"}}},
        {"2053", {{8110, "B1"}}},  {"2057", {{1, "A10001"}}},
        {"2011", {{1, "A10001"}, {8033, "2026-01-01"}, {8034, "2026-12-31"}}},
        {"2013", {{1, "A10001"}, {8033, "2026-01-01"}, {8034, "2026-12-31"}}},
        {"2500", {{1, "A10001"}}}, {"2502", {{1, "A10001"}}}, {"2504", {{1, "A10001"}}},
        {"2506", {{1, "A10001"}}},
        // The spot orders page cancels a delivery order with 1503 (order flag 4).
        {"1503", {{1, "A10001"}, {5, "4"}, {37, "JD001"}}},
    };
    for (const auto& q : queries) {
        SCOPED_TRACE(q.type);
        const TradeFields reply = link.Ask(q.type, q.fields);
        EXPECT_FALSE(reply.empty()) << "no answer";
    }
}

// A pending order and the delivery orders in one answer to 2005: every row has every column
// tag, so each tag's i-th value is row i's; the pending row keeps its price and time, with the
// status of a live pending order.
TEST_F(VenueTrade, OrderListGivesEveryRowEveryTag) {
    CLink link(port);
    ASSERT_TRUE(LogIn(link, "trader01", "d1"));
    const TradeFields placed = link.Ask("1011", {{1, "A10001"}, {5, "1"}, {77, "1"}, {55, "AG"}, {38, "1"},
                                                 {40, "2"}, {54, "b"}, {44, "1000"}});
    ASSERT_EQ(Of(placed, 9001), "0");
    const std::string no = Of(placed, 37);
    const TradeFields list = link.Ask("2005", {{1, "A10001"}});
    const int rows = std::atoi(Of(list, 9003).c_str());
    ASSERT_GT(rows, 1);
    for (const auto& f : list) {
        if (f.first == 9001 || f.first == 9003 || f.first == 1035 || f.first == 1053 || f.first == 336 ||
            (f.first >= 1008 && f.first <= 1010))
            continue;
        EXPECT_EQ(Count(list, f.first), rows) << "tag " << f.first;
    }
    int row = -1;
    for (int i = 0; i < rows; ++i)
        if (Of(list, 8098, i) == no) row = i;
    ASSERT_GE(row, 0);
    EXPECT_EQ(Of(list, 8102, row), "1000");
    EXPECT_EQ(Of(list, 39, row), "1");
    EXPECT_EQ(Of(list, 8090, row), "0");
    EXPECT_EQ(Of(list, 8060, row).size(), 19u) << Of(list, 8060, row);
    // The delivery orders of AU stand at a price its quotes reach: between the quote and the
    // buy price (quote plus the buy spread).
    const double quote = server.MmPriceUnits("AU") * 0.01, buy = server.MmPriceA("AU");
    int deliveries = 0;
    for (int i = 0; i < rows; ++i) {
        if (Of(list, 8090, i) != "3" || Of(list, 55, i) != "AU") continue;
        ++deliveries;
        for (int tag : {8027, 8052}) {
            const double price = std::atof(Of(list, tag, i).c_str());
            EXPECT_GE(price, quote - 0.005) << "row " << i << " tag " << tag;
            EXPECT_LE(price, buy + 0.005) << "row " << i << " tag " << tag;
        }
    }
    EXPECT_GT(deliveries, 0);
}

// A second account logs in with its own bank state and its own books: its deposit moves its
// balance (the funds follow the answer), not the first account's.
TEST_F(VenueTrade, SecondAccountHasItsOwnBooks) {
    venue::STradeAccount b = server.Account();
    b.userId = "trader02";
    b.passwordDigest = "d2";
    b.accountId = "A10002";
    b.signStatus = "8";
    b.fundSignStatus = "1";
    server.AddAccount(b);
    {
        CLink link(port);
        const TradeFields login = link.Ask("1001", {{1, "trader02"}, {91, "d2"}});
        ASSERT_EQ(Of(login, 9001), "0");
        EXPECT_EQ(Of(login, 1), "A10002");
        EXPECT_EQ(Of(login, 8135), "8");
        EXPECT_EQ(Of(login, 8140), "1");
        EXPECT_EQ(Of(link.Ask("1001", {{1, "trader02"}, {91, "wrong"}}), 9001), "3");
        const TradeFields applied = link.Ask("2017", {{1, "A10002"}, {9310, "1"}, {9311, "5000"}});
        EXPECT_EQ(Of(applied, 9001), "0");
        const TradeFields pushed = link.WaitFor("2004", 3000);
        EXPECT_EQ(Of(pushed, 8032), "A10002");
        EXPECT_EQ(Of(pushed, 8035), "1005000.00");
        // More than is free is refused.
        EXPECT_NE(Of(link.Ask("2017", {{1, "A10002"}, {9310, "2"}, {9311, "2000000"}}), 9001), "0");
        EXPECT_EQ(Of(link.Ask("2057", {{1, "A10002"}}), 8133), "1005000.00");
    }
    CLink link(port);
    ASSERT_TRUE(LogIn(link, "trader01", "d1"));
    const TradeFields funds = link.Ask("2003", {{1, "A10001"}});
    EXPECT_EQ(Of(funds, 8032), "A10001");
    EXPECT_EQ(Of(funds, 8035), "1000000.00");
    // A refused login of the other account leaves trader01's books where they are.
    CLink other(port);
    EXPECT_EQ(Of(other.Ask("1001", {{1, "trader02"}, {91, "wrong"}}), 9001), "3");
    const TradeFields still = link.Ask("2003", {{1, "A10001"}});
    EXPECT_EQ(Of(still, 8032), "A10001");
    EXPECT_EQ(Of(still, 8035), "1000000.00");
}

// What the trader sees of today agrees with the funds: the closed profit and loss (8041) is the
// sum of today's closed orders in the history, the fund log of today holds each of them, and
// the balance (8061) is where the fund log ends.
TEST_F(VenueTrade, BooksOpenOnTheHistoryTheyShow) {
    CLink link(port);
    ASSERT_TRUE(LogIn(link, "trader01", "d1"));
    const TradeFields orders = link.Ask("2005", {{1, "A10001"}});
    const TradeFields log = link.Ask("2007", {{1, "A10001"}});
    const TradeFields funds = link.Ask("2003", {{1, "A10001"}});
    double closed = 0;
    int closes = 0;
    for (int i = 0; i < Count(orders, 8098); ++i) {
        if (Of(orders, 8090, i) != "2") continue;
        ++closes;
        const std::string profit = Of(orders, 8089, i);
        closed += std::atof(profit.c_str());
        bool inLog = false;
        for (int k = 0; k < Count(log, 8058); ++k)
            inLog = inLog || (Of(log, 8031, k) == "5" && std::atof(Of(log, 8058, k).c_str()) == std::atof(profit.c_str()));
        EXPECT_TRUE(inLog) << "close " << Of(orders, 8098, i) << " of " << profit << " is not in today's fund log";
    }
    ASSERT_GT(closes, 0);
    EXPECT_NEAR(std::atof(Of(funds, 8041).c_str()), closed, 1e-6);
    ASSERT_GT(Count(log, 8059), 0);
    EXPECT_EQ(Of(funds, 8061), Of(log, 8059));  // newest first
    // Each of today's entries moves the balance from the one before it.
    for (int k = 0; k + 1 < Count(log, 8059); ++k)
        EXPECT_NEAR(std::atof(Of(log, 8059, k + 1).c_str()) + std::atof(Of(log, 8058, k).c_str()),
                    std::atof(Of(log, 8059, k).c_str()), 1e-6);
}

// A spot buy holds the margin its position shows (8055) in 8036 and takes it and the deal's
// fee (8147) out of what is free, in its own answer and in the funds answer (2004); a transfer
// frees it again.
TEST_F(VenueTrade, SpotFillsBookIntoTheAccountsFunds) {
    CLink link(port);
    ASSERT_TRUE(LogIn(link, "trader01", "d1"));
    const TradeFields before = link.Ask("2003", {{1, "A10001"}});
    const double free0 = std::atof(Of(before, 8035).c_str()), held0 = std::atof(Of(before, 8036).c_str());
    char price[32];
    std::snprintf(price, sizeof price, "%.2f", server.SpotPrice("AU") + 1);
    const TradeFields bought = link.Ask("1501", {{1, "A10001"}, {5, "1"}, {77, "1"}, {55, "AU"}, {38, "3"}, {40, "2"},
                                                 {44, price}, {54, "b"}, {8030, "2"}});
    ASSERT_EQ(Of(bought, 9001), "0") << Of(bought, 9002);
    ASSERT_EQ(Of(bought, 39), "2");  // filled
    const double margin = std::atof(Of(bought, 8055, 1).c_str()), fee = std::atof(Of(bought, 8147, 2).c_str());
    EXPECT_GT(margin, 0);
    const TradeFields after = link.Ask("2003", {{1, "A10001"}});
    for (const TradeFields* f : {&bought, &after}) {
        EXPECT_NEAR(std::atof(Of(*f, 8035).c_str()), free0 - margin - fee, 1e-6);
        EXPECT_NEAR(std::atof(Of(*f, 8036).c_str()), held0 + margin, 1e-6);
    }
    std::snprintf(price, sizeof price, "%.2f", server.SpotPrice("AU") - 1);
    const TradeFields sold = link.Ask("1501", {{1, "A10001"}, {5, "1"}, {77, "4"}, {55, "AU"}, {38, "3"}, {40, "2"},
                                               {44, price}, {54, "s"}, {8030, "2"}});
    ASSERT_EQ(Of(sold, 9001), "0") << Of(sold, 9002);
    const double fee2 = std::atof(Of(sold, 8147, 1).c_str()), profit = std::atof(Of(sold, 8099, 1).c_str());
    const TradeFields end = link.Ask("2003", {{1, "A10001"}});
    EXPECT_NEAR(std::atof(Of(end, 8036).c_str()), held0, 1e-6);
    EXPECT_NEAR(std::atof(Of(end, 8035).c_str()), free0 - fee - fee2 + profit, 1e-6);
    EXPECT_EQ(Of(link.Ask("2506", {{1, "A10001"}}), 9003), "0");
}

// The market-maker list's "close all" of a symbol (order flag 9) closes each of its positions
// at the market as the ticket's close does, books the profit or loss and answers with the funds
// as they then stand; a position of another symbol stays. A delivery's answer and a delivery
// declaration's answer carry the funds too: the client takes an accepted answer's funds as
// the whole of them. Prices of the scripted path at its start: AU quoted at 400.00, bought at
// 400.80 (80 units of 0.01) and sold at 400.50 (50 units); AG at 300, bought at 306.
TEST_F(VenueTrade, ListCloseAllAndDeliveriesBookAndCarryTheFunds) {
    CLink link(port);
    ASSERT_TRUE(LogIn(link, "trader01", "d1"));
    const auto open = [&](const char* code, const char* side) {
        const TradeFields r = link.Ask("1011", {{1, "A10001"}, {5, "1"}, {77, "1"}, {55, code}, {38, "1.00"},
                                                {40, "1"}, {54, side}});
        EXPECT_EQ(Of(r, 9001), "0") << Of(r, 9002);
        return Of(r, 44);
    };
    EXPECT_EQ(open("AU", "b"), "400.80");
    EXPECT_EQ(open("AU", "s"), "400.50");
    EXPECT_EQ(open("AG", "b"), "306");
    // The books open at 1,000,000.00 with today's close of +40.00; the margins are
    // 4,008.00 + 4,005.00 + 3,060.00.
    EXPECT_EQ(Of(link.Ask("2003", {{1, "A10001"}}), 8036), "11073.00");

    const TradeFields closed = link.Ask("1011", {{1, "A10001"}, {5, "9"}, {77, "2"}, {55, "AU"}});
    ASSERT_EQ(Of(closed, 9001), "0") << Of(closed, 9002);
    // Bought at 400.80, closed at 400.50; sold at 400.50, closed at 400.80: -300.00 each.
    ASSERT_EQ(Count(closed, 8089), 2);
    EXPECT_EQ(Of(closed, 8089, 0), "-300.00");
    EXPECT_EQ(Of(closed, 8089, 1), "-300.00");
    const TradeFields funds = link.Ask("2003", {{1, "A10001"}});
    for (const TradeFields* f : {&closed, &funds}) {
        EXPECT_EQ(Of(*f, 8061), "999400.00");
        EXPECT_EQ(Of(*f, 8036), "3060.00");
        EXPECT_EQ(Of(*f, 8035), "996340.00");
        EXPECT_EQ(Of(*f, 8041), "-560.00");
    }
    EXPECT_EQ(server.MmPositions(), 1u);
    // Today's order history (2005's closed rows, 2013 over today) lists the two closes beside
    // the history's +40.00: its closed profit and loss is 8041's.
    const std::string today = venue::LocalDate(std::time(nullptr));
    for (const TradeFields& list : {link.Ask("2005", {{1, "A10001"}}),
                                    link.Ask("2013", {{1, "A10001"}, {8033, today}, {8034, today}})}) {
        SCOPED_TRACE(Of(list, 1035));
        double sum = 0;
        int closes = 0;
        for (int i = 0; i < Count(list, 8090); ++i)
            if (Of(list, 8090, i) == "2") sum += std::atof(Of(list, 8089, i).c_str()), ++closes;
        EXPECT_EQ(closes, 3);
        EXPECT_NEAR(sum, -560, 1e-6);
    }

    const TradeFields delivered = link.Ask("1011", {{1, "A10001"}, {5, "1"}, {77, "3"}, {37, "JG001"}, {55, "AG"}});
    ASSERT_EQ(Of(delivered, 9001), "0");
    EXPECT_EQ(Of(delivered, 8035), "996340.00");
    EXPECT_EQ(Of(delivered, 8061), "999400.00");

    const TradeFields declared = link.Ask("1503", {{1, "A10001"}, {55, "AU"}, {38, "1"}, {54, "b"}, {1240, "1"},
                                                   {5, "1"}, {8031, "1"}, {77, "1"}, {8141, "1"}});
    ASSERT_EQ(Of(declared, 9001), "0");
    EXPECT_EQ(Of(declared, 8035), "996340.00");
    EXPECT_EQ(Of(declared, 8036), "3060.00");
    EXPECT_EQ(Of(declared, 8061), "999400.00");
}

// The delivery matches (2641) and the pick-ups' delivery price (1249) of a symbol lie within
// a price unit of its spot quote and show as the quote at the symbol's decimals.
TEST_F(VenueTrade, DeliveriesAndPickUpsArePricedAtTheQuote) {
    std::vector<venue::SVenueSymbol> symbols;
    ASSERT_TRUE(venue::ReadSymbolFile(YAV_VENUE_SYMBOL_FILE, symbols));
    auto check = [&](const std::string& code, const std::string& text) {
        const venue::SVenueSymbol* s = nullptr;
        for (const venue::SVenueSymbol& x : symbols)
            if (x.code == code) s = &x;
        if (!s) return false;
        const double quote = server.SpotPrice(code), price = std::atof(text.c_str());
        EXPECT_LE(std::fabs(price - quote), std::atof(s->priceUnit.c_str()) + 1e-9) << code << " " << text;
        char shown[64], quoted[64];
        std::snprintf(shown, sizeof shown, "%.*f", s->decimals, price);
        std::snprintf(quoted, sizeof quoted, "%.*f", s->decimals, quote);
        EXPECT_STREQ(shown, quoted) << code << " " << text;
        return true;
    };
    CLink link(port);
    ASSERT_TRUE(LogIn(link, "trader01", "d1"));
    const TradeFields matches = link.Ask("2640", {{1, "A10001"}});
    int priced = 0;
    for (int i = 0; i < Count(matches, 1167); ++i) priced += check(Of(matches, 55, i), Of(matches, 8102, i));
    EXPECT_GT(priced, 1);
    priced = 0;
    for (const venue::SVenueDocument& d : server.Warehouse().Documents("A10001", "picks"))
        priced += check(d.Get(1258), d.Get(1249));
    EXPECT_GT(priced, 1);
}

}  // namespace
