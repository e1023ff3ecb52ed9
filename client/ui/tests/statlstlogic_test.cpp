/*
 * Drives the list's logic without a window: columns and cells, hit testing, selection, column
 * dragging and scrolling. FakeSink supplies the client size, text widths and two real scroll bar
 * objects, and keeps the messages meant for the parent. A list has to be built in order, with
 * bars, column count, columns and then rows, because a row is refused until every declared column
 * exists. Row ids count from 1 while SelectRow takes an index from 0, so SelectRow(1) marks the
 * row with id 2.
 */
#include "statlstlogic.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "skinattribute.h"

namespace {

struct FakeSink : IStatLstSink {
    CRect client{0, 0, 400, 200};
    // Real bar logic and not plain numbers, so positions get the same clamping and thumb geometry
    // as in a window.
    CUScrollBarLogic vbar, hbar;
    bool vVisible = false, hVisible = false, captured = false;
    std::vector<std::tuple<unsigned, int, int>> posts;
    FakeSink() {
        vbar.arrowLength = 17;
        vbar.Resize(CRect(0, 0, 17, 200));
        hbar.direction = 0;
        hbar.arrowLength = 17;
        hbar.Resize(CRect(0, 0, 383, 17));
    }
    CRect ClientRect() override { return client; }
    // One pixel a byte: enough to see which of minimum and measured width wins.
    int MeasureTextWidth(const CString& text, int points) override { return text.GetLength() * 7 + 10; }
    SScrollState GetBarInfo(bool vertical) override { return vertical ? vbar.info : hbar.info; }
    void SetBarInfo(bool vertical, const SScrollState& s, bool repaint) override {
        (vertical ? vbar : hbar).SetScrollInfo(s, repaint, nullptr);
    }
    void ShowBar(bool vertical, bool show) override { (vertical ? vVisible : hVisible) = show; }
    bool IsBarVisible(bool vertical) override { return vertical ? vVisible : hVisible; }
    bool VerticalThumbAtEnd() override {
        CRect t = vbar.GetThumbRect(), c = vbar.GetChannelRect();
        // Without a thumb the answer is false, so a bar too short to show one does not count as
        // scrolled to the end.
        return !t.IsRectEmpty() && t.bottom >= c.bottom;
    }
    void InvalidateRows() override {}
    void InvalidateAll() override {}
    void TakeFocus() override {}
    void Capture() override { captured = true; }
    void ReleaseCapture() override { captured = false; }
    bool HasCapture() override { return captured; }
    void TrackLeave() override {}
    void PostToParent(unsigned message, int w, int l) override { posts.emplace_back(message, w, l); }
};

// Three columns (code, name, price) of widths 60, 80, 70 and n rows of height 20.
struct Fixture {
    CStatLstLogic list;
    FakeSink sink;
    explicit Fixture(int n) {
        list.InitBars(sink);
        list.SetColumnCount(3);
        list.AddColumn("代码", 0, 60, sink);
        list.AddColumn("名称", 0, 80, sink);
        list.AddColumn("卖价", 2, 70, sink);
        for (int i = 0; i < n; ++i) {
            int id = list.AddRow(sink);
            list.SetCellText(id, 1, std::to_string(1000 + id).c_str(), 0, -1, sink);
        }
        list.Layout(sink);
    }
};

// Rows start below the 18-pixel header: row k (from 0) covers y 18 + 20k .. 38 + 20k.
CPoint RowPoint(int k, int x = 100) { return CPoint(x, 28 + 20 * k); }

}  // namespace

TEST(StatLstLogic, ColumnsBeyondTheDeclaredCountAreDroppedAndRowsNeedAllColumns) {
    CStatLstLogic list;
    FakeSink sink;
    list.InitBars(sink);
    EXPECT_EQ(list.AddRow(sink), 0);  // no columns yet
    list.SetColumnCount(2);
    list.AddColumn("A", 0, 10, sink);
    // A refused row uses up no id: the first accepted one below still gets 1.
    EXPECT_EQ(list.AddRow(sink), 0);  // one column short
    list.AddColumn("很长的列标题", 1, 10, sink);
    list.AddColumn("多余", 0, 10, sink);
    ASSERT_EQ(list.columns.size(), 2u);
    EXPECT_EQ(list.nextColumnId, 4);  // the dropped call still took an id
    // One byte measures 1 * 7 + 10 = 17, more than the minimum of 10.
    EXPECT_EQ(list.columns[0].width, 17);
    EXPECT_EQ(list.columns[1].width, 12 * 7 + 10);  // measured title wider than the minimum
    EXPECT_EQ(list.AddRow(sink), 1);
    EXPECT_EQ(list.AddRow(sink), 2);
    // Cell ids start at 1 in each row, so the second cell of row 2 has id 2, not 4.
    EXPECT_EQ(list.rows[2]->cells[1].id, 2);
}

