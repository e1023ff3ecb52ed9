// Warehouse documents: replace, merge and append, the attributes of each row, deliveries and
// the lookups.
#include <gtest/gtest.h>

#include "trade_fixtures.h"
#include "tradesession.h"
#include "fundmessages.h"
#include "spotlists.h"
#include "warehousereplies.h"

using namespace trade;
using namespace tradefix;

namespace {
using V = std::vector<std::string>;

// Works for the lists below whose rows carry their key in column 0; the result keeps list order,
// so comparisons check positions as well.
template <class R>
V Keys(const std::vector<R>& rows) {
    V out;
    for (const R& r : rows) out.push_back(r.col[0]);
    return out;
}

// A row has more attribute slots than it may have filled, so blank keys are cut from the end. A
// blank between two filled slots would stay and make a comparison fail.
V AttrKeys(const CResEntranceBinInfo& r) {
    V out;
    for (const CAttributeInfo& a : r.attrs) out.push_back(a.key);
    while (!out.empty() && out.back().empty()) out.pop_back();
    return out;
}
}  // namespace

TEST(Warehouse, EntryBinsReplaceThenMergeInPlace) {
    CTradeSession s;
    std::vector<SDocRow> five;
    for (int i = 1; i <= 5; ++i) five.push_back(EntryBinRow("E" + std::to_string(i), "AG", "1", 0));
    ReplaceEntryBins(s, Parse(DocumentReply(2611, five)));
    // Three rows against five: a replace that overwrote by position would leave E4 and E5 at the
    // end.
    ReplaceEntryBins(s, Parse(DocumentReply(2611, {EntryBinRow("E7", "AG", "1", 0), EntryBinRow("E8", "AG", "1", 0),
                                                   EntryBinRow("E9", "AG", "1", 0)})));
    std::vector<CResEntranceBinInfo> bins;
    s.warehouse.CopyEntryBins(bins);
    EXPECT_EQ(Keys(bins), (V{"E7", "E8", "E9"}));

    // E8 is in the list and is overwritten where it stands, at index 1. E1 went with the earlier
    // replace, so it counts as new and is added at the end.
    MergeEntryBins(s, Parse(DocumentReply(2707, {EntryBinRow("E8", "AU", "2", 0), EntryBinRow("E1", "AG", "1", 0)})));
    s.warehouse.CopyEntryBins(bins);
    EXPECT_EQ(Keys(bins), (V{"E7", "E8", "E9", "E1"}));
    EXPECT_EQ(bins[1].col[6], "AU");

    // Two rows with one key in one message leave the second.
    MergeEntryBins(s, Parse(DocumentReply(2615, {EntryBinRow("E5", "X", "1", 0), EntryBinRow("E5", "Y", "1", 0)})));
    s.warehouse.CopyEntryBins(bins);
    EXPECT_EQ(bins.back().col[6], "Y");
    // Four rows from before plus one for E5, whose second version overwrote the first.
    EXPECT_EQ(bins.size(), 5u);
}

