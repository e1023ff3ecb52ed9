// Delivery-match rows: sides, states, decimals, symbols left out, totals and the pick-up match.
#include <gtest/gtest.h>

#include "deliveryapply.h"
#include "deliveryrows.h"
#include "mmdeliveryrows.h"
#include "tradetexts.h"
#include "tradesession.h"

using namespace trade;

namespace {
// Builds a match from tag and value pairs by finding each tag's column in kTags. Unlisted columns
// stay empty, an unknown tag is silently dropped, and a repeated tag keeps its last value.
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
    // The four totals are joined to check them in one comparison: "0.00", "0.00", "0.000" and
    // "0.00", where only the weight has three decimals.
    EXPECT_EQ(empty.fee + empty.deferralFee + empty.weight + empty.lots, "0.000.000.0000.00");

    std::vector<COrderLst> m = {
        Match({{55, "AU"}, {54, "b"}, {8147, "1.005"}, {1269, "2"}, {8102, "401.456"}, {1194, "0.1"}, {14, "1"},
               {39, "2"}, {8055, "x1"}, {1271, "10.5"}}),
        Match({{55, "AG"}, {54, "B"}, {8147, "3"}, {8102, "4000.6"}, {1194, "0.2"}, {14, "2"}, {39, "9"}}),
        Match({{55, "CU"}, {54, "b"}, {8147, "100"}, {1194, "100"}, {14, "100"}, {39, "1"}}),
    };
    // CU is not among the session's spot symbols, so its row disappears and its values of 100 must
    // not reach the totals.
    SDeliveryMatchRows r = BuildDeliveryMatchRows(m, s);
    ASSERT_EQ(r.rows.size(), 2u);
    EXPECT_EQ(r.rows[0][1], "买");
    EXPECT_EQ(r.rows[1][1], "卖");  // only "b" buys
    EXPECT_EQ(r.rows[0][4], "x1");  // as stored
    EXPECT_EQ(r.rows[0][10], "10.5");
    EXPECT_EQ(r.rows[0][11], "401.46");
    // Prices use the decimals of their own symbol: 401.456 becomes 401.46 with two, and 4000.6
    // becomes 4001 with none.
    EXPECT_EQ(r.rows[1][11], "4001");
    EXPECT_EQ(r.rows[0][12], "0.100");
    EXPECT_EQ(r.rows[0][13], "1.00");
    EXPECT_EQ(r.rows[0][14], "可交收");
    // A state without a text is shown as its code.
    EXPECT_EQ(r.rows[1][14], "9");
    // 1.005 + 3 is 4.005, which has to round up to 4.01 although a double cannot hold that value
    // exactly.
    EXPECT_EQ(r.fee, "4.01");
    // Only the AU match carries 1269; the missing value of the other counts as zero.
    EXPECT_EQ(r.deferralFee, "2.00");
    EXPECT_EQ(r.weight, "0.300");
    EXPECT_EQ(r.lots, "3.00");
    for (int c = 1; c <= 7; ++c) EXPECT_NE(DeliveryStateText(std::to_string(c)), std::to_string(c));
    EXPECT_EQ(DeliveryStateText("7"), "交收完成");
    EXPECT_EQ(DeliveryMatchColumns()[15].width, 200);
}

// A match is found by both of its numbers together, and only in state "2".
TEST(DeliveryMatches, PickUpOnlyFromAMatchReadyForDelivery) {
    std::vector<COrderLst> m = {
        Match({{8148, "D1"}, {1111, "C1"}, {39, "1"}}),
        Match({{8148, "d2"}, {1111, "c2"}, {39, "2"}, {1167, "P2"}}),
        Match({{8148, "D2"}, {1111, "C2"}, {39, "1"}}),
    };
    EXPECT_EQ(PickUpMatch(m, "D1", "C1"), nullptr);
    ASSERT_NE(PickUpMatch(m, "D2", "C2"), nullptr);
    // The lower-case record is the one expected, so letter case does not matter, and the exact
    // spelling in the third record loses because its state is "1". The result points into the
    // vector, which must outlive it.
    EXPECT_EQ(PickUpMatch(m, "D2", "C2"), &m[1]);
    EXPECT_EQ(PickUpMatch(m, "D9", "C9"), nullptr);
    // D1 and C2 both exist but in different records, so they do not make a match.
    EXPECT_EQ(PickUpMatch(m, "D1", "C2"), nullptr);
}

