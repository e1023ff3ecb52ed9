// Geometry of the spot chart that every paint rebuilds and the mouse reads back: the tab
// strips, the all-symbols list (columns, rows, scroll thumb, hit tests), the K-line view's
// pane frames, and the two small text helpers of the read-outs. Portable: painting draws what
// these compute.
#pragma once
#include <cstdint>
#include <vector>

#include "spotchartdata.h"

// ---- tab strips
// Tabs left to right in id order, neighbours overlapping by 10 pixels.
void LayoutTabStrip(STabStrip& strip, const CRect& area);
// Selects the tab under the point (tabs tried in id order); 1 when one was hit.
int HitTestTabStrip(STabStrip& strip, int x, int y);
// The view tabs "分时走势"/"历史K线" (80 px) and the side tabs "图"/"细" (50 px); a tab
// already there keeps its place.
void BuildViewTabs(STabStrip& strip);
void BuildSidePanelTabs(STabStrip& strip);
// The tabs other than the selected one in id order, then the selected one (drawing order).
std::vector<const STabItem*> TabDrawOrder(const STabStrip& strip);

// ---- all-symbols list
extern const char* const kListColumnTitles[21];
void InitSymbolListColumns(SSymbolListData& list);
void LayoutSymbolList(SSymbolListData& list, int l, int t, int r, int b);
// Ids of the shown columns: 0..frozenColumns, then from firstScrolledColumn on, at most
// visibleColumns in all.
std::vector<int> ShownListColumns(const SSymbolListData& list);
// 1 with the column (header) or the row number (rows) under the point, else 0.
int HitTestSymbolListCell(const SSymbolListData& list, int x, int y, int* column, int* row);
// The header title of a column: the sort column gets its mark, and its colour in *colour.
CString ListHeaderTitle(const SSymbolListData& list, int column, uint32_t* colour);

// ---- K-line view
// The inner rectangle a pane frame of n divisions returns, and whether it draws its grid
// (panes under 21 px or empty do not).
CRect PaneFrameInner(int divisions, const CRect& pane, bool* drawsGrid);

struct SKLineFrame {
    bool empty = true;
    CRect outline;  // the red rectangle around the panes
    CRect barsArea;  // what the bar layout gets
    CRect klineArea, price, volume, indicator;  // the panes as framed (before their inner rects)
    CRect priceInner, volumeInner, indicatorInner;
    CRect timeAxisBand, priceScaleRect, indicatorTabsRect;
};
// The K-line view in (x, top, r, b), already reduced by the side panel and the view tabs.
SKLineFrame LayoutKLineFrame(int x, int top, int r, int b);

// ---- side panel
struct SSidePanelFrame {
    CRect outline;        // red rectangle below the header
    CRect header;         // symbol header
    CRect prevArrow, nextArrow;
    CRect card;           // quote card
    CRect cardClip;
    CRect lower;          // detail list or small charts
    CRect tabs;           // side tab strip
    int separatorY1 = 0, separatorY2 = 0;  // red lines at b - 20 and top + 315
};
SSidePanelFrame LayoutSidePanel(int x, int top, int r, int b);

// The latest ticks that fit a detail list of that height, newest first.
int DetailListRows(int height);

// ---- texts
// "%.1f" .. "%.6f" for 1 .. 6 decimals, "%.f" otherwise; a leading "." gets a "0".
CString FormatPriceByDecimals(double value, int decimals);
// The half-hour label `steps` half hours after time (HHMMSS): "HH:MM".
CString HalfHourLabel(int steps, int time);
