// Window statistics: AVEDEV and STD. The mean moves with the window; the deviations are
// summed over the whole window for every bar, each difference rounded to float first.
#include <cmath>

#include "funcroutines.h"
#include "invalidvalue.h"

namespace formula {

// Mean absolute deviation over the last n bars.
void RoutineAvedev(float* y, const SFuncArg* a, int count) {
  const float* x = a[0].series;
  const int n = ArgCount16(a[1]);
  const int f = FirstValid(x, count);
  if (n < 1 || f + n > count) return;
  const double div = n;
  float mean = 0.0f;
  for (int k = f; k < f + n; ++k) mean = static_cast<float>(mean + x[k] / div);
  for (int i = f + n - 1; i < count; ++i) {
    if (i >= f + n) mean = static_cast<float>(mean + (static_cast<double>(x[i]) - x[i - n]) / div);
    float dev = 0.0f;
    for (int j = i - n + 1; j <= i; ++j) {
      const float d = static_cast<float>(static_cast<double>(x[j]) - mean);
      dev = static_cast<float>(dev + std::fabs(static_cast<double>(d)));
    }
    y[i] = static_cast<float>(dev / div);
  }
}

// Standard deviation over the last n bars with the population divisor n.
void RoutineStd(float* y, const SFuncArg* a, int count) {
  const float* x = a[0].series;
  const int n = ArgCount16(a[1]);
  const int f = FirstValid(x, count);
  if (n < 1 || f + n > count) return;
  const double div = n;
  float sum = 0.0f;
  for (int k = f; k < f + n; ++k) sum = static_cast<float>(static_cast<double>(sum) + x[k]);
  float mean = static_cast<float>(sum / div);
  for (int i = f + n - 1; i < count; ++i) {
    if (i >= f + n) mean = static_cast<float>(mean + (static_cast<double>(x[i]) - x[i - n]) / div);
    float sq = 0.0f;
    for (int j = i - n + 1; j <= i; ++j) {
      const float d = static_cast<float>(static_cast<double>(x[j]) - mean);
      const float d2 = static_cast<float>(static_cast<double>(d) * d);
      sq = static_cast<float>(static_cast<double>(sq) + d2);
    }
    y[i] = static_cast<float>(std::sqrt(sq / div));
  }
}

}  // namespace formula