TEST(Warehouse, AttributesFollowTheDeclaredCountOfEveryRow) {
    CTradeSession s;
    // 3 then 2; then a row declaring 30 (25 kept) followed by a row of 2 that must read its own.
    SDocRow big = EntryBinRow("B", "AG", "1", 30);
    // The attributes of all rows come as one run of values, and each row takes its share by its
    // declared count. For B that means storing 25 but stepping over all 30; stepping over 25 would
    // hand D the last five of B's.
    ReplaceEntryBins(s, Parse(DocumentReply(2611, {EntryBinRow("A", "AG", "1", 3), EntryBinRow("C", "AG", "1", 2), big,
                                                   EntryBinRow("D", "AG", "1", 2)})));
    std::vector<CResEntranceBinInfo> bins;
    s.warehouse.CopyEntryBins(bins);
    ASSERT_EQ(bins.size(), 4u);
    EXPECT_EQ(AttrKeys(bins[0]), (V{"Ak0", "Ak1", "Ak2"}));
    EXPECT_EQ(AttrKeys(bins[1]), (V{"Ck0", "Ck1"}));
    EXPECT_EQ(AttrKeys(bins[2]).size(), 25u);
    // The slot at index 24 is the last one kept, so it is the first 25 attributes that survive and
    // the rest that are dropped.
    EXPECT_EQ(bins[2].attrs[24].value, "Bv24");
    EXPECT_EQ(AttrKeys(bins[3]), (V{"Dk0", "Dk1"}));

    // Counts that are not numbers, zero or negative store none and move nothing.
    for (const char* count : {"x", "0", "-3"}) {
        // The row is built without attributes and its declared count is then changed alone, so the
        // message says one thing and carries another. P follows to show that the reading position
        // has not moved.
        SDocRow odd = EntryBinRow("O", "AG", "1", 0);
        odd.declaredCount = count;
        ReplaceEntryBins(s, Parse(DocumentReply(2611, {odd, EntryBinRow("P", "AG", "1", 1)})));
        s.warehouse.CopyEntryBins(bins);
        EXPECT_TRUE(AttrKeys(bins[0]).empty()) << count;
        EXPECT_EQ(AttrKeys(bins[1]), (V{"Pk0"})) << count;
    }
    // A count far beyond what came reads empty slots, never past the values.
    SDocRow huge = EntryBinRow("H", "AG", "1", 1);
    // Twenty nines do not fit in 64 bits, so the count also tests the conversion. H still gets its
    // own first attribute, but the reading position then lies beyond the values, which leaves none
    // for row I.
    huge.declaredCount = "99999999999999999999";
    ReplaceEntryBins(s, Parse(DocumentReply(2611, {huge, EntryBinRow("I", "AG", "1", 1)})));
    s.warehouse.CopyEntryBins(bins);
    EXPECT_EQ(bins[0].attrs[0].key, "Hk0");
    EXPECT_TRUE(AttrKeys(bins[1]).empty());
}

TEST(Warehouse, EveryDocumentListWithItsKey) {
    CTradeSession s;
    ReplaceEntryApplies(s, Parse(DocumentReply(2609, {EntryApplyRow("Q1", "0"), EntryApplyRow("Q2", "0")})));
    // The merge changes Q2 alone; Q1 is not in the reply and must stay, since a merge removes
    // nothing.
    MergeEntryApplies(s, Parse(DocumentReply(2703, {EntryApplyRow("Q2", "1")})));
    std::vector<CResEntranceBinReq> applies;
    s.warehouse.CopyEntryApplies(applies);
    EXPECT_EQ(Keys(applies), (V{"Q1", "Q2"}));
    EXPECT_EQ(applies[1].col[6], "1");

    ReplaceReceipts(s, Parse(DocumentReply(2627, {ReceiptRow("R1", "5"), ReceiptRow("R2", "6")})));
    MergeReceipts(s, Parse(DocumentReply(2704, {ReceiptRow("R3", "7")})));
    std::vector<CResCangOrder> receipts;
    s.warehouse.CopyReceipts(receipts);
    EXPECT_EQ(Keys(receipts), (V{"R1", "R2", "R3"}));
    // A reply without a row count empties the receipts.
    ReplaceReceipts(s, Parse(Reply(2627, {})));
    s.warehouse.CopyReceipts(receipts);
    EXPECT_TRUE(receipts.empty());

    ReplaceOutBins(s, Parse(DocumentReply(2619, {OutBinRow("U1", "E1")})));
    // The key U1 is already there, so the row is replaced as a whole and the list stays at one.
    MergeOutBins(s, Parse(DocumentReply(2702, {OutBinRow("U1", "E2")})));
    std::vector<CResOutBin> outs;
    s.warehouse.CopyOutBins(outs);
    ASSERT_EQ(outs.size(), 1u);
    EXPECT_EQ(outs[0].col[1], "E2");

    ReplacePickOrders(s, Parse(ListReply(2635, {PickOrderRow("K1", "1", "0")})));
    // The reply lists the new K2 ahead of the known K1. The list order must not follow it: K1
    // keeps its place with the new value 9, and K2 goes behind it.
    MergePickOrders(s, Parse(ListReply(2705, {PickOrderRow("K2", "1", "0"), PickOrderRow("K1", "9", "1")})));
    std::vector<CResPickOrder> picks;
    s.warehouse.CopyPickOrders(picks);
    EXPECT_EQ(Keys(picks), (V{"K1", "K2"}));
    EXPECT_EQ(picks[0].col[8], "9");

    ReplaceReceiptToEntryOrders(s, Parse(DocumentReply(2657, {ReceiptToEntryRow("T1", "R1")})));
    MergeReceiptToEntryOrders(s, Parse(DocumentReply(2708, {ReceiptToEntryRow("T2", "R2")})));
    std::vector<CResCangOrderToEntranceOrder> rte;
    s.warehouse.CopyReceiptToEntryOrders(rte);
    EXPECT_EQ(Keys(rte), (V{"T1", "T2"}));

    // The history appends until copied, then it is empty.
    AppendEntryApplyHistory(s, Parse(DocumentReply(2665, {EntryApplyRow("Q1", "0")})));
    // The same key again, yet both rows are expected: the history keeps one row per state of an
    // application and does not compare keys.
    AppendEntryApplyHistory(s, Parse(DocumentReply(2665, {EntryApplyRow("Q1", "1")})));
    std::vector<CResEntranceBinReq> history;
    s.warehouse.CopyEntryApplyHistory(history);
    EXPECT_EQ(history.size(), 2u);
    // Copying hands the rows over and empties the list, so a caller has to keep what it got; a
    // second copy also empties the target.
    s.warehouse.CopyEntryApplyHistory(history);
    EXPECT_TRUE(history.empty());

    // Logout empties the history too: one account's rows never reach the next login.
    AppendEntryApplyHistory(s, Parse(DocumentReply(2665, {EntryApplyRow("Q9", "0")})));
    s.LogoutCleanup();
    s.warehouse.CopyEntryApplies(applies);
    EXPECT_TRUE(applies.empty());
    s.warehouse.CopyEntryApplyHistory(history);
    EXPECT_TRUE(history.empty());
}

