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
// The window's whole client area in the host background colour, buffered; TRUE for an erase.
BOOL FillClientBackground(HWND wnd, HDC dc);
// The WM_ERASEBKGND handler of Trade's list pages: the client area in the host background.
inline BOOL EraseWithHostBackground(HWND wnd, HDC dc) { return FillClientBackground(wnd, dc); }
// A 1-pixel outline on the outermost pixels of the rectangle (x, y, w, h).
void OutlineRect(Gdiplus::Graphics& g, uint32_t argb, int x, int y, int w, int h);
void DrawLine(Gdiplus::Graphics& g, uint32_t argb, float width, int x1, int y1, int x2, int y2);

inline COLORREF ColourRef(uint32_t argb) { return RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF); }

// The static controls of the spot panel and its tickets: transparent, host background, text
// in colour 8 of the information-box skin attribute, on the caller's brush.
HBRUSH SkinnedStaticColours(HDC dc, HBRUSH brush);

// The erase of Trade's small order and password dialogs: the host background with a double
// 1-pixel frame (frame-line colours 2 outside, 3 inside), composed off screen and copied in
// one transfer. Without a lent skin the dark set's colours stand in. Always TRUE, so the
// default erase does not run.
BOOL EraseSkinnedBackground(HWND wnd, HDC dc);

}  // namespace trade
