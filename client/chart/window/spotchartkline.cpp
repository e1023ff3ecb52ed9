// K-line layout, lookups, pane contents and read-out.
#include "spotchartkline.h"

#include <cmath>
#include <iterator>

#include "quoteformat.h"
#include "spotchartlayout.h"

namespace {

// A pane is found by its name, and the lookup works only while exactly three pane names are set.
// Null means no such pane, so callers test the result before using its range or lines.
const SIndicatorPane* PaneAt(const SSpotChartData& data, size_t i) {
    if (data.paneNames.size() != 3 || i >= 3) return nullptr;
    auto it = data.panes.find(data.paneNames[i]);
    return it == data.panes.end() ? nullptr : &it->second;
}

// Value k of the bar's line values for a pane, or the "no value" marker.
float LineValue(const SKLineBar& bar, const CString& pane, int k) {
    // Missing panes and line numbers out of range give the marker instead of a fault, so a bar
    // whose indicator values are absent can still be drawn.
    auto it = bar.lineValues.find(pane);
    if (it == bar.lineValues.end() || k < 0 || k >= static_cast<int>(it->second.size())) return kNoLineValue;
    return it->second[k];
}

CString Fixed2(double v) {
    CString s;
    s.Format("%.2f", v);
    return s;
}

// The high or low label with its pointer: right of the candle when the pane leaves 60 pixels,
// else left of it.
void PriceLabel(CChartDrawList& out, const CRect& pane, int cx, int y, double value, bool high) {
    // The label hangs inward, because the pane's maximum sits on its top row and its minimum on
    // its bottom row. A high label starts one row above y and runs down; a low label occupies y -
    // 16 to y - 1.
    const bool right = pane.right - cx >= 60;
    const int dx = right ? 15 : -15;
    out.Line(CHART_WHITE, cx, y, cx + dx, high ? y + 5 : y - 5);
    const int boxY = high ? y - 1 : y - 16;
    if (right)
        out.Text(Fixed2(value), CHART_WHITE, TEXT_NEAR, cx + 15, boxY, 60, 15, 10);
    else
        out.Text(Fixed2(value), CHART_WHITE, TEXT_FAR, cx - 75, boxY, 60, 15, 10);
}

}  // namespace

// Linear scaling measured up from the bottom. With a pane from 100 to 300 and a range of 10 to 20,
// the value 12.5 gives an offset of 0.25 * 200 = 50 and so row 250.
int ValueToY(double value, const CRect& pane, double max, double min) {
    if (max == min) return pane.top;
    double offset = (value - min) / (max - min) * (pane.bottom - pane.top);
    // Far-off values (the "no value" marker among them) are clamped before the conversion.
    if (!(offset == offset)) offset = 0;
    // Converting a double outside the int range is undefined, so the offset is limited first. 1e9
    // still fits an int and lies far outside a pane, so the final clamp gives the same edge row.
    if (offset > 1e9) offset = 1e9;
    if (offset < -1e9) offset = -1e9;
    int y = pane.bottom - static_cast<int>(offset);
    if (y < pane.top) y = pane.top;
    if (y > pane.bottom) y = pane.bottom;
    return y;
}

// Besides returning the body width this may lower the caller's bar width, so pass the stored width
// and read it again afterwards.
int CandleWidthFor(float* barWidth) {
    const int w = static_cast<int>(*barWidth);
    if (w >= 67) {
        *barWidth = 65.0f;
        return 61;
    }
    // The body takes about three quarters of the slot and leaves the rest as a gap: a width of 40
    // gives 40 / 1.3 = 30.
    if (w >= 21) return static_cast<int>(*barWidth / 1.3);
    if (w >= 18) return 15;
    if (w >= 15) return 13;
    if (w >= 13) return 11;
    if (w >= 11) return 9;
    if (w >= 9) return 4;
    if (w >= 6) return 5;
    if (w >= 3) return 3;
    return 1;
}

