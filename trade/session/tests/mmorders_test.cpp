// Market-maker symbols, order lists with the symbols' open quantities, and the pushes.
#include <gtest/gtest.h>

#include "mmorders.h"
#include "mmpush.h"
#include "trade_fixtures.h"
#include "tradesession.h"

using namespace trade;
using namespace tradefix;

namespace {

using V = std::vector<std::string>;

// Keeps the order of the session's list, so comparing the result checks the sequence of the orders
// as well as which ones are there.
V OrderNos(const CTradeSession& s, int kind) {
    std::vector<CFindOrderRes> rows;
    s.CopyMmOrders(kind, rows);
    V out;
    for (const CFindOrderRes& r : rows) out.push_back(r.col[CFindOrderRes::COL_ORDER_NO]);
    return out;
}

// A code the session lacks is recorded as a failure but does not stop the test; the caller then
// gets a default record, and the checks after it may fail as well.
CSymbolParam Symbol(const CTradeSession& s, const char* code) {
    CSymbolParam p;
    EXPECT_TRUE(s.CopyMmSymbol(code, p)) << code;
    return p;
}

// Wraps the rows in one 1012 list reply. They are applied in the given order on top of what the
// session already holds, whereas ParseMmOrders rebuilds the open and pending lists.
void Apply(CTradeSession& s, const Rows& rows) { ApplyMmOrderRows(s, Parse(ListReply(1012, rows))); }

}  // namespace

TEST(MmSymbols, DecimalsFromTheTickAndTheLiveBlockSurvivesARebuild) {
    CTradeSession s;
    ParseMmSymbols(s, Parse(ListReply(2016, {MmSymbolRow("AG", "白银", "0.01"), MmSymbolRow("AU", "黄金", "0.001"),
                                             MmSymbolRow("PT", "铂金", "5"), MmSymbolRow("PD", "钯金", "")})));
    // The decimals are the digits after the point of the tick: 0.01 gives 2 and 0.001 gives 3. A
    // whole tick such as 5, or an empty one, gives 0.
    struct { const char* code; int decimals; } cases[] = {{"AG", 2}, {"AU", 3}, {"PT", 0}, {"PD", 0}};
    for (const auto& c : cases) {
        CSymbolParam p = Symbol(s, c.code);
        EXPECT_EQ(p.decimals, c.decimals) << c.code;
        EXPECT_EQ(p.attribute, "1");
        EXPECT_EQ(p.text8091, "A");
    }
    // The symbol came as AG, so the name lookup must not depend on the case of the code.
    EXPECT_EQ(s.GetSymbolName("ag"), "白银");

    // Gives AG an open buy of 3 lots, a figure that comes from an order row and not from a symbol
    // reply. The rebuild below has to carry it over.
    Apply(s, {MmOrderRow("O1", "AG", "b", "2", "1", "3", "3")});
    // The second 2016 reply names AG alone. AG takes the new name and keeps its 3 lots, while AU,
    // which the reply leaves out, must be gone.
    ParseMmSymbols(s, Parse(ListReply(2016, {MmSymbolRow("AG", "白银2", "0.01")})));
    CSymbolParam ag = Symbol(s, "AG");
    EXPECT_EQ(ag.col[CSymbolParam::COL_NAME], "白银2");
    EXPECT_DOUBLE_EQ(ag.buyLots, 3);  // carried, 2016 has no quantities of its own
    CSymbolParam none;
    EXPECT_FALSE(s.CopyMmSymbol("AU", none));

    // A reply with no rows is a valid empty list: it clears the symbols instead of leaving the old
    // ones in place.
    ParseMmSymbols(s, Parse(ListReply(2016, {})));
    std::vector<CSymbolParam> all;
    s.CopyMmSymbols(all);
    EXPECT_TRUE(all.empty());
}

