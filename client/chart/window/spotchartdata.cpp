/*
 * Puts the chart and symbol list data back to their starting values, in pieces that a change of
 * symbol, period or market can combine. The narrow resets leave neighbouring state alone, so
 * callers pick exactly what must go.
 */
#include "spotchartdata.h"

SIndicatorPane::SIndicatorPane()
    : lineColours{0xFFFFFFFFu, 0xFFFFFF00u, 0xFFFF00FFu, 0xFF00FF00u, 0xFF00FFFFu} {}

SSpotChartData::SSpotChartData() {
    ClearQuoteCard();
    ResetChartView();
}

// Also sets the period back to 1, so a caller that wants another must set it afterwards.
void SSpotChartData::ResetChartView() {
    bars.clear();
    panes.clear();
    barIndexByTime.clear();
    barWidth = 10.0f;
    candleWidth = 6;
    visibleBars = 0;
    firstBarTime = 0;
    barSlots.reset();
    barSlotCapacity = 0;
    period = 1;
}

void SSpotChartData::ResetChartData() {
    ResetChartView();
    ClearTimeShare();
    ResetQuoteCard();
    ClearTicks();
    ClearSymbol();
}

// Three prices outlive the reset; ClearQuoteCard drops them too.
void SSpotChartData::ResetQuoteCard() {
    const float open = quote.open, prevClose = quote.prevClose, refPrice = quote.refPrice;
    quote = SSpotQuoteCard();
    quote.open = open;
    quote.prevClose = prevClose;
    quote.refPrice = refPrice;
}

void SSpotChartData::ClearQuoteCard() { quote = SSpotQuoteCard(); }

void SSpotChartData::ClearTimeShare() {
    tsScale = STimeShareScale();
    minutes.clear();
}

void SSpotChartData::ClearSymbol() { symbol = SCatalogItem(); symbol.volumeUnit = 0; }

void SSpotChartData::SetPaneRect(int index, const CRect& rect) {
    if (paneNames.size() != 3 || index < 0 || index > 2) return;
    Pane(paneNames[index]).rect = rect;
}

// When the guard fails both outputs stay untouched, so the caller must initialise them.
void SSpotChartData::GetPaneRange(int index, float* valueMax, float* valueMin) {
    if (paneNames.size() != 3 || index < 0 || index > 2) return;
    const SIndicatorPane& pane = Pane(paneNames[index]);
    *valueMax = pane.valueMax;
    *valueMin = pane.valueMin;
}

// Keeps the market tab and the sorting, which ResetSymbolList also resets.
void SSymbolListData::ResetSymbolRows() {
    selectedRow = 0;
    pageStart = 1;
    visibleRowCount = 0;
    rowHeight = 18;
    rows.clear();
}

void SSymbolListData::ResetSymbolList() {
    listRect = CRect();
    dragState = 0;
    sortColumn = 0;
    sortOrder = 0;
    firstScrolledColumn = 0;
    ResetSymbolRows();
    marketTabs.selected = 0;
    scrollThumbStart = 0;
    scrollThumbEnd = 0;
    scrollColumnsShown = 0;
    scrollRange = 0;
}
