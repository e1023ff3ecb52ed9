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

// The last clip of one line, kept while its two points and the rectangle stay the same: a
// chart redraws every figure on each mouse move while only the dragged one changes.
class CClipCache {
 public:
  const DtClip& Clip(DtPoint p, DtPoint q, const DtRect& rect) {
    if (!valid_ || !(p == p_) || !(q == q_) || rect.left != rect_.left || rect.top != rect_.top ||
        rect.right != rect_.right || rect.bottom != rect_.bottom) {
      clip_ = ClipLine(p, q, rect);
      p_ = p;
      q_ = q;
      rect_ = rect;
      valid_ = true;
    }
    return clip_;
  }

 private:
  bool valid_ = false;
  DtPoint p_{}, q_{};
  DtRect rect_{};
  DtClip clip_{};
};
