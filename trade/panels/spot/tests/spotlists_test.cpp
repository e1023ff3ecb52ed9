// The list pages' rows: code tables, skipped symbols, totals from 1e-8, floating P/L across
// quote blocks with its colours and the stored total, and the history ranges' dates.
#include "spotlistrows.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "spot_grid.h"
#include "tradehelpers.h"
#include "tradesession.h"

using namespace trade;

namespace {

// Fills in-memory grids from the session's reports and compares texts, totals and colours. The
// fixture uses the process-wide session, so it empties the tables before and after each test. For
// live positions the order is Refresh to build the rows, Push to apply a quote block to the
// session, then OnQuotesUpdated with the codes that block reported. The page also writes its
// floating total into the session's funds, which the tests read back. Code tables and date ranges
// are tested without the fixture.
const STotalStyle kTotal{"合计", 0xFF00FF00u};

// The decimals set how prices are printed and the unit multiplies the floating P/L.
CBidSymbolInfoRes Symbol(const char* code, const char* decimals, const char* unit) {
    CBidSymbolInfoRes s;
    s.col[0] = code;
    s.col[1] = "名";
    s.col[CBidSymbolInfoRes::COL_DECIMALS] = decimals;
    s.col[CBidSymbolInfoRes::COL_UNIT] = unit;
    return s;
}

// Names only the columns a test cares about; the others stay empty. Orders, deals, positions and
// position history all use this record type.
COrderLst Row(std::initializer_list<std::pair<int, const char*>> cols) {
    COrderLst r;
    for (const auto& c : cols) r.col[c.first] = c.second;
    return r;
}

// One 32-byte quote record: code, decimals at 11, prices at 12, 24 and 28.
std::string Quote(const char* code, int decimals, uint32_t p1, uint32_t p2 = 0, uint32_t p3 = 0) {
    // Starting from zeros ends the code and leaves unset prices at 0. A code must stay under 11
    // characters, or the decimals byte overwrites its end.
    std::string r(32, '\0');
    memcpy(&r[0], code, strlen(code));
    r[11] = static_cast<char>(decimals);
    // Prices are integers without their decimal point: 10300 with 2 decimals means 103.00.
    memcpy(&r[12], &p1, 4);
    memcpy(&r[24], &p2, 4);
    memcpy(&r[28], &p3, 4);
    return r;
}

struct SpotListsFixture : ::testing::Test {
    CTradeSession& s = *CTradeSession::Instance();
    CHostAttributes& host = CHostAttributes::Instance();
    void SetUp() override {
        s.ReplaceSpotSymbols({});  // no live prices left from elsewhere
        s.ReplaceSpotSymbols({Symbol("AU", "2", "10"), Symbol("AG", "3", "1")});
        s.bidOrders.Clear();
        s.spotDeals.Clear();
        s.spotPositions.Clear();
        s.positionHistory.Clear();
        s.funds.Reset();
    }
    // The session outlives the test, so the tables are emptied again and then the symbols go as
    // well.
    void TearDown() override {
        SetUp();
        s.ReplaceSpotSymbols({});
    }
    void Push(const std::string& block) {
        std::vector<std::string> codes;
        s.ApplyQuoteBlock(codes, block.data(), block.size());
        // Holds the codes of the latest block only, ready for OnQuotesUpdated.
        pushed = codes;
    }
    std::vector<std::string> pushed;
};

}  // namespace

