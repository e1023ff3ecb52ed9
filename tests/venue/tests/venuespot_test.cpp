// The venue's spot market: symbols and lists with one tag set per row, a crossing limit that
// fills into a deal and a position, a resting order and its cancel, the refuse and stall
// switches, the history period and the quote records of the price path.
#include "venuespot.h"

#include <gtest/gtest.h>

#include "venuemm.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

using namespace venue;

namespace {

std::vector<SVenueSymbol> Symbols() {
    SVenueSymbol au{"AU", "黄金", 2, "0.01", 50, 80}, ag{"AG", "白银", 0, "1", 3, 6};
    return {au, ag};
}

std::string Value(const TradeFields& f, int tag, size_t nth = 0) {
    for (const auto& p : f)
        if (p.first == tag && nth-- == 0) return p.second;
    return "<none>";
}

size_t Count(const TradeFields& f, int tag) {
    size_t n = 0;
    for (const auto& p : f) n += p.first == tag;
    return n;
}

std::map<int, std::string> Order(const char* code, const char* side, const char* price, const char* qty) {
    return {{1, "A1"}, {5, "1"}, {77, "1"}, {55, code}, {38, qty}, {40, "2"}, {44, price}, {8031, "1"}, {54, side},
            {8030, "2"}, {1109, "A1"}};
}

}  // namespace

TEST(VenueSpot, OrdersFillOrRestAndCancel) {
    CVenueSpotBook book(Symbols());
    CVenueMmBook books;  // the account's: 1,000,000.00 and nothing held
    books.accountId = "A1";
    book.books = &books;
    std::string type;
    TradeFields f;
    ASSERT_TRUE(book.Answer("2500", {}, "2026-12-17", type, f));
    EXPECT_EQ(type, "2501");
    EXPECT_EQ(Value(f, 9003), "2");
    EXPECT_EQ(Value(f, 55, 1), "AG");
    EXPECT_EQ(Value(f, 8051), "2");
    EXPECT_EQ(Count(f, 8072), 2u);

    const double au = book.Price("AU");
    ASSERT_GT(au, 0);
    char crossing[32], resting[32];
    snprintf(crossing, sizeof crossing, "%.2f", au + 1);
    snprintf(resting, sizeof resting, "%.2f", au - 5);
    ASSERT_TRUE(book.Answer("1501", Order("AU", "b", crossing, "2"), "2026-12-17", type, f));
    EXPECT_EQ(type, "1502");
    EXPECT_EQ(Value(f, 9001), "0");
    EXPECT_EQ(Value(f, 9003), "3");
    // The account's funds ride along: the position's margin (8055) is held, out of what is free
    // with the deal's fee (8147).
    const double margin = std::atof(Value(f, 8055, 1).c_str()), fee = std::atof(Value(f, 8147, 2).c_str());
    EXPECT_NEAR(margin, au * 2 * 10 / 100, 0.005);  // 1% of 2 lots of 10
    EXPECT_NEAR(fee, au * 2 * 10 / 10000, 0.005);                             // 0.01% of it
    EXPECT_EQ(Value(f, 8036), Value(f, 8055, 1));
    EXPECT_NEAR(std::atof(Value(f, 8035).c_str()), 1000000 - margin - fee, 1e-6);
    EXPECT_EQ(Value(f, 9005), "1");
    EXPECT_EQ(Value(f, 9006), "1");
    EXPECT_EQ(Count(f, 8098), 3u);  // one tag set per row: order, position, deal
    EXPECT_EQ(Count(f, 8150), 3u);
    EXPECT_EQ(Value(f, 39), "2");
    const std::string filledNo = Value(f, 8098);

    ASSERT_TRUE(book.Answer("1501", Order("AU", "b", resting, "1"), "2026-12-17", type, f));
    EXPECT_EQ(Value(f, 9003), "1");
    EXPECT_EQ(Value(f, 39), "1");
    const std::string restingNo = Value(f, 8098);
    EXPECT_EQ(book.OpenOrders(), 1u);

    ASSERT_TRUE(book.Answer("2506", {}, "2026-12-17", type, f));
    EXPECT_EQ(type, "2507");
    EXPECT_EQ(Value(f, 9003), "1");
    EXPECT_EQ(Value(f, 8098), filledNo);
    EXPECT_EQ(Value(f, 8151), "2");
    ASSERT_TRUE(book.Answer("2504", {}, "2026-12-17", type, f));
    EXPECT_EQ(Value(f, 9003), "1");
    ASSERT_TRUE(book.Answer("2502", {}, "2026-12-17", type, f));
    EXPECT_EQ(Value(f, 9003), "2");

    // Cancel: flag 4 with the order number; only a resting order can go.
    ASSERT_TRUE(book.Answer("1501", {{1, "A1"}, {5, "4"}, {37, restingNo}}, "2026-12-17", type, f));
    EXPECT_EQ(type, "1507");
    EXPECT_EQ(Value(f, 39), "3");
    EXPECT_NEAR(std::atof(Value(f, 8061).c_str()), 1000000 - fee, 1e-6);
    EXPECT_EQ(book.OpenOrders(), 0u);

    // Another account's books see none of these lists, and the first account's stay.
    CVenueMmBook other;
    other.accountId = "A2";
    book.books = &other;
    ASSERT_TRUE(book.Answer("2506", {}, "2026-12-17", type, f));
    EXPECT_EQ(Value(f, 9003), "0");
    book.books = &books;
    ASSERT_TRUE(book.Answer("2506", {}, "2026-12-17", type, f));
    EXPECT_EQ(Value(f, 9003), "1");
    // A refusal the client files as one: its own reason table names 43, and "1" would mean
    // "log in again".
    ASSERT_TRUE(book.Answer("1501", {{1, "A1"}, {5, "4"}, {37, filledNo}}, "2026-12-17", type, f));
    EXPECT_EQ(type, "1507");
    EXPECT_EQ(Value(f, 9001), "43");
    EXPECT_EQ(Value(f, 9002), "委托单不存在");
    ASSERT_TRUE(book.Answer("1501", {{1, "A1"}, {5, "4"}, {37, "no-such-order"}}, "2026-12-17", type, f));
    EXPECT_EQ(Value(f, 9001), "43");
}

