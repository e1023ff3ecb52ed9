// The chart's mouse, keys and menu on the portable level: views, zoom limits, bar dragging,
// earliest-bar requests, symbol stepping, wheel paging, the web keys and the menu commands,
// with the window's effects and the drawing tools recorded.
#include <gtest/gtest.h>

#include "spotchart_fixture.h"
#include "spotchartinteraction.h"
#include "spotchartlayout.h"

namespace {
// The drawing-tool entries are plain function pointers with no object to write to, so their calls
// are logged in one global.
struct SGraphoroLog {
    std::vector<std::string> calls;
    int consume = 0;  // what the mouse and key entries answer
} g_log;

// The mouse and key entries answer g_log.consume; with 1 the chart takes the event as used up by
// the tools and does not act on it itself.
int LogMouseMove(void*) { g_log.calls.push_back("move"); return g_log.consume; }
int LogDown(void*) { g_log.calls.push_back("down"); return g_log.consume; }
int LogUp(void*) { g_log.calls.push_back("up"); return g_log.consume; }
int LogKey(int key) { g_log.calls.push_back("key " + std::to_string(key)); return g_log.consume; }
int LogCreate(int tool) { g_log.calls.push_back("create " + std::to_string(tool)); return 1; }
void LogPre() { g_log.calls.push_back("pre"); }
void LogNext() { g_log.calls.push_back("next"); }
int LogProperty(void*, void* pt) {
    // The point arrives as an untyped pointer and is read during the call, so the log keeps its
    // numbers and not the address.
    const POINT* p = static_cast<const POINT*>(pt);
    g_log.calls.push_back("property " + std::to_string(p->x) + "," + std::to_string(p->y));
    return 0;
}

// Takes the place of the real window: effects the chart asks for become flags, counters and lists
// that a test can check. Nothing is sent back to the chart from here, so a lost capture has to be
// played by calling OnCaptureLost.
class CRecordingWindow : public ISpotChartWindow {
public:
    void Redraw() override { ++redraws; }
    void TakeFocus() override {}
    void BeginCapture(const CRect* confineTo) override {
        captured = true;
        // A null rectangle means a capture without confining the mouse.
        confined = confineTo != nullptr;
    }
    void ReleaseCapture() override { captured = confined = false; }
    void ShowSizeCursor() override {}
    void RequestSymbolList(const SChartListKey& key) override { lists.push_back(key); }
    // Keys other than F8 and F10 have no template and get an empty string.
    CString HotKeyUrl(int key) override { return key == SPOT_KEY_F8 ? f8 : (key == SPOT_KEY_F10 ? f10 : CString()); }
    void ShowWebPane(const CString& url) override {
        webShown = true;
        webUrl = url.GetString();
    }
    void HideWebPane() override {
        webShown = false;
        webUrl = "about:blank";
    }
    // On success the text belongs to this window and stays in posted until the fixture's
    // destructor frees it. On failure it remains the caller's, which then has to free it.
    bool PostToParent(unsigned msg, uintptr_t, intptr_t lParam) override {
        if (!postsSucceed) return false;
        posted.push_back({msg, reinterpret_cast<char*>(lParam)});
        return true;
    }
    const SGraphoroApi* Graphoro() override { return &graphoro; }
    // Just an address to pass along; the logging entries ignore it.
    void* GraphoroWindow() override { return this; }

