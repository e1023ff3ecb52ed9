/*
 * Turns values into pixels and back inside m_valueRect, finds value ranges, and draws scales and
 * series lines from the same m_min, m_max and m_x. A pane therefore sets its data, range and
 * rectangles, plus m_dc and m_font, before drawing; the methods that draw through m_dc do nothing
 * when it or m_x is null. Each drawing method restores the canvas state it saved, the value scales
 * through BeginValueScale. The series arrays are freed by the counts recorded when they were made.
 */
#include "basepic.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "chart_context.h"
#include "chart_format.h"

bool CBasePic::IsNoValue(float v) {
    // Compares copied bits, so just the exact pattern of 2^31 matches; a NaN or an infinity does
    // not count as missing.
    uint32_t a, b;
    float n = kNoValue;
    std::memcpy(&a, &v, 4);
    std::memcpy(&b, &n, 4);
    return a == b;
}

CBasePic::CBasePic() {}

CBasePic::~CBasePic() {
    FreeSeries();
    delete[] m_styles;
    delete[] m_params;
    delete[] m_colours;
}

int CBasePic::HitTest(int x, int y) {
    m_hit.x = x;
    m_hit.y = y;
    return PointInRect(m_valueRect, x, y);
}

void CBasePic::SetRect(int left, int top, int right, int bottom) {
    // Moves the frame alone; m_valueRect, which the mapping and hit test use, has to be set
    // separately.
    m_frameRect.left = left; m_frameRect.top = top; m_frameRect.right = right; m_frameRect.bottom = bottom;
}

void CBasePic::SetData(int* xPositions, int count) {
    m_x = xPositions;
    m_xCount = count;
}

float CBasePic::ValueFromY(int y) const {
    const int t = m_valueRect.top, b = m_valueRect.bottom;
    if (y > b || y < t || b - t <= 0) return -1.0f;
    // With 10 to 20 over pixels 0 to 100 and factor 1, y 25 gives 10 + 10 * 75 / 100 = 17.5.
    return static_cast<float>(m_min + (double)(m_max - m_min) * m_scaleFactor * (b - y) / (b - t));
}

int CBasePic::YFromValue(float v) const {
    const int t = m_valueRect.top, b = m_valueRect.bottom;
    if (m_max == m_min) return t;
    double span = (double)(m_max - m_min) * m_scaleFactor;
    double d = (v - m_min) / span * (b - t);
    int y;
    // Written as a negation so that a NaN also lands here and goes to the bottom; casting it, or a
    // value beyond the range of int, would be undefined.
    if (!(d > -2e9 && d < 2e9))
        y = d > 0 ? t : b;
    else
        y = b - static_cast<int>(std::trunc(d));
    // Clamping makes even kNoValue come out as an ordinary pixel, so a caller has to test for
    // missing values first.
    if (y < t) y = t;
    if (y > b) y = b;
    return y;
}

void CBasePic::ComputeMinMax(float* min, float* max, const float* values, int count, int fresh) const {
    if (count <= 0 || !values || !min || !max) return;
    // Compares scaled integers: with 2 decimals 12.349 becomes 1234 and comes back as 12.34.
    // Truncation is toward zero, so a positive maximum can end slightly below the true one.
    const double factor = std::pow(10.0, m_decimals);
    auto toInt = [](double x, int* out) {
        if (!(x >= (double)INT_MIN && x <= (double)INT_MAX)) return false;
        *out = static_cast<int>(std::trunc(x));
        return true;
    };
    int high = INT_MIN, low = INT_MAX;
    if (!fresh) {
        int v;
        // An old maximum takes part only above 1e-8 and an old minimum only below 1e6; otherwise
        // the values alone decide.
        if (*max > 1e-8f && toInt(factor * *max, &v)) high = v;
        if (*min < 1e6f && toInt(factor * *min, &v)) low = v;
    }
    for (int i = 0; i < count; ++i) {
        if (IsNoValue(values[i])) continue;
        int v;
        if (!toInt(factor * values[i], &v) || v == INT_MAX || v == INT_MIN) continue;
        if (v > high) high = v;
        if (v < low) low = v;
    }
    // A start mark still in place means nothing was usable, so that output keeps what the caller
    // had.
    if (high != INT_MIN) *max = static_cast<float>(high / factor);
    if (low != INT_MAX) *min = static_cast<float>(low / factor);
}

void CBasePic::AllocSeries(int points) {
    if (m_seriesCount <= 0) return;
    if (HoldsSeries(m_seriesCount, points)) return;
    FreeSeries();
    // The parentheses start the tables as null pointers, so with 0 points FreeSeries still has
    // valid entries to delete. Pointers taken from the old arrays are invalid by now and must be
    // fetched again.
    m_series = new float*[m_seriesCount]();
    m_seriesPixels = new int*[m_seriesCount]();
    m_heldSeries = m_seriesCount;
    m_heldPoints = points;
    if (points > 0) {
        for (int i = 0; i < m_seriesCount; ++i) {
            m_series[i] = new float[points]();
            m_seriesPixels[i] = new int[points]();
        }
    }
}

void CBasePic::FreeSeries() {
    if (m_series || m_seriesPixels) {
        for (int i = 0; i < m_heldSeries; ++i) {
            if (m_series) delete[] m_series[i];
            if (m_seriesPixels) delete[] m_seriesPixels[i];
        }
    }
    delete[] m_series;
    delete[] m_seriesPixels;
    m_series = nullptr;
    m_seriesPixels = nullptr;
    m_heldSeries = m_heldPoints = 0;
}

void CBasePic::DrawFrame(IChartCanvas* dc) {
    if (!dc) return;
    dc->Save();
    dc->SetPen(ChartColour(6), 1);
    dc->SetNullBrush();
    dc->Rectangle(m_frameRect.left, m_frameRect.top, m_frameRect.right, m_frameRect.bottom);
    dc->Restore();
}

void CBasePic::DrawYScale(int left, int top, int right, int bottom, int lines, int type, COLORREF lineColour,
                          COLORREF textColour, COLORREF upColour, COLORREF downColour,
                          const int* verticalIndexes, int verticalCount, int highlighted) {
    IChartCanvas* dc = m_dc;
    if (!dc || !m_x || m_xCount <= 0 || lines <= 1) return;
    const float step = (m_max - m_min) / (lines - 1);
    dc->Save();
    dc->SetFont(m_font);
    dc->SetPen(lineColour, 1);
    dc->SetNullBrush();
    dc->Rectangle(left, top, right, bottom);
    bool centred = type == 0 || type == 2;
    if (centred) {
        // A centred scale needs a middle line, hence an odd count; with an even one just the frame
        // is left.
        if (lines % 2 == 0) { dc->Restore(); return; }
        dc->SetPen(lineColour, 2);
        dc->MoveTo(left, (top + bottom) / 2);
        dc->LineTo(right, (top + bottom) / 2);
    }
    if (m_max == m_min) { dc->Restore(); return; }
    dc->SetPen(lineColour, 1);
    dc->SetTransparent();
    const std::string fmt = DecimalFormat(m_decimals);
    // Goes through the label's text so that percentages are measured from the middle value as
    // printed.
    const float mid = static_cast<float>(std::atof(FormatFloat((m_min + m_max) * 0.5, m_decimals).c_str()));
    for (int l = 0; l < lines; ++l) {
        if (type == 3 && (l == 0 || l == lines - 1)) continue;
        if (type == 5 && l == 0) continue;
        const int y = bottom - (bottom - top) * l / (lines - 1);
        // The frame already drew the top and bottom edges; their labels are still needed.
        if (l != 0 && l != lines - 1) {
            dc->MoveTo(left, y);
            dc->LineTo(right, y);
        }
        const float value = l == lines / 2 ? mid : m_min + l * step;
        COLORREF colour = textColour;
        if (centred) colour = l > lines / 2 ? upColour : (l < lines / 2 ? downColour : textColour);
        const std::string label = FormatFloat(value, m_decimals);
        SIZE ext = dc->TextExtent(label);
        dc->SetTextColour(colour);
        dc->DrawText(label, left - ext.cx - 2, y - ext.cy / 2, left - 2, y + ext.cy / 2 + 1,
                     kTextRight | kTextVCenter | kTextSingleLine);
        // For 9 to 11 in five lines the middle is 10 and both ends read 10.00%, as fabs drops the
        // sign.
        if (type == 0 && mid != 0) {
            char pct[48];
            std::snprintf(pct, sizeof pct, "%.2f%%", std::fabs(value - mid) * 100 / mid);
            SChartFont f6 = ChartFont(6);
            dc->SetFont(f6);
            SIZE pe = dc->TextExtent(pct);
            dc->DrawText(pct, right + 2, y - pe.cy / 2, right + 2 + pe.cx, y + pe.cy / 2 + 1,
                         kTextLeft | kTextVCenter | kTextSingleLine);
            dc->SetFont(m_font);
        }
    }
    for (int i = 0; i < verticalCount && verticalIndexes; ++i) {
        int idx = verticalIndexes[i];
        if (idx < 0 || idx >= m_xCount) continue;
        // highlighted is a point index, not a position in the list; the other lines alternate,
        // even entries solid and odd ones dotted.
        bool solid = idx == highlighted || i % 2 == 0;
        dc->SetPen(lineColour, 1, solid ? kPenSolid : kPenDot);
        dc->MoveTo(m_x[idx], top);
        dc->LineTo(m_x[idx], bottom);
    }
    dc->Restore();
}