// Follows one order, P1, through pending, open and closed. Each step must take it out of the list
// it was in, and the symbol's lots must change with it. In MmOrderRow the fourth argument is the
// status and the fifth tells an opening (1) from a close (2).
TEST(MmOrders, OpenCloseAndPendingRowsMoveBetweenKindsAndKeepOpenQuantities) {
    CTradeSession s;
    ParseMmSymbols(s, Parse(ListReply(2016, {MmSymbolRow("X", "X", "0.01")})));
    Apply(s, {MmOrderRow("P1", "X", "B", "0", "0", "4", "")});  // pending
    EXPECT_EQ(OrderNos(s, MM_PENDING), (V{"P1"}));
    std::vector<CFindOrderRes> rows;
    s.CopyMmOrders(MM_PENDING, rows);
    EXPECT_EQ(rows[0].col[CFindOrderRes::COL_OPEN_QUANTITY], "4");  // takes the order quantity

    // The fill: a lower-case b is a buy; the pending order leaves kind 1.
    Apply(s, {MmOrderRow("P1", "X", "b", "2", "1", "4", "3")});
    EXPECT_EQ(OrderNos(s, MM_OPEN_POSITIONS), (V{"P1"}));
    EXPECT_TRUE(OrderNos(s, MM_PENDING).empty());
    // The symbol counts the open quantity, 3, and not the order quantity, 4.
    EXPECT_DOUBLE_EQ(Symbol(s, "X").buyLots, 3);

    // The close: the position goes, the quantity comes off, the amount gains column 43.
    Apply(s, {MmOrderRow("P1", "X", "b", "2", "2", "4", "3")});
    // The close carries the same order number and quantity as the open position, so the lots go
    // from 3 back to 0.
    EXPECT_TRUE(OrderNos(s, MM_OPEN_POSITIONS).empty());
    EXPECT_DOUBLE_EQ(Symbol(s, "X").buyLots, 0);
    s.CopyMmOrders(MM_CLOSED, rows);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].col[41], "12.50");

    // Kind 3, a sell that opens, a row without status, a symbol the map lacks.
    Apply(s, {MmOrderRow("S1", "X", "S", "2", "1", "2", "2"), MmOrderRow("K3", "X", "B", "1", "3", "1", "1"),
              MmOrderRow("E1", "X", "B", "", "1", "1", "1"), MmOrderRow("U1", "NOPE", "B", "2", "1", "1", "1")});
    // E1 is not listed because its status is empty. U1 is listed although there is no symbol to
    // count its lot on, so an unknown symbol must not drop the order.
    EXPECT_EQ(OrderNos(s, MM_OPEN_POSITIONS), (V{"S1", "U1"}));
    EXPECT_EQ(OrderNos(s, MM_KIND3), (V{"K3"}));
    EXPECT_DOUBLE_EQ(Symbol(s, "X").sellLots, 2);
    COrderRes last = s.orderResult.Get();
    EXPECT_EQ(last.col[COrderRes::COL_ORDER_NO], "U1");  // also rows that change nothing set it

    // A filled order or a cancelled one (status 2 or 3, other kinds) goes to the closed list once.
    Apply(s, {MmOrderRow("C1", "X", "B", "3", "0", "1", "1"), MmOrderRow("C1", "X", "B", "2", "0", "1", "1")});
    // C1 comes twice in one reply, with status 3 and then 2, and is listed once. P1 stands first
    // because its close above put it there.
    EXPECT_EQ(OrderNos(s, MM_CLOSED), (V{"P1", "C1"}));
}