    int redraws = 0;
    bool captured = false, confined = false, webShown = false, postsSucceed = true;
    std::string webUrl;
    CString f8, f10;
    std::vector<SChartListKey> lists;
    std::vector<std::pair<unsigned, char*>> posted;
    SGraphoroApi graphoro;
};

// Joins the chart, the recording host and the recording window under one CSpotChartInteraction.
// Tests call its handlers directly and then look at the chart's state, host.requests and the lists
// in wnd. The starting point is an empty symbol list with tabs and pane names in place.
class SpotChartInteractionTest : public SpotChartTest {
protected:
    SpotChartInteractionTest() {
        // The log is global, so calls and the consume answer of the previous test must be wiped
        // here.
        g_log = SGraphoroLog();
        chart.m_viewMode = SPOT_VIEW_LIST;
        InitSymbolListColumns(chart.m_symbolList);
        BuildViewTabs(chart.m_data.viewTabs);
        BuildSidePanelTabs(chart.m_data.sidePanelTabs);
        chart.m_data.paneNames = {"MA", "VOL", "MACD"};
    }
    ~SpotChartInteractionTest() override {
        // Frees the texts whose ownership passed over with a successful PostToParent.
        for (auto& p : wnd.posted) delete[] p.second;
    }
    void AddRow(int number, const char* code) {
        SSymbolRow& row = chart.m_symbolList.rows[number];
        row.number = number;
        // The symbol code is taken from cell 1 when a row is opened.
        row.cells[1].text = code;
    }
    void ListWithRows() {
        AddRow(1, "AG");
        AddRow(2, "CU");
        AddRow(3, "ZZ");  // not in the catalogue
        // The layout gives the rows their rectangles, which the click tests use to aim at a row.
        LayoutSymbolList(chart.m_symbolList, 5, 5, 905, 395);
    }
    // Tests that want to see the drawing tools called must run this first; without it the entries
    // of wnd.graphoro are not set by the fixture.
    void BindAll() {
        wnd.graphoro.MouseMove = LogMouseMove;
        wnd.graphoro.LButtonDown = LogDown;
        wnd.graphoro.LButtonUp = LogUp;
        wnd.graphoro.KeyDown = LogKey;
        wnd.graphoro.CreateGraph = LogCreate;
        wnd.graphoro.PreStep = LogPre;
        wnd.graphoro.NextStep = LogNext;
        wnd.graphoro.SetGraphicProperty = LogProperty;
    }
    // A K-line view of n bars with keys 1..n, the band at y 500..518 and the panes above.
    void KLineWithBars(int n) {
        Open("AG");
        chart.m_viewMode = SPOT_VIEW_KLINE;
        for (int i = 1; i <= n; ++i) chart.m_data.bars[i].time = i;
        // The view starts at the newest bar, so going back in time lowers this key towards 1.
        chart.m_data.firstBarTime = n;
        chart.m_data.timeAxisBand = CRect(83, 500, 700, 518);
        chart.m_data.klineArea = CRect(80, 5, 700, 500);
    }
    int HistoryRequests() const {
        int n = 0;
        // The comparison adds 1 for a history request and 0 for the others, so quote requests do
        // not disturb the count.
        for (const SRecordedRequest& r : host.requests) n += r.kind == "history";
        return n;
    }

    CRecordingWindow wnd;
    // Declared after wnd because it is built with a reference to it.
    CSpotChartInteraction ui{chart, host, wnd};
};
}  // namespace

TEST(SpotChartBarSteps, StepWithinTheBars) {
    std::map<int64_t, SKLineBar> bars;
    for (int64_t t : {10, 20, 30}) bars[t].time = t;
    EXPECT_EQ(NextBarTime(bars, 10), 20);
    // At either end the key is returned unchanged, which callers can use to see that no further
    // bar is held.
    EXPECT_EQ(NextBarTime(bars, 30), 30);
    EXPECT_EQ(PrevBarTime(bars, 20), 10);
    EXPECT_EQ(PrevBarTime(bars, 10), 10);
    // 15 is not a key of the map, so there is no place to step from and it comes back as it was,
    // although 10 lies before it.
    EXPECT_EQ(PrevBarTime(bars, 15), 15);
    EXPECT_EQ(NextBarTime({}, 0), 0);
}

