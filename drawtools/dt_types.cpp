/*
 * Helpers that order rectangle edges, test points and keep conversions and sums within int.
 */
#include "dt_types.h"

#include <climits>
#include <cmath>

DtRect DtNormalize(const DtRect& r) {
  DtRect n = r;
  if (n.left > n.right) { n.left = r.right; n.right = r.left; }
  if (n.top > n.bottom) { n.top = r.bottom; n.bottom = r.top; }
  return n;
}

bool DtPtInRect(const DtRect& r, int x, int y) {
  return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

int DtTrunc(double v) {
  if (std::isnan(v)) return 0;
  // Checked before the cast, because converting an out-of-range double to int is undefined.
  if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(v);
}

int DtAddSat(int a, int b) {
  // Widened first: INT_MAX + 1 is held exactly, then clamped to INT_MAX.
  long long s = static_cast<long long>(a) + b;
  if (s > INT_MAX) return INT_MAX;
  if (s < INT_MIN) return INT_MIN;
  return static_cast<int>(s);
}
