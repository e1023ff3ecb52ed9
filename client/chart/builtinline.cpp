/*
 * Paints the analysis lines of a pane: segment, rectangle, channel, golden section and quarter
 * box. DrawBuiltInLine turns the stored times and values into pixels, adds the drag offset, and
 * hands the two points to the painter for the line's type. ClipLine, ChannelDistance and
 * ChannelSecondLine are plain pixel geometry without canvas or record. Painting can write to the
 * record, because a channel without a third point gets one on its first paint.
 */
#include "builtinline.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "chart_context.h"
#include "techpane.h"

namespace {
POINT Pt(long x, long y) { return MakePointOf(x, y); }

void Segment(IChartCanvas* dc, POINT a, POINT b) {
    dc->MoveTo(a.x, a.y);
    dc->LineTo(b.x, b.y);
}

// Includes the right and bottom edges, unlike PointInRect; ClipLine's crossings lie exactly on
// those edges and would be lost otherwise.
bool OnBorder(const RECT& r, double x, double y) {
    return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom;
}

// Leaves a white pen and brush selected, so handles have to be drawn after the shape itself.
void Handle(IChartCanvas* dc, POINT p) {
    dc->SetPen(RGB(255, 255, 255), 1);
    dc->SetBrush(RGB(255, 255, 255));
    dc->Rectangle(p.x - 3, p.y - 3, p.x + 3, p.y + 3);
}

// Draws the line a-b extended to the clip rectangle when one of its ends lies inside.
void ExtendedLine(IChartCanvas* dc, const RECT& clip, POINT a, POINT b) {
    POINT e1, e2;
    if (!ClipLine(clip, a, b, &e1, &e2)) return;
    if (e1.x == e2.x && e1.y == e2.y) return;
    if (!PointInRect(clip, a.x, a.y) && !PointInRect(clip, b.x, b.y)) return;
    Segment(dc, e1, e2);
}

void Channel(IChartCanvas* dc, CGraphoro& line, POINT p1, POINT p2) {
    if (p1.x == p2.x && p1.y == p2.y) return;
    // Distance in pixels used until the channel has a third point.
    int e = 40;
    POINT p3 = {0, 0};
    const bool third = line.p3.IsSet();
    if (third) {
        p3 = Pt(line.pane->TimeToX(static_cast<int>(line.p3.time)), line.pane->YFromValue(line.p3.value));
        // The third point follows the drag like p1 and p2, which keeps the channel's width while
        // it moves.
        if (line.moving) { p3.x += line.dx; p3.y += line.dy; }
        e = ChannelDistance(p1, p2, p3);
    }
    POINT q1, q2;
    ChannelSecondLine(p1, p2, e, &q1, &q2);
    // Stores the default second line's first point in chart terms, so later paints derive the
    // distance from it and the channel scales with the chart. Its handle first appears on such a
    // later paint, as third was read before.
    if (!third) {
        line.p3.time = static_cast<uint32_t>(line.pane->XToTime(q1.x));
        line.p3.value = line.pane->ValueFromY(q1.y);
    }
    ExtendedLine(dc, line.clip, p1, p2);
    ExtendedLine(dc, line.clip, q1, q2);
    if (line.selected && third && PointInRect(line.clip, p3.x, p3.y)) Handle(dc, p3);
}

void Golden(IChartCanvas* dc, const CGraphoro& line, POINT p1, POINT p2) {
    const int y1 = p1.y, y2 = p2.y;
    // Signed, so it works upwards too. For y1 = 100 and y2 = 200, m is 61 and the inner lines lie
    // at 161 (61.8%), 139 (38.2%) and 150.
    const int m = static_cast<int>((y2 - y1) * 0.618);
    dc->SetFont(ChartFont(10));
    dc->SetTransparent();
    dc->SetTextColour(ChartColour(38));
    auto level = [&](int y, const char* text, int style) {
        dc->SetPen(line.colour, 1, style);
        Segment(dc, Pt(p1.x, y), Pt(p2.x, y));
        if (!text) return;
        char label[64];
        // The caption goes in as an argument, not as the format, so its percent sign is printed as
        // it is. The number is the pane's value at that pixel row.
        std::snprintf(label, sizeof label, "%s%.2f", text, static_cast<double>(line.pane->ValueFromY(y)));
        SIZE ext = dc->TextExtent(label);
        dc->DrawText(label, p1.x + 5, y - 12, p1.x + 5 + ext.cx, y - 12 + ext.cy, kTextLeft | kTextSingleLine);
    };
    level(y1, nullptr, kPenSolid);
    level(y1 + m, "61.8% ", kPenDot);
    level(y2 - m, "38.2% ", kPenDot);
    level((y1 + y2) / 2, "50% ", kPenDot);
    level(y2, "100% ", kPenSolid);
}

void QuarterBox(IChartCanvas* dc, const RECT& clip, POINT p1, POINT p2) {
    const int l = p1.x, t = p1.y, r = p2.x, b = p2.y;
    // A flat box would make the fans divide by zero.
    if (l == r || t == b) return;
    dc->SetNullBrush();
    dc->Rectangle(std::min(l, r), std::min(t, b), std::max(l, r), std::max(t, b));
    Segment(dc, p1, p2);
    for (int i = 1; i <= 3; ++i) {
        // The grid steps in whole pixels while the fans use exact quarters: a height of 50 puts
        // the first grid line at 12 and aims the first fan at 12.5.
        const int hy = t + i * ((b - t) / 4), vx = l + i * ((r - l) / 4);
        Segment(dc, Pt(l, hy), Pt(r, hy));
        Segment(dc, Pt(vx, t), Pt(vx, b));
        // Fans from the first corner, carried on to the clip rectangle beyond the box.
        const double fy = t + i * (b - t) / 4.0;
        // Picks the clip edge on the far side of the box from p1, so fans run the way the box was
        // drawn. With p1 at (0, 0), p2 at (100, 80) and that edge at 300, the first fan passes
        // (100, 20) and ends at y = 60.
        const int edgeX = r > l ? clip.right : clip.left;
        double y = t + (fy - t) * (edgeX - l) / double(r - l);
        y = std::max<double>(clip.top, std::min<double>(clip.bottom, y));
        Segment(dc, p1, Pt(edgeX, static_cast<long>(y)));
        const double fx = l + i * (r - l) / 4.0;
        const int edgeY = b > t ? clip.bottom : clip.top;
        double x = l + (fx - l) * (edgeY - t) / double(b - t);
        x = std::max<double>(clip.left, std::min<double>(clip.right, x));
        Segment(dc, p1, Pt(static_cast<long>(x), edgeY));
    }
}
}  // namespace

