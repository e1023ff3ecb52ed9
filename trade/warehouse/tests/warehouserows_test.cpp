// Page rows from a session's lists, the commands' checks and the detail of a document.
#include <gtest/gtest.h>

#include "documentdetail.h"
#include "documentrows.h"
#include "tradesession.h"
#include "warehouseops.h"

using namespace trade;

namespace {

// Builds a record from tag and text pairs by looking each tag up in the record type's kTags, so
// the tests need not know column positions. Columns not named keep their default, and a tag the
// type lacks is dropped without a failure, so a mistyped tag shows up only as an unset cell.
template <class R>
R Rec(std::initializer_list<std::pair<int, const char*>> fields) {
    R r;
    for (const auto& f : fields)
        for (size_t i = 0; i < R::kColumns; ++i)
            if (R::kTags[i] == f.first) r.col[i] = f.second;
    return r;
}

// Gives each test a fresh session with two spot symbols, one warehouse and one symbol group, so
// ids such as ZZ or W9 are certain misses. CU02 has decimals that cannot be read as a number.
struct Session : ::testing::Test {
    CTradeSession s;
    void SetUp() override {
        std::vector<CBidSymbolInfoRes> spot(2);
        spot[0].col[CBidSymbolInfoRes::COL_CODE] = "AG01";
        spot[0].col[CBidSymbolInfoRes::COL_DECIMALS] = "2";
        spot[1].col[CBidSymbolInfoRes::COL_CODE] = "CU02";
        spot[1].col[CBidSymbolInfoRes::COL_DECIMALS] = "x";
        s.ReplaceSpotSymbols(spot);
        s.warehouse.warehouses.Replace({Rec<CResBinInfo>({{1114, "W1"}, {1132, "一号库"}})});
        s.warehouse.symbolGroups.Replace({Rec<CResSymbolGroup>({{1115, "G1"}, {1273, "白银"}})});
        s.UpdateTexts([](SSessionTexts& t) { t.customerName = "客户甲"; });
    }
};

}  // namespace

// E2 is left out because ZZ is no spot symbol, so two rows remain of three. Unknown warehouse and
// group ids do not drop a row; they are shown as the id followed by (ID).
TEST_F(Session, EntryBinRowsKeepSpotSymbolsAndNeverShowMinusZero) {
    s.warehouse.entryBins.Replace({
        Rec<CResEntranceBinInfo>({{1148, "E1"}, {55, "AG01"}, {1114, "W1"}, {1115, "G1"}, {1150, "5"}, {1152, "1"},
                                  {1153, "1"}, {8160, "0.5"}, {8161, "0"}, {1149, "4"}, {1141, "abc"}}),
        Rec<CResEntranceBinInfo>({{1148, "E2"}, {55, "ZZ"}}),
        Rec<CResEntranceBinInfo>({{1148, "E3"}, {55, "CU02"}, {1114, "W9"}, {1115, "G9"}, {1150, "0.3"},
                                  {1152, "0.1"}, {1153, "0.2"}, {1149, "10"}}),
    });
    std::vector<WarehouseRow> rows = BuildWarehouseRows(KIND_ENTRY_BINS, s);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][0], "E1");
    EXPECT_EQ(rows[0][3], "一号库");
    EXPECT_EQ(rows[0][5], "白银");
    EXPECT_EQ(rows[0][7], "0.000");
    // What remains of 5 after taking off 1, 1, 0.5 and 0, from tags 1152, 1153, 8160 and 8161.
    EXPECT_EQ(rows[0][14], "2.500");
    EXPECT_EQ(rows[0][15], "完成");
    EXPECT_EQ(rows[0][16], kDetailLinkText);
    EXPECT_EQ(rows[1][0], "E3");
    EXPECT_EQ(rows[1][3], "W9(ID)");
    EXPECT_EQ(rows[1][5], "G9(ID)");
    // In doubles 0.3 - 0.1 - 0.2 is a tiny negative number that plain formatting would print as
    // -0.000; the sign must not reach the page.
    EXPECT_EQ(rows[1][14], "0.000");
    // Status 10 has no translation and is shown as it is, unlike the 4 of E1.
    EXPECT_EQ(rows[1][15], "10");
    EXPECT_EQ(rows[0].size(), WarehouseColumns(KIND_ENTRY_BINS).size());
}

