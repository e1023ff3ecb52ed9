// Drawn tables: the base table's cells, bands, paging and keys; the data window and the area
// statistics.
#include <gtest/gtest.h>

#include "basetable.h"
#include "fake_chart_context.h"
#include "infotable.h"

namespace {

// Gives the base table three 50-pixel columns, with edges at 0, 50, 100 and 150, and ignores
// packets, so the tests fill it through SetCell alone.
class CPlainTable : public CBaseTable {
public:
    int InitColumns() override {
        for (int i = 0; i < 3; ++i) InsertColumn(i, "H" + std::to_string(i), i == 0 ? 0 : 1, 50);
        return 1;
    }
    int OnPacket(const void*, int) override { return 0; }
};

TEST(BaseTable, CellsGrowRowsButNotColumns) {
    CPlainTable t;
    t.InitColumns();
    // Writing to row 3 of an empty table creates rows 0 to 3, each with a cell for all three
    // columns.
    EXPECT_EQ(t.SetCell(3, 1, "x", -1, 5, 6, 0), 1);
    EXPECT_EQ(t.GetRowCount(), 4);
    EXPECT_EQ(t.m_rows[3].size(), 3u);
    EXPECT_EQ(t.GetCellText(3, 1), "x");
    // Columns are 0 to 2, so column 3 is refused even though row 1 exists.
    EXPECT_EQ(t.SetCell(1, 3, "y", -1, 5, 6, 0), 0);
    EXPECT_EQ(t.GetCellText(9, 0), "");
    EXPECT_EQ(t.DeleteRow(4), 0);
    EXPECT_EQ(t.DeleteRow(0), 1);
    EXPECT_EQ(t.GetRowCount(), 3);
    SSubItem first;
    first.text = "f";
    first.align = 4;
    // Three rows are left after the delete, so this call has to grow the table before row 5 can
    // take the cell.
    EXPECT_EQ(t.SetFirstCell(5, first), 1);
    EXPECT_EQ(t.m_rows[5][0].align, 4);
    // With no columns there is no first cell to set, so the call fails instead of adding a row.
    CPlainTable empty;
    EXPECT_EQ(empty.SetFirstCell(0, first), 0);
}

TEST(BaseTable, PointsPagesAndKeys) {
    CPlainTable t;
    t.InitColumns();
    t.SetRowHeight(20);
    EXPECT_EQ(t.SetRect(0, 0, 150, 100), 5);  // header + 4 rows per page
    for (int r = 0; r < 10; ++r) t.SetCell(r, 0, std::to_string(r), -1, -1, -1, 0);
    EXPECT_EQ(t.RowFromPoint(10, 5), -1);  // header
    EXPECT_EQ(t.RowFromPoint(10, 25), 0);
    EXPECT_EQ(t.RowFromPoint(10, 99), 3);
    EXPECT_EQ(t.RowFromPoint(200, 25), -1);
    // Pages hold 4 rows: 10 rows start pages at 0, 4 and 8, while 8 rows end exactly on the page
    // at 4, not on an empty one at 8.
    EXPECT_EQ(t.LastPageStart(10), 8);
    EXPECT_EQ(t.LastPageStart(8), 4);
    // The selection counts from the first visible row. Page down goes 0, 4, then 6 rather than 8
    // to keep the page full (10 - 4), then wraps to 0. Key down moves the selection to 3, the
    // page's last row, and after that scrolls the rows instead.
    struct Step { int key, first, selected; } steps[] = {
        {kKeyPageUp, 0, 0},   {kKeyPageDown, 4, 0}, {kKeyPageDown, 6, 0}, {kKeyPageDown, 0, 0},
        {kKeyUp, 0, 0},       {kKeyDown, 0, 1},     {kKeyDown, 0, 2},     {kKeyDown, 0, 3},
        {kKeyDown, 1, 3},     {kKeyUp, 1, 2},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(t.OnKeyDown(s.key), 1);
        EXPECT_EQ(t.m_firstRow, s.first) << s.key;
        EXPECT_EQ(t.m_selected, s.selected) << s.key;
    }
    // On the last page the selection wraps to the first row.
    t.m_firstRow = 8;
    // First row 8 plus selection 1 is row 9, the last of the ten.
    t.m_selected = 1;
    t.OnKeyDown(kKeyDown);
    EXPECT_EQ(t.m_firstRow, 0);
    EXPECT_EQ(t.m_selected, 0);
    t.m_fixedColumns = 1;
    // One of the three columns is fixed, and the scroll stops at 1 however often the key is
    // pressed.
    for (int i = 0; i < 3; ++i) t.OnKeyDown(kKeyRight);
    EXPECT_EQ(t.m_hScroll, 1);
    EXPECT_EQ(t.OnKeyDown('Q'), 0);
}

TEST(BaseTable, DrawsHeaderRowsAndSelection) {
    CFakeChartContext ctx;
    CPlainTable t;
    t.InitColumns();
    t.SetRowHeight(20);
    t.SetRect(0, 0, 120, 70);
    t.AddExStyle(CBaseTable::kExStyleMarkSelection);
    // A colour of -1 means none was given, so v0 comes out in the default white while row 1 keeps
    // its own 77, even when selected.
    for (int r = 0; r < 5; ++r) t.SetCell(r, 1, "v" + std::to_string(r), -1, r == 1 ? 77 : (COLORREF)-1, -1, 0xE000);
    t.SetCurSel(1);
    CRecordingChartCanvas dc;
    t.Draw(&dc);
    EXPECT_EQ(dc.depth, 0);
    // Column 2 starts at 100 and ends past the right edge: still drawn, the next would not be.
    ASSERT_NE(dc.FindText("H2"), nullptr);
    EXPECT_EQ(dc.FindText("H0")->r, 48);
    ASSERT_NE(dc.FindText("v1"), nullptr);
    // The header takes 0 to 20 and row 0 takes 20 to 40, so row 1 starts at 40.
    EXPECT_EQ(dc.FindText("v1")->t, 40);
    EXPECT_EQ(dc.FindText("v1")->colour, 77u);
    EXPECT_EQ(dc.FindText("v0")->colour, 0xFFFFFFu);
    EXPECT_EQ(dc.FindText("v3"), nullptr);  // band 80..100 passes the bottom
    // Other fills are recorded too, so the loop looks for one with both the selection colour and
    // the band of row 1, 40 to 60.
    bool selection = false;
    for (const auto& f : dc.fills)
        selection |= f.colour == CFakeChartContext::Colour(29) && f.t == 40 && f.b == 60;
    EXPECT_TRUE(selection);
}

TEST(InfoTable, TimeShareLayoutDrawsThreePairsOnThreeLines) {
    CFakeChartContext ctx;
    CInfoTable info;
    SSymbolInfo& sym = ctx.AddSymbol("AG", 2, "白银");
    info.SetSymbol(&sym);
    info.SetRect(0, 18, 88, 82);
    info.InitColumns();
    // The column takes its width from the box, 88 - 0, so here SetRect has to come before
    // InitColumns.
    EXPECT_EQ(info.m_columns[0].width, 88);
    const float previous = 5.0f;
    STimePoint p = {930, 0};
    // The record holds pointers, so later changes to p reach the table at the next OnPacket
    // without building a new record.
    SInfoRecord rec = {&previous, &p};
    EXPECT_EQ(info.OnPacket(&rec, sizeof rec), 1);
    // Values sit in the odd rows, under their labels. Time 930 is shown as 09:30, and a price of 0
    // as null.
    EXPECT_EQ(info.GetCellText(1, 0), "09:30");
    EXPECT_EQ(info.GetCellText(3, 0), "null");
    EXPECT_EQ(info.m_rows[3][0].textColour, CFakeChartContext::Colour(4));  // previous above 0
    EXPECT_EQ(info.GetCellText(5, 0), "null");
    EXPECT_EQ(info.m_rows[5][0].textColour, CFakeChartContext::Colour(3));
    // The latest price does not come with the record: it is set on the table and shown by the next
    // OnPacket. 5.5 is above the previous 5, hence the change from colour 3 to 2.
    info.m_latest = 5.5f;
    p.price = 4.25f;
    info.OnPacket(&rec, sizeof rec);
    EXPECT_EQ(info.GetCellText(3, 0), "4.25");
    EXPECT_EQ(info.GetCellText(5, 0), "5.50");
    EXPECT_EQ(info.m_rows[5][0].textColour, CFakeChartContext::Colour(2));
    EXPECT_EQ(info.m_rows[0][0].textColour, CFakeChartContext::Colour(40));
    CRecordingChartCanvas dc;
    info.Draw(&dc);
    // Label and value share a line: label left-aligned, value right-aligned.
    const auto* label = dc.FindText("T20012");
    const auto* value = dc.FindText("4.25");
    ASSERT_NE(label, nullptr);
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(label->t, value->t);
    // The box starts at 18 and lines are 18 high, so the second pair is at 36.
    EXPECT_EQ(label->t, 18 + 18);
    // The low two bits hold the horizontal alignment; the mask keeps other format flags out of the
    // comparison.
    EXPECT_EQ(label->format & 3, static_cast<unsigned>(kTextLeft));
    EXPECT_EQ(value->format & 3, static_cast<unsigned>(kTextRight));
    EXPECT_NE(dc.FindText("5.50"), nullptr);  // the third line fits the 64-pixel box
    ASSERT_FALSE(dc.rects.empty());
    // The border is the last rectangle drawn, and its null brush leaves the inside unpainted.
    EXPECT_EQ(dc.rects.back().pen, 0x3232AFu);
    EXPECT_TRUE(dc.rects.back().nullBrush);
}

TEST(InfoTable, BarLayoutShowsChangeOrDash) {
    CFakeChartContext ctx;
    CInfoTable info;
    SSymbolInfo& sym = ctx.AddSymbol("AG", 1, "白银");
    info.SetSymbol(&sym);
    info.m_mode = 101;
    info.InitColumns();
    // The top bit of the time is set on top of the date 20240304; it must be removed before the
    // date and weekday are worked out.
    SHistoryUnit bar = {0x80000000u | 20240304u, 10.0f, 12.0f, 9.0f, 11.0f, 0, 0};
    float previous = 10.0f;
    SInfoRecord rec = {&previous, &bar};
    info.OnPacket(&rec, sizeof rec);
    EXPECT_EQ(info.GetCellText(1, 0), "2024/03/04/一");
    EXPECT_EQ(info.GetCellText(3, 0), "10.0");
    // Prices are coloured against the previous 10: the open equals it and is white, row 5 is above
    // it, and row 7, the low of 9, is below.
    EXPECT_EQ(info.m_rows[3][0].textColour, 0xFFFFFFu);
    EXPECT_EQ(info.m_rows[5][0].textColour, CFakeChartContext::Colour(2));
    EXPECT_EQ(info.m_rows[7][0].textColour, CFakeChartContext::Colour(4));
    // (11 - 10) / 10 gives 10.0000%. With a previous price of 0 there is nothing to divide by, so
    // a dash is shown.
    EXPECT_EQ(info.GetCellText(11, 0), "10.0000%");
    previous = 0;
    info.OnPacket(&rec, sizeof rec);
    EXPECT_EQ(info.GetCellText(11, 0), "-");
}

TEST(DistractStatTable, CellsAndExtremesFromTheFirstBar) {
    CFakeChartContext ctx;
    CDistractStatTable t;
    SSymbolInfo& sym = ctx.AddSymbol("AU", 2, "黄金");
    t.SetSymbol(&sym);
    t.InitColumns();
    EXPECT_EQ(t.GetCellText(0, 0), "T20110");
    EXPECT_EQ(t.GetCellText(0, 3), "T20111");
    EXPECT_EQ(t.GetCellText(6, 3), "T20123");
    EXPECT_EQ(t.OnPacket(nullptr, 0), 0);
    // Prices above 10000 and within one whole unit of each other.
    SHistoryUnit bars[] = {
        {1001, 12000.2f, 12000.6f, 12000.1f, 12000.5f, 0, 0},
        {1002, 12000.5f, 12000.9f, 11999.7f, 12000.5f, 0, 0},
        {1003, 12000.5f, 12000.8f, 12000.0f, 12000.3f, 0, 0},
    };
    SBarRange range = {3, bars};
    EXPECT_EQ(t.OnPacket(&range, sizeof range), 1);
    EXPECT_EQ(t.GetCellText(0, 1), "12000.20");
    EXPECT_EQ(t.GetCellText(0, 2), "1001");
    EXPECT_EQ(t.GetCellText(1, 2), "1003");
    EXPECT_EQ(t.GetCellText(2, 1), "12000.90");
    // Cut to whole units, all three highs would be 12000 and the first bar would win the tie; 1002
    // shows that fractions are compared. The low of 11999.70 likewise needs a start from a real
    // bar, since no price here would replace a starting minimum of 10000.
    EXPECT_EQ(t.GetCellText(2, 2), "1002");
    EXPECT_EQ(t.GetCellText(3, 1), "11999.70");
    EXPECT_EQ(t.GetCellText(3, 2), "1002");
    // The first bar closes above its open, the second level and the third below, so each of the
    // three counts is 1.
    EXPECT_EQ(t.GetCellText(4, 4), "1");
    EXPECT_EQ(t.GetCellText(5, 4), "1");
    EXPECT_EQ(t.GetCellText(6, 4), "1");
    // High less low is 1.2, about 0.01% of 12000; first open to last close is only 0.1 and would
    // round to 0.00%.
    EXPECT_EQ(t.GetCellText(3, 4), "0.01%");
    // One bar: counted once, zero change.
    SBarRange one = {1, bars + 1};
    // Bar 1002 opens and closes at 12000.5. The counts start afresh with each packet, so row 4
    // falls back to 0 and only the level count in row 6 is 1.
    t.OnPacket(&one, sizeof one);
    EXPECT_EQ(t.GetCellText(0, 4), "0.00");
    EXPECT_EQ(t.GetCellText(6, 4), "1");
    EXPECT_EQ(t.GetCellText(4, 4), "0");
    CRecordingChartCanvas dc;
    t.SetRect(0, 0, 400, 140);
    t.Draw(&dc);
    // The background has to be the first fill, or it would cover what was drawn before it; the
    // border is the last rectangle.
    EXPECT_EQ(dc.fills.front().colour, CFakeChartContext::Colour(1));
    EXPECT_EQ(dc.rects.back().pen, CFakeChartContext::Colour(3));
    ASSERT_NE(dc.FindText("T20110"), nullptr);
    EXPECT_EQ(dc.FindText("T20110")->colour, CFakeChartContext::Colour(25));
}

}  // namespace
