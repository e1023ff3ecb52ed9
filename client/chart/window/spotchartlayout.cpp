/*
 * Computes where the parts of the chart window go and answers which part lies under a point,
 * without drawing anything itself. Tab strips and the symbol list are filled by their build or
 * init functions, then given rectangles by a layout function, and only then can they be
 * hit-tested, because the tests read the stored rectangles and column counts. The frame functions
 * for the K-line view and the side panel keep no state and return plain rectangles. Small
 * formatters for prices and half-hour labels complete the set.
 */
#include "spotchartlayout.h"

#include <cstdio>

// The position in this table is the column's key in the list, so the order also decides which
// columns are frozen.
const char* const kListColumnTitles[21] = {
    "编号",   "商品代码", "商品名称", "开盘价", "最新价", "现量",     "涨跌",   "幅度", "最高价", "最低价", "昨收盘价",
    "买价",   "买量",     "卖价",     "卖量",   "成交量", "成交金额", "均价",   "库存量", "量比", "委比",
};

namespace {
// Left and top edges belong to the rectangle, right and bottom do not, so a point on a shared
// border hits one neighbour.
bool Contains(const CRect& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

void BuildTwoTabs(STabStrip& strip, const char* first, const char* second, int width) {
    const char* texts[2] = {first, second};
    for (int id = 0; id < 2; ++id) {
        STabItem& tab = strip.items[id];
        tab.id = static_cast<uint16_t>(id);
        tab.text = texts[id];
        tab.width = width;
    }
}
}  // namespace

// Each tab starts 10 pixels before the previous one ends: widths of 80 from x = 0 give 0 to 80 and
// 70 to 150.
void LayoutTabStrip(STabStrip& strip, const CRect& area) {
    strip.area = area;
    int x = area.left;
    for (auto& entry : strip.items) {
        STabItem& tab = entry.second;
        tab.rect = CRect(x, area.top, x + tab.width, area.bottom);
        x += tab.width - 10;
    }
}

// A hit also changes the selection. In the strip where two tabs overlap, the one with the lower
// key is found first.
int HitTestTabStrip(STabStrip& strip, int x, int y) {
    if (!Contains(strip.area, x, y)) return 0;
    for (const auto& entry : strip.items)
        if (Contains(entry.second.rect, x, y)) {
            strip.selected = entry.first;
            return 1;
        }
    return 0;
}

void BuildViewTabs(STabStrip& strip) { BuildTwoTabs(strip, "分时走势", "历史K线", 80); }
void BuildSidePanelTabs(STabStrip& strip) { BuildTwoTabs(strip, "图", "细", 50); }

// The selected tab goes last so that it is painted over its overlapping neighbours. The pointers
// refer to the strip's own items and must not outlive them.
std::vector<const STabItem*> TabDrawOrder(const STabStrip& strip) {
    std::vector<const STabItem*> order;
    const STabItem* selected = nullptr;
    for (const auto& entry : strip.items) {
        if (entry.first == strip.selected)
            selected = &entry.second;
        else
            order.push_back(&entry.second);
    }
    if (selected != nullptr && !selected->text.IsEmpty()) order.push_back(selected);
    return order;
}

// Resets sorting, scrolling and rows as well as the columns. The rectangles and the first scrolled
// column become usable after the next LayoutSymbolList.
void InitSymbolListColumns(SSymbolListData& list) {
    list.dragState = 0;
    list.columnHeaderRect = CRect();
    list.sortColumn = 0;
    list.sortOrder = 0;
    list.visibleColumns = 0;
    list.headerHeight = 20;
    list.columns.clear();
    for (int i = 0; i < 21; ++i) {
        SListColumn& c = list.columns[i];
        c.title = kListColumnTitles[i];
        c.colour = 0xFF00FFFFu;
        c.width = i == 0 ? 80 : 100;
        c.alignment = 2;
    }
    list.firstScrolledColumn = 0;
    // This is the last frozen key, not a count: columns 0 to 4, five in all, stay in place.
    list.frozenColumns = 4;
    list.rows.clear();
    list.rowHeight = 18;
    STabItem& tab = list.marketTabs.items[0];
    tab.id = 0;
    tab.text = "所有商品";
    tab.width = 90;
    list.marketTabs.selected = 0;
    list.scrollRange = 100;
    list.scrollArrowWidth = 16;
}

void LayoutSymbolList(SSymbolListData& list, int l, int t, int r, int b) {
    if (r <= l || b <= t) return;
    list.listRect = CRect(l, t, r, b);
    list.columnHeaderRect = CRect(l, t, r, t + list.headerHeight);
    list.rowsRect = CRect(l, t + list.headerHeight, r, b - 16);
    list.marketTabs.area = CRect(l, b - 16, r - 200, b);
    list.scrollTrackRect = CRect(r - 200, b - 16, r, b);
    // Scrolled columns begin right after the frozen ones, so the initial 0 becomes 5.
    if (list.firstScrolledColumn <= list.frozenColumns) list.firstScrolledColumn = list.frozenColumns + 1;

    const int w = r - l;
    int used = 0, counted = 0;
    bool full = false;
    // Once one column does not fit, counting stops for good, even if a later one is narrower;
    // otherwise the shown columns would have a hole.
    auto count = [&](int column) {
        if (full) return;
        auto it = list.columns.find(column);
        if (it == list.columns.end()) return;
        if (used + it->second.width > w) {
            full = true;
            return;
        }
        used += it->second.width;
        ++counted;
    };
    for (int c = 0; c <= list.frozenColumns; ++c) count(c);
    for (auto it = list.columns.lower_bound(list.firstScrolledColumn); it != list.columns.end(); ++it) count(it->first);
    list.visibleColumns = counted < 1 ? 1 : counted;
    // Unsigned as the list has always done: a list narrower than its first column gets 20.
    unsigned extra = static_cast<unsigned>(w - used) / static_cast<unsigned>(list.visibleColumns);
    // Spare width is shared among the shown columns. At 1000 pixels, 80 + 9 * 100 = 980 fits ten
    // columns, and the remaining 20 adds 2 to each. A share above 50 is cut to 20 so that a wide
    // window does not stretch them.
    if (extra > 50) extra = 20;
    list.columnExtraWidth = static_cast<int>(extra);

    const int columnCount = static_cast<int>(list.columns.size());
    const int shown = list.visibleColumns - list.frozenColumns - 1;
    list.scrollColumnsShown = shown;
    list.scrollRange = columnCount - list.frozenColumns - 1;
    const CRect& track = list.scrollTrackRect;
    const int a = list.scrollArrowWidth;
    // Without columns to scroll the step would divide by zero. The thumb positions are offsets
    // from the track's left edge: a track of 200 with arrows of 16 and 16 scrollable columns gives
    // a step of 10.5.
    if (list.scrollRange > 0) {
        const float step = static_cast<float>(track.right - 2 * a - track.left) / static_cast<float>(list.scrollRange);
        const int before = list.firstScrolledColumn - list.frozenColumns - 1;
        list.scrollThumbStart = static_cast<int>(a + before * step);
        list.scrollThumbEnd = static_cast<int>(list.scrollThumbStart + shown * step);
        const int limit = track.right - a - track.left;
        if (list.scrollThumbEnd > limit) {
            list.scrollThumbEnd = limit;
            list.scrollThumbStart = static_cast<int>(limit - before * step);
        }
    }
    if (list.scrollThumbStart < a) list.scrollThumbStart = a;

    int y = list.rowsRect.top;
    // Rows get rectangles from the page's first key onward, including those below the visible
    // area; rows before the page keep their old ones.
    for (auto it = list.rows.lower_bound(list.pageStart); it != list.rows.end(); ++it) {
        it->second.rect = CRect(list.rowsRect.left, y, list.rowsRect.right, y + list.rowHeight);
        y += list.rowHeight;
    }
    list.visibleRowCount = list.rowHeight > 0
                               ? static_cast<int>(static_cast<unsigned>(list.rowsRect.bottom - list.rowsRect.top) /
                                                  static_cast<unsigned>(list.rowHeight))
                               : 0;
}

// Walks the columns in the same order as the layout's count and stops at that count, so drawing
// and hit-testing agree with the widths computed there.
std::vector<int> ShownListColumns(const SSymbolListData& list) {
    std::vector<int> shown;
    for (int c = 0; c <= list.frozenColumns && static_cast<int>(shown.size()) < list.visibleColumns; ++c)
        if (list.columns.count(c)) shown.push_back(c);
    for (auto it = list.columns.lower_bound(list.firstScrolledColumn);
         it != list.columns.end() && static_cast<int>(shown.size()) < list.visibleColumns; ++it)
        if (it->first > list.frozenColumns) shown.push_back(it->first);
    return shown;
}

int HitTestSymbolListCell(const SSymbolListData& list, int x, int y, int* column, int* row) {
    *column = 0;
    *row = 0;
    if (!Contains(list.listRect, x, y)) return 0;
    const int rx = x - list.listRect.left, ry = y - list.listRect.top;
    // The header test includes its bottom row. With a header of 20 and rows of 18, an offset of 57
    // gives 37 / 18 = 2, added to the page start. The row may hold no data, so the caller must
    // look it up.
    if (ry > list.headerHeight) {
        if (!Contains(list.rowsRect, x, y) || list.rowHeight <= 0) return 0;
        *row = (ry - list.headerHeight) / list.rowHeight + list.pageStart;
        return 1;
    }
    int right = 0;
    // Adds up the drawn widths, extra included, until the running right edge reaches the point.
    // Space right of the last column hits nothing.
    for (int c : ShownListColumns(list)) {
        right += list.columns.at(c).width + list.columnExtraWidth;
        if (right >= rx) {
            *column = c;
            return 1;
        }
    }
    return 0;
}

// For an unknown column the title is empty and the colour is left as the caller set it.
CString ListHeaderTitle(const SSymbolListData& list, int column, uint32_t* colour) {
    auto it = list.columns.find(column);
    if (it == list.columns.end()) return CString();
    CString title = it->second.title;
    *colour = it->second.colour;
    if (column == list.sortColumn) {
        title += list.sortOrder != 0 ? "↑" : "↓";
        *colour = list.sortOrder != 0 ? 0xFFFF0000u : 0xFF00FF00u;
    }
    return title;
}

// The inner area leaves 18 rows for the title and 2 at the bottom, so 21 is the least height that
// still has a row inside.
CRect PaneFrameInner(int divisions, const CRect& pane, bool* drawsGrid) {
    CRect inner(pane.left, pane.top + 18, pane.right, pane.bottom - 2);
    *drawsGrid = false;
    if (pane.right - pane.left <= 0 || pane.bottom - pane.top < 21 || divisions <= 0) return inner;
    *drawsGrid = true;
    const float step = static_cast<float>(inner.bottom - inner.top) / static_cast<float>(divisions);
    inner.bottom = static_cast<int>(inner.top + divisions * step);
    return inner;
}

SKLineFrame LayoutKLineFrame(int x, int top, int r, int b) {
    SKLineFrame f;
    const int height = (b - 40) - (top + 5);
    const int width = r - x - 83;
    // Too small an area returns the frame with its defaults, so check the empty flag before using
    // the rectangles.
    if (height <= 0 || width <= 0) return f;
    f.empty = false;
    f.outline = CRect(x + 80, top + 5, x + 80 + width, top + 5 + height);
    f.barsArea = CRect(x + 83, top + 5, r - 5, b - 40);
    f.klineArea = CRect(x + 80, top + 5, r - 3, b - 40);
    bool grid = false;
    f.price = CRect(x + 80, top + 5, r - 3, top + 5 + height / 2);
    f.priceInner = PaneFrameInner(6, f.price, &grid);
    // Each lower pane starts at the inner bottom of the one above, so its position depends on the
    // order of these steps. With top 0 and b 445 the height is 400: price 5 to 205, volume 203 to
    // 303, indicator 301 to 405.
    f.volume = CRect(x + 80, f.priceInner.bottom, r - 3, f.priceInner.bottom + height / 4);
    f.volumeInner = PaneFrameInner(4, f.volume, &grid);
    f.indicator = CRect(x + 80, f.volumeInner.bottom, r - 3, b - 40);
    f.indicatorInner = PaneFrameInner(4, f.indicator, &grid);
    f.timeAxisBand = CRect(f.indicatorInner.left + 3, b - 40, f.indicatorInner.right - 2, b - 22);
    f.priceScaleRect = CRect(x + 5, top, f.priceInner.left - 1, b);
    f.indicatorTabsRect = CRect(x + 80, b - 22, r - 3, b - 4);
    return f;
}

SSidePanelFrame LayoutSidePanel(int x, int top, int r, int b) {
    SSidePanelFrame f;
    f.outline = CRect(x, top + 30, r - 5, b - 5);
    f.header = CRect(x, top, r - 5, top + 30);
    f.prevArrow = CRect(x, top, x + 20, top + 30);
    f.nextArrow = CRect(r - 25, top, r - 5, top + 30);
    f.card = CRect(x, top + 30, r - 5, top + 315);
    // The card is 285 high; in a short panel the clip is cut to end at b - 5 instead. With top 0
    // and b 200 it is 165 high, from 30 to 195.
    const int h = top + 315 < b - 5 ? 285 : b - top - 35;
    f.cardClip = CRect(x, top + 30, r - 5, top + 30 + h);
    f.lower = CRect(x, top + 315, r - 5, b - 20);
    f.tabs = CRect(x, b - 20, r - 5, b - 5);
    f.separatorY1 = b - 20;
    f.separatorY2 = top + 315;
    return f;
}

// A partly visible row is not counted: 44 pixels hold 2 rows.
int DetailListRows(int height) { return height < 15 ? 0 : height / 15; }

CString FormatPriceByDecimals(double value, int decimals) {
    char text[64];
    // Decimal counts outside 1 to 6 print the value rounded to a whole number.
    if (decimals >= 1 && decimals <= 6)
        std::snprintf(text, sizeof text, "%.*f", decimals, value);
    else
        std::snprintf(text, sizeof text, "%.f", value);
    CString out(text);
    if (out.GetLength() > 0 && out[0] == '.') out.Insert(0, '0');
    return out;
}

// The time is read as HHMMSS and each step is half an hour. From 93000, 3 steps give hour 9 + 1
// and minute 30; the odd step then carries into the next hour, giving "11:00".
CString HalfHourLabel(int steps, int time) {
    int hours = time / 10000 + steps / 2;
    int minutes = (time % 10000) / 100;
    if (steps % 2 != 0) {
        if (minutes >= 30) {
            ++hours;
            minutes = 0;
        } else {
            minutes = 30;
        }
    }
    CString text;
    text.Format("%02d:%02d", hours, minutes);
    return text;
}
