// The venue's control port over real sockets: the trade server's received messages and the
// live prices as text lines, a refused and reopened trade port, dropped links and packages
// spoilt on purpose.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <sstream>
#include <thread>

#include "mytoolkit_buffer.h"
#include "pkgframe.h"
#include "trade_server.h"
#include "venue.h"
#include "venuecontrol.h"

namespace {

// Returns a connected loopback socket that the caller must close, or -1 with nothing left open.
// The refusal test relies on the -1, so a failed connect is reported to the caller and is not a
// test failure here.
int Connect(uint16_t port) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a = {};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(port);
    if (connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// Bytes until `want` have come, the peer closed, or the time is up.
std::string ReadBytes(int fd, size_t want, int timeoutMs, bool* closed = nullptr) {
    // The `want` count is a threshold and not a cap: one recv can bring up to 4096 bytes, so the
    // result may be longer than asked for. On a timeout whatever has come so far is returned,
    // possibly nothing, and `closed` stays false.
    std::string out;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    if (closed) *closed = false;
    while (out.size() < want && std::chrono::steady_clock::now() < end) {
        pollfd p = {fd, POLLIN, 0};
        // Waiting in slices of 50 ms lets the loop look at the deadline again on a silent link,
        // where a plain recv would block past it.
        if (poll(&p, 1, 50) <= 0) continue;
        char buf[4096];
        const ssize_t n = recv(fd, buf, sizeof buf, 0);
        // An orderly close (0) and a socket error such as a reset (-1) both count as closed, so a
        // dropped link is noticed whichever way it ends.
        if (n <= 0) {
            if (closed) *closed = true;
            break;
        }
        out.append(buf, static_cast<size_t>(n));
    }
    return out;
}

// Sends one command and reads its lines up to and including "ok" or "error ...".
std::vector<std::string> Command(int fd, const std::string& line) {
    const std::string text = line + "\n";
    EXPECT_EQ(send(fd, text.data(), text.size(), MSG_NOSIGNAL), static_cast<ssize_t>(text.size()));
    std::vector<std::string> lines;
    // Holds the tail of a line whose newline has not come yet, since a read can end anywhere in
    // the text.
    std::string pending;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < end) {
        size_t eol;
        while ((eol = pending.find('\n')) != std::string::npos) {
            lines.push_back(pending.substr(0, eol));
            pending.erase(0, eol + 1);
            if (lines.back() == "ok" || lines.back().compare(0, 6, "error ") == 0) return lines;
        }
        // Asking for one byte returns as soon as anything arrives, and the 100 ms limit brings
        // control back to the 10 second deadline above.
        pending += ReadBytes(fd, 1, 100);
    }
    ADD_FAILURE() << "no answer to " << line;
    return lines;
}

std::string Framed(const std::string& body) {
    CMyBuffer b;
    MakePkg(&b, body.data(), static_cast<int32_t>(body.size()));
    // Built from pointer and length because a frame is binary and may hold zero bytes, at which a
    // plain C string would end.
    return std::string(b.read, static_cast<size_t>(b.Used()));
}

// Each test gets its own trade server, venue and control port, and `fd` is an open control
// connection to them. The control object is built with the addresses of the other two, so it is
// declared after them and thus destroyed before them.
struct ControlFixture : ::testing::Test {
    void SetUp() override {
        tradePort = trade.StartServer();
        ASSERT_NE(tradePort, 0);
        SVenueConfig c;
        c.balance = false;
        // The price tests read and step venue.LiveQuotes() directly.
        c.liveQuotes = true;
        c.codeListSettleMs = 0;
        std::string error;
        ASSERT_TRUE(venue.Start(c, &error)) << error;
        ASSERT_NE(control.Start(0), 0);
        fd = Connect(control.Port());
        ASSERT_GE(fd, 0);
    }
    void TearDown() override {
        // gtest runs TearDown even after a fatal failure in SetUp, so `fd` may still be -1 here.
        if (fd >= 0) close(fd);
        // Control goes first because it holds pointers to the venue and the trade server, and a
        // command could otherwise reach one already stopped.
        control.Stop();
        venue.Stop();
        trade.StopServer();
    }
    venue::CVenueTradeServer trade;
    CVenue venue;
    CVenueControl control{&venue, &trade};
    uint16_t tradePort = 0;
    int fd = -1;
};

// Sends six messages on one link and expects five report lines, in the order sent. Field 5 tells
// the two 1501 messages apart: "1" is reported as an order, "4" as a cancel.
TEST_F(ControlFixture, ReportsTheReceivedMessagesAndEachSymbolsLastPrice) {
    const int client = Connect(tradePort);
    ASSERT_GE(client, 0);
    const std::vector<std::pair<std::string, venue::TradeFields>> sent = {
        {"1001", {{9102, "trader01"}, {91, "digest"}}},
        {"1501", {{55, "AU9999"}, {5, "1"}, {44, "380.50"}, {38, "2"}}},
        {"2003", {}},  // a query: not reported
        {"1501", {{5, "4"}, {37, "8"}}},
        {"1011", {{55, "AG9999"}, {5, "1"}, {77, "1"}, {8028, "市价 建仓"}}},
        {"1005", {}},
    };
    std::string bytes;
    // All the frames go out in one send, so the server has to cut the messages out of a continuous
    // stream.
    for (const auto& m : sent) bytes += Framed(venue::CVenueTradeServer::BuildMessage(m.first, "S", m.second));
    ASSERT_EQ(send(client, bytes.data(), bytes.size(), MSG_NOSIGNAL), static_cast<ssize_t>(bytes.size()));
    // 1005 is the last message on the link, so once it is counted the earlier ones have been
    // received too.
    ASSERT_TRUE(trade.WaitForCount("1005", 1, 10000));

    const std::vector<std::string> received = Command(fd, "received");
    // Five reported messages and the closing "ok"; a reported 2003 would make it seven.
    ASSERT_EQ(received.size(), 6u);
    // The trailing space makes sure the number ends there. The logout has none because it carries
    // no fields, so its line may stop after 1005.
    const char* kinds[] = {"received login 1001 ", "received order 1501 ", "received cancel 1501 ",
                           "received mm-order 1011 ", "received logout 1005"};
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(received[i].compare(0, strlen(kinds[i]), kinds[i]), 0) << received[i];
    EXPECT_NE(received[0].find(" 9102=trader01"), std::string::npos);
    EXPECT_EQ(received[0].find("91=digest"), std::string::npos);  // the password stays at the venue
    EXPECT_NE(received[1].find(" 55=AU9999"), std::string::npos);
    EXPECT_NE(received[1].find(" 44=380.50"), std::string::npos);
    EXPECT_NE(received[2].find(" 37=8"), std::string::npos);
    EXPECT_NE(received[3].find(" 8028=市价%20建仓"), std::string::npos);  // one field, one word
    EXPECT_EQ(received[5], "ok");
    close(client);

    const std::vector<CLiveQuotes::SQuote> quotes = venue.LiveQuotes()->Quotes();
    const std::vector<std::string> prices = Command(fd, "prices");
    ASSERT_EQ(prices.size(), quotes.size() + 1);
    for (size_t i = 0; i < quotes.size(); ++i) {
        std::istringstream row(prices[i]);
        std::string word, code;
        double price = 0;
        row >> word >> code >> price;
        EXPECT_EQ(word, "price");
        EXPECT_EQ(code, quotes[i].code);
        double scale = 1;
        // Turns the printed price back into whole price units: with 2 decimals the scale is 100,
        // so 30.45 becomes 3045. The tolerance of 0.01 unit below only absorbs floating-point
        // error.
        for (int d = 0; d < quotes[i].decimals; ++d) scale *= 10;
        EXPECT_NEAR(price * scale, quotes[i].last, 0.01) << prices[i];
    }

    // Unknown commands, known commands with a bad argument and an empty line each get an error
    // line, and the connection stays usable for the next one.
    for (const char* bad : {"launch rockets", "stall trade maybe", "garbage quote noise", "drop balance", ""})
        EXPECT_EQ(Command(fd, bad).back().compare(0, 6, "error "), 0) << bad;
}

TEST_F(ControlFixture, RefusedTradePortRefusesConnectionsUntilReopened) {
    EXPECT_EQ(Command(fd, "refuse trade").back(), "ok");
    // The kernel completes a connect to a listening port before the program accepts it, so a
    // failed connect shows that nothing is listening.
    EXPECT_LT(Connect(tradePort), 0);  // refused, not accepted and closed
    EXPECT_EQ(Command(fd, "reopen trade").back(), "ok");
    const int again = Connect(tradePort);
    EXPECT_GE(again, 0);
    // For the same reason a good descriptor alone proves little; this shows that the server itself
    // took the link, on the same port number as before.
    EXPECT_TRUE(trade.WaitForAccepted(1, 10000));
    if (again >= 0) close(again);
}

TEST_F(ControlFixture, DropsStallsAndSpoilsEachServersLinks) {
    const int quote = Connect(venue.Quote(0)->Port());
    const int client = Connect(tradePort);
    ASSERT_GE(quote, 0);
    ASSERT_GE(client, 0);
    // Connect can return before a server has registered the link, and the commands below act on
    // the links a server knows. Waits up to 200 x 10 ms, about 2 seconds, for both.
    for (int i = 0; i < 200 && (venue.Quote(0)->LinkCount() < 1 || trade.LiveLinks() < 1); ++i) usleep(10000);

    // A wrong checksum: the empty push framed as usual, its checksum spoilt.
    EXPECT_EQ(Command(fd, "garbage quote checksum").back(), "ok");
    // The explicit length 8 is needed because the body starts with a zero byte; without it the
    // string would be empty.
    std::string good = Framed(std::string("\x00\x0B\x00\x00\x00\x00\x00\x00", 8));
    const std::string spoilt = ReadBytes(quote, good.size(), 5000);
    ASSERT_EQ(spoilt.size(), good.size());
    EXPECT_NE(spoilt, good);
    // The body starts after 12 bytes of header. With it unchanged and the whole frames different,
    // the difference must lie in the header.
    EXPECT_EQ(spoilt.substr(12), good.substr(12));  // the body as it was

    // A length at the links' limit on the trade link.
    EXPECT_EQ(Command(fd, "garbage trade oversize").back(), "ok");
    const std::string header = ReadBytes(client, 12, 5000);
    // Guards the substr below, which needs bytes 4 to 7.
    ASSERT_GE(header.size(), 8u);
    EXPECT_EQ(header.substr(4, 4), std::string("\x00\x50\x00\x00", 4));

    // The stall has two flags: "on" holds back replies only, "taken" also lets requests be carried
    // out, and "off" clears both.
    EXPECT_EQ(Command(fd, "stall trade on").back(), "ok");
    EXPECT_TRUE(trade.stallReplies.load());
    EXPECT_FALSE(trade.stallTakesRequests.load());
    EXPECT_EQ(Command(fd, "stall trade taken").back(), "ok");
    EXPECT_TRUE(trade.stallReplies.load());
    EXPECT_TRUE(trade.stallTakesRequests.load());
    EXPECT_EQ(Command(fd, "stall trade off").back(), "ok");
    EXPECT_FALSE(trade.stallReplies.load());
    EXPECT_FALSE(trade.stallTakesRequests.load());

    bool closed = false;
    EXPECT_EQ(Command(fd, "drop quote").back(), "ok");
    // Asks for far more than is expected, so that the read goes on past any bytes still queued
    // until the close itself is seen.
    ReadBytes(quote, 1 << 20, 5000, &closed);
    EXPECT_TRUE(closed);
    EXPECT_EQ(Command(fd, "drop trade").back(), "ok");
    ReadBytes(client, 1 << 20, 5000, &closed);
    EXPECT_TRUE(closed);
    close(quote);
    close(client);
}

// A stall that takes the requests: the order rests in the book, the link hears nothing back
// (only heartbeats, which are not answers), and once the stall ends answers flow again.
TEST_F(ControlFixture, AStallThatTakesRequestsBooksTheOrderAndAnswersNothing) {
    std::vector<venue::SVenueSymbol> symbols;
    ASSERT_TRUE(venue::ParseSymbolText("AU,gold,2,0.01,50,80\n", symbols));
    trade.SetSymbols(symbols);
    // The silence check below fails on a single byte, so heartbeats must be off before the client
    // connects.
    trade.sendHeartbeats = false;
    const int client = Connect(tradePort);
    ASSERT_GE(client, 0);
    EXPECT_EQ(Command(fd, "spot-orders"), (std::vector<std::string>{"spot-orders 0", "ok"}));
    EXPECT_EQ(Command(fd, "stall trade taken").back(), "ok");
    const std::string order = Framed(venue::CVenueTradeServer::BuildMessage(
        "1501", "S", {{55, "AU"}, {5, "1"}, {54, "b"}, {44, "1.00"}, {38, "2"}, {77, "1"}}));
    ASSERT_EQ(send(client, order.data(), order.size(), MSG_NOSIGNAL), static_cast<ssize_t>(order.size()));
    ASSERT_TRUE(trade.WaitForCount("1501", 1, 10000));
    // Recorded first, then carried out on the links' thread.
    for (int i = 0; i < 500 && trade.OpenSpotOrders() == 0; ++i) usleep(10000);
    EXPECT_EQ(Command(fd, "spot-orders"), (std::vector<std::string>{"spot-orders 1", "ok"}));
    // Half a second without a byte, although the order is already in the book.
    EXPECT_EQ(ReadBytes(client, 1, 500), "");
    EXPECT_EQ(Command(fd, "stall trade off").back(), "ok");
    const std::string query = Framed(venue::CVenueTradeServer::BuildMessage("1001", "S", {{9102, "x"}}));
    ASSERT_EQ(send(client, query.data(), query.size(), MSG_NOSIGNAL), static_cast<ssize_t>(query.size()));
    EXPECT_FALSE(ReadBytes(client, 1, 5000).empty());
    close(client);
}

}  // namespace

