// The spot quote records from list rows, row pushes and day resets.
#include <gtest/gtest.h>

#include "chartreply.h"
#include "spotquotemap.h"

namespace {

// Plays the catalogue's part as the callback: -1 says that the code is unknown, while 0 is a valid
// number of decimals, so the two must not be confused.
int CatalogDecimals(const char* code) { return std::string(code) == "XX" ? -1 : (std::string(code) == "CU" ? 0 : 2); }

// Derives the prices from last and reference with different offsets, so that a field copied to the
// wrong place shows. For 100050 and 100000 the previous close is 99999, the open 100001, the high
// 100055 and the low 99995.
SChartListRow Row(const char* code, uint32_t last, uint32_t reference, SDepthItem best) {
    SChartListRow r = {};
    r.symbol.code = code;
    r.quote.last = last;
    r.quote.reference = reference;
    r.quote.preClose = reference - 1;
    r.quote.open = reference + 1;
    r.quote.high = last + 5;
    r.quote.low = reference - 5;
    r.quote.curVolume = 300;
    r.quote.totalVolume = 12345;
    r.quote.totalAmount = 99;
    r.best = best;
    return r;
}

TEST(SpotQuoteMapTest, ListRowsPushesAndResetsKeepOneRecordPerKnownCode) {
    std::map<CString, SSpotQuoteRecord> records;
    SChartReply list;
    list.type = CHART_SYMBOL_LIST;
    list.list.rows = {Row("AU", 100050, 100000, {100040, 200, 100060, 300}), Row("XX", 1, 1, {}),
                      Row("CU", 70010, 70000, {})};
    // The result names the codes that got a new record, in row order.
    EXPECT_EQ(ApplySpotReply(records, list, CatalogDecimals), (std::vector<CString>{"AU", "CU"}))
        << "a code the catalogue lacks is left out";
    ASSERT_EQ(records.size(), 2u);
    const SSpotQuoteRecord& au = records["AU"];
    EXPECT_EQ(au.decimals, 2);
    EXPECT_STREQ(au.code, "AU");
    EXPECT_EQ(au.last, 100050u);
    EXPECT_EQ(au.prevSettle, 100000u);
    EXPECT_EQ(au.prevClose, 99999u);
    EXPECT_EQ(au.open, 100001u);
    EXPECT_EQ(au.lastVolume, 300u);
    EXPECT_EQ(au.totalVolume, 12345);
    EXPECT_EQ(au.depth, 1);
    // The best level is given as bid price, bid volume, ask price and ask volume, so 300 is its
    // last number.
    EXPECT_EQ(au.askVolume, 300u);
    EXPECT_EQ(records["CU"].depth, 0) << "an empty best level is no depth";

    // A push moves the last price and widens the day's range; a known code is not added again.
    SChartReply push;
    push.type = CHART_ROW_PUSH;
    push.rowPush.symbol.code = "AU";
    push.rowPush.figures.quote.last = 100100;
    push.rowPush.figures.quote.totalVolume = 12400;
    EXPECT_TRUE(ApplySpotReply(records, push, CatalogDecimals).empty());
    EXPECT_EQ(records["AU"].last, 100100u);
    // The list row left the high at 100055, so a last price of 100100 raises it; the low of 99995
    // is already lower and stays.
    EXPECT_EQ(records["AU"].high, 100100u);
    EXPECT_EQ(records["AU"].low, 99995u);
    EXPECT_EQ(records["AU"].totalVolume, 12400);
    // This push has no best level, so the depth from the list row is dropped and not kept.
    EXPECT_EQ(records["AU"].depth, 0);

    // A day reset keeps the settlement, takes yesterday's close and the order quantity, and
    // clears the day's figures.
    SChartReply reset;
    reset.type = CHART_ROW_RESET;
    reset.rowReset.symbol.code = "AU";
    reset.rowReset.preClose = 100100;
    reset.rowReset.stock = 5000;
    ApplySpotReply(records, reset, CatalogDecimals);
    const SSpotQuoteRecord& after = records["AU"];
    EXPECT_EQ(after.prevClose, 100100u);
    // The settlement still comes from the list row, since the reset sets only the close and the
    // quantity.
    EXPECT_EQ(after.prevSettle, 100000u);
    EXPECT_EQ(after.orderQuantity, 5000);
    EXPECT_EQ(after.last, 0u);
    EXPECT_EQ(after.open, 0u);
    EXPECT_EQ(after.totalVolume, 0);
    // Clearing the day's figures must spare what identifies the record.
    EXPECT_STREQ(after.code, "AU");
    EXPECT_EQ(after.decimals, 2);
}

TEST(SpotQuoteMapTest, OnlyTheTableRepliesRebuildIt) {
    // These four are the types for which the catalogue sends its notice to the spot window.
    for (int type : {672, 2976, 6910, 6911}) EXPECT_TRUE(IsSpotTableReply(type)) << type;
    for (int type : {416, 673, 2977, 6656, 0}) EXPECT_FALSE(IsSpotTableReply(type)) << type;
}

}  // namespace
