// A 1,000-item quote push into a 500-symbol quote board, with the rebuild of its shown page,
// beside the same work by hand: decoding the items into a hash map of quotes and formatting
// the same page with snprintf. Goal: the board at most 3 times the hand-written time.
//   BM_BoardPush   the board; counter "ratio" = board time / hand time
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "alternating.h"
#include "chart_context.h"
#include "reporttable.h"

namespace {

// Both sides of the benchmark start from the same quotes and consume the same push bytes.
// CBenchContext makes the symbols and registers itself as the chart context, so it is built first
// and, being declared first, destroyed last. Packet turns items into the byte form the board
// takes: a full-quote packet fills the board while a loop fills the hand map. After that each
// timed run applies the push and renews the page, with the quotes carried over from run to run.
const int kSymbols = 500;
const int kItems = 1000;

class CBenchContext : public IChartContext {
public:
    CBenchContext() {
        // Sized once before the loop, because byCode keeps pointers into this vector; growing it
        // later would leave them dangling.
        symbols.resize(kSymbols);
        for (int i = 0; i < kSymbols; ++i) {
            SSymbolInfo& s = symbols[i];
            std::memset(&s, 0, sizeof s);
            std::snprintf(s.code, sizeof s.code, "S%04d", i);
            std::snprintf(s.name, sizeof s.name, "N%04d", i);
            s.decimals = 2;
            s.tradable = i % 3 ? '1' : '0';
            byCode[s.code] = &s;
        }
        SetChartContext(this);
    }
    ~CBenchContext() override { SetChartContext(nullptr); }
    uint16_t NextRequestSerial() override { return ++serial; }
    uint16_t RequestSerial() const override { return serial; }
    int ShowMinuteData() const override { return 1; }
    void SetHistoryPending(int) override {}
    int AskData(const char*, unsigned) override { return 0; }
    // The second character of S0000 to S0499 is '0', code 48 and even, so every symbol here gets
    // 0.5 and 0.25, the two amounts byHand adds to the last price.
    int GetCustomUnit(const char* code, float* first, float* second, int* position) override {
        if (code[1] % 2) return 0;
        *first = 0.5f;
        *second = 0.25f;
        return 1;
    }
    bool IsTradeBound() const override { return true; }
    SSymbolInfo* FindSymbol(const char* code) override {
        auto it = byCode.find(code);
        return it == byCode.end() ? nullptr : it->second;
    }
    void ClearSymbolTradable(const char* code) override {}
    std::string GetProgramFolder() const override { return "/nonexistent-yav-bench/"; }
    std::string GetSystemTitle() const override { return "bench"; }
    HWND FindWindow(int, int) override { return nullptr; }
    void ShowSymbolChart(const SSymbolKey*, int) override {}
    void QuickOrder(const SSymbolKey*, int, int, float) override {}
    COLORREF GetColor(int id) const override { return static_cast<COLORREF>(id); }
    HFONT GetFont(int) const override { return nullptr; }
    std::string GetText(int id) const override { return std::to_string(id); }
    void ApplyMenuTexts(int, HMENU) override {}
    void ShowMessage(const std::string&, const std::string&, unsigned) override {}

