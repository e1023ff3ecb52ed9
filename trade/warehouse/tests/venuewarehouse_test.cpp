// The venue's warehouse store as the session reads it: its replies parse into the session's
// lists, operations move documents on, and a refusal answers the next request of its type.
#include <gtest/gtest.h>

#include <set>

#include "deliveryrows.h"
#include "documentrows.h"
#include "mmorders.h"
#include "trade_fixtures.h"
#include "trade_server.h"
#include "tradesession.h"
#include "warehousereplies.h"

using namespace trade;

namespace {
// Sends a venue message through its text form and back: BuildMessage writes the fields out and the
// test parser reads them again, so the list functions are fed a parsed reply rather than the raw
// field list.
trade::FixReply Message(const venue::SVenueMessage& m) {
    return tradefix::Parse(venue::CVenueTradeServer::BuildMessage(m.type, "S", m.fields));
}
// Collects what the store answers to one request for account A1. The messages keep the venue's
// order, so callers read the direct reply at index 0 and a follow-up message at index 1.
std::vector<venue::SVenueMessage> Ask(venue::CVenueWarehouse& w, const std::string& type,
                                      std::map<int, std::string> in = {}) {
    std::vector<venue::SVenueMessage> out;
    EXPECT_TRUE(w.Answer("A1", type, in, out)) << type;
    return out;
}
}  // namespace

TEST(VenueWarehouse, SeededListsParseIntoTheSessionWithEveryStatus) {
    venue::CVenueWarehouse w;
    CTradeSession s;
    ReplaceEntryBins(s, Message(Ask(w, "2610")[0]));
    ReplaceEntryApplies(s, Message(Ask(w, "2608")[0]));
    ReplacePickOrders(s, Message(Ask(w, "2634")[0]));
    ParseWarehouses(s, Message(Ask(w, "2600")[0]));
    std::vector<CResEntranceBinInfo> bins;
    s.warehouse.CopyEntryBins(bins);
    ASSERT_EQ(bins.size(), 6u);
    std::set<std::string> statuses;
    // The set folds repeated statuses together: six bins carry five different values of 1149, so
    // at least one value occurs twice.
    for (const CResEntranceBinInfo& b : bins) statuses.insert(FieldByTag(b, 1149));
    EXPECT_EQ(statuses, (std::set<std::string>{"0", "1", "2", "3", "4"}));
    EXPECT_EQ(bins[0].attrs[1].key, "产地");
    EXPECT_EQ(bins[1].attrs[0].value, "99.99%");
    std::vector<CResEntranceBinReq> applies;
    s.warehouse.CopyEntryApplies(applies);
    EXPECT_EQ(applies.size(), 10u);
    std::vector<CResPickOrder> picks;
    s.warehouse.CopyPickOrders(picks);
    EXPECT_EQ(picks.size(), 9u);
    // The ninth pick order, index 8, carries status 8, the highest index the store's seed gives.
    EXPECT_EQ(FieldByTag(picks[8], 1171), "8");
    EXPECT_EQ(s.warehouse.GetWarehouseName("W02"), "二号交收库");
    // Answer is called directly because Ask expects true. Type 1501 is not a warehouse request,
    // and the store says so by returning false.
    std::vector<venue::SVenueMessage> none;
    EXPECT_FALSE(w.Answer("A1", "1501", {}, none));
}

TEST(VenueWarehouse, OperationsMoveDocumentsAndRefusalsAnswerOnce) {
    venue::CVenueWarehouse w;
    // Tag 1262 names the document and 1263 the operation. The reply 2607 carries the changed
    // application, which is merged below into a session that holds none, so exactly one row must
    // result.
    std::vector<venue::SVenueMessage> out = Ask(w, "2606", {{1262, "SQ001"}, {1263, "1"}});
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].type, "2607");
    CTradeSession s;
    MergeEntryApplies(s, Message(out[0]));
    std::vector<CResEntranceBinReq> applies;
    s.warehouse.CopyEntryApplies(applies);
    ASSERT_EQ(applies.size(), 1u);
    EXPECT_EQ(FieldByTag(applies[0], 1144), "1");

    // One operation can produce two messages: the reply first, then a 2704. The stored bin is
    // checked too: the request says 5, and field 8161 then reads 10.000, written with three
    // decimals.
    out = Ask(w, "2620", {{1262, "RK001"}, {1264, "5"}});
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[1].type, "2704");
    EXPECT_EQ(w.Documents("A1", "bins")[0].Get(8161), "10.000");

    // The refusal is armed for one request type and used up by the next request of it. The first
    // 2654 gets code 7 and the text in its 2655; the same request sent again goes through and sets
    // the status to 2.
    w.RefuseNext("2654", "7", "状态已变更");
    out = Ask(w, "2654", {{1262, "ZR001"}, {1263, "2"}});
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].type, "2655");
    FixReply refused = Message(out[0]);
    EXPECT_EQ(refused.Value(9001, 0), "7");
    EXPECT_EQ(refused.Value(9002, 0), "状态已变更");
    out = Ask(w, "2654", {{1262, "ZR001"}, {1263, "2"}});
    EXPECT_EQ(w.Documents("A1", "orders")[0].Get(1144), "2");
    // An unknown document is still answered, with code 44 and a text, so Ask's expectation that
    // the type is handled holds here as well.
    out = Ask(w, "2636", {{1262, "NONE"}, {1263, "2"}});
    EXPECT_EQ(Message(out[0]).Value(9001, 0), "44");
    EXPECT_EQ(Message(out[0]).Value(9002, 0), "单据不存在");
}

