// The all-symbols list: pages, market names, row pushes and row resets, and the cell modes.
#include "spotchart_fixture.h"

namespace {
// Prices go in as raw integers and each symbol has its own scale: in the checks below AG 510000
// shows as 5100.00, while a CU price of 4900 stays 4900. Volumes are in hundredths for both, so
// 300 shows as 3.00.
SChartListRow Row(const char* code, uint32_t last, uint32_t prevClose, uint16_t market = 1) {
    SChartListRow r;
    r.symbol.marketId = market;
    r.symbol.code = code;
    r.tradingDate = 20240301;
    r.time = 20240301100000;
    r.quote = Block(last, prevClose, 300, int64_t(last) * 3);
    // Both prices become signed before the subtraction, so a fall keeps its sign: 4900 against
    // 5000 gives -100.
    r.quote.change = int32_t(last) - int32_t(prevClose);
    r.best = {last - 1, 500, last + 1, 700};
    return r;
}

// Row numbers start at 1, and firstRow is what the chart numbers from. The rows may be fewer than
// the 50 asked for, or none at all.
SListReply Page(uint16_t firstRow, std::vector<SChartListRow> rows) {
    SListReply page;
    page.key.marketId = 1;
    page.key.firstRow = firstRow;
    page.key.rowCount = 50;
    page.rows = std::move(rows);
    return page;
}

// The best bid and ask lie 2 away from the last price, not 1 as in Row, so a check can tell pushed
// levels from those of the page. No previous close, open, high or low is set here; the chart has
// to supply them from the row it already holds.
SRowPushReply RowPush(const char* code, uint32_t last, uint32_t totalVolume) {
    SRowPushReply p;
    p.symbol.marketId = 1;
    p.symbol.code = code;
    p.figures.time = 20240301100500;
    p.figures.quote.last = last;
    p.figures.quote.curVolume = 100;
    p.figures.quote.totalVolume = totalVolume;
    // Widened to 64 bits before multiplying, so large prices and volumes cannot wrap: 490000 * 400
    // / 100 = 1960000. Row keeps the same relation, as 300 / 100 is its factor of 3.
    p.figures.quote.totalAmount = int64_t(last) * totalVolume / 100;
    p.figures.best = {last - 2, 0, last + 2, 0};
    return p;
}
}  // namespace

TEST_F(SpotChartTest, PageNumbersItsRowsFromTheEchoedFirstRowAndSkipsUnknownSymbols) {
    chart.OnSymbolListReply(Page(51, {Row("AG", 510000, 500000), Row("XX", 1, 1), Row("CU", 4900, 5000)}));
    EXPECT_EQ(chart.m_symbolList.selectedRow, 51);
    EXPECT_EQ(chart.m_symbolList.pageStart, 51);
    ASSERT_EQ(chart.m_symbolList.rows.size(), 2u);
    EXPECT_EQ(chart.RowCellText(51, 0), "51");
    // CU comes third in the reply yet gets number 52: XX is dropped before numbering and leaves no
    // gap.
    EXPECT_EQ(chart.RowCellText(52, 1), "CU");
    // Lookup by code ignores case, which the push tests also depend on.
    EXPECT_EQ(chart.FindRowByCode("cu"), 52);
    EXPECT_EQ(chart.FindRowByCode("XX"), -1);
    EXPECT_EQ(chart.RowOf(53), nullptr);
    EXPECT_EQ(chart.RowCellText(53, 0), "");
    // One redraw covers the whole page, not one for each row.
    EXPECT_EQ(host.redraws, 1);

    // An empty page leaves the list as it was.
    chart.OnSymbolListReply(Page(101, {}));
    EXPECT_EQ(chart.m_symbolList.rows.size(), 2u);
    EXPECT_EQ(chart.m_symbolList.pageStart, 51);
}

struct SCellCase {
    int column;
    const char* text;
    uint32_t colour;
};

