/*
 * Checks how order and fund log records become the text rows of the history page, and how a chosen
 * period becomes a start date. The row tests feed hand-made records through a stub symbol lookup
 * and a stub text table, so no session or window is needed. The date tests pass the current moment
 * in as an argument and fix the time zone first, because the results are local calendar dates.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "historyperiod.h"
#include "historyrows.h"

using namespace trade;

namespace {

// Returns the id itself as text, so an expectation such as "T1034" shows which table entry was
// asked for. Expected texts without the T do not come from the table.
class Texts : public ITradeTexts {
public:
    std::string GetText(int id) const override { return "T" + std::to_string(id); }
};

// The order number is made from the time, so records with different times have different numbers.
// Columns not set here stay empty, which several expectations rely on.
CFindOrderRes Order(const std::string& symbol, const std::string& qty, const std::string& filled,
                    const std::string& status, const std::string& time) {
    CFindOrderRes r;
    r.col[3] = "N" + time;
    r.col[5] = symbol;
    r.col[6] = "1";
    r.col[15] = "b";
    r.col[17] = qty;
    r.col[18] = filled;
    r.col[19] = time;
    r.col[25] = status;
    return r;
}

// Knows two symbols with different decimals, 0 for AG and 2 for AU. For other codes it returns
// false and leaves the output alone; such orders get no row.
bool Lookup(const std::string& code, SHistorySymbol& out) {
    if (code != "AG" && code != "AU") return false;
    out.decimals = code == "AG" ? 0 : 2;
    out.name = code == "AG" ? "白银" : "黄金";
    return true;
}

// Local midnight-ish times of given dates in the zone the test sets.
std::time_t At(int y, int m, int d, int hour = 10) {
    std::tm tm{};
    // The tm structure counts years from 1900 and months from 0, so 2026-12-13 goes in as 126, 11,
    // 13.
    tm.tm_year = y - 1900;
    tm.tm_mon = m - 1;
    tm.tm_mday = d;
    tm.tm_hour = hour;
    // A negative value lets mktime work out itself whether summer time applies.
    tm.tm_isdst = -1;
    return std::mktime(&tm);
}

// Fixes the zone for the whole process, so the dates do not depend on the machine's setting.
class HistoryDates : public testing::Test {
protected:
    void SetUp() override {
        // UTC+8 to both C run times we build for.
        static char tz[] = "TZ=CST-8";
        // putenv may keep the pointer instead of a copy, so the buffer is static and outlives the
        // call. tzset then makes the C library read the new value.
        putenv(tz);
        tzset();
    }
};

}  // namespace

// The first two orders have the same 5 and 3, yet only the one with status 2 gets brackets. XX is
// unknown, which leaves three rows and the total.
TEST(HistoryRows, OrderHistoryBracketsKindsBlanksAndTotals) {
    std::vector<CFindOrderRes> recs;
    recs.push_back(Order("AG", "5", "3", "2", "2026-01-02 10:00:00"));  // partly filled
    recs.back().col[42] = "1";
    recs.back().col[9] = "0";     // stop loss 0: blank
    recs.back().col[10] = "1e-9"; // take profit near 0: blank
    recs.push_back(Order("AG", "5", "3", "1", "2026-01-03 10:00:00"));  // pending: no brackets
    recs.push_back(Order("XX", "9", "9", "2", "2026-01-04 10:00:00"));  // unknown symbol
    recs.push_back(Order("AU", "2", "2", "2", "2026-01-05 10:00:00"));
    recs.back().col[6] = "2";
    recs.back().col[14] = "PENDING-TIME";
    recs.back().col[15] = "s";
    recs.back().col[21] = "4200.456";
    recs.back().col[33] = "1.5";
    recs.back().col[39] = "-2.25";

    const auto rows = BuildOrderHistoryRows(recs, Lookup, Texts());
    ASSERT_EQ(rows.size(), 4u);
    const auto& a = rows[0].cells;
    EXPECT_EQ(a[3], "[5.00]");
    EXPECT_EQ(a[7], "[3.00]");
    EXPECT_EQ(a[18], "建仓");
    EXPECT_EQ(a[13], "");
    EXPECT_EQ(a[14], "");
    EXPECT_EQ(a[2], "T1034");
    EXPECT_EQ(a[5], "白银");
    const auto& b = rows[1].cells;
    EXPECT_EQ(b[3], "5.00");
    EXPECT_EQ(b[7], "3.00");
    EXPECT_EQ(b[18], "挂单");
    const auto& c = rows[2].cells;
    EXPECT_EQ(c[1], "PENDING-TIME");  // order type 2 takes its time from tag 8060
    EXPECT_EQ(c[2], "T1033");
    // AU has two decimals, so 4200.456 is rounded to 4200.46.
    EXPECT_EQ(c[8], "4200.46");
    EXPECT_EQ(c[18], "其他");
    const auto& t = rows[3];
    EXPECT_TRUE(t.total);
    EXPECT_EQ(t.cells[0], "T1139");
    EXPECT_EQ(t.cells[3], "7.00");  // 5 (pending) + 2; the partly filled order is left out
    // The filled total leaves out no row: 3 + 3 + 2 would be 8, so the partly filled order's 3 is
    // not in it, only 3 + 2.
    EXPECT_EQ(t.cells[7], "5.00");
    EXPECT_EQ(t.cells[11], "1.50");
    EXPECT_EQ(t.cells[15], "-2.25");
    // No record has a value for this column, and its total reads "0.00" instead of staying blank.
    EXPECT_EQ(t.cells[16], "0.00");
}

// With first code 2 the second code selects the text; an empty or unknown first code gives an
// empty text. A fund log code that is not known is shown as it is, and codes match as a whole, so
// "10" is not taken for "1".
TEST(HistoryRows, OrderKindsAndFundLogTypes) {
    Texts tx;
    EXPECT_EQ(OrderKindText("2", "2", tx), "平仓");
    EXPECT_EQ(OrderKindText("2", "3", tx), "交割");
    EXPECT_EQ(OrderKindText("3", "", tx), "T1107");
    EXPECT_EQ(OrderKindText("4", "", tx), "T1140");
    EXPECT_EQ(OrderKindText("", "1", tx), "");
    EXPECT_EQ(OrderKindText("9", "1", tx), "");
    struct { const char* code; const char* want; } cases[] = {
        {"1", "T1054"}, {"3", "T1053"}, {"G", "T1242"}, {"J", "T2086"}, {"R", "T2082"},
        {"a", "交收保证金"}, {"c", "交收违约金"}, {"S", "S"}, {"10", "10"}, {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(FundLogTypeText(c.code, tx), c.want) << c.code;
}

// The amount "abc" counts as zero, so the total stays 100.50, and the empty balance is shown as
// "0.00". The unknown type Z does not drop its record.
TEST(HistoryRows, FundLogKeepsEveryRecordInOrder) {
    std::vector<CFundsLogRes> recs(2);
    recs[0].col[3] = "2026-01-02";
    recs[0].col[4] = "100.5";
    recs[0].col[6] = "1";
    recs[1].col[3] = "2026-01-01";
    recs[1].col[4] = "abc";
    recs[1].col[6] = "Z";
    recs[1].col[8] = "remark";
    const auto rows = BuildFundLogRows(recs, Texts());
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].cells, (std::vector<std::string>{"2026-01-02", "100.50", "0.00", "T1054", ""}));
    EXPECT_EQ(rows[1].cells, (std::vector<std::string>{"2026-01-01", "0.00", "0.00", "Z", "remark"}));
    EXPECT_EQ(rows[2].cells[1], "100.50");
    EXPECT_TRUE(rows[2].total);
}

// Item 2 goes back to Monday, but a Sunday stays where it is. Items 3, 4 and 5 give the first day
// of this month, of the month two back and of the month five back, so March 2026 with item 5 gives
// October 2025.
TEST_F(HistoryDates, PeriodStartDates) {
    struct { std::time_t now; int item; SLocalDate want; } cases[] = {
        {At(2026, 12, 13), 2, {2026, 12, 13}},  // Sunday: that Sunday
        {At(2026, 12, 14), 2, {2026, 12, 14}},  // Monday
        {At(2026, 12, 17), 2, {2026, 12, 14}},  // Thursday
        {At(2026, 1, 1), 2, {2025, 12, 29}},    // the week began last year
        {At(2026, 3, 2), 1, {2026, 2, 27}},     // three days back across a month
        {At(2026, 3, 9), 3, {2026, 3, 1}},
        {At(2026, 1, 9), 4, {2025, 11, 1}},
        {At(2026, 2, 9), 4, {2025, 12, 1}},
        {At(2026, 3, 9), 5, {2025, 10, 1}},
        {At(2026, 6, 9), 5, {2026, 1, 1}},
        {At(2026, 6, 9), 0, {2026, 6, 9}},
        {At(2026, 6, 9, 0), 6, {2026, 6, 9}},
    };
    for (const auto& c : cases) {
        SLocalDate d;
        ASSERT_TRUE(PeriodStartDate(c.item, c.now, d));
        EXPECT_EQ(FormatQueryDate(d), FormatQueryDate(c.want)) << "item " << c.item;
    }
    // A custom period has no start to compute: the call returns false and must leave the caller's
    // date untouched.
    SLocalDate keep{1999, 1, 1};
    EXPECT_FALSE(PeriodStartDate(PERIOD_CUSTOM, At(2026, 6, 9), keep));
    EXPECT_EQ(keep, (SLocalDate{1999, 1, 1}));
}

TEST_F(HistoryDates, CommandRanges) {
    EXPECT_EQ(FormatQueryDate(RangeStartDate(RANGE_ALL, At(2026, 6, 9))), "2000-01-01");
    EXPECT_EQ(FormatQueryDate(RangeStartDate(RANGE_THIS_MONTH, At(2026, 6, 9))), "2026-06-01");
    // Three months include the current one, so January leads to November. Taking the 31st along
    // would give a day November lacks; the result is the first of the month.
    EXPECT_EQ(FormatQueryDate(RangeStartDate(RANGE_THREE_MONTHS, At(2026, 1, 31))), "2025-11-01");
    EXPECT_EQ(FormatQueryDate(RangeStartDate(RANGE_THREE_MONTHS, At(2026, 2, 1))), "2025-12-01");
    // Midnight in UTC+8 is still June 8 in UTC, so this fails if the date is not taken in local
    // time.
    EXPECT_EQ(FormatQueryDate(LocalDateOf(At(2026, 6, 9, 0))), "2026-06-09");
}
