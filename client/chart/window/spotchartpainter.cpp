/*
 * Draws the spot chart with GDI+ and, on the way, writes the rectangles of panes, tabs and arrows
 * back into the store, where the mouse code finds them. PaintChart is the entry: it clears the
 * window, holds the model's lock for the rest of the paint and picks a view by m_viewMode; the two
 * chart views also get the side panel and the view tabs. Within each view the geometry is computed
 * first, then frames and grids are drawn, and curves and read-outs go on top. The panes_ member
 * does the bars, curves and quote card.
 */
#include "spotchartpainter.h"

#include <cmath>

#include "gdipaint.h"
#include "skinattribute.h"
#include "spotchartlayout.h"

using Gdiplus::Graphics;

namespace {
const uint32_t kBlack = 0xFF000000u, kRed = 0xFFFF0000u, kGreen = 0xFF00FF00u, kWhite = 0xFFFFFFFFu;
const uint32_t kCyan = 0xFF00FFFFu, kYellow = 0xFFFFFF00u, kInactive = 0xFFE9E9E9u;

Gdiplus::RectF F(const CRect& r) {
    return Gdiplus::RectF((Gdiplus::REAL)r.left, (Gdiplus::REAL)r.top, (Gdiplus::REAL)r.Width(), (Gdiplus::REAL)r.Height());
}

// The empty test comes first, then GDI+ checks the rectangle against the current clip region.
// Callers use it to skip work for parts outside the area being repainted.
bool Visible(Graphics& g, const CRect& r) { return !r.IsRectEmpty() && g.IsVisible(Gdiplus::Rect(r.left, r.top, r.Width(), r.Height())); }

void Line(Graphics& g, uint32_t argb, int x1, int y1, int x2, int y2, bool dashed = false, float width = 1.0f) {
    Gdiplus::Pen pen(yavui::Argb(argb), width);
    if (dashed) pen.SetDashStyle(Gdiplus::DashStyleDash);
    g.DrawLine(&pen, x1, y1, x2, y2);
}

// Text in a layout box; alignment 0 near, 1 centre, 2 far, vertically centred.
void Text(Graphics& g, const CString& text, float points, int style, uint32_t argb, const Gdiplus::RectF& box,
          int alignment, bool clip = true) {
    // Callers may pass a name or code that is not set yet; nothing is drawn and no font is
    // created.
    if (text.IsEmpty()) return;
    std::unique_ptr<Gdiplus::Font> font = ChartFont(points, style);
    Gdiplus::StringFormat format;
    // An alignment outside 0..2 falls back to near, so a bad cell value never reaches GDI+ as an
    // invalid enumerator.
    format.SetAlignment(static_cast<Gdiplus::StringAlignment>(alignment < 0 || alignment > 2 ? 0 : alignment));
    format.SetLineAlignment(Gdiplus::StringAlignmentCenter);
    if (!clip) format.SetFormatFlags(Gdiplus::StringFormatFlagsNoClip | Gdiplus::StringFormatFlagsNoWrap);
    else format.SetFormatFlags(Gdiplus::StringFormatFlagsNoWrap);
    Gdiplus::SolidBrush brush(yavui::Argb(argb));
    const std::wstring w = yavui::Wide(text);
    g.DrawString(w.c_str(), (INT)w.size(), font.get(), box, &format, &brush);
}

// An unchanged price is white here, whereas the cells of the symbol list use grey for it.
uint32_t PriceColour(float price, float reference) {
    return price > reference ? kRed : (price < reference ? kGreen : kWhite);
}
}  // namespace

