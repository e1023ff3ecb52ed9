// The positions page's whole quote path: 5,000 positions over 20 symbols, a burst of 1,000
// quote blocks of one 32-byte record each, through ApplyQuoteBlock, each pushed symbol's rows
// (live price, P/L and their colours), the totals and the stored floating total. Beside it, in
// the same run, a plain loop over the same positions recomputing the pushed symbol's price
// texts and P/L and the sums from doubles. Goal: at least 0.3 of the plain loop's rate.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "alternating.h"
#include "hostattributes.h"
#include "sessionhelpers.h"
#include "spot_grid.h"
#include "spotlistrows.h"
#include "tradesession.h"

namespace {

const int kPositions = 5000, kSymbols = 20, kBlocks = 1000;

// Gives S100 to S119. The plain loop turns a code back into its index by skipping the letter and
// subtracting 100, so both must change together.
std::string Code(int i) { return "S" + std::to_string(100 + i); }

// The code starts at byte 0 with zeros after it, and the raw price fills bytes 12 to 15 in the
// machine's own byte order. A code must stay under 12 bytes, or byte 11 and the price would
// overwrite its end.
std::string Record(int symbol, uint32_t price) {
    std::string r(32, '\0');
    const std::string c = Code(symbol);
    memcpy(&r[0], c.data(), c.size());
    r[11] = 2;
    memcpy(&r[12], &price, 4);
    return r;
}

struct SPlainPosition {
    int symbol;
    bool buy;
    // pl keeps its last value between blocks, so positions of symbols not pushed still count in
    // the total.
    double hold, qty, unit, pl;
    std::string price, plText;
};

void BM_PositionQuotes(benchmark::State& state) {
    // The session is the shared instance and outlives one call of this function, so the symbols
    // and positions are replaced before each measurement.
    trade::CTradeSession& s = *trade::CTradeSession::Instance();
    trade::CHostAttributes& host = trade::CHostAttributes::Instance();
    std::vector<trade::CBidSymbolInfoRes> symbols(kSymbols);
    for (int i = 0; i < kSymbols; ++i) {
        symbols[i].col[0] = Code(i);
        symbols[i].col[trade::CBidSymbolInfoRes::COL_DECIMALS] = "2";
        symbols[i].col[trade::CBidSymbolInfoRes::COL_UNIT] = "10";
    }
    s.ReplaceSpotSymbols(symbols);
    std::vector<trade::COrderLst> rows(kPositions);
    std::vector<SPlainPosition> plain(kPositions);
    for (int i = 0; i < kPositions; ++i) {
        // Each symbol gets 250 of the 5,000 positions, so one quote touches one row in twenty.
        const int symbol = i % kSymbols;
        char hold[32];
        std::snprintf(hold, sizeof hold, "%d.%02d", 300 + i % 50, i % 100);
        rows[i].col[3] = std::to_string(100000 + i);
        rows[i].col[4] = Code(symbol);
        rows[i].col[13] = i % 3 ? "b" : "s";
        rows[i].col[36] = hold;
        rows[i].col[37] = std::to_string(1 + i % 7);
        // Both columns carry the same quantity, which is why the plain loop adds p.qty to opened
        // and to held.
        rows[i].col[16] = rows[i].col[37];
        plain[i] = {symbol, i % 3 != 0, atof(hold), double(1 + i % 7), 10, 0, "", ""};
    }
    s.spotPositions.Replace(rows);
    std::vector<std::string> blocks(kBlocks);
    // Raw prices stay within 30000 to 34999, that is 300.00 to 349.99, the same range as the hold
    // prices. A symbol returns every 20 blocks with a different price, so no push repeats the one
    // before.
    for (int b = 0; b < kBlocks; ++b) blocks[b] = Record(b % kSymbols, 30000 + (b * 37) % 5000);

    CVectorGrid grid(19, "合计");
    trade::CSpotPositionRows page(0, s, host, grid);
    page.Refresh(trade::STotalStyle{"合计", 0xFF00FF00u});
    std::vector<std::string> codes;
    double checksum = 0;

    auto runPage = [&] {
        for (const std::string& block : blocks) {
            // The session must take the block first: the page is then updated from the codes of
            // that call.
            s.ApplyQuoteBlock(codes, block.data(), block.size());
            page.OnQuotesUpdated(codes);
        }
        checksum += grid.Text(grid.RowCount() - 1, 15).size();
    };
    auto runPlain = [&] {
        std::vector<std::string> previous(kPositions);
        char text[64];
        for (const std::string& block : blocks) {
            // atoi stops at the zero bytes after the code: S107 gives 107, hence symbol 7.
            const int symbol = atoi(block.c_str() + 1) - 100;
            uint32_t raw;
            memcpy(&raw, block.data() + 12, 4);
            const double live = raw / 100.0;
            const std::string liveText = trade::FormatPriceText(live, 2);
            // Starting just above zero keeps a sum that cancels to a tiny negative from printing
            // as -0.00.
            double opened = 1e-8, held = 1e-8, pl = 1e-8;
            for (SPlainPosition& p : plain) {
                if (p.symbol == symbol) {
                    previous[&p - plain.data()] = p.price;
                    p.price = liveText;
                    // Position 1 is a buy of 2 held at 301.01; block 1 brings 300.37, so its P/L
                    // is -0.64 * 2 * 10 = -12.80. A sell takes the difference the other way round.
                    p.pl = p.buy ? (live - p.hold) * p.qty * p.unit : (p.hold - live) * p.qty * p.unit;
                    std::snprintf(text, sizeof text, "%.02f", p.pl);
                    p.plText = text;
                }
                // The sums run over all positions for each block, not just the pushed symbol's.
                opened += p.qty;
                held += p.qty;
                pl += p.pl;
            }
            std::snprintf(text, sizeof text, "%.02f%.02f%.02f", opened, held, pl);
            checksum += text[0];
        }
    };
    const yavbench::PairTimes t =
        yavbench::TimeAlternating(state, runPage, runPlain, [&] { benchmark::DoNotOptimize(checksum); });
    // Rates are the inverse of times, so the plain time goes on top: 2 ms against 5 ms for the
    // page gives 0.40, and higher is better.
    const double ratio = t.handNs / t.subjectNs;  // the page's rate as a share of the plain loop's
    state.counters["ratio"] = ratio;
    char label[128];
    std::snprintf(label, sizeof label, "page %.2f ms, plain loop %.2f ms per 1,000 blocks, rate ratio %.2f (goal 0.30)",
                  t.subjectNs / state.iterations() / 1e6, t.handNs / state.iterations() / 1e6, ratio);
    state.SetLabel(label);
}

// Manual time makes the library report the time handed to state; the wall clock would count both
// sides.
BENCHMARK(BM_PositionQuotes)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
