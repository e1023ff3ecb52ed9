// The positions and pending lists: fills with their columns and totals, quote blocks moving
// prices and floating P/L, the stored total, rows the user sorted, the menu rules as a table
// and the exact direct requests.
#include "mmlistrows.h"

#include <gtest/gtest.h>

#include <cstring>

#include "mmlistops.h"
#include "spot_grid.h"
#include "tradehelpers.h"
#include "tradesession.h"

using namespace trade;

namespace {

// Checks the list rows on a plain vector grid, without a window, and the menu, request and
// question helpers by calling them directly. The list tests put symbols and orders into the one
// session instance, let Fill build the grid from them, then feed quote blocks and read the outcome
// back from the grid, the symbol record and the funds. That session outlives each test, so the
// fixture clears symbols, orders and funds on both sides of a test. The helper tests need none of
// this shared state.
const STotalStyle kTotal{"合计", 0xFF00FF00u};

CTradeTextMap Texts() {
    CTradeTextMap t;
    const std::pair<int, const char*> all[] = {{1033, "卖"}, {1034, "买"}, {1104, "挂单"}, {1106, "已成交"},
                                               {1107, "已撤单"}, {1140, "已拒绝"}, {1141, "买入限价"},
                                               {1142, "买入止损"}, {1143, "卖出限价"}, {1144, "卖出止损"},
                                               {2072, "当日有效"}, {1036, "平仓单"}, {1037, "删除"}};
    for (const auto& p : all) t.Set(p.first, p.second);
    return t;
}

// Columns 27 and 28 hold the sell and buy spreads as signed counts of price units, not as prices.
// With unit 0.01 a sell spread of 2 adds 0.02 to the quoted price.
CSymbolParam Symbol(const char* code, const char* unit, const char* size, const char* sellSpread,
                    const char* buySpread) {
    CSymbolParam p;
    p.col[CSymbolParam::COL_CODE] = code;
    p.col[CSymbolParam::COL_NAME] = std::string(code) + "名";
    p.col[CSymbolParam::COL_PRICE_UNIT] = unit;
    p.col[CSymbolParam::COL_CONTRACT] = size;
    p.col[27] = sellSpread;
    p.col[28] = buySpread;
    p.decimals = ComputePriceDecimals(unit);
    return p;
}

// Finds the column by searching the tag table, so a tag the record doesn't have is dropped without
// any failure. A misspelt tag here shows up only as an unexpected cell later.
void Put(CFindOrderRes& r, int tag, const std::string& v) {
    for (size_t k = 0; k < CFindOrderRes::kColumns; ++k)
        if (CFindOrderRes::kTags[k] == tag) r.col[k] = v;
}

// Everything except the arguments is the same for each order, so totals are easy to work out by
// hand. The pending test starts from this record too and overwrites the tags it needs.
CFindOrderRes Position(const char* number, const char* code, const char* side, const char* qty, const char* open,
                       const char* pl = "0") {
    CFindOrderRes r;
    Put(r, 8098, number);
    Put(r, 60, "2026-12-17 09:30:00");
    Put(r, 55, code);
    Put(r, 54, side);
    Put(r, 14, qty);
    Put(r, 8134, open);
    Put(r, 8052, open);
    Put(r, 8099, pl);
    Put(r, 9097, "1.5");
    Put(r, 8089, "0.5");
    Put(r, 8053, "3");
    Put(r, 8055, "123.456");
    Put(r, 58, "备注");
    return r;
}

// Builds one 24-byte record: the code in bytes 0 to 11, zero padded, the price as a count of ticks
// at 12, and two signed integers at 16 and 20. A code longer than 12 characters would be
// overwritten by the price.
std::string Quote(const char* code, uint32_t price) {
    std::string r(24, '\0');
    memcpy(&r[0], code, strlen(code));
    memcpy(&r[12], &price, 4);
    const int32_t a = 7, b = -9;
    memcpy(&r[16], &a, 4);
    memcpy(&r[20], &b, 4);
    return r;
}

struct MmLists : ::testing::Test {
    CTradeSession& s = *CTradeSession::Instance();
    CHostAttributes& host = CHostAttributes::Instance();
    CTradeTextMap texts = Texts();
    int riskRuns = 0;
    void SetUp() override {
        s.ReplaceMmSymbols({});
        // AU: 0.01 a tick, size 10, sell side 2 ticks up, buy side 1 tick down.
        s.ReplaceMmSymbols({Symbol("AU", "0.01", "10", "2", "-1"), Symbol("AG", "1", "1", "1", "1")});
        for (int k = 0; k < 4; ++k) s.ReplaceMmOrders(k, {});
        s.funds.Reset();
    }
    void TearDown() override {
        s.ReplaceMmSymbols({});
        for (int k = 0; k < 4; ++k) s.ReplaceMmOrders(k, {});
        s.funds.Reset();
    }
    // Call this before Fill, since Fill already writes the total row and runs the callback. The
    // callback captures the fixture, which outlives the rows object local to a test.
    void Rows(COrderListRows& rows) {
        rows.total = kTotal;
        rows.onTotalStored = [this] { ++riskRuns; };
    }
    // Joins the records without separators, so one call stands for one pushed block holding
    // several symbols.
    void Apply(COrderListRows& rows, std::initializer_list<std::string> records) {
        std::string block;
        for (const std::string& r : records) block += r;
        rows.ApplyQuoteBlock(block.data(), block.size());
    }
    // Reads as an empty string after the funds are reset, which lets a test tell "never stored"
    // from a stored "0.00".
    std::string Stored() { return s.CopyFunds().col[CFundsRes::COL_MM_FLOATING]; }
};

}  // namespace

