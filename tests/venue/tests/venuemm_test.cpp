// The venue's market maker on its own: fills, refusals, pending orders crossing the path,
// closes with a reverse open, limit closes, changes and deletes, and its quote records.
#include "venuefields.h"
#include "venuemm.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace {

using venue::CVenueMmBook;
using venue::TradeFields;

using venue_test::Of;

struct VenueMm : ::testing::Test {
    CVenueMmBook book;
    void SetUp() override { book.SetSymbols({{"AU", "gold", 2, "0.01", 50, 80}, {"AG", "silver", 0, "1", 3, 6}}); }
    TradeFields Send(std::map<int, std::string> in, std::string* type = nullptr) {
        std::string t;
        TradeFields out;
        EXPECT_TRUE(book.Answer("1011", in, t, out));
        EXPECT_EQ(t, "1012");
        if (type) *type = t;
        return out;
    }
    static std::map<int, std::string> Open(const char* side, const char* lots, std::string quote = "",
                                           std::string dev = "") {
        return {{5, "1"}, {77, "1"}, {55, "AU"}, {38, lots}, {40, "1"}, {54, side}, {8027, quote}, {8026, dev}};
    }
};

TEST_F(VenueMm, MarketOpensFillAtTheSidePriceWithinTheDeviation) {
    char quote[32];
    std::snprintf(quote, sizeof quote, "%.2f", book.PriceA("AU"));
    TradeFields r = Send(Open("b", "2.00", quote, "5"));
    const double fill = atof(quote);
    EXPECT_EQ(Of(r, 9001), "0");
    EXPECT_EQ(Of(r, 44), quote);
    EXPECT_EQ(Of(r, 39), "2");
    EXPECT_EQ(Of(r, 8090), "1");
    EXPECT_EQ(book.Positions(), 1u);
    // The position's row: the price asked (the client's quote), the fill, and when it opened.
    EXPECT_EQ(Of(r, 8134), quote);
    EXPECT_EQ(Of(r, 8052), quote);
    const std::string opened = Of(r, 60);
    EXPECT_TRUE(opened.size() == 19 && opened[4] == '-' && opened[10] == ' ' && opened[13] == ':') << opened;
    EXPECT_EQ(Of(r, 8060), opened);
    // A client quote further from the fill than the deviation allows is refused.
    std::snprintf(quote, sizeof quote, "%.2f", book.PriceB("AU") + 0.06);
    r = Send(Open("s", "1.00", quote, "5"));
    EXPECT_EQ(Of(r, 9001), "31");
    EXPECT_EQ(book.Positions(), 1u);
    // The funds hold the position's margin (8036: 1 % of 2 lots of 1000 at the fill); what is
    // free and the margin add up to the balance.
    const TradeFields funds = book.FundsFields();
    EXPECT_NEAR(atof(Of(funds, 8036).c_str()), 2 * 1000 * fill / 100, 0.005);
    EXPECT_NEAR(atof(Of(funds, 8035).c_str()) + atof(Of(funds, 8036).c_str()) + atof(Of(funds, 8037).c_str()),
                book.balance, 0.005);
    EXPECT_EQ(Of(funds, 8037), "0.00");
}

// Following the market's live prices, the book quotes and fills at them: a client quote taken
// from the pushes fills, one the market has since left by more than the deviation is refused.
TEST_F(VenueMm, LivePricesTakeThePlaceOfThePath) {
    const int silverOnThePath = book.PriceUnits("AG");
    int live = 3050;
    book.livePriceUnits = [&live](const std::string& code) { return code == "AU" ? live : -1; };
    EXPECT_EQ(book.PriceUnits("AU"), 3050);
    EXPECT_NEAR(book.PriceA("AU"), 31.00, 1e-9);
    EXPECT_NEAR(book.PriceB("AU"), 31.30, 1e-9);
    int32_t units = 0;
    std::memcpy(&units, book.QuoteBlock().data() + 12, 4);
    EXPECT_EQ(units, 3050);
    EXPECT_EQ(book.PriceUnits("AG"), silverOnThePath);  // a code without a live price

    TradeFields r = Send(Open("b", "1.00", "31.00", "5"));
    EXPECT_EQ(Of(r, 9001), "0");
    EXPECT_EQ(Of(r, 44), "31.00");
    live += 6;
    r = Send(Open("b", "1.00", "31.00", "5"));
    EXPECT_EQ(Of(r, 9001), "31");
    EXPECT_EQ(book.Positions(), 1u);
}

