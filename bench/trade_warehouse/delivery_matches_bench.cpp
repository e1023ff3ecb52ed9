// The delivery-match page's rows: 10,000 matches (20 spot symbols with their decimals and 5
// codes that are none, both sides, states 1 to 7) copied from the session and turned into the
// page's texts and its four totals. Beside it, in the same run, a plain loop over the same
// copy with direct map look-ups and the same texts. Goal: at least 0.5 of the plain loop's rate.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unordered_map>
#include <vector>

#include "alternating.h"
#include "deliveryrows.h"
#include "tradesession.h"

namespace {

// The figure is also written out in the label's text below, so a change here needs the same change
// there.
const int kMatches = 10000;

// Gives S100 for 0, S119 for 19 and S124 for 24. Only 0 to 19 are registered as spot symbols
// below, so matches made with 20 to 24 carry a code the session does not list.
std::string Code(int i) { return "S" + std::to_string(100 + i); }

// Finds a tag's column by a linear search of kTags. A tag that is absent answers 0, which is also
// the answer for the tag in the first column.
int Column(int tag) {
    for (size_t i = 0; i < trade::COrderLst::kColumns; ++i)
        if (trade::COrderLst::kTags[i] == tag) return static_cast<int>(i);
    return 0;
}

void BM_DeliveryMatchRows(benchmark::State& state) {
    trade::CTradeSession s;
    std::vector<trade::CBidSymbolInfoRes> symbols(20);
    for (int i = 0; i < 20; ++i) {
        symbols[i].col[trade::CBidSymbolInfoRes::COL_CODE] = Code(i);
        // Decimals cycle through 0, 1, 2, 3. The plain loop's map repeats this formula, so the two
        // must change together or the loops format prices differently.
        symbols[i].col[trade::CBidSymbolInfoRes::COL_DECIMALS] = std::to_string(i % 4);
    }
    s.ReplaceSpotSymbols(symbols);
    std::vector<trade::COrderLst> matches(kMatches);
    for (int i = 0; i < kMatches; ++i) {
        trade::COrderLst& m = matches[i];
        // Searches for the column again on each of the 17 calls per match. This is set-up work
        // done before the timing starts, so its cost does not reach the result.
        auto set = [&m](int tag, std::string v) { m.col[Column(tag)] = std::move(v); };
        set(55, Code(i % 25));
        set(54, i % 2 ? "s" : "b");
        set(1167, "PM" + std::to_string(100000 + i));
        set(8098, "WT" + std::to_string(100000 + i));
        set(8055, "0");
        set(8147, std::to_string(i % 90) + ".5");
        set(8148, "CJ" + std::to_string(100000 + i));
        set(1111, "DS" + std::to_string(100000 + i));
        set(1269, "1.25");
        set(1270, "W01");
        set(1271, "10642.00");
        set(8102, std::to_string(300 + i % 5000) + ".456");
        set(1194, "1.125");
        set(14, std::to_string(1 + i % 9));
        set(39, std::to_string(1 + i % 7));
        set(1272, "2026-12-01");
        set(1177, "2");
    }
    // Both loops copy from this one table, so they start from the same input in the same order.
    s.deliveryMatches.Replace(matches);

    static const char* const kStates[] = {"已配对", "可交收", "买方提交提货意向", "买方违约", "卖方违约", "双方违约", "交收完成"};
    size_t checksum = 0;
    // The copy is made inside the timed body, as in runPlain, so both sides pay for it. Adding to
    // checksum makes the results count as used.
    auto runPage = [&] {
        std::vector<trade::COrderLst> copy;
        s.CopyDeliveryMatches(copy);
        const trade::SDeliveryMatchRows rows = trade::BuildDeliveryMatchRows(copy, s);
        checksum += rows.rows.size() + rows.weight.size();
    };
    auto runPlain = [&] {
        std::vector<trade::COrderLst> copy;
        s.CopyDeliveryMatches(copy);
        // Built anew on each pass, so the time of the plain loop includes filling this map.
        std::unordered_map<std::string, int> decimals;
        for (int i = 0; i < 20; ++i) decimals[Code(i)] = i % 4;
        // Static, so the columns are searched for on the first pass only and the loop below
        // indexes directly.
        static const int c55 = Column(55), c54 = Column(54), c1167 = Column(1167), c8098 = Column(8098),
                         c8055 = Column(8055), c8147 = Column(8147), c8148 = Column(8148), c1111 = Column(1111),
                         c1269 = Column(1269), c1270 = Column(1270), c1271 = Column(1271), c8102 = Column(8102),
                         c1194 = Column(1194), c14 = Column(14), c39 = Column(39), c1272 = Column(1272),
                         c1177 = Column(1177);
        std::vector<std::vector<std::string>> rows;
        rows.reserve(copy.size());
        char t[64];
        // Each call overwrites the shared buffer t, so the text is returned as its own string. The
        // row below needs that, because it calls f four times in one initializer.
        auto f = [&t](double v, int d) {
            std::snprintf(t, sizeof t, "%.*f", d, v);
            return std::string(t);
        };
        double fee = 1e-8, deferral = 1e-8, weight = 1e-8, lots = 1e-8;
        for (const trade::COrderLst& m : copy) {
            // Codes S120 to S124 are missing from the map, so 5 of every 25 matches are dropped
            // and 8,000 of the 10,000 become rows.
            auto it = decimals.find(m.col[c55]);
            if (it == decimals.end()) continue;
            const std::string& st = m.col[c39];
            // The price takes its symbol's decimals: match 1 has 301.456 and one decimal, giving
            // "301.5", while match 3 has three and gives "303.456". A one-character state is
            // turned into an index, "1" to 0 and "7" to 6; a state of another length is shown as
            // it stands.
            rows.push_back({m.col[c55], m.col[c54] == "b" ? "买" : "卖", m.col[c1167], m.col[c8098], m.col[c8055],
                            f(atof(m.col[c8147].c_str()), 2), m.col[c8148], m.col[c1111], m.col[c1269], m.col[c1270],
                            m.col[c1271], f(atof(m.col[c8102].c_str()), it->second), f(atof(m.col[c1194].c_str()), 3),
                            f(atof(m.col[c14].c_str()), 2), st.size() == 1 ? kStates[(st[0] - '1') % 7] : st,
                            m.col[c1272], m.col[c1177]});
            // The sums use the values as parsed, not the rounded row texts, and run over kept rows
            // only because the skip comes first.
            fee += atof(m.col[c8147].c_str());
            deferral += atof(m.col[c1269].c_str());
            weight += atof(m.col[c1194].c_str());
            lots += atof(m.col[c14].c_str());
        }
        // Fee, deferral and lots are formatted together as one text, weight as another with three
        // decimals. Only the lengths matter here, as a use of the work.
        checksum += rows.size() + f(weight, 3).size() + f(fee + deferral + lots, 2).size();
    };
    // The page goes in first and is reported as subjectNs, the plain loop second as handNs.
    // Swapping them would turn the ratio upside down.
    const yavbench::PairTimes t = yavbench::TimeAlternating(state, runPage, runPlain, [&] { benchmark::DoNotOptimize(checksum); });
    // Plain time over page time, so higher is better for the page: 4 ms against 8 ms gives 0.50.
    const double ratio = t.handNs / t.subjectNs;
    state.counters["ratio"] = ratio;
    char label[128];
    // The times are nanoseconds summed over the iterations, hence the division by the count and
    // then by 1e6 for milliseconds per pass.
    std::snprintf(label, sizeof label, "page %.2f ms, plain loop %.2f ms per 10,000 matches, rate ratio %.2f (goal 0.50)",
                  t.subjectNs / state.iterations() / 1e6, t.handNs / state.iterations() / 1e6, ratio);
    state.SetLabel(label);
}

// With manual time the library reports the durations handed to the state, not the wall time of the
// whole loop, which would mix both sides.
BENCHMARK(BM_DeliveryMatchRows)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