void LayoutKLineBars(CSpotChartModel& chart, int left, int /*top*/, int right, int /*bottom*/) {
    SSpotChartData& d = chart.m_data;
    if (!d.bars.empty()) {
        const int n = static_cast<int>((right - left) / d.barWidth);
        // An area narrower than one bar clears the visible state and returns without touching the
        // slots or the pane ranges. Drawing and lookups treat zero visible bars as nothing to
        // show.
        if (n <= 0) {
            d.firstBarTime = 0;
            d.visibleBars = 0;
            return;
        }
        // The slot array grows but does not shrink. Old contents need not be copied, because the
        // loop below rewrites all n slots.
        if (d.barSlotCapacity < n) {
            d.barSlots.reset(new SBarSlot[n]());
            d.barSlotCapacity = n;
        }
        d.visibleBars = n;
        // This must come before the slots are placed, since it can cap the bar width that their x
        // positions are computed from.
        d.candleWidth = CandleWidthFor(&d.barWidth);

        if (d.bars.size() > static_cast<size_t>(n)) {
            // The start of the last full page is the latest allowed first bar: with 500 bars and
            // room for 120 it is the bar at index 380. An earlier start, reached by scrolling
            // back, is kept.
            auto newest = std::prev(d.bars.end(), n);
            if (d.firstBarTime == 0 || d.firstBarTime > newest->first) d.firstBarTime = newest->first;
        } else {
            // All the bars fit, so any scroll position is dropped and the view starts at the
            // oldest bar.
            d.firstBarTime = d.bars.begin()->first;
        }
        d.barIndexByTime.clear();
        auto it = d.bars.find(d.firstBarTime);
        for (int i = 0; i < n; ++i) {
            SBarSlot& slot = d.barSlots[i];
            // Each x is computed from the left edge, not from the previous slot, so truncation
            // does not add up: a width of 7.5 gives offsets 0, 7, 15, 22.
            slot.x = left + static_cast<int>(i * d.barWidth);
            // Time 0 marks a slot with no bar, as happens to the right of the newest bar. Such
            // slots stay out of the time index.
            slot.time = 0;
            if (it != d.bars.end()) {
                slot.time = it->first;
                ++it;
            }
            if (slot.time != 0) d.barIndexByTime[slot.time] = i;
        }
    }
    // The ranges are recomputed last, once the first bar and the visible count are settled. This
    // also runs when there are no bars at all.
    chart.RecomputePaneRanges();
}

// Both edges of the band count as inside. The index is left untouched when x misses the band or
// nothing is laid out, so callers should preset it, as the read-out does with -1.
SKLineBar BarAtX(const SSpotChartData& data, int x, int* index) {
    SKLineBar none;
    if (x < data.timeAxisBand.left || x > data.timeAxisBand.right || data.visibleBars <= 0 || data.firstBarTime == 0 ||
        data.bars.empty())
        return none;
    // With the band starting at 100 and bars 8 wide, x = 130 gives 30 / 8 = 3.75, slot 3.
    // Positions beyond the last slot are pulled back to it.
    int i = static_cast<int>((x - data.timeAxisBand.left) / data.barWidth);
    if (i >= data.visibleBars) i = data.visibleBars - 1;
    if (index) *index = i;
    if (i < 0 || i >= data.barSlotCapacity || !data.barSlots) return none;
    auto it = data.bars.find(data.barSlots[i].time);
    return it == data.bars.end() ? none : it->second;
}