// Returns a new font that the caller owns. The fallback takes its size in pixels, hence the factor
// 96/72: 9 points become 12 pixels and 12 points become 16.
std::unique_ptr<Gdiplus::Font> ChartFont(float points, int style) {
    const Gdiplus::FontFamily* generic = Gdiplus::FontFamily::GenericSansSerif();
    if (generic != nullptr && generic->GetLastStatus() == Gdiplus::Ok) {
        std::unique_ptr<Gdiplus::Font> f(new Gdiplus::Font(generic, points, style, Gdiplus::UnitPoint));
        if (f->GetLastStatus() == Gdiplus::Ok) return f;
    }
    // Without the generic family a Chinese face keeps the texts readable.
    return yavui::SongFont(points * 96.0f / 72.0f, style);
}

int MeasureTextWidth(const CString& text, float points) {
    if (text.IsEmpty()) return 0;
    // A small scratch bitmap supplies the Graphics, so text can be measured without a window or a
    // paint in progress. Its size does not limit the result, because the text is measured from an
    // origin and not inside a box.
    Gdiplus::Bitmap scratch(100, 100, PixelFormat32bppARGB);
    Graphics g(&scratch);
    std::unique_ptr<Gdiplus::Font> font = ChartFont(points);
    const std::wstring w = yavui::Wide(text);
    Gdiplus::RectF box;
    g.MeasureString(w.c_str(), (INT)w.size(), font.get(), Gdiplus::PointF(0, 0), &box);
    return static_cast<int>(box.Width);
}

void CSpotChartPainter::PaintChart(Graphics& g, const CRect& client, int crossHairOn, CPoint mouse) {
    const int l = client.left, t = client.top, r = client.right, b = client.bottom;
    yavui::Fill(g, kBlack, l, t, client.Width(), client.Height());
    // Held until the function returns: painting reads rows, bars and ticks and also writes
    // rectangles into the same store. The drawing members below take no lock themselves and rely
    // on this one.
    std::lock_guard<std::recursive_mutex> lock(model_.m_lock);
    SSpotPaintContext c{g, model_, crossHairOn, mouse};
    switch (model_.m_viewMode) {
    case SPOT_VIEW_TIMESHARE:
        // The chart leaves 250 pixels at the right for the side panel and 25 at the bottom for the
        // view tabs. A client of 1000 by 700 gives it 750 by 675.
        PaintTimeShareView(c, l, t, r - 250, b - 25);
        break;
    case SPOT_VIEW_KLINE:
        PaintKLineView(c, l, t, r - 250, b - 25);
        break;
    case SPOT_VIEW_LIST:
        DrawSymbolListView(g, client);
        // The list covers the whole client area, so it returns before the side panel and the view
        // tabs are drawn. Any mode not handled here leaves just the black background.
        return;
    default:
        return;
    }
    Line(g, kRed, l + 10, b - 30, r - 5, b - 30);
    PaintSidePanel(c, r - 250, t, r, b - 25);
    const CRect area(l + 10, b - 29, r - 5, b - 10);
    // The clip is two pixels taller than the 19 filled below, which leaves room for tab outlines
    // on the strip's bottom edge.
    g.SetClip(Gdiplus::Rect(area.left, area.top, area.Width(), 21));
    yavui::Fill(g, kBlack, area.left, area.top, area.Width(), 19);
    LayoutTabStrip(model_.m_data.viewTabs, area);
    DrawTabStrip(g, model_.m_data.viewTabs);
    g.ResetClip();
}

