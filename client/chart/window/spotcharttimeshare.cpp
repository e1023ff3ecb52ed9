// Time-share grids, point layout, lines and read-out.
#include "spotcharttimeshare.h"

#include <cmath>

#include "quoteformat.h"
#include "spotchartlayout.h"

namespace {

// Draws the time-share chart from the stored scale and maps between minutes and pixels. The grid
// functions return the rectangle that ends on their last line, and LayoutTimeSharePoints uses such
// rectangles to write screen coordinates into the minutes. DrawTimeShareLines and the read-out
// only read those coordinates, so the scale must be computed first, then the points laid out, then
// the lines drawn. Total trading minutes set the horizontal spacing throughout, and with none of
// them there are no half-hour lines, points or read-out.
struct SMargins {
    int left, top, right, bottom;
};

int TradingMinutes(const CSpotChartModel& chart) {
    int count = 0, total = 0;
    chart.GetTradingMinutes(&count, &total);
    return total;
}

CString Fixed2(double v) {
    CString s;
    s.Format("%.2f", v);
    return s;
}

// A range whose ends agree to four decimals is widened so the grid has a height.
void WidenFlatRange(float* max, float* min, float reference) {
    if (std::llround(*max * 10000.0) != std::llround(*min * 10000.0)) return;
    // A flat range on the reference gets 3 either side, so 10 becomes 7 to 13. Elsewhere it is
    // centred on the reference at twice the distance: a flat 12 with reference 10 becomes 6 to 14.
    if (std::llround(reference * 10000.0) == std::llround(*max * 10000.0)) {
        *max += 3;
        *min -= 3;
    } else {
        const float distance = std::fabs(*max - reference);
        *max = reference + 2 * distance;
        *min = reference - 2 * distance;
    }
    // Widening can push the low end below zero, as 2 with reference 2 gives -1 to 5; the floor
    // makes that 0.01 to 5.
    if (*min <= 1e-7f) *min = 0.01f;
    if (!(*max > *min)) *max = *min + 1;
}

void HalfHourLines(CChartDrawList& out, const CRect& grid, int lastY, int totalMinutes) {
    if (totalMinutes <= 0) return;
    // The width is made a float before dividing, since whole numbers would lose pixels: 500 pixels
    // over 240 minutes give 62.5 per half hour, not 60.
    const float step = static_cast<float>(grid.Width()) / totalMinutes * 30;
    // Only inner lines are drawn, because the callers draw the grid's edges: 240 minutes give 7
    // lines. TimeShareHalfHourLabels uses the same bounds, so change both together.
    for (int i = 1; i <= totalMinutes / 30 - 1; ++i)
        out.DashedLine(CHART_RED, grid.left + i * step, grid.top, grid.left + i * step, lastY);
}

}  // namespace

// Walks the half hours while h counts those since the current session opened. For 93000 to 113000
// and 130000 to 150000, 240 minutes in all, the fourth step reaches the first session's end and
// becomes the joint 11:30 and 13:00 label; h restarts, and steps five to seven give 13:30, 14:00
// and 14:30.
std::vector<CString> TimeShareHalfHourLabels(const SCatalogItem& symbol, int totalMinutes) {
    std::vector<CString> labels;
    const int periods = symbol.segmentCount > 20 ? 20 : symbol.segmentCount;
    if (symbol.code.IsEmpty() || periods == 0) return labels;
    int period = 0, h = 0;
    for (int i = 1; i <= totalMinutes / 30 - 1; ++i) {
        ++h;
        const int start = symbol.segments[period].first, end = symbol.segments[period].second;
        // Seconds play no part: the session ends where the labels agree.
        if (HalfHourLabel(h, start) == HalfHourLabel(0, end) && period + 1 < periods) {
            ++period;
            labels.push_back(HalfHourLabel(0, end) + "/" + HalfHourLabel(0, symbol.segments[period].first));
            h = 0;
        } else {
            labels.push_back(HalfHourLabel(h, start));
        }
    }
    return labels;
}

