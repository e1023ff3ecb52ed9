// Spot replies against captured-style messages: symbols, order, deal and position lists and
// the combined updates of the order results.
#include <gtest/gtest.h>

#include <cstring>

#include "spotlists.h"
#include "trade_fixtures.h"
#include "tradesession.h"

using namespace trade;
using namespace tradefix;

namespace {

// Pulls one column out of a row list, so that a single comparison with a braced list checks the
// number of rows, their order and their content together.
std::vector<std::string> Column(const std::vector<COrderLst>& rows, size_t col) {
    std::vector<std::string> out;
    for (const COrderLst& r : rows) out.push_back(r.col[col]);
    return out;
}
using V = std::vector<std::string>;

// Reads a fresh copy of the funds on each call. A session whose funds were never filled gives an
// empty text, and the tests below use that to tell skipped funds from applied ones.
std::string Available(const CTradeSession& s) { return s.CopyFunds().col[CFundsRes::COL_AVAILABLE]; }

}  // namespace

// The second symbol list rebuilds the map: codes it lacks disappear, codes it repeats take the
// last row's columns, and the live price that came from a quote survives for a code known before.
TEST(SpotSymbols, RebuildKeepsLivePricesOfKnownCodesAndTheLastRowOfADuplicate) {
    CTradeSession s;
    ParseSpotSymbols(s, Parse(ListReply(2501, {SpotSymbolRow("AG", "白银"), SpotSymbolRow("AU", "黄金")})));
    // The block holds the code from offset 0, the number of decimals at offset 11 and the price as
    // a 32-bit integer at offset 12. The integer 5210123 with 3 decimals is therefore expected as
    // 5210.123.
    unsigned char quote[32] = {};
    memcpy(quote, "AG", 2);
    quote[11] = 3;
    uint32_t p = 5210123;
    memcpy(quote + 12, &p, 4);
    std::vector<std::string> codes;
    s.ApplyQuoteBlock(codes, quote, sizeof quote);

    // AG comes twice with CU between the two rows, so the duplicate has to be found by its code
    // and not by comparing neighbouring rows. AU is left out to show that it is dropped.
    ParseSpotSymbols(s, Parse(ListReply(2501, {SpotSymbolRow("AG", "旧"), SpotSymbolRow("CU", "铜"),
                                               SpotSymbolRow("AG", "白银T+D", "3")})));
    std::vector<CBidSymbolInfoRes> all;
    s.CopySpotSymbols(all);
    // Two entries are left of three rows: AG once and CU. AU from the first list is gone.
    EXPECT_EQ(all.size(), 2u);
    CBidSymbolInfoRes ag, cu;
    ASSERT_TRUE(s.CopySpotSymbol("AG", ag));
    EXPECT_EQ(ag.col[CBidSymbolInfoRes::COL_NAME], "白银T+D");
    EXPECT_EQ(ag.col[CBidSymbolInfoRes::COL_DECIMALS], "3");
    EXPECT_DOUBLE_EQ(ag.livePrice[0], 5210.123);
    EXPECT_EQ(ag.liveDecimals, 3);
    ASSERT_TRUE(s.CopySpotSymbol("CU", cu));
    EXPECT_EQ(cu.liveDecimals, 2);  // new codes start at 2 decimals, no price
    EXPECT_EQ(cu.livePrice[0], 0);

    // An empty table and a malformed count both leave the map empty.
    for (const char* count : {"0", "x7"}) {
        // Reply is used here because ListReply would write the true row count. The code in tag 55
        // must not become an entry when the count does not announce it.
        ParseSpotSymbols(s, Parse(Reply(2501, {{9003, count}, {55, "AG"}})));
        // The vector still holds two entries on the first pass, so the copy has to replace its
        // content and not append to it.
        s.CopySpotSymbols(all);
        EXPECT_TRUE(all.empty()) << count;
    }
}

