/*
 * Shows the quote board and turns mouse positions into a highlighted row or a price for the
 * parent. SetQuote fills the model and invalidates; the system then asks for DrawItem, which
 * paints everything from the model. The mouse handlers and DrawItem build the same SBoardGeometry
 * from the current client rectangle, so a resize needs no extra step. The hovered row lives in the
 * model and links the mouse handlers to the drawing.
 */
#include "spriceinfo.h"

#include <cstdio>

#include "gdipaint.h"
#include "tradedraw.h"

namespace trade {

BEGIN_MESSAGE_MAP(CSPriceInfo, CStatic)
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

void CSPriceInfo::PreSubclassWindow() {
    // SS_OWNERDRAW brings the drawing to DrawItem; without SS_NOTIFY a static is transparent to
    // the mouse and the handlers below would not run.
    ModifyStyle(0, SS_OWNERDRAW | SS_NOTIFY);
    CStatic::PreSubclassWindow();
}

void CSPriceInfo::SetQuote(const SSpotQuoteRecord& quote) {
    m_model.SetQuote(quote);
    // A quote may arrive before the window exists; it is kept and shown at the first paint.
    if (GetSafeHwnd()) Invalidate(FALSE);
}

SBoardGeometry CSPriceInfo::Geometry() const {
    CRect r;
    GetClientRect(&r);
    return SBoardGeometry(r.left, r.top, r.right, r.bottom);
}

void CSPriceInfo::OnMouseMove(UINT nFlags, CPoint p) {
    // Leave tracking ends once WM_MOUSELEAVE has been delivered, so it is requested again on each
    // move.
    TRACKMOUSEEVENT t = {sizeof t, TME_LEAVE, GetSafeHwnd(), 0};
    ::TrackMouseEvent(&t);
    int row = Geometry().HitTest(p.x, p.y);
    if (row != m_model.hoverRow) {
        m_model.hoverRow = row;
        Invalidate(FALSE);
    }
}

void CSPriceInfo::OnMouseLeave() {
    if (m_model.hoverRow == -1) return;
    m_model.hoverRow = -1;
    Invalidate(FALSE);
}

void CSPriceInfo::OnLButtonDown(UINT nFlags, CPoint p) {
    int row = Geometry().HitTest(p.x, p.y);
    CWnd* parent = GetParent();
    // HitTest gives -1 outside the clickable prices, so such a click posts nothing. A last price
    // of 12.5 in row 10 posts 12 and 50000.
    if (row >= 0 && row <= CPriceBoardModel::ROW_LAST && parent) {
        int w = 0, l = 0;
        OrderPriceParams(m_model.values[row], w, l);
        parent->PostMessage(WM_SET_ORDER_PRICE, (WPARAM)w, (LPARAM)l);
    }
    Default();
}

void CSPriceInfo::DrawItem(LPDRAWITEMSTRUCT d) {
    CRect client;
    GetClientRect(&client);
    const SBoardGeometry geo(client.left, client.top, client.right, client.bottom);
    yavui::COffscreen off(client.Width(), client.Height());
    Gdiplus::Graphics& g = off.G();
    FillRectGdiplus(g, 0xFFF0F0F0, 0, 0, client.Width(), client.Height());
    OutlineRect(g, 0xFF808080, 0, 0, client.Width(), client.Height());
    std::unique_ptr<Gdiplus::Font> font = yavui::SansFont(8);
    const uint32_t ink = 0xFF161616;
    const int h = geo.h;
    auto text = [&](const char* s, uint32_t argb, int x, int rowTop, int width, bool right) {
        // GDI+ takes a layout height of 0 as unlimited rather than empty, so rows too low for text
        // have to be skipped here.
        if (h - 2 <= 0) return;
        std::wstring w = yavui::Wide(s);
        Gdiplus::StringFormat format;
        format.SetAlignment(right ? Gdiplus::StringAlignmentFar : Gdiplus::StringAlignmentNear);
        Gdiplus::SolidBrush brush(yavui::Argb(argb));
        g.DrawString(w.c_str(), (INT)w.size(), font.get(),
                     Gdiplus::RectF((float)x, (float)(rowTop + 1), (float)width, (float)(h - 2)), &format, &brush);
    };
    const int l = geo.l, c3 = geo.c3, c4 = geo.c4;
    for (int row = 0; row < CPriceBoardModel::LEVEL_ROWS; ++row) {
        const int top = geo.RowTop(row);
        text(CPriceBoardModel::Label(row), ink, l + 5, top, c3, false);
        // Spans the same columns HitTest accepts, and is filled before the price so that the text
        // stays on top.
        if (row == m_model.hoverRow) FillRectGdiplus(g, 0xFF0000FF, l + 5 + c3, top, l + 5 + 2 * c3, top + h);
        text(m_model.PriceText(row).c_str(), m_model.PriceColour(m_model.values[row]), l + 5 + c3, top, c3, false);
        // The largest float has 39 digits before the point, so 64 bytes hold any volume.
        char volume[64];
        snprintf(volume, sizeof volume, "%.2f", m_model.volumes[row]);
        text(volume, ink, l + 5 + 2 * c3, top, c3, true);
        // Falls 2 pixels into the 5-pixel gap that RowTop leaves after row 4; the next line does
        // the same after row 9.
        if (row == 4) DrawLine(g, 0xFF808080, 1.0f, l + 5, top + h + 2, l + 5 + 3 * c3, top + h + 2);
        if (row == 9) DrawLine(g, 0xFF808080, 1.0f, l + 5, top + h + 2, client.right - 5, top + h + 2);
    }
    const int lines[2][2] = {{CPriceBoardModel::ROW_LAST, CPriceBoardModel::ROW_LIMIT_UP},
                             {CPriceBoardModel::ROW_CLOSE, CPriceBoardModel::ROW_LIMIT_DOWN}};
    for (int line = 0; line < 2; ++line) {
        const int top = geo.RowTop(10 + line);
        const int first = lines[line][0], second = lines[line][1];
        if (line == 0 && m_model.hoverRow == CPriceBoardModel::ROW_LAST)
            FillRectGdiplus(g, 0xFF0000FF, l + 5 + c4 - 12, top, l + 5 + 2 * c4, top + h);
        text(CPriceBoardModel::Label(first), ink, l + 5, top, c4, false);
        // Values start 12 pixels early and are 12 wider, so the right edge stays on the column:
        // with l = 0 and c4 = 50 the cell runs from 43 to 105, the range HitTest uses for the last
        // price.
        text(m_model.PriceText(first).c_str(), m_model.PriceColour(m_model.values[first]), l + 5 + c4 - 12, top, c4 + 12,
             false);
        text(CPriceBoardModel::Label(second), ink, l + 5 + 2 * c4, top, c4, false);
        text(m_model.PriceText(second).c_str(), m_model.PriceColour(m_model.values[second]), l + 5 + 3 * c4 - 12, top,
             c4 + 12, false);
    }
    off.CopyTo(d->hDC);
}

}  // namespace trade
