// Quick input for one keystroke: CInputKey's search over 3,000 symbols with four-character
// Chinese names and 100 commands, then the list's sort and lines, beside a plain substring
// scan of the same keys and texts.
// Goal: rate (search / scan) at least 0.2, i.e. ratio (search time / scan time) at most 5.
#include <alternating.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "inputkey.h"

namespace {

// Every GB2312 character of the table's rows gets the initial of its row: enough for a
// realistic share of matches.
std::vector<uint8_t> Table() {
    std::vector<uint8_t> t(CInputKey::kInitialsTableBytes, 0);
    for (size_t i = 0; i < t.size() / 4; ++i) t[i * 4] = static_cast<uint8_t>('A' + (i / 94) % 26);
    return t;
}

std::vector<std::pair<std::string, std::string>> Entries() {
    std::vector<std::pair<std::string, std::string>> out;
    char key[17], name[20];
    for (int i = 0; i < 3000; ++i) {
        std::snprintf(key, sizeof key, "%c%c%04d", 'A' + i % 26, 'A' + i / 26 % 26, i);
        for (int c = 0; c < 4; ++c) {  // four double-byte characters
            name[2 * c] = static_cast<char>(0xB0 + (i * 7 + c * 13) % 72);
            name[2 * c + 1] = static_cast<char>(0xA1 + (i * 5 + c * 11) % 94);
        }
        name[8] = 0;
        out.push_back({key, name});
    }
    for (int i = 0; i < 100; ++i) {
        std::snprintf(key, sizeof key, "C%02d", i);
        std::snprintf(name, sizeof name, "COMMAND %02d", i);
        out.push_back({key, name});
    }
    return out;
}

void BM_QuickInputKeystroke(benchmark::State& state) {
    const std::vector<uint8_t> table = Table();
    CInputKey keys;
    keys.SetInitialsTable(table.data());
    const auto entries = Entries();
    for (size_t i = 0; i < entries.size(); ++i) {
        const bool command = i >= 3000;
        keys.AddEntry(CInputKey::MakeEntry(entries[i].first.c_str(), entries[i].second.c_str(),
                                           command ? KEYGHOST_COMMAND : KEYGHOST_SYMBOL, command ? 30000 + int(i) : 0,
                                           command ? 0 : 1));
    }
    const char* typed = "A";
    size_t lines = 0, hits = 0;
    auto search = [&] {
        keys.Search(typed, 1);
        lines = BuildInputLines(keys.Results(), typed).size();
    };
    auto scan = [&] {
        hits = 0;
        for (const auto& e : entries) hits += std::strstr(e.first.c_str(), typed) || std::strstr(e.second.c_str(), typed);
    };
    yavbench::PairTimes t = yavbench::TimeAlternating(state, search, scan, [&] {
        benchmark::DoNotOptimize(lines);
        benchmark::DoNotOptimize(hits);
    });
    const double rate = t.handNs / t.subjectNs;  // the search's rate as a share of the scan's
    state.counters["ratio"] = t.subjectNs / t.handNs;
    state.counters["rate_vs_scan"] = rate;
    state.counters["lines"] = static_cast<double>(lines);
    char label[160];
    std::snprintf(label, sizeof label, "search %.1f us, scan %.1f us over 3,000 names + 100 commands, rate %.2f (goal 0.20)",
                  t.subjectNs / state.iterations() / 1e3, t.handNs / state.iterations() / 1e3, rate);
    state.SetLabel(label);
}

}  // namespace

BENCHMARK(BM_QuickInputKeystroke)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
