// The spot chart's painting frame: the views composed with GDI+ into the dialog's off-screen
// picture. It splits the client area into the chart part, the side panel and the view tabs,
// frames the K-line panes with their scales and the indicator tab row, lays out the
// time-share view, paints the side panel's header, tick list and tabs, and the all-symbols
// list. Pane contents come from ISpotChartPanes. Windows only; the geometry is portable
// (spotchartlayout.h).
#pragma once
#include "spotchartpanes.h"

// The width of a text in the generic sans-serif family at that size (points), fraction
// dropped; 0 for an empty text.
int MeasureTextWidth(const CString& text, float points);
// The generic sans-serif family in points; a Chinese face where the family cannot be made.
std::unique_ptr<Gdiplus::Font> ChartFont(float points, int style = Gdiplus::FontStyleRegular);

class CSpotChartPainter {
public:
    CSpotChartPainter(CSpotChartModel& model, ISpotChartPanes& panes) : model_(model), panes_(panes) {}

    // The whole client area; the caller has the graphics on the off-screen picture.
    void PaintChart(Gdiplus::Graphics& g, const CRect& client, int crossHairOn, CPoint mouse);

    void PaintKLineView(SSpotPaintContext& c, int x, int top, int r, int b);
    void PaintTimeShareView(SSpotPaintContext& c, int x, int top, int r, int b);
    void PaintSidePanel(SSpotPaintContext& c, int x, int top, int r, int b);
    void PaintSmallCharts(SSpotPaintContext& c, int x, int top, int r, int b);
    // One K-line pane frame; returns the rectangle the pane plots in.
    CRect DrawPaneFrame(Gdiplus::Graphics& g, int divisions, int pane, const CRect& area);
    void DrawIndicatorTabs(Gdiplus::Graphics& g, const CRect& area);
    void DrawSymbolHeader(Gdiplus::Graphics& g, const CRect& area);
    void DrawDetailList(Gdiplus::Graphics& g, const CRect& area);
    void DrawTabStrip(Gdiplus::Graphics& g, const STabStrip& strip);

    // View 1.
    void DrawSymbolListView(Gdiplus::Graphics& g, const CRect& area);
    void DrawSymbolListHeader(Gdiplus::Graphics& g);
    void DrawSymbolListRows(Gdiplus::Graphics& g);
    void DrawMarketTabs(Gdiplus::Graphics& g);
    void DrawListScrollBar(Gdiplus::Graphics& g);

private:
    CSpotChartModel& model_;
    ISpotChartPanes& panes_;
};
