// The spot chart feed, read back with a reader of this test's own: the code table, one story
// across minutes, bars and quote, the depth limit, echoed keys and the pushes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <vector>

#include "quoteserver.h"
#include "spotchartfeed.h"
#include "venue.h"

namespace {
// Reads little pieces of a reply at byte offsets. It keeps a reference, not a copy, so the string
// it is made from has to outlive it.
struct Reader {
    const std::string& s;
    template <typename T>
    T At(size_t at) const {
        T v{};
        // A read past the end records a failure but does not stop the test; the guard below then
        // skips the copy and the caller gets zero. The memcpy allows fields at odd offsets such as
        // 11 or 105.
        EXPECT_LE(at + sizeof v, s.size());
        if (at + sizeof v <= s.size()) std::memcpy(&v, s.data() + at, sizeof v);
        return v;
    }
    // A code or name field ends at its first NUL, or after 11 bytes when it is filled to the end.
    std::string Text(size_t at) const { return std::string(s.data() + at, strnlen(s.data() + at, 11)); }
};

// Builds 22 bytes: an 8-byte header with serial 1, then a 14-byte key with the market at 9 and the
// code at 11. At most ten characters are copied, so byte 21 stays NUL. Replies echo the key, which
// is why their own fields begin at 22.
std::string SymbolRequest(uint16_t type, uint16_t market, const char* code) {
    std::string r(22, '\0');
    std::memcpy(&r[0], &type, 2);
    r[2] = 1;
    r[4] = 1;
    std::memcpy(&r[9], &market, 2);
    std::strncpy(&r[11], code, 10);
    return r;
}

// Appends the period at 22, the offset at 23 and the count at 27, 31 bytes in all. The offset
// counts bars back from the newest, and the market is fixed at 1.
std::string HistoryRequest(const char* code, uint8_t period, uint32_t offset, uint32_t count) {
    std::string r = SymbolRequest(0x06A0, 1, code);
    r.push_back(static_cast<char>(period));
    r.append(reinterpret_cast<const char*>(&offset), 4);
    r.append(reinterpret_cast<const char*>(&count), 4);
    return r;
}

// The depth is small enough for the period test to step over its edge, and the seed stays at its
// default so that every feed built here tells the same prices.
SSpotFeedOptions Options() {
    SSpotFeedOptions o;
    o.now = 20240301103000;  // a Friday, one hour and a half into the morning session
    o.depth = 1000;
    return o;
}

// Makes Answer callable from the test, so replies can be checked without a socket.
struct CAnsweringServer : CQuoteServer {
    using CQuoteServer::Answer;
};
}  // namespace

TEST(SpotChartFeed, CodeTableHasTwoMarketsSessionsAndSixtySpotSymbols) {
    CSpotChartFeed feed(Options());
    // The length is given because the first byte is NUL; without it the string would be empty.
    const std::string table = feed.Answer(std::string("\x00\x1A\x01\x00\x01\x00\x00\x00", 8));
    Reader r{table};
    ASSERT_EQ(r.At<uint16_t>(0), 0x1A00);
    const uint16_t m = r.At<uint16_t>(8), s = r.At<uint16_t>(10), c = r.At<uint16_t>(12);
    EXPECT_EQ(m, 2);
    EXPECT_EQ(s, 2);
    // A 14-byte head, then 13 bytes per market, 9 per session and 40 per symbol. With two markets
    // and two sessions the symbols begin at 14 + 26 + 18 = 58.
    ASSERT_EQ(table.size(), 14u + 13u * m + 9u * s + 40u * c);
    EXPECT_EQ(r.Text(14), "\xCF\xD6\xBB\xF5");
    // Sessions follow the two market records, at 40. Each holds its start at +1 and its end at +5
    // as HHmmss, so 90000 is 09:00:00; the next session is 9 bytes on.
    EXPECT_EQ(r.At<uint32_t>(14 + 26 + 1), 90000u);
    EXPECT_EQ(r.At<uint32_t>(14 + 26 + 5), 113000u);
    EXPECT_EQ(r.At<uint32_t>(14 + 26 + 9 + 5), 150000u);
    std::map<uint16_t, int> perMarket;
    std::set<int> decimals;
    for (size_t i = 0, at = 14 + 26 + 18; i < c; ++i, at += 40) {
        ++perMarket[r.At<uint16_t>(at + 24)];
        if (r.At<uint16_t>(at + 24) == 1) decimals.insert(r.At<uint8_t>(at + 26));
        // The cast matters: where char is signed, a GBK lead byte would be negative and fail the
        // comparison.
        EXPECT_GE(static_cast<unsigned char>(r.Text(at + 11)[0]), 0x81u) << i;  // GBK names
        EXPECT_EQ(r.At<uint16_t>(at + 22), 3);
    }
    EXPECT_EQ(perMarket[1], 60);
    EXPECT_GE(perMarket[2], 1);
    EXPECT_EQ(decimals, (std::set<int>{0, 2, 3}));
}