bool CBasePic::BeginValueScale(int left, int top, int right, int bottom, const float* values, int count, int mode,
                               COLORREF lineColour, COLORREF textColour) {
    IChartCanvas* dc = m_dc;
    if (!dc || m_max == m_min || !m_x || m_xCount <= 0 || count <= 0 || !values) return false;
    // From here the caller owes the Restore; a false return above has saved nothing and must not
    // be followed by one.
    dc->Save();
    dc->SetFont(m_font);
    dc->SetNullBrush();
    if (mode != 4) {
        dc->SetPen(lineColour, 1);
        dc->Rectangle(left, top, right, bottom);
    }
    dc->SetTransparent();
    dc->SetTextColour(textColour);
    return true;
}

std::vector<bool> ScaleLabelsShown(const std::vector<int>& ys, int height) {
    const int n = static_cast<int>(ys.size());
    std::vector<bool> shown(ys.size(), false);
    std::vector<int> order;
    if (n > 0) order.push_back(n - 1);
    if (n > 1) order.push_back(0);
    for (int i = 1; i < n - 1; ++i) order.push_back(i);
    std::vector<int> placed;
    // For ys 100, 95, 50, 0 and height 12, the labels at 0 and 100 are placed first, 95 is 5 away
    // from 100 and is dropped, and 50 is shown. The last label is always shown; the first is
    // dropped when closer than height to it.
    for (int i : order) {
        bool clear = true;
        for (int y : placed) clear = clear && std::abs(ys[static_cast<size_t>(i)] - y) >= height;
        if (!clear) continue;
        shown[static_cast<size_t>(i)] = true;
        placed.push_back(ys[static_cast<size_t>(i)]);
    }
    return shown;
}

