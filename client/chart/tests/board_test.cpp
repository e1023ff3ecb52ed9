// The quote board and the quote cards: shown columns in the settings file, ordering by Trade's
// positions, texts and colours, pushes, filters, clicks, card layout and keys.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "fake_chart_context.h"
#include "packet_builder.h"
#include "priceinfoobj.h"
#include "reporttable.h"

namespace {

std::string ReadAll(const std::string& path) {
    // Binary mode keeps line ends as they are on disk.
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Gives each test its own folder, named after the test, so that one test's settings file cannot
// leak into another, together with a small symbol table and a ready full quote.
class BoardTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The expected time texts depend on this zone, which is 8 hours ahead of UTC.
        UseTestTimeZone();
        folder = MakeTestFolder(std::string("board_test_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        ctx.folder = folder;
        // Known symbols: A and B tradable, C and D not; X is not in the table.
        ctx.AddSymbol("A", 2, "甲", '1');
        ctx.AddSymbol("B", 2, "乙", '1');
        ctx.AddSymbol("C", 1, "丙", '0');
        ctx.AddSymbol("D", 0, "丁", '0');
    }
    void TearDown() override { RemoveTestFolder(folder); }
    void WriteSettings(const std::string& show) {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a board reads it. Call this before InitColumns.
        std::ofstream(folder + "yav.ini") << "[REPORT]\nSHOW=" << show << "\n";
    }
    std::vector<char> FullQuote() {
        // The order of the items matters: C, A, D, B is the order in which symbols claim
        // positions. X is unknown and must be dropped, which leaves 4 rows. Prices are whole
        // numbers scaled by the symbol's decimals: A's 38550 is 385.50, C's 450 is 45.0.
        return MakePacket(kPacketFullQuote, 0,
                          std::vector<SFullQuoteItem>{QuoteItem("C", 500, 400, 450), QuoteItem("X", 1, 1, 1),
                                                      QuoteItem("A", 39000, 38000, 38550), QuoteItem("D", 9, 7, 8),
                                                      QuoteItem("B", 2000, 1000, 1500)});
    }
    template <class T>
    int Feed(T& obj, const std::vector<char>& p) { return obj.OnPacket(p.data(), static_cast<int>(p.size())); }

    CFakeChartContext ctx;
    std::string folder;
};

TEST_F(BoardTest, ShownColumnsAreReadItemByItemAndWrittenBack) {
    // An item counts only when a comma ends it: "0,1,2" shows columns 0 and 1 but not 2.
    struct Case { const char* show; std::vector<int> widths; } cases[] = {
        {"0,1,2,3,4,5,6,", {100, 140, 80, 80, 80, 80, 80}},
        {"0,1,2,", {100, 140, 80, 0, 0, 0, 0}},
        {"0,1,2", {100, 140, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        WriteSettings(c.show);
        CReportTable board;
        board.InitColumns();
        ASSERT_EQ(board.m_columns.size(), 7u);
        for (int i = 0; i < 7; ++i) EXPECT_EQ(board.m_columns[i].width, c.widths[i]) << c.show << " " << i;
        EXPECT_EQ(board.m_fixedColumns, 1);
        EXPECT_EQ(board.m_columns[2].title, "T20022");
        EXPECT_TRUE(ctx.messages.empty());
    }
    WriteSettings("0,1,2,");
    {
        // The inner scope ends the board's life before the file is read back, because the settings
        // are written by its destructor.
        CReportTable board;
        board.InitColumns();
        board.SetShowTime(1);
        // High and low are switched on and off again, so the saved list must name only the time
        // column, 6, beside the original three.
        board.SetShowHighLow(1);
        EXPECT_EQ(board.m_columns[6].width, 50);
        board.SetShowHighLow(0);
        EXPECT_EQ(board.m_columns[4].width, 0);
    }
    EXPECT_NE(ReadAll(folder + "yav.ini").find("SHOW=0,1,2,6,"), std::string::npos);
}

TEST_F(BoardTest, MissingShowKeyIsReportedAndShowsNoColumn) {
    // The section exists but lacks the key, which is a different case from an empty list.
    std::ofstream(folder + "yav.ini") << "[REPORT]\nOTHER=1\n";
    {
        CReportTable board;
        board.InitColumns();
        for (const SColumnHead& h : board.m_columns) EXPECT_EQ(h.width, 0);
        ASSERT_EQ(ctx.messages.size(), 1u);
        EXPECT_EQ(ctx.messages[0].text, "T10003");
        EXPECT_EQ(ctx.messages[0].caption, "YAV");
        EXPECT_EQ(ctx.messages[0].icon, 0x40u);
    }
    // The destructor adds the key to its section.
    EXPECT_EQ(ctx.messages.size(), 1u);
    // Checked after the board is gone: saving must add the key without a second message.
    EXPECT_NE(ReadAll(folder + "yav.ini").find("SHOW="), std::string::npos);
}

TEST_F(BoardTest, OrdersByTradePositionsAndFormatsPrices) {
    WriteSettings("0,1,2,3,4,5,6,");
    // Positions count from 1, so A takes row 1. B has no position and joins C and D, which fill
    // the free rows 0, 2 and 3 in packet order: C, A, D, B.
    ctx.SetUnit("A", 0.5f, 0.25f, 2);
    ctx.SetUnit("B", 0, 0, 0);  // position 0: B becomes non-tradable
    CReportTable board;
    board.InitColumns();
    board.SetRect(0, 0, 700, 24 * 8);
    ASSERT_EQ(Feed(board, FullQuote()), 1);
    ASSERT_EQ(board.m_rowCount, 4);
    const char* order[] = {"C", "A", "D", "B"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(board.GetCellText(i, 0), order[i]);
    EXPECT_EQ(ctx.FindSymbol("B")->tradable, '0');
    EXPECT_EQ(board.GetCellText(1, 1), "甲");
    // A's last price is 385.50; adding 0.25 gives the sell price and adding 0.5 the buy price.
    EXPECT_EQ(board.GetCellText(1, 2), "385.75");  // sell = last + second
    EXPECT_EQ(board.GetCellText(1, 3), "386.00");  // buy = last + first
    EXPECT_EQ(board.GetCellText(1, 4), "390.00");
    EXPECT_EQ(board.GetCellText(1, 5), "380.00");
    EXPECT_EQ(board.GetCellText(0, 2), "45.0");
    EXPECT_EQ(board.GetCellText(0, 6), "08:00:00");  // time 0 is 08:00 in this zone
    // No earlier price exists to compare with, so the colour is the one for an unchanged price.
    EXPECT_EQ(board.m_rows[1][2].textColour, CFakeChartContext::Colour(3));
    EXPECT_EQ(board.m_rows[1][0].borders, 0xE000);
    // Row 0 selected: its symbol's history chart.
    ASSERT_FALSE(ctx.charts.empty());
    EXPECT_EQ(ctx.charts.back().code, "C");
    EXPECT_EQ(ctx.charts.back().value, 32);
    ASSERT_NE(board.GetSelectedSymbolKey(), nullptr);
    // Without a unit the adjustments are 0.
    ctx.units.clear();
    // The adjustments are worked into the cell texts, so the rows must be rebuilt before the lost
    // unit shows: the sell price falls back to the plain 385.50.
    board.RebuildDisplayRows();
    EXPECT_EQ(board.GetCellText(1, 2), "385.50");
}

TEST_F(BoardTest, PositionsOutOfRangeOrTakenFallToTheLowestFree) {
    // Claims are settled in packet order, where C comes before B. C gets row 2; then A, D and B
    // take rows 0, 1 and 3 in turn.
    ctx.SetUnit("A", 0, 0, 9);
    ctx.SetUnit("B", 0, 0, 3);
    ctx.FindSymbol("C")->tradable = '1';
    ctx.SetUnit("C", 0, 0, 3);  // taken by B
    WriteSettings("0,");
    CReportTable board;
    board.InitColumns();
    board.SetRect(0, 0, 700, 24 * 8);
    Feed(board, FullQuote());
    // C (first to claim position 3) keeps it; A (9 of 4) and B (taken) fill the free ones.
    const char* order[] = {"A", "D", "C", "B"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(board.GetCellText(i, 0), order[i]) << i;
}

TEST_F(BoardTest, PushesColourTheRowShowingThatBoardRow) {
    WriteSettings("0,1,2,3,4,5,6,");
    ctx.SetUnit("A", 0, 0, 1);
    ctx.SetUnit("B", 0, 0, 2);
    CReportTable board;
    board.InitColumns();
    // Only two of the four board rows, A, B, C, D, fit, so that paging and pushes to rows off the
    // page can be tested.
    board.SetRect(0, 0, 700, 24 * 3);  // header and two rows
    Feed(board, FullQuote());
    // 16:00 UTC is midnight in this zone; the board shows that time as dashes, as checked below.
    const int64_t midnight = 16 * 3600;  // 00:00 local in this zone
    auto push = [&](const char* code, uint32_t price, int64_t t) {
        return Feed(board, MakePacket(kPacketQuotePush, 0, std::vector<SQuotePushItem>{PushItem(code, price, t)}));
    };
    // Each push is compared with the price before it: 38600 after 38550 is a rise, the same price
    // again is unchanged, and 38000 is a fall. The three cases have colours 2, 3 and 4.
    EXPECT_EQ(push("A", 38600, midnight), 1);
    EXPECT_EQ(board.GetCellText(0, 2), "386.00");
    EXPECT_EQ(board.m_rows[0][2].textColour, CFakeChartContext::Colour(2));
    EXPECT_EQ(board.m_rows[0][0].image, 0);
    EXPECT_EQ(board.GetCellText(0, 6), "--:--:--");
    push("A", 38600, midnight);
    EXPECT_EQ(board.m_rows[0][2].textColour, CFakeChartContext::Colour(3));
    push("A", 38000, midnight);
    EXPECT_EQ(board.m_rows[0][2].textColour, CFakeChartContext::Colour(4));
    EXPECT_EQ(board.m_all[0].quote.low, 38000u);
    // An unknown symbol still answers 1: the packet is well formed and merely changes nothing.
    EXPECT_EQ(push("Q", 1, 0), 1);  // not on the board
    // The board's own page key: table row 0 now shows board row 2 (C).
    EXPECT_EQ(board.OnKeyDown(kKeyPageDown), 1);
    EXPECT_EQ(board.m_firstBoardRow, 2);
    EXPECT_EQ(board.GetCellText(0, 0), "C");
    // From here table row and board row differ, so the push must reach C through its board row 2
    // and colour table row 0.
    push("C", 460, 100);
    EXPECT_EQ(board.GetCellText(0, 2), "46.0");
    EXPECT_EQ(board.m_rows.size(), 2u);
    // The price is still kept for A: after the return to the top, its row shows 399.99.
    push("A", 39999, 100);  // off the page: the table is not touched
    EXPECT_EQ(board.GetCellText(0, 0), "C");
    // The last page is already shown, so the key changes nothing and answers 0.
    EXPECT_EQ(board.OnKeyDown(kKeyPageDown), 0);
    board.OnKeyDown(kKeyHome);  // the base table's answer: not one of its keys
    EXPECT_EQ(board.m_firstBoardRow, 0);
    EXPECT_EQ(board.GetCellText(0, 2), "399.99");
    // Short packets are dropped whole.
    std::vector<char> p = MakePacket(kPacketQuotePush, 0, std::vector<SQuotePushItem>{PushItem("A", 1, 0)});
    // Cutting 4 bytes leaves the only item incomplete; the price of 1 must not reach the board.
    p.resize(p.size() - 4);
    EXPECT_EQ(Feed(board, p), 0);
    EXPECT_EQ(board.GetCellText(0, 2), "399.99");
}

TEST_F(BoardTest, FilterAndDoubleClickOrders) {
    WriteSettings("0,1,2,3,");
    ctx.SetUnit("A", 0, 0, 1);
    ctx.SetUnit("B", 0, 0, 2);
    CReportTable board;
    board.InitColumns();
    board.SetRect(0, 0, 700, 24 * 6);
    Feed(board, FullQuote());
    // Header 24 high; columns 100, 140, 80, 80 from x 0.
    EXPECT_EQ(board.HitHeaderColumn(150, 5), 1);
    EXPECT_EQ(board.HitHeaderColumn(150, 30), -1);
    EXPECT_EQ(board.OnLButtonDblClk(150, 5), 0);
    EXPECT_EQ(board.OnLButtonDblClk(150, 24 * 5 + 5), 0);  // past the rows
    // x 260 falls in the sell column, 240 to 320, and y 30 in the first row. The sell column
    // orders with value 1, the name column with 0.
    EXPECT_EQ(board.OnLButtonDblClk(260, 30), 1);          // sell of A
    EXPECT_EQ(board.OnLButtonDblClk(150, 30), 1);          // name of A
    // C's row is selected and the click answered, but the order count below stays at 2.
    EXPECT_EQ(board.OnLButtonDblClk(150, 24 * 3 + 5), 1);  // C: not tradable, only selected
    ASSERT_EQ(ctx.orders.size(), 2u);
    EXPECT_EQ(ctx.orders[0].code, "A");
    EXPECT_EQ(ctx.orders[0].value, 1);
    EXPECT_EQ(ctx.orders[1].value, 0);
    EXPECT_EQ(board.GetCurSel(), 2);
    // Without a bound trade side, even a tradable row places no order.
    ctx.tradeBound = false;
    board.OnLButtonDblClk(150, 30);
    EXPECT_EQ(ctx.orders.size(), 2u);
    // Hiding the related symbols leaves the tradable A and B; showing them again brings back all
    // four rows.
    board.SetShowRelated(0);
    EXPECT_EQ(board.m_rowCount, 2);
    EXPECT_EQ(board.GetCellText(1, 0), "B");
    board.SetShowRelated(1);
    EXPECT_EQ(board.m_rowCount, 4);
    // C falls from 450 to 1, so the draw that follows has a price move to show.
    Feed(board, MakePacket(kPacketQuotePush, 0, std::vector<SQuotePushItem>{PushItem("C", 1, 0)}));
    CRecordingChartCanvas dc;
    board.Draw(&dc);
    EXPECT_EQ(dc.depth, 0);
    ASSERT_FALSE(dc.images.empty());
    EXPECT_EQ(dc.images[0].bitmapId, 339);
}

class CardsTest : public BoardTest {
protected:
    // Stands in for the message sender and keeps each message with its WPARAM, which carries the
    // height. The sender is a plain function without an object, so the list it fills must be
    // static.
    static LRESULT Record(HWND, UINT message, WPARAM w, LPARAM) {
        sent.push_back({message, static_cast<int>(w)});
        return 0;
    }
    void SetUp() override {
        BoardTest::SetUp();
        // The list outlives a single test, so it has to be emptied before each one.
        sent.clear();
        SetChartMessageSender(Record);
        // Just a non-null value: messages go to Record, so no window is needed behind it.
        cards.m_host = reinterpret_cast<HWND>(1);
    }
    void TearDown() override {
        // Taken out again so that no later test sends into this recorder.
        SetChartMessageSender(nullptr);
        BoardTest::TearDown();
    }
    struct Sent { UINT message; int height; };
    static std::vector<Sent> sent;
    // The context belongs to the base class, so it is built before the cards and destroyed after
    // them.
    CPriceInfoObj cards;
};
std::vector<CardsTest::Sent> CardsTest::sent;

TEST_F(CardsTest, LayoutCentresCardsAndReportsTheHeight) {
    ctx.SetUnit("A", 0, 0, 1);
    ctx.SetUnit("B", 0, 0, 2);
    // Columns are 202 pixels apart, so two take 404 of the 450 and leave 46 over; the second card
    // starts at 24 + 202 = 226.
    cards.SetRect(0, 0, 450, 400);  // two per row, 46 pixels over
    Feed(cards, FullQuote());
    ASSERT_EQ(cards.m_cards.size(), 4u);
    EXPECT_EQ(cards.m_rows, 2);
    EXPECT_EQ(cards.m_cards[0]->m_card.left, 24);
    EXPECT_EQ(cards.m_cards[0]->m_card.top, 20);
    EXPECT_EQ(cards.m_cards[1]->m_card.left, 226);
    EXPECT_EQ(cards.m_cards[3]->m_card.top, 175);
    // The second row starts at 175; its card's height of 150 and another 20 below make 345.
    EXPECT_EQ(cards.m_contentHeight, 345);
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().message, static_cast<UINT>(WM_CARDS_RESIZE));
    EXPECT_EQ(sent.back().height, 345);
    EXPECT_EQ(cards.m_cards[0]->Code(), "A");
    EXPECT_EQ(cards.m_cards[2]->Code(), "C");
    // Buttons: 85 x 71, top (150 - 71 - 70) / 2 + 73 below the card's top.
    const CBaseInfoItem& c = *cards.m_cards[0];
    EXPECT_EQ(c.m_sell.left, 26);
    // The division is whole: (150 - 71 - 70) / 2 gives 4.
    EXPECT_EQ(c.m_sell.top, 20 + 4 + 73);
    // The buy button follows the sell button after a gap of 14: 26 + 85 + 14 = 125.
    EXPECT_EQ(c.m_buy.left, 24 + 85 + 14 + 2);
    // One row: no message; narrower than a card: no card placed and no division by zero.
    sent.clear();
    // Four columns need 808 pixels, so 900 holds all the cards in one row.
    cards.SetRect(0, 0, 900, 400);
    EXPECT_EQ(cards.m_rows, 1);
    EXPECT_TRUE(sent.empty());
    cards.SetRect(0, 0, 150, 400);
    EXPECT_EQ(cards.m_rows, 0);
    EXPECT_EQ(cards.HitTest(30, 40), -1);
    CRecordingChartCanvas dc;
    // Nothing is drawn and the answer is 0, yet the background is still filled once.
    EXPECT_EQ(cards.Draw(&dc), 0);
    EXPECT_EQ(dc.fills.size(), 1u);
    EXPECT_EQ(dc.fills[0].colour, CFakeChartContext::Colour(32));
}

TEST_F(CardsTest, QuotesArrowsAndPrices) {
    ctx.SetUnit("A", 0.5f, 0.25f, 1);
    ctx.SetUnit("B", 0, 0, 2);
    cards.SetRect(0, 0, 900, 400);
    Feed(cards, FullQuote());
    // The reference is held over the pushes below, so it relies on a push updating the card in
    // place.
    CBaseInfoItem& a = *cards.m_cards[0];
    EXPECT_EQ(a.m_direction, CBaseInfoItem::kUnchanged);  // a first quote shows no arrow
    CRecordingChartCanvas dc;
    EXPECT_EQ(cards.Draw(&dc), 1);
    EXPECT_TRUE(dc.images.empty());
    ASSERT_NE(dc.FindText("甲 A"), nullptr);
    EXPECT_EQ(dc.FindText("甲 A")->colour, 0xAAAAAAu);
    EXPECT_NE(dc.FindText("385.75"), nullptr);  // sell
    EXPECT_NE(dc.FindText("386.00"), nullptr);  // buy
    EXPECT_EQ(dc.FindText("386.00")->colour, CFakeChartContext::Colour(3));
    auto push = [&](const char* code, uint32_t price) {
        return Feed(cards, MakePacket(kPacketQuotePush, 0, std::vector<SQuotePushItem>{PushItem(code, price, 5)}));
    };
    // 39500 is above both the last price, 38550, and the high, 39000, so the push turns the arrow
    // up and raises the high.
    EXPECT_EQ(push("A", 39500), 1);
    EXPECT_EQ(a.m_direction, CBaseInfoItem::kUp);
    EXPECT_EQ(a.m_quote.high, 39500u);
    EXPECT_EQ(a.m_quote.time, 0);  // the quote time stays
    dc.Clear();
    cards.Draw(&dc);
    // Only A has moved, so both images belong to its card; the first is placed 30 pixels in from
    // the right edge of the sell button.
    ASSERT_EQ(dc.images.size(), 2u);
    EXPECT_EQ(dc.images[0].bitmapId, 311);
    EXPECT_EQ(dc.images[0].index, 0);
    EXPECT_EQ(dc.images[0].x, a.m_sell.right - 30);
    // The unit's 0.5 is added to the pushed price too: 395.00 becomes 395.50.
    ASSERT_NE(dc.FindText("395.50"), nullptr);  // buy
    EXPECT_EQ(dc.FindText("395.50")->colour, CFakeChartContext::Colour(2));
    // Below the old low of 38000, so the low follows and the arrow turns down.
    push("A", 37000);
    EXPECT_EQ(a.m_direction, CBaseInfoItem::kDown);
    EXPECT_EQ(a.m_quote.low, 37000u);
    EXPECT_EQ(push("Q", 5), 1);  // no card: nothing changes
}

TEST_F(CardsTest, ClicksKeysAndSelection) {
    ctx.SetUnit("A", 0, 0, 1);
    ctx.SetUnit("B", 0, 0, 2);
    cards.SetRect(0, 0, 450, 400);
    Feed(cards, FullQuote());
    const CBaseInfoItem& a = *cards.m_cards[0];
    // The title belongs to the card but is not a button: the answer is 0 and no order is placed.
    EXPECT_EQ(cards.OnLButtonDblClk(0, a.m_titleRect.left + 5, a.m_titleRect.top + 5), 0);
    EXPECT_EQ(cards.OnLButtonDblClk(0, a.m_sell.left + 5, a.m_sell.top + 5), 1);
    EXPECT_EQ(cards.OnLButtonDblClk(0, a.m_buy.left + 5, a.m_buy.top + 5), 1);
    ASSERT_EQ(ctx.orders.size(), 2u);
    EXPECT_EQ(ctx.orders[0].value, 1);
    EXPECT_EQ(ctx.orders[1].value, 0);
    const CBaseInfoItem& c = *cards.m_cards[2];
    // The click is still answered with 1: it selects the card and opens its chart, but adds no
    // order.
    EXPECT_EQ(cards.OnLButtonDblClk(0, c.m_sell.left + 5, c.m_sell.top + 5), 1);  // C: not tradable
    EXPECT_EQ(ctx.orders.size(), 2u);
    EXPECT_EQ(cards.m_selected, 2);
    EXPECT_EQ(ctx.charts.back().code, "C");
    // The first card starts at 24, 20, so this point lies in the margin.
    EXPECT_EQ(cards.OnLButtonDown(0, 5, 5), 0);
    EXPECT_EQ(cards.OnLButtonDown(0, a.m_card.left + 3, a.m_card.top + 3), 1);
    EXPECT_EQ(cards.m_selected, 0);
    // The cards stand as 0 1 over 2 3. Left and right run through all of them in order, stepping
    // from 1 to 2 across the row end, and stop at 0 and 3. Up and down move by a row of two, so up
    // from 1 stays and down from 1 reaches 3.
    struct Step { int key, selected; } steps[] = {
        {kKeyLeft, 0}, {kKeyRight, 1}, {kKeyRight, 2}, {kKeyRight, 3}, {kKeyRight, 3},
        {kKeyUp, 1},   {kKeyUp, 1},    {kKeyDown, 3},  {kKeyLeft, 2},  {kKeyUp, 0},
    };
    for (const Step& s : steps) {
        // The answer is 0 even when the selection moves.
        EXPECT_EQ(cards.OnKeyDown(s.key), 0);
        EXPECT_EQ(cards.m_selected, s.selected) << s.key;
    }
    // Exactly one flag may be set after all the moves, so each move must clear the card it leaves.
    int flagged = 0;
    for (const auto& card : cards.m_cards) flagged += card->m_selected;
    EXPECT_EQ(flagged, 1);
    CRecordingChartCanvas dc;
    cards.Draw(&dc);
    bool outlined = false;
    // The walk ended at card 0, so the outline is looked for at A's corner.
    for (const auto& r : dc.rects)
        outlined |= r.l == a.m_card.left && r.t == a.m_card.top && r.pen == CFakeChartContext::Colour(31);
    EXPECT_TRUE(outlined);
}

}  // namespace