TEST(StatLstLogic, CellTextsAreCheckedCutAndWidenTheirColumn) {
    Fixture f(2);
    f.list.SetCellText(9, 1, "x", 0, -1, f.sink);  // no such row
    f.list.SetCellText(1, 0, "x", 0, -1, f.sink);  // columns count from 1
    f.list.SetCellText(1, 4, "x", 0, -1, f.sink);
    EXPECT_STREQ(f.list.GetRowKeyText(1), "1001");
    EXPECT_STREQ(f.list.GetRowKeyText(9), "");

    std::string longText(300, 'a');
    f.list.SetCellText(2, 2, longText.c_str(), 1, 0xFFFF0000, f.sink);
    const SStatLstCell& cell = f.list.rows[2]->cells[1];
    // Text is cut at 255 bytes when stored. The column width follows that stored text, 255 * 7 +
    // 10 = 1795, and not the shorter form that is painted.
    EXPECT_EQ(cell.text.GetLength(), 255);
    EXPECT_EQ(cell.colour, 0xFFFF0000u);
    EXPECT_EQ(f.list.columns[1].width, 255 * 7 + 10);
    EXPECT_STREQ(CStatLstLogic::CellDisplayText(cell), (std::string(57, 'a') + "...").c_str());
    f.list.SetCellText(2, 2, "", 1, -1, f.sink);
    EXPECT_TRUE(f.list.rows[2]->cells[1].text.IsEmpty());
    EXPECT_EQ(f.list.rows[2]->cells[1].colour, 0xFFFF0000u);  // -1 kept the colour
    // Rows made by AddRow paint with their column's alignment.
    EXPECT_EQ(f.list.CellAlignment(*f.list.rows[2], f.list.rows[2]->cells[2]), 2);
}

TEST(StatLstLogic, ARefillAfterDeletingAllRowsStartsFromCleanRowsAndCells) {
    Fixture f(3);
    // These calls leave a trace in each kind of state: text, colour, alignment, length, selection
    // and limit. A refill that reused an old row or cell without resetting it would show one of
    // them.
    f.list.SetCellText(2, 2, "黄金9999", 1, 0xFFFF0000, f.sink);
    f.list.SetCellText(2, 3, std::string(300, '9').c_str(), 2, -1, f.sink);
    f.list.SelectRow(1, f.sink);
    f.list.rows[2]->cells[0].limit = 8;
    f.list.DeleteAllRows();
    EXPECT_TRUE(f.list.rows.empty());
    f.list.SetCellText(2, 1, "gone", 0, -1, f.sink);  // a deleted row takes no text
    // Ids are set back by hand so the new rows take 1..4 again and land on the ids of the deleted
    // ones.
    f.list.nextRowId = f.list.nextCellId = 1;
    for (int i = 0; i < 4; ++i) ASSERT_EQ(f.list.AddRow(f.sink), i + 1);
    for (auto& e : f.list.rows) {
        const SStatLstRow& row = *e.second;
        EXPECT_EQ(row.selected, 0) << row.id;
        ASSERT_EQ(row.cells.size(), 3u);
        for (size_t c = 0; c < 3; ++c) {
            const SStatLstCell& cell = row.cells[c];
            EXPECT_EQ(cell.id, (int)c + 1);
            EXPECT_TRUE(cell.text.IsEmpty()) << row.id << "/" << c;
            // The lookup and its fallback are repeated here, so the check holds with or without a
            // registered skin.
            EXPECT_EQ(cell.colour, SkinColourFrom1(SKIN_ATTR_LIST, 16, 0xFFFFFFFF));
            EXPECT_EQ(cell.alignment, 0);
            EXPECT_EQ(cell.limit, 60u);
        }
    }
    f.list.SetCellText(2, 1, "AG01", 0, -1, f.sink);
    f.list.SetCellText(4, 1, "AG02", 0, -1, f.sink);
    f.list.SetCellText(2, 2, "白银", 0, -1, f.sink);
    EXPECT_STREQ(f.list.GetRowKeyText(2), "AG01");
    EXPECT_STREQ(f.list.GetRowKeyText(4), "AG02");
    EXPECT_STREQ(f.list.rows[2]->cells[1].text, "白银");
}

