// The K-line view's contents: which bars are visible and where (LayoutKLineBars), the lookups
// that the read-out and the drawing tools share (ValueToY, BarAtX), the candles, volume bars,
// indicator lines and time labels of the three panes, and the read-out over them (titles,
// line values, cross-hair, data window).
#pragma once
#include <cstdint>
#include <vector>

#include "spotchartdrawlist.h"
#include "spotchartmodel.h"

// A value's row in a pane whose top shows max and bottom min, clamped to the pane; the top when
// max equals min.
int ValueToY(double value, const CRect& pane, double max, double min);

// The candle body width for a bar width; a bar width of 67 or more is capped to 65 first.
int CandleWidthFor(float* barWidth);

// Visible bars, their slots from x = left on, and the three panes' value ranges. Only left and
// right matter.
void LayoutKLineBars(CSpotChartModel& chart, int left, int top, int right, int bottom);

// The bar whose slot lies under x (x within the time axis band); an empty bar (time 0) when
// there is none. *index receives the slot when one was found under x.
SKLineBar BarAtX(const SSpotChartData& data, int x, int* index);

// Candles with the visible high and low labelled, volume bars, the panes' indicator lines and
// the time labels of the band, from what the layout left.
void DrawKLinePanes(CChartDrawList& out, const SSpotChartData& data, const CRect& price, const CRect& volume,
                    const CRect& indicator, const CRect& band);

// One 15-pixel row of a data window: label left in cyan, value right in its colour.
struct SReadoutRow {
    CString label;
    CString value;
    uint32_t colour = CHART_CYAN;
};

// "name[code] " and the pane's title.
CString KLinePaneTitle(const SSpotChartData& data, int pane);
// The twenty rows of the K-line data window for a bar.
std::vector<SReadoutRow> KLineDataWindowRows(const SKLineBar& bar, int decimals);
// Title lines over the three panes and, with the cross-hair on, the line values of the bar
// under mouse.x, the cross-hair and the data window.
void DrawKLineReadout(CChartDrawList& out, const SSpotChartData& data, bool crossHairOn, POINT mouse,
                      const TextMeasure& measure);

// Draws rows of a data window: black box with a grey border, rows of 15 pixels.
void DrawDataWindow(CChartDrawList& out, const CRect& box, const std::vector<SReadoutRow>& rows);