TEST_F(MmLists, PositionsFillWithColumnsAndTotals) {
    s.ReplaceMmOrders(0, {Position("101", "AU", "b", "1", "100", "5"), Position("102", "XX", "b", "1", "1"),
                          Position("103", "AU", "S", "2", "100.5", "-1.25")});
    // Sixteen columns because the margin switch below adds one at index 14 and moves the remark to
    // 15. The other tests leave the switch off and use fifteen.
    CVectorGrid grid(16, "合计");
    COrderListRows rows(MM_LIST_POSITIONS, s, texts, host, grid);
    Rows(rows);
    rows.switches.orderMargin = 1;
    rows.Fill();
    // The unknown symbol's record has no row; sorted by number, descending, the total last.
    ASSERT_EQ(grid.RowCount(), 3);
    EXPECT_EQ(grid.At(0, 0), "103");
    EXPECT_EQ(grid.At(0, 2), "卖");
    EXPECT_EQ(grid.At(1, 2), "买");
    EXPECT_EQ(grid.At(0, 3), "2.00");
    EXPECT_EQ(grid.At(0, 5), "AU名");
    EXPECT_EQ(grid.At(0, 7), "100.50");
    EXPECT_EQ(grid.At(0, 8), "");
    // 1.5 from tag 9097 plus 0.5 from tag 8089, not the quantity: the other row, with one lot,
    // adds the same 2.00 to the total of 4.00 below.
    EXPECT_EQ(grid.At(0, 11), "2.00");
    EXPECT_EQ(grid.At(0, 14), "123.46");
    EXPECT_EQ(grid.At(0, 15), "备注");
    EXPECT_EQ(grid.At(2, 0), "合计");
    EXPECT_EQ(grid.At(2, 3), "3.00");
    EXPECT_EQ(grid.At(2, 11), "4.00");
    EXPECT_EQ(grid.At(2, 12), "6.00");
    // 5 - 1.25 from the two visible rows; the order of the unknown symbol adds nothing to any
    // total.
    EXPECT_EQ(grid.At(2, 13), "3.75");
    EXPECT_EQ(grid.Colour(2, 13), kTotal.colour);
    EXPECT_EQ(Stored(), "3.75");
    EXPECT_EQ(riskRuns, 1);

    // Columns by switches: ShowCost 0 keeps the cost columns at width 0; no margin column.
    const std::vector<SMmColumn> cols = MmListColumns(MM_LIST_POSITIONS, SMmListSwitches{}, texts);
    ASSERT_EQ(cols.size(), 15u);
    // Hidden by width rather than removed, so the profit column stays at index 13 whatever the
    // switch says.
    EXPECT_EQ(cols[11].width, 0);
    // The pending list has no margin column to add, so it stays at fifteen with these switches on.
    EXPECT_EQ(MmListColumns(MM_LIST_PENDING, SMmListSwitches{0, 1, 1}, texts).size(), 15u);
}

