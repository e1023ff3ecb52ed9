// Line arithmetic and clipping shared by every line and composite tool.
#pragma once
#include "../dt_types.h"

double LineYAtX(double x, double x0, double y0, double x1, double y1);
double LineXAtY(double y, double x0, double y0, double x1, double y1);

struct DtClip {
  int count;
  DtPoint c1;
  DtPoint c2;
};
// Where the infinite line through p and q meets the border of rect (edges included).
DtClip ClipLine(DtPoint p, DtPoint q, const DtRect& rect);
