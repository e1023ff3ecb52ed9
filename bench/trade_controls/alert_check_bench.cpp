// The alert check of a 1,000-record block of 24-byte quote records against 100 enabled alerts
// that do not fire: the session's symbol map under its lock, the record decoding and the text
// comparisons of every alert; beside a plain loop doing the same decoding, lookups and
// comparisons over arrays, in the same run. Goal: at most 2 times the plain loop.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "alertcheck.h"
#include "alternating.h"
#include "tradesession.h"

namespace {

const int kSymbols = 40, kRecords = 1000, kAlerts = 100;

std::string Code(int i) { return "S" + std::to_string(100 + i); }

struct NoSink : trade::IAlertFiringSink {
    int fired = 0;
    void RingAlert() override { ++fired; }
    void Notify(const std::string&) override {}
    void WriteTimes(int, int) override {}
    void UpdateCount(const std::string&, const std::string&, const std::string&, int) override {}
};

struct SPlainSymbol {
    double unit;
    long a, c;
};

void BM_AlertCheck(benchmark::State& state) {
    trade::CTradeSession session;
    std::vector<trade::CSymbolParam> symbols(kSymbols);
    for (int i = 0; i < kSymbols; ++i) {
        symbols[i].col[trade::CSymbolParam::COL_CODE] = Code(i);
        symbols[i].col[trade::CSymbolParam::COL_PRICE_UNIT] = "0.01";
        symbols[i].col[27] = "2";
        symbols[i].col[28] = "-3";
        symbols[i].decimals = 2;
    }
    session.ReplaceMmSymbols(symbols);
    trade::CTradeTextMap table;
    table.Set(1034, "买价");
    table.Set(1033, "卖价");
    table.Set(1001, "价格");
    const trade::SAlertTexts texts = trade::SAlertTexts::From(table);
    const char* conditions[4] = {"买价>", "买价<", "卖价>", "卖价<"};
    std::vector<trade::CAlertSetup> alerts(kAlerts);
    for (int j = 0; j < kAlerts; ++j) {
        trade::CAlertSetup& a = alerts[j];
        a.used = "1";
        a.symbol = Code(j % kSymbols);
        a.condition = conditions[j % 4];
        a.price = j % 4 == 0 || j % 4 == 2 ? "1000000.000000" : "0.010000";  // never passed
        a.repeatTimes = "5";
    }
    std::vector<unsigned char> block(kRecords * 24);
    for (int i = 0; i < kRecords; ++i) {
        const std::string code = Code(i % (kSymbols + 10));  // some codes the map lacks
        std::memcpy(&block[i * 24], code.data(), code.size());
        const uint32_t raw = 100000 + static_cast<uint32_t>(i);
        std::memcpy(&block[i * 24 + 12], &raw, 4);
    }

    // The plain loop: the symbols decoded once into an array behind a hash map, the alerts'
    // numbers read once; per record the same decoding, lookup and comparisons.
    std::unordered_map<std::string, SPlainSymbol> plainSymbols;
    for (const trade::CSymbolParam& s : symbols)
        plainSymbols[s.col[trade::CSymbolParam::COL_CODE]] = {0.01, 2, -3};
    std::vector<double> levels;
    std::vector<long> repeats;
    for (const trade::CAlertSetup& a : alerts) {
        levels.push_back(std::atof(a.price.c_str()));
        repeats.push_back(std::atol(a.repeatTimes.c_str()));
    }

    trade::CSessionLock lock;
    NoSink sink;
    int plainFired = 0;
    auto runCheck = [&] {
        trade::CheckAlertBlock(session, block.data(), block.size(), alerts, lock, texts, sink);
    };
    auto runPlain = [&] {
        for (int i = 0; i < kRecords; ++i) {
            const unsigned char* p = &block[i * 24];
            uint32_t raw;
            std::memcpy(&raw, p + 12, 4);
            if (!raw) continue;
            const std::string code(reinterpret_cast<const char*>(p), strnlen(reinterpret_cast<const char*>(p), 12));
            const auto it = plainSymbols.find(code);
            if (it == plainSymbols.end()) continue;
            const float ask = static_cast<float>(it->second.unit * raw + it->second.unit * it->second.a);
            const float bid = static_cast<float>(it->second.unit * raw + it->second.unit * it->second.c);
            for (int j = 0; j < kAlerts; ++j) {
                const trade::CAlertSetup& a = alerts[j];
                if (a.used != "1" || a.symbol != code || a.times >= repeats[j]) continue;
                const std::string& c = a.condition;
                const bool pass = (c == texts.askAbove && ask > levels[j]) || (c == texts.askBelow && ask < levels[j]) ||
                                  (c == texts.bidAbove && bid > levels[j]) || (c == texts.bidBelow && bid < levels[j]);
                plainFired += pass;
            }
        }
    };
    const yavbench::PairTimes t = yavbench::TimeAlternating(state, runCheck, runPlain, [&] {
        benchmark::DoNotOptimize(sink.fired);
        benchmark::DoNotOptimize(plainFired);
    });
    state.counters["ratio"] = t.handNs > 0 ? t.subjectNs / t.handNs : 0;
    if (sink.fired || plainFired) state.SkipWithError("an alert fired");
}

}  // namespace

BENCHMARK(BM_AlertCheck)->UseManualTime()->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
