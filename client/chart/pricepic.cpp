/*
 * Turns a row of scaled prices into screen positions and draws them as a line over a labelled
 * scale. SetSlotCount gives each slot an x, SetData finds the value range, RecalcPixels gives each
 * shown slot a y, and Draw joins these stored points. They depend on the plot rectangle, so
 * SetPlotRect rebuilds them when it moves the plot. The prices are not copied: the owner's array
 * must stay alive and in place until the next SetData.
 */
#include "pricepic.h"

#include <climits>
#include <cmath>

#include "chart_context.h"
#include "chart_format.h"

CDynBasePic::CDynBasePic() {}

// The half-open test keeps the divisor above zero and the result below the slot count. With 242
// slots over 484 pixels, a point 100 pixels in gives 100 * 242 / 484 = slot 50.
int CDynBasePic::SlotFromPoint(int x, int y) const {
    if (x < m_plot.left || x >= m_plot.right || y < m_plot.top || y >= m_plot.bottom) return -1;
    return static_cast<int>(static_cast<long long>(x - m_plot.left) * m_slotCount / (m_plot.right - m_plot.left));
}

void CDynBasePic::SetSlotCount(int n) {
    if (n < 0) return;
    m_slotCount = n;
    m_x.assign(n, 0);
    // The slots span the plot from edge to edge: 242 of them over 482 pixels are 2 apart. A single
    // slot has no gap to divide by.
    const float step = n > 1 ? static_cast<float>(m_plot.right - m_plot.left) / (n - 1) : 0.0f;
    for (int i = 0; i < n; ++i) m_x[i] = m_plot.left + static_cast<int>(step * i);
}

int CDynBasePic::HitTest(int x, int y) {
    m_hit.x = x;
    m_hit.y = y;
    return PointInRect(m_plot, x, y);
}

void CDynBasePic::SetRect(int left, int top, int right, int bottom) {
    m_frame.left = left; m_frame.top = top; m_frame.right = right; m_frame.bottom = bottom;
}

int CDynBasePic::ComputeScaleLines() const {
    if (m_gridSpacing <= 0) return 2;
    int n = (m_plot.bottom - m_plot.top) / m_gridSpacing + 1;
    return n <= 1 ? 2 : n;
}

void CDynBasePic::DrawCrossCursor() {
    if (!m_dc || m_x.empty() || m_cursorSlot < 0 || m_cursorSlot >= m_visibleCount ||
        m_cursorSlot >= static_cast<int>(m_x.size()))
        return;
    int x = m_x[m_cursorSlot];
    // The last slot can lie on the right edge, which is already outside the plot.
    if (x >= m_plot.right) x = m_plot.right - 1;
    const int old = m_dc->SetRop2(kRopNot);
    m_dc->MoveTo(x, m_plot.top);
    m_dc->LineTo(x, m_plot.bottom);
    const int y = YFromValue(m_cursorValue);
    m_dc->MoveTo(m_plot.left, y);
    m_dc->LineTo(m_plot.right, y);
    m_dc->SetRop2(old);
}

void CPricePic::SetPlotRect(int left, int top, int right, int bottom, int outer) {
    // With a label column the plot's left edge depends on the text width, which is measured in
    // Draw. The outer rectangle is only kept here; Draw calls back with outer 0 to set the plot.
    if ((m_options & kOptionLabelColumn) && outer) {
        m_outer = MakeRectOf(left, top, right, bottom);
        return;
    }
    m_frame = MakeRectOf(left, top, right, bottom);
    m_plot = m_frame;
    if (m_slotCount > 0) {
        SetSlotCount(m_slotCount);
        RecalcPixels();
    }
}

int CPricePic::YFromValue(int value) const {
    const int t = m_plot.top, b = m_plot.bottom;
    if (m_max == m_min) return b;
    // In 64 bits, as height times a price difference can overflow an int. In a plot from 0 to 200
    // with range 100 to 200, value 150 gives 200 - 200 * 50 / 100 = 100.
    const long long num = static_cast<long long>(b - t) * (static_cast<long long>(value) - m_min);
    long long y = b - num / (static_cast<long long>(m_max) - m_min);
    if (y >= b) y = b - 1;
    if (y <= t) y = t + 1;
    return static_cast<int>(y);
}

void CPricePic::RecalcPixels() {
    m_scaleLines = ComputeScaleLines();
    // An odd count puts one line at mid-height: 6 becomes 5.
    if (m_scaleLines % 2 == 0) --m_scaleLines;
    const int n = static_cast<int>(m_pixels.size()) < m_visibleCount ? static_cast<int>(m_pixels.size()) : m_visibleCount;
    for (int i = 0; i < n; ++i) {
        // An empty slot takes the height of the one before it, so a gap shows as a flat line.
        if (m_values && m_values[i] != kNoPrice)
            m_pixels[i] = YFromValue(m_values[i]);
        else  // no line before the first price (a minute-mode day opens on empty slots)
            m_pixels[i] = i == 0 ? kNoPrice : m_pixels[i - 1];
    }
}