TEST(SpotCodes, OnlyTheExactOneCharacterCodeMatches) {
    struct Case {
        // One table serves all the functions through a pointer. A code without an entry comes back
        // unchanged, and "10" must not be read as "1". SideText differs: whatever is not exactly
        // "b" is a sale, even "B" and "bb".
        std::string (*f)(const std::string&);
        const char* in;
        const char* out;
    } cases[] = {{OrderTypeText, "1", "市价单"},   {OrderTypeText, "2", "限价单"},  {OrderTypeText, "10", "10"},
                 {OrderTypeText, "3", "3"},        {OpenCloseText, "3", "交收"},    {OpenCloseText, "5", "平昨仓"},
                 {OpenCloseText, "6", "6"},        {OperationText, "9", "结算斩仓"}, {OperationText, "0", "0"},
                 {OrderStatusText, "6", "部分撤单"}, {OrderStatusText, "7", "7"},   {OrderStatusText, "12", "12"},
                 {OrderStatusText, "", ""},        {HistoryKindText, "1", "1"},     {HistoryKindText, "4", "转今仓"},
                 {YesterdayText, "1", "昨仓"},     {YesterdayText, "2", "今仓"},    {YesterdayText, "3", "3"},
                 {SideText, "b", "买"},            {SideText, "B", "卖"},           {SideText, "bb", "卖"}};
    for (const Case& c : cases) EXPECT_EQ(c.f(c.in), c.out) << c.in;
}

TEST_F(SpotListsFixture, OrdersSkipUnknownSymbolsAndTotalLast) {
    CVectorGrid g(13, kTotal.text);
    FillBidOrderRows(s, g, kTotal);
    // Without any order the total row is still there, showing zeros.
    ASSERT_EQ(g.RowCount(), 1);
    EXPECT_EQ(g.At(0, 0), "合计");
    EXPECT_EQ(g.At(0, 7), "0.00");
    EXPECT_EQ(g.At(0, 8), "0.00");
    // The first order has every shown column filled. The second has a symbol the session does not
    // know, and the third has a quantity that is no number and codes without an entry.
    s.bidOrders.Replace({Row({{3, "101"}, {4, "AU"}, {5, "2"}, {7, "3"}, {8, "385.5"}, {13, "b"}, {15, "2"},
                              {16, "1"}, {18, "1"}, {19, "77"}, {21, "1"}, {12, "09:30:00"}, {23, "op"}}),
                         Row({{3, "102"}, {4, "XX"}, {15, "100"}, {16, "100"}}),
                         Row({{3, "99"}, {4, "AG"}, {5, "10"}, {7, "4"}, {8, "4.1"}, {13, "s"}, {15, "abc"},
                              {16, "0.5"}, {18, "7"}, {21, "12"}})});
    FillBidOrderRows(s, g, kTotal);
    ASSERT_EQ(g.RowCount(), 3);
    const std::vector<std::string> first = {"101", "09:30:00", "AU", "限价单", "买", "交收", "385.50", "2.00",
                                            "1.00", "普通下单", "77.00", "未成交", "op"};
    EXPECT_EQ(g.rows[0].text, first);
    // AG has three decimals, so 4.1 prints as 4.100. The quantity "abc" counts as 0.
    const std::vector<std::string> second = {"99", "", "AG", "10", "卖", "平今仓", "4.100", "0.00", "0.50", "12",
                                             "0.00", "7", ""};
    EXPECT_EQ(g.rows[1].text, second);
    EXPECT_EQ(g.At(2, 0), "合计");
    EXPECT_EQ(g.At(2, 7), "2.00");
    // 1 + 0.5 = 1.50: the 100 of the unknown symbol is in neither the rows nor the sums.
    EXPECT_EQ(g.At(2, 8), "1.50");
    EXPECT_EQ(g.Colour(2, 7), kTotal.colour);
    EXPECT_EQ(g.Colour(0, 7), 0u);
}

