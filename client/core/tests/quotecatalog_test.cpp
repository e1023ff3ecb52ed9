/*
 * Exercises the quote catalogue from code table to window notice. A table of markets, sessions and
 * commodities is rebuilt into items looked up by market and code, and the rebuild also fills the
 * process-wide keyboard index. Requests leave through the context's m_askData hook, which the
 * fixture replaces to keep the raw bytes. Replies enter through DispatchQuoteReply, which calls
 * the handler attached to a registered chart window and, for some types, then sends a notice to a
 * spot window. The dispatch tests need the recording windows and are built only outside Windows.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "clientpublic.h"
#include "core_test_files.h"
#include "fake_trade.h"
#include "inputkey.h"
#include "quotecatalog.h"
#ifndef _WIN32
#include "yav_msg_sink.h"
#endif

namespace {

// The mask and the market change places between the parameters and the initialiser; both are
// uint16_t, so a mix-up here would still compile.
SChartCommodity Commodity(const char* code, uint16_t market, uint16_t mask, int64_t unit) {
    return SChartCommodity{code, std::string("N") + code, mask, market, 2, 0, 0, unit};
}

SCodeTableReply Table() {
    SCodeTableReply t;
    // Market 9 stands before market 3, so a lookup for the smallest id cannot pass by taking the
    // first market listed.
    t.markets = {{9, "B"}, {3, "A"}};
    t.sessions = {{1, 90000, 113000}, {2, 133000, 150000}, {3, 210000, 23000}};
    // AU is in two markets with different units, so the unit tells which of the two a lookup
    // found. CU comes twice in market 9, first with an empty mask, to show which entry wins.
    t.commodities = {Commodity("AU", 3, 0x5, 9999), Commodity("AU", 9, 0x2, 50000), Commodity("CU", 9, 0, 0),
                     Commodity("XX", 4, 1, 0), Commodity("CU", 9, 0x7, 20000)};
    return t;
}

// Logs callbacks as short strings in call order, so a test can compare a whole sequence at once.
// The names, quote and ticks entries also carry a value from the decoded reply, which shows that
// its body was read.
class RecordingHandler : public IChartReplyHandler {
public:
    std::vector<std::string> calls;
    void OnSymbolListReply(const SListReply&) override { calls.push_back("list"); }
    void OnMarketNamesReply(const SCodeTableReply& r) override {
        calls.push_back("names " + std::to_string(r.markets.size()));
    }
    void OnQuoteReply(const SQuoteReply& r) override { calls.push_back("quote " + r.symbol.code); }
    void OnTicksReply(const STicksReply& r) override { calls.push_back("ticks " + r.symbol.code); }
    void OnTimeShareReply(const SMinutesReply&) override { calls.push_back("minutes"); }
    void OnHistoryReply(const SBarsReply&) override { calls.push_back("bars"); }
    void OnSymbolRowPush(const SRowPushReply&) override { calls.push_back("rowpush"); }
    void OnQuotePush(const SQuotePushReply&) override { calls.push_back("quotepush"); }
    void OnSymbolRowPricePush(const SRowResetReply&) override { calls.push_back("rowreset"); }
};

class CatalogTest : public ::testing::Test {
protected:
    void SetUp() override {
        FakeLibraries::Get().Reset();
        folder = TestFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
        ctx.reset(new CPublic(folder.c_str(), FakeLoader()));
        // Stands in for the network: each request is copied whole into sent, so the bytes stay
        // valid after the call returns.
        ctx->m_askData = [this](const char* bytes, unsigned length) {
            sent.emplace_back(bytes, length);
            return 0;
        };
        catalog.SetContext(ctx.get());
        // The index is a singleton that outlives the fixture; without this, keys from an earlier
        // test would show up in the comparison.
        CInputKey::Instance()->Clear();
    }
    void TearDown() override {
        // The context was built on this folder, so it goes before the folder does.
        ctx.reset();
        SilenceCoreBoxes();
        RemoveFolder(folder);
    }
    std::string folder;
    std::unique_ptr<CPublic> ctx;
    std::vector<std::string> sent;
    CQuoteCatalog catalog;
};

TEST_F(CatalogTest, RebuildBuildsMarketsItemsSegmentsAndTheKeyboardIndex) {
    ASSERT_EQ(catalog.RebuildCatalog(Table()), 1);
    EXPECT_EQ(catalog.SymbolCount(), 3u);  // XX's market is not listed; CU is replaced
    EXPECT_EQ(catalog.SegmentCount(), 3);
    SCatalogItem cu;
    cu.market = 9;
    cu.code = "CU";
    ASSERT_EQ(catalog.GetItem(cu), 1);
    EXPECT_EQ(cu.segmentMask, 0x7);  // the later CU
    // The unit counts in ten thousands: 20000 gives 2.
    EXPECT_EQ(cu.volumeUnit, 2);
    ASSERT_EQ(cu.segmentCount, 3);
    EXPECT_EQ(cu.segments[2].first, 210000);
    SCatalogItem au;
    au.market = 3;
    au.code = "AU";
    ASSERT_EQ(catalog.GetItem(au), 1);
    EXPECT_EQ(au.volumeUnit, 1);  // 9,999 is below 10,000
    // Mask 0x5 has bits 0 and 2 set, which pick sessions 1 and 3 and skip 2, so the second segment
    // is number 3.
    ASSERT_EQ(au.segmentCount, 2);
    EXPECT_EQ(au.segments[1].number, 3);
    // Market 0: the smallest id holding the code, returned with market 0.
    SCatalogItem any;
    any.code = "AU";
    ASSERT_EQ(catalog.GetItem(any), 1);
    EXPECT_EQ(any.market, 0);
    // A unit of 1 shows that the AU of market 3 was found; the one in market 9 has 50000.
    EXPECT_EQ(any.volumeUnit, 1);
    SCatalogItem missing;
    missing.code = "XX";
    // A value set beforehand shows that a failed lookup leaves the caller's item as it was.
    missing.decimals = 7;
    EXPECT_EQ(catalog.GetItem(missing), 0);
    EXPECT_EQ(missing.decimals, 7);

    std::vector<std::string> keys;
    for (const auto& e : CInputKey::Instance()->Index()) keys.push_back(std::string(e.key) + "/" + std::to_string(e.scope));
    // AU is in two markets but gives one key, so the index holds one entry per code here.
    EXPECT_EQ(keys, (std::vector<std::string>{"AU/2", "CU/2"}));
}

TEST_F(CatalogTest, TablesWithoutSegmentsMarketsOrSymbolsChangeNothing) {
    ASSERT_EQ(catalog.RebuildCatalog(Table()), 1);
    // Each pass empties one list of an otherwise good table. The count of 3 comes from the rebuild
    // above, so a refused table must not clear the catalogue first.
    for (int part = 0; part < 3; ++part) {
        SCodeTableReply t = Table();
        if (part == 0) t.sessions.clear();
        if (part == 1) t.markets.clear();
        if (part == 2) t.commodities.clear();
        EXPECT_EQ(catalog.RebuildCatalog(t), 0);
        EXPECT_EQ(catalog.SymbolCount(), 3u);
    }
}

TEST_F(CatalogTest, MoreThanTwentySegmentsKeepTheFirstTwenty) {
    SCodeTableReply t = Table();
    t.sessions.clear();
    for (int i = 0; i < 25; ++i) t.sessions.push_back({static_cast<uint8_t>(i), uint32_t(i), uint32_t(i)});
    t.commodities = {Commodity("AU", 3, 0xFFFF, 0)};
    ASSERT_EQ(catalog.RebuildCatalog(t), 1);
    EXPECT_EQ(catalog.SegmentCount(), 20);
    SCatalogItem au;
    au.code = "AU";
    ASSERT_EQ(catalog.GetItem(au), 1);
    // The mask has only 16 bits, and each finds its session among the twenty kept, so the item has
    // 16 segments and not 20.
    EXPECT_EQ(au.segmentCount, 16);
}

TEST_F(CatalogTest, RequestsHaveTheirExactBytes) {
    SChartListKey list = {0, 0, 0, 1, 0};
    catalog.RequestSymbolList(list);
    SChartSymbolKey key = {};
    key.marketId = 0x0102;
    std::memcpy(key.code, "AU9999ABCDEF", 11);  // 11 bytes without a terminator go out as 10
    catalog.RequestQuote(key);
    catalog.RequestTicks(key);
    catalog.RequestTimeShare(key);
    SHistoryPeriod period = {101, 0x11223344, 500};
    catalog.RequestHistory(period, key);
    ASSERT_EQ(sent.size(), 5u);
    EXPECT_EQ(Hex(sent[0]), "a00201000100000000000000010032000000");
    // One zero byte, then the market 0x0102 low byte first as 02 01, then the ten code characters.
    // The 00 added after it in each request is the forced terminator.
    const std::string keyHex = "00020141553939393941424344";
    EXPECT_EQ(Hex(sent[1]), "a1020100" "01000000" + keyHex + "00");
    EXPECT_EQ(Hex(sent[2]), "a0010100" "01000000" + keyHex + "00" + "0b00");
    EXPECT_EQ(Hex(sent[3]), "a0110100" "01000000" + keyHex + "00");
    // The period follows the key without padding: 101 is the single byte 65, then two 32-bit
    // values low byte first, 500 being f4010000.
    EXPECT_EQ(Hex(sent[4]), "a0060100" "01000000" + keyHex + "00" + "65" "44332211" "f4010000");
}

// Builds a zeroed reply of an 8-byte header and a body, with the type in the first two bytes. The
// code goes to offset 11, which is the header plus the zero byte and two market bytes that open a
// key. A key takes 1 + 2 + 11 = 14 bytes, so shorter bodies get no code.
std::string Reply(uint16_t type, size_t bodyBytes) {
    std::string p(8 + bodyBytes, '\0');
    std::memcpy(&p[0], &type, 2);
    if (bodyBytes >= 14) std::memcpy(&p[11], "AU", 2);
    return p;
}

#ifndef _WIN32
TEST_F(CatalogTest, DispatchReachesTheRegisteredDialogOnlyWhileItLives) {
    RecordingHandler handler;
    // No dialog: decoded and dropped, but a code table still rebuilds the catalogue.
    std::string table = OneSymbolCodeTable("AG", 5);
    catalog.DispatchQuoteReply(table.data(), static_cast<int>(table.size()));
    EXPECT_EQ(catalog.SymbolCount(), 1u);

    yavos::RecordingWindow dialog;
    ctx->RegisterWindow(dialog.Handle(), WNDKIND_TRENDCHART_D, WNDGROUP_LOOKUP);
    catalog.AttachHandler(dialog.Handle(), &handler);
    // The first eight cases reach the handler. The last three must not: a type without a callback,
    // a quote body of 96 bytes, one short of the 97 accepted above, and a type the handler has no
    // method for.
    struct Case {
        uint16_t type;
        size_t body;
    } cases[] = {{CHART_TICKS, 16}, {CHART_SYMBOL_LIST, 12}, {CHART_QUOTE, 97}, {CHART_HISTORY, 16},
                 {CHART_ROW_PUSH, 79}, {CHART_QUOTE_PUSH, 77}, {CHART_TIME_SHARE, 16}, {CHART_ROW_RESET, 50},
                 {CHART_ROW_OTHER, 0}, {CHART_QUOTE, 96}, {0x0B00, 24}};
    for (const Case& c : cases) {
        std::string p = Reply(c.type, c.body);
        catalog.DispatchQuoteReply(p.data(), static_cast<int>(p.size()));
    }
    catalog.DispatchQuoteReply(table.data(), static_cast<int>(table.size()));
    catalog.DispatchQuoteReply(table.data(), 0);
    EXPECT_EQ(handler.calls, (std::vector<std::string>{"ticks AU", "list", "quote AU", "bars", "rowpush",
                                                       "quotepush", "minutes", "rowreset", "names 1"}));
    catalog.DetachHandler(dialog.Handle());
    handler.calls.clear();
    // The window is still registered, so the silence comes from detaching alone.
    catalog.DispatchQuoteReply(table.data(), static_cast<int>(table.size()));
    EXPECT_TRUE(handler.calls.empty());
}
// Each notice is logged with its type and the number of handler calls so far, which proves the
// order. The quote raises the count to 2 without a notice, so the row push shows 3; the last type
// has no handler call and still shows 4. The host, registered second under the same key, gets
// nothing.
TEST_F(CatalogTest, SpotRepliesTellTheFirstWindowOfTheSpotKeyAfterTheChart) {
    yavos::RecordingWindow chart, table, host;
    RecordingHandler handler;
    std::vector<std::string> order;
    ctx->RegisterWindow(chart.Handle(), WNDKIND_TRENDCHART_D, WNDGROUP_LOOKUP);
    catalog.AttachHandler(chart.Handle(), &handler);
    // The spot page registers its quote table before the spot host, under the same key.
    ctx->RegisterWindow(table.Handle(), WNDKIND_TRADEINFO_SPOT, WNDGROUP_LOOKUP);
    ctx->RegisterWindow(host.Handle(), WNDKIND_TRADEINFO_SPOT, WNDGROUP_LOOKUP);
    table.SetHandler([&](const yavos::RecordedMessage& m) {
        order.push_back("table " + std::to_string(m.wParam) + " " + std::to_string(handler.calls.size()));
        return 0;
    });
    for (uint16_t type : {CHART_SYMBOL_LIST, CHART_QUOTE, CHART_ROW_PUSH, CHART_ROW_RESET, CHART_ROW_OTHER}) {
        std::string p = Reply(type, type == CHART_SYMBOL_LIST ? 12 : (type == CHART_ROW_PUSH ? 79 : (type == CHART_QUOTE ? 97 : (type == CHART_ROW_RESET ? 50 : 0))));
        catalog.DispatchQuoteReply(p.data(), static_cast<int>(p.size()));
    }
    // Each notice comes after the chart's handler of its reply; a quote reply gets none.
    EXPECT_EQ(order, (std::vector<std::string>{"table 672 1", "table 2976 3", "table 6910 4", "table 6911 4"}));
    for (const yavos::RecordedMessage& m : table.Messages()) {
        EXPECT_EQ(m.msg, WM_QUOTE_PACKET);
        EXPECT_EQ(m.lParam, 0);
        EXPECT_TRUE(m.sent);
    }
    EXPECT_TRUE(host.Messages().empty());
    // The handler is a local that ends with this body, while the catalogue lives on in the
    // fixture, so the two are parted first.
    catalog.DetachHandler(chart.Handle());
}
#endif

}  // namespace