void DrawKLinePanes(CChartDrawList& out, const SSpotChartData& data, const CRect& price, const CRect& volume,
                    const CRect& indicator, const CRect& band) {
    // Slots are read by index below, so the capacity must cover the visible count. Without a
    // finished layout nothing is drawn.
    if (price.Width() <= 0 || price.Height() <= 0 || data.bars.empty() || data.visibleBars < 1 ||
        data.firstBarTime == 0 || data.barSlotCapacity < data.visibleBars || !data.barSlots)
        return;
    auto it = data.bars.find(data.firstBarTime);
    if (it == data.bars.end()) return;

    const SIndicatorPane* panes[3] = {PaneAt(data, 0), PaneAt(data, 1), PaneAt(data, 2)};
    const CRect rects[3] = {price, volume, indicator};
    const float priceMax = panes[0] ? panes[0]->valueMax : 0, priceMin = panes[0] ? panes[0]->valueMin : 0;
    const float volumeMax = panes[1] ? panes[1]->valueMax : 0, volumeMin = panes[1] ? panes[1]->valueMin : 0;
    // Time labels are about 100 pixels apart: bars 8 wide give a step of 12, so a label every 96
    // pixels. The minimum of 1 keeps the modulo below from dividing by zero.
    int step = static_cast<int>(100 / data.barWidth);
    if (step < 1) step = 1;
    const int cw = data.candleWidth;
    bool highPlaced = false, lowPlaced = false;
    // The previous value and x of up to five lines in each pane, from which line segments are
    // joined. Starting from the marker means the first bar draws no segment.
    float recorded[3][5], recordedX[3][5] = {};
    for (auto& pane : recorded)
        for (float& v : pane) v = kNoLineValue;

    // The map iterator and the slot number advance together from the first visible bar, which
    // matches how the layout filled the slots.
    for (int i = 0; i < data.visibleBars && it != data.bars.end(); ++i, ++it) {
        const SKLineBar& bar = it->second;
        const int x = data.barSlots[i].x, cx = x + cw / 2;
        const bool rising = bar.close >= bar.open;
        const uint32_t colour = rising ? CHART_RED : CHART_CYAN;

        // Candle.
        const int yOpen = ValueToY(bar.open, price, priceMax, priceMin);
        const int yClose = ValueToY(bar.close, price, priceMax, priceMin);
        // Rows grow downward, so a smaller close row means a rise, drawn hollow; a fall is filled.
        // When both prices land on one row a flat line keeps the candle visible.
        if (yClose < yOpen)
            out.Rect(colour, x, yClose, cw, yOpen - yClose);
        else if (yClose > yOpen)
            out.Fill(colour, x, yOpen, cw, yClose - yOpen);
        else
            out.Line(colour, x, yOpen, x + cw, yOpen);
        const int bodyTop = yOpen < yClose ? yOpen : yClose, bodyBottom = yOpen < yClose ? yClose : yOpen;
        const int yHigh = ValueToY(bar.high, price, priceMax, priceMin);
        const int yLow = ValueToY(bar.low, price, priceMax, priceMin);
        out.Line(colour, cx, yHigh, cx, bodyTop - 1);
        out.Line(colour, cx, yLow, cx, bodyBottom + 1);
        // Each label is placed once, on the first visible bar that reaches the extreme, and later
        // bars with an equal high or low get none. The comparison is exact, so the pane's range
        // must hold the bars' own values.
        if (!(highPlaced && lowPlaced) && !(bar.high == priceMax && highPlaced) && !(bar.low == priceMin && lowPlaced)) {
            if (bar.high == priceMax) {
                PriceLabel(out, price, cx, yHigh, priceMax, true);
                highPlaced = true;
            } else if (bar.low == priceMin) {
                PriceLabel(out, price, cx, yLow, priceMin, false);
                lowPlaced = true;
            }
        }

        // Volume bar.
        int yVolume = ValueToY(bar.volume, volume, volumeMax, volumeMin);
        // Keeps the bar at least one pixel high, since its foot is at bottom - 2, so a tiny volume
        // still shows.
        if (yVolume > volume.bottom - 3) yVolume = volume.bottom - 3;
        if (rising)
            out.Rect(CHART_RED, x, yVolume, cw, volume.bottom - 2 - yVolume);
        else
            out.Fill(CHART_CYAN, x, yVolume, cw, volume.bottom - 2 - yVolume);

        // Time label.
        if (i % step == 0) {
            out.Line(CHART_RED, cx, band.top, cx, band.top + 3);
            out.Text(FormatDateTime(bar.time, 0), CHART_LIGHT_GREY, TEXT_CENTRE, cx - 50, band.top + 3, 100, 15);
        }

        // Indicator lines.
        for (int j = 0; j < 3; ++j) {
            const SIndicatorPane* pane = panes[j];
            if (!pane) continue;
            const CString& name = data.paneNames[j];
            for (int k = 0; k < pane->lineCount && k < 5; ++k) {
                const float v = LineValue(bar, name, k);
                if (pane->lineStyles[k] == 0) {
                    // A segment needs a value at both ends, so a bar without one leaves a gap in
                    // the line instead of a stroke to the pane's edge.
                    if (i > 0 && recorded[j][k] != kNoLineValue && v != kNoLineValue)
                        out.Line(pane->lineColours[k], recordedX[j][k] + cw / 2,
                                 ValueToY(recorded[j][k], rects[j], pane->valueMax, pane->valueMin), cx,
                                 ValueToY(v, rects[j], pane->valueMax, pane->valueMin));
                    recorded[j][k] = v;
                    recordedX[j][k] = x;
                } else if (pane->lineStyles[k] == 1 && v != kNoLineValue) {
                    // Style 1 draws a vertical stick from the zero row. When zero lies outside the
                    // pane's range the row is clamped, so the sticks start at the pane's edge.
                    const int yZero = ValueToY(0, rects[j], pane->valueMax, pane->valueMin);
                    const int yValue = ValueToY(v, rects[j], pane->valueMax, pane->valueMin);
                    out.Line(yValue <= yZero ? CHART_RED : CHART_GREEN, cx, yZero, cx, yValue);
                }
            }
        }
    }
}