// Traces raw figures to text and colour. The change 510000 - 500000 shows as 100.00 and the amount
// 510000 * 3 as 15300.00. Column 17 divides that amount by the volume 3.00 and then by 10, giving
// 510.00. Prices above the previous close of 5000.00 are red, those equal to it grey.
TEST_F(SpotChartTest, RowCellsAreFormattedAndColouredByColumn) {
    chart.OnSymbolListReply(Page(1, {Row("AG", 510000, 500000)}));
    const SCellCase cases[] = {
        {1, "AG", LIST_YELLOW},       {2, "\xB0\xD7\xD2\xF8", LIST_YELLOW},
        {3, "5000.00", LIST_GREY},    {4, "5100.00", LIST_RED},
        {5, "1.00", LIST_YELLOW},     {6, "100.00", LIST_RED},
        {8, "5100.00", LIST_RED},     {9, "5000.00", LIST_GREY},
        {10, "5000.00", LIST_GREY},   {11, "5099.99", LIST_RED},
        {12, "5.00", LIST_YELLOW},    {15, "3.00", LIST_YELLOW},
        {16, "15300.00", LIST_GREY},  {17, "510.00", LIST_GREEN},  // per unit of 10: below the close
        {18, "5000.00", LIST_GREEN},  {20, "0.00", LIST_GREY},
    };
    const SSymbolRow* row = chart.RowOf(1);
    ASSERT_NE(row, nullptr);
    // The table samples only sixteen columns, so the cell count is checked separately.
    EXPECT_EQ(row->cells.size(), 21u);
    for (const SCellCase& c : cases) {
        EXPECT_EQ(row->cells.at(c.column).text, c.text) << c.column;
        EXPECT_EQ(row->cells.at(c.column).colour, c.colour) << c.column;
        EXPECT_EQ(row->cells.at(c.column).alignment, 2);
    }
    SChartListRow quiet = Row("CU", 5000, 0);
    // With no volume there is nothing to divide the amount by, so column 17 must show dashes in
    // grey. The zero previous close passed to Row gives the dashes in column 10.
    quiet.quote.totalVolume = 0;
    chart.OnSymbolListReply(Page(1, {quiet}));
    EXPECT_EQ(chart.RowCellText(1, 10), "--");
    EXPECT_EQ(chart.RowCellText(1, 17), "--");
    EXPECT_EQ(chart.RowOf(1)->cells.at(17).colour, LIST_GREY);
}

// The symbol is watched in lower case and sits second on the page, so the match has to ignore both
// case and position.
TEST_F(SpotChartTest, PageRowRefreshesTheChannelOfItsSymbol) {
    WatchInChannel("cu");
    chart.OnSymbolListReply(Page(1, {Row("AG", 510000, 500000), Row("CU", 4900, 5000)}));
    const SQuoteChannelBlock& b = chart.m_quoteChannel->Record()->block;
    EXPECT_EQ(b.quoteTime, 20240301100000);
    EXPECT_FLOAT_EQ(b.last, 4900);
    EXPECT_FLOAT_EQ(b.prevClose, 5000);
    EXPECT_FLOAT_EQ(b.levels[0].bidPrice, 4899);
    EXPECT_FLOAT_EQ(b.levels[0].askVolume, 7);
    // A list row carries only the best bid and ask, so the second level stays at zero.
    EXPECT_EQ(b.levels[1].bidPrice, 0);
    // Two rows arrived, but only the watched one leads to a post.
    EXPECT_EQ(host.posts.size(), 1u);
}

TEST_F(SpotChartTest, MarketNamesBecomeTabsWidthByCharacters) {
    // An entry under a key the reply does not mention. It must survive, which shows that the names
    // are merged into the tabs and do not replace them.
    chart.m_symbolList.marketTabs.items[9].text = "old";
    SCodeTableReply table;
    table.markets = {{1, "\xCF\xD6\xBB\xF5"}, {2, "AB"}};  // two GBK characters; two ASCII
    chart.OnMarketNamesReply(table);
    const auto& items = chart.m_symbolList.marketTabs.items;
    ASSERT_EQ(items.size(), 3u);
    // The first name is four bytes long and the second two, yet both get 35, so the width cannot
    // come from the byte count.
    EXPECT_EQ(items.at(1).width, 35);
    EXPECT_EQ(items.at(2).width, 35);
    EXPECT_EQ(items.at(2).id, 2);
    EXPECT_EQ(items.at(9).text, "old");
    EXPECT_EQ(host.redraws, 0);
}

TEST_F(SpotChartTest, RowPushUpdatesCellsByModeAndTheChannel) {
    // Tab 1 matches the market id that Page and RowPush put on their symbols.
    chart.m_symbolList.marketTabs.selected = 1;
    chart.OnSymbolListReply(Page(1, {Row("AG", 510000, 500000)}));
    WatchInChannel("AG");
    // Drops what the page and the watch have recorded, so the post count below belongs to the push
    // alone.
    host.Clear();
    chart.OnSymbolRowPush(RowPush("ag", 490000, 400));
    EXPECT_EQ(chart.RowCellText(1, 4), "4900.00");
    EXPECT_EQ(chart.RowOf(1)->cells.at(4).colour, LIST_GREEN);  // fell against the cell
    EXPECT_EQ(chart.RowCellText(1, 8), "5100.00");              // not above the high
    EXPECT_EQ(chart.RowCellText(1, 9), "4900.00");              // below the low
    EXPECT_EQ(chart.RowOf(1)->cells.at(9).colour, LIST_GREEN);
    EXPECT_EQ(chart.RowCellText(1, 3), "5000.00");              // the open stays
    EXPECT_EQ(chart.RowCellText(1, 15), "4.00");
    // The push brings no previous close, so the cell must keep the page's value; the channel block
    // takes its own from here.
    EXPECT_EQ(chart.RowCellText(1, 10), "5000.00");
    const SQuoteChannelBlock& b = chart.m_quoteChannel->Record()->block;
    EXPECT_FLOAT_EQ(b.prevClose, 5000);  // read back from the row
    EXPECT_FLOAT_EQ(b.levels[0].askPrice, 4900.02f);
    EXPECT_EQ(host.posts.size(), 1u);
    // A code no row shows changes nothing.
    chart.OnSymbolRowPush(RowPush("CU", 1, 1));
    EXPECT_EQ(host.posts.size(), 1u);
}