TEST_F(MmLists, EmptyListHasOnlyItsTotals) {
    CVectorGrid grid(15, "合计");
    COrderListRows rows(MM_LIST_POSITIONS, s, texts, host, grid);
    Rows(rows);
    rows.Fill();
    ASSERT_EQ(grid.RowCount(), 1);
    EXPECT_EQ(grid.At(0, 3), "0.00");
    EXPECT_EQ(grid.At(0, 13), "0.00");
    // With no positions a zero is still stored, so the total of positions since closed can't
    // linger in the funds.
    EXPECT_EQ(Stored(), "0.00");
}

TEST_F(MmLists, QuotesMoveTheRowsOfThePushedSymbolsOnly) {
    s.ReplaceMmOrders(0, {Position("201", "AU", "s", "2", "100"), Position("202", "AU", "b", "1", "100"),
                          Position("203", "AG", "b", "1", "50", "7")});
    CVectorGrid grid(15, "合计");
    COrderListRows rows(MM_LIST_POSITIONS, s, texts, host, grid);
    Rows(rows);
    rows.Fill();
    // u = 10000 ticks: P 100, A = 100.02, B = 99.99.
    Apply(rows, {Quote("AU", 10000), Quote("ZZ", 5), Quote("AG", 0)});
    CSymbolParam au;
    ASSERT_TRUE(s.CopyMmSymbol("AU", au));
    EXPECT_DOUBLE_EQ(au.liveQuote[1], 100.02);
    EXPECT_EQ(au.liveInt[0], 7);
    EXPECT_EQ(au.liveInt[1], -9);
    // Rows: 203 (AG), 202 (AU buy), 201 (AU sell), total.
    EXPECT_EQ(grid.At(2, 10), "100.02");      // a sell row shows A
    EXPECT_EQ(grid.At(2, 13), "-0.40");       // -(100.02 - 100) x 2 x 10
    EXPECT_EQ(grid.At(1, 10), "99.99");       // a buy row shows B
    EXPECT_EQ(grid.At(1, 13), "-0.10");
    EXPECT_EQ(grid.At(0, 10), "");            // AG was not pushed (price 0)
    EXPECT_EQ(grid.At(0, 13), "7.00");
    // 7.00 - 0.10 - 0.40: the AG row had no quote, yet its profit from the order record still
    // counts in the total.
    EXPECT_EQ(grid.At(3, 13), "6.50");
    EXPECT_EQ(Stored(), "6.50");
    uint32_t fall = 0;
    GetSignColor(-1, host, fall);
    EXPECT_EQ(grid.Colour(2, 13), fall);

    // A P/L whose text reads as zero shows 0.00, coloured by the unrounded sign.
    Apply(rows, {Quote("AU", 9998)});  // A = 100.00: sell row -(100.00 - 100) ... exactly 0
    Apply(rows, {Quote("AU", 10001)}); // B = 100.00 for the buy row, A = 100.03
    EXPECT_EQ(grid.At(1, 13), "0.00");
    // Rounding must not leave a minus sign on a zero. The next value lies just past the half cent,
    // so it rounds away to -0.01.
    EXPECT_EQ(FloatingProfitText(-0.004), "0.00");
    EXPECT_EQ(FloatingProfitText(-0.005001), "-0.01");

    // The user sorted the list: the rows are found again.
    std::swap(grid.rows[0], grid.rows[2]);
    Apply(rows, {Quote("AU", 10100)});  // A = 101.02, B = 100.99
    EXPECT_EQ(grid.At(0, 0), "201");
    EXPECT_EQ(grid.At(0, 13), "-20.40");
    EXPECT_EQ(grid.At(1, 13), "9.90");
    EXPECT_EQ(grid.At(2, 13), "7.00");
    // -20.40 + 9.90 + 7.00.
    EXPECT_EQ(Stored(), "-3.50");

    // A symbol whose buy side is not above 1e-8 leaves its rows alone.
    s.ReplaceMmSymbols({Symbol("AU", "0.01", "10", "2", "-20000"), Symbol("AG", "1", "1", "1", "1")});
    Apply(rows, {Quote("AU", 10000)});
    EXPECT_EQ(grid.At(0, 13), "-20.40");
}

