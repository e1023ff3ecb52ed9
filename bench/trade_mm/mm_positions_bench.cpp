// The market-maker positions list's whole quote path: 5,000 positions over 20 symbols, a burst
// of 1,000 quote blocks of one 24-byte record each through ApplyQuoteBlock (live prices, row
// prices and their colours, P/L and its colour, the totals row, the stored floating total and
// the risk record to a recording sink). Beside it, in the same run, a plain loop over the same
// positions recomputing the pushed symbol's price and P/L texts and the total from doubles.
// Goal: at least 0.3 of the plain loop's rate.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "alternating.h"
#include "hostattributes.h"
#include "mmlistrows.h"
#include "mmsummary.h"
#include "sessionhelpers.h"
#include "spot_grid.h"
#include "tradesession.h"

namespace {

const int kPositions = 5000, kSymbols = 20, kBlocks = 1000;

std::string Code(int i) { return "M" + std::to_string(100 + i); }

std::string Record(int symbol, uint32_t price) {
    std::string r(24, '\0');
    const std::string c = Code(symbol);
    memcpy(&r[0], c.data(), c.size());
    memcpy(&r[12], &price, 4);
    return r;
}

void Put(trade::CFindOrderRes& r, int tag, const std::string& v) {
    for (size_t k = 0; k < trade::CFindOrderRes::kColumns; ++k)
        if (trade::CFindOrderRes::kTags[k] == tag) r.col[k] = v;
}

struct SPlainPosition {
    int symbol;
    bool sell;
    double open, qty, pl;
    std::string price, plText;
};

void BM_MmPositionQuotes(benchmark::State& state) {
    trade::CTradeSession& s = *trade::CTradeSession::Instance();
    trade::CHostAttributes& host = trade::CHostAttributes::Instance();
    trade::CTradeTextMap texts;
    texts.Set(1033, "卖");
    texts.Set(1034, "买");
    std::vector<trade::CSymbolParam> symbols(kSymbols);
    for (int i = 0; i < kSymbols; ++i) {
        symbols[i].col[trade::CSymbolParam::COL_CODE] = Code(i);
        symbols[i].col[trade::CSymbolParam::COL_PRICE_UNIT] = "0.01";
        symbols[i].col[trade::CSymbolParam::COL_CONTRACT] = "10";
        symbols[i].col[27] = "3";
        symbols[i].col[28] = "-2";
        symbols[i].decimals = 2;
    }
    s.ReplaceMmSymbols(symbols);
    std::vector<trade::CFindOrderRes> rows(kPositions);
    std::vector<SPlainPosition> plain(kPositions);
    for (int i = 0; i < kPositions; ++i) {
        const int symbol = i % kSymbols;
        char open[32];
        std::snprintf(open, sizeof open, "%d.%02d", 300 + i % 50, i % 100);
        Put(rows[i], 8098, std::to_string(100000 + i));
        Put(rows[i], 55, Code(symbol));
        Put(rows[i], 54, i % 3 ? "B" : "S");
        Put(rows[i], 14, std::to_string(1 + i % 7));
        Put(rows[i], 8052, open);
        plain[i] = {symbol, i % 3 == 0, atof(open), double(1 + i % 7), 0, "", ""};
    }
    s.ReplaceMmOrders(0, rows);
    std::vector<std::string> blocks(kBlocks);
    for (int b = 0; b < kBlocks; ++b) blocks[b] = Record(b % kSymbols, 30000 + (b * 37) % 5000);

    CVectorGrid grid(15, "合计");
    trade::COrderListRows list(trade::MM_LIST_POSITIONS, s, texts, host, grid);
    list.total = trade::STotalStyle{"合计", 0xFF00FF00u};
    std::vector<trade::SAccountRiskRecord> sink;
    list.onTotalStored = [&] {
        sink.push_back(trade::MmSummaryRecord(trade::ComputeMmSummary(s.CopyFunds(), 0)));
        if (sink.size() > 64) sink.clear();
    };
    list.Fill();
    double checksum = 0;

    auto runList = [&] {
        for (const std::string& block : blocks) list.ApplyQuoteBlock(block.data(), block.size());
        checksum += grid.Text(grid.RowCount() - 1, 13).size();
    };
    auto runPlain = [&] {
        char text[64];
        for (const std::string& block : blocks) {
            const int symbol = atoi(block.c_str() + 1) - 100;
            uint32_t raw;
            memcpy(&raw, block.data() + 12, 4);
            const double a = (raw + 3) * 0.01, b = (raw - 2.0) * 0.01;
            const std::string aText = trade::FormatPriceText(a, 2), bText = trade::FormatPriceText(b, 2);
            double total = 1e-8;
            for (SPlainPosition& p : plain) {
                if (p.symbol == symbol) {
                    p.price = p.sell ? aText : bText;
                    p.pl = p.sell ? -(a - p.open) * p.qty * 10 : (b - p.open) * p.qty * 10;
                    std::snprintf(text, sizeof text, "%.02f", p.pl);
                    p.plText = text;
                }
                total += p.pl;
            }
            std::snprintf(text, sizeof text, "%.02f", total);
            checksum += text[0];
        }
    };
    const yavbench::PairTimes t =
        yavbench::TimeAlternating(state, runList, runPlain, [&] { benchmark::DoNotOptimize(checksum); });
    const double ratio = t.handNs / t.subjectNs;  // the list's rate as a share of the plain loop's
    state.counters["ratio"] = ratio;
    char label[128];
    std::snprintf(label, sizeof label, "list %.2f ms, plain loop %.2f ms per 1,000 blocks, rate ratio %.2f (goal 0.30)",
                  t.subjectNs / state.iterations() / 1e6, t.handNs / state.iterations() / 1e6, ratio);
    state.SetLabel(label);
}

BENCHMARK(BM_MmPositionQuotes)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