bool ClipLine(const RECT& clip, POINT a, POINT b, POINT* out1, POINT* out2) {
    if (clip.left == 0 && clip.top == 0 && clip.right == 0 && clip.bottom == 0) return false;
    // Vertical and horizontal lines are answered apart because the slope below would be infinite
    // or zero, and both k and 1 / k are needed. Neither case checks that the line meets the
    // rectangle, so callers test the points themselves, as ExtendedLine does.
    if (a.x == b.x) {
        *out1 = Pt(a.x, clip.top);
        *out2 = Pt(a.x, clip.bottom);
        return true;
    }
    if (a.y == b.y) {
        *out1 = Pt(clip.left, a.y);
        *out2 = Pt(clip.right, a.y);
        return true;
    }
    const double k = double(b.y - a.y) / double(b.x - a.x);
    // For a clip of 0, 0, 100, 100 and the line through (10, 20) and (30, 60), k is 2: left and
    // top both give (0, 0), right gives y = 200 and is dropped, and bottom gives (50, 100).
    const double cand[4][2] = {
        {double(clip.left), a.y + (clip.left - a.x) * k},
        {a.x + (clip.top - a.y) / k, double(clip.top)},
        {double(clip.right), a.y + (clip.right - a.x) * k},
        {a.x + (clip.bottom - a.y) / k, double(clip.bottom)},
    };
    int found = 0;
    POINT* outs[2] = {out1, out2};
    for (const auto& c : cand) {
        if (!OnBorder(clip, c[0], c[1])) continue;
        const POINT p = Pt(static_cast<long>(c[0]), static_cast<long>(c[1]));
        // Through a corner the two edges meet in one crossing.
        if (found == 1 && p.x == out1->x && p.y == out1->y) continue;
        *outs[found++] = p;
        if (found == 2) return true;
    }
    // out1 may already hold a crossing here, so the outputs count only when the answer is true.
    return false;
}