TEST_F(MmLists, PendingOrdersShowStatusTypeAndLivePrice) {
    CFindOrderRes a = Position("301", "AU", "b", "1", "0");
    Put(a, 8060, "09:31");
    Put(a, 8102, "99.5");
    // The trailing letter checks that the status is still recognised when more text follows the
    // first character.
    Put(a, 39, "1x");
    Put(a, 8028, "4");
    CFindOrderRes b = Position("302", "AU", "s", "3", "0");
    Put(b, 39, "3");
    // A type code without a text must give an empty cell, as checked in column 12 of row 0.
    Put(b, 8028, "12");
    Put(b, 8101, "2026-12-31");
    s.ReplaceMmOrders(1, {a, b});
    CVectorGrid grid(15, "合计");
    COrderListRows rows(MM_LIST_PENDING, s, texts, host, grid);
    Rows(rows);
    rows.Fill();
    ASSERT_EQ(grid.RowCount(), 3);
    EXPECT_EQ(grid.At(1, 1), "09:31");
    EXPECT_EQ(grid.At(1, 6), "99.50");
    EXPECT_EQ(grid.At(1, 10), "挂单");
    EXPECT_EQ(grid.At(1, 11), "当日有效");
    EXPECT_EQ(grid.At(1, 12), "买入止损");
    EXPECT_EQ(grid.At(0, 10), "已撤单");
    EXPECT_EQ(grid.At(0, 11), "2026-12-31");
    EXPECT_EQ(grid.At(0, 12), "");
    EXPECT_EQ(grid.At(2, 3), "4.00");
    EXPECT_EQ(riskRuns, 0);
    rows.switches.tradeMode = 1;
    // The same code 4 read as a buy stop above under trade mode 0; the mode decides the wording.
    EXPECT_EQ(MmOrderTypeText("4", 1, texts), "买入限价");
    Apply(rows, {Quote("AU", 10000)});
    EXPECT_EQ(grid.At(1, 9), "99.99");
    EXPECT_EQ(grid.At(0, 9), "100.02");
    EXPECT_EQ(Stored(), "");  // the pending list stores no floating total
}

TEST(MmListOps, MenuRules) {
    const CTradeTextMap texts = Texts();
    // Writes one letter per item present, so a removed item shortens the string while a greyed one
    // shows as G.
    auto S = [](const SMmMenu& m) {
        std::string out;
        for (const SMmMenuItem& i : m.items) out += i.state == ITEM_ENABLED ? 'E' : 'G';
        return out;
    };
    // Items: new, close, modify, defaults, by symbol, all, delivery.
    struct Case { int kind; bool row; const char* col12; SMmMenuSwitches sw; const char* want; int modifyText; } cases[] = {
        {0, false, "", {}, "EGGEEEE", 0},
        {2, false, "", {}, "EGGEGGE", 0},
        {0, true, "", {}, "EEEEEEE", 0},
        {2, true, "", {}, "EGEEGGE", 0},
        {2, true, "已成交", {}, "EGGEGGE", 0},
        {2, true, "已撤单", {1, 1, 1, 1}, "EGGEGGE", 1037},
        {0, true, "", {1, 0, 1, 0}, "EEEEE", 1036},  // no delivery, no close all
        {0, true, "", {2, 1, 0, 1}, "EEEEEE", 0},
    };
    for (const Case& c : cases) {
        const SMmMenu m = MmListMenu(c.kind, c.row, c.col12, c.sw, texts);
        EXPECT_EQ(S(m), c.want) << c.kind << c.row << c.col12;
        EXPECT_EQ(m.modifyTextId, c.modifyText);
    }
    const SMmMenu m = MmListMenu(0, true, "", {1, 0, 1, 0}, texts);
    EXPECT_EQ(m.State(ID_MM_DELIVERY), ITEM_REMOVED);
    EXPECT_EQ(m.State(ID_MM_CLOSE_ALL), ITEM_REMOVED);
    EXPECT_EQ(m.State(ID_MM_CLOSE_SYMBOL), ITEM_ENABLED);
}

