/*
 * Paints a list header in the host's colours, with a sort arrow in the sorted column. Everything
 * is drawn into an offscreen image and copied to the window in one step, and background erasing is
 * turned off, so the header does not flicker. The sort column and direction are read from members
 * on each paint, so a change shows only once the header is repainted.
 */
#include "headerctrly.h"

#include "gdipaint.h"
#include "lentskin.h"
#include "tradedraw.h"

namespace trade {

// The apex comes first, then the two base corners. With r = 100 and t = 0, ascending gives (85,3),
// (81,11), (89,11), pointing up; descending swaps the two heights. l and b play no part.
void HeaderArrowPoints(int l, int t, int r, int b, bool ascending, POINT pts[3]) {
    const int apexY = ascending ? t + 3 : t + 11, baseY = ascending ? t + 11 : t + 3;
    pts[0] = {r - 15, apexY};
    pts[1] = {r - 19, baseY};
    pts[2] = {r - 11, baseY};
}

BEGIN_MESSAGE_MAP(CHeaderCtrlY, CHeaderCtrl)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

BOOL CHeaderCtrlY::OnEraseBkgnd(CDC*) { return TRUE; }

void CHeaderCtrlY::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    const CHostAttributes& host = CHostAttributes::Instance();
    yavui::COffscreen off(client.Width(), client.Height());
    Gdiplus::Graphics& g = off.G();
    FillRectGdiplus(g, host.Background(), 0, 0, client.Width(), client.Height());
    std::unique_ptr<Gdiplus::Font> font = yavui::SongFont(15);
    const int count = GetItemCount();
    for (int i = 0; i < count; ++i) {
        CRect r;
        if (!GetItemRect(i, &r)) continue;
        FillRectGdiplus(g, ListColourFrom1(host, 2), r.left, r.top, r.right, r.bottom);
        const bool sorted = i == m_sortColumn;
        if (sorted) {
            POINT p[3];
            HeaderArrowPoints(r.left, r.top, r.right, r.bottom, m_sortAscending != 0, p);
            Gdiplus::Pen pen(yavui::Argb(ListColourFrom1(host, 10)), 1.0f);
            // The first point is repeated at the end because DrawLines does not close the outline
            // itself.
            Gdiplus::Point pts[4] = {{p[0].x, p[0].y}, {p[1].x, p[1].y}, {p[2].x, p[2].y}, {p[0].x, p[0].y}};
            g.DrawLines(&pen, pts, 4);
        }
        char title[256] = {};
        HDITEMA item = {};
        item.mask = HDI_TEXT | HDI_FORMAT;
        item.pszText = title;
        item.cchTextMax = sizeof title - 1;
        // An item whose text cannot be read keeps its background and any arrow, but gets no title.
        if (!GetItem(i, &item)) continue;
        title[sizeof title - 1] = 0;
        Gdiplus::StringFormat format;
        const int justify = item.fmt & HDF_JUSTIFYMASK;
        // The sorted column's title is always left-aligned, whatever its own format says, which
        // starts it at the far side from the arrow.
        format.SetAlignment(sorted ? Gdiplus::StringAlignmentNear
                            : justify == HDF_CENTER ? Gdiplus::StringAlignmentCenter
                            : justify == HDF_RIGHT  ? Gdiplus::StringAlignmentFar
                                                    : Gdiplus::StringAlignmentNear);
        Gdiplus::SolidBrush brush(yavui::Argb(ListColourFrom1(host, 6)));
        std::wstring w = yavui::Wide(title);
        // Clipping keeps a long title from running into the next column; it is reset so that the
        // next item can be filled.
        g.SetClip(Gdiplus::Rect(r.left, r.top, r.Width(), r.Height()));
        g.DrawString(w.c_str(), (INT)w.size(), font.get(),
                     Gdiplus::RectF((float)r.left, (float)r.top, (float)r.Width(), (float)r.Height()), &format, &brush);
        g.ResetClip();
    }
    off.CopyTo(dc.GetSafeHdc(), 0, client.top);
}

}  // namespace trade