TEST_F(SpotListsFixture, DealsSumFourColumnsWithSymbolDecimals) {
    // Two deals share order number 7 and differ in column 27. Both must keep a row of their own.
    s.spotDeals.Replace({Row({{3, "7"}, {27, "D1"}, {4, "AG"}, {13, "b"}, {7, "1"}, {8, "4.1"}, {15, "2"},
                              {20, "4.123"}, {16, "2"}, {29, "0.3"}, {30, "-1.5"}, {19, "8"}}),
                         Row({{3, "7"}, {27, "D2"}, {4, "AG"}, {13, "b"}, {7, "6"}, {16, "1"}, {29, "x"}}),
                         Row({{3, "8"}, {27, "D3"}, {4, "ZZ"}, {16, "50"}})});
    CVectorGrid g(14, kTotal.text);
    FillDealRows(s, g, kTotal);
    ASSERT_EQ(g.RowCount(), 3);
    EXPECT_EQ(g.At(0, 9), "4.123");
    EXPECT_EQ(g.At(0, 11), "0.300");
    EXPECT_EQ(g.At(0, 7), "2.00");
    EXPECT_EQ(g.At(1, 5), "6");
    EXPECT_EQ(g.At(1, 11), "0.000");
    // The total prints two decimals although the AG rows use three. Column 10 is 2 + 1 = 3.00
    // without the 50 of the unknown ZZ, and column 11 is 0.3 plus 0 for the unreadable "x".
    const std::vector<std::string> total = {"合计", "", "", "", "", "", "", "2.00", "", "", "3.00", "0.30", "-1.50",
                                            ""};
    EXPECT_EQ(g.rows[2].text, total);
}

