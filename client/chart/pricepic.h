// CDynBasePic: a plot over a fixed number of slots (one per minute of the trading day) with
// integer values in scaled units, a cross cursor and a slot hit test. CPricePic on it is the
// time-share price line: value range of the shown slots, value scale with hourly grid lines,
// the line and the inverting cross cursor.
#pragma once
#include <vector>

#include "chart_canvas.h"
#include "yavwin.h"

// What the owner hands to SetData: the number of slots shown and their scaled prices.
struct SPriceSeries {
    int visibleCount = 0;
    const int* prices = nullptr;
};

class CDynBasePic {
public:
    static constexpr int kNoPrice = 0x7FFFFFFF;

    CDynBasePic();
    virtual ~CDynBasePic() {}

    // -1 outside the plot.
    virtual int SlotFromPoint(int x, int y) const;
    virtual void RecalcPixels() {}
    // Negative counts are ignored; rebuilds the slots' x positions.
    virtual void SetSlotCount(int n);
    virtual int SetData(const SPriceSeries* series) = 0;
    virtual int HitTest(int x, int y);
    virtual int Draw(IChartCanvas* dc) = 0;
    virtual void Hook7() {}
    virtual void SetRect(int left, int top, int right, int bottom);
    virtual void SetGridSpacing(int pixels) { m_gridSpacing = pixels; }
    virtual int YFromValue(int value) const = 0;
    virtual void DrawCrossCursor();
    virtual void SetPlotRect(int left, int top, int right, int bottom, int outer) {}

    int m_decimals = 0;
    int m_divisor = 1;
    int m_max = 1000, m_min = 0;
    std::vector<int> m_x;
    int m_slotCount = 242;
    int m_gridSpacing = 50;
    int m_scaleLines = 0;
    POINT m_hit = {0, 0};
    int m_cursorSlot = -1;
    int m_cursorValue = 0;
    int m_visibleCount = 0;
    RECT m_frame = {0, 0, 0, 0};
    RECT m_plot = {0, 0, 0, 0};
    IChartCanvas* m_dc = nullptr;
    SChartFont m_font;

protected:
    int ComputeScaleLines() const;

private:
    CDynBasePic(const CDynBasePic&) = delete;
    CDynBasePic& operator=(const CDynBasePic&) = delete;
};

class CPricePic : public CDynBasePic {
public:
    enum { kOptionLabelColumn = 0x40 };

    void RecalcPixels() override;
    int SetData(const SPriceSeries* series) override;
    int Draw(IChartCanvas* dc) override;
    // Kept strictly inside the plot; the bottom when maximum equals minimum.
    int YFromValue(int value) const override;
    void SetPlotRect(int left, int top, int right, int bottom, int outer) override;

    void DrawDynYScale(COLORREF colour, int min, int max, int lines, const int* verticalSlots, int verticalCount,
                       int highlighted, int left, int top, int right, int bottom);
    void DrawValueLine(const int* pixels, COLORREF colour, int count);

    int m_options = 0;
    std::vector<int> m_pixels;
    const int* m_values = nullptr;  // the owner's prices
    RECT m_outer = {0, 0, 0, 0};
    int m_verticalGrid = 0;
};