// Applications and notices read the same list: status 6 in tag 1144 makes A1 a notice, while 66
// must not match it. The notice page then takes its column 10 from tag 1147, where 2 reads 已入库.
TEST_F(Session, ApplicationsNoticesAndPickOrders) {
    s.warehouse.entryApplies.Replace({
        Rec<CResEntranceBinReq>({{1142, "A1"}, {1144, "6"}, {1147, "2"}, {1141, "3"}}),
        Rec<CResEntranceBinReq>({{1142, "A2"}, {1144, "0"}, {1147, "0"}}),
        Rec<CResEntranceBinReq>({{1142, "A3"}, {1144, "66"}}),
    });
    std::vector<WarehouseRow> apps = BuildWarehouseRows(KIND_ENTRY_APPLIES, s);
    ASSERT_EQ(apps.size(), 3u);
    EXPECT_EQ(apps[0][0], "客户甲");
    EXPECT_EQ(apps[0][8], "3.000");
    EXPECT_EQ(apps[0][10], "完成");
    EXPECT_EQ(apps[1][10], "录入");
    EXPECT_EQ(apps[2][10], "66");
    std::vector<WarehouseRow> notices = BuildWarehouseRows(KIND_ENTRY_NOTICES, s);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0][10], "已入库");
    EXPECT_EQ(WarehouseColumns(KIND_ENTRY_NOTICES)[10].title, std::string("入库状态"));
    EXPECT_FALSE(WarehouseColumns(KIND_ENTRY_NOTICES)[8].right);
    EXPECT_TRUE(WarehouseColumns(KIND_ENTRY_APPLIES)[8].right);

    s.warehouse.pickOrders.Replace({
        Rec<CResPickOrder>({{1266, "P1"}, {1258, "AG01"}, {1249, "4512.345"}, {1171, "6"}}),
        Rec<CResPickOrder>({{1266, "P2"}, {1258, "CU02"}, {1249, "7.6"}}),
        Rec<CResPickOrder>({{1266, "P3"}, {1258, "NONE"}}),
    });
    std::vector<WarehouseRow> picks = BuildWarehouseRows(KIND_PICK_ORDERS, s);
    // P3 is dropped since NONE is no spot symbol. AG01 has 2 decimals, which gives the two places
    // of P1's number.
    ASSERT_EQ(picks.size(), 2u);
    EXPECT_EQ(picks[0][8], "4512.35");
    EXPECT_EQ(picks[0][13], "待提货");
    EXPECT_EQ(picks[1][8], "8");  // decimals "x" read as 0

    s.warehouse.receipts.Replace({Rec<CResCangOrder>({{1160, "R1"}, {1161, "2"}, {1153, "0.3"}, {8165, "0.1"},
                                                      {8164, "0.2"}, {1163, "2"}})});
    std::vector<WarehouseRow> receipts = BuildWarehouseRows(KIND_RECEIPTS, s);
    ASSERT_EQ(receipts.size(), 1u);
    EXPECT_EQ(receipts[0][1], "非标准仓单");
    EXPECT_EQ(receipts[0][13], "0.000");
    // Column 16 is the cell CheckWarehouseCommand compares with 完成 before a receipt may go back to
    // entry, so moving it would break that command.
    EXPECT_EQ(receipts[0][16], "完成");
    EXPECT_TRUE(BuildWarehouseRows(KIND_DELIVERIES, s).empty());
}

TEST_F(Session, DetailPairsAndEscapedPage) {
    s.warehouse.outBins.Replace({Rec<CResOutBin>({{1156, "O1"}, {1148, "E1"}, {1123, "<script>alert(1)</script>"},
                                                  {1108, "4"}})});
    SDocumentDetail d = FindDocumentDetail(KIND_OUT_BINS, "O1", s);
    // The count includes the heading, which comes first with an empty value.
    ASSERT_EQ(d.pairs.size(), 27u);
    EXPECT_EQ(d.pairs[0], std::make_pair(std::string("出库单详情"), std::string()));
    EXPECT_EQ(d.pairs[1], std::make_pair(std::string("出库单ID"), std::string("O1")));
    EXPECT_EQ(d.pairs[8], std::make_pair(std::string("状态"), std::string("4")));  // raw, untranslated
    EXPECT_TRUE(FindDocumentDetail(KIND_OUT_BINS, "O2", s).empty());
    // Ids match by exact case, so o1 does not find O1.
    EXPECT_TRUE(FindDocumentDetail(KIND_OUT_BINS, "o1", s).empty());

    const std::string html = DocumentDetailHtml(d);
    EXPECT_EQ(html.find("<script>"), std::string::npos);
    EXPECT_NE(html.find("&lt;script&gt;alert(1)&lt;/script&gt;"), std::string::npos);
    // Both kinds of quote and the ampersand are replaced as well. An ampersand must not be
    // replaced again inside an entity just produced, or the text would come out escaped twice.
    EXPECT_EQ(EscapeHtml("<img src=http://x/a.png onerror=\"y\">&'"),
              "&lt;img src=http://x/a.png onerror=&quot;y&quot;&gt;&amp;&#39;");
    EXPECT_EQ(EscapeHtml("仓单<"), "仓单&lt;");

    // Notices look only among applications in status "6"; pick-ups only among spot symbols.
    s.warehouse.entryApplies.Replace({Rec<CResEntranceBinReq>({{1142, "A1"}, {1144, "5"}})});
    EXPECT_TRUE(FindDocumentDetail(KIND_ENTRY_NOTICES, "A1", s).empty());
    s.warehouse.pickOrders.Replace({Rec<CResPickOrder>({{1266, "P1"}, {1258, "NONE"}})});
    EXPECT_TRUE(FindDocumentDetail(KIND_PICK_ORDERS, "P1", s).empty());
}