TEST(SpotChartHotKeys, TemplatesNeedExactlyOneString) {
    // Only a bare %s and the escaped %% are accepted. %d and %n would need an argument other than
    // the symbol string, a width as in %10s is refused too, and so is a lone % at the end.
    const struct {
        const char* format;
        bool ok;
        const char* text;
    } cases[] = {
        {"http://q/%s.html", true, "http://q/AG.html"},
        {"http://q/%s?r=100%%", true, "http://q/AG?r=100%"},
        {"http://q/", false, ""},
        {"http://q/%s/%s", false, ""},
        {"http://q/%d%s", false, ""},
        {"http://q/%n%s", false, ""},
        {"http://q/%10s", false, ""},
        {"http://q/%s%", false, ""},
    };
    for (const auto& c : cases) {
        CString out;
        EXPECT_EQ(FormatHotKeyUrl(c.format, "AG", &out), c.ok) << c.format;
        // A refused template must also leave the output empty, not half filled.
        EXPECT_STREQ(out, c.text) << c.format;
    }
}

TEST_F(SpotChartInteractionTest, ListToTimeShareToKLineAndBack) {
    ListWithRows();
    // Double click on row 2 opens CU in the time-share view.
    const CRect& row2 = chart.m_symbolList.rows[2].rect;
    ui.OnLButtonDblClk(CPoint(row2.left + 10, row2.top + 5));
    EXPECT_EQ(chart.m_viewMode, SPOT_VIEW_TIMESHARE);
    EXPECT_STREQ(chart.m_data.symbol.code, "CU");
    EXPECT_EQ(chart.m_symbolList.selectedRow, 2);
    // Opening the symbol records one quote request and no history request at this point.
    EXPECT_EQ(host.Kinds(), std::vector<std::string>{"quote"});
    EXPECT_EQ(host.symbols, std::vector<std::string>{"CU"});

    // Switched on so that the check after F5 can show the view change clearing it.
    chart.m_crossHairOn = 1;
    EXPECT_TRUE(ui.DispatchKey(SPOT_KEY_F5));
    EXPECT_EQ(chart.m_viewMode, SPOT_VIEW_KLINE);
    // The tab strip has to follow a view change made by key, with index 1 for the K-line view.
    EXPECT_EQ(chart.m_data.viewTabs.selected, 1);
    EXPECT_EQ(chart.m_crossHairOn, 0);
    EXPECT_TRUE(ui.DispatchKey(SPOT_KEY_F5));
    EXPECT_EQ(chart.m_viewMode, SPOT_VIEW_TIMESHARE);
    // Back to the K-line view, so that Escape has two steps to go: first time-share, then the
    // list.
    EXPECT_TRUE(ui.DispatchKey(SPOT_KEY_F5));
    EXPECT_TRUE(ui.DispatchKey(SPOT_KEY_ESCAPE));  // K-line -> time-share
    EXPECT_EQ(chart.m_viewMode, SPOT_VIEW_TIMESHARE);
    EXPECT_TRUE(wnd.lists.empty());
    // Sort values other than the starting ones, to show that the list is asked for again with the
    // user's sorting.
    chart.m_symbolList.sortColumn = 4;
    chart.m_symbolList.sortOrder = 1;
    EXPECT_TRUE(ui.DispatchKey(SPOT_KEY_ESCAPE));  // time-share -> list, asked again with its key
    EXPECT_EQ(chart.m_viewMode, SPOT_VIEW_LIST);
    ASSERT_EQ(wnd.lists.size(), 1u);
    EXPECT_EQ(uint32_t(wnd.lists[0].sortColumn), 4);
    EXPECT_EQ(uint32_t(wnd.lists[0].sortDirection), 1);
    EXPECT_EQ(uint32_t(wnd.lists[0].firstRow), 1);
    EXPECT_EQ(uint32_t(wnd.lists[0].rowCount), 50u);
    EXPECT_TRUE(ui.DispatchKey(SPOT_KEY_ESCAPE));  // nothing further from the list
    EXPECT_EQ(wnd.lists.size(), 1u);

    // F5 in the list opens the selected row; F2 goes back from any view.
    EXPECT_TRUE(ui.DispatchKey(SPOT_KEY_F5));
    EXPECT_EQ(chart.m_viewMode, SPOT_VIEW_TIMESHARE);
    EXPECT_TRUE(ui.DispatchKey(SPOT_KEY_F2));
    EXPECT_EQ(chart.m_viewMode, SPOT_VIEW_LIST);
    EXPECT_EQ(wnd.lists.size(), 2u);
    // Already in the list, so F2 is handled but asks for nothing and the count stays at 2.
    EXPECT_TRUE(ui.DispatchKey(SPOT_KEY_F2));
    EXPECT_EQ(wnd.lists.size(), 2u);
}