CString KLinePaneTitle(const SSpotChartData& data, int pane) {
    const SIndicatorPane* p = PaneAt(data, pane);
    return data.symbol.name + "[" + data.symbol.code + "] " + (p ? p->title : CString());
}

// The two time rows come first, then nine figures of two rows each, label above value: 2 + 9 * 2 =
// 20. Adding a figure means enlarging the vector as well.
std::vector<SReadoutRow> KLineDataWindowRows(const SKLineBar& bar, int decimals) {
    std::vector<SReadoutRow> rows(20);
    rows[0] = {"时间", FormatDateTime(bar.time, 0), CHART_CYAN};
    rows[1] = {"", FormatDateTime(bar.time, 1), CHART_CYAN};
    struct {
        const char* label;
        CString value;
        uint32_t colour;
    } const figures[] = {
        {"开盘价", FormatPriceByDecimals(bar.open, decimals), ColourAgainst(bar.open, bar.prevClose)},
        {"最高价", FormatPriceByDecimals(bar.high, decimals), ColourAgainst(bar.high, bar.prevClose)},
        {"最低价", FormatPriceByDecimals(bar.low, decimals), ColourAgainst(bar.low, bar.prevClose)},
        {"收盘价", FormatPriceByDecimals(bar.close, decimals), ColourAgainst(bar.close, bar.prevClose)},
        {"均价", FormatPriceByDecimals(bar.average, decimals), ColourAgainst(bar.average, bar.prevClose)},
        {"换手率", FormatPriceByDecimals(bar.turnoverRate, 3), CHART_FIGURE_YELLOW},
        {"涨幅", FormatPriceByDecimals(bar.close - bar.prevClose, 3), ColourBySign(bar.close - bar.prevClose, 1e-8)},
        {"成交量", FormatPriceByDecimals(bar.volume, 2), CHART_FIGURE_YELLOW},
        {"成交额", FormatPriceByDecimals(bar.amount, 0), CHART_FIGURE_YELLOW},
    };
    int r = 2;
    for (const auto& f : figures) {
        rows[r++].label = f.label;
        rows[r].value = f.value;
        rows[r++].colour = f.colour;
    }
    return rows;
}

