// Shared GDI+ drawing of the main program's windows: solid fills, the rounded box outline,
// the information box that charts draw their buttons with, and the framed strip of cells.
// Every function draws on the caller's graphics; a failing GDI+ call leaves its status there.
#pragma once
#include <cstdint>
#include <memory>

#include "afxstr.h"

namespace Gdiplus {
class Graphics;
class GraphicsPath;
class Image;
}  // namespace Gdiplus

// One button drawn on a chart: drawn only while its command is above 0.
struct SChartButton {
    int command = 0;
    CString text;
    int left = 0, top = 0, right = 0, bottom = 0;
    uint32_t colour = 0;
    int reserved = 0;
    int fontSize = 12;                       // pixels
    std::shared_ptr<Gdiplus::Image> image;   // stretched over the box when present
};

#ifdef _WIN32
#include <windows.h>

// Nothing for an empty rectangle or one the graphics does not show.
void FillRectArgb(Gdiplus::Graphics& g, uint32_t argb, int left, int top, int right, int bottom);
// Through an off-screen picture of the rectangle's size copied to (left, top).
void FillRectOnDC(HDC dc, uint32_t argb, int left, int top, int right, int bottom);
// A rounded rectangle, clockwise from the top-left: 4 x 4 corner arcs, sides stopping 2 px short.
void AddRoundRectPath(Gdiplus::GraphicsPath& path, int left, int top, int width, int height);
// The selected button is filled 0xFF8F95F3 with blue text; the others black with cyan text.
void DrawInfoBox(Gdiplus::Graphics& g, const SChartButton& box, int selectedCommand);
// A strip of cells framed with the information-box colours (skin attribute 7); the selected
// cell (0 or more) is filled with the attribute's sixth colour, then the image goes over it all.
void DrawRoundFrame(Gdiplus::Graphics& g, int width, int height, int selectedCell, int cellWidth, Gdiplus::Image* image,
                    int left, int top, int right, int bottom);
#endif