TEST_F(SpotChartInteractionTest, OpeningAnUnknownSymbolClearsIt) {
    ListWithRows();
    // Row 3 holds ZZ, which the catalogue does not know. Opening it from the list stays in the
    // list and empties the symbol, whereas StepSymbol in a chart view leaves the unknown code set.
    chart.m_symbolList.selectedRow = 3;
    ui.DispatchKey(SPOT_KEY_F5);
    EXPECT_EQ(chart.m_viewMode, SPOT_VIEW_LIST);
    EXPECT_TRUE(chart.m_data.symbol.code.IsEmpty());
    EXPECT_TRUE(host.requests.empty());
}

TEST_F(SpotChartInteractionTest, WebKeys) {
    ListWithRows();
    chart.m_symbolList.selectedRow = 1;
    wnd.f10 = "http://news/%s.html";
    wnd.f8 = "http://f8/%s";
    EXPECT_TRUE(ui.DispatchKey(SPOT_KEY_F10));
    EXPECT_EQ(chart.m_viewMode, SPOT_VIEW_WEB);
    EXPECT_TRUE(wnd.webShown);
    EXPECT_EQ(wnd.webUrl, "http://news/AG.html");

    // Escape from the web page goes to the list and hides the page on about:blank.
    EXPECT_TRUE(ui.DispatchKey(SPOT_KEY_ESCAPE));
    EXPECT_EQ(chart.m_viewMode, SPOT_VIEW_LIST);
    EXPECT_FALSE(wnd.webShown);
    EXPECT_EQ(wnd.webUrl, "about:blank");

    // A template with another conversion shows the pane without navigating.
    wnd.f10 = "http://news/%d/%s";
    ui.DispatchKey(SPOT_KEY_F10);
    EXPECT_TRUE(wnd.webShown);
    EXPECT_EQ(wnd.webUrl, "");
    // Back to the list, so that F8 is tried outside the web view.
    ui.DispatchKey(SPOT_KEY_F2);

    EXPECT_TRUE(ui.DispatchKey(SPOT_KEY_F8));
    // F8 does not use the web pane: the finished address is handed to the parent as heap text.
    ASSERT_EQ(wnd.posted.size(), 1u);
    EXPECT_EQ(wnd.posted[0].first, static_cast<unsigned>(WM_SPOT_SYMBOL_TEXT));
    EXPECT_STREQ(wnd.posted[0].second, "http://f8/AG");
    // Two strings make the template invalid, so nothing is posted and the count stays at 1.
    wnd.f8 = "http://f8/%s%s";
    ui.DispatchKey(SPOT_KEY_F8);
    EXPECT_EQ(wnd.posted.size(), 1u);
    wnd.f8 = "http://f8/%s";
    wnd.postsSucceed = false;  // the text is freed here (ASan would see the leak)
    ui.DispatchKey(SPOT_KEY_F8);
    EXPECT_EQ(wnd.posted.size(), 1u);
}

TEST_F(SpotChartInteractionTest, ZoomLimits) {
    KLineWithBars(5);
    std::vector<float> widths;
    // Twelve presses up end at the upper limit of 30, and the twenty presses down that follow end
    // at the lower limit of 2.
    for (int i = 0; i < 12; ++i) {
        ui.DispatchKey(SPOT_KEY_UP);
        widths.push_back(chart.m_data.barWidth);
    }
    EXPECT_EQ(widths.front(), 12.0f);
    EXPECT_EQ(widths.back(), 30.0f);
    for (int i = 0; i < 20; ++i) ui.DispatchKey(SPOT_KEY_DOWN);
    EXPECT_EQ(chart.m_data.barWidth, 2.0f);
    // Arrows outside the K-line view are left to the default processing.
    chart.m_viewMode = SPOT_VIEW_TIMESHARE;
    // False tells the caller that the key was not handled here.
    EXPECT_FALSE(ui.DispatchKey(SPOT_KEY_UP));
    EXPECT_FALSE(ui.DispatchKey(SPOT_KEY_LEFT));
    EXPECT_EQ(chart.m_data.barWidth, 2.0f);
}

