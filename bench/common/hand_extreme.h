// The hand-written HHV/LLV loop the formula benchmarks compare against: the extreme of the
// last n bars, tracking its bar and rescanning only when that bar leaves the window.
#pragma once

namespace yavbench {

// Writes y[n-1 .. count-1]; the bars before stay as the caller left them.
template <bool kHigh>
__attribute__((noipa)) void HandExtreme(const float* x, float* y, int count, int n) {
  int t = 0;
  for (int i = 1; i < count; ++i) {
    if (t < i - n + 1) {
      t = i - n + 1;
      for (int k = t + 1; k <= i; ++k)
        if (kHigh ? x[k] >= x[t] : x[k] <= x[t]) t = k;
    } else if (kHigh ? x[i] >= x[t] : x[i] <= x[t]) {
      t = i;
    }
    if (i >= n - 1) y[i] = x[t];
  }
}

}  // namespace yavbench