TEST(StatLstLogic, ClickOnTheSameCellSelectsAndReportsOtherCellOnlySelects) {
    Fixture f(3);
    f.list.OnLButtonDown(RowPoint(1, 100), f.sink);  // row 2, cell 2 (x 60..140)
    EXPECT_TRUE(f.sink.captured);
    // A click needs press and release in one cell, not at one point: x 100 and 120 both fall in
    // column 2.
    f.list.OnLButtonUp(RowPoint(1, 120), f.sink);
    EXPECT_EQ(f.list.selectedRow, 2);
    ASSERT_EQ(f.sink.posts.size(), 1u);
    EXPECT_EQ(f.sink.posts[0], std::make_tuple(WM_STATLST_ROW_CLICK, 2, 2));

    f.list.OnLButtonDown(RowPoint(2, 30), f.sink);  // row 3, cell 1
    f.list.OnMouseMove(RowPoint(2, 100), f.sink);
    f.list.OnLButtonUp(RowPoint(2, 100), f.sink);  // released on cell 2 of the same row
    EXPECT_EQ(f.list.selectedRow, 3);
    EXPECT_FALSE(f.list.rows[2]->selected);  // the first row lost its mark
    EXPECT_EQ(f.sink.posts.size(), 1u);

    // The double click brings no point of its own; it reports the selected row 3 and column 2,
    // where the pointer last was.
    f.list.OnLButtonDblClk(f.sink);
    EXPECT_EQ(f.sink.posts.back(), std::make_tuple(WM_STATLST_ROW_DBLCLICK, 3, 2));

    // Pressed on one row and released on another: nothing selected or reported.
    f.list.OnLButtonDown(RowPoint(0), f.sink);
    f.list.OnLButtonUp(RowPoint(1), f.sink);
    EXPECT_EQ(f.list.selectedRow, 3);
    EXPECT_EQ(f.sink.posts.size(), 2u);
}

TEST(StatLstLogic, BarStripsAndAnEmptyListDoNotReact) {
    Fixture f(3);
    int kind, id;
    // Points on a strip give -1 even while its bar is hidden, points on a row give the row id, and
    // header points give 0 with the column number in id.
    EXPECT_EQ(f.list.HitTest(CPoint(390, 28), kind, id, f.sink), -1);  // right strip, bar hidden
    EXPECT_EQ(kind, STATLST_HIT_RIGHT_BAR);
    EXPECT_EQ(f.list.HitTest(CPoint(100, 190), kind, id, f.sink), -1);
    EXPECT_EQ(kind, STATLST_HIT_BOTTOM_BAR);
    f.list.OnLButtonDown(CPoint(390, 28), f.sink);
    f.list.OnLButtonUp(CPoint(390, 28), f.sink);
    EXPECT_EQ(f.list.selectedRow, 0);
    EXPECT_EQ(f.list.HitTest(CPoint(100, 5), kind, id, f.sink), 0);  // header: column 2
    EXPECT_EQ(kind, STATLST_HIT_HEADER);
    EXPECT_EQ(id, 2);

    Fixture empty(0);
    // This list has its three columns but no rows, and that alone turns off the header hits and
    // the edge dragging.
    EXPECT_EQ(empty.list.HitTest(CPoint(100, 5), kind, id, empty.sink), 0);
    EXPECT_EQ(kind, 0);
    empty.list.OnLButtonDown(CPoint(60, 5), empty.sink);  // an edge, but the list is empty
    EXPECT_EQ(empty.list.dragging, 0);
}

TEST(StatLstLogic, DraggingAColumnEdgeResizesWithAMinimumOf20) {
    Fixture f(2);
    // Column 1 starts at x 0, so the new width equals the release x: 100 gives 100, and -40 is
    // raised to 20.
    struct Case {
        int releaseX, width;
    };
    // Column 1 ends at x 60; its edge reacts from 57 to 62.
    for (const Case& c : {Case{100, 100}, Case{-40, 20}}) {
        // Each case starts again from 60, or the edge would not be at x 60 for the press.
        f.list.columns[0].width = 60;
        f.list.Layout(f.sink);
        EXPECT_TRUE(f.list.WantsResizeCursor(CPoint(61, 5), f.sink));
        f.list.OnLButtonDown(CPoint(60, 5), f.sink);
        EXPECT_EQ(f.list.dragging, 1);
        f.list.OnMouseMove(CPoint(c.releaseX, 5), f.sink);
        f.list.OnLButtonUp(CPoint(c.releaseX, 5), f.sink);
        EXPECT_EQ(f.list.columns[0].width, c.width);
        // The message names the column by its index from 0, while dragging holds its number from
        // 1.
        EXPECT_EQ(f.sink.posts.back(), std::make_tuple(WM_STATLST_COLUMN_RESIZED, 0, c.width));
    }
    // The last column's right edge is no handle.
    EXPECT_FALSE(f.list.WantsResizeCursor(CPoint(20 + 60 + 80 + 70 - 1, 5), f.sink));
}