CRect DrawTimeSharePriceGrid(CChartDrawList& out, const CSpotChartModel& chart, bool smallChart, const CRect& area) {
    const SMargins m = smallChart ? SMargins{40, 15, 5, 5} : SMargins{80, 20, 60, 20};
    const CRect grid(area.left + m.left, area.top + m.top, area.right - m.right, area.bottom - m.bottom);
    if (grid.Width() <= 0 || grid.Height() <= 0) return grid;
    const STimeShareScale& s = chart.m_data.tsScale;
    float max = s.priceMax, min = s.priceMin;
    const float reference = s.reference;
    // Works on local copies, so the stored scale is not changed by drawing.
    WidenFlatRange(&max, &min, reference);
    const float range = max - min, height = static_cast<float>(grid.Height());

    int lines = smallChart ? 7 : 13;
    float step = range / (lines - 1), pixelStep = height / range * step;
    if (pixelStep < 20) {
        lines = 7;
        step = range / 6;
        pixelStep = height / range * step;
    }
    for (int k = 0; k < lines; ++k) {
        const float value = max - k * step, y = grid.top + k * pixelStep;
        const uint32_t colour = ColourAgainst(value, reference);
        out.Line(CHART_RED, grid.left, y, grid.right, y);
        out.Text(Fixed2(value), colour, TEXT_FAR, grid.left - m.left, y - 15, m.left, 15);
        // Without a reference there is no change to show.
        if (!smallChart && reference != 0) {
            CString percent;
            percent.Format("%.2f%%", (value - reference) * 100 / reference);
            out.Text(percent, colour, TEXT_NEAR, grid.right, y - 15, m.right, 15);
        }
    }
    // The bottom comes from the last line drawn, so the side lines, the dashed lines and the
    // returned rectangle end together.
    const int lastY = static_cast<int>(grid.top + (lines - 1) * pixelStep);
    out.Line(CHART_RED, grid.left, grid.top, grid.left, lastY);
    out.Line(CHART_RED, grid.right, grid.top, grid.right, lastY);
    HalfHourLines(out, grid, lastY, TradingMinutes(chart));
    const int yRef = grid.top + static_cast<int>((max - reference) / range * height);
    out.Line(CHART_RED, grid.left, yRef, grid.right, yRef, 2);
    // Grid labels sit above their lines, so this one goes below its line and does not cover the
    // label of a grid line at the same height.
    out.Text(Fixed2(reference), CHART_WHITE, TEXT_FAR, grid.left - m.left, yRef, m.left, 15);
    return CRect(grid.left, grid.top, grid.right, lastY);
}

CRect DrawTimeShareVolumeGrid(CChartDrawList& out, const CSpotChartModel& chart, bool smallChart, const CRect& area) {
    const SMargins m = smallChart ? SMargins{40, 15, 5, 5} : SMargins{80, 20, 60, 25};
    const CRect grid(area.left + m.left, area.top + m.top, area.right - m.right, area.bottom - m.bottom);
    if (grid.Width() <= 0 || grid.Height() <= 0) return grid;
    const STimeShareScale& s = chart.m_data.tsScale;
    const float max = s.volumeMax, min = s.volumeMin, range = max - min, height = static_cast<float>(grid.Height());
    const int lines = smallChart ? 3 : 5;
    float lastY = grid.top;
    for (int k = 0; k < lines; ++k) {
        const float y = grid.top + k * height / (lines - 1);
        out.Line(CHART_RED, grid.left, y, grid.right, y);
        out.Text(Fixed2(max - k * range / (lines - 1)), CHART_TS_YELLOW, TEXT_FAR, grid.left - m.left, y - 15, m.left,
                 15);
        lastY = y;
    }
    const int bottom = static_cast<int>(lastY);
    out.Line(CHART_RED, grid.left, grid.top, grid.left, bottom);
    out.Line(CHART_RED, grid.right, grid.top, grid.right, bottom);

    int periods = 0, total = 0;
    chart.GetTradingMinutes(&periods, &total);
    const SCatalogItem& symbol = chart.m_data.symbol;
    if (!smallChart) {
        const CString first = periods > 0 ? HalfHourLabel(0, symbol.segments[0].first) : CString();
        const CString last = periods > 0 ? HalfHourLabel(0, symbol.segments[periods - 1].second) : CString();
        // The box is 120 wide and starts 60 to the left, which centres the text on the grid's
        // edge; the half-hour labels use the same offset.
        out.Text(first, CHART_TS_YELLOW, TEXT_CENTRE, grid.left - 60, bottom, 120, 15);
        out.Text(last, CHART_TS_YELLOW, TEXT_CENTRE, grid.right - 60, bottom, 120, 15);
    }
    HalfHourLines(out, grid, bottom, total);
    if (!smallChart && total > 0) {
        const float step = static_cast<float>(grid.Width()) / total * 30;
        const std::vector<CString> labels = TimeShareHalfHourLabels(symbol, total);
        // Label 0 belongs to the first inner line, one step in from the left edge, hence i + 1.
        for (size_t i = 0; i < labels.size(); ++i)
            out.Text(labels[i], CHART_TS_YELLOW, TEXT_CENTRE, grid.left + (i + 1) * step - 60, bottom, 120, 15);
    }
    if (range != 0) {
        // Gives half the height because the volume scale starts at 0: a maximum and range of 1000
        // give 500 / 1000.
        const int yMiddle = grid.top + static_cast<int>((max - range / 2) / range * height);
        out.Line(CHART_GREEN, grid.left, yMiddle, grid.right, yMiddle);
    }
    return CRect(grid.left, grid.top, grid.right, bottom);
}