TEST_F(SpotChartInteractionTest, BandDragStepsByWholeBarsAndAsksAtTheEarliest) {
    KLineWithBars(3);
    BindAll();  // the drawing tools see every move but consume none
    // The point lies in the time axis band, x 83 to 700 and y 500 to 518, where a press starts a
    // bar drag.
    ui.OnLButtonDown(CPoint(300, 505));
    EXPECT_EQ(ui.m_barDragActive, 1);
    EXPECT_TRUE(wnd.captured && wnd.confined);
    ui.OnMouseMove(CPoint(309, 505));  // 9 px: nothing yet
    EXPECT_EQ(chart.m_data.firstBarTime, 3);
    ui.OnMouseMove(CPoint(310, 505));  // 10 px in all: one bar earlier
    EXPECT_EQ(chart.m_data.firstBarTime, 2);
    // The 10 pixels count from the last completed step at 310, so 319 is 9 pixels on and moves
    // nothing.
    ui.OnMouseMove(CPoint(319, 505));
    EXPECT_EQ(chart.m_data.firstBarTime, 2);
    EXPECT_EQ(HistoryRequests(), 0);
    ui.OnMouseMove(CPoint(320, 505));  // the earliest bar: 200 more asked
    EXPECT_EQ(chart.m_data.firstBarTime, 1);
    ASSERT_EQ(HistoryRequests(), 1);
    EXPECT_EQ(uint32_t(host.requests.back().period.count), 200u);
    // The start equals the 3 bars already held, so the request goes on where they end.
    EXPECT_EQ(uint32_t(host.requests.back().period.start), 3u);
    ui.OnMouseMove(CPoint(325, 505));  // part of a step: no request
    EXPECT_EQ(HistoryRequests(), 1);
    ui.OnMouseMove(CPoint(330, 505));  // each completed step at the earliest bar asks again
    EXPECT_EQ(HistoryRequests(), 2);
    // From 330 back to 320 is one whole step the other way, so the view goes from bar 1 to bar 2.
    ui.OnMouseMove(CPoint(320, 505));  // back: one bar later
    EXPECT_EQ(chart.m_data.firstBarTime, 2);

    // Losing the capture ends the drag like the button release does.
    ui.OnCaptureLost();
    EXPECT_EQ(ui.m_barDragActive, 0);
    EXPECT_FALSE(wnd.captured);
    ui.OnMouseMove(CPoint(340, 505));
    EXPECT_EQ(chart.m_data.firstBarTime, 2);

    // Left at the earliest bar asks too.
    chart.m_data.firstBarTime = 2;
    ui.DispatchKey(SPOT_KEY_LEFT);
    EXPECT_EQ(HistoryRequests(), 3);
    ui.DispatchKey(SPOT_KEY_RIGHT);
    EXPECT_EQ(chart.m_data.firstBarTime, 2);
}

TEST_F(SpotChartInteractionTest, DrawingToolsComeFirstInTheKLineView) {
    KLineWithBars(3);
    BindAll();
    // From here the mouse and key entries claim what they are given.
    g_log.consume = 1;
    ui.OnLButtonDown(CPoint(300, 505));  // consumed: no drag starts
    EXPECT_EQ(ui.m_barDragActive, 0);
    // A key used up by the tools also gives false, so this result alone does not mean that nobody
    // acted on it.
    EXPECT_FALSE(ui.DispatchKey(46));
    EXPECT_TRUE(ui.DispatchKey(SPOT_KEY_ESCAPE));  // Escape never reaches the tools
    EXPECT_EQ(g_log.calls, (std::vector<std::string>{"down", "key 46"}));
}

