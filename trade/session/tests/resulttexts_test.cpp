// The texts and codes the panels get for spot and warehouse results.
#include <gtest/gtest.h>

#include "resulttexts.h"
#include "tradetexts.h"

using namespace trade;

namespace {
// Taken from the default table, so the expected texts follow it if its wording changes.
const std::string kErr1134 = DefaultTradeTexts().GetText(TXT_ERROR_CODE);
const std::string kErr1059 = DefaultTradeTexts().GetText(TXT_ERROR_MESSAGE);
}  // namespace

// The server's text comes first; without one the map's text for the code is used, and with neither
// the text ends after the colon. Code 9 is set here so that the second case has a text to find.
TEST(ResultTexts, LastErrorTextWithAndWithoutServerText) {
    CTradeTextMap texts = DefaultTradeTexts();
    texts.Set(9, "资金不足");
    EXPECT_EQ(BuildLastErrorText(texts, "9", "X"), kErr1134 + "=9," + kErr1059 + ":X");
    EXPECT_EQ(BuildLastErrorText(texts, "9", ""), kErr1134 + "=9," + kErr1059 + ":资金不足");
    EXPECT_EQ(BuildLastErrorText(texts, "77", ""), kErr1134 + "=77," + kErr1059 + ":");
    // If this text were empty, the comparisons above would still pass, since both sides would lack
    // it.
    EXPECT_FALSE(kErr1134.empty());
}

// Most spot failures put the last error after their heading, but 1505, 1507 and 1508 have fixed
// texts. Type 1506 is known, so the call returns true, but its panel of -1 means there is no panel
// to tell.
TEST(ResultTexts, SpotFailures) {
    const std::string err = BuildLastErrorText(DefaultTradeTexts(), "9", "X");
    struct Case {
        int type;
        int panel;
        unsigned code;
        std::string text;
    } cases[] = {
        {1502, 1, 1141, "下单失败," + err},
        {1505, 1, 1141, "成交返回失败!"},
        {1507, 1, 1150, "委托单撤单失败!"},
        {2501, 1, 1150, "查询连续现货商品信息失败," + err},
        {2503, 1, 1150, "查询委托单失败," + err},
        {2505, 1, 1150, "查询成交单失败," + err},
        {2507, 1, 1150, "查询持仓单失败," + err},
        {1504, 1, 1165, "下交割单失败," + err},
        {1506, -1, 0, ""},
        {1508, 1, 1150, "交收撤单失败."},
    };
    for (const Case& c : cases) {
        SResultNotice n;
        ASSERT_TRUE(DescribeTradeFailure(c.type, err, n)) << c.type;
        EXPECT_EQ(n.panel, c.panel) << c.type;
        EXPECT_EQ(n.code, c.code) << c.type;
        EXPECT_EQ(n.text, c.text) << c.type;
    }
    SResultNotice n;
    // False means this function has no notice for the type. 2601 is a warehouse type, which
    // DescribeWarehouseFailure covers in the next test.
    EXPECT_FALSE(DescribeTradeFailure(2509, err, n));
    EXPECT_FALSE(DescribeTradeFailure(2601, err, n));
}

// Each text here is a heading followed by the last error, so a one-letter error is enough to show
// that it is appended.
TEST(ResultTexts, WarehouseFailures) {
    const std::string err = "E";
    struct Case {
        int type;
        int panel;
        unsigned code;
        const char* prefix;
    } cases[] = {
        {2601, 2, 1150, "查询交收仓库信息失败,"}, {2611, 2, 1150, "查询入库单失败,"},
        {2603, 2, 1150, "查询商品组属性失败,"},   {2605, 2, 1158, "提交入库申请失败,"},
        {2663, 2, 1158, "修改入库申请失败,"},     {2665, 2, 1171, "查询入库申请失败,"},
        {2609, 2, 1150, "查询入库请求失败,"},     {2607, 2, 1158, "撤销入库申请失败,"},
        {2615, 2, 1159, "提交入库单转出库单失败,"}, {2619, 2, 1150, "查询出库单失败,"},
        {2621, 2, 1160, "提交入库单转仓单失败,"}, {2625, 2, 1161, "操作仓单失败,"},
        {2627, 2, 1150, "查询仓单失败,"},         {2629, 2, 1162, "提交仓单转入库单失败,"},
        {2633, 1, 1163, "提交提货意向失败,"},     {2635, 2, 1150, "查询提货意向失败,"},
        {2637, 2, 1163, "操作提货意向失败,"},     {2639, 2, 1163, "修改提货意向失败,"},
        {2641, 1, 1150, "查询交收失败,"},         {2643, 1, 1164, "操作交收失败,"},
        {2701, 1, 1150, "推送交收失败,"},         {2702, 2, 1150, "推送出库单失败,"},
        {2703, 2, 1150, "推送入库申请失败,"},     {2704, 2, 1150, "推送仓单失败,"},
        {2705, 2, 1150, "推送提货意向失败,"},     {2707, 2, 1150, "推送入库单失败,"},
        {2655, 2, 1162, "操作仓单转入库单失败,"}, {2657, 2, 1150, "查询仓单转入库单失败,"},
        {2708, 2, 1150, "推送仓单转入库单失败,"},
    };
    for (const Case& c : cases) {
        SResultNotice n;
        // The third argument is the remembered entry-application operation. With 1, type 2607
        // reads as a failed cancel; with 2, as checked below the loop, it reads as a failed
        // submission.
        ASSERT_TRUE(DescribeWarehouseFailure(c.type, err, "1", n)) << c.type;
        EXPECT_EQ(n.panel, c.panel) << c.type;
        EXPECT_EQ(n.code, c.code) << c.type;
        EXPECT_EQ(n.text, std::string(c.prefix) + err) << c.type;
    }
    SResultNotice n;
    ASSERT_TRUE(DescribeWarehouseFailure(2607, err, "2", n));
    EXPECT_EQ(n.text, "提交入库申请失败,E");
    // 2661 and 2706 have no failure notice, so the caller must not use the notice after a false
    // return.
    EXPECT_FALSE(DescribeWarehouseFailure(2661, err, "", n));
    EXPECT_FALSE(DescribeWarehouseFailure(2706, err, "", n));
}

// A type is exactly four digits, and 0 stands for anything else. The last two bad values have the
// right length but hold a letter or a leading space, which a plain number conversion might let
// through.
TEST(ResultTexts, MessageTypeText) {
    EXPECT_EQ(ParseMsgType("1502"), 1502);
    for (const char* bad : {"", "150", "15020", "15a2", " 152"}) EXPECT_EQ(ParseMsgType(bad), 0) << bad;
}