// Covers a reply that holds both a new state of a known position and a close for it.
TEST(MmOrders, ReplacedPositionIsNotClosedAgainByTheCloseInTheSameReply) {
    CTradeSession s;
    ParseMmSymbols(s, Parse(ListReply(2016, {MmSymbolRow("X", "X", "0.01")})));
    Apply(s, {MmOrderRow("O1", "X", "B", "2", "1", "5", "5")});
    // The first row replaces O1, taking the lots from 5 to 2. The close that follows in the same
    // reply must leave that new position alone: O1 stays open and the lots stay at 2, not 0.
    Apply(s, {MmOrderRow("O1", "X", "B", "2", "1", "5", "2"), MmOrderRow("O1", "X", "B", "2", "2", "5", "2")});
    EXPECT_EQ(OrderNos(s, MM_OPEN_POSITIONS), (V{"O1"}));
    EXPECT_DOUBLE_EQ(Symbol(s, "X").buyLots, 2);
}

// Shows which lists each kind of reply replaces and which it leaves, on a single session whose
// state runs on from step to step.
TEST(MmOrders, ListReplyRebuildsOpenAndPendingAndRecountsQuantities) {
    CTradeSession s;
    ParseMmSymbols(s, Parse(ListReply(2016, {MmSymbolRow("X", "X", "0.01")})));
    // One order for each list: O1 open with 5 lots, P1 pending, and K1 in kind 3 to show that the
    // list reply does not touch that kind.
    Apply(s, {MmOrderRow("O1", "X", "B", "2", "1", "5", "5"), MmOrderRow("P1", "X", "B", "0", "0", "1", ""),
              MmOrderRow("K1", "X", "B", "1", "3", "1", "1")});
    // The reply names O2 alone, so O1 and P1 go and the lots are counted anew: buys fall from 5 to
    // 0 and sells become 1.5. The lower-case s counts as a sell, and a quantity may have a
    // fraction.
    ParseMmOrders(s, Parse(ListReply(2006, {MmOrderRow("O2", "X", "s", "2", "1", "1", "1.5")})));
    EXPECT_EQ(OrderNos(s, MM_OPEN_POSITIONS), (V{"O2"}));
    EXPECT_TRUE(OrderNos(s, MM_PENDING).empty());
    EXPECT_EQ(OrderNos(s, MM_KIND3), (V{"K1"}));
    EXPECT_DOUBLE_EQ(Symbol(s, "X").buyLots, 0);
    EXPECT_DOUBLE_EQ(Symbol(s, "X").sellLots, 1.5);

    // The order result: tags 37 and 44, then the funds, then the rows.
    ParseMmOrderReply(s, Parse(Reply(1012, {{37, "R9"}, {44, "5300"}, {8035, "99.00"}})));
    COrderRes r = s.orderResult.Get();
    EXPECT_EQ(r.col[COrderRes::COL_ORDER_NO], "R9");
    EXPECT_EQ(r.col[COrderRes::COL_PRICE], "5300");
    EXPECT_EQ(s.CopyFunds().col[CFundsRes::COL_AVAILABLE], "99.00");

    // History replaces kind 2 only; columns 45 to 49 only when 8141 came.
    ParseOrderHistory(s, Parse(ListReply(2014, {MmOrderRow("H1", "X", "B", "2", "2", "1", "1")})));
    EXPECT_EQ(OrderNos(s, MM_CLOSED), (V{"H1"}));
    // O3 carries both tags, so its 8142 value reaches column 46. O4 below carries 8142 without
    // 8141, and the same column must stay empty.
    Fields with8141 = MmOrderRow("O3", "X", "B", "2", "1", "1", "1");
    with8141.emplace_back(8141, "T");
    with8141.emplace_back(8142, "U");
    Apply(s, {with8141});
    std::vector<CFindOrderRes> rows;
    s.CopyMmOrders(MM_OPEN_POSITIONS, rows);
    // A newly opened position goes to the end of the list, so back() is the order just applied.
    EXPECT_EQ(rows.back().col[46], "U");
    Fields without = MmOrderRow("O4", "X", "B", "2", "1", "1", "1");
    without.emplace_back(8142, "U");
    Apply(s, {without});
    s.CopyMmOrders(MM_OPEN_POSITIONS, rows);
    EXPECT_EQ(rows.back().col[46], "");
    // Clearing empties the closed list that the history reply had filled with H1.
    ClearOrderHistory(s);
    EXPECT_TRUE(OrderNos(s, MM_CLOSED).empty());
}

