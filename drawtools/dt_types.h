// Plain geometry, pen and font records the drawing tools share. POINT and RECT of the
// host have the same layout, so callbacks and exports can hand them over unchanged.
#pragma once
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

// Left not right of right, top not below bottom.
DtRect DtNormalize(const DtRect& r);
// Right and bottom edges lie outside.
bool DtPtInRect(const DtRect& r, int x, int y);

// Truncation toward zero that stays defined for NaN and values outside int.
int DtTrunc(double v);
// Sum clamped to int, so dragging near the limits never overflows.
int DtAddSat(int a, int b);

struct DtPen {
  int style;  // 0 solid, 1 dash, 2 dot, 3 dash-dot
  int width;
  DtColor colour;
};

struct DtFont {
  int height = 13;
  int charSet = 134;  // GB2312
  std::string face = "宋体";
  int weight = 0;
  int italic = 0;
  bool operator==(const DtFont& o) const {
    return height == o.height && charSet == o.charSet && face == o.face && weight == o.weight &&
           italic == o.italic;
  }
};