int CPricePic::SetData(const SPriceSeries* series) {
    if (!series) return 0;
    m_visibleCount = series->visibleCount < 0 ? 0 : series->visibleCount;
    m_values = series->prices;
    if (m_visibleCount && m_values) {
        int hi = INT_MIN, lo = INT_MAX;
        for (int i = 0; i < m_visibleCount; ++i) {
            // Empty slots must stay out of the range, as kNoPrice is the largest int and would
            // become the maximum.
            if (m_values[i] == kNoPrice) continue;
            if (m_values[i] > hi) hi = m_values[i];
            if (m_values[i] < lo) lo = m_values[i];
        }
        m_min = lo == INT_MAX ? 0 : lo;
        m_max = hi == INT_MIN ? m_min : hi;
    }
    m_scaleLines = ComputeScaleLines();
    // Keeps a flat series of positive prices from having no height: if all are 10000, the range
    // becomes 9990 to 10000.
    const int lowered = static_cast<int>(std::trunc(m_max * 0.999));
    if (lowered < m_min) m_min = lowered;
    m_pixels.assign(m_visibleCount, 0);
    if (m_visibleCount == 0) return 0;
    RecalcPixels();
    return 1;
}

int CPricePic::Draw(IChartCanvas* dc) {
    m_dc = dc;
    if (!dc) return 0;
    m_font = ChartFont(2);
    const COLORREF axis = ChartColour(6);
    if (m_options & kOptionLabelColumn) {
        dc->SetFont(m_font);
        SIZE ext = dc->TextExtent("9999.9999 ");
        SetPlotRect(m_outer.left + ext.cx, m_outer.top, m_outer.right, m_outer.bottom, 0);
    }
    if (m_verticalGrid <= 0) return 0;
    std::vector<int> slots(m_verticalGrid);
    for (int i = 0; i < m_verticalGrid; ++i) slots[i] = i * 60;
    DrawDynYScale(axis, m_min, m_max, m_scaleLines, slots.data(), m_verticalGrid, m_verticalGrid * 10, m_plot.left,
                  m_plot.top, m_plot.right, m_plot.bottom);
    DrawValueLine(m_pixels.data(), ChartColour(7), m_visibleCount);
    Hook7();
    DrawCrossCursor();
    return 1;
}

void CPricePic::DrawDynYScale(COLORREF colour, int min, int max, int lines, const int* verticalSlots,
                              int verticalCount, int highlighted, int left, int top, int right, int bottom) {
    IChartCanvas* dc = m_dc;
    if (!dc || m_x.empty() || lines < 2) return;
    dc->Save();
    dc->SetPen(colour, 1);
    dc->SetNullBrush();
    dc->SetFont(m_font);
    dc->Rectangle(left, top, right, bottom);
    if (max == min) { dc->Restore(); return; }
    dc->SetTransparent();
    dc->SetTextColour(RGB(255, 0, 0));
    for (int l = 0; l < lines; ++l) {
        const int y = bottom - l * (bottom - top) / (lines - 1);
        if (l != 0 && l != lines - 1) {
            dc->SetPen(colour, 1);
            dc->MoveTo(left, y);
            dc->LineTo(right, y);
        }
        const double value = (min + static_cast<double>(l) * (static_cast<long long>(max) - min) / (lines - 1)) /
                             (m_divisor ? m_divisor : 1);
        const std::string label = FormatFloat(value, m_decimals);
        SIZE ext = dc->TextExtent(label);
        int t = y - ext.cy / 2, b = y + ext.cy / 2;
        // The outermost labels are moved inwards so that they do not stick out above or below the
        // plot.
        if (l == 0) { t = y - ext.cy; b = y; }
        else if (l == lines - 1) { t = y; b = y + ext.cy; }
        dc->DrawText(label, left - 2 - ext.cx, t, left - 2, b, kTextRight | kTextVCenter | kTextSingleLine);
    }
    for (int i = 0; i < verticalCount && verticalSlots; ++i) {
        const int s = verticalSlots[i];
        if (s < 0 || s >= static_cast<int>(m_x.size())) continue;
        const bool solid = i % 2 == 0 || s == highlighted;
        dc->SetPen(colour, 1, solid ? kPenSolid : kPenDot);
        dc->MoveTo(m_x[s], top);
        dc->LineTo(m_x[s], bottom);
    }
    dc->Restore();
}

void CPricePic::DrawValueLine(const int* pixels, COLORREF colour, int count) {
    IChartCanvas* dc = m_dc;
    if (!dc || m_x.empty() || m_max == m_min || !pixels) return;
    // The count comes from the data, not from the slots, so it is cut to the arrays before they
    // are indexed.
    if (count > m_slotCount) count = m_slotCount;
    if (count > static_cast<int>(m_x.size())) count = static_cast<int>(m_x.size());
    if (count > static_cast<int>(m_pixels.size()) && pixels == m_pixels.data()) count = static_cast<int>(m_pixels.size());
    dc->Save();
    dc->SetPen(colour, 1);
    for (int i = 1; i < count; ++i) {
        if (pixels[i] == kNoPrice || pixels[i - 1] == kNoPrice) continue;
        dc->MoveTo(m_x[i - 1], pixels[i - 1]);
        dc->LineTo(m_x[i], pixels[i]);
    }
    dc->Restore();
}