TEST_F(SpotListsFixture, FloatingProfitFollowsTheQuoteBlocks) {
    // A buy and a sale of AU with the same quantity, an AG row with a capital "B", and CU, which
    // the session does not know.
    s.spotPositions.Replace({Row({{3, "1"}, {4, "AU"}, {13, "b"}, {36, "100"}, {37, "2"}, {16, "2"}}),
                             Row({{3, "2"}, {4, "AU"}, {13, "s"}, {36, "104"}, {37, "2"}, {16, "2"}}),
                             Row({{3, "3"}, {4, "AG"}, {13, "B"}, {36, "5"}, {37, "1"}, {16, "1"}, {39, "1"}}),
                             Row({{3, "4"}, {4, "CU"}, {13, "b"}, {36, "5"}, {37, "9"}})});
    CVectorGrid g(19, kTotal.text);
    CSpotPositionRows page(0, s, host, g);
    page.Refresh(kTotal);
    ASSERT_EQ(g.RowCount(), 4);
    // Sorted on the order number, descending; no live price yet.
    EXPECT_EQ(g.At(0, 0), "3");
    EXPECT_EQ(g.At(0, 17), "昨仓");
    for (int r = 0; r < 3; ++r) {
        // Without a live price the row shows dashes and no P/L; counting the price as 0 would show
        // a large false loss or gain.
        EXPECT_EQ(g.At(r, 14), "--");
        EXPECT_EQ(g.At(r, 15), "0.00");
    }
    EXPECT_EQ(g.At(3, 15), "0.00");
    // 2 + 2 + 1 = 5.00, without the 9 of CU.
    EXPECT_EQ(g.At(3, 12), "5.00");
    EXPECT_EQ(s.CopyFunds().col[CFundsRes::COL_SPOT_FLOATING], "0.00");

    // At 103 with unit 10 the buy at 100 earns (103 - 100) * 2 * 10 = 60 and the sale at 104 earns
    // (104 - 103) * 2 * 10 = 20.
    Push(Quote("AU", 2, 10300));
    page.OnQuotesUpdated(pushed);
    EXPECT_EQ(g.At(1, 14), "103.00");
    EXPECT_EQ(g.At(1, 15), "20.00");  // "2": the sell at 104
    EXPECT_EQ(g.At(2, 15), "60.00");
    EXPECT_EQ(g.At(0, 15), "0.00");   // AG untouched
    EXPECT_EQ(g.At(3, 15), "80.00");
    EXPECT_EQ(s.CopyFunds().col[CFundsRes::COL_SPOT_FLOATING], "80.00");
    EXPECT_EQ(g.Colour(2, 15), RiseColour(host));
    EXPECT_EQ(g.Colour(0, 15), FlatColour(host));
    EXPECT_EQ(g.Colour(3, 15), kTotal.colour);

    // The price colour compares texts: "99.00" is above "103.00".
    Push(Quote("AU", 2, 9900) + Quote("AG", 3, 5500));
    page.OnQuotesUpdated(pushed);
    EXPECT_EQ(g.At(1, 14), "99.00");
    EXPECT_EQ(g.Colour(1, 14), RiseColour(host));
    // At 99 the buy loses 1 * 2 * 10 = 20 and the sale gains 5 * 2 * 10 = 100. AG, sold at 5 and
    // now 5.5, loses 0.50, so the total is 79.50.
    EXPECT_EQ(g.At(2, 15), "-20.00");
    EXPECT_EQ(g.Colour(2, 15), FallColour(host));
    EXPECT_EQ(g.At(1, 15), "100.00");
    EXPECT_EQ(g.At(0, 14), "5.500");
    EXPECT_EQ(g.At(0, 15), "-0.50");  // "B" is a sale
    EXPECT_EQ(g.At(3, 15), "79.50");
    // The same price again matches the text already shown, so the colour goes back to flat.
    Push(Quote("AU", 2, 9900));
    page.OnQuotesUpdated(pushed);
    EXPECT_EQ(g.Colour(1, 14), FlatColour(host));
    // A block of other symbols still rewrites the totals.
    s.funds.Reset();
    Push(Quote("PT", 2, 1));
    page.OnQuotesUpdated(pushed);
    EXPECT_EQ(s.CopyFunds().col[CFundsRes::COL_SPOT_FLOATING], "79.50");
    EXPECT_EQ(g.RowCount(), 4);

    // The user sorts the list: the rows keep their own P/L.
    std::swap(g.rows[0], g.rows[2]);
    Push(Quote("AU", 2, 10300));
    page.OnQuotesUpdated(pushed);
    EXPECT_EQ(g.At(0, 0), "1");
    EXPECT_EQ(g.At(0, 15), "60.00");
    EXPECT_EQ(g.At(1, 15), "20.00");
    EXPECT_EQ(g.At(2, 15), "-0.50");
    // The two AU positions are equal and opposite, so together they give 80 at any price. That is
    // why the total is again 79.50 and only the single rows show the move.
    EXPECT_EQ(g.At(3, 15), "79.50");
    Push(Quote("AU", 2, 9900));
    page.OnQuotesUpdated(pushed);
    std::swap(g.rows[0], g.rows[2]);

    // A refresh keeps the live prices that the map holds.
    page.Refresh(kTotal);
    EXPECT_EQ(g.At(3, 15), "79.50");
    std::string sym, qty;
    int buy = 0;
    // After the refresh the rows are sorted again, so row 2 is the AU buy with order number "1".
    page.SelectedPosition(2, sym, buy, qty);
    EXPECT_EQ(sym, "AU");
    EXPECT_EQ(buy, 1);
    EXPECT_EQ(qty, "2.00");
    // A row of -1, as when nothing is selected, gives an empty symbol and buy as 1.
    page.SelectedPosition(-1, sym, buy, qty);
    EXPECT_EQ(sym, "");
    EXPECT_EQ(buy, 1);

    // Logout: nothing remains, and a quote writes no total.
    page.Clear();
    // AU is still a known symbol here, so the quote does reach the page, which must not bring back
    // a total row.
    Push(Quote("AU", 2, 10000));
    page.OnQuotesUpdated(pushed);
    EXPECT_EQ(g.RowCount(), 0);
}