// Covers three outcomes: go on, stop with a message, and stop silently, as when submit runs on
// kind 3. receiptDone also serves as a receipt-to-entry row, where its empty cell 13 gets it
// refused. The pick row with an empty id fails submit but passes modify, which asks only for a
// selection.
TEST(WarehouseOps, CommandChecks) {
    std::vector<std::string> receiptDone(18), receiptWaiting(18), order(15), pick(15);
    receiptDone[16] = "完成";
    receiptWaiting[16] = "等待仓库审核";
    order[13] = "录入";
    pick[0] = "";
    struct {
        int command, kind;
        const std::vector<std::string>* sel;
        bool proceed;
        const char* message;
    } cases[] = {
        {CMD_APPLY_ENTRY, 0, nullptr, true, ""},
        {CMD_ENTRY_TO_OUT, 0, nullptr, true, ""},
        {CMD_MODIFY_ENTRY_APPLY, 1, nullptr, false, "请先选择入库申请单."},
        {CMD_CANCEL_ENTRY_APPLY, 1, nullptr, false, "请先选择入库申请单."},
        {CMD_SUBMIT_ENTRY_APPLY, 3, nullptr, false, ""},
        {CMD_ENTRY_TO_RECEIPT, 0, nullptr, false, "请先选择入库单."},
        {CMD_RECEIPT_TO_ENTRY, 4, nullptr, false, "请选择仓单."},
        {CMD_RECEIPT_TO_ENTRY, 4, &receiptWaiting, false, "仓单状态为完成时才能进行进行操作."},
        {CMD_RECEIPT_TO_ENTRY, 4, &receiptDone, true, ""},
        {CMD_CANCEL_RECEIPT_TO_ENTRY, 7, nullptr, false, "请选择仓单转入库单."},
        {CMD_SUBMIT_RECEIPT_TO_ENTRY, 7, &receiptDone, false, "仓单转入库单状态为录入时才能进行提交删除操作."},
        {CMD_SUBMIT_RECEIPT_TO_ENTRY, 7, &order, true, ""},
        {CMD_SUBMIT_PICK_ORDER, 5, nullptr, false, "请选择提货单."},
        {CMD_SUBMIT_PICK_ORDER, 5, &pick, false, "提货单ID为空."},
        {CMD_MODIFY_PICK_ORDER, 5, &pick, true, ""},
    };
    for (const auto& c : cases) {
        SCommandCheck got = CheckWarehouseCommand(c.command, c.kind, c.sel);
        EXPECT_EQ(got.proceed, c.proceed) << c.command;
        EXPECT_EQ(got.message, c.message) << c.command;
    }
}

// Status 0 alone can still be cancelled; submit is also open to 1, 3 and 5. Statuses 2, 4 and 6
// and an empty one allow neither.
TEST(WarehouseOps, EntryApplyStatusDecidesCancelAndSubmit) {
    struct {
        const char* status;
        bool cancel, submit;
    } cases[] = {{"0", true, true},   {"1", false, true},  {"3", false, true}, {"5", false, true},
                 {"2", false, false}, {"4", false, false}, {"6", false, false}, {"", false, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(EntryApplyOperationAllowed(c.status, "1"), c.cancel) << c.status;
        EXPECT_EQ(EntryApplyOperationAllowed(c.status, "2"), c.submit) << c.status;
    }
}