void CSpotChartPainter::PaintKLineView(SSpotPaintContext& c, int x, int top, int r, int b) {
    SSpotChartData& d = model_.m_data;
    const SKLineFrame f = LayoutKLineFrame(x, top, r, b);
    // On this exit the rectangles from the previous paint stay in the store.
    if (f.empty || !Visible(c.g, CRect(x, top, r, b))) return;
    yavui::Frame(c.g, kRed, f.outline.left, f.outline.top, f.outline.Width(), f.outline.Height());
    panes_.LayoutKLineBars(c, f.barsArea);
    d.klineArea = f.klineArea;
    const CRect price = DrawPaneFrame(c.g, 6, 0, f.price);
    const CRect volume = DrawPaneFrame(c.g, 4, 1, f.volume);
    const CRect indicator = DrawPaneFrame(c.g, 4, 2, f.indicator);
    // The inner rectangles are stored before the panes are drawn. They are what the frames
    // returned, not the outer areas from the layout, so stored panes and drawn grid agree.
    d.SetPaneRect(0, price);
    d.SetPaneRect(1, volume);
    d.SetPaneRect(2, indicator);
    d.timeAxisBand = CRect(indicator.left + 3, b - 40, indicator.right - 2, b - 22);
    d.priceScaleRect = CRect(x + 5, top, price.left - 1, b);
    panes_.DrawKLinePanes(c, price, volume, indicator, d.timeAxisBand);
    panes_.DrawKLineReadout(c);
    d.indicatorTabsRect = f.indicatorTabsRect;
    DrawIndicatorTabs(c.g, d.indicatorTabsRect);
}

// Returns the inner rectangle even when nothing is drawn, because the caller stores it either way.
// The visibility test leaves out the 18 pixels at the top and the 2 at the bottom of the pane.
CRect CSpotChartPainter::DrawPaneFrame(Graphics& g, int divisions, int pane, const CRect& area) {
    bool grid = false;
    CRect inner = PaneFrameInner(divisions, area, &grid);
    if (!grid || !Visible(g, CRect(area.left, area.top + 18, area.right, area.bottom - 2))) return inner;
    float max = 0, min = 0;
    model_.m_data.GetPaneRange(pane, &max, &min);
    // Kept as a float so that rounding does not add up over the divisions; each line position is
    // cut to a whole pixel on its own.
    const float step = static_cast<float>(inner.Height()) / divisions;
    const float valueStep = (max - min) / divisions;
    // A pane without values (its range is the "no value" mark) gets its grid but no labels.
    const bool labelled = max != kNoLineValue && min != kNoLineValue;
    // Draws the inner lines only. With 4 divisions, an inner top of 100, a height of 200 and
    // values from 20 down to 12, the lines fall at 150, 200 and 250 with labels 18.00, 16.00 and
    // 14.00.
    for (int k = 1; k < divisions; ++k) {
        const int y = static_cast<int>(inner.top + k * step);
        Line(g, kRed, inner.right, y, inner.left, y, true);
        if (!labelled) continue;
        CString label;
        label.Format("%.2f", max - k * valueStep);
        // The label sits right-aligned in an 80-pixel box left of the pane, just above its line.
        // Clipping is off so that a long number is not cut.
        Text(g, label, 9, Gdiplus::FontStyleRegular, kWhite,
             Gdiplus::RectF((Gdiplus::REAL)inner.left - 80, (Gdiplus::REAL)y - 15, 80, 15), 2, false);
    }
    Line(g, kRed, inner.left, inner.bottom, inner.right, inner.bottom);
    return inner;
}

void CSpotChartPainter::DrawIndicatorTabs(Graphics& g, const CRect& area) {
    SSpotChartData& d = model_.m_data;
    if (!Visible(g, area) || d.indicatorTabs.empty()) return;
    Line(g, kRed, area.left, area.top, area.right, area.top);
    Line(g, kRed, area.left, area.top, area.left, area.bottom);
    Line(g, kRed, area.right, area.top, area.right, area.bottom);
    int x = area.left;
    for (SIndicatorTab& tab : d.indicatorTabs) {
        // Each width follows the measured text, so the tab rectangles are known only after this
        // loop has run. A text of 40 pixels makes a tab of 45, and the next one starts where it
        // ends.
        const int width = MeasureTextWidth(tab.text, 9) + 5;
        tab.rect = CRect(x, area.top, x + width, area.bottom);
        Text(g, tab.text, 9, Gdiplus::FontStyleRegular, tab.id == d.indicatorId ? kCyan : kInactive, F(tab.rect), 1);
        Line(g, kRed, x + width, area.top, x + width, area.bottom);
        x += width;
    }
}

