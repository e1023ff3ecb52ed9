#include "line_math.h"

#include <cmath>

namespace {

// Equality of coordinates is judged on values scaled by 100000 and truncated; clamped so
// that huge values stay defined.
long long Scaled(double v) {
  double s = v * 100000.0;
  if (std::isnan(s)) return 0;
  if (s >= 9.0e18) return 9000000000000000000LL;
  if (s <= -9.0e18) return -9000000000000000000LL;
  return static_cast<long long>(s);
}

long long Dist2(DtPoint a, DtPoint b) {
  long long dx = static_cast<long long>(a.x) - b.x, dy = static_cast<long long>(a.y) - b.y;
  return dx * dx + dy * dy;
}

}  // namespace

double LineYAtX(double x, double x0, double y0, double x1, double y1) {
  const long long sx = Scaled(x), sx0 = Scaled(x0), sx1 = Scaled(x1);
  if ((sx0 == sx1 && Scaled(y0) == Scaled(y1)) || sx == sx0) return y0;
  if (sx == sx1) return y1;
  if (sx0 == sx1) return y0;  // a vertical line has no single y; never divide by zero
  return y0 + (x - x0) * (y1 - y0) / (x1 - x0);
}

double LineXAtY(double y, double x0, double y0, double x1, double y1) {
  return LineYAtX(y, y0, x0, y1, x1);
}

namespace {

// LineYAtX for whole-pixel arguments on a line that is neither vertical nor horizontal: the
// scaled comparisons there come down to integer equality, so the result is the same without
// them (clipping runs for every member line of every figure at every drawing).
double AtPixel(int x, int x0, int y0, int x1, int y1) {
  if (x == x0) return y0;
  if (x == x1) return y1;
  return y0 + (static_cast<double>(x) - x0) * (static_cast<double>(y1) - y0) / (static_cast<double>(x1) - x0);
}

}  // namespace

DtClip ClipLine(DtPoint p, DtPoint q, const DtRect& r) {
  DtClip c = {0, {-1, -1}, {-1, -1}};
  if (p.y == q.y) {
    if (p.y >= r.top && p.y <= r.bottom) c = {2, {r.left, p.y}, {r.right, p.y}};
    return c;
  }
  if (p.x == q.x) {
    if (p.x >= r.left && p.x <= r.right) c = {2, {p.x, r.top}, {p.x, r.bottom}};
    return c;
  }
  DtPoint cand[4];
  bool ok[4];
  int tx = DtTrunc(AtPixel(r.top, p.y, p.x, q.y, q.x));
  int bx = DtTrunc(AtPixel(r.bottom, p.y, p.x, q.y, q.x));
  int ly = DtTrunc(AtPixel(r.left, p.x, p.y, q.x, q.y));
  int ry = DtTrunc(AtPixel(r.right, p.x, p.y, q.x, q.y));
  cand[0] = {tx, r.top};    ok[0] = tx >= r.left && tx <= r.right;
  cand[1] = {bx, r.bottom}; ok[1] = bx >= r.left && bx <= r.right;
  cand[2] = {r.left, ly};   ok[2] = ly >= r.top && ly <= r.bottom;
  cand[3] = {r.right, ry};  ok[3] = ry >= r.top && ry <= r.bottom;
  int n = ok[0] + ok[1] + ok[2] + ok[3];
  c.count = n;
  if (n < 2) return c;
  if (n == 2) {
    int k = 0;
    for (int i = 0; i < 4; ++i) {
      if (!ok[i]) continue;
      (k++ == 0 ? c.c1 : c.c2) = cand[i];
    }
    return c;
  }
  // Through a corner: the two ends are still chosen, so the line is drawn.
  c.count = 2;
  if (ok[0] && ok[1]) {
    c.c1 = cand[0];
    c.c2 = cand[1];
    return c;
  }
  c.c1 = ok[0] ? cand[0] : cand[1];
  if (ok[2] && ok[3]) {
    c.c2 = Dist2(c.c1, cand[2]) > Dist2(c.c1, cand[3]) ? cand[2] : cand[3];
  } else {
    c.c2 = ok[2] ? cand[2] : cand[3];
  }
  return c;
}