// The black fill goes first to cover what was drawn beneath. Rows are not cut off at the box, so
// the caller must make it tall enough.
void DrawDataWindow(CChartDrawList& out, const CRect& box, const std::vector<SReadoutRow>& rows) {
    out.Fill(CHART_BLACK, box.left, box.top, box.Width(), box.Height());
    out.Rect(CHART_FRAME_GREY, box.left, box.top, box.Width(), box.Height());
    for (size_t r = 0; r < rows.size(); ++r) {
        const float y = box.top + 15.0f * r;
        if (!rows[r].label.IsEmpty()) out.Text(rows[r].label, CHART_CYAN, TEXT_NEAR, box.left, y, box.Width(), 15);
        if (!rows[r].value.IsEmpty()) out.Text(rows[r].value, rows[r].colour, TEXT_FAR, box.left, y, box.Width(), 15);
    }
}

void DrawKLineReadout(CChartDrawList& out, const SSpotChartData& data, bool crossHairOn, POINT mouse,
                      const TextMeasure& measure) {
    if (data.paneNames.size() != 3) return;
    int runningX[3];
    for (int i = 0; i < 3; ++i) {
        const SIndicatorPane* pane = PaneAt(data, i);
        const CRect rect = pane ? pane->rect : CRect();
        const CString title = KLinePaneTitle(data, i);
        out.Text(title, CHART_YELLOW, TEXT_NEAR, rect.left, rect.top - 18, rect.Width(), 18);
        // Line values continue after the title, so each pane keeps its own running x, advanced by
        // the measured text width plus a gap of 5.
        runningX[i] = rect.left + measure(title, 9) + 5;
    }
    if (!crossHairOn) return;
    int index = -1;
    const SKLineBar bar = BarAtX(data, mouse.x, &index);
    // A slot without a bar returns time 0, in which case the titles stay but no values, cross-hair
    // or data window are drawn.
    if (bar.time == 0 || index < 0 || index >= data.visibleBars || index >= data.barSlotCapacity) return;

    for (int i = 0; i < 3; ++i) {
        const SIndicatorPane* pane = PaneAt(data, i);
        if (!pane) continue;
        for (int j = 0; j < pane->lineCount && j < 5; ++j) {
            // The first line of the volume pane is left out of the values; the remaining lines
            // close up.
            if (i == 1 && j == 0) continue;
            CString text;
            text.Format("%s=%.2f ", static_cast<const char*>(pane->lineNames[j]),
                        static_cast<double>(LineValue(bar, data.paneNames[i], j)));
            out.Text(text, pane->lineColours[j], TEXT_NEAR, runningX[i], pane->rect.top - 18,
                     pane->rect.right - runningX[i], 18);
            runningX[i] += measure(text, 9) + 5;
        }
    }

    // The cross-hair snaps to the candle's centre and, below, to the row of its close, so the
    // mouse's own y has no effect.
    const int x = data.barSlots[index].x + data.candleWidth / 2;
    for (int i = 0; i < 3; ++i)
        if (const SIndicatorPane* pane = PaneAt(data, i)) out.Line(CHART_WHITE, x, pane->rect.top, x, pane->rect.bottom);
    if (const SIndicatorPane* price = PaneAt(data, 0)) {
        const int y = ValueToY(bar.close, price->rect, price->valueMax, price->valueMin);
        out.Line(CHART_WHITE, price->rect.left, y, price->rect.right, y);
    }

    // The data window lies over the price scale and is 300 high, exactly twenty rows of 15.
    const CRect box(data.priceScaleRect.left, data.priceScaleRect.top, data.priceScaleRect.right,
                    data.priceScaleRect.top + 300);
    DrawDataWindow(out, box, KLineDataWindowRows(bar, data.symbol.decimals));
}