void CSpotChartPainter::PaintTimeShareView(SSpotPaintContext& c, int x, int top, int r, int b) {
    SSpotChartData& d = model_.m_data;
    if (r <= x || b <= top) return;
    // The price part gets the upper two thirds: from 0 to 675 it ends at 450. The volume part
    // starts at the bottom of the rectangle the price grid returns, so the price grid has to be
    // drawn first.
    d.tsPriceRect = panes_.DrawTimeSharePriceGrid(c, true, CRect(x, top, r, b - (b - top) / 3));
    d.tsVolumeRect = panes_.DrawTimeShareVolumeGrid(c, true, CRect(x, d.tsPriceRect.bottom, r, b));
    d.tsScaleRect = CRect(x + 5, top + 20, d.tsPriceRect.left - 1, b);
    // The points need both finished rectangles and must be laid out before the lines are drawn.
    // The read-out comes last so that it stays on top.
    panes_.LayoutTimeSharePoints(c, d.tsPriceRect, d.tsVolumeRect.top, d.tsVolumeRect.bottom);
    panes_.DrawTimeShareLines(c, d.tsVolumeRect, true);
    panes_.DrawTimeShareReadout(c);
}

// The parts are drawn one after another, and the card, the lower area and the tabs each set their
// own clip. ResetClip drops the clip entirely instead of restoring an earlier one, so these
// sections must not be nested.
void CSpotChartPainter::PaintSidePanel(SSpotPaintContext& c, int x, int top, int r, int b) {
    SSpotChartData& d = model_.m_data;
    Graphics& g = c.g;
    const SSidePanelFrame f = LayoutSidePanel(x, top, r, b);
    yavui::Frame(g, kRed, f.outline.left, f.outline.top, f.outline.Width(), f.outline.Height());
    Line(g, kRed, x, f.separatorY1, r - 5, f.separatorY1);
    Line(g, kRed, x, f.separatorY2, r - 5, f.separatorY2);
    d.headerRect = f.header;
    DrawSymbolHeader(g, f.header);
    g.SetClip(F(f.cardClip));
    panes_.DrawQuoteCard(c, f.card);
    g.ResetClip();
    g.SetClip(Gdiplus::Rect(f.lower.left, f.lower.top, f.lower.Width(), f.lower.Height()));
    // Tab 0 shows the small charts, any other selection the tick list.
    if (d.sidePanelTabs.selected != 0)
        DrawDetailList(g, f.lower);
    else
        PaintSmallCharts(c, f.lower.left, f.lower.top, f.lower.right, f.lower.bottom);
    g.ResetClip();
    g.SetClip(F(f.tabs));
    yavui::Fill(g, kBlack, f.tabs.left, f.tabs.top, f.tabs.Width(), f.tabs.Height());
    LayoutTabStrip(d.sidePanelTabs, f.tabs);
    DrawTabStrip(g, d.sidePanelTabs);
    g.ResetClip();
}

// The outer 20 pixels on each side belong to the arrows, whose rectangles are stored here. The
// rest is halved, with the name flush right and the code flush left, so both meet in the middle. A
// header 250 wide gives each half 105 pixels.
void CSpotChartPainter::DrawSymbolHeader(Graphics& g, const CRect& area) {
    SSpotChartData& d = model_.m_data;
    const int x = area.left, top = area.top, right = area.right, bottom = area.bottom;
    d.prevArrowRect = CRect(x, top, x + 20, bottom);
    d.nextArrowRect = CRect(right - 20, top, right, bottom);
    const int w = (right - x - 40) / 2, h = bottom - top - 10;
    Text(g, d.symbol.name, 12, Gdiplus::FontStyleRegular, kYellow,
         Gdiplus::RectF((Gdiplus::REAL)x + 20, (Gdiplus::REAL)top + 5, (Gdiplus::REAL)w, (Gdiplus::REAL)h), 2);
    Text(g, d.symbol.code, 12, Gdiplus::FontStyleRegular, kCyan,
         Gdiplus::RectF((Gdiplus::REAL)x + 20 + w, (Gdiplus::REAL)top + 5, (Gdiplus::REAL)w, (Gdiplus::REAL)h), 0);
    const int middle = (top + bottom) / 2;
    Gdiplus::SolidBrush white(yavui::Argb(kWhite));
    const Gdiplus::Point left[3] = {{x + 5, middle}, {x + 20, top + 5}, {x + 20, bottom - 5}};
    const Gdiplus::Point rightArrow[3] = {{right - 5, middle}, {right - 20, top + 5}, {right - 20, bottom - 5}};
    g.FillPolygon(&white, left, 3);
    g.FillPolygon(&white, rightArrow, 3);
}