// A reply the server sends twice: a replace or merge reply leaves the list as after one, the
// history reply appends its rows twice.
TEST(Warehouse, DuplicatedRepliesFollowTheirMode) {
    CTradeSession s;
    const std::string bins = DocumentReply(2611, {EntryBinRow("E1", "AG", "1", 0), EntryBinRow("E2", "AG", "1", 0)});
    const std::string applies = DocumentReply(2703, {EntryApplyRow("A1", "0")});
    const std::string history = DocumentReply(2665, {EntryApplyRow("Q1", "0")});
    // The replies are built once and parsed anew in each round, so both rounds deliver identical
    // content. The merge adds A1 in the first round and finds it by key in the second.
    for (int i = 0; i < 2; ++i) {
        ReplaceEntryBins(s, Parse(bins));
        MergeEntryApplies(s, Parse(applies));
        AppendEntryApplyHistory(s, Parse(history));
    }
    std::vector<CResEntranceBinInfo> b;
    s.warehouse.CopyEntryBins(b);
    EXPECT_EQ(Keys(b), (V{"E1", "E2"}));
    std::vector<CResEntranceBinReq> a;
    s.warehouse.CopyEntryApplies(a);
    EXPECT_EQ(Keys(a), (V{"A1"}));
    // The vector still holds A1 from the copy before; the result shows that it was replaced.
    s.warehouse.CopyEntryApplyHistory(a);
    EXPECT_EQ(Keys(a), (V{"Q1", "Q1"}));
}

// Kept at file level because the log sink is a plain function pointer and cannot carry a capture.
// A test that uses it has to clear it first.
std::vector<std::string> g_listLog;
void CollectListLog(const char* line) { g_listLog.push_back(line); }

