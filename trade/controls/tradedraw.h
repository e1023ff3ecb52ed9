// GDI+ fills that every Trade window paints with.
#pragma once
#include <windows.h>

#include <gdiplus.h>

#include <cstdint>

namespace trade {

// Nothing for an empty rectangle; otherwise fills it where it is visible on the graphics.
void FillRectGdiplus(Gdiplus::Graphics& g, uint32_t argb, int left, int top, int right, int bottom);
// Fills the rectangle in an off-screen bitmap and copies it to the device context at (0, 0)
// in one transfer, so an erase does not flicker. Callers pass their client rectangle.
void FillBackgroundBuffered(HDC dc, uint32_t argb, int left, int top, int right, int bottom);
// A 1-pixel outline on the outermost pixels of the rectangle (x, y, w, h).
void OutlineRect(Gdiplus::Graphics& g, uint32_t argb, int x, int y, int w, int h);
void DrawLine(Gdiplus::Graphics& g, uint32_t argb, float width, int x1, int y1, int x2, int y2);

}  // namespace trade
