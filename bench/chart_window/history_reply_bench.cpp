// A 50,000-bar history reply (1696).
//   BM_DecodeHistory  DecodeChartReply beside a memcpy of the payload; counter "rate" = the
//                     decoder's rate over the copy's (goal at least 0.5)
//   BM_StoreHistory   decoding plus the chart's history step without indicator panes beside
//                     filling the same bar map from ready bars; "rate" likewise (goal 0.7)
#include <benchmark/benchmark.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "alternating.h"
#include "nullchart_host.h"
#include "chartreply.h"
#include "spotchartmodel.h"

namespace {

// HistoryPayload packs one synthetic reply that both benchmarks decode: a 24-byte head, then 40
// bytes a bar. The decoding run starts from a fresh SChartReply each time, while its copy goes
// into a buffer allocated beforehand. The storing run empties the chart's bars before each reply
// so that it inserts rather than overwrites, and the hand map is emptied likewise.
const int kBars = 50000;

std::string HistoryPayload() {
    std::string p(24 + 40 * kBars, '\0');
    // The count is a 16-bit field, so kBars must stay at or below 65535.
    const uint16_t type = 1696, n = kBars;
    std::memcpy(&p[0], &type, 2);
    std::memcpy(&p[8 + 3], "S002", 4);
    std::memcpy(&p[22], &n, 2);
    for (int i = 0; i < kBars; ++i) {
        SBarItem bar{};
        // Time is packed as decimal digits and rises with each bar, so no two bars share a map
        // key. Bar 1501 adds a day, an hour and a minute to the base: 1000000 + 10000 + 100.
        bar.time = 20200101000000 + int64_t(i / 1440) * 1000000 + (i % 1440) / 60 * 10000 + (i % 60) * 100;
        bar.open = 5000 + i % 97;
        bar.close = 5000 + i % 89;
        // Highs from 5100 up and lows from 4900 down enclose every open and close, which stay
        // within 5000 to 5096.
        bar.high = 5100 + i % 13;
        bar.low = 4900 - i % 17;
        bar.amount = 500000 + i;
        bar.volume = 10000 + i % 500;
        std::memcpy(&p[24 + 40 * size_t(i)], &bar, sizeof bar);
    }
    return p;
}

void BM_DecodeHistory(benchmark::State& state) {
    const std::string payload = HistoryPayload();
    std::vector<char> copy(payload.size());
    size_t kept = 0;
    auto decode = [&] {
        SChartReply reply;
        DecodeChartReply(payload.data(), payload.size(), reply);
        kept += reply.bars.items.size();
    };
    auto byHand = [&] { std::memcpy(copy.data(), payload.data(), payload.size()); };
    yavbench::PairTimes t = yavbench::TimeAlternating(state, decode, byHand, [&] { kept += copy[100]; });
    // The times are inverted into a rate: a decoder taking twice the copy's time scores 0.5.
    state.counters["rate"] = t.subjectNs > 0 ? t.handNs / t.subjectNs : 0;
    benchmark::DoNotOptimize(kept);
}
BENCHMARK(BM_DecodeHistory)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_StoreHistory(benchmark::State& state) {
    const std::string payload = HistoryPayload();
    CNullChartHost host;
    CSpotChartModel chart(host);
    chart.m_data.symbol.code = "S002";
    chart.m_data.symbol.decimals = 2;
    chart.m_data.symbol.value = 100000;
    // The same bars, ready made.
    SChartReply ready;
    DecodeChartReply(payload.data(), payload.size(), ready);
    // One pass through the chart yields the bars as it stores them, so the hand loop copies
    // finished values and converts nothing.
    chart.OnHistoryReply(ready.bars);
    std::vector<SKLineBar> bars;
    for (const auto& e : chart.m_data.bars) bars.push_back(e.second);
    std::map<int64_t, SKLineBar> handMap;
    size_t kept = 0;

    auto subject = [&] {
        chart.m_data.bars.clear();
        SChartReply reply;
        DecodeChartReply(payload.data(), payload.size(), reply);
        chart.OnHistoryReply(reply.bars);
    };
    auto byHand = [&] {
        handMap.clear();
        for (const SKLineBar& b : bars) handMap[b.time] = b;
    };
    yavbench::PairTimes t =
        yavbench::TimeAlternating(state, subject, byHand, [&] { kept += chart.m_data.bars.size() + handMap.size(); });
    state.counters["rate"] = t.subjectNs > 0 ? t.handNs / t.subjectNs : 0;
    benchmark::DoNotOptimize(kept);
}
BENCHMARK(BM_StoreHistory)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
