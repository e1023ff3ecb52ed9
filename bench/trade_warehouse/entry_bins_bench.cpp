// The entry-bin page's rows: 10,000 records (20 spot symbols and 5 codes that are none, 4
// warehouses, 3 groups) copied from the session and turned into the page's texts (spot filter,
// warehouse and group names, weights, remaining weight, status). Beside it, in the same run, a
// plain loop over the same copy with direct map look-ups and "%.3f" texts. Goal: at least 0.5
// of the plain loop's rate.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unordered_map>
#include <vector>

#include "alternating.h"
#include "documentrows.h"
#include "tradesession.h"

namespace {

const int kRecords = 10000;

std::string Code(int i) { return "S" + std::to_string(100 + i); }

void BM_EntryBinRows(benchmark::State& state) {
    trade::CTradeSession s;
    std::vector<trade::CBidSymbolInfoRes> symbols(20);
    for (int i = 0; i < 20; ++i) {
        symbols[i].col[0] = Code(i);
        // Every symbol has two decimals here, as the weights below are printed with three whatever
        // the symbol.
        symbols[i].col[trade::CBidSymbolInfoRes::COL_DECIMALS] = "2";
    }
    s.ReplaceSpotSymbols(symbols);
    std::vector<trade::CResBinInfo> warehouses(4);
    // The comma joins both assignments into one loop body. Column 0 holds the key and column 1 the
    // name; the names map below repeats the same pairs and must follow any change.
    for (int i = 0; i < 4; ++i) warehouses[i].col[0] = "W" + std::to_string(i), warehouses[i].col[1] = "仓库" + std::to_string(i);
    s.warehouse.warehouses.Replace(warehouses);
    std::vector<trade::CResSymbolGroup> groups(3);
    // For groups the name sits in column 2, not in column 1 as for warehouses.
    for (int i = 0; i < 3; ++i) groups[i].col[0] = "G" + std::to_string(i), groups[i].col[2] = "品种" + std::to_string(i);
    s.warehouse.symbolGroups.Replace(groups);
    std::vector<trade::CResEntranceBinInfo> bins(kRecords);
    // Warehouse, group, status and code cycle with periods 4, 3, 5 and 25, so the records mix
    // them. Codes from i % 25 of 20 upwards are not spot symbols and test the filter.
    for (int i = 0; i < kRecords; ++i) {
        trade::CResEntranceBinInfo& b = bins[i];
        b.col[0] = "RK" + std::to_string(100000 + i);
        b.col[1] = "W" + std::to_string(i % 4);
        b.col[5] = "G" + std::to_string(i % 3);
        b.col[6] = Code(i % 25);
        b.col[8] = std::to_string(i % 5);
        b.col[11] = std::to_string(100 + i % 50) + ".5";
        b.col[12] = std::to_string(90 + i % 40) + ".25";
        b.col[13] = "1.5";
        b.col[14] = "2";
        b.col[15] = "0.75";
        b.col[16] = "3";
        b.col[17] = "25";
    }
    s.warehouse.entryBins.Replace(bins);

    // These maps and spot are filled once, before the timing, so a plain pass pays only for
    // look-ups.
    std::unordered_map<std::string, std::string> names = {{"W0", "仓库0"}, {"W1", "仓库1"}, {"W2", "仓库2"}, {"W3", "仓库3"}};
    std::unordered_map<std::string, std::string> groupNames = {{"G0", "品种0"}, {"G1", "品种1"}, {"G2", "品种2"}};
    // Only the presence of a key decides whether a record is kept; the value is not read.
    std::unordered_map<std::string, int> spot;
    for (int i = 0; i < 20; ++i) spot[Code(i)] = 2;
    // Indexed by the status itself, counted from 0, so "0" is the first text and "4" the last.
    static const char* const kStatus[] = {"等待仓库审批", "仓库驳回", "等待市场审核", "市场拒绝", "完成"};
    size_t checksum = 0;

    auto runPage = [&] {
        // The builder is given the session, not a copy, so no copy is made in this body as it is
        // in runPlain.
        const std::vector<trade::WarehouseRow> rows = trade::BuildWarehouseRows(trade::KIND_ENTRY_BINS, s);
        // back() needs at least one row, which holds as long as some records use a registered
        // code.
        checksum += rows.size() + rows.back()[14].size();
    };
    auto runPlain = [&] {
        std::vector<trade::CResEntranceBinInfo> copy;
        s.warehouse.CopyEntryBins(copy);
        std::vector<std::vector<std::string>> rows;
        rows.reserve(copy.size());
        char t[64];
        // The buffer t is reused by each call, so w returns a string of its own; the row below
        // holds eight of these texts at once.
        auto w = [&t](double v) {
            std::snprintf(t, sizeof t, "%.3f", v);
            return std::string(t);
        };
        for (const trade::CResEntranceBinInfo& b : copy) {
            // count() looks without inserting, so unknown codes do not grow the map. It drops
            // 2,000 of the 10,000 records.
            if (!spot.count(b.col[6])) continue;
            const double in = atof(b.col[12].c_str());
            // Remaining weight is column 12 less columns 14, 16, 13 and 15. Record 0 gives 90.25 -
            // 2 - 3 - 1.5 - 0.75 = 83, shown as "83.000".
            const double rest = in - atof(b.col[14].c_str()) - atof(b.col[16].c_str()) - atof(b.col[13].c_str()) -
                                atof(b.col[15].c_str());
            // Operator[] adds an empty name for a key it does not know; the keys made above are
            // all in the maps, so they keep their size. Columns 4, 20 and 26 were not filled.
            rows.push_back({b.col[0], b.col[4], b.col[26], names[b.col[1]], b.col[20], groupNames[b.col[5]], b.col[6],
                            w(atof(b.col[11].c_str())), w(in), w(atof(b.col[14].c_str())), w(atof(b.col[16].c_str())),
                            w(atof(b.col[17].c_str())), w(atof(b.col[13].c_str())), w(atof(b.col[15].c_str())), w(rest),
                            kStatus[atoi(b.col[8].c_str()) % 5], "查看详情->>"});
        }
        // Index 14 is the remaining weight. The last kept record is 9994, since 9995 to 9999 have
        // codes outside the filter; its text is "117.000", so a pass adds 8,000 + 7.
        checksum += rows.size() + rows.back()[14].size();
    };
    const yavbench::PairTimes t = yavbench::TimeAlternating(state, runPage, runPlain, [&] { benchmark::DoNotOptimize(checksum); });
    // Above 1 the page is the faster side; at the goal of 0.50 it takes twice the plain loop's
    // time.
    const double ratio = t.handNs / t.subjectNs;
    state.counters["ratio"] = ratio;
    char label[128];
    std::snprintf(label, sizeof label, "page %.2f ms, plain loop %.2f ms per 10,000 records, rate ratio %.2f (goal 0.50)",
                  t.subjectNs / state.iterations() / 1e6, t.handNs / state.iterations() / 1e6, ratio);
    state.SetLabel(label);
}

BENCHMARK(BM_EntryBinRows)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