// Each case names the first check that fails: 1 for the symbol, which gives no text, 2 for the
// quantity, 3 for a seller's missing receipt, and 0 when the declaration may go. The quantity
// cases pin the limits: "0", "-1", " 5" and ".5" are refused, while "00" and "0.5" pass.
TEST(DeliveryDeclaration, ChecksInOrderAndTheExactRequest) {
    struct {
        const char *symbol, *quantity, *receipt;
        bool buy;
        int check;
        const char* text;
    } cases[] = {
        {"", "", "", true, 1, ""},
        {"AU", "", "", true, 2, "请输入交收数量!"},
        {"AU", "0", "", true, 2, "请输入交收数量!"},
        {"AU", "-1", "", true, 2, "请输入交收数量!"},
        {"AU", " 5", "", true, 2, "请输入交收数量!"},
        {"AU", ".5", "", true, 2, "请输入交收数量!"},
        {"AU", "00", "", true, 0, ""},
        {"AU", "0.5", "", true, 0, ""},
        {"AU", "5", "", false, 3, "请输入仓单ID!"},
        {"AU", "5", "CD1", false, 0, ""},
    };
    for (const auto& c : cases) {
        SDeliveryApplyInput in;
        in.symbol = c.symbol, in.quantity = c.quantity, in.receipt = c.receipt, in.buy = c.buy;
        std::string text;
        EXPECT_EQ(CheckDeliveryApply(in, text), c.check) << c.quantity;
        EXPECT_EQ(text, c.text) << c.quantity;
    }
    CTradeSession s;
    s.UpdateTexts([](SSessionTexts& t) { t.sessionId = "S1", t.accountId = "A1"; });
    SDeliveryApplyInput in;
    in.symbol = "AU", in.quantity = "2", in.receipt = "CD3", in.buy = true, in.autoCancel = true;
    const std::string msg = BuildDeliveryOrder(s, FillDeliveryOrder(in, "A1"));
    // The literals are split after each \x01 because a hex escape takes in every hex digit that
    // follows, so "\x0155" would not be the separator and then 55.
    EXPECT_NE(msg.find("1=A1\x01" "55=AU\x01" "38=2\x01" "54=b\x01" "1240=1\x01" "5=1\x01" "8031=1\x01" "77=3\x01"
                       "8141=1\x01" "1160=CD3\x01"),
              std::string::npos)
        << msg;
    in.buy = false, in.autoCancel = false;
    EXPECT_NE(BuildDeliveryOrder(s, FillDeliveryOrder(in, "A1")).find("54=s\x01" "1240=0\x01"), std::string::npos);
}

TEST(MmDeliveryList, RowsWithAndWithoutTheDeliveryFields) {
    CTradeSession s;
    std::vector<CSymbolParam> mm(1);
    mm[0].col[CSymbolParam::COL_CODE] = "AU";
    s.ReplaceMmSymbols(mm);
    CTradeTextMap t;
    for (int id : {1263, 1264, 1265, 1266}) t.Set(id, "T" + std::to_string(id));
    // The one quantity goes into tags 38, 8143 and 8144, so the row's quantity and both totals
    // come from the same text.
    auto order = [](const char* code, const char* d8141, const char* d8142, const char* q) {
        CFindOrderRes o;
        for (size_t i = 0; i < CFindOrderRes::kColumns; ++i) {
            const int tag = CFindOrderRes::kTags[i];
            if (tag == 55) o.col[i] = code;
            if (tag == 8141) o.col[i] = d8141;
            if (tag == 8142) o.col[i] = d8142;
            if (tag == 38 || tag == 8143 || tag == 8144) o.col[i] = q;
        }
        return o;
    };
    // An order whose symbol the session does not know yields no row and adds nothing.
    SMmDeliveryRows none = BuildMmDeliveryRows({order("CU", "1", "1", "5")}, s, t);
    EXPECT_TRUE(none.rows.empty());
    EXPECT_EQ(none.total6 + none.total7, "0.000.00");
    // Only an exact "1" selects the first text of each pair, so the empty tags and "01" both read
    // as T1264. The totals are 1.5 + 2 = 3.50, since "x" adds zero.
    SMmDeliveryRows r = BuildMmDeliveryRows({order("AU", "1", "1", "1.5"), order("AU", "", "", "2"),
                                             order("AU", "01", "2", "x")}, s, t);
    ASSERT_EQ(r.rows.size(), 3u);
    EXPECT_EQ(r.rows[0][4], "T1263");
    EXPECT_EQ(r.rows[0][10], "T1265");
    EXPECT_EQ(r.rows[1][4], "T1264");
    EXPECT_EQ(r.rows[1][10], "T1266");
    EXPECT_EQ(r.rows[2][4], "T1264");
    EXPECT_EQ(r.rows[0][3], "1.50");
    EXPECT_EQ(r.total6, "3.50");
    EXPECT_EQ(r.total7, "3.50");
    EXPECT_STREQ(MmDeliveryColumns()[2].title, "商品名称");
}

// The state must equal "2" exactly: "2 " with a trailing blank is left out, and the accepted
// receipts keep their order.
TEST(DeliveryDeclaration, OnlyReceiptsInStateTwoCanBeDeclared) {
    std::vector<CResCangOrder> receipts(4);
    const char* const states[4][2] = {{"CD1", "2"}, {"CD2", "1"}, {"CD3", "2 "}, {"CD4", "2"}};
    for (int i = 0; i < 4; ++i)
        for (size_t c = 0; c < CResCangOrder::kColumns; ++c) {
            if (CResCangOrder::kTags[c] == 1160) receipts[i].col[c] = states[i][0];
            if (CResCangOrder::kTags[c] == 1163) receipts[i].col[c] = states[i][1];
        }
    EXPECT_EQ(DeclarableReceipts(receipts), (std::vector<std::string>{"CD1", "CD4"}));
    EXPECT_TRUE(DeclarableReceipts({}).empty());
}
