// The frame's geometry: tab strips, the all-symbols list's columns, rows, thumb and hit test,
// the K-line pane frames and side panel, and the two read-out texts.
#include <gtest/gtest.h>

#include "spotchartlayout.h"

namespace {
// A fresh list with its columns set up, returned by value, so what one layout writes can't reach
// another test.
SSymbolListData List() {
    SSymbolListData list;
    list.ResetSymbolList();
    InitSymbolListColumns(list);
    return list;
}

// Rows are keyed by their own number, and these numbers are what pageStart and the hit test work
// with.
void AddRows(SSymbolListData& list, int first, int count) {
    for (int n = first; n < first + count; ++n) list.rows[n].number = n;
}
}  // namespace

// Neighbouring tabs overlap by 10 pixels: with a width of 50 the second starts at 600 + 50 - 10 =
// 640. The selected tab comes last in the drawing order so that it covers its neighbours, while
// the others keep theirs.
TEST(SpotChartLayout, TabStripsOverlapAndDrawSelectedLast) {
    STabStrip strip;
    for (int id = 0; id < 3; ++id) {
        strip.items[id].id = static_cast<uint16_t>(id);
        strip.items[id].width = 50;
        strip.items[id].text = "x";
    }
    strip.selected = 1;
    LayoutTabStrip(strip, CRect(600, 10, 900, 30));
    EXPECT_EQ(strip.items[0].rect, CRect(600, 10, 650, 30));
    EXPECT_EQ(strip.items[1].rect, CRect(640, 10, 690, 30));
    EXPECT_EQ(strip.items[2].rect, CRect(680, 10, 730, 30));
    const std::vector<const STabItem*> order = TabDrawOrder(strip);
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0]->id, 0);
    EXPECT_EQ(order[1]->id, 2);
    EXPECT_EQ(order[2]->id, 1);

    // In the overlap the earlier tab wins; outside the area nothing changes.
    EXPECT_EQ(HitTestTabStrip(strip, 645, 20), 1);
    EXPECT_EQ(strip.selected, 0);
    // The hit test also moves the selection. 700 lies in tab 2 alone, since tab 1 ends at 690.
    EXPECT_EQ(HitTestTabStrip(strip, 700, 20), 1);
    EXPECT_EQ(strip.selected, 2);
    EXPECT_EQ(HitTestTabStrip(strip, 700, 40), 0);
    // Inside the strip's area but right of the last tab, which ends at 730: no hit, and the
    // selection stays.
    EXPECT_EQ(HitTestTabStrip(strip, 800, 20), 0);
    EXPECT_EQ(strip.selected, 2);

    STabStrip views;
    BuildViewTabs(views);
    LayoutTabStrip(views, CRect(10, 0, 500, 20));
    EXPECT_EQ(views.items[0].rect, CRect(10, 0, 90, 20));
    EXPECT_EQ(views.items[1].rect, CRect(80, 0, 160, 20));
    EXPECT_STREQ(views.items[1].text, "历史K线");
}

// Column 0 needs 80 pixels and the others shown here 100 each. As many as fit are shown, and the
// rest is shared out: at 900, nine columns take 880 and 20 / 9 gives 2 more each. The share is
// capped at 20.
TEST(SpotChartLayout, ListColumnsFitTheWidth) {
    const struct {
        int width, firstScrolled, visible, extra, firstAfter;
    } cases[] = {
        {900, 5, 9, 2, 5},    // columns 0-8 take 880 px
        {700, 5, 7, 2, 5},    // column 7 would pass 700
        {60, 5, 1, 20, 5},    // narrower than column 0
        {3300, 0, 21, 20, 5}, // 58 spare px per column give 20; the first layout moves to 5
        {900, 12, 9, 2, 12},
    };
    for (const auto& c : cases) {
        // Built anew for each case, because the layout writes its results, even
        // firstScrolledColumn, back into the list.
        SSymbolListData list = List();
        list.firstScrolledColumn = c.firstScrolled;
        LayoutSymbolList(list, 0, 0, c.width, 400);
        EXPECT_EQ(list.visibleColumns, c.visible) << c.width;
        EXPECT_EQ(list.columnExtraWidth, c.extra) << c.width;
        EXPECT_EQ(list.firstScrolledColumn, c.firstAfter) << c.width;
    }
    SSymbolListData list = List();
    list.firstScrolledColumn = 12;
    LayoutSymbolList(list, 0, 0, 900, 400);
    // Columns 0 to 4 stay in place, and the remaining four of the nine visible ones start at the
    // scrolled column.
    EXPECT_EQ(ShownListColumns(list), (std::vector<int>{0, 1, 2, 3, 4, 12, 13, 14, 15}));
}

