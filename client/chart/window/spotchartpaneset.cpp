// The pane contents that the dialog's painting frame draws: the portable layouts and shape
// lists of the K-line and time-share views and the quote card, painted with GDI+.
#include "spotchartcard.h"
#include "spotchartkline.h"
#include "spotchartpanes.h"
#include "spotchartpainter.h"
#include "spotchartrender.h"
#include "spotcharttimeshare.h"

namespace {

// Turns each drawing request from the painting frame into two steps: a free function fills a fresh
// CChartDrawList with shapes, then RenderChartShapes paints that list on the context's graphics.
// The two layout overrides emit no shapes and work on the model instead. The class has no fields,
// so whatever layout leaves for drawing has to travel in the context's model.
class CSpotChartPaneSet : public ISpotChartPanes {
public:
    // The leading :: is needed: inside the class the plain name finds this override, whose
    // parameters do not fit the call.
    void LayoutKLineBars(SSpotPaintContext& c, const CRect& area) override {
        ::LayoutKLineBars(c.model, area.left, area.top, area.right, area.bottom);
    }
    void DrawKLinePanes(SSpotPaintContext& c, const CRect& price, const CRect& volume, const CRect& indicator,
                        const CRect& timeAxisBand) override {
        CChartDrawList list;
        ::DrawKLinePanes(list, c.model.m_data, price, volume, indicator, timeAxisBand);
        RenderChartShapes(c.g, list);
    }
    void DrawKLineReadout(SSpotPaintContext& c) override {
        // Text measuring goes in as a callback, so the free function needs no GDI+ object for it.
        CChartDrawList list;
        ::DrawKLineReadout(list, c.model.m_data, c.crossHairOn != 0, c.mouse,
                           [](const CString& text, int points) { return MeasureTextWidth(text, float(points)); });
        RenderChartShapes(c.g, list);
    }
    CRect DrawTimeSharePriceGrid(SSpotPaintContext& c, bool large, const CRect& area) override {
        CChartDrawList list;
        // The flag flips here: the frame passes large, the free function takes the opposite, so a
        // small chart (large false) passes true.
        const CRect grid = ::DrawTimeSharePriceGrid(list, c.model, !large, area);
        RenderChartShapes(c.g, list);
        return grid;
    }
    CRect DrawTimeShareVolumeGrid(SSpotPaintContext& c, bool large, const CRect& area) override {
        CChartDrawList list;
        const CRect grid = ::DrawTimeShareVolumeGrid(list, c.model, !large, area);
        RenderChartShapes(c.g, list);
        return grid;
    }
    void LayoutTimeSharePoints(SSpotPaintContext& c, const CRect& price, int volumeTop, int volumeBottom) override {
        ::LayoutTimeSharePoints(c.model, price, volumeTop, volumeBottom);
    }
    void DrawTimeShareLines(SSpotPaintContext& c, const CRect& volume, bool) override {
        CChartDrawList list;
        ::DrawTimeShareLines(list, c.model, volume.bottom);
        RenderChartShapes(c.g, list);
    }
    void DrawTimeShareReadout(SSpotPaintContext& c) override {
        CChartDrawList list;
        ::DrawTimeShareReadout(list, c.model, c.crossHairOn != 0, c.mouse);
        RenderChartShapes(c.g, list);
    }
    void DrawQuoteCard(SSpotPaintContext& c, const CRect& card) override {
        CChartDrawList list;
        ::DrawQuoteCard(list, c.model.m_data.quote, card);
        RenderChartShapes(c.g, list);
    }
};

}  // namespace

// The caller owns the set; deleting it through the interface works because ISpotChartPanes has a
// virtual destructor.
std::unique_ptr<ISpotChartPanes> CreateSpotChartPanes() { return std::unique_ptr<ISpotChartPanes>(new CSpotChartPaneSet); }