void LayoutTimeSharePoints(CSpotChartModel& chart, const CRect& price, int volumeTop, int volumeBottom) {
    // A symbol without trading sessions has no minute width: its pushed minutes are not laid out.
    const int total = TradingMinutes(chart);
    if (total <= 0) return;
    const STimeShareScale& s = chart.m_data.tsScale;
    const float width = static_cast<float>(price.Width()) / total;
    const float priceRange = s.priceMax - s.priceMin, volumeRange = s.volumeMax - s.volumeMin;
    int i = 0;
    for (auto& entry : chart.m_data.minutes) {
        SMinutePoint& p = entry.second;
        // The x follows the minute's place in the map, not its clock time. MinuteAtX inverts the
        // same rule, so the two must change together.
        p.x = price.left + i++ * width;
        if (priceRange != 0) {
            // With a maximum of 11, a range of 2, a top of 50 and a height of 200, a price of 10.5
            // lands at 50 + 0.5 * 200 / 2 = 100.
            p.priceY = price.top + (s.priceMax - p.price) * price.Height() / priceRange;
            p.averageY = price.top + (s.priceMax - p.average) * price.Height() / priceRange;
        } else {
            p.priceY = p.averageY = price.top;
        }
        // The scale is computed from prices alone, so the average can fall outside it; it is then
        // held one pixel inside the grid.
        if (p.averageY < price.top) p.averageY = price.top + 1;
        if (p.averageY > price.bottom) p.averageY = price.bottom - 1;
        // Volume grows up from the bottom: between 300 and 400 with a maximum of 1000, a volume of
        // 250 gives 375.
        p.volumeY = volumeRange != 0 ? volumeBottom - (volumeBottom - volumeTop) / volumeRange * (p.volume - s.volumeMin)
                                     : volumeBottom;
    }
}

void DrawTimeShareLines(CChartDrawList& out, const CSpotChartModel& chart, int volumeBottom) {
    if (TradingMinutes(chart) <= 0) return;  // never laid out
    const SMinutePoint* previous = nullptr;
    for (const auto& entry : chart.m_data.minutes) {
        const SMinutePoint& p = entry.second;
        out.Line(CHART_TS_YELLOW, p.x, volumeBottom, p.x, p.volumeY);
        // The first minute has nothing to join to, and a point whose x is not positive starts no
        // segment.
        if (previous && previous->x > 0) {
            out.Line(CHART_WHITE, previous->x, previous->priceY, p.x, p.priceY);
            out.Line(CHART_TS_YELLOW, previous->x, previous->averageY, p.x, p.averageY);
        }
        previous = &p;
    }
}

