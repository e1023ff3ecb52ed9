/*
 * Decodes one reply payload into an SChartReply. DecodeChartReply reads the 8-byte header and
 * picks a decoder by type; the decoder checks the length before each read, then copies the fixed
 * fields and the counted items. Code and name fields are cut by MakeChartCode. Nothing is kept
 * between calls, but the vectors are appended to, never cleared, so a record used twice holds the
 * items of both replies.
 */
#include "chartreply.h"

#include <cstring>

namespace {

template <typename T>
T Read(const char* p) {
    // memcpy because wire offsets such as 103 are not aligned for T; reading through a cast
    // pointer would be undefined behaviour.
    T value;
    std::memcpy(&value, p, sizeof value);
    return value;
}

// The caller must have checked that 14 bytes can be read at p.
void CopyKey(const char* p, SChartSymbol& symbol) {
    SChartSymbolKey key = Read<SChartSymbolKey>(p);
    symbol.reserved = key.reserved;
    symbol.marketId = key.marketId;
    symbol.code = MakeChartCode(key.code);
}

// Counts come from the wire; their products are taken in 64 bits so nothing wraps.
bool Fits(size_t length, size_t offset, uint64_t count, size_t itemBytes) {
    // The offset is tested first, as length - offset would wrap for a shorter payload.
    return length >= offset && static_cast<uint64_t>(length - offset) >= count * itemBytes;
}

template <typename T>
void CopyItems(const char* p, size_t count, std::vector<T>& out) {
    out.reserve(out.size() + count);
    for (size_t i = 0; i < count; ++i) out.push_back(Read<T>(p + i * sizeof(T)));
}

// Ticks, minutes and bars: key, u16 count, items.
template <typename T>
bool DecodeSeries(const char* p, size_t length, SChartSymbol& symbol, std::vector<T>& items) {
    // 22 is the 8-byte header plus the 14-byte key. The symbol is filled before the count is
    // checked, so a failure further on leaves it set. Three ticks need 24 + 3 x 21 = 87 bytes.
    if (length < 22) return false;
    CopyKey(p + 8, symbol);
    if (length < 24) return false;
    uint16_t n = Read<uint16_t>(p + 22);
    if (!Fits(length, 24, n, sizeof(T))) return false;
    CopyItems(p + 24, n, items);
    return true;
}

bool DecodeSymbolList(const char* p, size_t length, SChartReply& reply) {
    if (length < 18) return false;
    reply.list.key = Read<SChartListKey>(p + 8);
    if (length < 20) return false;
    uint16_t n = Read<uint16_t>(p + 18);
    if (!Fits(length, 20, n, sizeof(SListRowItem))) return false;
    reply.list.rows.reserve(n);
    for (uint16_t i = 0; i < n; ++i) {
        // The key opens each row, so the row's address serves CopyKey too. Rows start at 20, 119,
        // 218 and so on.
        const char* item = p + 20 + i * sizeof(SListRowItem);
        SListRowItem wire = Read<SListRowItem>(item);
        SChartListRow row;
        CopyKey(item, row.symbol);
        row.tradingDate = wire.tradingDate;
        row.time = wire.time;
        row.quote = wire.quote;
        row.best = wire.best;
        reply.list.rows.push_back(row);
    }
    return true;
}

bool DecodeQuote(const char* p, size_t length, SChartReply& reply) {
    if (length < 22) return false;
    CopyKey(p + 8, reply.quote.symbol);
    // 22 + 81 bytes of figures + the 2-byte depth count at 103.
    if (length < 105) return false;
    reply.quote.figures = Read<SQuoteFigures>(p + 22);
    uint16_t n = Read<uint16_t>(p + 103);
    if (!Fits(length, 105, n, sizeof(SDepthItem))) return false;
    CopyItems(p + 105, n, reply.quote.depth);
    return true;
}

bool DecodeRowPush(const char* p, size_t length, SChartReply& reply) {
    if (length < 22) return false;
    CopyKey(p + 8, reply.rowPush.symbol);
    // 22 + 65: this push carries one best level inside its figures and no count.
    if (length < 87) return false;
    reply.rowPush.figures = Read<SRowPushFigures>(p + 22);
    return true;
}

bool DecodeQuotePush(const char* p, size_t length, SChartReply& reply) {
    if (length < 22) return false;
    CopyKey(p + 8, reply.quotePush.symbol);
    // Same shape as the full quote but with 61 bytes of figures, which puts the count at 83.
    if (length < 85) return false;
    reply.quotePush.figures = Read<SQuotePushFigures>(p + 22);
    uint16_t n = Read<uint16_t>(p + 83);
    if (!Fits(length, 85, n, sizeof(SDepthItem))) return false;
    CopyItems(p + 85, n, reply.quotePush.depth);
    return true;
}

bool DecodeCodeTable(const char* p, size_t length, SChartReply& reply) {
    if (length < 14) return false;
    // The three counts come together and their arrays follow in the same order. 2 markets, 3
    // sessions and 5 commodities need 14 + 26 + 27 + 200 = 267 bytes.
    uint64_t m = Read<uint16_t>(p + 8), s = Read<uint16_t>(p + 10), c = Read<uint16_t>(p + 12);
    if (static_cast<uint64_t>(length - 14) < m * sizeof(SMarketItem) + s * sizeof(SSessionItem) +
                                                 c * sizeof(SCommodityItem))
        return false;
    auto& table = reply.codeTable;
    const char* at = p + 14;
    for (uint64_t i = 0; i < m; ++i, at += sizeof(SMarketItem)) {
        SMarketItem wire = Read<SMarketItem>(at);
        table.markets.push_back({wire.marketId, MakeChartCode(wire.name)});
    }
    CopyItems(at, static_cast<size_t>(s), table.sessions);
    // CopyItems does not move the caller's pointer, so it is moved past the sessions here;
    // otherwise the commodities would be read from the wrong place.
    at += s * sizeof(SSessionItem);
    for (uint64_t i = 0; i < c; ++i, at += sizeof(SCommodityItem)) {
        SCommodityItem wire = Read<SCommodityItem>(at);
        table.commodities.push_back({MakeChartCode(wire.code), MakeChartCode(wire.name), wire.sessionMask,
                                     wire.marketId, wire.decimals, wire.flag, wire.stock, wire.unitValue});
    }
    return true;
}

// n is the header's count, as this reply has no count of its own. All n records must fit, but only
// the first is decoded.
bool DecodeRowReset(const char* p, size_t length, uint32_t n, SChartReply& reply) {
    // The first record is always read, so a count of 0 does not excuse a short payload.
    if (!Fits(length, 8, n, sizeof(SRowResetItem)) || length < 8 + sizeof(SRowResetItem)) return false;
    SRowResetItem wire = Read<SRowResetItem>(p + 8);
    auto& reset = reply.rowReset;
    CopyKey(p + 8 + offsetof(SRowResetItem, key), reset.symbol);
    std::memcpy(reset.lead, wire.lead, sizeof reset.lead);
    reset.preClose = wire.preClose;
    reset.following = wire.following;
    reset.stock = wire.stock;
    return true;
}

}  // namespace

