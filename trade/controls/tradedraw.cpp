#include "tradedraw.h"

#include "gdipaint.h"

namespace trade {

void FillRectGdiplus(Gdiplus::Graphics& g, uint32_t argb, int left, int top, int right, int bottom) {
    if (right <= left || bottom <= top) return;
    Gdiplus::Rect r(left, top, right - left, bottom - top);
    if (!g.IsVisible(r)) return;
    Gdiplus::SolidBrush brush(yavui::Argb(argb));
    g.FillRectangle(&brush, r);
}

void FillBackgroundBuffered(HDC dc, uint32_t argb, int left, int top, int right, int bottom) {
    const int w = right - left, h = bottom - top;
    if (w <= 0 || h <= 0) return;
    HDC mem = CreateCompatibleDC(dc);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, w, h);
    HGDIOBJ old = SelectObject(mem, bitmap);
    {
        Gdiplus::Graphics g(mem);
        Gdiplus::SolidBrush brush(yavui::Argb(argb));
        g.FillRectangle(&brush, left, top, w, h);
    }
    BitBlt(dc, 0, 0, w, h, mem, 0, 0, SRCCOPY);
    SelectObject(mem, old);
    DeleteObject(bitmap);
    DeleteDC(mem);
}

void OutlineRect(Gdiplus::Graphics& g, uint32_t argb, int x, int y, int w, int h) {
    if (w <= 0 || h <= 0) return;
    Gdiplus::Pen pen(yavui::Argb(argb), 1.0f);
    g.DrawRectangle(&pen, x, y, w - 1, h - 1);
}

void DrawLine(Gdiplus::Graphics& g, uint32_t argb, float width, int x1, int y1, int x2, int y2) {
    Gdiplus::Pen pen(yavui::Argb(argb), width);
    g.DrawLine(&pen, x1, y1, x2, y2);
}

}  // namespace trade
