// The metals page's quote paths beside plain code doing the same work on arrays with snprintf:
// a burst of 1,000 pushes over 100 symbols up to the list control's cell texts, and rebuilding
// 500 rows of the spot table. Both sides convert every text from GBK to UTF-16.
// Goal: ratio (subject / plain) at most 2, that is at least half the plain rate.
#include <alternating.h>
#include <statlst_sink.h>
#include <benchmark/benchmark.h>
#include <iconv.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "clientpublic.h"
#include "pricelistlogic.h"
#include "spotquotetable.h"
#include "statlstlogic.h"

namespace {

const int kSymbols = 100, kPushes = 1000, kSpotRows = 500;

using yavbench::FixedWidthSink;

// A small in-memory symbol source for the model under test. Lookups return a pointer into the map,
// which stays valid when other codes are inserted, and null for an unknown code.
struct Symbols : IQuoteSymbols {
    std::map<std::string, SSymbolInfo> table;
    const SSymbolInfo* FindSymbol(const char* code) const override {
        auto it = table.find(code);
        return it == table.end() ? nullptr : &it->second;
    }
    void ClearSymbolTradable(const char* code) override { table[code].tradable = '0'; }
    // Gives the same half-unit offsets for every code. The plain loop writes the same 0.5 straight
    // into its formats, so a change here must be repeated there.
    int GetCustomUnit(const char*, float* buy, float* sell, int*) const override {
        *buy = 0.5f;
        *sell = -0.5f;
        return 1;
    }
};

// GBK to UTF-16 into a ready array, as the list control stores its texts.
struct Widener {
    // The handle belongs to this object and is closed by its destructor, so pass a Widener by
    // reference: a copy would close the same handle twice.
    iconv_t cd = iconv_open("UTF-16LE", "GBK");
    char16_t out[256];
    size_t total = 0;
    ~Widener() { iconv_close(cd); }
    void operator()(const char* text) {
        char* in = const_cast<char*>(text);
        size_t inLeft = std::strlen(text);
        char* o = reinterpret_cast<char*>(out);
        size_t outLeft = sizeof out;
        iconv(cd, &in, &inLeft, &o, &outLeft);
        // Each call overwrites out, so the running byte total is what ties all conversions to a
        // result the optimiser must keep.
        total += sizeof out - outLeft;
    }
};

// Lays out a packet as the type in bytes 0 and 1, two zero bytes, the item count in bytes 4 to 7
// and the raw items from byte 8. Numbers are in the machine's own byte order. The count is passed
// separately and must agree with bytes.
std::vector<char> Packet(uint16_t type, const void* items, size_t bytes, uint32_t count) {
    std::vector<char> p(8 + bytes);
    std::memcpy(p.data(), &type, 2);
    std::memcpy(p.data() + 4, &count, 4);
    std::memcpy(p.data() + 8, items, bytes);
    return p;
}

void BM_PriceListPushBurst(benchmark::State& state) {
    Symbols symbols;
    std::vector<SQuoteListItem> items(kSymbols);
    for (int i = 0; i < kSymbols; ++i) {
        SSymbolInfo s = {};
        std::snprintf(s.code, sizeof s.code, "AU%03d", i);
        std::snprintf(s.name, sizeof s.name, "黄金%03d", i);
        s.decimals = 2;
        s.tradable = '0';
        symbols.table[s.code] = s;
        items[i] = SQuoteListItem{};
        std::memcpy(items[i].code, s.code, sizeof s.code);
        // Prices are whole hundredths, matching the two decimals set above: 38500 stands for
        // 385.00.
        items[i].last = items[i].high = items[i].low = 38500 + i;
    }
    std::vector<SQuotePushEntry> pushes(kPushes);
    for (int k = 0; k < kPushes; ++k) {
        pushes[k] = SQuotePushEntry{};
        // 37 shares no factor with 100, so every block of 100 pushes touches each symbol once in
        // scattered order: 0, 37, 74, 11 and so on. The whole burst updates each symbol ten times.
        std::memcpy(pushes[k].code, items[(k * 37) % kSymbols].code, 12);
        // 7919 shares no factor with 1000, so the burst holds every price from 38000 to 38999
        // once; push 1 gets 38919.
        pushes[k].price = 38000 + (k * 7919) % 1000;
        pushes[k].time = 1700000000 + k;
    }
    const std::vector<char> full = Packet(kQuoteListPacket, items.data(), items.size() * sizeof items[0], kSymbols);
    const std::vector<char> burst = Packet(kQuotePushPacket, pushes.data(), pushes.size() * sizeof pushes[0], kPushes);

    FixedWidthSink sink;
    CStatLstLogic control;
    control.SetColumnCount(7);
    for (int c = 0; c < 7; ++c) control.AddColumn("列", 2, 60, sink);
    CPriceListModel list;
    // The full list has to be loaded before the rows are made, because the loop below adds one row
    // for each entry in list.display.
    list.OnPacket(full.data(), static_cast<int>(full.size()), symbols);
    control.DeleteAllRows();
    // The subject later finds a row through ListRowId(i) and not through the id returned here.
    // Rows must therefore be added in display order with the counters starting at 1.
    control.nextRowId = control.nextCellId = 1;
    for (const SQuoteRowText& d : list.display) {
        const int id = control.AddRow(sink);
        control.SetCellText(id, 1, d.code, 0, -1, sink);
        control.SetCellText(id, 2, d.name.c_str(), 0, -1, sink);
    }
    std::vector<int> updated;
    Widener widen;
    auto subject = [&] {
        updated.clear();
        // The model reports the display indexes it changed in updated, and only those rows are
        // written to the control. The list is emptied first so that it holds this burst alone.
        list.OnPacket(burst.data(), static_cast<int>(burst.size()), symbols, &updated);
        for (int i : updated) {
            const SQuoteRowText& d = list.display[i];
            const int id = CPriceListModel::ListRowId(i);
            control.SetCellText(id, 1, d.code, 0, -1, sink);
            control.SetCellText(id, 2, d.name.c_str(), 0, -1, sink);
            // The five computed cells fill columns 3 to 7, after the code and name.
            for (int c = 0; c < 5; ++c) control.SetCellText(id, 3 + c, d.cells[c].text, 2, d.cells[c].colour, sink);
        }
    };

    // Plain: the same lookups, updates, formats and conversions on arrays.
    struct PlainRow {
        char code[12];
        char name[20];
        uint32_t last, high, low;
        int64_t time;
        char texts[7][32];
    };
    std::vector<PlainRow> plain(kSymbols);
    for (int i = 0; i < kSymbols; ++i) {
        std::memcpy(plain[i].code, items[i].code, 12);
        std::memcpy(plain[i].name, symbols.table[plain[i].code].name, 20);
        // High and low start at the last price so that the first push can move either. The burst
        // repeats unchanged in each iteration, so after the first pass they stay at its extremes.
        plain[i].last = plain[i].high = plain[i].low = items[i].last;
    }
    auto hand = [&] {
        // Skips the 8-byte header written by Packet and reads the entries in place.
        const SQuotePushEntry* p = reinterpret_cast<const SQuotePushEntry*>(burst.data() + 8);
        for (int k = 0; k < kPushes; ++k) {
            int i = 0;
            while (i < kSymbols && std::strcmp(plain[i].code, p[k].code) != 0) ++i;
            // The search stops at kSymbols when no code matches, and such a push is dropped before
            // it could index past the rows.
            if (i == kSymbols) continue;
            PlainRow& r = plain[i];
            r.last = p[k].price;
            if (r.last > r.high) r.high = r.last;
            if (r.last < r.low) r.low = r.last;
            r.time = p[k].time;
            // A pushed price of 38919 becomes "388.69" here and "389.69" in the next text.
            std::snprintf(r.texts[2], 32, "%.2f", r.last / 100.0 - 0.5);
            std::snprintf(r.texts[3], 32, "%.2f", r.last / 100.0 + 0.5);
            const time_t t = static_cast<time_t>(r.time);
            struct tm local;
            localtime_r(&t, &local);
            std::strftime(r.texts[4], 32, "%H:%M:%S", &local);
            std::snprintf(r.texts[5], 32, "%.2f", r.high / 100.0);
            std::snprintf(r.texts[6], 32, "%.2f", r.low / 100.0);
            widen(r.code);
            widen(r.name);
            // Starts at 2 because the code and name were converted from their own fields, giving
            // seven conversions a push.
            for (int c = 2; c < 7; ++c) widen(r.texts[c]);
        }
    };
    yavbench::PairTimes t = yavbench::TimeAlternating(state, subject, hand, [&] {
        benchmark::DoNotOptimize(updated.size());
        benchmark::DoNotOptimize(widen.total);
    });
    state.counters["ratio"] = t.subjectNs / t.handNs;
    state.SetLabel("1000 pushes over 100 symbols vs plain arrays, goal ratio <= 2");
}

void BM_SpotTableRebuild(benchmark::State& state) {
    std::vector<SSpotQuoteRecord> records(kSpotRows);
    for (int i = 0; i < kSpotRows; ++i) {
        SSpotQuoteRecord& r = records[i];
        r.decimals = 2;
        std::snprintf(r.code, sizeof r.code, "SP%04d", i);
        // This is the divisor of the percentage column, so it must not be zero. Row 1 has 100001
        // here and a last price of 100037, which gives a change of "0.36" and "0.04%".
        r.prevSettle = 100000 + i;
        r.prevClose = r.open = 100000;
        r.last = r.high = 100000 + (i * 37) % 500;
        r.low = 99500;
        // Alternates 0 and 1 so that both values pass through BuildSpotRow.
        r.depth = i % 2;
        r.bidPrice = 99990;
        r.bidVolume = 1250;
        r.askPrice = 100010;
        r.askVolume = 3300;
        r.orderQuantity = 12345;
        r.lastVolume = 500;
        r.totalVolume = 98765;
    }
    const CString name("现货白银");
    FixedWidthSink sink;
    CStatLstLogic control;
    control.SetColumnCount(kSpotColumns);
    for (int c = 0; c < kSpotColumns; ++c) control.AddColumn(kSpotColumnTitles[c], SpotColumnAlign(c), 10, sink);
    // Clears and rebuilds the whole table. Each cell is addressed by the id AddRow has just
    // returned, so the id counters need no reset here, unlike in the push benchmark.
    auto subject = [&] {
        control.DeleteAllRows();
        // One cell array is reused for all rows; it has kSpotTitles entries, of which the first
        // kSpotColumns are copied to the control.
        SSpotCell cells[kSpotTitles];
        for (const SSpotQuoteRecord& r : records) {
            const int id = control.AddRow(sink);
            BuildSpotRow(r, name, cells);
            for (int c = 0; c < kSpotColumns; ++c) control.SetCellText(id, c + 1, cells[c].text, 0, cells[c].colour, sink);
        }
    };
    Widener widen;
    // The plain loop writes entries 0 to 14 by fixed index, so kSpotColumns must not drop below
    // 15, and a new column needs its own format there.
    char texts[kSpotColumns][48];
    auto hand = [&] {
        for (const SSpotQuoteRecord& r : records) {
            const double ref = r.prevSettle / 100.0, last = r.last / 100.0;
            std::snprintf(texts[0], 48, "%s", r.code);
            std::snprintf(texts[1], 48, "%s", name.GetString());
            std::snprintf(texts[2], 48, "%.2f%%", (last - ref) / ref * 100);
            std::snprintf(texts[3], 48, "%.2f", last);
            std::snprintf(texts[4], 48, "%.2f", r.open / 100.0);
            // Price and volume share one cell: 99990 and 1250 give "999.90(12.50)".
            std::snprintf(texts[5], 48, "%.2f(%.2f)", r.bidPrice / 100.0, r.bidVolume / 100.0);
            std::snprintf(texts[6], 48, "%.2f(%.2f)", r.askPrice / 100.0, r.askVolume / 100.0);
            std::snprintf(texts[7], 48, "%.2f", r.prevClose / 100.0);
            std::snprintf(texts[8], 48, "%.2f", ref);
            std::snprintf(texts[9], 48, "%.2f", last - ref);
            std::snprintf(texts[10], 48, "%.2f", r.high / 100.0);
            std::snprintf(texts[11], 48, "%.2f", r.low / 100.0);
            std::snprintf(texts[12], 48, "%.2f", r.orderQuantity / 100.0);
            std::snprintf(texts[13], 48, "%.2f", r.lastVolume / 100.0);
            std::snprintf(texts[14], 48, "%.2f", r.totalVolume / 100.0);
            for (int c = 0; c < kSpotColumns; ++c) widen(texts[c]);
        }
    };
    yavbench::PairTimes t = yavbench::TimeAlternating(state, subject, hand, [&] {
        benchmark::DoNotOptimize(control.rows.size());
        benchmark::DoNotOptimize(widen.total);
    });
    // Both totals cover the same iterations, so their quotient needs no scaling.
    state.counters["ratio"] = t.subjectNs / t.handNs;
    state.SetLabel("500 x 15 spot rows vs plain arrays, goal ratio <= 2");
}

}  // namespace

// Manual time makes the reported figure the subject's alone; wall time would include the plain
// loop run in the same iteration.
BENCHMARK(BM_PriceListPushBurst)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SpotTableRebuild)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