// A 2503 reply is merged into the list and does not replace it: an order it does not mention, such
// as O3 below, stays as it was.
TEST(SpotLists, BidOrdersMergeOnOrderNumberAndStatus2Removes) {
    CTradeSession s;
    ParseBidOrders(s, Parse(ListReply(2503, {BidOrderRow("O1", "AG", "b", "1", "5200", "1"),
                                             BidOrderRow("O2", "AU", "s", "2", "380", "1"),
                                             BidOrderRow("O3", "AG", "b", "3", "5201", "1")})));
    std::vector<COrderLst> rows;
    s.CopyBidOrders(rows);
    EXPECT_EQ(Column(rows, COrderLst::COL_ORDER_NO), (V{"O1", "O2", "O3"}));

    // Status 0 replaces O2 in place, status 2 removes O1, status 2 for an unknown order is ignored.
    ParseBidOrders(s, Parse(ListReply(2503, {BidOrderRow("O2", "AU", "s", "9", "381", "0"),
                                             BidOrderRow("O1", "AG", "b", "1", "5200", "2"),
                                             BidOrderRow("O9", "AG", "b", "1", "5200", "2")})));
    // O2 keeps its place ahead of O3 and moves to the front only because O1 was removed. Had the
    // new row been appended, the order would be O3, O2.
    s.CopyBidOrders(rows);
    EXPECT_EQ(Column(rows, COrderLst::COL_ORDER_NO), (V{"O2", "O3"}));
    EXPECT_EQ(rows[0].col[COrderLst::COL_QUANTITY], "9");
    EXPECT_EQ(rows[0].col[COrderLst::COL_STATUS], "0");
    EXPECT_EQ(rows[0].col[27], "");  // beyond the columns 2503 fills

    // No rows: nothing changes.
    ParseBidOrders(s, Parse(ListReply(2503, {})));
    s.CopyBidOrders(rows);
    EXPECT_EQ(rows.size(), 2u);
}

// Columns are matched by occurrence: the i-th value of a tag belongs to row i. A tag that occurs
// less often than there are rows leaves the last rows without a value.
TEST(SpotLists, ShortColumnsGiveEmptyTextsForTheRowsTheyLack) {
    CTradeSession s;
    // Three rows but tag 58 (column 22) only twice.
    std::string msg = Reply(2503, {{9003, "3"}, {8098, "A"}, {58, "r0"}, {8098, "B"}, {58, "r1"}, {8098, "C"}});
    // The message is written field by field because ListReply would pad the missing 58 with an
    // empty field, and the short column would never arise.
    ParseBidOrders(s, Parse(msg));
    std::vector<COrderLst> rows;
    s.CopyBidOrders(rows);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(Column(rows, 22), (V{"r0", "r1", ""}));
}

TEST(SpotLists, DealsMergeOnDealNumber) {
    CTradeSession s;
    // D1 occurs twice within one reply, so merging has to work between the rows of a message as
    // well as against rows stored earlier. The later row wins with quantity 5 but keeps the first
    // position.
    ParseSpotDeals(s, Parse(ListReply(2505, {SpotDealRow("D1", "O1", "AG", "1", "5200"),
                                             SpotDealRow("D2", "O2", "AG", "2", "5201"),
                                             SpotDealRow("D1", "O1", "AG", "5", "5202")})));
    std::vector<COrderLst> rows;
    s.CopyDeals(rows);
    EXPECT_EQ(Column(rows, COrderLst::COL_DEAL_NO), (V{"D1", "D2"}));
    EXPECT_EQ(rows[0].col[COrderLst::COL_QUANTITY], "5");
    EXPECT_EQ(rows[0].col[29], "1.50");  // fee
}

