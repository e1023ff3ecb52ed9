// The venue's live quotes: the symbol file's code list, held back until the trade server has
// sent its symbols and they have settled; full quotes and pushes of prices that move within
// 5 % of the previous close in whole price units.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "livequotes.h"
#include "quoteserver.h"
#include "venue.h"

namespace {

template <typename T>
T At(const std::string& s, size_t at) {
    T v{};
    EXPECT_LE(at + sizeof v, s.size());
    if (at + sizeof v <= s.size()) std::memcpy(&v, s.data() + at, sizeof v);
    return v;
}

std::vector<venue::SVenueSymbol> Symbols() {
    std::vector<venue::SVenueSymbol> out;
    EXPECT_TRUE(venue::ReadSymbolFile(YAV_VENUE_SYMBOL_FILE, out));
    return out;
}

std::string Request(uint16_t type, uint16_t serial) {
    std::string r(8, '\0');
    std::memcpy(&r[0], &type, 2);
    std::memcpy(&r[2], &serial, 2);
    return r;
}

// The server's push rounds and answers, run by the test itself.
struct CDrivenServer : CQuoteServer {
    using CQuoteServer::Answer;
    using CQuoteServer::OnTick;
};

TEST(LiveQuotes, CodeListCarriesTheSymbolFileAsFortyOneByteRecords) {
    const std::vector<venue::SVenueSymbol> symbols = Symbols();
    ASSERT_FALSE(symbols.empty());
    CLiveQuotes quotes(symbols, SLiveQuoteOptions());
    const std::string list = quotes.CodeList(Request(0x1000, 9));
    EXPECT_EQ(At<uint16_t>(list, 0), 0x1000);
    EXPECT_EQ(At<uint16_t>(list, 2), 9);
    ASSERT_EQ(At<uint32_t>(list, 4), symbols.size());
    ASSERT_EQ(list.size(), 8 + 41 * symbols.size());
    for (size_t i = 0; i < symbols.size(); ++i) {
        const char* r = list.data() + 8 + 41 * i;
        EXPECT_EQ(std::string(r), symbols[i].code);
        EXPECT_EQ(r[11], symbols[i].decimals);
        EXPECT_EQ(std::string(r + 12), symbols[i].name);
        EXPECT_EQ(r[32], symbols[i].tradable ? '1' : '0');
        EXPECT_GT(At<int32_t>(list, 8 + 41 * i + 37), 0);  // the day's length
    }
}

TEST(LiveQuotes, PricesWalkInWholeUnitsWithinFivePercentAndAccumulate) {
    const std::vector<venue::SVenueSymbol> symbols = Symbols();
    CLiveQuotes quotes(symbols, SLiveQuoteOptions()), again(symbols, SLiveQuoteOptions());
    SLiveQuoteOptions other;
    other.seed = 8;
    CLiveQuotes different(symbols, other);
    const std::vector<CLiveQuotes::SQuote> start = quotes.Quotes();
    bool moved = false;
    for (int round = 0; round < 2000; ++round) {
        quotes.Step();
        again.Step();
        different.Step();
        const std::vector<CLiveQuotes::SQuote> now = quotes.Quotes();
        for (size_t i = 0; i < now.size(); ++i) {
            const CLiveQuotes::SQuote& q = now[i];
            ASSERT_EQ(q.prevClose, start[i].prevClose);
            ASSERT_LE(q.last, q.prevClose + q.prevClose / 20) << q.code;
            ASSERT_GE(q.last, q.prevClose - q.prevClose / 20) << q.code;
            ASSERT_EQ((q.last % q.unit), 0u) << q.code;
            ASSERT_LE(q.low, q.last);
            ASSERT_GE(q.high, q.last);
            ASSERT_EQ(q.volume > 0, true);
            moved = moved || q.last != q.prevClose;
        }
    }
    EXPECT_TRUE(moved);
    const auto a = quotes.Quotes(), b = again.Quotes(), c = different.Quotes();
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].last, b[i].last);  // the same seed tells the same story
        EXPECT_EQ(a[i].amount, b[i].amount);
    }
    EXPECT_NE(a[0].prevClose, c[0].prevClose);
}

