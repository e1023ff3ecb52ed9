// Everything the spot chart shows: the current symbol with its quote card, ticks, time-share
// minutes and K-line bars with their indicator panes and view values (SSpotChartData), and the
// all-symbols list with its market tabs (SSymbolListData). Prices, volumes and amounts are
// floats already scaled (wire integer / 10^decimals, volumes and ratios / 100); times are
// yyyyMMddHHmmss. UI thread only; the handlers hold the chart's lock around their updates.
#pragma once
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <vector>

#include "afxgeom.h"
#include "afxstr.h"
#include "quotecatalog.h"
#include "spotquotedate.h"

// The value the panes store for "no value".
constexpr float kNoLineValue = 2147483648.0f;

struct SDepthLevel {
    float bidPrice = 0, bidVolume = 0, askPrice = 0, askVolume = 0;
};

struct SSpotQuoteCard {
    float entrustRatio = 0;
    float entrustDiff = 0;
    int depthCount = 5;
    SDepthLevel levels[5];
    float last = 0, average = 0, change = 0, open = 0, changePercent = 0, high = 0;
    float currentVolume = 0, low = 0, totalVolume = 0, volumeRatio = 0, amount = 0;
    float turnoverRate = 0, prevClose = 0, refPrice = 0, innerVolume = 0, outerVolume = 0;
};

struct SKLineBar {
    int64_t time = 0;
    float open = 0, close = 0, high = 0, low = 0;
    float average = 0, turnoverRate = 0, prevClose = 0, amount = 0, volume = 0;
    float dayAmountSeen = 0, dayVolumeSeen = 0;
    std::map<CString, std::vector<float>> lineValues;  // five floats per pane name
};

struct SMinutePoint {
    uint32_t date = 0;
    int64_t time = 0;
    float price = 0, volume = 0, stock = 0, average = 0, reference = 0;
    float x = 0, priceY = 0, averageY = 0, volumeY = 0;
};

// Far more rows than any detail list draws (15 pixels a row).
constexpr size_t kMaxTickRows = 20000;

struct STickRow {
    uint32_t date = 0;
    int64_t time = 0;
    uint8_t side = 0;
    float price = 0, volume = 0;
};

struct SIndicatorPane {
    SIndicatorPane();
    CRect rect;
    int lineCount = 0;
    int paramCount = 0;
    int params[5] = {};
    CString lineNames[5];
    int lineStyles[5] = {};
    CString title;
    float valueMax = 0, valueMin = 0;
    uint32_t lineColours[5];
};

struct SIndicatorTab {
    int enabled = 0;
    int id = 0;
    CString text;
    CRect rect;
};

struct STabItem {
    CRect rect;
    CString text;
    uint16_t id = 0;
    int width = 0;
};

struct STabStrip {
    CRect area;
    int selected = 0;
    std::map<int, STabItem> items;
};

struct STimeShareScale {
    float priceMax = 0, priceMin = 0, reference = 0, volumeMax = 0, volumeMin = 0;
};

// One screen slot of a visible bar (filled by the K-line layout): the candle's left edge and
// the time key of the bar standing there, 0 for an empty slot.
struct SBarSlot {
    int x = 0;
    int64_t time = 0;
};
static_assert(sizeof(SBarSlot) == 16, "a bar slot is 16 bytes");

struct SListCell {
    CString text;
    uint32_t colour = 0;
    int alignment = 2;
};

struct SSymbolRow {
    CRect rect;
    int number = 0;
    int height = 18;
    std::map<int, SListCell> cells;
    SQuoteChannelBlock channelBlock{};
};

struct SListColumn {
    CString title;
    uint32_t colour = 0xFF00FFFFu;
    int width = 0;
    int alignment = 2;
    CRect rect;
};

struct SSpotChartData {
    SSpotChartData();

    // K-line view values.
    CRect klineArea, timeAxisBand, priceScaleRect, indicatorTabsRect;
    float barWidth = 10.0f;
    int candleWidth = 6;
    int visibleBars = 0;
    int64_t firstBarTime = 0;
    std::unique_ptr<SBarSlot[]> barSlots;
    int barSlotCapacity = 0;
    int indicatorId = 0;
    int period = 1;

    std::vector<CString> paneNames;
    std::map<CString, SIndicatorPane> panes;
    std::map<int64_t, SKLineBar> bars;
    std::map<int64_t, int> barIndexByTime;
    std::vector<SIndicatorTab> indicatorTabs;
    CRect tsPriceRect, tsVolumeRect, tsScaleRect;
    STimeShareScale tsScale;
    std::map<int64_t, SMinutePoint> minutes;
    CRect headerRect, prevArrowRect, nextArrowRect;
    SSpotQuoteCard quote;
    std::deque<STickRow> ticks;  // oldest first, at most kMaxTickRows (AddTick drops the oldest)
    SCatalogItem symbol;
    STabStrip sidePanelTabs, viewTabs;

    void ResetChartView();
    void ResetChartData();
    void ResetQuoteCard();
    void ClearQuoteCard();
    void ClearTicks() { ticks.clear(); }
    // Appends a tick row; past kMaxTickRows the oldest goes. A symbol's dealing pushes come all
    // day long, and nothing but a symbol change empties the list.
    void AddTick(const STickRow& row) {
        ticks.push_back(row);
        while (ticks.size() > kMaxTickRows) ticks.pop_front();
    }
    void ClearTimeShare();
    void ClearSymbol();
    // The pane of that name, inserted with the defaults when missing.
    SIndicatorPane& Pane(const CString& name) { return panes[name]; }
    // Both act only while there are exactly three pane names and the index is below 3.
    void SetPaneRect(int index, const CRect& rect);
    void GetPaneRange(int index, float* valueMax, float* valueMin);
};

struct SSymbolListData {
    CRect listRect;
    int dragState = 0;
    CRect columnHeaderRect;
    int sortColumn = 0;
    int sortOrder = 0;
    int headerHeight = 0;
    int visibleColumns = 0;
    int firstScrolledColumn = 0;
    int frozenColumns = 0;
    int columnExtraWidth = 0;
    std::map<int, SListColumn> columns;
    CRect rowsRect;
    int selectedRow = 0;
    uint16_t pageStart = 1;
    int visibleRowCount = 0;
    int rowHeight = 18;
    std::map<int, SSymbolRow> rows;
    STabStrip marketTabs;
    CRect scrollTrackRect;
    int scrollArrowWidth = 0;
    int scrollThumbStart = 0;
    int scrollThumbEnd = 0;
    int scrollColumnsShown = 0;
    int scrollRange = 0;

    void ResetSymbolRows();
    void ResetSymbolList();
};