TEST_F(SpotListsFixture, HistoryModeShowsNoLivePriceAndStoresNothing) {
    s.positionHistory.Replace({Row({{3, "1"}, {4, "AU"}, {13, "b"}, {38, "12.5"}, {16, "2"}, {33, "2"}, {19, "9"},
                                    {39, "2"}, {35, "3"}, {22, "备"}}),
                               Row({{3, "2"}, {4, "AU"}, {38, "x"}, {16, "1"}})});
    // A live AU price is in the session before the page exists, so its absence from the rows is
    // the page's doing.
    Push(Quote("AU", 2, 10300));
    CVectorGrid g(18, kTotal.text);
    // The first argument chooses the mode: 1 reads positionHistory into 18 columns, 0 reads
    // spotPositions into 19.
    CSpotPositionRows page(1, s, host, g);
    page.Refresh(kTotal);
    page.OnQuotesUpdated(pushed);
    ASSERT_EQ(g.RowCount(), 3);
    // Order "2" sorts first. Its missing numbers and the "x" print as 0.00, missing codes stay
    // empty, and an empty side reads as a sale.
    const std::vector<std::string> first = {"2", "", "0.00", "1.00", "", "", "0.00", "0.00", "", "AU", "卖", "0.00",
                                            "0.00", "0.00", "0.00", "", "", ""};
    EXPECT_EQ(g.rows[0].text, first);
    EXPECT_EQ(g.At(1, 14), "9.00");
    EXPECT_EQ(g.At(1, 15), "今仓");
    EXPECT_EQ(g.At(1, 16), "交收");
    EXPECT_EQ(g.At(1, 17), "备");
    // 12.5 plus 0 for the "x" gives 12.50.
    EXPECT_EQ(g.At(2, 13), "12.50");
    EXPECT_EQ(g.At(2, 3), "3.00");
    EXPECT_EQ(g.At(2, 7), "2.00");
    // SetUp reset the funds, so an empty text shows that history mode wrote nothing, not even a
    // zero.
    EXPECT_EQ(s.CopyFunds().col[CFundsRes::COL_SPOT_FLOATING], "");
}

TEST(SpotRanges, HistoryCommandsAskForTheirDates) {
    // A fixed zone gives the same local date on every machine, and tzset makes the C library take
    // it up.
    setenv("TZ", "UTC", 1);
    tzset();
    struct Case {
        int command;
        const char* now;  // local date
        POSITION_RANGE_REQUEST kind;
        // 32827 starts at the first day of the current month. 32828 goes two months further back
        // and must cross the year: January 2026 gives November 2025 and February gives December.
        const char* start;
    } cases[] = {{32825, "2026-03-15", RANGE_REQUEST_POSITIONS, ""},
                 {32826, "2026-03-15", RANGE_REQUEST_HISTORY, "2000-01-01"},
                 {32827, "2026-03-15", RANGE_REQUEST_HISTORY, "2026-03-01"},
                 {32828, "2026-03-15", RANGE_REQUEST_HISTORY, "2026-01-01"},
                 {32828, "2026-01-31", RANGE_REQUEST_HISTORY, "2025-11-01"},
                 {32828, "2026-02-01", RANGE_REQUEST_HISTORY, "2025-12-01"},
                 {32829, "2026-02-01", RANGE_REQUEST_NONE, ""}};
    for (const Case& c : cases) {
        struct tm t = {};
        sscanf(c.now, "%d-%d-%d", &t.tm_year, &t.tm_mon, &t.tm_mday);
        // sscanf stores the full year and a month from 1, while struct tm counts years from 1900
        // and months from 0.
        t.tm_year -= 1900;
        t.tm_mon -= 1;
        // Noon keeps the date clear of either midnight.
        t.tm_hour = 12;
        std::string start, end;
        EXPECT_EQ(PositionRangeRequest(c.command, mktime(&t), start, end), c.kind) << c.command;
        // Start is checked for every command, so those that ask for no history must leave it
        // empty.
        EXPECT_EQ(start, c.start) << c.command << " " << c.now;
        if (c.kind == RANGE_REQUEST_HISTORY) {
            EXPECT_EQ(end, c.now);
        }
    }
}