// Of the 218 pixels of height the header takes 20 and the market tabs 16. The 182 left hold ten
// rows of 18, beginning with the row numbered pageStart.
TEST(SpotChartLayout, ListAreasRowsAndThumb) {
    SSymbolListData list = List();
    AddRows(list, 1, 30);
    list.pageStart = 3;
    LayoutSymbolList(list, 5, 5, 905, 223);
    EXPECT_EQ(list.columnHeaderRect, CRect(5, 5, 905, 25));
    EXPECT_EQ(list.rowsRect, CRect(5, 25, 905, 207));
    EXPECT_EQ(list.marketTabs.area, CRect(5, 207, 705, 223));
    EXPECT_EQ(list.scrollTrackRect, CRect(705, 207, 905, 223));
    EXPECT_EQ(list.visibleRowCount, 10);  // 182 px of rows
    EXPECT_EQ(list.rows[3].rect, CRect(5, 25, 905, 43));
    EXPECT_EQ(list.rows[4].rect.top, 43);
    EXPECT_EQ(list.rows[1].rect, CRect());  // before the page: untouched
    // 16 scrollable columns over 168 px: step 10.5; column 5 puts the thumb at the arrow.
    EXPECT_EQ(list.scrollRange, 16);
    // Thumb positions count from the track's left edge, not from the window: 16 is just past the
    // left arrow. The length stands for the four scrolled columns on view.
    EXPECT_EQ(list.scrollThumbStart, 16);
    EXPECT_EQ(list.scrollThumbEnd, 16 + static_cast<int>(4 * 10.5f));

    list.firstScrolledColumn = 17;  // past the end: the thumb stops at the right arrow
    LayoutSymbolList(list, 5, 5, 905, 223);
    // The right arrow takes the last 16 of the track's 200 pixels.
    EXPECT_EQ(list.scrollThumbEnd, 200 - 16);
    EXPECT_GE(list.scrollThumbStart, 16);
}

// A hit reports the row's number, not its place on the page: y 75 is in the fourth row, which is
// 54. A hit in the header reports row 0, so rows have to be numbered from 1.
TEST(SpotChartLayout, ListHitTest) {
    SSymbolListData list = List();
    AddRows(list, 51, 50);
    list.pageStart = 51;
    LayoutSymbolList(list, 0, 0, 900, 400);
    int column = -1, row = -1;
    EXPECT_EQ(HitTestSymbolListCell(list, 10, 21, &column, &row), 1);
    EXPECT_EQ(row, 51);
    EXPECT_EQ(HitTestSymbolListCell(list, 10, 20 + 18 * 3 + 1, &column, &row), 1);
    EXPECT_EQ(row, 54);
    // Header: 82 px for column 0, then 102 each; the first scrolled column follows column 4.
    EXPECT_EQ(HitTestSymbolListCell(list, 82, 5, &column, &row), 1);
    // A column's right border still belongs to it: 82 gives column 0 and 83 column 1.
    EXPECT_EQ(column, 0);
    EXPECT_EQ(row, 0);
    EXPECT_EQ(HitTestSymbolListCell(list, 83, 5, &column, &row), 1);
    EXPECT_EQ(column, 1);
    EXPECT_EQ(HitTestSymbolListCell(list, 82 + 4 * 102 + 1, 5, &column, &row), 1);
    EXPECT_EQ(column, 5);
    // Nine columns end at 82 + 8 * 102 = 898, so 899 is inside the list but in no column.
    EXPECT_EQ(HitTestSymbolListCell(list, 899, 5, &column, &row), 0);  // past the last shown column
    EXPECT_EQ(HitTestSymbolListCell(list, 10, 390, &column, &row), 0);  // the market tabs' band
    EXPECT_EQ(HitTestSymbolListCell(list, 950, 30, &column, &row), 0);
}

// Order 1 adds an up arrow in red and order 0 a down arrow in green. A column that isn't sorted
// keeps its plain title and cyan.
TEST(SpotChartLayout, HeaderMarksTheSortColumn) {
    SSymbolListData list = List();
    list.sortColumn = 4;
    list.sortOrder = 1;
    uint32_t colour = 0;
    EXPECT_STREQ(ListHeaderTitle(list, 4, &colour), "最新价↑");
    EXPECT_EQ(colour, 0xFFFF0000u);
    EXPECT_STREQ(ListHeaderTitle(list, 3, &colour), "开盘价");
    EXPECT_EQ(colour, 0xFF00FFFFu);
    list.sortOrder = 0;
    EXPECT_STREQ(ListHeaderTitle(list, 4, &colour), "最新价↓");
    EXPECT_EQ(colour, 0xFF00FF00u);
}