TEST_F(SpotChartInteractionTest, StepSymbolStopsAtTheListEnds) {
    ListWithRows();
    chart.m_viewMode = SPOT_VIEW_KLINE;
    chart.m_symbolList.selectedRow = 1;
    // A selected row is not enough: stepping needs an open symbol.
    ui.StepSymbol(false);  // nothing open yet
    EXPECT_TRUE(host.requests.empty());
    ui.OpenRowSymbol(1, false);
    // Drops the requests made by opening row 1, so that an empty list below means that the key
    // asked for nothing.
    host.Clear();
    ui.DispatchKey(SPOT_KEY_PRIOR);  // first row: nothing
    EXPECT_TRUE(host.requests.empty());
    ui.DispatchKey(SPOT_KEY_NEXT);
    EXPECT_STREQ(chart.m_data.symbol.code, "CU");
    EXPECT_EQ(chart.m_symbolList.selectedRow, 2);
    EXPECT_EQ(chart.m_viewMode, SPOT_VIEW_KLINE);  // stepping keeps the view
    // In a chart view one notch down steps to the next symbol, as Page Down does; in the list view
    // the wheel turns pages.
    ui.OnMouseWheel(-120);  // row 3 is not in the catalogue: the symbol stays as set
    EXPECT_EQ(chart.m_symbolList.selectedRow, 3);
    EXPECT_STREQ(chart.m_data.symbol.code, "ZZ");
    host.Clear();
    ui.DispatchKey(SPOT_KEY_NEXT);  // last row
    EXPECT_TRUE(host.requests.empty());
    // One notch up goes from row 3 to row 2, so the unknown ZZ does not block the way back.
    ui.OnMouseWheel(120);
    EXPECT_STREQ(chart.m_data.symbol.code, "CU");
}

TEST_F(SpotChartInteractionTest, WheelPagesTheListNeverToRowZero) {
    // The codes may repeat, as paging goes by row number only.
    for (int n = 1; n <= 50; ++n) AddRow(n, "AG");
    // 18 pixels a row give 360 for twenty rows, and the other 36 are taken by the parts of the
    // list that are not rows.
    LayoutSymbolList(chart.m_symbolList, 5, 5, 905, 5 + 20 + 16 + 18 * 20);  // 20 rows a page
    ASSERT_EQ(chart.m_symbolList.visibleRowCount, 20);
    ui.OnMouseWheel(-120);
    EXPECT_EQ(chart.m_symbolList.pageStart, 21);
    ui.OnMouseWheel(-120);
    EXPECT_EQ(chart.m_symbolList.pageStart, 41);
    // The next page would start at 41 + 20 = 61, past the 50 rows that exist.
    ui.OnMouseWheel(-120);  // 50 < 61: stays
    EXPECT_EQ(chart.m_symbolList.pageStart, 41);
    // Three notches up from 41 give 21, then 1, and the third has nowhere to go and must stay at
    // 1.
    ui.OnMouseWheel(120);
    ui.OnMouseWheel(120);
    ui.OnMouseWheel(120);
    EXPECT_EQ(chart.m_symbolList.pageStart, 1);
}

