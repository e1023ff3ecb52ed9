// The bid ticket's rules: the six checks in order (and the zero step that cannot divide), the
// arrows, the board's price and the request record.
#include "bidticketlogic.h"

#include <gtest/gtest.h>

#include "tradesession.h"

using namespace trade;

namespace {

// Runs the bid ticket's calculations without a window. The two builders turn short literals into a
// symbol's limits and the ticket's typed fields. Tables of these then go through the order check,
// the arrow arithmetic and the request record, and the last test looks symbols up in a session of
// its own. Each limit is kept both as text and as a number, and both come from one literal so that
// they cannot disagree; an empty step text gives the number 0.
SBidSymbolParams Params(const char* min, const char* step, double max = 100) {
    SBidSymbolParams p;
    p.minText = min;
    p.stepText = step;
    p.minQuantity = atof(min);
    p.quantityStep = atof(step);
    p.maxQuantity = max;
    return p;
}

// Only the four texts are set. The buy, open and closeToday flags keep the struct's defaults, so a
// test whose result depends on them must set them itself.
SBidTicketFields Fields(const char* symbol, const char* type, const char* price, const char* qty) {
    SBidTicketFields f;
    f.symbolText = symbol;
    f.tradeTypeText = type;
    f.priceText = price;
    f.quantityText = qty;
    return f;
}

}  // namespace

// Most rows break several rules at once, and the expected code is that of the first one. The first
// row has every field empty and an unknown symbol, yet it must report the missing symbol.
TEST(BidTicket, ChecksFailInOrder) {
    struct Case {
        SBidTicketFields f;
        // Stands for the result of the symbol lookup, which the caller passes in. It ranks after
        // the price and before the quantity: with both the symbol unknown and the quantity empty,
        // the answer is UNKNOWN.
        bool found;
        const char* min;
        // Steps are counted from the minimum: with 0.5 and 0.1, 0.8 is three steps up and passes,
        // while 0.85 leaves half a step. In binary 0.8 - 0.5 is not exactly three times 0.1, so
        // the check has to round before it takes the remainder. A step of 0.001 already counts as
        // zero.
        const char* step;
        BID_CHECK expected;
    } cases[] = {
        {Fields("", "", "", ""), false, "1", "1", BID_CHECK_NO_SYMBOL},
        {Fields("AU [金]", "", "", ""), false, "1", "1", BID_CHECK_NO_TRADE_TYPE},
        {Fields("AU [金]", "订立", "", ""), false, "1", "1", BID_CHECK_NO_PRICE},
        {Fields("AU [金]", "订立", "300", ""), false, "1", "1", BID_CHECK_UNKNOWN},
        {Fields("AU [金]", "订立", "300", ""), true, "1", "1", BID_CHECK_NO_QUANTITY},
        {Fields("AU [金]", "订立", "300", "3"), true, "1", "1", BID_CHECK_OK},
        {Fields("AU [金]", "订立", "300", "2.5"), true, "1", "1", BID_CHECK_STEP},
        {Fields("AU [金]", "订立", "300", "0.8"), true, "0.5", "0.1", BID_CHECK_OK},
        {Fields("AU [金]", "订立", "300", "0.85"), true, "0.5", "0.1", BID_CHECK_STEP},
        // Below the minimum the remainder takes a's sign: -0.3 off by whole steps passes.
        {Fields("AU [金]", "订立", "300", "0.2"), true, "0.5", "0.1", BID_CHECK_OK},
        {Fields("AU [金]", "订立", "300", "0.25"), true, "0.5", "0.1", BID_CHECK_STEP},
        // After the six: price and quantity must read whole as positive numbers.
        {Fields("AU [金]", "订立", "300", "abc"), true, "0", "1", BID_CHECK_BAD_QUANTITY},
        {Fields("AU [金]", "订立", "300", "0"), true, "0", "1", BID_CHECK_BAD_QUANTITY},
        {Fields("AU [金]", "订立", "300", "-1"), true, "1", "1", BID_CHECK_BAD_QUANTITY},
        {Fields("AU [金]", "订立", "300", "2x"), true, "0", "1", BID_CHECK_BAD_QUANTITY},
        {Fields("AU [金]", "订立", "-5", "3"), true, "1", "1", BID_CHECK_BAD_PRICE},
        {Fields("AU [金]", "订立", "0", "3"), true, "1", "1", BID_CHECK_BAD_PRICE},
        {Fields("AU [金]", "订立", "abc", "3"), true, "1", "1", BID_CHECK_BAD_PRICE},
        {Fields("AU [金]", "订立", "nan", "3"), true, "1", "1", BID_CHECK_BAD_PRICE},
        {Fields("AU [金]", "订立", "inf", "3"), true, "1", "1", BID_CHECK_BAD_PRICE},
        {Fields("AU [金]", "订立", "1e999", "3"), true, "1", "1", BID_CHECK_BAD_PRICE},
        {Fields("AU [金]", "订立", " 300.5 ", "3"), true, "1", "1", BID_CHECK_OK},
        {Fields("AU [金]", "订立", "abc", "2.5"), true, "1", "1", BID_CHECK_STEP},  // the Part's six come first
        {Fields("AU [金]", "订立", "300", "3"), true, "1", "0.001", BID_CHECK_ZERO_STEP},
        {Fields("AU [金]", "订立", "300", "3"), true, "1", "", BID_CHECK_ZERO_STEP},
        {Fields("AU [金]", "订立", "300", "1e300"), true, "1", "1", BID_CHECK_STEP},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckBidOrder(c.f, c.found, Params(c.min, c.step)), c.expected)
            << c.f.quantityText << " min " << c.min << " step " << c.step;
    EXPECT_STREQ(BidCheckText(BID_CHECK_UNKNOWN), "无此交易商品!");
    EXPECT_STRNE(BidCheckText(BID_CHECK_BAD_PRICE), "");
    EXPECT_STRNE(BidCheckText(BID_CHECK_BAD_QUANTITY), "");
    // The caller supplies the opening words and the function appends the minimum and the step.
    EXPECT_EQ(BidStepMessage("数量不符.", Params("0.5", "0.1")), "数量不符.最小交易数量0.5,交易数量步长0.1.");
}

