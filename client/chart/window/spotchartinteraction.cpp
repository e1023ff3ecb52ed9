/*
 * Turns mouse, wheel, key and menu input into changes of the chart model, then asks the window to
 * redraw or the host for data. The model's view mode decides what an input means, and in the
 * K-line view the Graphoro functions get mouse input first and can consume it. Drags live in
 * m_barDragActive and the list's dragState, with m_mousePoint as the anchor: button down starts
 * them, moves advance them, and button up or lost capture ends them. Opening a symbol replaces the
 * model's data under its recursive lock before new quotes are requested.
 */
#include "spotchartinteraction.h"

#include <cstring>

#include "spotchartlayout.h"

namespace {
typedef std::unique_lock<std::recursive_mutex> Lock;

// Right and bottom edges are outside, so two rectangles that share an edge never both claim a
// point.
bool In(const CRect& r, CPoint p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

// Indexed by command id minus SPOT_CMD_PERIOD_FIRST, in step with kPeriodTexts. The two zeros
// belong to the 2-hour and 4-hour entries, whose commands OnCommandRange therefore ignores.
const int kPeriods[11] = {1, 5, 10, 15, 30, 60, 0, 0, 101, 102, 103};
const char* const kPeriodTexts[11] = {"1分钟线", "5分钟线", "10分钟线", "15分钟线", "30分钟线", "1小时线",
                                       "2小时线", "4小时线", "日线",     "周线",     "月线"};

struct SToolItem {
    unsigned id;
    const char* text;
};
struct SToolMenu {
    const char* title;
    std::vector<SToolItem> items;
};
// Built on the first call and kept. The ids carry meaning: OnCommandRange passes a tool's distance
// from SPOT_CMD_TOOL_FIRST to CreateGraph, so closing the gap between 30003 and 30007 would select
// other tools.
const std::vector<SToolMenu>& ToolMenus() {
    static const std::vector<SToolMenu> menus = {
        {"简单线性",
         {{29984, "创建直线"}, {29985, "创建线段"}, {29986, "创建射线"}, {29987, "水平线"}, {29988, "垂直线"},
          {29989, "平行线"}}},
        {"百分比线", {{29990, "黄金分割线"}, {29991, "百分比线"}}},
        {"周期线", {{29992, "平均周期线"}, {29993, "对称线"}, {29994, "费波纳契周期线"}, {29995, "时间尺"}}},
        {"江恩-速阻", {{29996, "江恩角度"}, {29997, "江恩箱"}, {29998, "速阻线"}}},
        {"安德鲁音叉线", {{29999, "安德鲁音叉线"}, {30000, "栅格线"}}},
        {"矩形", {{30001, "矩形"}, {30002, "三角行"}, {30003, "箱体线"}}},
        {"圆", {{30007, "圆"}, {30008, "椭圆"}, {30009, "对数螺旋圆"}, {30010, "正玄线"}}},
        {"图标", {{30011, "上箭头图标"}, {30012, "下箭头图标"}, {30013, "文字图标"}, {30014, "文本录入"}}},
        {"恢复操作", {{30015, "撤销"}, {30016, "恢复"}}},
    };
    return menus;
}

SChartMenuItem Item(const char* text, unsigned id) {
    SChartMenuItem item;
    item.text = text;
    item.id = id;
    return item;
}
}  // namespace

// An unknown time and the last bar both give the time back unchanged, so scrolling stops at the
// end instead of running off the map.
int64_t NextBarTime(const std::map<int64_t, SKLineBar>& bars, int64_t time) {
    auto it = bars.find(time);
    if (it == bars.end()) return time;
    ++it;
    return it == bars.end() ? time : it->first;
}

// Mirror of NextBarTime: the first bar and an unknown time come back unchanged.
int64_t PrevBarTime(const std::map<int64_t, SKLineBar>& bars, int64_t time) {
    auto it = bars.find(time);
    if (it == bars.end() || it == bars.begin()) return time;
    return (--it)->first;
}

// Checks the format before it reaches a varargs call, which would read arguments that were not
// passed. "code=%s&zoom=100%%" is accepted, while "%5s", "%d", "%20", a lone final "%" and a
// format with no or two "%s" are refused. On refusal out is empty.
bool FormatHotKeyUrl(const CString& format, const CString& code, CString* out) {
    out->Empty();
    int strings = 0;
    const char* f = format;
    for (size_t i = 0; f[i] != '\0'; ++i) {
        if (f[i] != '%') continue;
        if (f[i + 1] == '%') {
            ++i;
        } else if (f[i + 1] == 's') {
            ++strings;
            ++i;
        } else {
            return false;  // any other conversion, flag or width would read what is not there
        }
    }
    if (strings != 1) return false;
    out->Format(format, static_cast<const char*>(code));
    return true;
}

// False means there is no menu, which is the case in the list view. Views other than K-line get
// the order entry alone.
bool BuildChartMenu(int view, std::vector<SChartMenuItem>* items) {
    items->clear();
    if (view == SPOT_VIEW_LIST) return false;
    items->push_back(Item("现货下单", SPOT_CMD_ORDER));
    if (view != SPOT_VIEW_KLINE) return true;
    SChartMenuItem periods = Item("分析周期", 0);
    for (int i = 0; i < 11; ++i) {
        // Empty items go in before the 1-hour and the daily entry, splitting minutes, hours and
        // longer periods.
        if (i == 5 || i == 8) periods.children.push_back(SChartMenuItem());
        periods.children.push_back(Item(kPeriodTexts[i], SPOT_CMD_PERIOD_FIRST + i));
    }
    items->push_back(periods);
    SChartMenuItem tools = Item("画线工具", 0);
    for (const SToolMenu& menu : ToolMenus()) {
        SChartMenuItem sub = Item(menu.title, 0);
        for (const SToolItem& tool : menu.items) sub.children.push_back(Item(tool.text, tool.id));
        tools.children.push_back(sub);
    }
    items->push_back(tools);
    return true;
}

// Gives 0 both for an id outside the range and for a period without a number, so callers need a
// single test.
int PeriodOfCommand(unsigned id) {
    if (id < SPOT_CMD_PERIOD_FIRST || id > SPOT_CMD_PERIOD_LAST) return 0;
    return kPeriods[id - SPOT_CMD_PERIOD_FIRST];
}

bool IsCommandReportedDisabled(unsigned id) {
    return (id >= 26385 && id <= 26390) || (id >= 26393 && id <= 26395) ||
           (id >= SPOT_CMD_TOOL_FIRST && id <= SPOT_CMD_TOOL_LAST);
}

// Only references are kept, so the model, host and window must outlive this object.
CSpotChartInteraction::CSpotChartInteraction(CSpotChartModel& model, ISpotChartHost& host, ISpotChartWindow& wnd)
    : model_(model), host_(host), wnd_(wnd) {}

// May be called with m_lock already held, as OpenRowSymbol does, since the mutex is recursive. The
// cross hair goes off on each call, even when the view stays the same.
void CSpotChartInteraction::SetView(int view) {
    Lock lock(model_.m_lock);
    model_.m_viewMode = view;
    model_.m_crossHairOn = 0;
    // The view tabs show the view in front whichever way it was reached.
    if (view == SPOT_VIEW_TIMESHARE) model_.m_data.viewTabs.selected = 0;
    if (view == SPOT_VIEW_KLINE) model_.m_data.viewTabs.selected = 1;
}

// Carries the current market and sorting, so a list asked for again on return to the list view
// matches the one left.
SChartListKey CSpotChartInteraction::ListKey(uint16_t firstRow) const {
    const SSymbolListData& list = model_.m_symbolList;
    SChartListKey key{};
    key.marketId = static_cast<uint16_t>(list.marketTabs.selected);
    key.sortColumn = static_cast<uint8_t>(list.sortColumn);
    key.sortDirection = static_cast<uint8_t>(list.sortOrder);
    key.firstRow = firstRow;
    key.rowCount = 50;
    return key;
}

// Asks only while the first visible bar is also the oldest one held. The number of bars held
// serves as the offset: with 500 bars it asks for 200 more from offset 500.
void CSpotChartInteraction::AskMoreHistoryAtEarliest() {
    const SSpotChartData& d = model_.m_data;
    if (!d.bars.empty() && d.firstBarTime == d.bars.begin()->first)
        model_.RequestChartHistory(d.period, static_cast<uint32_t>(d.bars.size()), 200);
}

// Moves the view by one bar, or not at all at either end. The request check comes after the move,
// so arriving at the oldest bar is enough to trigger it.
void CSpotChartInteraction::ScrollBars(bool earlier, bool askAtEarliest) {
    SSpotChartData& d = model_.m_data;
    d.firstBarTime = earlier ? PrevBarTime(d.bars, d.firstBarTime) : NextBarTime(d.bars, d.firstBarTime);
    if (askAtEarliest) AskMoreHistoryAtEarliest();
}

// Keeps the first scrolled column behind the frozen ones and stops once the rest fits. With 20
// columns, 10 visible and 2 frozen it runs from 3 to 13: at 13 the remainder 7 no longer exceeds
// 10 - 2 - 1.
void CSpotChartInteraction::StepScrolledColumn(int delta) {
    SSymbolListData& list = model_.m_symbolList;
    if (delta < 0 && list.firstScrolledColumn > list.frozenColumns + 1) --list.firstScrolledColumn;
    if (delta > 0 && ColumnCount() - list.firstScrolledColumn > list.visibleColumns - list.frozenColumns - 1)
        ++list.firstScrolledColumn;
}

void CSpotChartInteraction::OnMouseMove(CPoint point) {
    const int view = model_.m_viewMode;
    SSpotChartData& d = model_.m_data;
    const SGraphoroApi* g = wnd_.Graphoro();
    if (view == SPOT_VIEW_KLINE && g != nullptr && g->MouseMove != nullptr) {
        // A bar drag measures from where its last step was taken.
        if (!m_barDragActive) m_mousePoint = point;
        // Graphoro takes a pointer, so it gets a copy and the tests below still see the original
        // point.
        POINT p = point;
        if (g->MouseMove(&p) != 0) {
            wnd_.Redraw();
            return;
        }
    }
    if (m_barDragActive && view == SPOT_VIEW_KLINE && In(d.timeAxisBand, point)) {
        wnd_.ShowSizeCursor();
        // Widths are floats, so the step is cut to whole pixels; the minimum of 1 keeps a move of
        // zero pixels from counting as a step.
        int step = static_cast<int>(d.barWidth);
        if (step < 1) step = 1;
        const int dx = point.x - m_mousePoint.x;
        // One event moves one bar at most: at width 10, a jump of 25 pixels to the right goes one
        // bar earlier and the anchor follows to the new point. Shorter moves leave the anchor, so
        // they add up.
        if (dx >= step || dx <= -step) {
            m_mousePoint = point;
            // Only a completed step asks for more history at the earliest bar.
            ScrollBars(dx >= step, true);
        }
        wnd_.Redraw();
        return;
    }
    if ((view == SPOT_VIEW_TIMESHARE && (In(d.tsVolumeRect, point) || In(d.tsPriceRect, point))) ||
        (view == SPOT_VIEW_KLINE && In(d.klineArea, point))) {
        m_mousePoint = point;
        wnd_.Redraw();
        return;
    }
    SSymbolListData& list = model_.m_symbolList;
    // State 4 is a thumb drag begun in OnLButtonDown. The range test also protects the division
    // below.
    if (view == SPOT_VIEW_LIST && list.dragState == 4 && list.scrollRange > 0) {
        // Pixels of thumb travel per column: a track of 300 with two arrows of 20 and a range of
        // 13 gives 20.
        const float step = static_cast<float>(list.scrollTrackRect.right - 2 * list.scrollArrowWidth -
                                              list.scrollTrackRect.left) /
                           static_cast<float>(list.scrollRange);
        const int dx = point.x - m_mousePoint.x;
        // The limits are those of StepScrolledColumn. The anchor moves only with a column actually
        // scrolled, so slow drags accumulate until they reach a step.
        if (dx < 0 && step <= -dx && list.firstScrolledColumn > list.frozenColumns + 1) {
            m_mousePoint = point;
            --list.firstScrolledColumn;
            wnd_.Redraw();
        } else if (dx > 0 && step <= dx &&
                   ColumnCount() - list.firstScrolledColumn > list.visibleColumns - list.frozenColumns - 1) {
            m_mousePoint = point;
            ++list.firstScrolledColumn;
            wnd_.Redraw();
        }
    }
}

// Returns a copy, so the caller can't change the stored tab. A miss is recognised by id 0.
SIndicatorTab CSpotChartInteraction::FindIndicatorTabAt(int x, int y) const {
    for (const SIndicatorTab& tab : model_.m_data.indicatorTabs)
        if (In(tab.rect, CPoint(x, y))) return tab;
    SIndicatorTab none;
    none.enabled = 1;
    return none;
}

// More than a test: a hit already selects the row, changes the sorting or scrolls a column, so
// call it once per click. It returns 1 for a cell, 3 for a market tab, 4 for the scroll track and
// 0 for a miss; part then holds the row (0 for the header), the tab or the track zone.
int CSpotChartInteraction::HitTestSymbolList(int x, int y, int* part) {
    SSymbolListData& list = model_.m_symbolList;
    *part = 0;
    int column = 0, row = 0;
    if (HitTestSymbolListCell(list, x, y, &column, &row)) {
        if (row != 0) {
            list.selectedRow = row;
            *part = row;
        } else {
            list.sortColumn = column;
            list.sortOrder = list.sortOrder != 0 ? 0 : 1;
        }
        return 1;
    }
    if (HitTestTabStrip(list.marketTabs, x, y)) {
        *part = list.marketTabs.selected;
        return 3;
    }
    if (In(list.scrollTrackRect, CPoint(x, y))) {
        // Thumb positions count from the track's left edge. With the track at 100 and the thumb
        // from 30 to 60, x = 120 scrolls left, 140 is on the thumb and 170 scrolls right.
        const int rx = x - list.scrollTrackRect.left;
        if (rx < list.scrollThumbStart) {
            *part = 1;
            StepScrolledColumn(-1);
        } else if (rx < list.scrollThumbEnd) {
            *part = 2;
        } else {
            *part = 3;
            StepScrolledColumn(+1);
        }
        return 4;
    }
    return 0;
}

void CSpotChartInteraction::OnLButtonDown(CPoint point) {
    wnd_.TakeFocus();
    const int view = model_.m_viewMode;
    SSpotChartData& d = model_.m_data;
    const SGraphoroApi* g = wnd_.Graphoro();
    if (view == SPOT_VIEW_KLINE && g != nullptr && g->LButtonDown != nullptr) {
        POINT p = point;
        if (g->LButtonDown(&p) != 0) {
            wnd_.Redraw();
            return;
        }
    }
    // Starts the bar drag that OnMouseMove continues; the press point is the first anchor.
    if (view == SPOT_VIEW_KLINE && In(d.timeAxisBand, point)) {
        m_mousePoint = point;
        m_barDragActive = 1;
        wnd_.BeginCapture(&d.timeAxisBand);
        return;
    }
    if (view == SPOT_VIEW_TIMESHARE && (In(d.tsVolumeRect, point) || In(d.tsPriceRect, point))) {
        m_mousePoint = point;
        model_.m_crossHairOn = !model_.m_crossHairOn;
        wnd_.Redraw();
        return;
    }
    if (view == SPOT_VIEW_KLINE) {
        if (In(d.indicatorTabsRect, point)) {
            const SIndicatorTab tab = FindIndicatorTabAt(point.x, point.y);
            // Id 0 is a click between tabs. Skipping the current indicator as well avoids a
            // needless recalculation over all bars.
            if (tab.id != 0 && tab.id != d.indicatorId) {
                d.indicatorId = tab.id;
                if (d.paneNames.size() >= 3) d.paneNames[2] = tab.text;
                model_.CalcIndicatorPanes();
                wnd_.Redraw();
            }
            return;
        }
        if (In(d.klineArea, point)) {
            m_mousePoint = point;
            model_.m_crossHairOn = !model_.m_crossHairOn;
            wnd_.Redraw();
            return;
        }
    }
    if (view == SPOT_VIEW_TIMESHARE || view == SPOT_VIEW_KLINE) {
        if (HitTestTabStrip(d.sidePanelTabs, point.x, point.y)) {
            wnd_.Redraw();
            return;
        }
        if (In(d.headerRect, point)) return;
        // The strip's selected index is read right after the hit and decides the view; index 0 is
        // time-share.
        if (HitTestTabStrip(d.viewTabs, point.x, point.y)) {
            SetView(d.viewTabs.selected == 0 ? SPOT_VIEW_TIMESHARE : SPOT_VIEW_KLINE);
            wnd_.Redraw();
        }
        return;
    }
    if (view != SPOT_VIEW_LIST) return;
    int part = 0;
    switch (HitTestSymbolList(point.x, point.y, &part)) {
    case 1:
        wnd_.Redraw();
        break;
    case 3: {
        SSymbolListData& list = model_.m_symbolList;
        list.dragState = 0;
        // The old market's rows go before the request, so they can't be shown or clicked under the
        // new tab.
        list.ResetSymbolRows();
        SChartListKey key{};
        key.marketId = static_cast<uint16_t>(part);
        key.firstRow = 1;
        key.rowCount = 50;
        wnd_.RequestSymbolList(key);
        wnd_.Redraw();
        break;
    }
    case 4:
        // Only the thumb starts a drag. Clicks beside it have already scrolled one column inside
        // HitTestSymbolList.
        if (part == 2) {
            m_mousePoint = point;
            model_.m_symbolList.dragState = 4;
            wnd_.BeginCapture(nullptr);
        }
        wnd_.Redraw();
        break;
    default:
        break;
    }
}

void CSpotChartInteraction::OnCaptureLost() {
    // Ends the recursion if ReleaseCapture reports the loss back here: the flags are cleared
    // before that call, so a second entry returns at once.
    if (!m_barDragActive && model_.m_symbolList.dragState == 0) return;
    m_barDragActive = 0;
    model_.m_symbolList.dragState = 0;
    wnd_.ReleaseCapture();
}

// Drag state is dropped before Graphoro sees the event, so a drag ends even when Graphoro consumes
// the release.
void CSpotChartInteraction::OnLButtonUp(CPoint point) {
    m_barDragActive = 0;
    model_.m_symbolList.dragState = 0;
    wnd_.ReleaseCapture();
    const SGraphoroApi* g = wnd_.Graphoro();
    if (model_.m_viewMode == SPOT_VIEW_KLINE && g != nullptr && g->LButtonUp != nullptr) {
        POINT p = point;
        if (g->LButtonUp(&p) != 0) wnd_.Redraw();
    }
}

// Returns false for a missing row, an empty code or a code the catalog doesn't know, and then
// sends no request. With showTimeShare false the current view stays, which StepSymbol uses to
// browse symbols without leaving the K-line chart.
bool CSpotChartInteraction::OpenRowSymbol(int row, bool showTimeShare) {
    const SSymbolRow* r = model_.RowOf(row);
    const CString code = r != nullptr ? CSpotChartModel::RowCode(*r) : CString();
    if (code.IsEmpty()) return false;
    SChartSymbolKey key{};
    {
        Lock lock(model_.m_lock);
        SSpotChartData& d = model_.m_data;
        d.symbol.market = static_cast<uint8_t>(model_.m_symbolList.marketTabs.selected);
        d.symbol.code = code;
        SCatalogItem item = d.symbol;
        if (!host_.GetCatalogItem(item)) {
            if (showTimeShare) d.ClearSymbol();
            return false;
        }
        d.symbol = item;
        d.ResetQuoteCard();
        d.ClearTicks();
        d.ClearTimeShare();
        d.ResetChartView();
        // The market byte is sign-extended on its way to 16 bits: 5 stays 5, but 0xFF becomes
        // 0xFFFF.
        key.marketId = static_cast<uint16_t>(static_cast<int16_t>(static_cast<int8_t>(d.symbol.market)));
        std::strncpy(key.code, d.symbol.code, sizeof key.code - 1);
        model_.m_crossHairOn = 0;
        if (showTimeShare) SetView(SPOT_VIEW_TIMESHARE);
    }
    // Requested only after the old ticks, minutes and bars are gone, so answers for the new symbol
    // don't mix with them.
    host_.RequestQuote(key);
    host_.SetCurSymbol(code);
    return true;
}

void CSpotChartInteraction::OnLButtonDblClk(CPoint point) {
    wnd_.ReleaseCapture();
    model_.m_symbolList.dragState = 0;
    m_mousePoint = point;
    {
        Lock lock(model_.m_lock);
        if (model_.m_viewMode == SPOT_VIEW_LIST) {
            int part = 0;
            // Part 0 is the header, which has no symbol to open.
            if (HitTestSymbolList(point.x, point.y, &part) == 1 && part != 0) OpenRowSymbol(part, true);
        }
    }
    wnd_.Redraw();
}

// Neighbours are found by row number in the list held. At either end, or when the current symbol
// isn't in the list, nothing happens; there is no wrap-around.
void CSpotChartInteraction::StepSymbol(bool next) {
    const SSymbolListData& list = model_.m_symbolList;
    if (list.rows.empty()) return;
    const int current = model_.FindRowByCode(model_.m_data.symbol.code);
    if (current < 0 || model_.m_data.symbol.code.IsEmpty()) return;
    const int target = current + (next ? 1 : -1);
    if (list.rows.find(target) == list.rows.end()) return;
    {
        Lock lock(model_.m_lock);
        model_.m_symbolList.selectedRow = target;
        OpenRowSymbol(target, false);
    }
    wnd_.Redraw();
}

void CSpotChartInteraction::OnMouseWheel(int delta) {
    const int view = model_.m_viewMode;
    if (view == SPOT_VIEW_LIST) {
        SSymbolListData& list = model_.m_symbolList;
        const int page = list.visibleRowCount;
        // Takes the highest row number, not the number of entries, because pageStart counts in row
        // numbers.
        const int rowCount = list.rows.empty() ? 0 : list.rows.rbegin()->first;
        if (page > 0) {
            if (delta <= 0) {
                // With 50 rows and 20 per page the start goes 1, 21, 41 and stays there, since 61
                // is past the last row. Going back from 15 gives -5, which is raised to 1.
                if (rowCount >= list.pageStart + page) list.pageStart = static_cast<uint16_t>(list.pageStart + page);
            } else {
                const int first = list.pageStart - page;
                list.pageStart = static_cast<uint16_t>(first < 1 ? 1 : first);
            }
        }
        wnd_.Redraw();
    } else if (view == SPOT_VIEW_TIMESHARE || view == SPOT_VIEW_KLINE) {
        StepSymbol(delta <= 0);
    }
}

// Escape goes back one level: K-line to time-share, and any other view to the list, which is asked
// for again at its old page. In the K-line view other keys go to Graphoro, yet the result stays
// false so that DispatchKey still offers them to the next handlers.
bool CSpotChartInteraction::HandleChartKey(int key) {
    if (key == SPOT_KEY_ESCAPE) {
        const int view = model_.m_viewMode;
        if (view == SPOT_VIEW_LIST) return true;
        if (view == SPOT_VIEW_KLINE) {
            SetView(SPOT_VIEW_TIMESHARE);
        } else {
            SetView(SPOT_VIEW_LIST);
            wnd_.RequestSymbolList(ListKey(model_.m_symbolList.pageStart));
        }
        wnd_.Redraw();
        return true;
    }
    if (key == SPOT_KEY_RETURN) return true;
    const SGraphoroApi* g = wnd_.Graphoro();
    if (model_.m_viewMode == SPOT_VIEW_KLINE && g != nullptr && g->KeyDown != nullptr && g->KeyDown(key) != 0)
        wnd_.Redraw();
    return false;
}

// Empty in the web view, which has no symbol of its own here.
CString CSpotChartInteraction::CodeForWebKeys() const {
    if (model_.m_viewMode == SPOT_VIEW_LIST) {
        const SSymbolRow* row = model_.RowOf(model_.m_symbolList.selectedRow);
        return row != nullptr ? CSpotChartModel::RowCode(*row) : CString();
    }
    if (model_.m_viewMode == SPOT_VIEW_TIMESHARE || model_.m_viewMode == SPOT_VIEW_KLINE)
        return model_.m_data.symbol.code;
    return CString();
}

bool CSpotChartInteraction::HandleFunctionKey(int key) {
    switch (key) {
    case SPOT_KEY_F5: {
        Lock lock(model_.m_lock);
        const int view = model_.m_viewMode;
        // From the list or a web page the selected row opens in time-share; from a chart F5
        // switches between the two chart views.
        if (view == SPOT_VIEW_LIST || view == SPOT_VIEW_WEB)
            OpenRowSymbol(model_.m_symbolList.selectedRow, true);
        else
            SetView(view == SPOT_VIEW_TIMESHARE ? SPOT_VIEW_KLINE : SPOT_VIEW_TIMESHARE);
        model_.m_crossHairOn = 0;
        lock.unlock();
        wnd_.Redraw();
        return true;
    }
    case SPOT_KEY_F2:
        if (model_.m_viewMode != SPOT_VIEW_LIST) {
            SetView(SPOT_VIEW_LIST);
            wnd_.RequestSymbolList(ListKey(model_.m_symbolList.pageStart));
        }
        wnd_.Redraw();
        return true;
    case SPOT_KEY_F10: {
        // Must be read before SetView, because CodeForWebKeys returns nothing once the web view is
        // in front. With no code or a refused format the pane is shown with an empty address.
        const CString code = CodeForWebKeys();
        SetView(SPOT_VIEW_WEB);
        CString url;
        if (!code.IsEmpty()) FormatHotKeyUrl(wnd_.HotKeyUrl(SPOT_KEY_F10), code, &url);
        wnd_.ShowWebPane(url);
        return true;
    }
    case SPOT_KEY_F8: {
        const CString code = CodeForWebKeys();
        CString url;
        if (code.IsEmpty() || !FormatHotKeyUrl(wnd_.HotKeyUrl(SPOT_KEY_F8), code, &url) || url.IsEmpty()) return true;
        // Room for the text, its terminator and one more zero byte: 10 characters take 12 bytes,
        // of which the copy fills 11.
        char* text = new char[url.GetLength() + 2];
        std::memcpy(text, static_cast<const char*>(url), url.GetLength() + 1);
        text[url.GetLength() + 1] = '\0';
        // The page owns the text once posted; a failed post leaves it ours.
        if (!wnd_.PostToParent(WM_SPOT_SYMBOL_TEXT, 0, reinterpret_cast<intptr_t>(text))) delete[] text;
        return true;
    }
    default:
        return false;
    }
}

bool CSpotChartInteraction::HandleNavigationKey(int key) {
    SSpotChartData& d = model_.m_data;
    const bool kline = model_.m_viewMode == SPOT_VIEW_KLINE;
    switch (key) {
    case SPOT_KEY_PRIOR:
        StepSymbol(false);
        return true;
    case SPOT_KEY_NEXT:
        StepSymbol(true);
        return true;
    case SPOT_KEY_LEFT:
    case SPOT_KEY_RIGHT:
        if (!kline) return false;
        ScrollBars(key == SPOT_KEY_LEFT, true);
        wnd_.Redraw();
        return true;
    case SPOT_KEY_UP:
    case SPOT_KEY_DOWN:
        if (!kline) return false;
        {
            Lock lock(model_.m_lock);
            // Starting from 10, the width runs in steps of 2 up to 30 and down to 2, since 4 is
            // still above the lower bound of 3.
            if (key == SPOT_KEY_UP && d.barWidth < 30.0f) d.barWidth += 2.0f;
            if (key == SPOT_KEY_DOWN && d.barWidth > 3.0f) d.barWidth -= 2.0f;
        }
        wnd_.Redraw();
        return true;
    default:
        return false;
    }
}

bool CSpotChartInteraction::DispatchKey(int key) {
    // The order matters: the first handler that returns true ends the chain, so later ones never
    // see that key.
    const bool handled = HandleChartKey(key) || HandleFunctionKey(key) || HandleNavigationKey(key);
    // Runs after the handlers, so it sees the view a key has just switched to. It also runs for
    // keys nobody handled.
    if (model_.m_viewMode != SPOT_VIEW_WEB) wnd_.HideWebPane();
    return handled;
}

bool CSpotChartInteraction::OnRButtonDown(CPoint screenPoint, std::vector<SChartMenuItem>* items) {
    const SGraphoroApi* g = wnd_.Graphoro();
    if (model_.m_viewMode == SPOT_VIEW_KLINE && g != nullptr && g->SetGraphicProperty != nullptr) {
        POINT p = screenPoint;
        // Graphoro gets the point before the menu is built, along with its own window.
        g->SetGraphicProperty(wnd_.GraphoroWindow(), &p);
    }
    return BuildChartMenu(model_.m_viewMode, items);
}

void CSpotChartInteraction::OnCommandRange(unsigned id) {
    if (id >= SPOT_CMD_PERIOD_FIRST && id <= SPOT_CMD_PERIOD_LAST) {
        const int period = PeriodOfCommand(id);
        // Choosing the period already shown would throw away the loaded bars for nothing.
        if (model_.m_viewMode != SPOT_VIEW_KLINE || period == 0 || period == model_.m_data.period) return;
        {
            Lock lock(model_.m_lock);
            // Has to come before the request: the reset sets the period to 1 and
            // RequestChartHistory then stores the chosen one, so the reverse order would lose it.
            model_.m_data.ResetChartView();
        }
        model_.RequestChartHistory(period, 0, 500);
        wnd_.Redraw();
        return;
    }
    if (id < SPOT_CMD_TOOL_FIRST || id > SPOT_CMD_TOOL_LAST) return;
    const SGraphoroApi* g = wnd_.Graphoro();
    if (g == nullptr) return;
    // Redo and undo lie inside the tool range, so they are picked out before the rest is passed on
    // as drawing tools. Each function pointer is tested because the table may lack it.
    if (id == SPOT_CMD_REDO) {
        if (g->NextStep) g->NextStep();
    } else if (id == SPOT_CMD_UNDO) {
        if (g->PreStep) g->PreStep();
    } else if (g->CreateGraph) {
        g->CreateGraph(static_cast<int>(id - SPOT_CMD_TOOL_FIRST));
    }
}