TEST_F(SpotChartTest, RowResetShowsDashesUntilTheNextDealFillsOpenHighAndLow) {
    chart.m_symbolList.marketTabs.selected = 1;
    chart.OnSymbolListReply(Page(1, {Row("AG", 510000, 500000)}));
    SRowResetReply reset;
    // Only the code is filled in, and that is enough to find the row.
    reset.symbol.code = "AG";
    reset.preClose = 520000;
    reset.stock = 123456;
    chart.OnSymbolRowPricePush(reset);
    for (int column : {3, 4, 9, 11, 17, 20}) {
        EXPECT_EQ(chart.RowCellText(1, column), "--") << column;
        EXPECT_EQ(chart.RowOf(1)->cells.at(column).colour, LIST_GREY);
    }
    EXPECT_EQ(chart.RowCellText(1, 10), "5200.00");
    EXPECT_EQ(chart.RowCellText(1, 18), "1234.56");

    chart.OnSymbolRowPush(RowPush("AG", 530000, 100));
    // The open is written only over dashes: here it takes the first deal's price, while in the
    // test above a push left an existing open alone.
    EXPECT_EQ(chart.RowCellText(1, 3), "5300.00");
    EXPECT_EQ(chart.RowCellText(1, 8), "5300.00");
    EXPECT_EQ(chart.RowOf(1)->cells.at(8).colour, LIST_RED);
    // Dashes count as no low yet, so the first price is taken even though there is no number for
    // it to be below.
    EXPECT_EQ(chart.RowCellText(1, 9), "5300.00");
    EXPECT_EQ(chart.RowCellText(1, 5), "1.00");
}

// Each case starts from a yellow cell, so yellow left behind with the old text means the call
// changed nothing. CELL_TICK colours against the old cell text, CELL_PRICE against the reference
// 100. Comparison is numeric: 9 does not raise 10, though it sorts after it as text. An equal
// value under CELL_LOWER keeps the text but still recolours it, green because 10 is below 100.
TEST_F(SpotChartTest, CellModesTable) {
    chart.OnSymbolListReply(Page(1, {Row("CU", 100, 100)}));
    struct {
        const char* before;
        const char* text;
        int mode;
        const char* after;
        uint32_t colour;
    } const cases[] = {
        {"10", "12", CELL_TICK, "12", LIST_RED},      {"10", "10", CELL_TICK, "10", LIST_GREY},
        {"10", "-1", CELL_SIGN, "-1", LIST_GREEN},    {"10", "--", CELL_PRICE, "--", LIST_GREY},
        {"10", "99", CELL_PRICE, "99", LIST_GREEN},   {"10", "9", CELL_RAISE, "10", LIST_YELLOW},
        {"10", "101", CELL_RAISE, "101", LIST_RED},   {"10", "11", CELL_LOWER, "10", LIST_YELLOW},
        {"10", "10", CELL_LOWER, "10", LIST_GREEN},   {"10", "5", CELL_FILL_DASHES, "10", LIST_YELLOW},
        {"--", "5", CELL_FILL_DASHES, "5", LIST_YELLOW}, {"10", "7", CELL_GREY, "7", LIST_GREY},
        {"10", "7", CELL_TEXT, "7", LIST_YELLOW},
    };
    for (const auto& c : cases) {
        // The reference is read again after the call, so SetRowCell has to change this cell in
        // place.
        SListCell& cell = chart.RowOf(1)->cells[5];
        cell.text = c.before;
        cell.colour = LIST_YELLOW;
        chart.SetRowCell(1, 5, c.text, c.mode, 100);
        EXPECT_EQ(cell.text, c.after) << c.before << " " << c.text << " " << c.mode;
        EXPECT_EQ(cell.colour, c.colour) << c.before << " " << c.text << " " << c.mode;
    }
}