void CSpotChartPainter::DrawDetailList(Graphics& g, const CRect& area) {
    const SSpotChartData& d = model_.m_data;
    // Below 15 pixels not even one row would fit.
    if (!Visible(g, area) || area.Height() < 15) return;
    const int rows = DetailListRows(area.Height());
    // 20 pixels at the right are kept for the side mark and the rest is split in three. At a width
    // of 240 each column is 73; the volume box takes the remainder and is 74.
    const int x = area.left, r = area.right, col = (r - 20 - x) / 3;
    int y = area.top;
    int shown = 0;
    // Walks the ticks from the back, so the latest one is at the top, and stops at whichever runs
    // out first, the ticks or the rows.
    for (auto it = d.ticks.rbegin(); it != d.ticks.rend() && shown < rows; ++it, ++shown, y += 15) {
        const STickRow& tick = *it;
        const uint32_t colour = PriceColour(tick.price, d.quote.prevClose);
        CString text;
        // Keeps the last six decimal digits of the time. They print without a leading zero, so
        // 093005 appears as 93005.
        text.Format("%d", static_cast<int>(tick.time % 1000000));
        Text(g, text, 9, Gdiplus::FontStyleRegular, kWhite, Gdiplus::RectF((Gdiplus::REAL)x, (Gdiplus::REAL)y, (Gdiplus::REAL)col, 15), 0);
        text.Format("%.2f", tick.price);
        Text(g, text, 9, Gdiplus::FontStyleRegular, colour, Gdiplus::RectF((Gdiplus::REAL)x + col, (Gdiplus::REAL)y, (Gdiplus::REAL)col, 15), 0);
        text.Format("%.2f", tick.volume);
        Text(g, text, 9, Gdiplus::FontStyleRegular, colour,
             Gdiplus::RectF((Gdiplus::REAL)x + 2 * col, (Gdiplus::REAL)y, (Gdiplus::REAL)(r - 20 - x - 2 * col), 15), 2);
        // Values above 2 share the entry "--", which keeps the index inside the two tables below.
        const int side = tick.side > 2 ? 2 : tick.side;
        static const char* const marks[3] = {"B", "S", "--"};
        static const uint32_t markColours[3] = {kRed, kGreen, kWhite};
        Text(g, marks[side], 9, Gdiplus::FontStyleRegular, markColours[side],
             Gdiplus::RectF((Gdiplus::REAL)r - 20, (Gdiplus::REAL)y, 20, 15), 0);
    }
}

void CSpotChartPainter::PaintSmallCharts(SSpotPaintContext& c, int x, int top, int r, int b) {
    // Under 140 pixels of height the volume part is dropped: e is 0, the price chart runs to the
    // bottom and the volume rectangle has no height. Otherwise the volume chart gets the lowest 80
    // pixels.
    const int e = b - top < 140 ? 0 : 80;
    // These rectangles stay local. The ones in the store belong to the large time-share view and
    // must not be overwritten from here.
    const CRect price = panes_.DrawTimeSharePriceGrid(c, false, CRect(x, top + 5, r, b - e));
    const CRect volume = panes_.DrawTimeShareVolumeGrid(c, false, CRect(x, price.bottom, r, e == 80 ? b : price.bottom));
    panes_.LayoutTimeSharePoints(c, price, volume.top, volume.bottom);
    panes_.DrawTimeShareLines(c, volume, false);
}

