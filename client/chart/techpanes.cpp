/*
 * Computes indicator series through the formula engine and draws them, together with the price
 * bars, as panes of the history chart. CTechCreator swaps in one pane per indicator name; a moving
 * average or Bollinger name gives a price pane that owns a formula pane as overlay. Bars arrive
 * through SetPaneData; the formula pane turns them into series in Calc, and the price pane then
 * merges both value ranges so that candles and overlay lines share one scale. The price pane
 * forwards rectangles, zoom and the bars revision, since the overlay keeps its own state.
 */
#include "techpanes.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstring>

#include "chart_context.h"
#include "chart_format.h"
#include "invalidvalue.h"

namespace {
// Formula never calls it, but computes over bars only while one is registered.
int32_t NoData(SCodeInfo, DATA_TYPE, void*, short) { return 0; }

std::string Upper(std::string s) {
    // The cast matters: toupper is undefined for a negative char, which a double-byte name can
    // hold.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Copies at most size - 1 bytes, never splitting a double-byte character.
void CopyName(char* out, size_t size, const std::string& name) {
    size_t n = 0;
    while (n < name.size()) {
        // A lead byte at the very end of the name has no partner and counts as a single byte.
        const size_t len = static_cast<unsigned char>(name[n]) >= 0x81 && n + 1 < name.size() ? 2 : 1;
        // One byte stays free for the terminator: with size 256 and n at 254, a double-byte
        // character would need 256 bytes and is left out.
        if (n + len > size - 1) break;
        n += len;
    }
    std::memcpy(out, name.data(), n);
    out[n] = '\0';
}
}  // namespace

// ---- formula pane

CTechAnalysisSelf::CTechAnalysisSelf(const std::string& formula) {
    CopyName(m_formula, sizeof m_formula, formula);
    m_face.RegisterDataIO(NoData);
    // Computing over no bars only selects the formula, so that its outputs and parameters are
    // known for the title before any bars arrive.
    if (m_face.Calc(0, m_formula, nullptr, 0)) ReadOutputs();
    m_name = m_formula;
    BuildTitle();
}

CTechAnalysisSelf::~CTechAnalysisSelf() {}

void CTechAnalysisSelf::ReadOutputs() {
    const int outputs = m_face.GetOutVarSize(), params = m_face.GetRegParSize();
    // Arrays that are already large enough are kept: after a formula with 3 outputs, one with 2
    // only lowers the counts.
    if (outputs > m_allocSeries || params > m_allocParams || !m_styles) {
        AllocOutputs(outputs, params);
    } else {
        m_seriesCount = outputs;
        m_paramCount = params;
    }
    std::string names;
    for (int i = 0; i < outputs; ++i) {
        if (i) names += ",";
        names += m_face.GetOutVarWord(i);
        const int property = m_face.GetOutVarProperty(i);
        m_styles[i] = property == 288 ? kStyleVolume : property == 289 ? kStyleColourSticks : property == 290 ? kStyleNone
                                                                                                                : kStyleLine;
    }
    m_outputNames = Upper(names);
    // Parameters are cut to whole numbers: 2.5 becomes 2.
    for (int i = 0; i < params; ++i) m_params[i] = static_cast<int>(m_face.GetRegParFloat(i));
}

void CTechAnalysisSelf::Calc() {
    if (m_barCount < 0 || !m_bars) return;
    // The engine's count is 16 bits: compute the newest bars up to the last shown one.
    const int n = std::min(m_barCount, kMaxCalcBars);
    // With 40000 bars, n is 32767 and start is 7233: the oldest 7233 bars get no value.
    const int start = m_barCount - n;
    // A repaint with the same bars and formula keeps the series it has (when the owner counts
    // the changes to its bars). The engine is still left with this formula selected, as a
    // computation leaves it: the grid levels read that.
    const SCalcInputs inputs = {m_bars, start, n, m_barCount, m_barsRevision, IndicatorRevision()};
    // A revision of 0 means that nobody counts the changes, so it must not pass for "unchanged".
    if (m_barsRevision != 0 && m_haveComputed && inputs == m_computed && m_series) {
        m_face.Calc(0, m_formula, nullptr, 0);
        return;
    }
    // Cleared before the attempt, so that a failed computation cannot leave an old match behind
    // and the next call tries again.
    m_haveComputed = false;
    // On failure the former series and m_seriesPoints stay as they were; SeriesPoints() then
    // limits readers to the bars that have values.
    if (!m_face.Calc(0, m_formula, m_bars + start, static_cast<short>(n))) return;
    // A quote push computes again over as many bars with the same outputs: the arrays it had
    // are written over instead of being freed and made again for every push.
    if (!HoldsSeries(m_face.GetOutVarSize(), m_barCount)) FreeSeries();
    // Held at 0 until the arrays exist, so that no reader counts on points while they are being
    // replaced.
    m_seriesPoints = 0;
    ReadOutputs();
    AllocSeries(m_barCount);
    if (!m_series) return;
    m_seriesPoints = m_barCount;
    // The maximum is taken over all outputs, because one divisor must serve them all to keep their
    // lines comparable.
    float largest = -HUGE_VALF;
    std::vector<const float*> outs(m_seriesCount);
    for (int s = 0; s < m_seriesCount; ++s) {
        outs[s] = n > 0 ? m_face[s] : nullptr;
        for (int i = 0; outs[s] && i < n; ++i)
            if (!formula::IsInvalid(outs[s][i])) largest = std::max(largest, outs[s][i]);
    }
    // Once any value passes 1000000, the whole pane is kept in units of 10000: 2500000 is stored
    // as 250.
    const float divisor = largest > 1000000.0f ? 10000.0f : 1.0f;
    for (int s = 0; s < m_seriesCount; ++s) {
        float* values = m_series[s];
        if (!values) continue;
        for (int i = 0; i < m_barCount; ++i) {
            // k is the engine's index for bar i. With start at 7233, bar 7233 is k = 0, and older
            // bars have a negative k and get kNoValue.
            const int k = i - start;
            values[i] = (k < 0 || !outs[s] || formula::IsInvalid(outs[s][k])) ? kNoValue : outs[s][k] / divisor;
        }
    }
    // Recorded only here, after every series is filled, so a match in the test above means that
    // the stored values are complete.
    m_computed = inputs;
    m_haveComputed = true;
}

int CTechAnalysisSelf::SetPaneData(const SPaneData& data) {
    const int r = CTechAnalysisBasePic::SetPaneData(data);
    // The outputs of these two are prices, so their labels take the symbol's own decimals.
    if (!std::strcmp(m_formula, "MA") || !std::strcmp(m_formula, "BOLL")) m_labelDecimals = m_decimals;
    return r;
}

// ---- price pane

CTechAnalysisKLine::~CTechAnalysisKLine() { delete m_overlay; }

int CTechAnalysisKLine::SetPaneData(const SPaneData& data) {
    // Without a successful base call there is no valid range to merge, so the overlay is left
    // alone too.
    if (!CTechAnalysisBasePic::SetPaneData(data)) return 0;
    m_labelDecimals = m_decimals;
    if (m_barCount > 0) m_lastClose = m_bars[m_barCount - 1].close;
    if (m_overlay) {
        m_overlay->SetPaneData(data);
        // Both panes end with the union of their ranges: bars over 100 to 110 and an overlay over
        // 98 to 108 give 98 to 110 for each. An overlay bound of 0 counts as not set, and a price
        // minimum under 0.001 gives way to the overlay's.
        if (m_overlay->m_max > m_max && m_overlay->m_max != 0) m_max = m_overlay->m_max;
        if (m_overlay->m_min != 0 && (m_min < 0.001f || m_overlay->m_min < m_min)) m_min = m_overlay->m_min;
        m_overlay->m_max = m_max;
        m_overlay->m_min = m_min;
        // The overlay worked out its y values from its own range, so they must be redone after the
        // range is widened.
        m_overlay->ComputeSeriesY();
    }
    return 1;
}

void CTechAnalysisKLine::SetBarsRevision(uint64_t revision) {
    CTechAnalysisBasePic::SetBarsRevision(revision);
    if (m_overlay) m_overlay->SetBarsRevision(revision);
}

int CTechAnalysisKLine::HitTest(int x, int y) { return CBasePic::HitTest(x, y); }

void CTechAnalysisKLine::SetRect(int left, int top, int right, int bottom) {
    m_frameRect = MakeRectOf(left, top, right, bottom);
    m_titleStrip = MakeRectOf(left, top, right, top + 16);
    m_body = MakeRectOf(left, top + 16, right, bottom);
    // The plot is inset 3 pixels at the left and right, below the 16-pixel title strip.
    m_valueRect = MakeRectOf(left + 3, top + 16, right - 3, bottom);
    if (m_overlay) {
        m_overlay->SetFlags(kNoYScale);
        // The overlay gets the same rectangles, so that equal values fall on equal pixels in both
        // panes. An overlay set later has none of them until SetRect runs again.
        m_overlay->SetRectPart(0, m_titleStrip);
        m_overlay->SetRectPart(1, m_body);
        m_overlay->SetRectPart(3, m_frameRect);
        m_overlay->SetRectPart(2, m_valueRect);
    }
    const int h = m_valueRect.bottom - m_valueRect.top;
    // Taller plots get more grid lines: a height of 120 gives 3, one of 160 gives 5.
    m_hGridLines = h > 150 ? 5 : h > 50 ? 3 : h > 30 ? 2 : 1;
}

int CTechAnalysisKLine::OnMouseMove(int x, int y) {
    m_mouse.x = x;
    m_mouse.y = y;
    // While a drag is under way inside the plot, only the drag rectangle follows the mouse; the
    // overlay is not told.
    if (m_drag && PointInRect(m_valueRect, x, y)) {
        m_dragRect.right = x;
        m_dragRect.bottom = y;
        return 1;
    }
    return m_overlay ? m_overlay->OnMouseMove(x, y) : PointInRect(m_titleStrip, x, y);
}

void CTechAnalysisKLine::SetData(int* xPositions, int count) {
    CBasePic::SetData(xPositions, count);
    if (m_overlay) m_overlay->SetData(xPositions, count);
}

void CTechAnalysisKLine::SetCursorIndex(int index) {
    CBasePic::SetCursorIndex(index);
    if (m_overlay) m_overlay->SetCursorIndex(index);
}

void CTechAnalysisKLine::ZoomVertical(bool out) {
    // Zooming in undoes one step out: 1 goes to 1.1 and 1.21, then back to 1.1. At 1 it goes no
    // further.
    if (out)
        m_scaleFactor *= 1.1f;
    else if (m_scaleFactor > 1)
        m_scaleFactor = m_scaleFactor * 10 / 11;
    if (m_overlay) {
        // The overlay stores its y values, so it must recompute them for the new factor; this pane
        // has none to redo.
        m_overlay->m_scaleFactor = m_scaleFactor;
        m_overlay->ComputeSeriesY();
    }
}

int CTechAnalysisKLine::Reset() {
    CTechAnalysisBasePic::Reset();
    if (m_overlay) m_overlay->Reset();
    return 0;
}

void CTechAnalysisKLine::SetCaption(const std::string& text, int period) {
    m_caption = text;
    // The indent is the caption's length in bytes, not in pixels.
    if (m_overlay) m_overlay->m_titleIndent = static_cast<int>(text.size());
    m_period = period;
}

int CTechAnalysisKLine::OnMouseLeave(int x, int y) {
    if (!PointInRect(m_valueRect, x, y)) m_selectedSeries = -1;
    return m_overlay ? m_overlay->OnMouseLeave(x, y) : 1;
}

int CTechAnalysisKLine::SelectSeriesAt(int x, int y) {
    // The order decides what a click means: a series of this pane first, then an overlay line, and
    // only on empty plot does a drag start.
    if (CTechAnalysisBasePic::SelectSeriesAt(x, y)) return 1;
    if (m_overlay && m_overlay->SelectSeriesAt(x, y)) return 1;
    if (PointInRect(m_valueRect, x, y)) {
        m_drag = 1;
        return 1;
    }
    return 0;
}

int CTechAnalysisKLine::HitTitle(int x, int y) {
    if (!PointInRect(m_titleStrip, x, y) || !m_overlay) return 0;
    const RECT& o = m_overlay->m_valuesRect;
    // The left edge comes from the last DrawTitle, just after the caption, and the width from the
    // overlay's values. With left at 60 and overlay values 200 wide, x from 60 to 260 answers 2.
    m_valuesRect.right = m_valuesRect.left + (o.right - o.left);
    return PointInRect(m_valuesRect, x, y) ? 2 : 0;
}

void CTechAnalysisKLine::ComputeRange() {
    // With no shown bar, the former range and marker indexes stay.
    if (!m_bars || m_first < 0 || m_first >= m_barCount) return;
    const double a = std::pow(10.0, m_decimals);
    long long hi = LLONG_MIN, lo = LLONG_MAX;
    for (int i = m_first; i < m_barCount; ++i) {
        // Prices are compared as whole numbers at the symbol's decimals: with 2 decimals, 390.00
        // becomes 39000.
        const long long h = static_cast<long long>(a * m_bars[i].high), l = static_cast<long long>(a * m_bars[i].low);
        // The strict comparison leaves the marker on the first of several equal highs; the lows
        // work the same way.
        if (h > hi) { hi = h; m_highIndex = i; }
        if (l < lo) { lo = l; m_lowIndex = i; }
    }
    // A twentieth of the span is added at each end: 39000 and 38000 give a margin of 50, so the
    // range is 379.50 to 390.50. A span under 20 units gets no margin.
    const long long margin = (hi - lo) / 20;
    m_max = static_cast<float>((hi + margin) / a);
    m_min = static_cast<float>((lo - margin) / a);
}

void CTechAnalysisKLine::DrawTitle() {
    IChartCanvas* dc = m_dc;
    dc->Save();
    dc->SetFont(ChartFont(10));
    dc->SetTransparent();
    dc->SetTextColour(ChartColour(38));
    // Measured after SetFont, since the width depends on the selected font and places the values
    // behind the caption.
    const int w = dc->TextExtent(m_caption).cx;
    dc->DrawText(m_caption, m_valueRect.left, m_titleStrip.top, m_valueRect.right, m_titleStrip.bottom,
                 kTextLeft | kTextVCenter | kTextSingleLine);
    m_nameRect = MakeRectOf(m_titleStrip.left, m_titleStrip.top, m_titleStrip.left + w, m_titleStrip.bottom);
    m_valuesRect = m_titleStrip;
    m_valuesRect.left += w;
    dc->Restore();
}

void CTechAnalysisKLine::DrawExtreme(int index, bool high) {
    IChartCanvas* dc = m_dc;
    const int rel = index - m_first;
    // The extreme may lie before the shown bars or beyond the x positions held; it then gets no
    // mark.
    if (rel < 0 || rel >= m_xCount || !ValidBar(index)) return;
    const float value = high ? m_bars[index].high : m_bars[index].low;
    const std::string text = FormatFloat(value, m_decimals);
    dc->Save();
    dc->SetFont(ChartFont(2));
    dc->SetTransparent();
    dc->SetPen(ChartColour(3), 1);
    dc->SetTextColour(ChartColour(high ? 2 : 4));
    const SIZE ext = dc->TextExtent(text);
    const int x = m_x[rel] + m_pointWidth / 2;
    const int by = YFromValue(value);
    int y = high ? by - 1 : by;
    // Near the bottom the mark is lifted so that its text stays in the plot.
    const bool above = !high || y + ext.cy > m_valueRect.bottom;
    if (high && above) y = by - 5;
    // The mark points left when its text would cross the right edge: with x 460, text 40 wide and
    // the edge at 500, 511 is too far, so the text starts at 409.
    const int dir = x + 11 + ext.cx > m_valueRect.right ? -1 : 1;
    dc->MoveTo(x, y);
    dc->LineTo(x + dir * 10, y);
    dc->MoveTo(x, y);
    dc->LineTo(x + dir * 5, high ? by - 3 : by - 2);
    dc->MoveTo(x, y);
    dc->LineTo(x + dir * 5, high ? by + 1 : by + 2);
    const int left = dir > 0 ? x + 11 : x - 11 - ext.cx;
    const int top = above ? y - 1 - ext.cy : y;
    dc->DrawText(text, left, top, left + ext.cx, top + ext.cy, kTextLeft | kTextSingleLine);
    dc->Restore();
}

void CTechAnalysisKLine::DrawLastPrice() {
    IChartCanvas* dc = m_dc;
    const int y = YFromValue(m_lastClose);
    dc->Save();
    dc->SetPen(RGB(255, 255, 255), 1);
    dc->MoveTo(m_valueRect.left, y);
    dc->LineTo(m_valueRect.right, y);
    dc->SetFont(ChartFont(2));
    const std::string text = FormatFloat(m_lastClose, m_decimals);
    const SIZE ext = dc->TextExtent(text);
    // The price box sits 5 pixels right of the plot and is centred on the line: for y 200 and text
    // 12 high it spans 193 to 207.
    const int l = m_valueRect.right + 5, r = l + ext.cx + 5, t = y - ext.cy / 2 - 1, b = t + ext.cy + 2;
    dc->SetPen(ChartColour(6), 1);
    dc->SetBrush(ChartColour(1));
    dc->Rectangle(l, t, r, b);
    dc->FillSolidRect(l + 1, t + 1, r - 1, b - 1, RGB(0, 0, 255));
    dc->SetTransparent();
    dc->SetTextColour(ChartColour(20));
    dc->DrawText(text, l, t, r, b, kTextCenter | kTextVCenter | kTextSingleLine);
    dc->Restore();
}

int CTechAnalysisKLine::OnDraw() {
    IChartCanvas* dc = m_dc;
    if (!dc || !m_x || m_xCount <= 0 || m_first < 0 || !m_bars) return 0;
    // A corner still at 0 means that the rectangle is not set yet. It is filled first so that the
    // scale and candles are drawn over it.
    if (m_drag && m_dragRect.left && m_dragRect.top && m_dragRect.right && m_dragRect.bottom)
        dc->FillSolidRect(m_dragRect.left, m_dragRect.top, m_dragRect.right, m_dragRect.bottom, ChartColour(29));
    m_font = ChartFont(2);
    std::vector<float> grid;
    GridValues(&grid, false);
    DrawValueScale(m_body.left, m_body.top, m_body.right, m_body.bottom, grid.data(), static_cast<int>(grid.size()), 4,
                   ChartColour(6), RGB(255, 50, 50));
    for (int i = m_first; i < m_barCount; ++i) DrawCandle(i);
    DrawTitle();
    if (m_overlay) m_overlay->Draw(dc);
    // The index starts at -1 and m_first is not negative here, so no mark is drawn before a range
    // has been computed.
    if (m_highIndex >= m_first) DrawExtreme(m_highIndex, true);
    if (m_lowIndex >= m_first) DrawExtreme(m_lowIndex, false);
    DrawLastPrice();
    DrawBuiltInLines();
    return 1;
}

// ---- holder

void CTechCreator::SetIndicator(const std::string& name) {
    m_name = name;
    // The old pane goes with its overlay. The new one starts without rectangle or bars, so the
    // caller must send both again.
    delete m_pane;
    m_pane = nullptr;
    if (SameName(name, "KLINE")) {
        m_pane = new CTechAnalysisKLine();
    } else if (SameName(name, "MA") || SameName(name, "BOLL")) {
        CTechAnalysisKLine* k = new CTechAnalysisKLine();
        k->SetOverlay(new CTechAnalysisSelf(name));
        m_pane = k;
    } else {
        // The formula pane names itself (a name too long for it is cut).
        m_pane = new CTechAnalysisSelf(name);
        // Returning here keeps the name and title the constructor made from the possibly shortened
        // formula; the lines below would put the full name back.
        return;
    }
    // A price pane with an overlay carries the indicator's name, such as "MA", not "KLINE".
    m_pane->m_name = name;
    m_pane->BuildTitle();
}