TEST(StatLstLogic, RowsScrollByWheelAndBarMessagesWithinTheirRange) {
    Fixture f(20);  // 182 pixels of rows: 9 whole rows fit
    EXPECT_EQ(f.list.page, 9);
    EXPECT_EQ(f.sink.vbar.info.max, 20);
    EXPECT_FALSE(f.sink.vVisible);  // the layout leaves the bar hidden
    int kind, id;
    for (int i = 0; i < 50; ++i) f.list.OnMouseWheel(-120, f.sink);
    // Read from the bar and not fixed at a number; what is pinned is that the thumb reaches the
    // channel's end and the hit test follows.
    const int bottom = f.sink.vbar.info.pos;
    EXPECT_GT(bottom, 0);
    EXPECT_LE(bottom, 20);
    EXPECT_TRUE(f.sink.VerticalThumbAtEnd());
    // The first visible row is now row bottom + 1.
    EXPECT_EQ(f.list.HitTest(RowPoint(0), kind, id, f.sink), bottom + 1);
    for (int i = 0; i < 50; ++i) f.list.OnMouseWheel(120, f.sink);
    EXPECT_EQ(f.sink.vbar.info.pos, 0);

    struct Case {
        int start, code, want;
    };
    // Page steps are 9: 15 + 9 = 24 is held to the maximum of 20, and 5 - 9 = -4 to 0.
    // SCROLL_THUMBTRACK takes the position passed in, 7, which the other codes ignore; SCROLL_TOP
    // and SCROLL_ENDSCROLL leave the list where it is.
    const Case cases[] = {
        {0, SCROLL_LINEUP, 0},     {0, SCROLL_LINEDOWN, 1},  {5, SCROLL_PAGEUP, 0},   {0, SCROLL_PAGEDOWN, 9},
        {15, SCROLL_PAGEDOWN, 20}, {3, SCROLL_THUMBTRACK, 7}, {4, SCROLL_TOP, 4},      {4, SCROLL_ENDSCROLL, 4},
    };
    for (const Case& c : cases) {
        SScrollState s = f.sink.vbar.info;
        s.pos = c.start;
        f.sink.vbar.SetScrollInfo(s, true, nullptr);
        f.list.OnScroll(true, c.code, 7, f.sink);
        EXPECT_EQ(f.sink.vbar.info.pos, c.want) << "code " << c.code << " from " << c.start;
    }
    f.list.OnScroll(false, SCROLL_LINEDOWN, 0, f.sink);
    EXPECT_EQ(f.sink.hbar.info.pos, 0);  // all 210 pixels of columns fit: nothing to scroll
}

TEST(StatLstLogic, RowColoursFollowParityAndSelection) {
    // Comes before the fixture, because a cell takes its text colour from the skin when its row is
    // added.
    ApplySkinTheme(SKIN_DARK, nullptr, nullptr);
    Fixture f(3);
    const uint32_t row = SkinColourFrom1(SKIN_ATTR_LIST, 12), sel = SkinColourFrom1(SKIN_ATTR_LIST, 14);
    EXPECT_EQ(f.list.RowBackground(*f.list.rows[1], row, sel), row);
    EXPECT_EQ(f.list.RowBackground(*f.list.rows[2], row, sel), 0xFF252628u);
    // 03 - 5 wraps to FE without borrowing from its neighbours, 0A gives 05 and 10 gives 0B; alpha
    // keeps its 80.
    EXPECT_EQ(CStatLstLogic::Darken5(0x80030A10), 0x80FE050Bu);  // each channel wraps on its own
    f.list.SelectRow(-1, f.sink);
    EXPECT_EQ(f.list.selectedRow, 0);
    f.list.SelectRow(1, f.sink);
    EXPECT_EQ(f.list.RowBackground(*f.list.rows[2], row, sel), sel);
    // Index 0 is the row with id 1; moving the selection there clears the mark on row 2.
    f.list.SelectRow(0, f.sink);
    EXPECT_FALSE(f.list.rows[2]->selected);
    const SStatLstCell& c = f.list.rows[1]->cells[0];
    EXPECT_EQ(c.colour, SkinColourFrom1(SKIN_ATTR_LIST, 16));
    // The selected row takes the selection colour passed last, an unselected one its cell's own.
    EXPECT_EQ(f.list.CellTextColour(*f.list.rows[1], c, c.colour, 0xFF123456), 0xFF123456u);
    EXPECT_EQ(f.list.CellTextColour(*f.list.rows[2], c, c.colour, 0xFF123456), c.colour);
    // This test has no fixture to do it, and a skin left registered would change what later tests
    // look up.
    CSkinAttributeMap::Destroy();
}