// Takes the triangle's area from its three sides by Heron's formula; twice the area over the base
// p1-p2 is the height of p3, cut to whole pixels.
int ChannelDistance(POINT p1, POINT p2, POINT p3) {
    const double a = std::hypot(double(p2.x - p1.x), double(p2.y - p1.y));
    const double b = std::hypot(double(p3.x - p2.x), double(p3.y - p2.y));
    const double c = std::hypot(double(p3.x - p1.x), double(p3.y - p1.y));
    if (a == 0) return 0;
    const double s = (a + b + c) / 2;
    const double q = s * (s - a) * (s - b) * (s - c);
    // For points on one line, rounding can push q just below 0, and its root would be NaN.
    const double area = q > 0 ? std::sqrt(q) : 0;
    int e = static_cast<int>(2 * area / a);
    if (p1.x == p2.x) {
        if (p1.x < p3.x) e = -e;
    } else {
        // On a sloped line e turns negative when p3 lies below it on screen, where y is larger;
        // ChannelSecondLine then shifts towards p3.
        const double yAt = p1.y + double(p3.x - p1.x) * (p2.y - p1.y) / double(p2.x - p1.x);
        if (yAt < p3.y) e = -e;
    }
    return e;
}

void ChannelSecondLine(POINT p1, POINT p2, int e, POINT* q1, POINT* q2) {
    if (p1.x == p2.x) {
        *q1 = Pt(p1.x + e, p1.y);
        *q2 = Pt(p2.x + e, p2.y);
        return;
    }
    if (p1.y == p2.y) {
        *q1 = Pt(p1.x, p1.y + e);
        *q2 = Pt(p2.x, p2.y + e);
        return;
    }
    const double k = double(p1.y - p2.y) / double(p1.x - p2.x);
    // Horizontal part of a move by e at right angles to the line. For p1 (0, 0), p2 (30, 40) and e
    // = -30, u is about -24, and each point goes some 24 pixels left and 18 down.
    const double u = e * k / std::sqrt(k * k + 1);
    auto shift = [&](POINT p) {
        const long x = static_cast<long>(u + p.x);
        const long y = static_cast<long>((p.x - x) / k + p.y);
        return Pt(x, y);
    };
    *q1 = shift(p1);
    *q2 = shift(p2);
}

void DrawBuiltInLine(IChartCanvas* dc, CGraphoro& line) {
    if (!dc || !line.pane || !line.p2.IsSet()) return;
    if (line.p2.time == line.p1.time && line.p2.value == line.p1.value) return;
    CTechAnalysisBasePic* pane = line.pane;
    POINT p1 = Pt(pane->TimeToX(static_cast<int>(line.p1.time)), pane->YFromValue(line.p1.value));
    POINT p2 = Pt(pane->TimeToX(static_cast<int>(line.p2.time)), pane->YFromValue(line.p2.value));
    // The offset touches only these pixel copies; the times and values in the record stay as they
    // were.
    if (line.moving) {
        p1.x += line.dx; p1.y += line.dy;
        p2.x += line.dx; p2.y += line.dy;
    }
    // Both points must lie inside the clip or nothing is drawn, not even the part that would be
    // visible. A clip left at all zeros therefore hides the line.
    if (!PointInRect(line.clip, p1.x, p1.y) || !PointInRect(line.clip, p2.x, p2.y)) return;
    dc->Save();
    dc->SetPen(line.colour, 1);
    switch (line.type) {
        case CGraphoro::kSegment: Segment(dc, p1, p2); break;
        case CGraphoro::kRectangle:
            dc->SetNullBrush();
            dc->Rectangle(std::min(p1.x, p2.x), std::min(p1.y, p2.y), std::max(p1.x, p2.x), std::max(p1.y, p2.y));
            break;
        case CGraphoro::kChannel: Channel(dc, line, p1, p2); break;
        case CGraphoro::kGolden: Golden(dc, line, p1, p2); break;
        case CGraphoro::kQuarterBox: QuarterBox(dc, line.clip, p1, p2); break;
        default: break;
    }
    if (line.selected) {
        Handle(dc, p1);
        Handle(dc, p2);
    }
    dc->Restore();
}
