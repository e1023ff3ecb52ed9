// What the spot chart's panes draw, as a list of simple shapes in client pixels: the portable
// layout decides every line, box, colour and text, and the dialog's painter only hands the list
// to GDI+. Tests read the list instead of pixels.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "afxstr.h"

// Fixed ARGB colours of the chart.
enum : uint32_t {
    CHART_BLACK = 0xFF000000u,
    CHART_WHITE = 0xFFFFFFFFu,
    CHART_RED = 0xFFFF0000u,
    CHART_GREEN = 0xFF00FF00u,
    CHART_CYAN = 0xFF00FFFFu,
    CHART_YELLOW = 0xFFFFFF00u,
    CHART_LIGHT_GREY = 0xFFE9E9E9u,
    CHART_FRAME_GREY = 0xFFBEBEBEu,
    CHART_FIGURE_YELLOW = 0xFFFFFF4Au,  // turnover, volumes and amounts of the data windows
    CHART_TS_YELLOW = 0xFFFFFF2Fu,      // time-share volumes, average line and volume labels
};

enum EChartShape {
    SHAPE_LINE,         // (x, y) to (x2, y2)
    SHAPE_DASHED_LINE,  // (x, y) to (x2, y2)
    SHAPE_RECT,         // outline of (x, y, w, h)
    SHAPE_FILL,         // (x, y, w, h) filled
    SHAPE_TEXT,         // text in the box (x, y, w, h), at its top
};

enum ETextAlign { TEXT_NEAR = 0, TEXT_CENTRE = 1, TEXT_FAR = 2 };

struct SChartShape {
    int kind = SHAPE_LINE;
    uint32_t colour = 0;
    float x = 0, y = 0, x2 = 0, y2 = 0, w = 0, h = 0;
    int penWidth = 1;
    CString text;
    int align = TEXT_NEAR;
    int points = 9;  // font size of a text
};

class CChartDrawList {
public:
    void Line(uint32_t colour, float x, float y, float x2, float y2, int width = 1) {
        SChartShape s;
        s.kind = SHAPE_LINE;
        s.colour = colour;
        s.x = x, s.y = y, s.x2 = x2, s.y2 = y2;
        s.penWidth = width;
        shapes.push_back(std::move(s));
    }
    void DashedLine(uint32_t colour, float x, float y, float x2, float y2) {
        Line(colour, x, y, x2, y2);
        shapes.back().kind = SHAPE_DASHED_LINE;
    }
    void Rect(uint32_t colour, float x, float y, float w, float h) { Box(SHAPE_RECT, colour, x, y, w, h); }
    void Fill(uint32_t colour, float x, float y, float w, float h) { Box(SHAPE_FILL, colour, x, y, w, h); }
    void Text(const CString& text, uint32_t colour, int align, float x, float y, float w, float h, int points = 9) {
        Box(SHAPE_TEXT, colour, x, y, w, h);
        SChartShape& s = shapes.back();
        s.text = text;
        s.align = align;
        s.points = points;
    }

    std::vector<SChartShape> shapes;

private:
    void Box(int kind, uint32_t colour, float x, float y, float w, float h) {
        SChartShape s;
        s.kind = kind;
        s.colour = colour;
        s.x = x, s.y = y, s.w = w, s.h = h;
        shapes.push_back(std::move(s));
    }
};

// The width of a text in the chart's font at that size, in whole pixels (the dialog measures
// with GDI+).
using TextMeasure = std::function<int(const CString& text, int points)>;

// Red above the reference, green below, white when equal.
inline uint32_t ColourAgainst(double value, double reference) {
    return value > reference ? CHART_RED : value < reference ? CHART_GREEN : CHART_WHITE;
}
// Red above epsilon, green below -epsilon, white between.
inline uint32_t ColourBySign(double value, double epsilon) {
    return value > epsilon ? CHART_RED : value < -epsilon ? CHART_GREEN : CHART_WHITE;
}
