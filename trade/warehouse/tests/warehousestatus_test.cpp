// Status tables, weight texts, column widths and the hub's routing.
#include <gtest/gtest.h>

#include "hubrouting.h"
#include "tradenotify.h"
#include "warehousestatus.h"

using namespace trade;

// The same code differs by table: 4 is 完成 for an entry bin and 待出库 for an out bin. The whole text
// has to match, so 10 is not read as 1 and the leading blank of " 1" prevents a translation.
TEST(WarehouseStatus, OneCharacterStatusesTranslateOthersStayAsTheyAre) {
    struct {
        WAREHOUSE_STATUS_TABLE table;
        const char* in;
        const char* out;
    } cases[] = {
        {STATUS_ENTRY_BIN, "4", "完成"},          {STATUS_ENTRY_BIN, "5", "5"},
        {STATUS_ENTRY_APPLY, "6", "完成"},        {STATUS_ENTRY_APPLY, "10", "10"},
        {STATUS_ENTRY_NOTICE, "2", "已入库"},     {STATUS_OUT_BIN, "4", "待出库"},
        {STATUS_RECEIPT, "0", "等待仓库审核"},    {STATUS_PICK_ORDER, "8", "作废"},
        {STATUS_PICK_ORDER, "9", "9"},            {STATUS_RECEIPT_TO_ENTRY, "0", "录入"},
        {STATUS_RECEIPT_TYPE, "3", "零时仓单"},   {STATUS_RECEIPT_TYPE, "0", "0"},
        {STATUS_ENTRY_APPLY, "", ""},             {STATUS_ENTRY_APPLY, "x", "x"},
        {STATUS_ENTRY_APPLY, " 1", " 1"},
    };
    for (const auto& c : cases) EXPECT_EQ(StatusText(c.table, c.in), c.out) << c.table << " " << c.in;
}

// Only the leading number of a text counts, so 7kg is 7 and abc is 0.
TEST(WarehouseStatus, WeightsAndDifferences) {
    EXPECT_EQ(WeightText("12.5"), "12.500");
    EXPECT_EQ(WeightText("abc"), "0.000");
    EXPECT_EQ(WeightText("7kg"), "7.000");
    EXPECT_EQ(WeightText(""), "0.000");
    EXPECT_EQ(WeightText(-0.0001), "0.000");
    const std::string a[] = {"1", "1", "0.5", "0"};
    EXPECT_EQ(WeightDifference("5", a, 4), "2.500");
    const std::string b[] = {"0.1", "0.2"};
    EXPECT_EQ(WeightDifference("0.3", b, 2), "0.000");
    const std::string c[] = {"x", "1.25"};
    // The unreadable x takes off 0 and 1.25 leaves -0.250: a real negative keeps its sign, unlike
    // one that rounds to zero.
    EXPECT_EQ(WeightDifference("1", c, 2), "-0.250");
}

TEST(WarehouseStatus, ColumnWidths) {
    EXPECT_EQ(WarehouseColumnWidth("拟入库时间"), 200);
    EXPECT_EQ(WarehouseColumnWidth("身份证"), 200);
    EXPECT_EQ(WarehouseColumnWidth("提货号"), 200);
    EXPECT_EQ(WarehouseColumnWidth("提货人"), 120);
    // 提货号 is wide only as a whole title; this longer one that begins with it stays at 120.
    EXPECT_EQ(WarehouseColumnWidth("提货号码"), 120);
}

// Each row lists the posts a code must yield, in order. When a code reaches several pages, only
// the first post carries the text. 1167 is passed on as 1151 to page 0 and as 1152 to pages 1 and
// 2; codes without a route give no posts.
TEST(WarehouseHub, RoutingPerCode) {
    struct Want {
        unsigned code;
        std::vector<SHubPost> posts;
    } cases[] = {
        {1151, {{0, WM_PAGE_SUCCESS, 1151, true}}},
        {1152, {{1, WM_PAGE_SUCCESS, 1152, true}, {2, WM_PAGE_SUCCESS, 1152, false}}},
        {1156, {{6, WM_PAGE_SUCCESS, 1156, true}}},
        {1157, {{7, WM_PAGE_SUCCESS, 1157, true}}},
        {1158, {{1, WM_PAGE_FAILURE, 1158, true}, {2, WM_PAGE_FAILURE, 1158, false}}},
        {1159, {{0, WM_PAGE_FAILURE, 1159, true}}},
        {1160, {{0, WM_PAGE_FAILURE, 1160, true}}},
        {1161, {{4, WM_PAGE_FAILURE, 1161, true}}},
        {1162, {{7, WM_PAGE_FAILURE, 1162, true}}},
        {1163, {{5, WM_PAGE_FAILURE, 1163, true}}},
        {1167, {{0, WM_PAGE_SUCCESS, 1151, true}, {1, WM_PAGE_SUCCESS, 1152, false}, {2, WM_PAGE_SUCCESS, 1152, false}}},
        {1171, {{1, WM_PAGE_SUCCESS, 1171, true}}},
        {1150, {}},
        {1164, {}},
        {4242, {}},
    };
    for (const Want& c : cases) {
        std::vector<SHubPost> got = RouteHubCode(c.code);
        // Ends the test on a size mismatch, before the loop indexes both lists.
        ASSERT_EQ(got.size(), c.posts.size()) << c.code;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].page, c.posts[i].page) << c.code;
            EXPECT_EQ(got[i].message, c.posts[i].message) << c.code;
            EXPECT_EQ(got[i].wParam, c.posts[i].wParam) << c.code;
            EXPECT_EQ(got[i].withText, c.posts[i].withText) << c.code;
        }
    }
    // These two go to all eight pages in order, with the code itself as the message and no text.
    for (unsigned code : {1169u, 1170u}) {
        std::vector<SHubPost> all = RouteHubCode(code);
        ASSERT_EQ(all.size(), 8u);
        for (int p = 0; p < 8; ++p) EXPECT_TRUE(all[p].page == p && all[p].message == code && !all[p].withText);
    }
    // Page 6 has no tab, although code 1156 posts to it, so the tab at index 6 stands for page 7.
    EXPECT_EQ(HubTabPage(6), 7);
    EXPECT_EQ(HubTabPage(5), 5);
    for (int t = 0; t < WAREHOUSE_TABS; ++t) EXPECT_NE(HubTabPage(t), 6);
}