// The pushes keep their data in three ways: an order push replaces the list, a transfer form push
// adds to it, and pushes 1024 and 1018 each fill a single record.
TEST(MmPushes, ReplaceAppendAndOverwrite) {
    CTradeSession s;
    ParseOrderPush(s, Parse(ListReply(1032, {OrderPushRow("1", "AG", "1"), OrderPushRow("2", "AG", "1"),
                                             OrderPushRow("3", "AG", "1")})));
    // Pushes 1032 and 1036 share one parser and one list, so the single row of the second push
    // replaces all three rows of the first.
    ParseOrderPush(s, Parse(ListReply(1036, {OrderPushRow("4", "AG", "2")})));
    std::vector<COrder> orders;
    s.pushedOrders.CopyTo(orders);
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(orders[0].col[8], "4");
    EXPECT_EQ(orders[0].col[9], "");

    // Two pushes of two forms each must leave four in order of arrival, F1 first and F4 last. The
    // date in tag 75 stays with its own form.
    Rows forms = {{{9301, "F1"}, {75, "20261217"}}, {{9301, "F2"}}};
    ParseTransferFormPush(s, Parse(ListReply(1062, forms)));
    ParseTransferFormPush(s, Parse(ListReply(1062, {{{9301, "F3"}}, {{9301, "F4"}}})));
    std::vector<CTransferFormOders> t;
    s.transferForms.CopyTo(t);
    ASSERT_EQ(t.size(), 4u);
    EXPECT_EQ(t[3].col[0], "F4");
    EXPECT_EQ(t[0].col[1], "20261217");

    ParsePush1024(s, Parse(Reply(1024, {{9301, "a"}, {9103, "b"}, {9314, "h"}})));
    // The second push has no 9103, and column 1 must then be empty: the record is replaced as a
    // whole, so the earlier b must not show through.
    ParsePush1024(s, Parse(Reply(1024, {{9301, "a2"}, {9314, "h2"}})));
    SPush1024Record r = s.push1024Record.Get();
    EXPECT_EQ(r.col[0], "a2");
    EXPECT_EQ(r.col[1], "");
    EXPECT_EQ(r.col[7], "h2");

    ParsePreTradeData(s, Parse(Reply(1018, {{9806, "six"}})));
    EXPECT_EQ(s.preTradeData.Get().col[5], "six");

    // One row list for each remaining push type. The reads through at(0) throw when a parser
    // stored no row, so the test fails there instead of reading past an empty vector.
    ParsePush1022(s, Parse(ListReply(1022, {QuotePushRow("AG", "5200", "5201"), QuotePushRow("AU", "380", "381")})));
    ParseTurnOverPush(s, Parse(ListReply(1034, {{{48, "AG"}, {12, "fee"}}})));
    ParseSwingOrderPush(s, Parse(ListReply(1082, {{{48, "AG"}, {9655, "z"}}})));
    ParseProductInfoPush(s, Parse(ListReply(1042, {{{48, "AG"}, {9616, "last"}}})));
    EXPECT_EQ(s.push1022Rows.Size(), 2u);
    std::vector<COrderTurnOver> to;
    s.turnOvers.CopyTo(to);
    EXPECT_EQ(to.at(0).col[12], "fee");
    std::vector<CSwingOrder> sw;
    s.swingOrders.CopyTo(sw);
    EXPECT_EQ(sw.at(0).col[8], "z");
    std::vector<CProductInfo> pi;
    s.productInfos.CopyTo(pi);
    EXPECT_EQ(pi.at(0).col[15], "last");

    // A push without a row count empties a replaced list.
    ParseOrderPush(s, Parse(Reply(1032, {{37, "x"}})));
    EXPECT_EQ(s.pushedOrders.Size(), 0u);
}
