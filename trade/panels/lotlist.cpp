#include "lotlist.h"

#include <cmath>
#include <cstdio>

#include "sessionhelpers.h"

namespace trade {

namespace {
const double kNearZero = 0.00000001;
// A server that sends an absurdly small step must not freeze the dialog filling its combo.
const size_t kMaxLotEntries = 5000;
}  // namespace

std::string FormatLotText(double x) {
    if (std::fabs(x) <= kNearZero) return std::string();
    char buf[512];
    std::snprintf(buf, sizeof buf, "%.2f", x);
    std::string s(buf);
    if (!s.empty() && s[0] == '.') s.insert(s.begin(), '0');
    return s;
}

std::string FormatPriceOrBlank(double value, int decimals) {
    if (value >= -kNearZero && value <= kNearZero) return std::string();
    return FormatPriceText(value, decimals);
}

double LotIncrement(double l, double step) {
    const double c = std::trunc(l * 100 + 0.5);
    if (1000 * step > c) return step;
    return 10000 * step > c ? 10 * step : 100 * step;
}

std::vector<std::string> BuildLotList(double lo, double hi, double step, double cap) {
    std::vector<std::string> out{"0"};
    if (lo <= cap && cap <= hi) hi = cap;
    // A negative or non-numeric step would never reach the maximum: treated as none.
    if (lo == 0 || hi == 0 || !(step > 0) || !(hi >= lo) || !std::isfinite(hi)) return out;
    double v = lo;
    while (v <= hi && out.size() < kMaxLotEntries) {
        out.push_back(FormatLotText(v));
        if (v == hi) break;
        v += LotIncrement(v, step);
        if (v > hi) v = hi;
    }
    return out;
}

}  // namespace trade
