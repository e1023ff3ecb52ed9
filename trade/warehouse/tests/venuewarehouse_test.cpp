// The venue's warehouse store as the session reads it: its replies parse into the session's
// lists, operations move documents on, and a refusal answers the next request of its type.
#include <gtest/gtest.h>

#include <set>

#include "documentrows.h"
#include "trade_fixtures.h"
#include "trade_server.h"
#include "tradesession.h"
#include "warehousereplies.h"

using namespace trade;

namespace {
trade::FixReply Message(const venue::SVenueMessage& m) {
    return tradefix::Parse(venue::CVenueTradeServer::BuildMessage(m.type, "S", m.fields));
}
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
    EXPECT_EQ(FieldByTag(picks[8], 1171), "8");
    EXPECT_EQ(s.warehouse.GetWarehouseName("W02"), "二号交收库");
    std::vector<venue::SVenueMessage> none;
    EXPECT_FALSE(w.Answer("A1", "1501", {}, none));
}

TEST(VenueWarehouse, OperationsMoveDocumentsAndRefusalsAnswerOnce) {
    venue::CVenueWarehouse w;
    std::vector<venue::SVenueMessage> out = Ask(w, "2606", {{1262, "SQ001"}, {1263, "1"}});
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].type, "2607");
    CTradeSession s;
    MergeEntryApplies(s, Message(out[0]));
    std::vector<CResEntranceBinReq> applies;
    s.warehouse.CopyEntryApplies(applies);
    ASSERT_EQ(applies.size(), 1u);
    EXPECT_EQ(FieldByTag(applies[0], 1144), "1");

    out = Ask(w, "2620", {{1262, "RK001"}, {1264, "5"}});
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[1].type, "2704");
    EXPECT_EQ(w.Documents("A1", "bins")[0].Get(8161), "10.000");

    w.RefuseNext("2654", "7", "状态已变更");
    out = Ask(w, "2654", {{1262, "ZR001"}, {1263, "2"}});
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].type, "2655");
    FixReply refused = Message(out[0]);
    EXPECT_EQ(refused.Value(9001, 0), "7");
    EXPECT_EQ(refused.Value(9002, 0), "状态已变更");
    out = Ask(w, "2654", {{1262, "ZR001"}, {1263, "2"}});
    EXPECT_EQ(w.Documents("A1", "orders")[0].Get(1144), "2");
    out = Ask(w, "2636", {{1262, "NONE"}, {1263, "2"}});
    EXPECT_EQ(Message(out[0]).Value(9002, 0), "单据不存在");
}