TEST_F(VenueMm, PendingOrdersWaitUntilThePathCrossesThem) {
    char limit[32];
    std::snprintf(limit, sizeof limit, "%.2f", book.PriceA("AU") - 0.03);  // the path dips by 4 units later
    auto in = Open("b", "1.00");
    in[40] = "2";
    in[44] = limit;
    TradeFields r = Send(in);
    EXPECT_EQ(Of(r, 39), "1");  // a live pending order
    EXPECT_EQ(Of(r, 44), "");
    EXPECT_EQ(book.Pending(), 1u);
    bool filled = false;
    for (int i = 0; i < 8 && !filled; ++i) filled = book.Step();
    EXPECT_TRUE(filled);
    EXPECT_EQ(book.Pending(), 0u);
    EXPECT_EQ(book.Positions(), 1u);
}

TEST_F(VenueMm, ClosesChangesDeletesAndSwitches) {
    TradeFields r = Send(Open("b", "3.00"));
    const std::string no = Of(r, 37);
    // A market close of the whole position with a reverse open of 1 lot.
    r = Send({{5, "1"}, {77, "2"}, {37, no}, {55, "AU"}, {38, "3.00"}, {8132, "1.00"}});
    EXPECT_EQ(Of(r, 9001), "0");
    EXPECT_EQ(Of(r, 8090, 0), "2");
    EXPECT_EQ(Of(r, 54, 1), "s");
    EXPECT_EQ(book.Positions(), 1u);
    const std::string reverseNo = Of(r, 8098, 1);
    // A limit close puts stop-loss and take-profit on the position.
    r = Send({{5, "3"}, {77, "1"}, {37, reverseNo}, {55, "AU"}, {8025, "500.00"}, {99, "300.00"}});
    EXPECT_EQ(Of(r, 8025), "500.00");
    // Closing more than is held, or an unknown position, is refused.
    EXPECT_EQ(Of(Send({{5, "1"}, {77, "2"}, {37, reverseNo}, {55, "AU"}, {38, "9"}}), 9001), "42");
    EXPECT_EQ(Of(Send({{5, "1"}, {77, "2"}, {37, "1"}, {55, "AU"}, {38, "1"}}), 9001), "41");
    // A pending order changed, then deleted.
    auto in = Open("s", "1.00");
    in[40] = "2";
    in[44] = "999.00";
    const std::string pending = Of(Send(in), 37);
    r = Send({{5, "2"}, {37, pending}, {55, "AU"}, {44, "998.00"}});
    EXPECT_EQ(Of(r, 8027), "998.00");
    r = Send({{5, "4"}, {37, pending}, {55, "AU"}});
    EXPECT_EQ(Of(r, 39), "3");
    EXPECT_EQ(book.Pending(), 0u);
    // The switches: refuse, number "0", stall.
    book.refuseNext = true;
    EXPECT_EQ(Of(Send(Open("b", "1")), 9002), "可用资金不足");
    book.zeroNext = true;
    EXPECT_EQ(Of(Send(Open("b", "1")), 37), "0");
    book.stallNext = true;
    std::string t;
    TradeFields out;
    EXPECT_FALSE(book.Answer("1011", Open("b", "1"), t, out));
}

TEST_F(VenueMm, QuoteRecordsCarryTheCodeAndThePriceUnits) {
    const std::string block = book.QuoteBlock();
    ASSERT_EQ(block.size(), 48u);
    EXPECT_STREQ(block.c_str(), "AU");
    int32_t units = 0;
    std::memcpy(&units, block.data() + 24 + 12, 4);
    EXPECT_EQ(units, book.PriceUnits("AG"));
    EXPECT_DOUBLE_EQ(book.PriceA("AG"), units + 3.0);
}

}  // namespace