// The sign of delta runs against the value: -1 raises it, 1 lowers it and 0 leaves it alone.
TEST(BidTicket, ArrowsStepAndClamp) {
    // Up adds in single precision, down never goes below one step.
    EXPECT_EQ(PriceAfterArrow(300.1, 0.1, -1), static_cast<double>(300.1f + 0.1f));
    // Proves that the line above can tell the two precisions apart. Near 300 neighbouring floats
    // lie about 0.00003 apart, so the single precision sum differs from the double one.
    EXPECT_NE(PriceAfterArrow(300.1, 0.1, -1), 300.1 + 0.1);
    EXPECT_DOUBLE_EQ(PriceAfterArrow(300.1, 0.1, 1), 300.0);
    EXPECT_DOUBLE_EQ(PriceAfterArrow(0.1, 0.1, 1), 0.1);
    // A price already under one step is lifted by the down arrow, from 0.05 to 0.1.
    EXPECT_DOUBLE_EQ(PriceAfterArrow(0.05, 0.1, 1), 0.1);
    EXPECT_DOUBLE_EQ(PriceAfterArrow(5, 0.1, 0), 5);
    struct Case {
        double q;
        int delta;
        // With minimum 2, step 1 and maximum 10, 9.5 up would be 10.5 and stops at 10, and 2.5
        // down would be 1.5 and stops at 2. A quantity under the minimum rises to it even on the
        // down arrow, as 0.5 does.
        double expected;
    } cases[] = {{3, -1, 4}, {10, -1, 10}, {9.5, -1, 10}, {3, 1, 2}, {1, 1, 2}, {0.5, 1, 2}, {2.5, 1, 2}, {4, 0, 4}};
    const SBidSymbolParams p = Params("2", "1", 10);
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(QuantityAfterArrow(c.q, p, c.delta), c.expected) << c.q << " " << c.delta;
    // Here the minimum is smaller than the step, the reverse of the limits above, so the floor is
    // the step.
    const SBidSymbolParams small = Params("0.5", "1", 10);
    EXPECT_DOUBLE_EQ(QuantityAfterArrow(0.8, small, 1), 1);  // not above one step: the larger of step and minimum
    EXPECT_EQ(QuantityText(2), "2.00");
    // The second argument counts hundred-thousandths: 3456 and 78000 give 3456.78, again in single
    // precision.
    EXPECT_EQ(BoardPickedPrice(3456, 78000), static_cast<double>(3456.0f + 78000.0f / 100000.0f));
}