namespace {

// The live prices held still, set and moved from the control port: a pending market-maker order
// the price reaches fills, and the funds show its margin.
TEST_F(ControlFixture, HeldSetAndMovedPricesFillAPendingOrder) {
    std::vector<venue::SVenueSymbol> symbols;
    ASSERT_TRUE(venue::ReadSymbolFile(YAV_VENUE_SYMBOL_FILE, symbols));
    trade.SetSymbols(symbols);
    std::shared_ptr<CLiveQuotes> live = venue.LiveQuotes();
    // The lambda keeps its own shared_ptr, so the quotes live as long as the trade server may ask
    // for a price.
    trade.FollowLivePrices([live](const std::string& code) { return live->PriceUnits(code); });

    EXPECT_EQ(Command(fd, "hold on").back(), "ok");
    const int held = live->PriceUnits("AG");
    // Steps by hand, so the check does not depend on when the venue would next move its prices.
    for (int i = 0; i < 5; ++i) live->Step();
    EXPECT_EQ(live->PriceUnits("AG"), held);
    EXPECT_EQ(Command(fd, "set-price AU 30.40"), (std::vector<std::string>{"price AU 30.40", "ok"}));
    // The move is in price units of 0.01: 30.40 + 5 units is 30.45, or 3045 units.
    EXPECT_EQ(Command(fd, "move-price AU +5"), (std::vector<std::string>{"price AU 30.45", "ok"}));
    EXPECT_EQ(live->PriceUnits("AU"), 3045);
    // Among these are a price finer than the 0.01 unit, an unknown code, a missing price, a move
    // of nothing and a move that would take the price far below zero.
    for (const char* bad : {"hold maybe", "set-price AU 30.455", "set-price XX 1", "set-price AU", "move-price AU 0",
                            "move-price AU -999999", "set-price PT 100.3"})
        EXPECT_EQ(Command(fd, bad).back().compare(0, 6, "error "), 0) << bad;

    // A buy limit at 31.00 rests while gold is bought at 30.45 + 0.80; at 30.20 it is bought at
    // 31.00 and the order fills.
    const int client = Connect(tradePort);
    ASSERT_GE(client, 0);
    const std::string order = Framed(venue::CVenueTradeServer::BuildMessage(
        "1011", "S", {{5, "1"}, {77, "1"}, {55, "AU"}, {38, "1"}, {40, "2"}, {54, "b"}, {44, "31.00"}}));
    ASSERT_EQ(send(client, order.data(), order.size(), MSG_NOSIGNAL), static_cast<ssize_t>(order.size()));
    ASSERT_TRUE(trade.WaitForCount("1011", 1, 10000));
    for (int i = 0; i < 200 && trade.MmPending() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(trade.MmPending(), 1u);
    // The price has not changed, and 30.45 + 0.80 = 31.25 is still above the limit, so a step by
    // itself must not fill the order.
    trade.StepMmPrices();
    EXPECT_EQ(trade.MmPending(), 1u);
    EXPECT_EQ(Command(fd, "set-price AU 30.20").front(), "price AU 30.20");
    // The buy price is now exactly the limit, so this also pins down that reaching it is enough.
    // The new price takes effect on the order only when the book is stepped.
    trade.StepMmPrices();
    EXPECT_EQ(trade.MmPending(), 0u);
    EXPECT_EQ(trade.MmPositions(), 1u);
    const std::vector<std::string> funds = Command(fd, "funds");
    ASSERT_EQ(funds.size(), 2u);
    // 1 lot x 1000 x 31.00 x 1% = 310.00 of margin. The frozen amount in 8037 drops to zero
    // because the order is now a position.
    EXPECT_NE(funds[0].find(" 8036=310.00"), std::string::npos) << funds[0];
    EXPECT_NE(funds[0].find(" 8037=0.00"), std::string::npos) << funds[0];
    EXPECT_EQ(Command(fd, "hold off").back(), "ok");
    close(client);
}

}  // namespace
