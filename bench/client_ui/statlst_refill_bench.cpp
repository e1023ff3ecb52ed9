// Refilling a 2,000 x 7 price list the way the hosts do on every quote change, beside the
// least any refill costs: turning the same GBK texts into UTF-16 in a ready array.
// Goal: ratio (refill / conversion) at most 2.
#include "statlstlogic.h"

#include <alternating.h>
#include <statlst_sink.h>
#include <benchmark/benchmark.h>
#include <iconv.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

const int kRows = 2000, kColumns = 7;

using yavbench::FixedWidthSink;

// Texts come out row by row, seven to a row in column order, so refill can walk them with one
// running index. A row must push exactly kColumns texts or every later cell shifts. Row 7 gives
// "AU0007", names[1], "385.24", "386.24", "387.24", "388.24" and "10:25:03".
std::vector<std::string> QuoteTexts() {
    const char* names[] = {"黄金9999", "白银T+D", "铂金9995", "钯金9995", "现货铜", "现货铝"};
    std::vector<std::string> texts;
    char buf[32];
    for (int r = 0; r < kRows; ++r) {
        snprintf(buf, sizeof buf, "AU%04d", r);
        texts.push_back(buf);
        texts.push_back(names[r % 6]);
        for (int c = 0; c < 4; ++c) {
            snprintf(buf, sizeof buf, "%.2f", 385.17 + r * 0.01 + c);
            texts.push_back(buf);
        }
        texts.push_back("10:25:03");
    }
    return texts;
}

void BM_PriceListRefill(benchmark::State& state) {
    const std::vector<std::string> texts = QuoteTexts();
    FixedWidthSink sink;
    CStatLstLogic list;
    list.SetColumnCount(kColumns);
    for (int c = 0; c < kColumns; ++c) list.AddColumn("列", 2, 60, sink);

    iconv_t cd = iconv_open("UTF-16LE", "GBK");
    // Each text owns a slot of 64 UTF-16 units, text i starting at i * 64. The array is allocated
    // before timing, so convert pays for no allocation.
    std::vector<char16_t> wide(texts.size() * 64);
    size_t converted = 0;

    auto refill = [&] {
        list.DeleteAllRows();
        // Restarting the id counters with the emptied list keeps ids from climbing across
        // iterations.
        list.nextRowId = list.nextCellId = 1;
        size_t t = 0;
        for (int r = 0; r < kRows; ++r) {
            const int id = list.AddRow(sink);
            for (int c = 1; c <= kColumns; ++c) list.SetCellText(id, c, texts[t++].c_str(), 2, -1, sink);
        }
    };
    auto convert = [&] {
        converted = 0;
        for (size_t i = 0; i < texts.size(); ++i) {
            char* in = const_cast<char*>(texts[i].data());
            size_t inLeft = texts[i].size();
            char* out = reinterpret_cast<char*>(&wide[i * 64]);
            size_t outLeft = 64 * sizeof(char16_t);
            // iconv advances both pointers and lowers both counts, so all four are set afresh for
            // each text. The bytes written are the slot size less what is left: "AU0007" leaves
            // 116 of 128, adding 12.
            iconv(cd, &in, &inLeft, &out, &outLeft);
            converted += 64 * sizeof(char16_t) - outLeft;
        }
    };
    yavbench::PairTimes t = yavbench::TimeAlternating(state, refill, convert, [&] {
        benchmark::DoNotOptimize(list.rows.size());
        benchmark::DoNotOptimize(converted);
    });
    iconv_close(cd);
    state.counters["ratio"] = t.subjectNs / t.handNs;
    state.SetLabel("2000 x 7 refill vs GBK to UTF-16, goal ratio <= 2");
}

}  // namespace

BENCHMARK(BM_PriceListRefill)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
