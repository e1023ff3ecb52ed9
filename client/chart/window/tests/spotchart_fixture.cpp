/*
 * Builds the symbols, the quote figures and the starting state that the chart tests share. The
 * fixture fills the host's catalogue first, and opening a code then goes through the chart's own
 * entry point, so the chart finds the symbol as it would in use. The builders turn a few numbers
 * into whole replies that can be handed to the chart's handlers, and they touch no shared state.
 */
#include "spotchart_fixture.h"

SCatalogItem MakeItem(const char* code, const char* name, uint8_t market, uint8_t decimals, int32_t stock,
                      int64_t unit, std::vector<std::pair<int, int>> sessions) {
    SCatalogItem item;
    item.code = code;
    item.name = name;
    item.market = market;
    item.decimals = decimals;
    item.value = stock;
    item.volumeUnit = unit;
    for (const auto& s : sessions) {
        // segmentCount is both the next free slot and the segment's number, so sessions are
        // numbered from 0 in the order given.
        STimeSegment& seg = item.segments[item.segmentCount];
        seg.number = item.segmentCount;
        seg.first = s.first;
        seg.second = s.second;
        ++item.segmentCount;
    }
    return item;
}

SpotChartTest::SpotChartTest() {
    host.catalogue["AG"] = MakeItem("AG", "\xB0\xD7\xD2\xF8", 1, 2, 500000, 10, {{90000, 113000}, {133000, 150000}});
    host.catalogue["CU"] = MakeItem("CU", "\xCD\xAD", 1, 0, 0, 1, {{133000, 150000}});
    chart.m_quoteChannel->receiverWindow = host.receiver;
}

// Twelve zeroed bytes and a copy of at most 11 keep the code NUL-terminated. The records are
// cleared last, so a test sees only what it causes after the opening.
void SpotChartTest::Open(const char* code) {
    char* block = new char[12]();
    std::strncpy(block, code, 11);
    chart.OnSpotQuoteDate(0, reinterpret_cast<intptr_t>(block));
    host.Clear();
}

void SpotChartTest::WatchInChannel(const char* code) {
    std::strncpy(chart.m_quoteChannel->Record()->code, code, 10);
}

// High and low are the larger and smaller of last and prevClose, and open equals prevClose: 105
// against 100 gives high 105, low 100.
SQuoteBlock Block(uint32_t last, uint32_t prevClose, uint32_t totalVolume, int64_t amount) {
    SQuoteBlock b{};
    b.last = last;
    b.curVolume = 100;
    b.open = prevClose;
    b.high = last > prevClose ? last : prevClose;
    b.low = last < prevClose ? last : prevClose;
    b.preClose = prevClose;
    b.reference = prevClose;
    b.totalVolume = totalVolume;
    b.totalAmount = amount;
    return b;
}

SQuoteReply QuoteReply(const char* code, uint32_t last, uint32_t prevClose, int levels) {
    SQuoteReply r;
    r.symbol.marketId = 1;
    r.symbol.code = code;
    r.figures.tradingDate = 20240301;
    r.figures.time = 20240301100000;
    r.figures.quote = Block(last, prevClose, 2000, int64_t(last) * 20);
    // Levels step away from the last price: for 500 the first pairs 499 with 501, the second 498
    // with 502, with volumes growing by 100 and 200.
    for (int i = 0; i < levels; ++i)
        r.depth.push_back({last - 1 - uint32_t(i), 100u * (i + 1), last + 1 + uint32_t(i), 200u * (i + 1)});
    return r;
}

SQuotePushReply QuotePush(const char* code, int64_t time, uint32_t last, uint32_t currentVolume, uint32_t totalVolume,
                          int64_t amount, uint8_t side) {
    SQuotePushReply p;
    p.symbol.marketId = 1;
    p.symbol.code = code;
    // Dropping the six time digits leaves the date: 20240301100000 gives 20240301.
    p.figures.tradingDate = uint32_t(time / 1000000);
    p.figures.time = time;
    p.figures.quote.last = last;
    p.figures.quote.curVolume = currentVolume;
    p.figures.quote.side = side;
    p.figures.quote.totalVolume = totalVolume;
    p.figures.quote.totalAmount = amount;
    return p;
}

// The item holds amount before volume, the reverse of the parameters, so the two are swapped here.
SMinuteItem Minute(uint32_t date, int64_t time, uint32_t price, uint32_t volume, uint32_t amount) {
    return SMinuteItem{date, time, price, amount, volume};
}

SBarItem Bar(int64_t time, uint32_t open, uint32_t close, uint32_t high, uint32_t low, uint32_t volume, int64_t amount) {
    return SBarItem{0, time, open, close, high, low, amount, volume};
}

void UseShippedFormulas() {
#ifdef YAV_PROGRAM_FOLDER
    FormulaUseProgramFolder(YAV_PROGRAM_FOLDER);
#endif
    CFormulaFace::InitDefineTech();
}