// The deliveries: every match state on both sides, the market maker's delivery orders with and
// without their delivery tags, and a declaration accepted, then refused once when told.
TEST(VenueDeliveries, MatchesOrdersAndDeclarationsAsTheSessionReadsThem) {
    venue::CVenueDeliveries d;
    CTradeSession s;
    ReplaceDeliveries(s, Message({"2641", d.MatchAnswer()}));
    std::vector<COrderLst> matches;
    s.CopyDeliveryMatches(matches);
    ASSERT_EQ(matches.size(), 15u);
    std::set<std::string> bought, sold;
    // The conditional picks which set receives the status: side "b" goes to bought, everything
    // else to sold. Both sets must then hold all seven states.
    for (const COrderLst& m : matches) (FieldByTag(m, 54) == "b" ? bought : sold).insert(FieldByTag(m, 39));
    const std::set<std::string> all = {"1", "2", "3", "4", "5", "6", "7"};
    EXPECT_EQ(bought, all);
    EXPECT_EQ(sold, all);
    std::vector<CBidSymbolInfoRes> spot(2);
    spot[0].col[CBidSymbolInfoRes::COL_CODE] = "AG";
    spot[1].col[CBidSymbolInfoRes::COL_CODE] = "AU";
    // The symbols must be in the session before the rows are built, because the builder reads them
    // from there. With AG and AU known, 14 of the 15 matches remain.
    s.ReplaceSpotSymbols(spot);
    const SDeliveryMatchRows rows = BuildDeliveryMatchRows(matches, s);
    EXPECT_EQ(rows.rows.size(), 14u);  // the match on a code that is no spot symbol is left out
    EXPECT_EQ(rows.weight, "15.750");

    for (bool tags : {true, false}) {
        d.withDeliveryTags = tags;
        int n = 0;
        venue::TradeFields f = {{9001, "0"}, {9003, ""}};
        // MmOrderRows reports its row count through n, and that count belongs in 9003 ahead of the
        // rows. So the head is made first with 9003 blank, then filled in, then the rows are
        // appended.
        const venue::TradeFields rowsOut = d.MmOrderRows(n);
        f[1].second = std::to_string(n);
        f.insert(f.end(), rowsOut.begin(), rowsOut.end());
        // A new session for each pass, so that orders parsed with their delivery tags cannot
        // satisfy the pass without them. In that pass the tags must read as empty text.
        CTradeSession mm;
        ParseMmOrders(mm, Message({"2006", f}));
        std::vector<CFindOrderRes> orders;
        mm.CopyMmOrders(3, orders);
        ASSERT_EQ(orders.size(), 4u) << tags;
        EXPECT_EQ(FieldByTag(orders[0], 8080), "JD001");
        EXPECT_EQ(FieldByTag(orders[0], 8141), tags ? "1" : "");
        EXPECT_EQ(FieldByTag(orders[2], 8143), tags ? "96.44" : "");
    }

    venue::TradeFields accepted = d.Declare({{8031, "1"}, {55, "AG"}});
    EXPECT_EQ(Message({"1504", accepted}).Value(9001, 0), "0");
    d.refuseNext = true;
    FixReply refused = Message({"1504", d.Declare({{8031, "1"}})});
    EXPECT_EQ(refused.Value(9001, 0), "9");
    EXPECT_EQ(refused.Value(9002, 0), "持仓不足,不能申报交收");
    EXPECT_EQ(Message({"1504", d.Declare({{8031, "1"}})}).Value(9001, 0), "0");
    // A refused declaration is recorded like the others: three calls, one of them refused, leave
    // three entries.
    EXPECT_EQ(d.declarations.size(), 3u);
}