std::string MakeChartCode(const char* field) {
    size_t n = 0;
    while (n < 10 && field[n]) ++n;
    return std::string(field, n);
}

// Looks at the type only; a true answer does not promise that DecodeChartReply will accept the
// body.
bool IsChartReplyType(const char* payload, size_t length) {
    if (!payload || length < sizeof(SChartReplyHeader)) return false;
    switch (Read<SChartReplyHeader>(payload).type) {
    case CHART_TICKS:
    case CHART_HISTORY:
    case CHART_TIME_SHARE:
    case CHART_SYMBOL_LIST:
    case CHART_QUOTE:
    case CHART_ROW_PUSH:
    case CHART_QUOTE_PUSH:
    case CHART_CODE_TABLE:
    case CHART_ROW_RESET:
    case CHART_ROW_OTHER: return true;
    default: return false;
    }
}

bool DecodeChartReply(const char* payload, size_t length, SChartReply& reply) {
    if (!payload || length < sizeof(SChartReplyHeader)) return false;
    SChartReplyHeader header = Read<SChartReplyHeader>(payload);
    bool ok;
    switch (header.type) {
    case CHART_TICKS: ok = DecodeSeries(payload, length, reply.ticks.symbol, reply.ticks.items); break;
    case CHART_HISTORY: ok = DecodeSeries(payload, length, reply.bars.symbol, reply.bars.items); break;
    case CHART_TIME_SHARE:
        ok = DecodeSeries(payload, length, reply.minutes.symbol, reply.minutes.items);
        break;
    case CHART_SYMBOL_LIST: ok = DecodeSymbolList(payload, length, reply); break;
    case CHART_QUOTE: ok = DecodeQuote(payload, length, reply); break;
    case CHART_ROW_PUSH: ok = DecodeRowPush(payload, length, reply); break;
    case CHART_QUOTE_PUSH: ok = DecodeQuotePush(payload, length, reply); break;
    case CHART_CODE_TABLE: ok = DecodeCodeTable(payload, length, reply); break;
    case CHART_ROW_RESET: ok = DecodeRowReset(payload, length, header.count, reply); break;
    case CHART_ROW_OTHER: ok = Fits(length, 8, header.count, kRowResetOtherBytes); break;
    default: return false;
    }
    // Set for a failed body too; an unknown type has already returned and leaves reply untouched.
    reply.type = header.type;
    return ok;
}
