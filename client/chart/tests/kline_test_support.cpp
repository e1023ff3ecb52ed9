/*
 * Makes repeatable price bars from a seeded generator and loads the formula store that the
 * fixture's suites share.
 */
#include "kline_test_support.h"

#include <algorithm>

std::vector<SHistoryUnit> Walk(int n, unsigned seed) {
    std::vector<SHistoryUnit> bars;
    uint32_t state = seed;
    auto next = [&state]() {
        // Unsigned arithmetic wraps at 32 bits; dropping the low 8 leaves 24, so the result runs
        // from 0 to just under 1.
        state = state * 1664525u + 1013904223u;
        return double(state >> 8) / double(1u << 24);
    };
    double close = 100.0;
    for (int i = 0; i < n; ++i) {
        const double open = close;
        close = open * (1.0 + (next() - 0.5) * 0.04);
        const double high = std::max(open, close) * (1.0 + next() * 0.01);
        const double low = std::min(open, close) * (1.0 - next() * 0.01);
        bars.push_back(Bar(20200101 + i, float(open), float(high), float(low), float(close),
                           uint32_t(1000 + next() * 9000)));
    }
    return bars;
}

void KLineFixture::SetUpTestSuite() {
    // Each suite built on the fixture calls this, so the flag keeps it to one load per process.
    static bool loaded = false;
    if (loaded) return;
    FormulaUseProgramFolder(YAV_TEST_PROGRAM_DIR);
    CFormulaFace::InitDefineTech();
    loaded = true;
}