TEST(SpotChartLayout, KLinePaneFrames) {
    // Starts as true, so the false expected below must have been written by the call.
    bool grid = true;
    EXPECT_EQ(PaneFrameInner(4, CRect(0, 100, 300, 120), &grid), CRect(0, 118, 300, 118));
    EXPECT_FALSE(grid);  // under 21 px: unchanged inner rectangle, no grid
    EXPECT_EQ(PaneFrameInner(6, CRect(0, 0, 300, 200), &grid), CRect(0, 18, 300, 198));
    EXPECT_TRUE(grid);

    // Client 1000 x 600: the chart part is (0, 0, 750, 575).
    const SKLineFrame f = LayoutKLineFrame(0, 0, 750, 575);
    ASSERT_FALSE(f.empty);
    // Panes are cut from this height with whole numbers: half is 265 and a quarter 132. Each lower
    // pane starts at the inner bottom of the one above, 2 pixels before its outer edge, so volume
    // begins at 268 and not at 270.
    const int height = (575 - 40) - 5;  // 530
    EXPECT_EQ(f.klineArea, CRect(80, 5, 747, 535));
    EXPECT_EQ(f.price, CRect(80, 5, 747, 5 + height / 2));
    EXPECT_EQ(f.priceInner, CRect(80, 23, 747, 268));
    EXPECT_EQ(f.volume, CRect(80, 268, 747, 268 + height / 4));
    EXPECT_EQ(f.volumeInner.top, 286);
    EXPECT_EQ(f.indicator, CRect(80, f.volumeInner.bottom, 747, 535));
    EXPECT_EQ(f.timeAxisBand, CRect(83, 535, 745, 553));
    EXPECT_EQ(f.priceScaleRect, CRect(5, 0, 79, 575));
    EXPECT_EQ(f.indicatorTabsRect, CRect(80, 553, 747, 571));

    // The scale to the left of the panes takes 80 pixels, the whole width here.
    EXPECT_TRUE(LayoutKLineFrame(0, 0, 80, 575).empty);  // no room for panes
}

// The lower part and the tabs have fixed heights of 240 and 15, and the card gets what remains:
// 575 - 5 - 15 - 240 = 315.
TEST(SpotChartLayout, SidePanel) {
    const SSidePanelFrame f = LayoutSidePanel(750, 0, 1000, 575);
    EXPECT_EQ(f.header, CRect(750, 0, 995, 30));
    EXPECT_EQ(f.nextArrow, CRect(975, 0, 995, 30));
    EXPECT_EQ(f.cardClip, CRect(750, 30, 995, 315));
    EXPECT_EQ(f.lower, CRect(750, 315, 995, 555));
    EXPECT_EQ(f.tabs, CRect(750, 555, 995, 570));
    const SSidePanelFrame low = LayoutSidePanel(750, 0, 1000, 300);
    // At this height the same sum would end the card at 40, so it runs down to the 5 pixel margin
    // instead.
    EXPECT_EQ(low.cardClip.bottom, 295);
    // These figures fit 15 pixels a row, with a partial row not counted.
    EXPECT_EQ(DetailListRows(75), 5);
    EXPECT_EQ(DetailListRows(14), 0);
}

TEST(SpotChartLayout, Texts) {
    const struct {
        double value;
        int decimals;
        const char* text;
    } prices[] = {{0.5, 1, "0.5"}, {3.14159, 3, "3.142"}, {12.5, 0, "12"}, {2.5, 7, "2"}, {1.0, 6, "1.000000"}};
    // 12.5 and 2.5 are exact ties and go to the even digit. Six decimals are accepted, while 7 is
    // treated like 0.
    for (const auto& p : prices) EXPECT_STREQ(FormatPriceByDecimals(p.value, p.decimals), p.text) << p.value;

    const struct {
        int steps, time;
        const char* text;
    } labels[] = {{0, 93000, "09:30"}, {1, 90000, "09:30"}, {1, 93000, "10:00"}, {3, 133000, "15:00"}, {4, 90000, "11:00"}};
    // Times are hours, minutes and seconds in one number, and a step is 30 minutes: 133000 plus
    // three steps is 15:00. The sum carries into the hour.
    for (const auto& l : labels) EXPECT_STREQ(HalfHourLabel(l.steps, l.time), l.text) << l.steps << " " << l.time;
}
