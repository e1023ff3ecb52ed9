// The K-line layout of one paint: visible bars, slots and the three panes' value ranges for a
// 1,000-pixel pane at bar width 10 (100 slots).
//   BM_KLineLayout  with 50,000 bars held beside 500 held; counter "ratio" = the large
//                   history's time over the small one's (goal at most 1.5: a paint must not grow
//                   with the history)
#include <benchmark/benchmark.h>

#include "alternating.h"
#include "nullchart_host.h"
#include "spotchartkline.h"

namespace {

void Fill(CSpotChartModel& chart, int count) {
    SSpotChartData& d = chart.m_data;
    d.paneNames = {"MA", "VOL", "MACD"};
    d.panes["MACD"].lineCount = 3;
    for (int i = 0; i < count; ++i) {
        const int64_t key = 20200101000000 + int64_t(i / 1440) * 1000000 + (i % 1440) / 60 * 10000 + (i % 60) * 100;
        SKLineBar& b = d.bars[key];
        b.time = key;
        b.open = 50 + i % 97 * 0.1f;
        b.close = 50 + i % 89 * 0.1f;
        b.high = 60 + i % 13;
        b.low = 40 - i % 17;
        b.volume = 1000 + i % 500;
        b.lineValues["MACD"] = {0.1f * (i % 7), -0.1f * (i % 5), 0.05f, 0, 0};
    }
}

void BM_KLineLayout(benchmark::State& state) {
    CNullChartHost host;
    CSpotChartModel large(host), small(host);
    Fill(large, 50000);
    Fill(small, 500);
    int kept = 0;
    auto layoutLarge = [&] {
        large.m_data.firstBarTime = 0;
        LayoutKLineBars(large, 83, 5, 1083, 400);
    };
    auto layoutSmall = [&] {
        small.m_data.firstBarTime = 0;
        LayoutKLineBars(small, 83, 5, 1083, 400);
    };
    yavbench::PairTimes t = yavbench::TimeAlternating(state, layoutLarge, layoutSmall, [&] {
        kept += large.m_data.visibleBars + small.m_data.visibleBars;
    });
    state.counters["ratio"] = t.handNs > 0 ? t.subjectNs / t.handNs : 0;
    benchmark::DoNotOptimize(kept);
}
BENCHMARK(BM_KLineLayout)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