// One 2507 reply feeds two lists. Status 1 goes to the open positions; the other rows, here status
// 2 and an empty status, become the new history.
TEST(SpotLists, PositionsOpenStayAndTheRestReplaceTheHistory) {
    CTradeSession s;
    // Three blank rows stand in the history beforehand. If the reply were appended, the history
    // would show five rows instead of the two expected.
    s.positionHistory.Replace({COrderLst(), COrderLst(), COrderLst()});
    ParseSpotPositions(s, Parse(ListReply(2507, {SpotPositionRow("O1", "D1", "K1", "AG", "1"),
                                                 SpotPositionRow("O2", "D2", "K2", "AG", "2"),
                                                 SpotPositionRow("O3", "D3", "K3", "AG", "")})));
    std::vector<COrderLst> open, history;
    s.CopyPositions(open);
    s.CopyPositionHistory(history);
    EXPECT_EQ(Column(open, COrderLst::COL_ORDER_NO), (V{"O1"}));
    EXPECT_EQ(Column(history, COrderLst::COL_ORDER_NO), (V{"O2", "O3"}));

    // 2509 replaces the history, merging rows on the three keys.
    ParsePositionHistory(s, Parse(ListReply(2509, {SpotPositionRow("H1", "D1", "K1", "AG", "2"),
                                                   SpotPositionRow("H1", "D1", "K2", "AG", "2"),
                                                   SpotPositionRow("H1", "D1", "K1", "AU", "2")})));
    // The first and third row share H1, D1 and K1, so the third replaces the first and its symbol
    // becomes AU. The second differs in the last key alone and stays a row of its own.
    s.CopyPositionHistory(history);
    EXPECT_EQ(Column(history, COrderLst::COL_KEY3), (V{"K1", "K2"}));
    EXPECT_EQ(history[0].col[COrderLst::COL_SYMBOL], "AU");
}

TEST(SpotLists, CombinedUpdateAppliesEachGroupAndRejectsSizesThatDoNotAddUp) {
    CTradeSession s;
    s.spotPositions.Replace({});
    ParseSpotPositions(s, Parse(ListReply(2507, {SpotPositionRow("O1", "D1", "K1", "AG", "1"),
                                                 SpotPositionRow("O2", "D2", "K2", "AG", "1")})));
    // The group sizes are 1 order, 4 positions and 1 deal, which add up to the row count of 6. The
    // rows are told apart by these sizes alone, so the sum has to match before any of them is
    // applied.
    std::string update = CombinedUpdate(1505, {BidOrderRow("O5", "AG", "b", "1", "5200", "1")},
                                        {SpotPositionRow("O1", "D1", "KX", "AG", "C"),  // third key differs
                                         SpotPositionRow("O2", "D2", "K2", "AG", "C"),
                                         SpotPositionRow("O6", "D6", "K6", "AG", "1"),
                                         SpotPositionRow("O7", "D7", "K7", "AG", "5")},
                                        {SpotDealRow("D9", "O5", "AG", "1", "5200")}, {}, false,
                                        FundsFields("700.00"));
    OnBidCancelReply(s, Parse(update));
    std::vector<COrderLst> rows;
    s.CopyPositions(rows);
    // O1 stays because status C removes a position only when all three keys match, and KX is not
    // K1. O2 matches and goes, O6 is added with status 1, and O7 with status 5 does not enter the
    // open list.
    EXPECT_EQ(Column(rows, COrderLst::COL_ORDER_NO), (V{"O1", "O6"}));
    s.CopyBidOrders(rows);
    EXPECT_EQ(Column(rows, COrderLst::COL_ORDER_NO), (V{"O5"}));
    s.CopyDeals(rows);
    EXPECT_EQ(Column(rows, COrderLst::COL_DEAL_NO), (V{"D9"}));
    EXPECT_EQ(Available(s), "700.00");

    // Sizes one short of the row count: no list changes; 1505 still takes the funds.
    std::string bad = Reply(1505, {{9003, "2"}, {9004, "1"}, {8035, "650.00"}, {8098, "O8"}, {39, "1"},
                                   {8098, "O9"}, {39, "1"}});
    // The message announces 2 rows but sizes for only 1, as 9004 is 1 and the other group sizes
    // are absent.
    OnBidCancelReply(s, Parse(bad));
    s.CopyBidOrders(rows);
    EXPECT_EQ(Column(rows, COrderLst::COL_ORDER_NO), (V{"O5"}));
    EXPECT_EQ(Available(s), "650.00");
    // ... and a 1502 with the same fault changes neither lists nor funds.
    ParseBidOrderReply(s, Parse(bad));
    // The function called decides the rules, not the type inside the message: the same text, built
    // as a 1505, takes the 1502 path here.
    s.CopyBidOrders(rows);
    EXPECT_EQ(rows.size(), 1u);
    EXPECT_EQ(Available(s), "650.00");
}

