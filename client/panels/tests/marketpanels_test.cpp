/*
 * Checks the logic behind the price list, quote cards, spot table and pane layouts without
 * creating a window. The fixture registers known palettes and pins the time zone, so colours and
 * clock texts can be compared with literals. Helpers build quote items and pushes and wrap them
 * into raw packets, which go to CPriceListModel or to the packet readers, while an in-memory
 * symbol source supplies decimals, tradability, positions and offsets. A full list must reach the
 * model before pushes have rows to land on. The layout and hit-test cases are tables of inputs
 * with the exact pixels expected.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "clientpublic.h"
#include "marketlayout.h"
#include "pricelistlogic.h"
#include "publicquotesymbols.h"
#include "skinattribute.h"
#include "spotquotetable.h"

namespace {

// Distinct colours, so a test can tell which one a cell took: fund n is 0xFF0400n0, list n 0xFF0100n0
// (n counted from 0, as the pages name the colours; the records number them from 1).
class MarketPanelsTest : public ::testing::Test {
protected:
    // The rows format times in local time, so the zone is set to UTC and re-read with tzset;
    // without that, 13*3600 + 5*60 + 9 would not read 13:05:09 on a machine in another zone.
    void SetUp() override {
        CSkinAttribute_Fund fund;
        for (int n = 0; n < 6; ++n) fund.SetColor(n + 1, Fund(n));
        RegisterSkinAttribute(SKIN_ATTR_FUND, fund);
        CSkinAttribute_List list;
        for (int n = 0; n < 23; ++n) list.SetColor(n + 1, 0xFF010000u + n * 16);
        RegisterSkinAttribute(SKIN_ATTR_LIST, list);
#ifdef _WIN32
        _putenv_s("TZ", "UTC0");
        _tzset();
#else
        setenv("TZ", "UTC0", 1);
        tzset();
#endif
    }
    static uint32_t Fund(int n) { return 0xFF040000u + n * 16; }
};

// Symbol source held in three separate maps keyed by code, so a symbol can be known and tradable
// yet have no position or no offsets, a case the ordering tests depend on.
struct FakeSymbols : IQuoteSymbols {
    std::map<std::string, SSymbolInfo> table;
    std::map<std::string, int> positions;
    std::map<std::string, std::pair<float, float>> offsets;  // buy, sell

    // Stores or replaces the record for the code. A position of 0 means none and is not stored, so
    // GetCustomUnit then has no position to report. Adding a code again with 0 leaves a position
    // stored earlier in place.
    void Add(const char* code, char tradable, int decimals = 2, int position = 0) {
        SSymbolInfo s = {};
        std::strncpy(s.code, code, sizeof s.code - 1);
        s.decimals = static_cast<int8_t>(decimals);
        std::snprintf(s.name, sizeof s.name, "N%s", code);
        s.tradable = tradable;
        table[code] = s;
        if (position) positions[code] = position;
    }
    // The pointer refers to the map's own record: it stays valid while other codes are added, and
    // a later change to the same code shows through it.
    const SSymbolInfo* FindSymbol(const char* code) const override {
        auto it = table.find(code);
        return it == table.end() ? nullptr : &it->second;
    }
    // Changes the stored record itself, so a later FindSymbol sees the '0'; the ordering test
    // reads it back that way.
    void ClearSymbolTradable(const char* code) override { table[code].tradable = '0'; }
    // Writes just the outputs it has values for and leaves the others untouched, so a caller must
    // preset them. The result is 1 when either a position or offsets exist, so success alone does
    // not mean that a position was written.
    int GetCustomUnit(const char* code, float* buy, float* sell, int* position) const override {
        auto p = positions.find(code);
        if (p != positions.end()) *position = p->second;
        auto o = offsets.find(code);
        if (o != offsets.end()) *buy = o->second.first, *sell = o->second.second;
        return p != positions.end() || o != offsets.end();
    }
};

// A high or low of 0 stands for "same as last", so Item("A", 100) has high, low and last all at
// 100, and the first push above or below that moves a bound.
SQuoteListItem Item(const char* code, uint32_t last, int64_t time = 0, uint32_t high = 0, uint32_t low = 0) {
    SQuoteListItem it = {};
    it.time = time;
    // At most 11 characters are copied; the zeroed item supplies the terminator.
    std::strncpy(it.code, code, 11);
    it.last = last;
    it.high = high ? high : last;
    it.low = low ? low : last;
    return it;
}

// Lays out an 8-byte header, with the type in bytes 0-1 and the item count in bytes 4-7, followed
// by the raw items. The count argument can state a number that differs from the items really
// present, which the truncation test needs.
template <typename T>
std::vector<char> Packet(uint16_t type, const std::vector<T>& items, long long count = -1) {
    std::vector<char> p(8 + items.size() * sizeof(T));
    std::memcpy(p.data(), &type, 2);
    // The count is a long long so that 0xFFFFFFFF arrives as 4294967295 and is written as given;
    // in a 32-bit int it would become -1 and be taken for the default.
    const uint32_t n = static_cast<uint32_t>(count < 0 ? static_cast<long long>(items.size()) : count);
    std::memcpy(p.data() + 4, &n, 4);
    if (!items.empty()) std::memcpy(p.data() + 8, items.data(), items.size() * sizeof(T));
    return p;
}

SQuotePushEntry Push(const char* code, uint32_t price, int64_t time) {
    SQuotePushEntry e = {};
    std::strncpy(e.code, code, 11);
    e.price = price;
    e.time = time;
    return e;
}

std::vector<std::string> Codes(const std::vector<SBoardRow>& rows) {
    std::vector<std::string> out;
    for (const SBoardRow& r : rows) out.push_back(QuoteCode(r.quote.code));
    return out;
}

// Positions count from 1 and non-tradable symbols fill the free places in packet order. In the
// first case A, B and C take rows 1 to 3, T1 gets its row 4, and T2, whose position 8 lies past
// the five rows, comes last. In the third, A takes row 1 and both symbols with position 2 follow
// it.
TEST_F(MarketPanelsTest, OrderPlacesTradableSymbolsAtTradePositions) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, int>> symbols;  // position: 0 non-tradable, -1 tradable without one
        std::vector<std::string> order;
    } cases[] = {
        {"positions and gaps", {{"T1", 4}, {"A", 0}, {"T2", 8}, {"B", 0}, {"C", 0}}, {"A", "B", "C", "T1", "T2"}},
        {"no position", {{"T1", -1}, {"A", 0}, {"T2", 1}}, {"T2", "T1", "A"}},
        {"equal positions keep packet order", {{"T1", 2}, {"T2", 2}, {"A", 0}}, {"A", "T1", "T2"}},
        {"position 150 ranks last", {{"T1", 150}, {"A", 0}, {"B", 0}}, {"A", "B", "T1"}},
        {"unknown symbols dropped", {{"T1", 1}, {"?X", 0}}, {"T1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeSymbols s;
        std::vector<SQuoteListItem> items;
        for (const auto& sym : c.symbols) {
            // A name starting with '?' goes into the packet but not into the symbol table. A
            // position of -1 makes the symbol tradable while passing 0 to Add, so no position is
            // stored for it.
            if (sym.first[0] != '?') s.Add(sym.first.c_str(), sym.second ? '1' : '0', 2, sym.second > 0 ? sym.second : 0);
            items.push_back(Item(sym.first.c_str(), 100));
        }
        const std::vector<SBoardRow> rows = OrderQuoteList(items, s);
        EXPECT_EQ(Codes(rows), c.order);
    }
    // The symbol without a position is non-tradable from then on, in the table and its row.
    FakeSymbols s;
    s.Add("T1", '1');
    const std::vector<SBoardRow> rows = OrderQuoteList({Item("T1", 1)}, s);
    EXPECT_EQ(s.FindSymbol("T1")->tradable, '0');
    EXPECT_EQ(rows[0].tradable, '0');
    EXPECT_EQ(rows[0].name, "NT1");
}

TEST_F(MarketPanelsTest, OrderOfManySymbolsStaysInRange) {
    // 120 symbols, tradable ones with positions beyond 100 and duplicates: every row filled once.
    FakeSymbols s;
    std::vector<SQuoteListItem> items;
    for (int i = 0; i < 120; ++i) {
        const std::string code = "S" + std::to_string(i);
        // Every third symbol is tradable, with positions from 120 for S0 down to 62 for S117, so
        // 40 placed symbols share the rows with 80 that fill the gaps.
        s.Add(code.c_str(), i % 3 ? '0' : '1', 2, i % 3 ? 0 : 120 - i / 2);
        items.push_back(Item(code.c_str(), 100 + i));
    }
    const std::vector<SBoardRow> rows = OrderQuoteList(items, s);
    ASSERT_EQ(rows.size(), 120u);
    std::map<std::string, int> seen;
    for (const SBoardRow& r : rows) ++seen[QuoteCode(r.quote.code)];
    // With 120 rows, 120 distinct codes prove that no symbol was lost or written twice.
    EXPECT_EQ(seen.size(), 120u);
}

// The last price 123456 with two decimals is 1234.56. The sell cell adds the offset -0.25 to give
// 1234.31 and the buy cell adds 0.5 to give 1235.06, while high and low are shown without offsets.
TEST_F(MarketPanelsTest, RowTextsOffsetsColoursAndTime) {
    FakeSymbols s;
    s.Add("AG", '1', 2, 1);
    s.offsets["AG"] = {0.5f, -0.25f};
    SBoardRow q;
    q.quote = Item("AG", 123456, 13 * 3600 + 5 * 60 + 9, 130000, 120000);
    q.name = "Silver";
    // Direction 0 is a rise, 1 a fall and -1 no change; each picks its own fund colour for the
    // first five cells.
    struct Case {
        int direction, fund;
    } cases[] = {{0, 2}, {1, 3}, {-1, 4}};
    for (const Case& c : cases) {
        SQuoteRowText d;
        ASSERT_TRUE(BuildQuoteRowText(q, c.direction, s, d));
        EXPECT_STREQ(d.code, "AG");
        EXPECT_EQ(d.name, "Silver");
        EXPECT_STREQ(d.cells[kSellCell].text, "1234.31");
        EXPECT_STREQ(d.cells[kBuyCell].text, "1235.06");
        EXPECT_STREQ(d.cells[kTimeCell].text, "13:05:09");
        EXPECT_STREQ(d.cells[kHighCell].text, "1300.00");
        EXPECT_STREQ(d.cells[kLowCell].text, "1200.00");
        // The sixth cell gets neither text nor a palette colour, whatever the direction.
        EXPECT_TRUE(d.cells[5].text.IsEmpty());
        for (int k = 0; k < 5; ++k) EXPECT_EQ(d.cells[k].colour, Fund(c.fund));
        EXPECT_EQ(d.cells[5].colour, 0xFFFFFFFFu);
    }
    // Midnight and decimals out of range.
    s.Add("AG", '1', 12, 1);
    // A whole number of days since the epoch is midnight in UTC, which the time cell shows as
    // dashes.
    q.quote.time = 86400 * 3;
    SQuoteRowText d;
    ASSERT_TRUE(BuildQuoteRowText(q, -1, s, d));
    EXPECT_STREQ(d.cells[kTimeCell].text, "--:--:--");
    EXPECT_STREQ(d.cells[kSellCell].text, "123456");
    // An unknown symbol keeps the cells it had.
    SBoardRow unknown = q;
    std::strcpy(unknown.quote.code, "ZZ");
    // The same d is passed again on purpose: the call fails, yet the code has changed to ZZ while
    // the sell text is left from the build before.
    EXPECT_FALSE(BuildQuoteRowText(unknown, 0, s, d));
    EXPECT_STREQ(d.code, "ZZ");
    EXPECT_STREQ(d.cells[kSellCell].text, "123456");
}

// The symbols are non-tradable, so rows keep packet order and a row index can be read straight
// from the list each packet was built from.
TEST_F(MarketPanelsTest, PushSecondListPush) {
    FakeSymbols s;
    s.Add("A", '0');
    s.Add("B", '0');
    s.Add("C", '0');
    CPriceListModel list;
    // A push before any full list is ignored.
    std::vector<char> early = Packet(kQuotePushPacket, std::vector<SQuotePushEntry>{Push("A", 5, 0)});
    EXPECT_EQ(list.OnPacket(early.data(), (int)early.size(), s), CPriceListModel::kIgnored);

    std::vector<char> full = Packet(kQuoteListPacket, std::vector<SQuoteListItem>{Item("A", 100), Item("B", 200)});
    ASSERT_EQ(list.OnPacket(full.data(), (int)full.size(), s), CPriceListModel::kRebuilt);
    std::vector<int> updated;
    std::vector<char> push = Packet(kQuotePushPacket, std::vector<SQuotePushEntry>{Push("B", 250, 60), Push("X", 1, 0)});
    list.OnPacket(push.data(), (int)push.size(), s, &updated);
    // Only B's index is reported, since X has no row. Indexes count from 0 while list control ids
    // count from 1, hence id 2 for index 1.
    EXPECT_EQ(updated, std::vector<int>{1});
    EXPECT_EQ(CPriceListModel::ListRowId(updated[0]), 2);
    EXPECT_STREQ(list.display[1].cells[kSellCell].text, "2.50");
    // 250 against the listed 200 is a rise, which also lifts the high to 250; the row takes the
    // push's time as well.
    EXPECT_EQ(list.display[1].direction, 0);
    EXPECT_EQ(list.board[1].quote.high, 250u);
    EXPECT_EQ(list.board[1].quote.time, 60);

    // A second full list replaces every row; the next push addresses the new order.
    full = Packet(kQuoteListPacket, std::vector<SQuoteListItem>{Item("C", 300), Item("B", 200), Item("A", 100)});
    list.OnPacket(full.data(), (int)full.size(), s);
    ASSERT_EQ(list.display.size(), 3u);
    // The rebuild drops the rise that B showed before, so direction starts again at -1.
    EXPECT_EQ(list.display[1].direction, -1);
    updated.clear();
    push = Packet(kQuotePushPacket, std::vector<SQuotePushEntry>{Push("A", 90, 0), Push("A", 90, 0)});
    list.OnPacket(push.data(), (int)push.size(), s, &updated);
    // A is now at index 2, and each push adds an entry, so two pushes for one symbol report its
    // row twice.
    EXPECT_EQ(updated, (std::vector<int>{2, 2}));
    EXPECT_EQ(list.display[2].direction, -1);  // the second push repeats the price
    EXPECT_STREQ(list.display[2].cells[kSellCell].text, "0.90");
    EXPECT_EQ(list.board[2].quote.low, 90u);
}

// The readers return the smaller of the stated count and the number of whole items that fit in the
// bytes received.
TEST_F(MarketPanelsTest, TruncatedAndLyingPackets) {
    const std::vector<SQuoteListItem> items{Item("A", 1), Item("B", 2)};
    std::vector<char> p = Packet(kQuoteListPacket, items, 1000);
    EXPECT_EQ(ReadQuoteListItems(p.data(), (int)p.size()).size(), 2u);
    // One byte short leaves the second item incomplete, so it is dropped and the first is kept.
    EXPECT_EQ(ReadQuoteListItems(p.data(), (int)p.size() - 1).size(), 1u);
    p = Packet(kQuoteListPacket, items, 1);
    EXPECT_EQ(ReadQuoteListItems(p.data(), (int)p.size()).size(), 1u);
    // The largest count must not reach a 32-bit multiplication by the item size, which would wrap;
    // one item is present and one is returned.
    std::vector<char> push = Packet(kQuotePushPacket, std::vector<SQuotePushEntry>{Push("A", 1, 0)}, 0xFFFFFFFF);
    EXPECT_EQ(ReadQuotePushItems(push.data(), (int)push.size()).size(), 1u);
    // Seven bytes cannot hold the 8-byte header, so there is no type and no item, even though the
    // type's own two bytes are there.
    EXPECT_EQ(QuotePacketType(push.data(), 7), -1);
    EXPECT_TRUE(ReadQuotePushItems(push.data(), 7).empty());
    EXPECT_EQ(QuotePacketType(nullptr, 100), -1);
}

TEST_F(MarketPanelsTest, ClicksSelectionAndStepping) {
    FakeSymbols s;
    s.Add("A", '0');
    s.Add("T", '1', 2, 2);
    CPriceListModel list;
    EXPECT_EQ(list.StepTarget("A", 1), -1);  // empty list
    std::vector<char> full = Packet(kQuoteListPacket, std::vector<SQuoteListItem>{Item("T", 1), Item("A", 2), Item("B", 3)});
    s.Add("B", '0');
    list.OnPacket(full.data(), (int)full.size(), s);
    ASSERT_EQ(list.display.size(), 3u);  // A, T, B
    EXPECT_EQ(list.FindRow("T"), 1);
    // The list's lookup is case-sensitive, unlike FindRowNoCase, which the cards test uses.
    EXPECT_EQ(list.FindRow("t"), -1);
    EXPECT_EQ(list.FindRow("Z"), -1);

    struct Step {
        const char* code;
        int delta, target;
    } steps[] = {{"A", 1, 1}, {"B", 1, 0}, {"A", -1, 2}, {"T", -1, 0}, {"Q", 1, -1}};
    for (const Step& st : steps) EXPECT_EQ(list.StepTarget(st.code, st.delta), st.target) << st.code << st.delta;

    struct Click {
        int row, column;
        const char* code;  // null: nothing happens
    } clicks[] = {{1, 1, "A"}, {2, 3, "T"}, {3, 7, "B"}, {0, 1, nullptr}, {4, 1, nullptr}, {1, 0, nullptr}, {-1, 2, nullptr}};
    for (const Click& c : clicks) {
        const SQuoteRowText* row = list.ClickedRow(c.row, c.column);
        SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.column));
        if (!c.code) {
            EXPECT_EQ(row, nullptr);
            continue;
        }
        ASSERT_NE(row, nullptr);
        EXPECT_STREQ(row->code, c.code);
    }
    // Tradable takes an index counted from 0, unlike ClickedRow. Index 3 is just past the end and
    // gives false.
    EXPECT_TRUE(list.Tradable(1));
    EXPECT_FALSE(list.Tradable(0));
    EXPECT_FALSE(list.Tradable(3));
    // Column 3 is the sell price, entry 2 of kPriceListColumns, and orders with side 1; column 4
    // buys with side 0.
    EXPECT_EQ(CPriceListModel::OrderSide(3), 1);
    EXPECT_EQ(CPriceListModel::OrderSide(4), 0);
    EXPECT_STREQ(QuoteColumnWidthKey(6), "QUOTELSTITEMW6");
    EXPECT_STREQ(kPriceListColumns[2].title, "卖出价");
    EXPECT_EQ(kPriceListColumns[1].align, 0);
    EXPECT_EQ(kPriceListColumns[6].align, 2);
}

TEST_F(MarketPanelsTest, TogglesAndLayouts) {
    struct Toggle {
        int state, pane, result;
    } toggles[] = {{0, 1, 1}, {0, 2, 2}, {1, 1, 1}, {1, 2, 0}, {2, 1, 0}, {2, 2, 2}};
    for (const Toggle& t : toggles) EXPECT_EQ(TogglePane(t.state, t.pane), t.result) << t.state << t.pane;

    struct Page {
        int state;
        CRect board, host;
    } pages[] = {{0, {0, 0, 900, 300}, {0, 300, 900, 700}},
                 {1, {0, 0, 900, 700}, {0, 700, 900, 700}},
                 {2, {0, 0, 900, 11}, {0, 11, 900, 700}}};
    for (const Page& p : pages) {
        const SMetalsPageLayout l = MetalsPageLayout(900, 700, 300, p.state);
        EXPECT_EQ(l.board, p.board) << p.state;
        EXPECT_EQ(l.host, p.host) << p.state;
    }
    // A drag past the page (Wine's size loop has left the board 702 high in a 580 page) or
    // above the bar stops at the edge.
    struct Drag {
        // The size is held between 11 and the room. The lower bound wins when they conflict: with
        // a room of 5 the result is still 11.
        int dragged, room, size;
    } drags[] = {{325, 580, 325}, {580, 580, 580}, {702, 580, 580}, {11, 580, 11}, {3, 580, 11}, {-40, 580, 11},
                 {50, 5, 11}};
    for (const Drag& d : drags) EXPECT_EQ(DraggedSize(d.dragged, d.room), d.size) << d.dragged << " in " << d.room;
    struct Board {
        int state;
        CRect list, pack;
    } boards[] = {{0, {0, 0, 650, 289}, {650, 0, 1000, 289}},
                  {1, {0, 0, 11, 289}, {11, 0, 1000, 289}},
                  {2, {0, 0, 1000, 289}, {1000, 0, 1000, 289}}};
    for (const Board& b : boards) {
        const SPriceBoardLayout l = PriceBoardLayout(1000, 300, 650, b.state);
        EXPECT_EQ(l.list, b.list) << b.state;
        EXPECT_EQ(l.pack, b.pack) << b.state;
    }
    // An odd size is halved downwards.
    EXPECT_EQ(HalfSize(601), 300);
    EXPECT_EQ(HalfSize(1001), 500);
    // The margin is 2 pixels, but the price list also gives up 11 on the right (400 - 11 - 2 =
    // 387), and the spot list ends 7 above the bottom.
    EXPECT_EQ(PriceListControlRect(400, 300), CRect(2, 2, 387, 298));
    EXPECT_EQ(SpotListControlRect(400, 300), CRect(2, 2, 398, 293));
    EXPECT_EQ(PackChildRect(400, 300), CRect(2, 2, 398, 298));
}

TEST_F(MarketPanelsTest, BarArrowsAndHitTests) {
    CRect extend, collapse;
    // Both arrows are placed from the centre, x 500 of 1001: each is 42 wide and starts 4 pixels
    // away from it, leaving a gap of 8 between them.
    BoardArrows(CRect(0, 0, 1001, 300), extend, collapse);
    EXPECT_EQ(extend, CRect(454, 290, 496, 299));
    EXPECT_EQ(collapse, CRect(504, 290, 546, 299));
    EXPECT_EQ(extend.Width(), 42);
    EXPECT_EQ(extend.Height(), 9);
    const CRect window(0, 0, 1001, 300);  // screen = client here
    struct BoardHit {
        POINT p;
        int hot;
        bool edge;
    } hits[] = {{{460, 295}, 1, false}, {{540, 292}, 2, false}, {{10, 287}, 0, true},
                {{10, 286}, 0, false}, {{500, 295}, 0, true}};
    for (const BoardHit& h : hits) {
        const SBarHit r = BoardBarHit(h.p, extend, collapse, window);
        EXPECT_EQ(r.hot, h.hot) << h.p.x << "," << h.p.y;
        EXPECT_EQ(r.edge, h.edge) << h.p.x << "," << h.p.y;
    }
    EXPECT_EQ(ArrowPaneCode({460, 295}, extend, collapse), 1);
    EXPECT_EQ(ArrowPaneCode({540, 295}, extend, collapse), 2);
    EXPECT_EQ(ArrowPaneCode({500, 295}, extend, collapse), 0);

    CRect up, down;
    ListArrows(CRect(0, 0, 400, 301), up, down);
    EXPECT_EQ(up, CRect(390, 104, 399, 146));
    EXPECT_EQ(down, CRect(390, 154, 399, 196));
    const CRect list(0, 0, 400, 301);
    EXPECT_EQ(ListBarHit({395, 120}, up, down, list).hot, 1);
    EXPECT_EQ(ListBarHit({395, 160}, up, down, list).hot, 2);
    // The list's edge zone is 11 pixels wide, from x 389 of 400.
    EXPECT_TRUE(ListBarHit({389, 150}, up, down, list).edge);
    EXPECT_FALSE(ListBarHit({388, 150}, up, down, list).edge);
    EXPECT_FALSE(ListBarHit({395, 120}, up, down, list).edge);
}

TEST_F(MarketPanelsTest, CardGridAndWheel) {
    struct Grid {
        int width, count;
        std::vector<CRect> cards;
        int content;
    } grids[] = {
        {609, 2, {{10, 10, 310, 130}, {10, 140, 310, 260}}, 270},
        {610, 5, {{10, 10, 310, 130}, {320, 10, 620, 130}, {10, 140, 310, 260}, {320, 140, 620, 260},
                  {10, 270, 310, 390}}, 400},
        {610, 4, {{10, 10, 310, 130}, {320, 10, 620, 130}, {10, 140, 310, 260}, {320, 140, 620, 260}}, 270},
        {100, 0, {}, 10},
    };
    for (const Grid& g : grids) {
        const SCardGrid l = CardGridLayout(g.width, g.count);
        EXPECT_EQ(l.cards, g.cards) << g.width << "/" << g.count;
        EXPECT_EQ(l.contentHeight, g.content) << g.width << "/" << g.count;
    }
    // The range is at least one page, so content of 400 in a page of 500 gives 500.
    EXPECT_EQ(CardScrollRange(500, 400).max, 500);
    EXPECT_EQ(CardScrollRange(500, 900).max, 900);
    EXPECT_EQ(CardScrollRange(500, 900).page, 500);
    struct Wheel {
        int pos, delta;
        bool atBottom;
        int result;
    } wheels[] = {{0, 120, false, 0}, {25, 120, false, 15}, {5, 120, false, 0}, {0, -120, false, 10},
                  {395, -120, false, 400}, {100, -120, true, 100}, {100, 0, false, 100}};
    for (const Wheel& w : wheels) EXPECT_EQ(CardWheelPosition(w.pos, w.delta, 0, 400, w.atBottom), w.result);
    EXPECT_EQ(CardGridRectAfterSize(800, 500), CRect(0, 0, 780, 500));
    // Scrolling moves the top to -30 while the bottom stays at 500, so the rectangle grows by the
    // scrolled distance.
    EXPECT_EQ(CardGridRectAfterWheel(800, 500, 30), CRect(0, -30, 778, 500));
}

TEST_F(MarketPanelsTest, CardColoursSidesAndItems) {
    struct Colour {
        const char *now, *shown;
        int colour;
    } colours[] = {{"100.25", "99.50", 2}, {"99.50", "100.25", 3}, {"99.50", "99.50", 5}, {"99.50", "", 5}};
    for (const Colour& c : colours) EXPECT_EQ(CardCompareColour(c.now, c.shown), c.colour) << c.now << " " << c.shown;
    SQuoteListItem q = Item("AG", 100, 77, 120, 90);
    // A card push changes last and widens high or low, but unlike a list push it leaves the time
    // alone, here at 77.
    ApplyCardPush(q, 130);
    EXPECT_EQ(q.last, 130u);
    EXPECT_EQ(q.high, 130u);
    EXPECT_EQ(q.low, 90u);
    EXPECT_EQ(q.time, 77);
    ApplyCardPush(q, 80);
    EXPECT_EQ(q.high, 130u);
    EXPECT_EQ(q.low, 80u);
    std::vector<SBoardRow> rows(2);
    rows[1].quote = q;
    EXPECT_EQ(FindRowNoCase(rows, "ag"), 1);
    EXPECT_EQ(FindRowNoCase(rows, "AU"), -1);
    EXPECT_EQ(CardOrderSide(2), 1);
    EXPECT_EQ(CardOrderSide(3), 0);
    EXPECT_EQ(CardOrderSide(7), -1);
    // The array must hold nine items, with ids one above their indexes. The prices are passed in
    // the order sell, buy, high, low, so "2.00" is the buy price and "0.50" the low.
    SCardItem items[9];
    BuildCardItems("AG", "Silver", "1.00", "2.00", "3.00", "0.50", items);
    EXPECT_STREQ(items[0].text, "AG-Silver");
    EXPECT_STREQ(items[1].text, "卖:");
    EXPECT_STREQ(items[4].text, "2.00");
    EXPECT_EQ(items[8].id, 9);
    EXPECT_STREQ(items[8].text, "0.50");
}

// Open, previous close and low all start equal to the settlement, the reference for changes, so a
// test sees a fall or a blank only where it alters a field itself.
SSpotQuoteRecord Spot(int decimals, uint32_t last, uint32_t settle) {
    SSpotQuoteRecord r;
    r.decimals = static_cast<int8_t>(decimals);
    std::strcpy(r.code, "SP01");
    r.last = last;
    r.prevSettle = settle;
    r.open = settle;
    r.prevClose = settle;
    r.high = last;
    r.low = settle;
    return r;
}

TEST_F(MarketPanelsTest, SpotRows) {
    SSpotCell c[kSpotTitles];
    // Last 1234.5 against 1230.0: change 4.5, 0.37%, both rising.
    BuildSpotRow(Spot(1, 12345, 12300), "Name", c);
    EXPECT_STREQ(c[0].text, "SP01");
    EXPECT_EQ(c[0].colour, 0xFFFFFFFFu);
    EXPECT_STREQ(c[1].text, "Name");
    EXPECT_STREQ(c[2].text, "0.37%");
    EXPECT_EQ(c[2].colour, Fund(2));
    EXPECT_STREQ(c[9].text, "4.5");
    EXPECT_EQ(c[9].colour, Fund(2));
    EXPECT_STREQ(c[3].text, "1234.5");
    EXPECT_EQ(c[3].colour, Fund(2));
    EXPECT_EQ(c[8].colour, Fund(4));
    EXPECT_STREQ(c[5].text, "-.--(-.--)");
    EXPECT_STREQ(c[6].text, "-.--(-.--)");

    // Below and above the reference; depth shown.
    SSpotQuoteRecord r = Spot(2, 100050, 100000);
    r.low = 99950;
    // The depth field decides whether the bid and ask cells show figures. With it set, the ask
    // that was left at zero reads 0.00(0.00); without it both cells show dashes.
    r.depth = 1;
    r.bidPrice = 99990;
    r.bidVolume = 1250;
    r.orderQuantity = 12345;
    // An open of 0 counts as no price and reads "--".
    r.open = 0;
    BuildSpotRow(r, "", c);
    EXPECT_EQ(c[3].colour, Fund(2));
    EXPECT_EQ(c[11].colour, Fund(3));
    EXPECT_STREQ(c[5].text, "999.90(12.50)");
    EXPECT_STREQ(c[6].text, "0.00(0.00)");
    EXPECT_STREQ(c[4].text, "--");
    EXPECT_STREQ(c[12].text, "123.45");

    // No reference: "--" in colour 4; decimals 12 count as 0.
    BuildSpotRow(Spot(12, 12345, 0), "", c);
    EXPECT_STREQ(c[2].text, "--");
    EXPECT_STREQ(c[9].text, "--");
    EXPECT_EQ(c[2].colour, Fund(4));
    EXPECT_EQ(c[9].colour, Fund(4));
    EXPECT_STREQ(c[3].text, "12345");
    EXPECT_STREQ(c[8].text, "--");

    EXPECT_STREQ(kSpotColumnTitles[14], "总成交量");
    EXPECT_EQ(SpotColumnAlign(1), 0);
    EXPECT_EQ(SpotColumnAlign(2), 2);
    // Starts as true so that the first call proves the function writes false itself. Reply 672
    // rebuilds without a reset, 6911 rebuilds with one, and 673 does not rebuild.
    bool reset = true;
    EXPECT_TRUE(SpotRebuildOnReply(672, &reset));
    EXPECT_FALSE(reset);
    EXPECT_TRUE(SpotRebuildOnReply(6911, &reset));
    EXPECT_TRUE(reset);
    EXPECT_FALSE(SpotRebuildOnReply(673, &reset));
}

}  // namespace
