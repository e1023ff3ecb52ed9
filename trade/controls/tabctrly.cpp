/*
 * Replaces the tab control's painting with a flat one. OnPaint first takes the page area out of
 * the paint DC, then draws frame and tabs into an off-screen picture and copies it in one step.
 * Colours are read from the host attributes at each paint, so a repaint is enough to pick up a
 * changed skin.
 */
#include "tabctrly.h"

#include "gdipaint.h"
#include "lentskin.h"
#include "tradedraw.h"

namespace trade {

// A client of 300 x 200 gives the page (2, 3)-(297, 170).
RECT TabPageArea(const RECT& c) { return {c.left + 2, c.top + 3, c.right - 3, c.bottom - kTabStripHeight}; }

BEGIN_MESSAGE_MAP(CTabCtrlY, CTabCtrl)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

void CTabCtrlY::PreSubclassWindow() {
    ModifyStyle(0, TCS_OWNERDRAWFIXED);
    CTabCtrl::PreSubclassWindow();
}

// The default erase would wipe the page area, which OnPaint leaves alone.
BOOL CTabCtrlY::OnEraseBkgnd(CDC*) { return TRUE; }

void CTabCtrlY::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    // The off-screen picture covers the whole client area; excluding the page is what keeps the
    // final copy from overwriting it.
    const RECT page = TabPageArea(client);
    ::ExcludeClipRect(dc.GetSafeHdc(), page.left, page.top, page.right, page.bottom);

    const CHostAttributes& host = CHostAttributes::Instance();
    const int w = client.Width(), h = client.Height();
    yavui::COffscreen off(w, h);
    Gdiplus::Graphics& g = off.G();
    FillRectGdiplus(g, host.Background(), 0, 0, w, h);
    FillRectGdiplus(g, ListColourFrom1(host, 2), 0, 0, w, h);
    OutlineRect(g, HostColourFrom1(host, SKIN_ATTR_FRAMELINE, 2), 0, 0, w, h);
    OutlineRect(g, HostColourFrom1(host, SKIN_ATTR_FRAMELINE, 3), 1, 1, w - 2, h - 2);

    std::unique_ptr<Gdiplus::Font> font = yavui::SongFont(15);
    Gdiplus::StringFormat format;
    format.SetAlignment(Gdiplus::StringAlignmentCenter);
    const int selected = GetCurSel(), count = GetItemCount();
    for (int i = 0; i < count; ++i) {
        CRect r;
        if (!GetItemRect(i, &r)) continue;
        r.bottom -= 2;
        char title[256] = {};
        TCITEMA item = {};
        item.mask = TCIF_TEXT;
        item.pszText = title;
        item.cchTextMax = sizeof title - 1;
        GetItem(i, &item);
        // Guarantees an end for the conversion below even if a long title fills the buffer.
        title[sizeof title - 1] = 0;
        if (i == selected) FillRectGdiplus(g, ListColourFrom1(host, 4), r.left, r.top, r.right, r.bottom);
        // The selected title sits 3 pixels higher than the others.
        const int dy = i == selected ? 2 : 5;
        Gdiplus::SolidBrush brush(yavui::Argb(ListColourFrom1(host, i == selected ? 8 : 6)));
        std::wstring text = yavui::Wide(title);
        g.DrawString(text.c_str(), (INT)text.size(), font.get(),
                     Gdiplus::RectF((float)r.left, (float)(r.top + dy), (float)r.Width(), (float)r.Height()), &format,
                     &brush);
    }
    off.CopyTo(dc.GetSafeHdc());
}

}  // namespace trade