// The market maker trades at these: the last price in whole price units, whatever the decimals.
TEST(LiveQuotes, PriceUnitsFollowTheLastPrice) {
    CLiveQuotes quotes(Symbols(), SLiveQuoteOptions());
    for (int step = 0; step < 3; ++step) {
        for (const CLiveQuotes::SQuote& q : quotes.Quotes()) {
            ASSERT_GT(q.unit, 0u);
            EXPECT_EQ(static_cast<uint32_t>(quotes.PriceUnits(q.code)) * q.unit, q.last) << q.code;
        }
        quotes.Step();
    }
    EXPECT_EQ(quotes.PriceUnits("XX"), -1);
}

TEST(LiveQuotes, FullQuoteAndPushLayouts) {
    CLiveQuotes quotes(Symbols(), SLiveQuoteOptions());
    quotes.Step();
    const std::vector<CLiveQuotes::SQuote> q = quotes.Quotes();
    const std::string full = quotes.FullQuote(Request(0x0200, 4), 1700000000);
    ASSERT_EQ(full.size(), 8 + 36 * q.size());
    EXPECT_EQ(At<uint16_t>(full, 2), 4);
    EXPECT_EQ(At<int64_t>(full, 8), 1700000000);
    EXPECT_EQ(std::string(full.data() + 16), q[0].code);
    EXPECT_EQ(At<uint32_t>(full, 8 + 24), q[0].high);
    EXPECT_EQ(At<uint32_t>(full, 8 + 28), q[0].low);
    EXPECT_EQ(At<uint32_t>(full, 8 + 32), q[0].last);
    const std::string push = quotes.Push(1700000001);
    ASSERT_EQ(push.size(), 8 + 24 * q.size());
    EXPECT_EQ(At<uint16_t>(push, 0), 0x0B00);
    EXPECT_EQ(std::string(push.data() + 8 + 24), q[1].code);
    EXPECT_EQ(At<uint32_t>(push, 8 + 24 + 12), q[1].last);
    EXPECT_EQ(At<int64_t>(push, 8 + 24 + 16), 1700000001);
}

TEST(LiveQuotes, CodeListWaitsForTheTradeServersSymbolsAndTheSettleTime) {
    using Clock = std::chrono::steady_clock;
    Clock::time_point sent;  // not yet
    CDrivenServer server;
    ServeLiveQuotes(server, std::make_shared<CLiveQuotes>(Symbols(), SLiveQuoteOptions()), 0, 60000,
                    [&sent] { return sent; });
    std::string reply;
    EXPECT_FALSE(server.Answer(Request(0x1000, 3), &reply));  // held back
    server.OnTick();
    // Sent long enough ago: the held request is answered at the next round, a new one at once.
    sent = Clock::now() - std::chrono::minutes(2);
    EXPECT_TRUE(server.Answer(Request(0x1000, 5), &reply));
    EXPECT_EQ(At<uint16_t>(reply, 2), 5);
    // Sent just now: still settling.
    sent = Clock::now();
    EXPECT_FALSE(server.Answer(Request(0x1000, 6), &reply));
    EXPECT_TRUE(server.Answer(Request(0x0200, 7), &reply));
    EXPECT_EQ(At<uint16_t>(reply, 0), 0x0200);

    SVenueConfig c;
    std::string error;
    ASSERT_TRUE(ParseVenueArgs({"--live-quotes", "11", "--code-list-settle-ms", "250"}, &c, &error)) << error;
    EXPECT_TRUE(c.liveQuotes);
    EXPECT_EQ(c.liveSeed, 11);
    EXPECT_EQ(c.codeListSettleMs, 250);
}

std::string KeyedRequest(uint16_t type, uint16_t serial, size_t keyAt, const std::string& code,
                         std::vector<uint32_t> words = {}) {
    std::string r = Request(type, serial);
    for (uint32_t w : words) r.append(reinterpret_cast<const char*>(&w), 4);
    r.resize(keyAt + 12, '\0');
    std::memcpy(&r[keyAt], code.data(), std::min<size_t>(code.size(), 11));
    return r;
}

struct SBarRow {
    uint32_t date, hhmm, open, high, low, close;
};
std::vector<SBarRow> HistoryRows(const std::string& reply) {
    std::vector<SBarRow> rows(At<uint32_t>(reply, 4));
    EXPECT_EQ(reply.size(), 8 + 24 * rows.size());
    if (reply.size() == 8 + 24 * rows.size() && !rows.empty()) std::memcpy(rows.data(), reply.data() + 8, 24 * rows.size());
    return rows;
}

