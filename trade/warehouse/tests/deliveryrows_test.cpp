// Delivery-match rows: sides, states, decimals, symbols left out, totals and the pick-up match.
#include <gtest/gtest.h>

#include "deliveryrows.h"
#include "tradesession.h"

using namespace trade;

namespace {
COrderLst Match(std::initializer_list<std::pair<int, const char*>> fields) {
    COrderLst r;
    for (const auto& f : fields)
        for (size_t i = 0; i < COrderLst::kColumns; ++i)
            if (COrderLst::kTags[i] == f.first) r.col[i] = f.second;
    return r;
}
}  // namespace

TEST(DeliveryMatches, RowsAndTotals) {
    CTradeSession s;
    std::vector<CBidSymbolInfoRes> spot(2);
    spot[0].col[CBidSymbolInfoRes::COL_CODE] = "AU";
    spot[0].col[CBidSymbolInfoRes::COL_DECIMALS] = "2";
    spot[1].col[CBidSymbolInfoRes::COL_CODE] = "AG";
    spot[1].col[CBidSymbolInfoRes::COL_DECIMALS] = "0";
    s.ReplaceSpotSymbols(spot);
    SDeliveryMatchRows empty = BuildDeliveryMatchRows({}, s);
    EXPECT_TRUE(empty.rows.empty());
    EXPECT_EQ(empty.fee + empty.deferralFee + empty.weight + empty.lots, "0.000.000.0000.00");

    std::vector<COrderLst> m = {
        Match({{55, "AU"}, {54, "b"}, {8147, "1.005"}, {1269, "2"}, {8102, "401.456"}, {1194, "0.1"}, {14, "1"},
               {39, "2"}, {8055, "x1"}, {1271, "10.5"}}),
        Match({{55, "AG"}, {54, "B"}, {8147, "3"}, {8102, "4000.6"}, {1194, "0.2"}, {14, "2"}, {39, "9"}}),
        Match({{55, "CU"}, {54, "b"}, {8147, "100"}, {1194, "100"}, {14, "100"}, {39, "1"}}),
    };
    SDeliveryMatchRows r = BuildDeliveryMatchRows(m, s);
    ASSERT_EQ(r.rows.size(), 2u);
    EXPECT_EQ(r.rows[0][1], "买");
    EXPECT_EQ(r.rows[1][1], "卖");  // only "b" buys
    EXPECT_EQ(r.rows[0][4], "x1");  // as stored
    EXPECT_EQ(r.rows[0][10], "10.5");
    EXPECT_EQ(r.rows[0][11], "401.46");
    EXPECT_EQ(r.rows[1][11], "4001");
    EXPECT_EQ(r.rows[0][12], "0.100");
    EXPECT_EQ(r.rows[0][13], "1.00");
    EXPECT_EQ(r.rows[0][14], "可交收");
    EXPECT_EQ(r.rows[1][14], "9");
    EXPECT_EQ(r.fee, "4.01");
    EXPECT_EQ(r.deferralFee, "2.00");
    EXPECT_EQ(r.weight, "0.300");
    EXPECT_EQ(r.lots, "3.00");
    for (int c = 1; c <= 7; ++c) EXPECT_NE(DeliveryStateText(std::to_string(c)), std::to_string(c));
    EXPECT_EQ(DeliveryStateText("7"), "交收完成");
    EXPECT_EQ(DeliveryMatchColumns()[15].width, 200);
}

TEST(DeliveryMatches, PickUpOnlyFromAMatchReadyForDelivery) {
    std::vector<COrderLst> m = {
        Match({{8148, "D1"}, {1111, "C1"}, {39, "1"}}),
        Match({{8148, "d2"}, {1111, "c2"}, {39, "2"}, {1167, "P2"}}),
        Match({{8148, "D2"}, {1111, "C2"}, {39, "1"}}),
    };
    EXPECT_EQ(PickUpMatch(m, "D1", "C1"), nullptr);
    ASSERT_NE(PickUpMatch(m, "D2", "C2"), nullptr);
    EXPECT_EQ(PickUpMatch(m, "D2", "C2"), &m[1]);
    EXPECT_EQ(PickUpMatch(m, "D9", "C9"), nullptr);
    EXPECT_EQ(PickUpMatch(m, "D1", "C2"), nullptr);
}
