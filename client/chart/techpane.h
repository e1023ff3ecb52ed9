// CTechAnalysisBasePic: one pane of the history K-line chart: a 16-pixel title strip over a
// plot in which the pane draws the output series of one indicator (or, in the K-line pane, the
// price bars) over the bars the chart shows. It keeps the value range, maps values to y, writes
// the title with the values under the cross-hair and answers the coordinate questions of the
// drawing tools.
#pragma once
#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "basepic.h"
#include "builtinline.h"
#include "formula_face.h"
#include "historyunit.h"

// What the K-line object hands every pane on each redraw.
struct SPaneData {
    int barCount;     // bars 0 .. last shown
    int first;        // first shown bar
    int barWidth;     // pixels
    int decimals;     // of the symbol
    int step;         // bars per x position
    int unused;
    SHistoryUnit* const* bars;
};

class CTechAnalysisBasePic : public CBasePic {
public:
    enum { kNoYScale = 4 };
    enum { kStyleLine = 0, kStyleColourSticks = 1, kStyleNone = 2, kStyleCandle = 3, kStyleVolume = 4, kStyleBar = 5 };

    CTechAnalysisBasePic();
    ~CTechAnalysisBasePic() override;

    virtual int SetPaneData(const SPaneData& data);
    int SetPaneData(const void* data, int) override { return data ? SetPaneData(*static_cast<const SPaneData*>(data)) : 0; }
    void SetRect(int left, int top, int right, int bottom) override;
    virtual int OnMouseMove(int x, int y);
    int OnDraw() override;
    virtual int Draw(IChartCanvas* dc) { m_dc = dc; return OnDraw(); }
    virtual void ZoomVertical(bool out) {}
    virtual int OnMouseUp(int x, int y) { return 0; }
    virtual int Reset();
    virtual void SetFlags(int flags) { m_flags = flags; }
    virtual void SetCaption(const std::string& text, int period) {}
    virtual int GetMaxParameter() const;
    virtual int OnMouseLeave(int x, int y);
    virtual int SelectSeriesAt(int x, int y);
    virtual int HitTitle(int x, int y);
    virtual void ComputeSeriesY();
    virtual void DrawBar(int index);
    virtual void DrawCandle(int index);
    virtual void DrawHint(IChartCanvas* dc, int x, int y, const std::string& text);
    virtual void DrawVolumeSticks(const int* ys, int count, COLORREF rising, COLORREF falling);
    virtual void Calc() {}
    // The owner's count of changes to its bars: equal counts promise the same bar values (0: the
    // owner does not count, and every SetPaneData computes).
    virtual void SetBarsRevision(uint64_t revision) { m_barsRevision = revision; }
    virtual void ComputeRange();
    virtual void DrawTitle();
    void DrawColourSticks(const int* ys, int count, COLORREF above, COLORREF below, float base);

    // 0 title strip, 1 body, 2 plot (then the y values), 3 frame.
    void SetRectPart(int part, const RECT& rect);
    int AllocOutputs(int series, int parameters);
    void BuildTitle();
    std::string OutputName(int i) const;
    // The grid levels of the formula selected last, when it is this pane's.
    std::vector<float> GridLevels();

    // Coordinate helpers of the drawing-tool callbacks, over the shown bars.
    int XToTime(int x) const;
    int TimeToX(int t) const;
    int HighLowAtTime(int t, double* high, double* low) const;
    void ClosePointsBetween(int t1, int t2, std::vector<POINT>* out) const;
    int HighLowPointsBetween(int t1, int t2, POINT* high, POINT* low) const;

    // Built-in lines.
    void DrawBuiltInLines();
    std::vector<CGraphoro> m_lines;
    int m_selectedLine = -1;
    int m_tool = 0;

    std::mutex m_lock;
    RECT m_nameRect = {0, 0, 0, 0};
    RECT m_valuesRect = {0, 0, 0, 0};
    RECT m_titleStrip = {0, 0, 0, 0};
    RECT m_body = {0, 0, 0, 0};
    int m_titleIndent = 0;
    int m_flags = 0;
    CFormulaFace m_face;
    SHistoryUnit* m_bars = nullptr;
    int m_first = 0;
    int m_selectedSeries = -1;
    int m_yScaleMode = 0;
    std::string m_name;
    std::string m_title;
    std::string m_outputNames;
    POINT m_mouse = {0, 0};
    int m_step = 1;
    int m_labelDecimals = 2;
    int m_valuesEnd = 0;  // x after the last value written in the title
    int m_allocSeries = 0, m_allocParams = 0;
    int m_seriesPoints = 0;  // values held per series
    uint64_t m_barsRevision = 0;

    // Bars that have series values: the series may lag the bar count when a computation failed.
    int SeriesPoints() const { return m_series ? std::min(m_barCount, m_seriesPoints) : 0; }

protected:
    void RiseFall(COLORREF* rising, COLORREF* falling) const;
    bool ValidBar(int index) const { return m_bars && index >= 0 && index < m_barCount; }
    void GridValues(std::vector<float>* values, bool useLevels);
};

// A count of changes to the indicator formulas the panes compute (their parameters or their
// text, through the formula dialogs): a pane computes again after it moves on.
uint64_t IndicatorRevision();
void IndicatorsChanged();

// Case-insensitive equality of ASCII names.
bool SameName(const std::string& a, const char* b);