TEST(BidTicket, RecordCarriesTheTicketsFields) {
    struct Case {
        bool buy, open, closeToday;
        const char* kind;
        // Opening gives kind "1" whatever the side and closeToday say. Closing gives "4" when
        // closeToday is set and "5" otherwise.
        const char* side;
    } cases[] = {{true, true, true, "1", "b"}, {false, false, true, "4", "s"}, {false, false, false, "5", "s"},
                 {false, true, true, "1", "s"}};
    for (const Case& c : cases) {
        SBidTicketFields f = Fields("AU9999 [黄金]", "订立", "385.50", "2.00");
        f.buy = c.buy;
        f.open = c.open;
        f.closeToday = c.closeToday;
        CBidOrderReq r;
        FillBidOrderReq(r, "A10001", f, "AU9999");
        // The symbol column takes the code argument, not the field's text with the bracketed name.
        // Price and quantity go out as typed, so "2.00" must not become "2". Empty columns are
        // compared too, which catches a value written to the wrong place.
        const std::string expected[19] = {"A10001", "1", c.kind, "", "AU9999", "2.00", "2", "385.50", "", "",
                                          "2",      "",  c.side, "1", "",      "",     "",  "",       ""};
        for (int i = 0; i < 19; ++i) EXPECT_EQ(r.col[i], expected[i]) << "field " << i;
    }
}

TEST(BidTicket, SymbolLookupAndTheChartBuffer) {
    CTradeSession s;
    std::vector<CBidSymbolInfoRes> rows(1);
    // The checks below expect the price step from column 10, the maximum from 21 and the step text
    // from 23.
    rows[0].col[0] = "AU9999";
    rows[0].col[1] = "黄金";
    rows[0].col[10] = "0.05";
    rows[0].col[20] = "1";
    rows[0].col[21] = "50";
    rows[0].col[23] = "0.5";
    s.ReplaceSpotSymbols(rows);
    SBidSymbolParams p;
    EXPECT_FALSE(LookupBidSymbol(s, "", p));
    EXPECT_FALSE(LookupBidSymbol(s, "AG", p));
    ASSERT_TRUE(LookupBidSymbol(s, "AU9999", p));
    EXPECT_DOUBLE_EQ(p.priceStep, 0.05);
    EXPECT_DOUBLE_EQ(p.maxQuantity, 50);
    EXPECT_EQ(p.stepText, "0.5");
    // This changes the session and not the p filled earlier, hence the second lookup.
    StoreLiveDecimals(s, "AU9999", 3);
    ASSERT_TRUE(LookupBidSymbol(s, "AU9999", p));
    EXPECT_EQ(p.liveDecimals, 3);
    char b[11];
    SpotSelectBuffer("AU9999", b);
    // Comparing all 11 bytes, not just up to the first zero, shows that the rest of the buffer is
    // cleared.
    EXPECT_EQ(std::string(b, 11), std::string("AU9999\0\0\0\0\0", 11));
    // A longer code is cut to ten characters so that the last byte stays zero.
    SpotSelectBuffer("ABCDEFGHIJKLMN", b);
    EXPECT_EQ(std::string(b, 11), std::string("ABCDEFGHIJ\0", 11));
}