TEST_F(SpotChartInteractionTest, ListClicks) {
    ListWithRows();
    SSymbolListData& list = chart.m_symbolList;
    // Header: toggles the order on the clicked column, asks nothing.
    ui.OnLButtonDown(CPoint(5 + 90, 10));
    EXPECT_EQ(list.sortColumn, 1);
    EXPECT_EQ(list.sortOrder, 1);
    ui.OnLButtonDown(CPoint(5 + 90, 10));
    EXPECT_EQ(list.sortOrder, 0);
    EXPECT_TRUE(wnd.lists.empty());
    // Row click selects.
    ui.OnLButtonDown(CPoint(50, list.rows[2].rect.top + 2));
    EXPECT_EQ(list.selectedRow, 2);
    // Scroll bar: right of the thumb steps one column, the thumb starts a drag.
    const CRect track = list.scrollTrackRect;
    ui.OnLButtonDown(CPoint(track.right - 20, track.top + 5));
    EXPECT_EQ(list.firstScrolledColumn, 6);
    // The thumb's place depends on the first scrolled column, so it is worked out again before the
    // thumb is clicked.
    LayoutSymbolList(list, 5, 5, 905, 395);
    ui.OnLButtonDown(CPoint(track.left + list.scrollThumbStart + 2, track.top + 5));
    EXPECT_EQ(list.dragState, 4);
    EXPECT_TRUE(wnd.captured);
    // 11 pixels of thumb travel are enough for one column, from 6 to 7.
    ui.OnMouseMove(CPoint(track.left + list.scrollThumbStart + 2 + 11, track.top + 5));
    EXPECT_EQ(list.firstScrolledColumn, 7);
    ui.OnLButtonUp(CPoint(0, 0));
    EXPECT_EQ(list.dragState, 0);
    EXPECT_FALSE(wnd.captured);
    // The arrow undoes one column, from 7 back to 6.
    ui.OnLButtonDown(CPoint(track.left + 3, track.top + 5));  // left arrow
    EXPECT_EQ(list.firstScrolledColumn, 6);
    // Market tab (laid out by the painting): rows reset and the market's list asked for.
    LayoutTabStrip(list.marketTabs, list.marketTabs.area);
    ui.OnLButtonDown(CPoint(list.marketTabs.area.left + 20, list.marketTabs.area.top + 5));
    EXPECT_TRUE(list.rows.empty());
    // This is the only list request of the test: the header, row and scroll bar clicks before it
    // sent none.
    ASSERT_EQ(wnd.lists.size(), 1u);
    EXPECT_EQ(uint32_t(wnd.lists[0].marketId), 0);
    EXPECT_EQ(uint32_t(wnd.lists[0].firstRow), 1);
    EXPECT_EQ(uint32_t(wnd.lists[0].rowCount), 50u);
}

TEST_F(SpotChartInteractionTest, ViewTabsAndIndicatorTabs) {
    KLineWithBars(3);
    chart.m_viewMode = SPOT_VIEW_TIMESHARE;
    LayoutTabStrip(chart.m_data.viewTabs, CRect(10, 570, 990, 590));
    chart.m_crossHairOn = 1;
    ui.OnLButtonDown(CPoint(120, 580));
    EXPECT_EQ(chart.m_viewMode, SPOT_VIEW_KLINE);
    EXPECT_EQ(chart.m_crossHairOn, 0);
    chart.m_data.indicatorTabsRect = CRect(80, 530, 400, 548);
    // Id 0 marks the label in front of the tabs, which cannot be chosen.
    const int ids[] = {0, 101, 102};
    const char* texts[] = {"指标", "MACD", "RSI"};
    for (int i = 0; i < 3; ++i) {
        SIndicatorTab tab;
        tab.id = ids[i];
        tab.text = texts[i];
        // Each entry is 40 pixels wide, from x 80, 120 and 160, so the clicks at 90, 130 and 170
        // hit the label, MACD and RSI in turn.
        tab.rect = CRect(80 + 40 * i, 530, 120 + 40 * i, 548);
        chart.m_data.indicatorTabs.push_back(tab);
    }
    chart.m_data.indicatorId = 101;
    ui.OnLButtonDown(CPoint(90, 540));  // the label: nothing
    ui.OnLButtonDown(CPoint(130, 540));  // the chosen one: nothing
    EXPECT_STREQ(chart.m_data.paneNames[2], "MACD");
    ui.OnLButtonDown(CPoint(170, 540));
    EXPECT_EQ(chart.m_data.indicatorId, 102);
    // The chosen indicator takes the third pane.
    EXPECT_STREQ(chart.m_data.paneNames[2], "RSI");
}

