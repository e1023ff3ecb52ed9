// CGraphoro: a simple analysis line an indicator pane keeps and draws after its series. Its
// points are in chart terms (bar time and value), turned into pixels through the pane at every
// paint so that the line follows scrolling and zooming.
#pragma once
#include <cstdint>
#include <vector>

#include "chart_canvas.h"
#include "yavwin.h"

class CTechAnalysisBasePic;

struct SChartPoint {
    uint32_t time = 0;
    float value = 0;
    // Time 0 with a value not above 0 marks a point that is not set.
    bool IsSet() const { return time != 0 || value > 0; }
};

struct CGraphoro {
    enum { kSegment = 0, kRectangle = 1, kChannel = 2, kGolden = 3, kQuarterBox = 4 };
    int type = kSegment;
    SChartPoint p1, p2, p3;
    COLORREF colour = 0;
    int selected = 0;
    RECT clip = {0, 0, 0, 0};
    CTechAnalysisBasePic* pane = nullptr;
    int moving = 0;
    int dx = 0, dy = 0;
};

// The first two crossings of the line through a and b with the rectangle's border (left, top,
// right, bottom edge in that order); false for an all-zero rectangle or fewer than two.
bool ClipLine(const RECT& clip, POINT a, POINT b, POINT* out1, POINT* out2);
// The second line of a parallel channel through p1-p2 at perpendicular distance e.
void ChannelSecondLine(POINT p1, POINT p2, int e, POINT* q1, POINT* q2);
// The signed perpendicular distance of p3 from the line p1-p2 as the channel uses it.
int ChannelDistance(POINT p1, POINT p2, POINT p3);
// Paints the record through its pane (fills the channel's third point when unset).
void DrawBuiltInLine(IChartCanvas* dc, CGraphoro& line);
