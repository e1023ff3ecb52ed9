// The chart's drawing seam: the objects paint through this canvas. On Windows it draws with GDI
// into the device context the host lends; natively a recording canvas keeps what was drawn
// for the tests. It is stateful like a device context: pen, brush, font, text colour and raster
// operation stay selected until changed, and Save/Restore bracket an object's changes.
#pragma once
#include <string>
#include <vector>

#include "yavwin.h"

// A font: a handle from the colour scheme, or, without one, a face and pixel height.
struct SChartFont {
    HFONT handle = nullptr;
    int height = 0;
    int bold = 0;
    const char* face = nullptr;
    int schemeId = 0;  // the colour-scheme font item, for the record
};

enum {
    kPenSolid = 0, kPenDot = 2,
    kRopCopyPen = 13, kRopNot = 6,
    // DrawText alignment flags (the GDI values).
    kTextLeft = 0x00, kTextCenter = 0x01, kTextRight = 0x02, kTextVCenter = 0x04, kTextBottom = 0x08,
    kTextSingleLine = 0x20,
};

class IChartCanvas {
public:
    virtual ~IChartCanvas() {}
    virtual void Save() = 0;
    virtual void Restore() = 0;
    virtual void SetPen(COLORREF colour, int width, int style = kPenSolid) = 0;
    virtual void SetBrush(COLORREF colour) = 0;
    virtual void SetNullBrush() = 0;
    virtual void SetFont(const SChartFont& font) = 0;
    virtual void SetTextColour(COLORREF colour) = 0;
    virtual void SetTransparent() = 0;
    // Answers the previous raster operation.
    virtual int SetRop2(int rop) = 0;
    virtual void MoveTo(int x, int y) = 0;
    virtual void LineTo(int x, int y) = 0;
    // Outlined with the pen, filled with the brush (right and bottom exclusive).
    virtual void Rectangle(int l, int t, int r, int b) = 0;
    virtual void FillSolidRect(int l, int t, int r, int b, COLORREF colour) = 0;
    virtual void DrawText(const std::string& text, int l, int t, int r, int b, unsigned format) = 0;
    // Width and height of one line of text in the current font.
    virtual SIZE TextExtent(const std::string& text) = 0;
    // Image index of the image list made from a bitmap resource.
    virtual void DrawImage(int bitmapId, int index, int x, int y) = 0;
    // A picture file copied at its own size; false when it cannot be loaded.
    virtual bool DrawPicture(const std::string& path, int x, int y) = 0;
    // The device context drawn into, for libraries that draw on it themselves; null when none.
    virtual HDC NativeDC() { return nullptr; }
    // A closed shape filled with the brush and outlined with the pen.
    virtual void Polygon(const POINT* points, int count) {
        for (int i = 0; i < count; ++i) {
            if (i == 0) MoveTo(points[0].x, points[0].y);
            const POINT& p = points[(i + 1) % count];
            LineTo(p.x, p.y);
        }
    }
};

// Keeps every call as a record.
class CRecordingChartCanvas : public IChartCanvas {
public:
    struct Line { int x1, y1, x2, y2; COLORREF colour; int width, style, rop; };
    struct Rect { int l, t, r, b; COLORREF pen; int penWidth; bool nullBrush; COLORREF brush; };
    struct Fill { int l, t, r, b; COLORREF colour; };
    struct Text { std::string text; int l, t, r, b; unsigned format; COLORREF colour; int fontId; };
    struct Image { int bitmapId, index, x, y; };
    struct Shape { std::vector<POINT> points; COLORREF pen, brush; bool nullBrush; };

    void Save() override { ++depth; }
    void Restore() override { --depth; }
    void SetPen(COLORREF c, int w, int s) override { pen = c; penWidth = w; penStyle = s; }
    void SetBrush(COLORREF c) override { brush = c; nullBrush = false; }
    void SetNullBrush() override { nullBrush = true; }
    void SetFont(const SChartFont& f) override { fontId = f.schemeId; }
    void SetTextColour(COLORREF c) override { textColour = c; }
    void SetTransparent() override { transparent = true; }
    int SetRop2(int r) override { int old = rop; rop = r; return old; }
    void MoveTo(int x, int y) override { cx = x; cy = y; }
    void LineTo(int x, int y) override {
        lines.push_back({cx, cy, x, y, pen, penWidth, penStyle, rop});
        cx = x; cy = y;
    }
    void Rectangle(int l, int t, int r, int b) override { rects.push_back({l, t, r, b, pen, penWidth, nullBrush, brush}); }
    void FillSolidRect(int l, int t, int r, int b, COLORREF c) override { fills.push_back({l, t, r, b, c}); }
    void DrawText(const std::string& s, int l, int t, int r, int b, unsigned f) override {
        texts.push_back({s, l, t, r, b, f, textColour, fontId});
    }
    SIZE TextExtent(const std::string& s) override {
        SIZE z; z.cx = static_cast<LONG>(s.size()) * charWidth; z.cy = lineHeight; return z;
    }
    void DrawImage(int id, int index, int x, int y) override { images.push_back({id, index, x, y}); }
    bool DrawPicture(const std::string& path, int, int) override { pictures.push_back(path); return false; }
    void Polygon(const POINT* p, int n) override { shapes.push_back({std::vector<POINT>(p, p + n), pen, brush, nullBrush}); }

    void Clear() {
        lines.clear(); rects.clear(); fills.clear(); texts.clear(); images.clear(); pictures.clear(); shapes.clear();
    }
    // The first text record equal to s, or null.
    const Text* FindText(const std::string& s) const {
        for (const Text& t : texts) if (t.text == s) return &t;
        return nullptr;
    }

    std::vector<Line> lines;
    std::vector<Rect> rects;
    std::vector<Fill> fills;
    std::vector<Text> texts;
    std::vector<Image> images;
    std::vector<std::string> pictures;
    std::vector<Shape> shapes;
    int charWidth = 6, lineHeight = 12;
    int depth = 0;
    COLORREF pen = 0, brush = 0, textColour = 0;
    int penWidth = 1, penStyle = 0, rop = kRopCopyPen, fontId = 0, cx = 0, cy = 0;
    bool nullBrush = false, transparent = false;
};

inline POINT MakePointOf(long x, long y) { POINT p; p.x = x; p.y = y; return p; }
inline RECT MakeRectOf(int l, int t, int r, int b) { RECT x; x.left = l; x.top = t; x.right = r; x.bottom = b; return x; }
inline bool PointInRect(const RECT& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }
