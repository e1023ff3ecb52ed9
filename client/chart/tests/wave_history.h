// Daily history bars for the K-line chart's tests and benchmark: a slow wave with alternating
// bodies, 28-day months from 1 January of the first year.
#pragma once
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <vector>

#include "histechobj.h"

inline std::vector<SHistoryItem> WaveHistoryItems(int n, int firstYear) {
    std::vector<SHistoryItem> items;
    items.reserve(static_cast<size_t>(n));
    int y = firstYear, m = 1, d = 1;
    for (int i = 0; i < n; ++i) {
        const int mid = 38000 + static_cast<int>(900 * std::sin(i / 18.0) + 300 * std::sin(i / 5.0));
        const int body = 60 + (i * 37) % 120;
        const bool up = (i * 7) % 3 != 0;
        const uint32_t open = up ? mid - body : mid + body, close = up ? mid + body : mid - body;
        items.push_back({static_cast<uint32_t>(y * 10000 + m * 100 + d), 0, open,
                         static_cast<uint32_t>(mid + body + 50 + (i % 4) * 20),
                         static_cast<uint32_t>(mid - body - 50 - (i % 3) * 20), close});
        if (++d > 28) { d = 1; if (++m > 12) { m = 1; ++y; } }
    }
    return items;
}

// A shown bar (away from the edges) whose body rises or falls and is at least `pixels` high in
// the price pane; -1 when there is none.
inline int ShownBarWithBody(const CHisTechObj& k, bool rising, int pixels) {
    const CTechAnalysisBasePic* price = k.Pane(0);
    if (!price) return -1;
    for (int i = 5; i < k.m_shown - 5; ++i) {
        const SHistoryUnit& b = k.Bars()[static_cast<size_t>(k.m_first + i)];
        if ((b.close > b.open) != rising) continue;
        if (std::abs(price->YFromValue(b.open) - price->YFromValue(b.close)) >= pixels) return i;
    }
    return -1;
}