TEST(VenueSpot, SwitchesAndBadOrders) {
    CVenueSpotBook book(Symbols());
    std::string type;
    TradeFields f;
    book.refuseNext = true;
    ASSERT_TRUE(book.Answer("1501", Order("AU", "b", "1", "1"), "d", type, f));
    EXPECT_EQ(Value(f, 9001), "9");
    EXPECT_EQ(Value(f, 9002), "可用资金不足");
    book.stallNext = true;
    EXPECT_FALSE(book.Answer("1501", Order("AU", "b", "1", "1"), "d", type, f));
    ASSERT_TRUE(book.Answer("1501", Order("XX", "b", "1", "1"), "d", type, f));
    EXPECT_EQ(Value(f, 9001), "21");
    ASSERT_TRUE(book.Answer("1501", Order("AU", "x", "1", "1"), "d", type, f));
    EXPECT_EQ(Value(f, 9001), "3");
    ASSERT_TRUE(book.Answer("1501", Order("AU", "b", "abc", "1"), "d", type, f));
    EXPECT_EQ(Value(f, 9001), "3");
    EXPECT_EQ(book.OpenOrders(), 0u);
    EXPECT_FALSE(book.Answer("2015", {}, "d", type, f));
}

TEST(VenueSpot, HistoryByPeriodAndQuoteRecords) {
    CVenueSpotBook book(Symbols());
    book.AddHistory("2026-10-05", "AU", "b", "2", "380.00", "385.00");
    book.AddHistory("2026-12-01", "AG", "s", "1", "4900", "4890");
    std::string type;
    TradeFields f;
    ASSERT_TRUE(book.Answer("2508", {{8033, "2026-11-01"}, {8034, "2026-12-17"}}, "2026-12-17", type, f));
    EXPECT_EQ(type, "2509");
    EXPECT_EQ(Value(f, 9003), "1");
    EXPECT_EQ(Value(f, 55), "AG");
    ASSERT_TRUE(book.Answer("2508", {{8033, "2000-01-01"}, {8034, "2026-12-17"}}, "2026-12-17", type, f));
    EXPECT_EQ(Value(f, 9003), "2");

    const std::string block = book.QuoteBlock();
    ASSERT_EQ(block.size(), 64u);
    EXPECT_EQ(std::string(block.c_str()), "AU");
    EXPECT_EQ(block[11], 2);
    uint32_t last, bid, ask;
    memcpy(&last, block.data() + 12, 4);
    memcpy(&bid, block.data() + 24, 4);
    memcpy(&ask, block.data() + 28, 4);
    EXPECT_EQ(last, static_cast<uint32_t>(book.Price("AU") * 100 + 0.5));
    EXPECT_EQ(bid + 1, last);
    EXPECT_EQ(ask - 1, last);
    const double before = book.Price("AU");
    book.Step();
    EXPECT_NE(book.Price("AU"), before);
}
