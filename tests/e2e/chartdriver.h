// What the walk-through's chart and window steps need beyond the driver: the metals page's
// chart pane and the places of its tabs and buttons (laid out from its bottom edge), the rows of
// a picture that carry a drawn line, the program's popup menus and windows by caption, and the
// venue's chart requests.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

namespace e2e {

// The metals page's chart pane: the window right of the price list, or null.
HWND MetalsChart(HWND frame);

// The spot page's chart window (above its trade panel, with the spot tab shown), or null.
HWND SpotChart(HWND frame);

// How many rows of the spot chart's symbol list show a code (counted from the top, down to the
// first row without one).
int SpotListRows(HWND chart);
// The middle of a row (1 the first) of that list, in the chart's client area.
POINT SpotListRow(int row);

// Places in the pane's client area. The view tabs sit at its bottom-left edge (0 the time-share,
// 1 the K-line); the period buttons along the bottom from the right edge ("月" is 0, "日" 2);
// the drawing tools left of them (the pointer, the straight line, ... the eraser).
POINT ChartViewTab(HWND pane, int view);
POINT ChartPeriodButton(HWND pane, int fromRight);
enum EChartTool { TOOL_POINTER = 0, TOOL_LINE = 1 };
POINT ChartToolButton(HWND pane, EChartTool tool);

// A picture of a window (Look): BGRA rows of the window's width.
struct SPicture {
    int width = 0, height = 0;
    std::vector<unsigned char> px;
    COLORREF At(int x, int y) const;
};
SPicture Picture(HWND w);
// The share (0..1) of the pixels of row y between x0 and x1 that have the row's most frequent
// colour other than the background: near 1 where a horizontal line crosses the span.
double LineShare(const SPicture& p, int y, int x0, int x1, COLORREF background);
// Pixels of the rectangle that differ from the background.
long Ink(const SPicture& p, const RECT& r, COLORREF background);

// The deepest visible window of top under a screen point, or null.
HWND WindowAt(HWND top, POINT screen);
// A visible top-level window of the program with this caption (GBK), or null.
HWND ProgramWindow(const std::string& caption);

// The program's open popup menu (a visible top-level window of class #32768), or null.
HWND OpenMenu();
// A key pressed in the open menu: the menu's own loop reads it from the program's queue.
void MenuKey(HWND menu, UINT vk);

// How many chart requests (time-share and history) the venue has logged for this code.
size_t ChartRequestsFor(const std::string& code);

}  // namespace e2e