// The charts are made of the prices the walk pushed: the day's minutes close at the pushed
// prices, coarser bars gather them, and the days before end at the previous close.
TEST(LiveQuotes, ChartsAreBuiltFromThePricesPushed) {
    setenv("TZ", "UTC", 1);
    tzset();
    SLiveQuoteOptions options;
    options.startTime = 1709280000;  // 2024-03-01 08:00 UTC
    options.warmMinutes = 30;
    options.historyDays = 20;
    CLiveQuotes quotes(Symbols(), options);
    // Three steps in the minute after the start, then one more.
    for (int s : {0, 20, 40, 70}) quotes.Step(options.startTime + s);
    const CLiveQuotes::SQuote q = quotes.Quotes()[0];

    const std::string share = quotes.TimeShare(KeyedRequest(0x1100, 12, 8, q.code));
    EXPECT_EQ(At<uint16_t>(share, 0), 0x1100);
    EXPECT_EQ(At<uint16_t>(share, 2), 12);
    const uint32_t minutes = At<uint32_t>(share, 4);
    ASSERT_EQ(minutes, 32u);  // 07:30 .. 08:01
    ASSERT_EQ(share.size(), 8 + 12 * minutes);
    EXPECT_EQ(At<uint32_t>(share, 8), 20240301u);
    EXPECT_EQ(At<uint32_t>(share, 12), 730u);
    EXPECT_EQ(At<uint32_t>(share, 8 + 12 * (minutes - 1) + 4), 801u);
    EXPECT_EQ(At<uint32_t>(share, 8 + 12 * (minutes - 1) + 8), q.last);

    // Minutes: the newest closes at the last price; within 5 % of the previous close.
    const auto oneMinute = HistoryRows(quotes.History(KeyedRequest(0x0600, 3, 20, q.code, {1, 0, 500})));
    ASSERT_EQ(oneMinute.size(), 32u);
    EXPECT_EQ(oneMinute.back().close, q.last);
    EXPECT_EQ(oneMinute.front().open, q.prevClose);
    for (size_t i = 1; i < oneMinute.size(); ++i) {
        EXPECT_EQ(oneMinute[i].open, oneMinute[i - 1].close);
        EXPECT_LE(oneMinute[i].high, q.prevClose + q.prevClose / 20);
        EXPECT_GE(oneMinute[i].low, q.prevClose - q.prevClose / 20);
    }
    // Five minutes: each bar spans its minutes' extremes; paging skips the bars held.
    const auto five = HistoryRows(quotes.History(KeyedRequest(0x0600, 4, 20, q.code, {5, 0, 500})));
    ASSERT_EQ(five.size(), 7u);  // 07:30-34 .. 08:00-01
    uint32_t high = 0;
    for (size_t i = 0; i < 5; ++i) high = std::max(high, oneMinute[i].high);
    EXPECT_EQ(five[0].high, high);
    EXPECT_EQ(five[0].close, oneMinute[4].close);
    const auto older = HistoryRows(quotes.History(KeyedRequest(0x0600, 5, 20, q.code, {5, 2, 3})));
    ASSERT_EQ(older.size(), 3u);
    EXPECT_EQ(older.back().hhmm, five[4].hhmm);
    // Days: yesterday closes at the previous close, today at the last price.
    const auto days = HistoryRows(quotes.History(KeyedRequest(0x0600, 6, 20, q.code, {101, 0, 500})));
    ASSERT_EQ(days.size(), 21u);
    EXPECT_EQ(days.back().date, 20240301u);
    EXPECT_EQ(days.back().close, q.last);
    EXPECT_EQ(days[19].close, q.prevClose);
    EXPECT_EQ(days[19].date, 20240229u);
    EXPECT_EQ(days[18].close, days[19].open);
    const auto weeks = HistoryRows(quotes.History(KeyedRequest(0x0600, 7, 20, q.code, {102, 0, 500})));
    ASSERT_GE(weeks.size(), 3u);
    EXPECT_EQ(weeks.back().close, q.last);

    // An unknown symbol has no bars; the serial still comes back.
    const std::string none = quotes.History(KeyedRequest(0x0600, 8, 20, "NOPE", {1, 0, 10}));
    EXPECT_EQ(At<uint16_t>(none, 2), 8);
    EXPECT_EQ(At<uint32_t>(none, 4), 0u);
    EXPECT_EQ(At<uint32_t>(quotes.TimeShare(KeyedRequest(0x0100, 9, 8, "NOPE")), 4), 0u);
}

}  // namespace