// A server that keeps sending rows cannot grow a list without end: past its bound the oldest
// rows go, and the first time is logged once.
TEST(Warehouse, ListsKeepTheNewestRowsUpToTheirBound) {
    CTradeSession s;
    g_listLog.clear();
    SetReplyLogSink(&CollectListLog);
    // The small bounds are set before any row arrives, so a few rounds are enough to pass them: 3
    // for the history and 2 for deals and bulletins.
    s.warehouse.entryApplyHistory.SetRowLimit(3);
    s.spotDeals.SetRowLimit(2);
    s.bulletins.SetRowLimit(2);
    // Each round adds one row to each of the three lists. After five rounds the history has
    // dropped Q1 and Q2, and the deals have dropped D1 to D3.
    for (int i = 1; i <= 5; ++i) {
        const std::string n = std::to_string(i);
        AppendEntryApplyHistory(s, Parse(DocumentReply(2665, {EntryApplyRow("Q" + n, "0")})));
        ParseSpotDeals(s, Parse(ListReply(2505, {SpotDealRow("D" + n, "O" + n, "AG", "1", "5200")})));
        ParseBulletins(s, Parse(ListReply(2010, {BulletinRow("B" + n, "t", 1000 + i)})), true);
    }
    // The sink is taken off before the checks, because a failing ASSERT leaves the test at once
    // and would otherwise keep it installed for later tests.
    SetReplyLogSink(nullptr);
    std::vector<CResEntranceBinReq> history;
    s.warehouse.CopyEntryApplyHistory(history);
    EXPECT_EQ(Keys(history), (V{"Q3", "Q4", "Q5"}));
    std::vector<COrderLst> deals;
    s.CopyDeals(deals);
    ASSERT_EQ(deals.size(), 2u);
    EXPECT_EQ(deals[0].col[COrderLst::COL_DEAL_NO], "D4");
    EXPECT_EQ(deals[1].col[COrderLst::COL_DEAL_NO], "D5");
    // bulletins are kept newest first: the oldest are at the end
    std::vector<CDeclareTitle> titles;
    s.CopyBulletinsMarkRead(titles);
    ASSERT_EQ(titles.size(), 2u);
    EXPECT_GT(titles[0].col[CDeclareTitle::COL_TIME], titles[1].col[CDeclareTitle::COL_TIME]);
    ASSERT_EQ(g_listLog.size(), 3u);  // one line per list, not one per trim
    // The deals come first in the log: they pass their bound of 2 in round 3, ahead of the
    // bulletins in the same round, while the history passes its 3 in round 4.
    EXPECT_NE(g_listLog[0].find("trade list spotDeals reached 2 rows"), std::string::npos) << g_listLog[0];
}

TEST(Warehouse, DeliveriesMergeOnBothDealNumbers) {
    CTradeSession s;
    ReplaceDeliveries(s, Parse(ListReply(2641, {DeliveryRow("D1", "C1", "0")})));
    // Both rows share D1, so matching on the first number alone would fold them into one. D1 with
    // C2 is a new pair and is added; D1 with C1 is known and is updated in place, although it
    // comes second in the reply.
    MergeDeliveries(s, Parse(ListReply(2701, {DeliveryRow("D1", "C2", "0"), DeliveryRow("D1", "C1", "1")})));
    std::vector<COrderLst> rows;
    s.CopyDeliveryMatches(rows);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].col[18], "1");
    EXPECT_EQ(rows[1].col[44], "C2");
    EXPECT_EQ(rows[0].col[48], "2.000");
    EXPECT_EQ(rows[0].col[15], "");  // not a delivery column
}

TEST(Warehouse, LookupsIgnoreLetterCaseAndMarkUnknowns) {
    CTradeSession s;
    // One id is stored in small letters and one in capitals, so the lookups below must ignore case
    // on the stored side as well as in the argument.
    ParseWarehouses(s, Parse(ListReply(2601, {WarehouseRow("w01", "上海库"), WarehouseRow("W02", "Tianjin")})));
    ParseSymbolGroups(s, Parse(ListReply(2661, {SymbolGroupRow("g1", "白银组")})));
    EXPECT_EQ(s.warehouse.GetWarehouseName("W01"), "上海库");
    // An unknown id comes back as given with "(ID)" added, and an unknown name with "(NA)", so the
    // result is not empty and still shows what was asked for.
    EXPECT_EQ(s.warehouse.GetWarehouseName("W09"), "W09(ID)");
    EXPECT_EQ(s.warehouse.GetWarehouseId("TIANJIN"), "W02");
    EXPECT_EQ(s.warehouse.GetWarehouseId("北京"), "北京(NA)");
    EXPECT_EQ(s.warehouse.GetSymbolGroupName("G1"), "白银组");
    EXPECT_EQ(s.warehouse.GetSymbolGroupName("G2"), "G2(ID)");
    ParseSymbolGroupAttributes(s, Parse(ListReply(2603, {{{1115, "g1"}, {1137, "k"}}})));
    EXPECT_EQ(s.warehouse.groupAttributes.Size(), 1u);
}