SMinutePoint MinuteAtX(const CSpotChartModel& chart, int x) {
    const SSpotChartData& d = chart.m_data;
    const int total = TradingMinutes(chart);
    if (d.minutes.empty() || total <= 0 || x < d.tsVolumeRect.left || x > d.tsVolumeRect.right) return SMinutePoint();
    const float step = static_cast<float>(d.tsVolumeRect.Width()) / total;
    if (step <= 0) return SMinutePoint();
    // With a 480 pixel grid and 240 minutes a slot is 2 pixels wide, so 101 pixels from the left
    // is minute 50. This matches the laid-out x only while the price and volume grids share their
    // left edge and width.
    const int n = static_cast<int>((x - d.tsVolumeRect.left) / step);
    // Later in the grid than the minutes received so far there is no data, and the empty minute is
    // returned.
    if (n < 0 || n >= static_cast<int>(d.minutes.size())) return SMinutePoint();
    auto it = d.minutes.begin();
    std::advance(it, n);
    return it->second;
}

// Six pairs of rows, the label on the first and the value on the second, except that the time pair
// also shows a value beside its label. The change has three decimals whatever the symbol's own
// setting, and shares the price's colour since both compare with the reference.
std::vector<SReadoutRow> TimeShareDataWindowRows(const SMinutePoint& minute, int decimals) {
    std::vector<SReadoutRow> rows(12);
    const uint32_t priceColour = ColourAgainst(minute.price, minute.reference);
    rows[0] = {"时间", FormatDateTime(minute.time, 0), CHART_CYAN};
    rows[1] = {"", FormatDateTime(minute.time, 2), CHART_CYAN};
    rows[2].label = "成交价";
    rows[3] = {"", FormatPriceByDecimals(minute.price, decimals), priceColour};
    rows[4].label = "涨跌";
    rows[5] = {"", FormatPriceByDecimals(minute.price - minute.reference, 3), priceColour};
    rows[6].label = "均价";
    rows[7] = {"", FormatPriceByDecimals(minute.average, decimals), ColourAgainst(minute.average, minute.reference)};
    rows[8].label = "成交量";
    rows[9] = {"", FormatPriceByDecimals(minute.volume, 2), CHART_FIGURE_YELLOW};
    rows[10].label = "库存量";
    rows[11] = {"", FormatPriceByDecimals(minute.stock, 2), CHART_FIGURE_YELLOW};
    return rows;
}

void DrawTimeShareReadout(CChartDrawList& out, const CSpotChartModel& chart, bool crossHairOn, POINT mouse) {
    if (!crossHairOn) return;
    const SSpotChartData& d = chart.m_data;
    const CRect& price = d.tsPriceRect;
    const CRect& volume = d.tsVolumeRect;
    const SMinutePoint m = MinuteAtX(chart, mouse.x);
    const bool inVolume = mouse.y >= volume.top && mouse.y <= volume.bottom;
    const bool inPrice = mouse.y >= price.top && mouse.y <= price.bottom;
    // A date of 0 marks the empty minute from MinuteAtX, so nothing is drawn over slots without
    // data or in the gap between the grids.
    if (mouse.x < volume.left || mouse.x > volume.right || m.date == 0 || !(inVolume || inPrice)) return;

    // The vertical line snaps to the minute's own x, while the horizontal one follows the mouse
    // and crosses only the grid under it.
    out.Line(CHART_WHITE, m.x, volume.bottom, m.x, volume.top);
    out.Line(CHART_WHITE, m.x, price.bottom, m.x, price.top);
    const CRect& across = inVolume ? volume : price;
    out.Line(CHART_WHITE, across.right, mouse.y, across.left, mouse.y);

    // The height of 180 allows 15 pixels for each of the 12 rows.
    const CRect box(d.tsScaleRect.left, d.tsScaleRect.top, d.tsScaleRect.right, d.tsScaleRect.top + 180);
    DrawDataWindow(out, box, TimeShareDataWindowRows(m, d.symbol.decimals));
}
