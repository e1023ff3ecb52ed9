/*
 * Pins how list replies become record rows: which tag feeds each column, how repeated tags are
 * split into rows, and what price decimals and a spot-symbol reset come out as. The table test
 * reads only the static kTags arrays and compares them with literal numbers, so a shifted column
 * shows up there. The row tests parse '|' text into a FixReply with ParseOk and pass it to the
 * fill functions with a row index counted from zero.
 */
#include "traderecords.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "session_test_util.h"

using namespace trade;

namespace {
using sessiontest::Soh;
// A parse failure is only an EXPECT, so the test goes on with the reply as the parser left it.
FixReply ParseOk(const std::string& text) {
    FixReply r;
    std::string body = Soh(text), err;
    EXPECT_EQ(ParseFixMessage(body.data(), body.size(), r, err), 0) << err;
    return r;
}
// Columns listed in unfilled must hold tag 0 and skip the duplicate check, where several zeros
// would collide. Every other column needs a positive tag that no earlier column has used.
template <class Record>
void ExpectTable(const char* name, const int* tags, size_t n, std::set<size_t> unfilled) {
    std::set<int> seen;
    for (size_t k = 0; k < n; ++k) {
        if (unfilled.count(k)) {
            EXPECT_EQ(tags[k], 0) << name << " column " << k;
            continue;
        }
        EXPECT_GT(tags[k], 0) << name << " column " << k;
        EXPECT_TRUE(seen.insert(tags[k]).second) << name << ": tag " << tags[k] << " twice";
    }
}
}  // namespace

TEST(TradeRecords, ColumnTablesHaveTheirKeyTagsAndNoDuplicates) {
    ExpectTable<COrderLst>("COrderLst", COrderLst::kTags, 51, {0});
    ExpectTable<CFindOrderRes>("CFindOrderRes", CFindOrderRes::kTags, 52, {0, 31, 50, 51});
    ExpectTable<CBidSymbolInfoRes>("CBidSymbolInfoRes", CBidSymbolInfoRes::kTags, 42, {});
    ExpectTable<CSymbolParam>("CSymbolParam", CSymbolParam::kTags, 32, {0, 1, 3, 11, 13, 30, 31});
    ExpectTable<CFundsRes>("CFundsRes", CFundsRes::kTags, 27, {14, 15});
    // The keys the list updates merge on.
    EXPECT_EQ(COrderLst::kTags[COrderLst::COL_ORDER_NO], 8098);
    EXPECT_EQ(COrderLst::kTags[COrderLst::COL_DEAL_NO], 8148);
    EXPECT_EQ(COrderLst::kTags[COrderLst::COL_KEY3], 8080);
    EXPECT_EQ(COrderLst::kTags[COrderLst::COL_SYMBOL], 55);
    EXPECT_EQ(COrderLst::kTags[50], 1177);
    EXPECT_EQ(CFindOrderRes::kTags[CFindOrderRes::COL_ORDER_NO], 8098);
    EXPECT_EQ(CFindOrderRes::kTags[CFindOrderRes::COL_SIDE], 54);
    EXPECT_EQ(CFindOrderRes::kTags[43], 9097);
    EXPECT_EQ(CBidSymbolInfoRes::kTags[CBidSymbolInfoRes::COL_CODE], 55);
    EXPECT_EQ(CBidSymbolInfoRes::kTags[41], 8138);
    EXPECT_EQ(CSymbolParam::kTags[CSymbolParam::COL_PRICE_UNIT], 8068);
}

TEST(TradeRecords, RowsTakeTheIthValueAndMissingValuesStayEmpty) {
    FixReply r = ParseOk("9003=3|8098=O1|8098=O2|8098=O3|58=x|58=y|55=AG|55=AU|55=CU|");
    long rows = GetRowCount(r);
    ASSERT_EQ(rows, 3);
    std::vector<COrderLst> list(3);
    for (long i = 0; i < rows; ++i) FillRecordRow(r, static_cast<size_t>(i), list[static_cast<size_t>(i)]);
    EXPECT_EQ(list[2].col[COrderLst::COL_ORDER_NO], "O3");
    EXPECT_EQ(list[1].col[22], "y");
    EXPECT_EQ(list[2].col[22], "");  // tag 58 came only twice
    EXPECT_EQ(list[0].col[COrderLst::COL_SYMBOL], "AG");

    // A copy carries every column, the never-filled column 0 too.
    list[0].col[0] = "local";
    COrderLst copy = list[0];
    for (size_t k = 0; k < COrderLst::kColumns; ++k) EXPECT_EQ(copy.col[k], list[0].col[k]);
}

// The two replies differ only in 8141. Without it, columns 46 and 49 stay empty even though 8142
// and 8145 arrived; the order number is read either way.
TEST(TradeRecords, MarketMakerRowReadsTheExtraColumnsOnlyWith8141) {
    FixReply with = ParseOk("8098=1|8141=a|8142=b|8145=e|");
    FixReply without = ParseOk("8098=1|8142=b|8145=e|");
    CFindOrderRes a, b;
    FillFindOrderRow(with, 0, a);
    FillFindOrderRow(without, 0, b);
    EXPECT_EQ(a.col[45], "a");
    EXPECT_EQ(a.col[46], "b");
    EXPECT_EQ(a.col[49], "e");
    EXPECT_EQ(b.col[46], "");
    EXPECT_EQ(b.col[49], "");
    EXPECT_EQ(b.col[CFindOrderRes::COL_ORDER_NO], "1");
}

// The power of ten counts in both directions: 0.01 and 100 both give 2. The tiny 1e-300 is held to
// 15, and zero, negative, non-numeric or non-finite units give 0.
TEST(TradeRecords, PriceDecimalsFromTheUnit) {
    struct Case {
        const char* unit;
        int decimals;
    } cases[] = {{"0.01", 2}, {"0.001", 3}, {"1", 0}, {"5", 0}, {"100", 2}, {"", 0},
                 {"0", 0},    {"-0.01", 0}, {"abc", 0}, {"1e-300", 15}, {"nan", 0}, {"inf", 0}};
    for (const Case& c : cases) EXPECT_EQ(ComputePriceDecimals(c.unit), c.decimals) << c.unit;
}

TEST(TradeRecords, SpotSymbolResetKeepsNothingButDefaultDecimals) {
    CBidSymbolInfoRes s;
    s.col[0] = "AG";
    s.col[41] = "x";
    s.livePrice[1] = 3.5;
    s.liveDecimals = 4;
    // Decimals go back to 2, not 0; the 4 set above makes that visible.
    s.Reset();
    EXPECT_EQ(s.col[0], "");
    EXPECT_EQ(s.col[41], "");
    EXPECT_EQ(s.livePrice[1], 0);
    EXPECT_EQ(s.liveDecimals, 2);
}
