// Plain geometry, pen and font records the drawing tools share. POINT and RECT of the
// host have the same layout, so callbacks and exports can hand them over unchanged.
#pragma once
#include <climits>
#include <cmath>
#include <cstdint>
#include <string>

typedef uint32_t DtColor;  // COLORREF: 0x00BBGGRR

#pragma pack(push, 1)
struct DtPoint {
  int32_t x;
  int32_t y;
};
struct DtRect {
  int32_t left;
  int32_t top;
  int32_t right;
  int32_t bottom;
};
#pragma pack(pop)
static_assert(sizeof(DtPoint) == 8, "DtPoint must match POINT");
static_assert(sizeof(DtRect) == 16, "DtRect must match RECT");

inline bool operator==(const DtPoint& a, const DtPoint& b) { return a.x == b.x && a.y == b.y; }
inline bool operator!=(const DtPoint& a, const DtPoint& b) { return !(a == b); }

// These four run for every point and line of every figure at every drawing: inline.

// Left not right of right, top not below bottom.
inline DtRect DtNormalize(const DtRect& r) {
  DtRect n = r;
  if (n.left > n.right) { n.left = r.right; n.right = r.left; }
  if (n.top > n.bottom) { n.top = r.bottom; n.bottom = r.top; }
  return n;
}

// Right and bottom edges lie outside.
inline bool DtPtInRect(const DtRect& r, int x, int y) {
  return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

// Truncation toward zero that stays defined for NaN and values outside int.
inline int DtTrunc(double v) {
  if (std::isnan(v)) return 0;
  if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(v);
}

// Sum clamped to int, so dragging near the limits never overflows.
inline int DtAddSat(int a, int b) {
  long long s = static_cast<long long>(a) + b;
  if (s > INT_MAX) return INT_MAX;
  if (s < INT_MIN) return INT_MIN;
  return static_cast<int>(s);
}

struct DtPen {
  int style;  // 0 solid, 1 dash, 2 dot, 3 dash-dot
  int width;
  DtColor colour;
};

// Everything a LOGFONT holds, so a figure draws with whatever the font dialog chose.
struct DtFont {
  int height = 13;
  int width = 0;
  int escapement = 0;
  int orientation = 0;
  int weight = 0;
  int italic = 0;
  int underline = 0;
  int strikeOut = 0;
  int charSet = 134;  // GB2312
  int outPrecision = 0;
  int clipPrecision = 0;
  int quality = 0;
  int pitchAndFamily = 0;
  std::string face = "宋体";
  bool operator==(const DtFont& o) const {
    return height == o.height && width == o.width && escapement == o.escapement &&
           orientation == o.orientation && weight == o.weight && italic == o.italic &&
           underline == o.underline && strikeOut == o.strikeOut && charSet == o.charSet &&
           outPrecision == o.outPrecision && clipPrecision == o.clipPrecision && quality == o.quality &&
           pitchAndFamily == o.pitchAndFamily && face == o.face;
  }
  bool operator!=(const DtFont& o) const { return !(*this == o); }
};