TEST(SpotChartFeed, MinutesBarsAndQuoteTellOneStoryUpToTheClock) {
    CSpotChartFeed feed(Options());
    const std::string minutes = feed.Answer(SymbolRequest(0x11A0, 1, "S002"));
    Reader mr{minutes};
    const uint16_t n = mr.At<uint16_t>(22);
    // A minute is stamped with its end, so the session that opens at 09:00 has its first row at
    // 09:01 and its ninetieth at 10:30.
    EXPECT_EQ(n, 90);  // 09:01 .. 10:30
    ASSERT_EQ(minutes.size(), 24u + 24u * n);
    EXPECT_EQ(mr.At<int64_t>(24 + 4), 20240301090100);
    EXPECT_EQ(mr.At<int64_t>(24 + 24 * (n - 1) + 4), 20240301103000);

    const std::string bars = feed.Answer(HistoryRequest("S002", 1, 0, 500));
    Reader br{bars};
    const uint16_t b = br.At<uint16_t>(22);
    ASSERT_EQ(b, 500);
    ASSERT_EQ(bars.size(), 24u + 40u * b);
    for (int k = 0; k < n; ++k) {
        // Bars come oldest first, so today's are the last n. With 500 bars and 90 minutes, minute
        // 0 is compared with bar 410; the bars before it belong to earlier days.
        const size_t bar = 24 + 40 * (b - n + k), minute = 24 + 24 * k;
        ASSERT_EQ(br.At<int64_t>(bar + 4), mr.At<int64_t>(minute + 4)) << k;
        EXPECT_EQ(br.At<uint32_t>(bar + 16), mr.At<uint32_t>(minute + 12)) << k;  // close = price
        EXPECT_EQ(br.At<uint32_t>(bar + 36), mr.At<uint32_t>(minute + 20)) << k;  // volume
    }
    // Strictly rising times rule out duplicates as well as wrong order, also across the change of
    // day.
    for (int k = 1; k < b; ++k) ASSERT_LT(br.At<int64_t>(24 + 40 * (k - 1) + 4), br.At<int64_t>(24 + 40 * k + 4)) << k;
    // Minute bars are candles, not dashes: each opens at the close before it, its high and low
    // hold both, and most of them span a range.
    int spanning = 0, bodies = 0;
    for (int k = 1; k < b; ++k) {
        const size_t at = 24 + 40 * k;
        const uint32_t open = br.At<uint32_t>(at + 12), close = br.At<uint32_t>(at + 16);
        const uint32_t high = br.At<uint32_t>(at + 20), low = br.At<uint32_t>(at + 24);
        // Dividing by 1000000 drops HHmmss and leaves the date. The open is compared with the bar
        // before it only within one day; at - 40 is that earlier bar, hence the loop starts at 1.
        const bool sameDay = br.At<int64_t>(at + 4) / 1000000 == br.At<int64_t>(at - 40 + 4) / 1000000;
        if (sameDay) EXPECT_EQ(open, br.At<uint32_t>(at - 40 + 16)) << k;
        EXPECT_GE(high, std::max(open, close)) << k;
        EXPECT_LE(low, std::min(open, close)) << k;
        spanning += high > low;
        bodies += open != close;
    }
    // For 500 bars this asks for more than 375 with a range, and the next line for more than 250
    // whose open and close differ.
    EXPECT_GT(spanning, b * 3 / 4);
    EXPECT_GT(bodies, b / 2);

    const std::string quote = feed.Answer(SymbolRequest(0x02A1, 1, "S002"));
    Reader qr{quote};
    // Five depth levels of 16 bytes follow the fixed 105; in the first, the bid price is at 105
    // and the ask price at 113.
    ASSERT_EQ(quote.size(), 105u + 16u * 5);
    EXPECT_EQ(qr.Text(11), "S002");
    EXPECT_EQ(qr.At<uint16_t>(103), 5);
    EXPECT_EQ(qr.At<uint32_t>(34), mr.At<uint32_t>(24 + 24 * (n - 1) + 12));  // last
    EXPECT_LT(qr.At<uint32_t>(105), qr.At<uint32_t>(34));                      // best bid below
    EXPECT_GT(qr.At<uint32_t>(105 + 8), qr.At<uint32_t>(34));                  // best ask above

    const std::string ticks = feed.Answer(SymbolRequest(0x01A0, 1, "S002"));
    Reader tr{ticks};
    EXPECT_EQ(tr.At<uint16_t>(22), 20);
    EXPECT_EQ(ticks.size(), 24u + 21u * 20);
}

TEST(SpotChartFeed, EveryPeriodAnswersWithOffsetAndCountUntilTheDepth) {
    CSpotChartFeed feed(Options());
    for (int period : {1, 5, 10, 15, 30, 60, 101, 102, 103}) {
        const std::string all = feed.Answer(HistoryRequest("S003", uint8_t(period), 0, 300));
        const std::string older = feed.Answer(HistoryRequest("S003", uint8_t(period), 100, 200));
        Reader a{all}, o{older};
        ASSERT_EQ(a.At<uint16_t>(22), 300) << period;
        ASSERT_EQ(o.At<uint16_t>(22), 200) << period;
        // Skipping the newest 100 gives the oldest 200 of the first answer.
        EXPECT_EQ(older.substr(24), all.substr(24, 40 * 200)) << period;
        // The offset equals the depth of 1000, so nothing is left. At 900 below, 100 bars remain
        // and the requested 200 are cut to them.
        const std::string past = feed.Answer(HistoryRequest("S003", uint8_t(period), 1000, 200));
        EXPECT_EQ(Reader{past}.At<uint16_t>(22), 0) << period;
        const std::string edge = feed.Answer(HistoryRequest("S003", uint8_t(period), 900, 200));
        EXPECT_EQ(Reader{edge}.At<uint16_t>(22), 100) << period;
    }
    // An unknown code still gets a reply long enough to hold a count, and that count is zero.
    EXPECT_EQ(Reader{feed.Answer(HistoryRequest("NONE", 1, 0, 10))}.At<uint16_t>(22), 0);
}

TEST(SpotChartFeed, ListPageEchoesItsKeyAndNumbersFromTheFirstRow) {
    CSpotChartFeed feed(Options());
    std::string request("\xA0\x02\x01\x00\x01\x00\x00\x00", 8);
    // The third word is the first row wanted, counted from 1, and the fourth the most rows to
    // return. Of sixty symbols only ten remain from row 51, so the page is shorter than the 50
    // asked for.
    const uint16_t key[5] = {1, 0x0203, 51, 50, 0};
    request.append(reinterpret_cast<const char*>(key), 10);
    const std::string page = feed.Answer(request);
    Reader r{page};
    EXPECT_EQ(page.substr(8, 10), request.substr(8, 10));
    ASSERT_EQ(r.At<uint16_t>(18), 10);  // rows 51 .. 60
    ASSERT_EQ(page.size(), 20u + 99u * 10);
    EXPECT_EQ(r.Text(20 + 3), "S051");
}

// A venue that trades the spot market too quotes exactly its symbols there, at its prices, and
// nowhere else.
TEST(SpotChartFeed, SpotMarketGivenReplacesTheFeedsOwnSymbols) {
    SSpotFeedOptions o = Options();
    // The market numbers given, 7 and 1, differ on purpose of the check: both symbols have to
    // appear under market 1, in the order given.
    o.spotMarket = {{7, "AG", "\xB0\xD7\xD2\xF8", 0, 300, 100}, {1, "AU", "\xBB\xC6\xBD\xF0", 2, 40000, 100}};
    CSpotChartFeed feed(o);
    const std::string table = feed.Answer(std::string("\x00\x1A\x01\x00\x01\x00\x00\x00", 8));
    Reader t{table};
    const uint16_t m = t.At<uint16_t>(8), s = t.At<uint16_t>(10), c = t.At<uint16_t>(12);
    std::vector<std::string> spot, others;
    for (size_t i = 0, at = 14 + 13u * m + 9u * s; i < c; ++i, at += 40)
        (t.At<uint16_t>(at + 24) == 1 ? spot : others).push_back(t.Text(at));
    EXPECT_EQ(spot, (std::vector<std::string>{"AG", "AU"}));
    // The row pushes find their row by code: no other market quotes these codes.
    for (const std::string& code : others) EXPECT_TRUE(code != "AG" && code != "AU") << code;

    std::string request("\xA0\x02\x01\x00\x01\x00\x00\x00", 8);
    const uint16_t key[5] = {0, 0, 1, 50, 0};
    request.append(reinterpret_cast<const char*>(key), 10);
    const std::string page = feed.Answer(request);
    Reader r{page};
    ASSERT_EQ(r.At<uint16_t>(18), 2);
    for (int row = 0; row < 2; ++row) {
        const size_t at = 20 + 99u * row;
        EXPECT_EQ(r.At<uint16_t>(at + 1), 1);
        EXPECT_EQ(r.Text(at + 3), row == 0 ? "AG" : "AU");
        // The last price sits 26 bytes into the 99-byte row. The tolerance is a twentieth of the
        // base: 285 to 315 for AG, 38000 to 42000 for AU.
        const double base = row == 0 ? 300 : 40000, last = r.At<uint32_t>(at + 3 + 11 + 4 + 8);
        EXPECT_NEAR(last, base, base / 20) << row;
    }
    const std::string quote = feed.Answer(SymbolRequest(0x02A1, 1, "AU"));
    EXPECT_NEAR(Reader{quote}.At<uint32_t>(22 + 4 + 8), 40000.0, 2000.0);
}