void CBasePic::DrawValueScale(int left, int top, int right, int bottom, const float* values, int count, int mode,
                              COLORREF lineColour, COLORREF textColour) {
    IChartCanvas* dc = m_dc;
    if (!BeginValueScale(left, top, right, bottom, values, count, mode, lineColour, textColour)) return;
    const double span = (double)(m_max - m_min) * m_scaleFactor;
    std::vector<int> ys(static_cast<size_t>(count));
    std::vector<std::string> labels(static_cast<size_t>(count));
    std::vector<SIZE> extents(static_cast<size_t>(count));
    int height = 0;
    for (int i = 0; i < count; ++i) {
        ys[static_cast<size_t>(i)] = static_cast<int>(bottom - (values[i] - m_min) * (bottom - top) / span);
        labels[static_cast<size_t>(i)] = FormatFloat(values[i], m_decimals);
        extents[static_cast<size_t>(i)] = dc->TextExtent(labels[static_cast<size_t>(i)]);
        height = std::max<int>(height, extents[static_cast<size_t>(i)].cy);
    }
    // A short pane (KDJ's fixed levels under the main chart) has no room for every label.
    const std::vector<bool> shown = ScaleLabelsShown(ys, height);
    for (int i = 0; i < count; ++i) {
        const int y = ys[static_cast<size_t>(i)];
        // With frame modes the end values are left to the frame's edges, so they get a dotted line
        // only in mode 4 or when there is a single value.
        if (mode == 4 || (i != 0 && i != count - 1) || count == 1) {
            dc->SetPen(lineColour, 1, kPenDot);
            dc->MoveTo(left, y);
            dc->LineTo(right, y);
        }
        // A hidden label keeps its grid line.
        if (!shown[static_cast<size_t>(i)]) continue;
        const std::string& label = labels[static_cast<size_t>(i)];
        const SIZE ext = extents[static_cast<size_t>(i)];
        dc->DrawText(label, right + 2, y - ext.cy / 2, right + 2 + ext.cx, y + ext.cy / 2 + 1,
                     kTextLeft | kTextVCenter | kTextSingleLine);
    }
    dc->Restore();
}

void CBasePic::DrawPercentScale(int left, int top, int right, int bottom, const float* values, int count, int mode,
                                COLORREF lineColour, COLORREF textColour, float base) {
    IChartCanvas* dc = m_dc;
    if (!BeginValueScale(left, top, right, bottom, values, count, mode, lineColour, textColour)) return;
    for (int i = 0; i < count; ++i) {
        const int y = static_cast<int>(bottom - (values[i] - m_min) * (bottom - top) / (m_max - m_min));
        if (mode == 4 || (i != 0 && i != count - 1)) {
            dc->SetPen(lineColour, 1, kPenDot);
            dc->MoveTo(left, y);
            dc->LineTo(right, y);
        }
        char label[48];
        // A value of 10.5 on base 10 prints 5.00%; a zero base prints 0.00% instead of being
        // divided by.
        std::snprintf(label, sizeof label, "%.2f%%", base != 0 ? (values[i] - base) * 100 / base : 0.0);
        SIZE ext = dc->TextExtent(label);
        dc->DrawText(label, left - ext.cx - 2, y - ext.cy / 2, left - 2, y + ext.cy / 2 + 1,
                     kTextRight | kTextVCenter | kTextSingleLine);
    }
    dc->Restore();
}

void CBasePic::DrawSeriesLine(int, int, int, int, int width, COLORREF colour, const int* ys, int count,
                              int markers) {
    IChartCanvas* dc = m_dc;
    if (!dc || !ys || !m_x) return;
    if (count > m_xCount) count = m_xCount;
    // A range of 0 to 0 counts as having no scale, so nothing is drawn.
    if (count <= 0 || (m_max == 0 && m_min == 0)) return;
    dc->Save();
    dc->SetPen(colour, width);
    dc->SetBrush(colour);
    const int half = m_pointWidth / 2;
    int lastMarker = 0;
    for (int i = 1; i < count; ++i) {
        // A segment needs both ends, so a lone point between two gaps leaves no mark.
        if (ys[i] == kNoPixel || ys[i - 1] == kNoPixel) continue;
        dc->MoveTo(m_x[i - 1] + half, ys[i - 1]);
        dc->LineTo(m_x[i] + half, ys[i]);
        // lastMarker starts at 0: with x at 30, 60, 90 and 120 the squares fall on 60 and 120.
        if (markers && m_x[i] - lastMarker > 50) {
            dc->FillSolidRect(m_x[i] - 3, ys[i] - 3, m_x[i] + 3, ys[i] + 3, colour);
            lastMarker = m_x[i];
        }
    }
    dc->Restore();
}