TEST_F(SpotChartInteractionTest, MenuPerView) {
    BindAll();
    std::vector<SChartMenuItem> items;
    chart.m_viewMode = SPOT_VIEW_LIST;
    // The list view has no menu, and false tells the caller to show none.
    EXPECT_FALSE(ui.OnRButtonDown(CPoint(300, 200), &items));
    chart.m_viewMode = SPOT_VIEW_TIMESHARE;
    ASSERT_TRUE(ui.OnRButtonDown(CPoint(300, 200), &items));
    ASSERT_EQ(items.size(), 1u);
    EXPECT_STREQ(items[0].text, "现货下单");
    EXPECT_EQ(items[0].id, 30996u);
    EXPECT_TRUE(g_log.calls.empty());  // the line properties only in the K-line view

    chart.m_viewMode = SPOT_VIEW_KLINE;
    ASSERT_TRUE(ui.OnRButtonDown(CPoint(300, 200), &items));
    // The click point goes to the drawing tools first. LogProperty answers 0, so the menu is still
    // built.
    EXPECT_EQ(g_log.calls, std::vector<std::string>{"property 300,200"});
    ASSERT_EQ(items.size(), 3u);
    EXPECT_STREQ(items[1].text, "分析周期");
    std::vector<unsigned> periodIds;
    for (const SChartMenuItem& p : items[1].children) periodIds.push_back(p.id);
    // The two entries with id 0 count as children too, which puts 26393 at index 10 and not 8.
    EXPECT_EQ(periodIds, (std::vector<unsigned>{26385, 26386, 26387, 26388, 26389, 0, 26390, 26391, 26392, 0, 26393,
                                                26394, 26395}));
    EXPECT_STREQ(items[1].children[10].text, "日线");
    EXPECT_STREQ(items[2].text, "画线工具");
    ASSERT_EQ(items[2].children.size(), 9u);
    EXPECT_STREQ(items[2].children[6].text, "圆");
    // The shape itself is a submenu, and the command ids sit on its children.
    EXPECT_EQ(items[2].children[6].children[0].id, 30007u);
    EXPECT_EQ(items[2].children[8].children[1].id, 30016u);
}

TEST_F(SpotChartInteractionTest, PeriodAndToolCommands) {
    KLineWithBars(3);
    BindAll();
    // Clears what building the view may have recorded, so only the commands below are counted.
    host.Clear();
    ui.OnCommandRange(26391);  // "2小时线": nothing
    ui.OnCommandRange(26385);  // the current period: nothing
    EXPECT_TRUE(host.requests.empty());
    // The three bars are still there, so neither command reset the view.
    EXPECT_EQ(chart.m_data.bars.size(), 3u);
    ui.OnCommandRange(26393);  // "日线": the view reset, 500 bars of period 101
    EXPECT_TRUE(chart.m_data.bars.empty());
    ASSERT_EQ(host.requests.size(), 1u);
    EXPECT_EQ(host.requests[0].kind, "history");
    EXPECT_EQ(uint32_t(host.requests[0].period.period), 101);
    // The bars were dropped, so the request starts at 0 and not behind the bars held, as an
    // earlier-bars request does.
    EXPECT_EQ(uint32_t(host.requests[0].period.start), 0u);
    EXPECT_EQ(uint32_t(host.requests[0].period.count), 500u);
    EXPECT_EQ(chart.m_data.period, 101);
    chart.m_viewMode = SPOT_VIEW_TIMESHARE;
    ui.OnCommandRange(26394);  // periods act only in the K-line view
    EXPECT_EQ(host.requests.size(), 1u);

    // The view is still time-share here, so unlike the periods the tool commands do not depend on
    // the K-line view.
    ui.OnCommandRange(30015);
    ui.OnCommandRange(30016);
    ui.OnCommandRange(29987);
    // An id outside the known ranges is ignored and leaves no entry in the log.
    ui.OnCommandRange(26380);
    EXPECT_EQ(g_log.calls, (std::vector<std::string>{"pre", "next", "create 4"}));
    EXPECT_TRUE(IsCommandReportedDisabled(26390));
    // This answer is separate from what a command does: 26391 has no effect in OnCommandRange, yet
    // it is not reported as disabled.
    EXPECT_FALSE(IsCommandReportedDisabled(26391));
    EXPECT_TRUE(IsCommandReportedDisabled(30032));
    EXPECT_FALSE(IsCommandReportedDisabled(30996));
}
