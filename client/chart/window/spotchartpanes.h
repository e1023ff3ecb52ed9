// What the spot chart's painting frame hands to the pane drawing: the frame lays out and
// paints the views, the side panel and the tab strips, and calls these at their places with
// the rectangles it computed. The contents (quote card, K-line bars and read-out, time-share
// grids, lines and read-out) plug in by implementing ISpotChartPanes; CreateSpotChartPanes
// makes the set the dialog uses; this base set draws empty frames. Windows only (GDI+).
#pragma once
#include "afxwin.h"

#include <gdiplus.h>

#include <memory>

#include "spotchartmodel.h"

struct SSpotPaintContext {
    Gdiplus::Graphics& g;
    CSpotChartModel& model;
    int crossHairOn;
    CPoint mouse;  // the cross-hair position
};

class ISpotChartPanes {
public:
    virtual ~ISpotChartPanes() = default;

    // ---- K-line view (view 3)
    // Visible bars, slots and the three value ranges, before the pane frames are drawn.
    virtual void LayoutKLineBars(SSpotPaintContext& c, const CRect& area);
    // Bars, volumes, indicator lines and time labels inside the framed panes.
    virtual void DrawKLinePanes(SSpotPaintContext& c, const CRect& price, const CRect& volume, const CRect& indicator,
                                const CRect& timeAxisBand);
    // Pane titles, cross-hair and data window.
    virtual void DrawKLineReadout(SSpotPaintContext& c);

    // ---- time-share view (view 2) and the side panel's small charts; large false for those
    // Each grid draws over the area and returns the rectangle it plots in.
    virtual CRect DrawTimeSharePriceGrid(SSpotPaintContext& c, bool large, const CRect& area);
    virtual CRect DrawTimeShareVolumeGrid(SSpotPaintContext& c, bool large, const CRect& area);
    virtual void LayoutTimeSharePoints(SSpotPaintContext& c, const CRect& price, int volumeTop, int volumeBottom);
    virtual void DrawTimeShareLines(SSpotPaintContext& c, const CRect& volume, bool large);
    virtual void DrawTimeShareReadout(SSpotPaintContext& c);

    // ---- side panel
    virtual void DrawQuoteCard(SSpotPaintContext& c, const CRect& card);
};

// The pane set of every new dialog.
std::unique_ptr<ISpotChartPanes> CreateSpotChartPanes();
