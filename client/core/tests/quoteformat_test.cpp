/*
 * Pins the text forms of prices, times and dates, and the ranking of integers, through fixed
 * inputs that include malformed ones.
 */
#include <gtest/gtest.h>

#include <vector>

#include "clientcommon.h"
#include "quoteformat.h"

namespace {

TEST(QuoteFormatTest, PricesTimesAndDates) {
    EXPECT_EQ(FormatPriceDecimals(12.345, 0), "12");
    // Seven decimals are not honoured and format as none.
    EXPECT_EQ(FormatPriceDecimals(12.345, 7), "12");
    EXPECT_EQ(FormatPriceDecimals(12.5, 2), "12.50");
    EXPECT_EQ(FormatHourMinute(2400), "24:00");
    EXPECT_EQ(FormatHourMinute(930), "09:30");
    // Above 2400 the number is read as hhmmss.
    EXPECT_EQ(FormatHourMinute(2401), "00:24:01");
    EXPECT_EQ(FormatQuoteTime(2290930, 1), "02/29 09:30");
    // Day 0 becomes the month's last day.
    EXPECT_EQ(FormatQuoteTime(20170200, 101), "2017/02/28/二");
    EXPECT_EQ(FormatQuoteTime(20261217, 101), "2026/12/17/四");
    EXPECT_EQ(FormatQuoteTime(1330930, 1), "");
    EXPECT_EQ(FormatQuoteTime(20170233, 101), "");
    EXPECT_EQ(FormatDateTime(9999999999LL, 0), "");
    EXPECT_EQ(FormatDateTime(20160105093000LL, 0), "09:30");
    EXPECT_EQ(FormatDateTime(20160105093000LL, 1), "2016/01/05");
    EXPECT_EQ(FormatDateTime(20160105093000LL, 2), "2016/01/05 09:30");
    EXPECT_EQ(FormatDateTime(20160105093000LL, 3), "");
    EXPECT_EQ(DaysInMonth(1900, 2), 28);
    EXPECT_EQ(DaysInMonth(2000, 2), 29);
}

// Each value is replaced by its rank from 0: 30, 10, 20 gives 2, 0, 1. Equal values rank in input
// order, and -1 ranks last, even after 150.
TEST(QuoteFormatTest, RankOrder) {
    struct Case {
        std::vector<int> in, out;
    } cases[] = {{{30, 10, 20}, {2, 0, 1}}, {{5, 5, 1}, {1, 2, 0}}, {{}, {}}, {{150, 3, -1}, {1, 0, 2}}};
    for (Case& c : cases) {
        RankOrder(c.in);
        EXPECT_EQ(c.in, c.out);
    }
}

}  // namespace
