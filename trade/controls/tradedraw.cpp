/*
 * Paints Trade's window backgrounds, frames and lines with GDI+. Whole-window erases are composed
 * in an off-screen bitmap and reach the screen in one copy, while the small fill and outline
 * routines draw straight on the graphics they are given. Colours come in as ARGB values; the
 * window-level routines fetch them from the shared host attributes at each call, so a new skin
 * shows at the next paint.
 */
#include "tradedraw.h"

#include "gdipaint.h"
#include "hostattributes.h"
#include "lentskin.h"

namespace trade {

void FillRectGdiplus(Gdiplus::Graphics& g, uint32_t argb, int left, int top, int right, int bottom) {
    if (right <= left || bottom <= top) return;
    Gdiplus::Rect r(left, top, right - left, bottom - top);
    if (!g.IsVisible(r)) return;
    Gdiplus::SolidBrush brush(yavui::Argb(argb));
    g.FillRectangle(&brush, r);
}

// The bitmap is only as large as the rectangle and is copied to (0, 0), so this relies on left and
// top being 0, as GetClientRect delivers them.
void FillBackgroundBuffered(HDC dc, uint32_t argb, int left, int top, int right, int bottom) {
    const int w = right - left, h = bottom - top;
    if (w <= 0 || h <= 0) return;
    HDC mem = CreateCompatibleDC(dc);
    // Made from the target context: a new memory context holds a 1-bit bitmap, and one compatible
    // with it would be monochrome.
    HBITMAP bitmap = CreateCompatibleBitmap(dc, w, h);
    HGDIOBJ old = SelectObject(mem, bitmap);
    {
        Gdiplus::Graphics g(mem);
        Gdiplus::SolidBrush brush(yavui::Argb(argb));
        g.FillRectangle(&brush, left, top, w, h);
    }
    BitBlt(dc, 0, 0, w, h, mem, 0, 0, SRCCOPY);
    // A bitmap cannot be deleted properly while it is selected, so the old one goes back first.
    SelectObject(mem, old);
    DeleteObject(bitmap);
    DeleteDC(mem);
}

BOOL FillClientBackground(HWND wnd, HDC dc) {
    RECT r;
    if (::GetClientRect(wnd, &r))
        FillBackgroundBuffered(dc, CHostAttributes::Instance().Background(), r.left, r.top, r.right, r.bottom);
    return TRUE;
}

void OutlineRect(Gdiplus::Graphics& g, uint32_t argb, int x, int y, int w, int h) {
    if (w <= 0 || h <= 0) return;
    Gdiplus::Pen pen(yavui::Argb(argb), 1.0f);
    // GDI+ draws the right and bottom edges at x + w and y + h, hence the minus 1: a width of 10
    // at x = 0 covers columns 0 to 9.
    g.DrawRectangle(&pen, x, y, w - 1, h - 1);
}

void DrawLine(Gdiplus::Graphics& g, uint32_t argb, float width, int x1, int y1, int x2, int y2) {
    Gdiplus::Pen pen(yavui::Argb(argb), width);
    g.DrawLine(&pen, x1, y1, x2, y2);
}

HBRUSH SkinnedStaticColours(HDC dc, HBRUSH brush) {
    const CHostAttributes& host = CHostAttributes::Instance();
    ::SetBkMode(dc, TRANSPARENT);
    ::SetBkColor(dc, ColourRef(host.Background()));
    ::SetTextColor(dc, ColourRef(HostColourFrom1(host, SKIN_ATTR_INFOBOX, 8)));
    return brush;
}

BOOL EraseSkinnedBackground(HWND wnd, HDC dc) {
    RECT rc;
    if (!dc || !::GetClientRect(wnd, &rc)) return TRUE;
    const int w = rc.right - rc.left, h = rc.bottom - rc.top;
    if (w <= 0 || h <= 0) return TRUE;
    const CHostAttributes& host = CHostAttributes::Instance();
    Gdiplus::Bitmap picture(w, h, PixelFormat32bppARGB);
    {
        Gdiplus::Graphics g(&picture);
        FillRectGdiplus(g, host.Background(), 0, 0, w, h);
        OutlineRect(g, HostColourFrom1(host, SKIN_ATTR_FRAMELINE, 2), 0, 0, w, h);
        // One pixel further in on each side: in a client area 100 wide the outer frame uses
        // columns 0 and 99, this one 1 and 98.
        OutlineRect(g, HostColourFrom1(host, SKIN_ATTR_FRAMELINE, 3), 1, 1, w - 2, h - 2);
    }
    Gdiplus::Graphics screen(dc);
    screen.DrawImage(&picture, 0, 0, w, h);
    return TRUE;
}

}  // namespace trade
