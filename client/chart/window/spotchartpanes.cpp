// The base pane set: value ranges for the pane scales and plain frames where the grids go.
// The dialog's set (CreateSpotChartPanes, spotchartpaneset.cpp) draws the contents.
#include "spotchartpanes.h"

#include "gdipaint.h"

void ISpotChartPanes::LayoutKLineBars(SSpotPaintContext& c, const CRect&) { c.model.RecomputePaneRanges(); }

void ISpotChartPanes::DrawKLinePanes(SSpotPaintContext&, const CRect&, const CRect&, const CRect&, const CRect&) {}

void ISpotChartPanes::DrawKLineReadout(SSpotPaintContext&) {}

CRect ISpotChartPanes::DrawTimeSharePriceGrid(SSpotPaintContext& c, bool, const CRect& area) {
    if (area.IsRectEmpty()) return area;
    yavui::Frame(c.g, 0xFFFF0000u, area.left, area.top, area.Width() - 1, area.Height() - 1);
    return area;
}

CRect ISpotChartPanes::DrawTimeShareVolumeGrid(SSpotPaintContext& c, bool large, const CRect& area) {
    return DrawTimeSharePriceGrid(c, large, area);
}

void ISpotChartPanes::LayoutTimeSharePoints(SSpotPaintContext&, const CRect&, int, int) {}

void ISpotChartPanes::DrawTimeShareLines(SSpotPaintContext&, const CRect&, bool) {}

void ISpotChartPanes::DrawTimeShareReadout(SSpotPaintContext&) {}

void ISpotChartPanes::DrawQuoteCard(SSpotPaintContext&, const CRect&) {}