// A deal can arrive before the reply to its own order. Putting the order on the list then would
// show it as open although it has been dealt, so the order numbers of known deals are checked
// first.
TEST(SpotLists, BidOrderReplyForAnOrderAlreadyDealtSkipsTheRowAndTheFunds) {
    CTradeSession s;
    ParseSpotDeals(s, Parse(ListReply(2505, {SpotDealRow("D1", "O1", "AG", "1", "5200")})));
    ParseBidOrderReply(s, Parse(CombinedUpdate(1502,
                                               {BidOrderRow("O1", "AG", "b", "1", "5200", "1"),
                                                BidOrderRow("O2", "AG", "b", "1", "5200", "1")},
                                               {}, {}, {}, false, FundsFields("1.00"))));
    std::vector<COrderLst> rows;
    s.CopyBidOrders(rows);
    EXPECT_EQ(Column(rows, COrderLst::COL_ORDER_NO), (V{"O2"}));
    // One order already dealt holds back the funds of the whole message, even though O2 from the
    // same message was accepted. The amount stays empty and does not become 1.00.
    EXPECT_EQ(Available(s), "");

    // None of the orders in this reply has a deal, so its funds are taken.
    ParseBidOrderReply(s, Parse(CombinedUpdate(1502, {BidOrderRow("O3", "AG", "b", "1", "5200", "1")}, {}, {}, {},
                                               false, FundsFields("2.00"))));
    EXPECT_EQ(Available(s), "2.00");
}

TEST(SpotLists, DeliveryUpdatesAndTheListReplacement) {
    CTradeSession s;
    // The message carries no orders or deals, whose sizes are sent as 0, while the last argument
    // adds the size of the match group. The sizes 0, 1, 0 and 2 add up to 3 rows.
    OnDeliveryUpdateReply(s, Parse(CombinedUpdate(1506, {}, {SpotPositionRow("O1", "D1", "K1", "AG", "1")}, {},
                                                  {DeliveryMatchRow("M1", "C1", "AG"), DeliveryMatchRow("M2", "C2", "AG")},
                                                  true)));
    std::vector<COrderLst> rows;
    s.CopyDeliveryMatches(rows);
    EXPECT_EQ(Column(rows, COrderLst::COL_DEAL_NO), (V{"M1", "M2"}));
    EXPECT_EQ(rows[0].col[48], "15.000");  // delivery columns beyond 40

    // 1509 with orders in it is ignored; a clean one empties the four lists and refills two.
    ParseBidOrders(s, Parse(ListReply(2503, {BidOrderRow("O9", "AG", "b", "1", "1", "1")})));
    ReplaceSpotLists(s, Parse(CombinedUpdate(1509, {BidOrderRow("O9", "AG", "b", "1", "1", "1")}, {}, {}, {}, true)));
    s.CopyBidOrders(rows);
    EXPECT_EQ(rows.size(), 1u);
    // Without orders the 1509 is accepted as a full replacement, so O9, O1, M1 and M2 from the
    // messages above all have to disappear.
    ReplaceSpotLists(s, Parse(CombinedUpdate(1509, {}, {SpotPositionRow("P1", "D1", "K1", "AG", "1"),
                                                        SpotPositionRow("P2", "D2", "K2", "AG", "0")},
                                             {}, {DeliveryMatchRow("M3", "C3", "AG")}, true)));
    s.CopyBidOrders(rows);
    EXPECT_TRUE(rows.empty());
    s.CopyPositions(rows);
    // P2 has status 0 and is not kept among the open positions, where only P1 with status 1
    // remains.
    EXPECT_EQ(Column(rows, COrderLst::COL_ORDER_NO), (V{"P1"}));
    s.CopyDeliveryMatches(rows);
    EXPECT_EQ(Column(rows, COrderLst::COL_DEAL_NO), (V{"M3"}));
}
