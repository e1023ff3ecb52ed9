/*
 * Base of a chart pane that turns computed indicator series into pixels and draws them over the
 * shown bars. SetPaneData takes the bars and runs calculation, value range and pixel positions in
 * that order, each step reading what the one before left in the object. OnDraw then draws scale,
 * series, title and built-in lines from the stored state. Bars, series and pixels are indexed over
 * the whole history, but m_x and the cursor count from the first shown bar, so code here adds or
 * subtracts m_first between them. The remaining methods answer hits and convert between times and
 * points.
 */
#include "techpane.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "chart_context.h"
#include "chart_format.h"

namespace {
bool IsNone(float v) { return CBasePic::IsNoValue(v); }
int Height(const RECT& r) { return r.bottom - r.top; }
}  // namespace

namespace {
uint64_t g_indicatorRevision = 0;
}  // namespace

uint64_t IndicatorRevision() { return g_indicatorRevision; }
void IndicatorsChanged() { ++g_indicatorRevision; }

// Ignores case. The casts to unsigned char are needed because tolower is undefined for negative
// char values, which bytes above 127 can be.
bool SameName(const std::string& a, const char* b) {
    size_t n = std::strlen(b);
    if (a.size() != n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

CTechAnalysisBasePic::CTechAnalysisBasePic() { m_hGridLines = 5; }

CTechAnalysisBasePic::~CTechAnalysisBasePic() {}

int CTechAnalysisBasePic::SetPaneData(const SPaneData& data) {
    std::lock_guard<std::mutex> hold(m_lock);
    m_barCount = data.barCount;
    m_pointWidth = data.barWidth;
    // The pane keeps only the pointer, so the bars must outlive its use of them. Null ends the
    // call here, with m_barCount and m_pointWidth already taken over.
    m_bars = data.bars ? *data.bars : nullptr;
    if (!m_bars) return 0;
    m_step = data.step;
    m_decimals = data.decimals;
    m_first = data.first;
    // Calc fills the series, ComputeRange reads them, and ComputeSeriesY needs the finished range;
    // another order would place pixels with old values.
    Calc();
    ComputeRange();
    ComputeSeriesY();
    m_labelDecimals = 2;
    // A cursor out of range moves to the last shown bar: 500 bars from first 400 give 99.
    if (m_cursorIndex < 0 || m_cursorIndex > m_barCount - 1) m_cursorIndex = m_barCount - m_first - 1;
    return 1;
}

void CTechAnalysisBasePic::SetRect(int left, int top, int right, int bottom) {
    m_frameRect = MakeRectOf(left, top, right, bottom);
    m_titleStrip = MakeRectOf(left, top, right, top + 16);
    m_body = MakeRectOf(left, top + 16, right, bottom);
    m_valueRect = MakeRectOf(left + 3, top + 16, right - 3, bottom);
    ComputeSeriesY();
    const int h = Height(m_valueRect);
    // Heights of 200, 100, 40 and 20 give 5, 3, 2 and 1 grid lines.
    m_hGridLines = h > 150 ? 5 : h > 50 ? 3 : h > 30 ? 2 : 1;
}

void CTechAnalysisBasePic::SetRectPart(int part, const RECT& rect) {
    switch (part) {
        case 0: m_titleStrip = rect; break;
        case 1: m_body = rect; break;
        // Only this rectangle feeds the series' pixel positions, so only here are they recomputed.
        case 2: m_valueRect = rect; ComputeSeriesY(); break;
        case 3: m_frameRect = rect; break;
        default: break;
    }
}

int CTechAnalysisBasePic::OnMouseMove(int x, int y) {
    m_mouse.x = x;
    m_mouse.y = y;
    return PointInRect(m_titleStrip, x, y);
}

int CTechAnalysisBasePic::Reset() {
    m_max = 1e-7f;
    m_min = 1e7f;
    m_bars = nullptr;
    m_x = nullptr;
    m_xCount = 0;
    m_barCount = 0;
    m_first = 0;
    return 0;
}

int CTechAnalysisBasePic::GetMaxParameter() const {
    int best = 0;
    for (int i = 0; i < m_paramCount && m_params; ++i) best = std::max(best, m_params[i]);
    return best;
}

int CTechAnalysisBasePic::OnMouseLeave(int x, int y) {
    if (!PointInRect(m_valueRect, x, y)) m_selectedSeries = -1;
    return 0;
}

int CTechAnalysisBasePic::SelectSeriesAt(int x, int y) {
    m_selectedSeries = -1;
    if (!PointInRect(m_valueRect, x, y) || !m_seriesPixels || m_seriesCount <= 0 || m_cursorIndex < 0 || m_first < 0)
        return 0;
    int k = 0;
    for (int i = 0; i < m_xCount && m_x; ++i)
        if (m_x[i] >= x) { k = i; break; }
    // m_x counts shown bars while the pixels count all bars: with m_first 400, slot 12 is pixel
    // index 412.
    const int bar = m_first + k;
    if (bar >= SeriesPoints()) return 0;
    for (int s = 0; s < m_seriesCount; ++s) {
        if (!m_seriesPixels[s]) continue;
        // A line counts as hit within 4 pixels either way, and the lowest-numbered series wins
        // where several are close.
        const int py = m_seriesPixels[s][bar];
        if (py != kNoPixel && std::abs(py - y) < 5) {
            m_selectedSeries = s;
            return 1;
        }
    }
    return 0;
}

// Tests the rectangles that the last DrawTitle left, so the answer fits the title as drawn.
int CTechAnalysisBasePic::HitTitle(int x, int y) {
    if (!PointInRect(m_titleStrip, x, y)) return 0;
    if (PointInRect(m_nameRect, x, y)) return 1;
    if (PointInRect(m_valuesRect, x, y)) return 2;
    return 0;
}

// Splits the formula's comma-separated grid text: "20,,80" gives 20 and 80, as empty items are
// skipped. An unnamed pane or a formula without grid text gives no levels.
std::vector<float> CTechAnalysisBasePic::GridLevels() {
    std::vector<float> levels;
    if (m_name.empty()) return levels;
    std::vector<char> name(m_name.begin(), m_name.end());
    name.push_back('\0');
    const char* grid = m_face.GetFormulaGridInfo(name.data());
    if (!grid) return levels;
    std::string text(grid);
    size_t start = 0;
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        std::string item = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (!item.empty()) levels.push_back(static_cast<float>(std::atof(item.c_str())));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return levels;
}

void CTechAnalysisBasePic::ComputeRange() {
    const int shown = m_barCount - m_first;
    const int computed = SeriesPoints() - m_first;
    if (m_series && m_first >= 0 && computed > 0) {
        for (int i = 0; i < m_seriesCount; ++i)
            if (m_series[i]) ComputeMinMax(&m_min, &m_max, m_series[i] + m_first, computed, i == 0);
    }
    std::vector<float> levels = GridLevels();
    // Takes the first level as the lowest and the last as the highest, so the list has to be in
    // ascending order.
    if (!levels.empty()) {
        if (levels.front() < m_min) m_min = levels.front();
        if (levels.back() > m_max) m_max = levels.back();
    }
    // For these two names the highs and lows of the shown bars widen the range as well. Prices are
    // cut to thousandths: a high of 12.3456 becomes 12345 and lifts a max of 12.3 to 12.345.
    if ((SameName(m_name, "BOLL") || SameName(m_name, "SAR")) && m_bars && m_first >= 0 && shown > 0) {
        long long hi = LLONG_MIN, lo = LLONG_MAX;
        for (int i = m_first; i < m_barCount; ++i) {
            hi = std::max(hi, static_cast<long long>(1000.0 * m_bars[i].high));
            lo = std::min(lo, static_cast<long long>(1000.0 * m_bars[i].low));
        }
        if (m_max * 1000.0 < hi) m_max = static_cast<float>(hi / 1000.0);
        if (m_min * 1000.0 > lo) m_min = static_cast<float>(lo / 1000.0);
    }
}

void CTechAnalysisBasePic::ComputeSeriesY() {
    if (!m_series || !m_seriesPixels) return;
    const bool wr = SameName(m_name, "WR");
    const int t = m_valueRect.top, b = m_valueRect.bottom;
    // Only the bars from the first shown are ever drawn or hit, and a long history holds many
    // times as many before it.
    for (int s = 0; s < m_seriesCount; ++s) {
        if (!m_series[s] || !m_seriesPixels[s]) continue;
        for (int i = std::max(0, m_first), n = SeriesPoints(); i < n; ++i) {
            const float v = m_series[s][i];
            int& y = m_seriesPixels[s][i];
            if (IsNone(v)) {
                y = kNoPixel;
            } else if (wr) {
                // Runs downward; a flat range has no scale to draw on.
                const double span = (double)m_max - m_min;
                // A larger value lies lower. The distance from m_min is cut to a whole number
                // before scaling: with top 100, bottom 200 and range 0 to 100, 20.7 gives y 120.
                y = span == 0 ? kNoPixel : t + static_cast<int>((b - t) * std::trunc((double)v - m_min) / span);
            } else {
                y = YFromValue(v);
            }
        }
    }
}

void CTechAnalysisBasePic::RiseFall(COLORREF* rising, COLORREF* falling) const {
    *rising = ChartColour(2);
    *falling = ChartColour(24);
}

void CTechAnalysisBasePic::GridValues(std::vector<float>* values, bool useLevels) {
    values->clear();
    std::vector<float> levels;
    if (useLevels) levels = GridLevels();
    // Levels replace the even spacing: range 0 to 100 with levels 20 and 80 gives 0, 20, 80, 100
    // and sets m_hGridLines to 4.
    if (!levels.empty()) {
        values->push_back(m_min);
        values->insert(values->end(), levels.begin(), levels.end());
        values->push_back(m_max);
        m_hGridLines = static_cast<int>(values->size());
        return;
    }
    const int n = m_hGridLines;
    const double span = ((double)m_max - m_min) * m_scaleFactor;
    // One line goes in the middle; the formula below would divide by zero for it. Three lines over
    // 10 to 20 at scale factor 1 give 10, 15 and 20.
    if (n == 1) {
        values->push_back(static_cast<float>(m_min + span / 2));
        return;
    }
    for (int j = 0; j < n; ++j) values->push_back(static_cast<float>(m_min + span * j / (n - 1)));
}

int CTechAnalysisBasePic::OnDraw() {
    IChartCanvas* dc = m_dc;
    if (!dc || !m_x || m_xCount <= 0 || !m_bars) return 0;
    COLORREF rising, falling;
    RiseFall(&rising, &falling);
    m_font = ChartFont(2);
    if (!(m_flags & kNoYScale)) {
        std::vector<float> grid;
        GridValues(&grid, true);
        if (m_yScaleMode == 0)
            DrawValueScale(m_body.left, m_body.top, m_body.right, m_body.bottom, grid.data(), (int)grid.size(), 5,
                           ChartColour(6), RGB(255, 50, 50));
        else
            DrawPercentScale(m_body.left, m_body.top, m_body.right, m_body.bottom, grid.data(), (int)grid.size(), 5,
                             ChartColour(6), RGB(255, 50, 50), m_bars[std::max(0, m_first)].close);
    }
    // shown counts bars and computed counts series points. Styles drawn from the bars use the
    // first, styles drawn from series pixels the second.
    const int shown = m_barCount - m_first;
    const int computed = SeriesPoints() - m_first;
    int lineSeries = 0;
    for (int s = 0; s < m_seriesCount && m_seriesPixels && m_styles && m_first >= 0 && computed > 0; ++s) {
        // Shifted so that index 0 is the first shown bar, as in m_x.
        const int* ys = m_seriesPixels[s] ? m_seriesPixels[s] + m_first : nullptr;
        if (!ys) continue;
        switch (m_styles[s]) {
            case kStyleLine: {
                // Colours go by line, not by series: with sticks in series 0 and lines in 1 and 2,
                // the lines take colours 0 and 1.
                const COLORREF c = m_colours ? m_colours[std::min(lineSeries, m_seriesCount - 1)] : 0;
                ++lineSeries;
                DrawSeriesLine(m_valueRect.left, m_valueRect.top, m_valueRect.right, m_valueRect.bottom, 1, c, ys, computed,
                               s == m_selectedSeries);
                break;
            }
            case kStyleColourSticks: DrawColourSticks(ys, computed, rising, falling, 0.0f); break;
            // DrawCandle takes an index over all bars, DrawBar one counted from the first shown
            // bar.
            case kStyleCandle: for (int i = m_first; i < m_barCount; ++i) DrawCandle(i); break;
            case kStyleVolume: DrawVolumeSticks(ys, computed, rising, falling); break;
            case kStyleBar: for (int i = 0; i < shown; ++i) DrawBar(i); break;
            default: break;
        }
    }
    DrawTitle();
    if (SameName(m_name, "SAR"))
        for (int i = 0; i < shown; ++i) DrawBar(i);
    DrawBuiltInLines();
    return 1;
}

void CTechAnalysisBasePic::DrawColourSticks(const int* ys, int count, COLORREF above, COLORREF below, float base) {
    IChartCanvas* dc = m_dc;
    // A flat range has no scale and would divide by zero below.
    if (!dc || !ys || !m_x || m_max == m_min) return;
    const int t = m_valueRect.top, b = m_valueRect.bottom;
    // Pixel of the base value: top 0, bottom 100, range -1 to 1 and base 0 give 50. A smaller y is
    // higher up, so sticks ending above it take the first colour.
    const int y0 = b - static_cast<int>((b - t) * ((double)base - m_min) / ((double)m_max - m_min));
    count = std::min(count, m_xCount);
    dc->Save();
    for (int i = 0; i < count; ++i) {
        if (ys[i] == kNoPixel) continue;
        const int x = m_x[i] + m_pointWidth / 2;
        dc->SetPen(ys[i] < y0 ? above : below, 1);
        dc->MoveTo(x, y0);
        dc->LineTo(x, ys[i]);
    }
    dc->Restore();
}

void CTechAnalysisBasePic::DrawVolumeSticks(const int* ys, int count, COLORREF rising, COLORREF falling) {
    IChartCanvas* dc = m_dc;
    if (!dc || !ys || !m_x || !m_bars || m_first < 0) return;
    count = std::min(count, m_xCount);
    const int floor = m_valueRect.bottom - 2;
    dc->Save();
    for (int i = 0; i < count && m_first + i < m_barCount; ++i) {
        int y = ys[i];
        if (y == kNoPixel) continue;
        // A stick that would start below the floor is lifted to one pixel above it, so it still
        // shows.
        if (y > floor) y = floor - 1;
        if (y == floor) continue;
        const SHistoryUnit& bar = m_bars[m_first + i];
        const int x = m_x[i];
        if (bar.close >= bar.open) {
            dc->SetPen(rising, 1);
            dc->SetNullBrush();
        } else {
            dc->SetPen(falling, 1);
            dc->SetBrush(falling);
        }
        dc->Rectangle(x, y, x + m_pointWidth, floor);
    }
    dc->Restore();
}

void CTechAnalysisBasePic::DrawCandle(int index) {
    IChartCanvas* dc = m_dc;
    const int rel = index - m_first;
    if (!dc || !ValidBar(index) || !m_x || rel < 0 || rel >= m_xCount) return;
    const SHistoryUnit& bar = m_bars[index];
    COLORREF rising, falling;
    RiseFall(&rising, &falling);
    const COLORREF c = bar.close >= bar.open ? rising : falling;
    const int x = m_x[rel], w = m_pointWidth;
    const int yo = YFromValue(bar.open), yc = YFromValue(bar.close);
    dc->Save();
    dc->SetPen(c, 1);
    // Decided on pixels, not prices: where open and close fall on the same row the body is a flat
    // line, still in the colour the prices gave.
    if (yc < yo) {
        dc->SetNullBrush();
        dc->Rectangle(x, yc, x + w, yo);
    } else if (yc > yo) {
        dc->FillSolidRect(x, yo, x + w, yc, c);
    } else {
        dc->MoveTo(x, yo);
        dc->LineTo(x + w, yc);
    }
    const int xc = x + w / 2;
    dc->MoveTo(xc, YFromValue(bar.high));
    dc->LineTo(xc, std::min(yo, yc));
    dc->MoveTo(xc, YFromValue(bar.low));
    dc->LineTo(xc, std::max(yo, yc) - 1);
    dc->Restore();
}

// index counts from the first shown bar. The tick to the left marks the open, the one to the right
// the close.
void CTechAnalysisBasePic::DrawBar(int index) {
    IChartCanvas* dc = m_dc;
    if (!dc || !m_x || index < 0 || index >= m_xCount || !ValidBar(m_first + index)) return;
    const SHistoryUnit& bar = m_bars[m_first + index];
    COLORREF rising, falling;
    RiseFall(&rising, &falling);
    const int x = m_x[index], w = m_pointWidth, xc = x + w / 2;
    dc->Save();
    dc->SetPen(bar.close >= bar.open ? rising : falling, 1);
    dc->MoveTo(xc, YFromValue(bar.low));
    dc->LineTo(xc, YFromValue(bar.high));
    dc->MoveTo(x, YFromValue(bar.open));
    dc->LineTo(xc, YFromValue(bar.open));
    dc->MoveTo(xc, YFromValue(bar.close));
    dc->LineTo(x + w, YFromValue(bar.close));
    dc->Restore();
}

void CTechAnalysisBasePic::DrawHint(IChartCanvas* dc, int x, int y, const std::string& text) {
    if (!dc) return;
    dc->Save();
    dc->SetFont(ChartFont(2));
    dc->SetTextColour(ChartColour(20));
    dc->SetTransparent();
    SIZE e = dc->TextExtent(text);
    dc->FillSolidRect(x - 1, y, x + e.cx, y + e.cy + 2, ChartColour(6));
    dc->DrawText(text, x - 1, y, x + e.cx, y + e.cy + 2, kTextCenter | kTextVCenter | kTextSingleLine);
    dc->Restore();
}

void CTechAnalysisBasePic::DrawTitle() {
    IChartCanvas* dc = m_dc;
    if (!dc) return;
    dc->Save();
    dc->SetFont(ChartFont(10));
    dc->SetTransparent();
    dc->SetTextColour(ChartColour(38));
    const int titleWidth = dc->TextExtent(m_title).cx;
    const int drawX = m_valueRect.left + m_titleIndent * dc->TextExtent("1").cx;
    m_nameRect = m_titleStrip;
    m_nameRect.right = m_nameRect.left + titleWidth;
    dc->DrawText(m_title, drawX, m_titleStrip.top, m_valueRect.right, m_titleStrip.bottom,
                 kTextLeft | kTextVCenter | kTextSingleLine);
    m_valuesRect = MakeRectOf(m_nameRect.right + 3, m_titleStrip.top, m_titleStrip.right, m_titleStrip.bottom);
    m_valuesEnd = m_valuesRect.left;
    const int bar = m_first + m_cursorIndex;
    if (m_series && m_colours && m_cursorIndex >= 0 && m_first >= 0) {
        int x = drawX;
        int prev = titleWidth;
        const bool vol = SameName(m_name, "VOL");
        const int begin = vol ? 1 : 0, end = vol ? m_seriesCount - 1 : m_seriesCount;
        for (int i = begin; i < end && bar < SeriesPoints(); ++i) {
            if (!m_series[i] || IsNone(m_series[i][bar])) continue;
            const std::string text = OutputName(i) + "=" + FormatFloat(m_series[i][bar], m_labelDecimals);
            const int w = dc->TextExtent(text).cx;
            // Stops at the first text that would cross the right edge, so the later ones are left
            // out even if shorter.
            if (x + prev + 3 + w > m_valueRect.right) break;
            x += prev + 3;
            dc->SetTextColour(m_colours[i]);
            dc->DrawText(text, x, m_titleStrip.top, x + w, m_titleStrip.bottom, kTextLeft | kTextVCenter | kTextSingleLine);
            prev = w;
            m_valuesEnd = x + w;
        }
    }
    dc->Restore();
    // m_valuesEnd limits the second hint to the part of the strip that holds text.
    if (PointInRect(m_nameRect, m_mouse.x, m_mouse.y) && m_name != "MA" && m_name != "BOLL")
        DrawHint(dc, m_mouse.x, m_mouse.y, ChartText(20030));
    else if (PointInRect(m_valuesRect, m_mouse.x, m_mouse.y) && m_mouse.x < m_valuesEnd)
        DrawHint(dc, m_mouse.x, m_mouse.y, ChartText(20031));
}

int CTechAnalysisBasePic::AllocOutputs(int series, int parameters) {
    FreeSeries();
    delete[] m_styles;
    delete[] m_params;
    delete[] m_colours;
    // Cleared before the new calls, so that a throwing allocation leaves no pointer to freed
    // memory.
    m_styles = nullptr;
    m_params = nullptr;
    m_colours = nullptr;
    m_seriesCount = std::max(0, series);
    m_paramCount = std::max(0, parameters);
    m_allocSeries = m_seriesCount;
    m_allocParams = m_paramCount;
    m_styles = new int[m_seriesCount + 1]();
    m_params = new int[m_paramCount + 1]();
    m_colours = new COLORREF[m_seriesCount + 1];
    // The first seven series get palette entries 7 to 13, those after them the value -1.
    for (int i = 0; i < m_seriesCount; ++i) m_colours[i] = i < 7 ? ChartColour(7 + i) : static_cast<COLORREF>(-1);
    return 1;
}

// A name X with parameters 12, 26 and 9 becomes X(12,26,9); without parameters it stays bare.
void CTechAnalysisBasePic::BuildTitle() {
    m_title = m_name;
    if (m_paramCount <= 0 || !m_params) return;
    m_title += "(";
    for (int i = 0; i < m_paramCount; ++i) {
        if (i) m_title += ",";
        m_title += std::to_string(m_params[i]);
    }
    m_title += ")";
}

// An index past the last name gives the last one: "A,B" with 5 gives B, and an empty list gives an
// empty name.
std::string CTechAnalysisBasePic::OutputName(int i) const {
    std::string last;
    size_t start = 0;
    for (int k = 0;; ++k) {
        size_t comma = m_outputNames.find(',', start);
        last = m_outputNames.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (k == i || comma == std::string::npos) return last;
        start = comma + 1;
    }
}

int CTechAnalysisBasePic::XToTime(int x) const {
    const int w = m_valueRect.right - m_valueRect.left;
    if (!m_bars || w <= 0 || m_first < 0 || m_barCount <= m_first) return -1;
    // Spreads the shown bars evenly over the width: 100 bars, 500 pixels and x 252 from the left
    // give offset 50. The product is 64-bit so that it can't overflow.
    const long long i = (long long)(m_barCount - m_first) * (x - m_valueRect.left) / w;
    if (i < 0) return -1;
    // Right of the last bar the answer stays on the last bar.
    const long long bar = std::min<long long>(m_first + i, m_barCount - 1);
    return static_cast<int>(m_bars[bar].time);
}

// Finds the first bar at or after t, so a time between two bars gives the middle of the later one.
// Times outside the shown bars give -1.
int CTechAnalysisBasePic::TimeToX(int t) const {
    if (!m_bars || !m_x || m_first < 0 || m_barCount <= m_first) return -1;
    if (t < (int)m_bars[m_first].time || t > (int)m_bars[m_barCount - 1].time) return -1;
    for (int i = m_first; i < m_barCount && i - m_first < m_xCount; ++i)
        if ((int)m_bars[i].time >= t) return m_pointWidth / 2 + m_x[i - m_first];
    return -1;
}

// Picks the bar by the same rule as TimeToX. high and low are left untouched when the result is 0.
int CTechAnalysisBasePic::HighLowAtTime(int t, double* high, double* low) const {
    if (!m_bars || m_first < 0 || m_barCount <= m_first || t < (int)m_bars[m_first].time) return 0;
    for (int i = m_first; i < m_barCount; ++i)
        if ((int)m_bars[i].time >= t) {
            *high = m_bars[i].high;
            *low = m_bars[i].low;
            return 1;
        }
    return 0;
}

// Relies on bars in ascending time order, since it stops at the first one after t2. A bar without
// an x slot is still added, with x -1.
void CTechAnalysisBasePic::ClosePointsBetween(int t1, int t2, std::vector<POINT>* out) const {
    out->clear();
    if (!m_bars || m_first < 0 || m_barCount <= m_first || t2 < (int)m_bars[m_first].time) return;
    for (int i = m_first; i < m_barCount; ++i) {
        const int t = (int)m_bars[i].time;
        if (t > t2) break;
        if (t < t1) continue;
        POINT p;
        p.x = TimeToX(t);
        p.y = YFromValue(m_bars[i].close);
        out->push_back(p);
    }
}

int CTechAnalysisBasePic::HighLowPointsBetween(int t1, int t2, POINT* high, POINT* low) const {
    if (!m_bars || m_first < 0 || m_barCount <= m_first || t2 < (int)m_bars[m_first].time) return 0;
    int hi = -1, lo = -1;
    for (int i = m_first; i < m_barCount; ++i) {
        const int t = (int)m_bars[i].time;
        if (t > t2) break;
        if (t < t1) continue;
        // Strict comparisons keep the earliest bar where highs or lows are equal. Both indexes are
        // set by the first bar in range, so testing hi alone is enough.
        if (hi < 0 || m_bars[i].high > m_bars[hi].high) hi = i;
        if (lo < 0 || m_bars[i].low < m_bars[lo].low) lo = i;
    }
    if (hi < 0) return 0;
    high->x = TimeToX((int)m_bars[hi].time);
    high->y = YFromValue(m_bars[hi].high);
    low->x = TimeToX((int)m_bars[lo].time);
    low->y = YFromValue(m_bars[lo].low);
    return 1;
}

void CTechAnalysisBasePic::DrawBuiltInLines() {
    for (CGraphoro& line : m_lines) {
        // Pane and clip are renewed on each draw, so the lines follow a moved or resized value
        // rectangle.
        line.pane = this;
        line.clip = m_valueRect;
        DrawBuiltInLine(m_dc, line);
    }
}