    uint16_t serial = 0;
    std::vector<SSymbolInfo> symbols;
    std::unordered_map<std::string, SSymbolInfo*> byCode;
};

// The type sits in bytes 0 and 1, the item count in bytes 4 to 7 and the items from byte 8; the
// vector's zero fill covers bytes 2 and 3. Items are copied as raw bytes, so T must be trivially
// copyable.
template <class T>
std::vector<char> Packet(uint16_t type, const std::vector<T>& items) {
    std::vector<char> p(8 + items.size() * sizeof(T));
    const uint32_t n = static_cast<uint32_t>(items.size());
    std::memcpy(p.data(), &type, 2);
    std::memcpy(p.data() + 4, &n, 4);
    std::memcpy(p.data() + 8, items.data(), items.size() * sizeof(T));
    return p;
}

struct HandQuote {
    uint32_t high, low, last;
    int64_t time;
    // 0 after a rise, 1 after a fall, -1 when the price stayed or no push has come.
    int direction;
};

void BM_BoardPush(benchmark::State& state) {
    CBenchContext ctx;
    std::vector<SFullQuoteItem> full(kSymbols);
    for (int i = 0; i < kSymbols; ++i) {
        std::memset(&full[i], 0, sizeof full[i]);
        std::memcpy(full[i].code, ctx.symbols[i].code, sizeof ctx.symbols[i].code);
        full[i].high = 40000 + i;
        full[i].low = 30000 + i;
        full[i].last = 35000 + i;
        full[i].time = 1700000000;
    }
    std::vector<SQuotePushItem> items(kItems);
    for (int i = 0; i < kItems; ++i) {
        std::memset(&items[i], 0, sizeof items[i]);
        // Since 7 and 500 share no factor, the 1,000 items hit each symbol exactly twice in
        // scattered order: items 1 and 501 both go to S0007.
        std::memcpy(items[i].code, ctx.symbols[(i * 7) % kSymbols].code, 11);
        // The two prices a symbol gets differ by 200 or 700, so a repeated push still changes
        // every last price: S0007 swings between 35013 and 35213. Prices stay within 35000 to
        // 35899, inside each symbol's low and high, so those two never move.
        items[i].price = 35000 + (i * 13) % 900;
        items[i].time = 1700000000 + i;
    }
    const std::vector<char> fullPacket = Packet(kPacketFullQuote, full);
    const std::vector<char> push = Packet(kPacketQuotePush, items);

    CReportTable board;
    board.InitColumns();
    board.m_settingsPath.clear();
    board.SetRect(0, 0, 700, 24 * 31);
    board.OnPacket(fullPacket.data(), static_cast<int>(fullPacket.size()));

    std::unordered_map<std::string, HandQuote> hand;
    for (const SFullQuoteItem& q : full) hand[q.code] = {q.high, q.low, q.last, q.time, -1};
    // Read from the board after SetRect, so the hand side formats the same number of rows.
    const int page = board.m_rowsPerPage;
    std::vector<std::string> handCells;
    size_t kept = 0;

    auto subject = [&] {
        board.OnPacket(push.data(), static_cast<int>(push.size()));
        board.RebuildDisplayRows();
    };
    auto byHand = [&] {
        for (int i = 0; i < kItems; ++i) {
            SQuotePushItem it;
            // Copied out rather than cast, since the bytes at this offset need not be aligned for
            // the struct.
            std::memcpy(&it, push.data() + 8 + i * sizeof it, sizeof it);
            // strnlen stops at the field's end when a code fills it with no terminator.
            HandQuote& q = hand[std::string(it.code, strnlen(it.code, sizeof it.code))];
            // Compared before the next line overwrites the last price.
            q.direction = it.price > q.last ? 0 : (it.price < q.last ? 1 : -1);
            q.last = it.price;
            if (it.price > q.high) q.high = it.price;
            if (it.price < q.low) q.low = it.price;
            q.time = it.time;
        }
        handCells.clear();
        char buf[64];
        for (int r = 0; r < page && r < kSymbols; ++r) {
            const HandQuote& q = hand[ctx.symbols[r].code];
            // Prices are in hundredths: a last of 35213 gives 352.38 and 352.63.
            const double v[] = {q.last / 100.0 + 0.25, q.last / 100.0 + 0.5, q.high / 100.0, q.low / 100.0};
            for (double x : v) {
                std::snprintf(buf, sizeof buf, "%.2f", x);
                handCells.emplace_back(buf);
            }
            time_t t = static_cast<time_t>(q.time);
            struct tm tmv;
            localtime_r(&t, &tmv);
            std::strftime(buf, sizeof buf, "%H:%M:%S", &tmv);
            handCells.emplace_back(buf);
        }
    };
    yavbench::PairTimes t = yavbench::TimeAlternating(state, subject, byHand, [&] { kept += handCells.size(); });
    state.counters["ratio"] = t.handNs > 0 ? t.subjectNs / t.handNs : 0;
    benchmark::DoNotOptimize(kept);
}
BENCHMARK(BM_BoardPush)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
