// CBasePic: the base of the value pictures of the K-line panes: a plot with a vertical value
// scale between a minimum and a maximum, one x position per data point, and the drawing
// primitives every pane composes (frame, value scales with grid lines, percent scales, series
// lines). The owner lends the canvas and the font before drawing.
#pragma once
#include <cstdint>
#include <vector>

#include "chart_canvas.h"
#include "yavwin.h"

// Which labels of a right-hand value scale are drawn, labels `height` pixels high centred on
// ys: the last and the first value (the range's ends) first, then the others in order, each
// only where it clears every label already placed.
std::vector<bool> ScaleLabelsShown(const std::vector<int>& ys, int height);

class CBasePic {
public:
    // Pixel arrays mark a missing value with this; float value arrays with 2^31.
    static constexpr int kNoPixel = 0x7FFFFFFF;
    static constexpr float kNoValue = 2147483648.0f;
    // By its bits, as every consumer of a value array tests it.
    static bool IsNoValue(float v);

    CBasePic();
    virtual ~CBasePic();

    // The pane's bars; the subclass computes its series from them.
    virtual int SetPaneData(const void* bars, int count) = 0;
    // Remembers the point; non-zero inside the value rectangle.
    virtual int HitTest(int x, int y);
    // The frame rectangle.
    virtual void SetRect(int left, int top, int right, int bottom);
    virtual int Hook4() { return 0; }
    virtual void Hook5() {}
    virtual int Hook6() { return 0; }
    virtual int Hook7() { return 0; }
    virtual void SetData(int* xPositions, int count);
    virtual void SetCursorIndex(int index) { m_cursorIndex = index; }
    // -1.0 outside the value rectangle or when it is empty.
    virtual float ValueFromY(int y) const;
    virtual void DrawFrame(IChartCanvas* dc);
    // A value scale of `lines` evenly spaced lines with labels at the left, and vertical grid
    // lines at the x positions of the listed points. Types 0 and 2 are centred on a reference
    // value: the middle line is 2 pixels wide and, for type 0, a percent label sits at the right.
    virtual void DrawYScale(int left, int top, int right, int bottom, int lines, int type, COLORREF lineColour,
                            COLORREF textColour, COLORREF upColour, COLORREF downColour,
                            const int* verticalIndexes, int verticalCount, int highlighted);
    // Vertical sticks from a base value; the indicator panes supply it.
    virtual void DrawColourSticks() {}
    // Horizontal lines at the given values, labels at the right (mode 4: every line dotted, no frame).
    virtual void DrawValueScale(int left, int top, int right, int bottom, const float* values, int count, int mode,
                                COLORREF lineColour, COLORREF textColour);
    // As DrawValueScale, labelled in percent of base at the left, without the scale factor.
    virtual void DrawPercentScale(int left, int top, int right, int bottom, const float* values, int count,
                                  int mode, COLORREF lineColour, COLORREF textColour, float base);
    // A polyline through pixel values (kNoPixel leaves a gap), with a square marker at most every
    // 51 pixels when markers is non-zero.
    virtual void DrawSeriesLine(int, int, int, int, int width, COLORREF colour, const int* ys, int count,
                                int markers);
    virtual int OnDraw() = 0;

    // Clamped mapping with the scale factor; the top when maximum equals minimum.
    int YFromValue(float v) const;
    // Widens (fresh 0) or sets (fresh non-zero) [min, max] over the values, compared at the
    // resolution of the decimals; entries of 2^31 take no part.
    void ComputeMinMax(float* min, float* max, const float* values, int count, int fresh) const;
    // Arrays of values and pixels for each of the m_seriesCount series; arrays of the same
    // count and length as those held are kept as they are (their contents left to the caller).
    void AllocSeries(int points);
    void FreeSeries();
    bool HoldsSeries(int series, int points) const {
        return m_series && m_heldSeries == series && m_heldPoints == points;
    }

    int m_decimals = 0;
    float m_max = 0, m_min = 0;
    int* m_x = nullptr;  // not owned
    int m_xCount = 0;
    POINT m_hit = {0, 0};
    int m_cursorIndex = -1;
    RECT m_valueRect = {0, 0, 0, 0};
    RECT m_frameRect = {0, 0, 0, 0};
    int m_pointWidth = 0;
    IChartCanvas* m_dc = nullptr;
    SChartFont m_font;
    float** m_series = nullptr;
    int** m_seriesPixels = nullptr;
    int m_seriesCount = 0;
    int* m_styles = nullptr;      // owned; per series
    int* m_params = nullptr;      // owned
    COLORREF* m_colours = nullptr;  // owned; per series
    float m_scaleFactor = 1.0f;
    // The panes' own integers.
    int m_hGridLines = 0;
    int m_barCount = 0;
    int m_paramCount = 0;
    int m_titleHeight = 20;

private:
    // What AllocSeries made: the arrays are freed by this count, whatever m_seriesCount says since.
    int m_heldSeries = 0, m_heldPoints = 0;
    // Nothing to draw: false. Else the canvas is saved and set up for a scale's labels.
    bool BeginValueScale(int left, int top, int right, int bottom, const float* values, int count, int mode,
                         COLORREF lineColour, COLORREF textColour);
    CBasePic(const CBasePic&) = delete;
    CBasePic& operator=(const CBasePic&) = delete;
};