TEST(SpotChartFeed, PushesMoveQuotesRowsAndNowAndThenResetARow) {
    CSpotChartFeed feed(Options());
    std::set<int> sides;
    std::map<uint16_t, int> types;
    for (int round = 0; round < 12; ++round) {
        for (const std::string& p : feed.NextPushes()) {
            Reader r{p};
            const uint16_t type = r.At<uint16_t>(0);
            ++types[type];
            if (type == 2977) {
                EXPECT_EQ(p.size(), 85u + 16u * 5);
                sides.insert(r.At<uint8_t>(34 + 8));
                // Pushes step on from the fixed clock, so even the first carries a later time.
                EXPECT_GT(r.At<int64_t>(26), 20240301103000);
            } else if (type == 2976) {
                EXPECT_EQ(p.size(), 87u);
            } else if (type == 6910) {
                EXPECT_EQ(r.At<uint32_t>(4), 1u);
                EXPECT_EQ(p.size(), 58u);
            }
        }
    }
    // Many rounds on, a quote push's day still averages a price of the day: amount over lots
    // within the day's walk (5 % either side of the previous close).
    for (int round = 12; round < 1000; ++round)
        for (const std::string& p : feed.NextPushes()) {
            Reader r{p};
            if (r.At<uint16_t>(0) != 2977) continue;
            // Lots are sent times 100 and are scaled back before dividing. If the day's amount and
            // lots drifted apart over many rounds, their quotient would leave the neighbourhood of
            // the last price.
            const double lots = r.At<uint32_t>(51) / 100.0, last = r.At<uint32_t>(34);
            ASSERT_GT(lots, 0) << round;
            const double average = static_cast<double>(r.At<int64_t>(55)) / lots;
            EXPECT_NEAR(average / last, 1.0, 0.1) << round << " " << r.Text(11);
        }
    // One quote push and one row push per round, and a single reset within twelve.
    EXPECT_EQ(types[2977], 12);
    EXPECT_EQ(types[2976], 12);
    EXPECT_EQ(types[6910], 1);
    EXPECT_TRUE(sides.count(2) && sides.count(3) && (sides.count(0) || sides.count(1)));
}

TEST(SpotChartFeed, FixedRepliesKeepTheirTypes) {
    SVenueConfig config;
    std::string error;
    ASSERT_TRUE(ParseVenueArgs({"--chart-now", "20240301103000", "--chart-depth", "50", "--reply", "0x02A1=A102"},
                               &config, &error))
        << error;
    EXPECT_EQ(config.chartNow, 20240301103000);
    EXPECT_EQ(config.chartDepth, 50);
    // Four digits are no full yyyyMMddHHmmss time.
    EXPECT_FALSE(ParseVenueArgs({"--chart-now", "2024"}, &config, &error));

    CAnsweringServer server;
    SSpotFeedOptions options = Options();
    // Naming 0x02A1 in the keep set leaves that type to the fixed reply set next; a push interval
    // of 0 turns pushes off.
    ServeSpotChartFeed(server, std::make_shared<CSpotChartFeed>(options), {0x02A1}, 0);
    server.SetReply(0x02A1, "\xA1\x02");
    std::string reply;
    ASSERT_TRUE(server.Answer(SymbolRequest(0x02A1, 1, "S001"), &reply));
    EXPECT_EQ(reply, "\xA1\x02");
    // A type outside the keep set still reaches the feed.
    ASSERT_TRUE(server.Answer(SymbolRequest(0x11A0, 1, "S001"), &reply));
    EXPECT_EQ(Reader{reply}.At<uint16_t>(0), 0x11A0);
}