void CSpotChartPainter::DrawTabStrip(Graphics& g, const STabStrip& strip) {
    // The selected tab comes last, so it covers its neighbours where they overlap.
    for (const STabItem* tab : TabDrawOrder(strip)) {
        const CRect& r = tab->rect;
        const bool selected = tab->id == strip.selected;
        // A trapezoid, wide at the top and 10 pixels narrower on each side at the bottom. The
        // gradient brush paints only inside these corners, so filling the full rectangle leaves
        // the neighbour visible beside the slanted edges.
        const Gdiplus::Point corners[4] = {{r.left, r.top}, {r.right, r.top}, {r.right - 10, r.bottom}, {r.left + 10, r.bottom}};
        Gdiplus::PathGradientBrush brush(corners, 4);
        Gdiplus::Color surround = yavui::Argb(selected ? 0xFF424242u : kBlack);
        // In and out parameter of SetSurroundColors: one colour is passed and serves all four
        // corners.
        INT count = 1;
        brush.SetSurroundColors(&surround, &count);
        g.FillRectangle(&brush, r.left, r.top, r.Width(), r.Height());
        Text(g, tab->text, 9, Gdiplus::FontStyleRegular, selected ? 0xFFF0F0F0u : kCyan, F(r), 1);
        Gdiplus::Pen pen(yavui::Argb(kRed), 1.0f);
        g.DrawPolygon(&pen, corners, 4);
    }
}

void CSpotChartPainter::DrawSymbolListView(Graphics& g, const CRect& area) {
    if (!Visible(g, area)) return;
    SSymbolListData& list = model_.m_symbolList;
    const CRect inset(area.left + 5, area.top + 5, area.right - 5, area.bottom - 5);
    // Must come first: the header, rows, market tabs and scroll bar drawn below all read the
    // rectangles and counts it puts into the list.
    LayoutSymbolList(list, inset.left, inset.top, inset.right, inset.bottom);
    yavui::Frame(g, kRed, inset.left, inset.top, inset.Width(), inset.Height());
    DrawSymbolListHeader(g);
    if (Visible(g, inset)) DrawSymbolListRows(g);
    DrawMarketTabs(g);
    if (Visible(g, list.scrollTrackRect)) DrawListScrollBar(g);
}

void CSpotChartPainter::DrawSymbolListHeader(Graphics& g) {
    const SSymbolListData& list = model_.m_symbolList;
    const CRect& h = list.columnHeaderRect;
    if (!Visible(g, h) || list.visibleColumns == 0) return;
    // Starts one pixel in, so the red frame along the left and top edges stays visible.
    yavui::Fill(g, 0xFF6F6F6Fu, h.left + 1, h.top + 1, h.Width() - 1, h.Height() - 1);
    Line(g, kRed, h.left, h.bottom, h.right, h.bottom);
    int x = h.left;
    for (int column : ShownListColumns(list)) {
        const SListColumn& col = list.columns.at(column);
        const int w = col.width + list.columnExtraWidth;
        // Starts as the column's own colour; ListHeaderTitle replaces it for the sort column.
        uint32_t colour = col.colour;
        const CString title = ListHeaderTitle(list, column, &colour);
        Text(g, title, 12, Gdiplus::FontStyleBold, colour,
             Gdiplus::RectF((Gdiplus::REAL)x, (Gdiplus::REAL)h.top, (Gdiplus::REAL)w, (Gdiplus::REAL)h.Height()), col.alignment);
        x += w;
    }
}