TEST(MmListOps, DirectRequestsCarryExactlyTheirTags) {
    // Builds the message with a session of its own and cuts out the part from tag 1 up to tag
    // 1010, so the framing around the order doesn't matter. Separators become bars to keep the
    // expected text readable. Empty tags stay in the message and their order is part of the check.
    auto fields = [](const COrderMm& o) {
        CTradeSession s;
        std::string msg;
        EXPECT_TRUE(BuildCreateOrder(s, o, nullptr, msg));
        for (char& c : msg)
            if (c == '\x01') c = '|';
        const size_t from = msg.find("|1="), to = msg.rfind("1010=");
        return msg.substr(from + 1, to - from - 1);
    };
    EXPECT_EQ(fields(DeleteOrderRequest("ACC", "3001", "AU", "2.00")),
              "1=ACC|5=4|77=|37=3001|55=AU|38=2.00|99=|8025=|40=2|8026=|44=|8027=|8028=|8029=|8030=|432=|54=|8031=1|58=|"
              "8132=|");
    // An order number of "0" means no number and is sent as an empty tag 37. The cut at 30
    // characters ends inside the quantity.
    EXPECT_EQ(fields(DeleteOrderRequest("ACC", "0", "AU", "2.00")).substr(0, 30), "1=ACC|5=4|77=|37=|55=AU|38=2.0");
    EXPECT_EQ(fields(CloseBySymbolRequest("ACC", "AU")),
              "1=ACC|5=9|77=2|37=|55=AU|38=|99=|8025=|40=|8026=|44=|8027=|8028=|8029=|8030=|432=|54=|8031=1|58=|8132=|");
    // Differs from the close by symbol only in the empty tag 55, so losing the code there would
    // turn one symbol's close into a close of everything.
    EXPECT_EQ(fields(CloseAllRequest("ACC")),
              "1=ACC|5=9|77=2|37=|55=|38=|99=|8025=|40=|8026=|44=|8027=|8028=|8029=|8030=|432=|54=|8031=1|58=|8132=|");
    EXPECT_EQ(fields(DeliveryRequest("ACC", "4001")),
              "1=ACC|5=1|77=3|37=4001|55=|38=|99=|8025=|40=|8026=|44=|8027=|8028=|8029=|8030=|432=|54=|8031=1|58=|8132=|");
}

TEST(MmListOps, QuestionsTitlesAndDoubleClicks) {
    CTradeTextMap texts = Texts();
    texts.Set(1250, "确认交割");
    texts.Set(1217, "单号");
    texts.Set(1004, "数量");
    texts.Set(1006, "价格");
    SMmRowValues v{"5001", "卖", "2.00", "AU", "100.50", true};
    int refusal = 0;
    // A refusal comes back as a text id with an empty question; the allowed case below must also
    // set the id back to 0.
    EXPECT_EQ(DeliveryQuestion(v, 0, texts, refusal), "");
    EXPECT_EQ(refusal, 1253);
    EXPECT_EQ(DeliveryQuestion(v, 1, texts, refusal), "确认交割 \r\n单号:5001 \r\n数量:2.00 \r\n价格:100.50");
    EXPECT_EQ(refusal, 0);
    // The title names the closing trade, so a sell position is closed by 买入. The flag only appends
    // the number again.
    EXPECT_EQ(CloseTicketTitle(v, false), "5001 买入 AU");
    v.side = "买";
    EXPECT_EQ(CloseTicketTitle(v, true), "5001 卖出 AU 5001");
    // This goes by the position's own side, the reverse of the word in the title.
    EXPECT_FALSE(CloseTicketSelling("买"));
    EXPECT_TRUE(CloseTicketSelling("卖"));

    // A row without a code acts like empty space and opens a new order. For kind 2 the mode
    // matters only on a real row: 0 modifies, 1 opens a new order and 2 gives no command.
    struct Case { int kind; bool row, code; int mode, want; } cases[] = {
        {0, false, false, 0, ID_MM_NEW_ORDER}, {0, true, true, 0, ID_MM_CLOSE}, {0, true, false, 0, ID_MM_NEW_ORDER},
        {2, true, true, 0, ID_MM_MODIFY},     {2, true, true, 1, ID_MM_NEW_ORDER}, {2, true, true, 2, 0},
        {2, false, false, 2, ID_MM_NEW_ORDER},
    };
    for (const Case& c : cases) EXPECT_EQ(DoubleClickCommand(c.kind, c.row, c.code, c.mode), c.want);
}