void CSpotChartPainter::DrawSymbolListRows(Graphics& g) {
    const SSymbolListData& list = model_.m_symbolList;
    const std::vector<int> columns = ShownListColumns(list);
    int y = list.listRect.top + list.headerHeight;
    int drawn = 0;
    // Starts at the first row whose number is at least pageStart and counts rows drawn, not
    // numbers. With pageStart 20 and 15 visible rows, consecutive numbers give rows 20 to 34.
    for (auto it = list.rows.lower_bound(list.pageStart); it != list.rows.end() && drawn < list.visibleRowCount;
         ++it, ++drawn, y += list.rowHeight) {
        // The bar is filled before the cells so that their text lies on top of it.
        if (it->first == list.selectedRow)
            yavui::Fill(g, 0xFF0000FFu, list.listRect.left, y, list.listRect.Width(), list.rowHeight);
        int x = list.listRect.left;
        for (int column : columns) {
            const int w = list.columns.at(column).width + list.columnExtraWidth;
            auto cell = it->second.cells.find(column);
            if (cell != it->second.cells.end())
                Text(g, cell->second.text, 12, Gdiplus::FontStyleRegular, cell->second.colour,
                     Gdiplus::RectF((Gdiplus::REAL)x, (Gdiplus::REAL)y, (Gdiplus::REAL)w, (Gdiplus::REAL)list.rowHeight),
                     cell->second.alignment);
            // Advances for a missing cell too. The widths are summed as in the header, which keeps
            // the columns under their titles.
            x += w;
        }
    }
}

void CSpotChartPainter::DrawMarketTabs(Graphics& g) {
    SSymbolListData& list = model_.m_symbolList;
    // Copied because LayoutTabStrip may write to the strip this rectangle belongs to.
    const CRect area = list.marketTabs.area;
    if (!Visible(g, area) || list.visibleColumns == 0) return;
    LayoutTabStrip(list.marketTabs, area);
    DrawTabStrip(g, list.marketTabs);
}

void CSpotChartPainter::DrawListScrollBar(Graphics& g) {
    const SSymbolListData& list = model_.m_symbolList;
    if (list.visibleColumns == 0) return;
    auto colour = [](int n) { return SkinColourFrom0(SKIN_ATTR_SCROLLBAR, n, 0xFF404040u); };
    const CRect& t = list.scrollTrackRect;
    const int l = t.left, top = t.top, r = t.right, b = t.bottom, h = b - t.top, a = list.scrollArrowWidth;
    yavui::Fill(g, colour(0), l, top, t.Width(), h);
    // Draws two strokes that meet at x2, halfway down the bar, so x2 is the tip: the left arrow
    // has it 6 pixels from the left end, the right one 6 pixels from the right end.
    auto chevron = [&](int x1, int x2) {
        Gdiplus::Pen pen(yavui::Argb(colour(7)), 2.0f);
        g.DrawLine(&pen, x1, top + 4, x2, top + h / 2);
        g.DrawLine(&pen, x2, top + h / 2, x1, b - 4);
    };
    yavui::Fill(g, colour(0), l, top, a, h);
    yavui::Frame(g, colour(1), l, top, a - 1, h - 1);
    yavui::Frame(g, colour(2), l + 1, top + 1, a - 3, h - 3);
    chevron(l + a - 6, l + 6);
    // The thumb limits are offsets from the left edge of the track. A start of 40 and an end of
    // 120 give a thumb 80 wide beginning at l + 40.
    const int x = l + list.scrollThumbStart, w = list.scrollThumbEnd - list.scrollThumbStart;
    yavui::Fill(g, colour(3), x, top + 2, w, h - 4);
    yavui::Frame(g, colour(12), x, top + 1, w - 1, h - 3);
    yavui::Frame(g, colour(13), x + 1, top + 2, w - 3, h - 5);
    const int rl = r - a;
    yavui::Fill(g, colour(3), rl, top, a, h);
    yavui::Frame(g, colour(12), rl, top, a - 1, h - 1);
    yavui::Frame(g, colour(13), rl + 1, top + 1, a - 3, h - 3);
    chevron(rl + 6, r - 6);
}
