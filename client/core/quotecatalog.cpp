/*
 * Turns chart requests into byte frames for the quote link and routes the decoded replies back. A
 * request fills a zeroed buffer behind the common header and goes out through the process context.
 * A reply comes in through DispatchQuoteReply: a code table first rebuilds the catalogue, then the
 * attached chart handler gets the reply, and the spot table's reply types also update the display
 * object's records and notify the table window. GetItem reads the maps that RebuildCatalog fills,
 * so it finds nothing until a usable code table has arrived.
 */
#include "quotecatalog.h"

#include <cstring>

#include "clientcommon.h"
#include "clientpublic.h"
#include "inputkey.h"

CQuoteCatalog* CQuoteCatalog::Instance() {
    // The static is a pointer, so no destructor runs at process exit and late callers still find
    // the object.
    static CQuoteCatalog* instance = new CQuoteCatalog;
    return instance;
}

CQuoteCatalog::CQuoteCatalog() : m_context(nullptr) {}

// On a miss the caller's item is left untouched. On a hit the whole item is overwritten, so the
// market and code used as the key are replaced by the stored ones.
int CQuoteCatalog::GetItem(SCatalogItem& item) const {
    if (item.market != 0) {
        // The market byte is sign-extended to the 16-bit key: 0x05 looks up id 5, but 0x81 looks
        // up id 0xFF81.
        uint16_t id = static_cast<uint16_t>(static_cast<int16_t>(static_cast<int8_t>(item.market)));
        auto market = m_markets.find(id);
        if (market == m_markets.end()) return 0;
        auto found = market->second.items.find(item.code);
        if (found == market->second.items.end()) return 0;
        item = found->second;
        return 1;
    }
    // A code listed in two markets gives the item of the lower id, because the map is walked in
    // key order and the first hit returns.
    for (const auto& market : m_markets) {
        auto found = market.second.items.find(item.code);
        if (found == market.second.items.end()) continue;
        item = found->second;
        // The stored item carries its own market byte; clearing it keeps the caller's "any market"
        // key intact for the next lookup.
        item.market = 0;
        return 1;
    }
    return 0;
}

size_t CQuoteCatalog::SymbolCount() const {
    size_t n = 0;
    for (const auto& market : m_markets) n += market.second.items.size();
    return n;
}

// ---------------------------------------------------------------- requests

void CQuoteCatalog::BuildHeader(uint16_t type, char out[8]) {
    // The header takes 8 bytes without padding: type at 0, client id at 2, the 32-bit one at 4.
    // The numbers are copied in the machine's own byte order.
    uint16_t clientId = 1;
    uint32_t one = 1;
    std::memcpy(out, &type, 2);
    std::memcpy(out + 2, &clientId, 2);
    std::memcpy(out + 4, &one, 4);
}

// A context given by SetContext wins; otherwise the process context is looked up on each call, so
// one created later is still found. The result can be null.
CPublic* CQuoteCatalog::Context() const { return m_context ? m_context : CPublic::Existing(); }

void CQuoteCatalog::Send(const char* bytes, unsigned length) {
    // Without a context the request is dropped silently; the caller gets no sign of it.
    if (CPublic* context = Context()) context->AskData(bytes, length);
}

void CQuoteCatalog::RequestSymbolList(const SChartListKey& key) {
    // Layout after the header: market id at 8, sort column at 10, direction at 11, first row at
    // 12, row count at 14. Bytes 16 and 17 stay zero but are sent.
    char request[18] = {};
    BuildHeader(0x02A0, request);
    std::memcpy(request + 8, &key.marketId, 2);
    request[10] = static_cast<char>(key.sortColumn);
    request[11] = static_cast<char>(key.sortDirection);
    std::memcpy(request + 12, &key.firstRow, 2);
    uint16_t rows = 50;
    std::memcpy(request + 14, &rows, 2);
    Send(request, sizeof request);
}

void CQuoteCatalog::SendSymbolRequest(uint16_t type, const SChartSymbolKey& key, const void* tail,
                                      size_t tailBytes) {
    // The buffer is sized for the longest tail, the history period. Byte 8 stays zero, the market
    // id sits at 9, the code field covers 11 to 21 and the tail starts at 22. A quote request is
    // thus 22 bytes, ticks 24 and history 31.
    char request[8 + sizeof(SChartSymbolKey) + sizeof(SHistoryPeriod)] = {};
    BuildHeader(type, request);
    std::memcpy(request + 9, &key.marketId, 2);
    // The code goes out NUL-terminated, at most 10 characters.
    size_t n = strnlen(key.code, 10);
    // Copying at most 10 of the field's 11 bytes into the zeroed buffer leaves the terminator in
    // place, even when the key's code has none.
    std::memcpy(request + 11, key.code, n);
    if (tailBytes) std::memcpy(request + 22, tail, tailBytes);
    Send(request, static_cast<unsigned>(22 + tailBytes));
}

void CQuoteCatalog::RequestQuote(const SChartSymbolKey& key) { SendSymbolRequest(0x02A1, key, nullptr, 0); }

void CQuoteCatalog::RequestTicks(const SChartSymbolKey& key) {
    uint16_t count = 11;
    SendSymbolRequest(0x01A0, key, &count, sizeof count);
}

void CQuoteCatalog::RequestTimeShare(const SChartSymbolKey& key) { SendSymbolRequest(0x11A0, key, nullptr, 0); }

void CQuoteCatalog::RequestHistory(const SHistoryPeriod& period, const SChartSymbolKey& key) {
    SendSymbolRequest(0x06A0, key, &period, sizeof period);
}

// ---------------------------------------------------------------- catalogue

int CQuoteCatalog::RebuildCatalog(const SCodeTableReply& table) {
    // Checked before anything is cleared, so an incomplete table leaves the previous catalogue
    // usable.
    if (table.markets.empty() || table.commodities.empty() || table.sessions.empty()) return 0;
    m_markets.clear();
    for (const SChartMarket& m : table.markets) {
        SMarketEntry& entry = m_markets[m.marketId];
        entry.marketId = m.marketId;
        entry.name = m.name.c_str();
        entry.items.clear();
    }
    // The tables hold 20 segments; a longer list keeps its first 20.
    m_segmentCount = 0;
    // The segments must be in place before the symbols are read, since each symbol takes copies of
    // them below.
    for (const SSessionItem& s : table.sessions) {
        if (m_segmentCount == kMaxTimeSegments) break;
        STimeSegment& seg = m_segments[m_segmentCount++];
        seg.number = s.number;
        seg.first = static_cast<int32_t>(s.openTime);
        seg.second = static_cast<int32_t>(s.closeTime);
    }
    CInputKey* keys = CInputKey::Instance();
    for (const SChartCommodity& c : table.commodities) {
        auto market = m_markets.find(c.marketId);
        // A symbol whose market the table does not list is left out of both the catalogue and the
        // input key's list.
        if (market == m_markets.end()) continue;
        SCatalogItem item;
        item.market = static_cast<uint8_t>(c.marketId & 0xFF);
        item.decimals = c.decimals;
        item.flag = c.flag;
        item.segmentMask = c.sessionMask;
        item.name = c.name.c_str();
        item.code = c.code.c_str();
        item.value = static_cast<int32_t>(c.stock);
        // Whole multiples of 10000, never below 1: 25000 gives 2, 9999 gives 1.
        item.volumeUnit = c.unitValue >= 10000 ? c.unitValue / 10000 : 1;
        uint32_t mask = c.sessionMask;
        for (int i = 0; i < m_segmentCount; ++i) {
            // Bit i stands for the i-th segment in table order, not for its number field: mask 5
            // picks the first and third. The item's array is as long as m_segments, so it cannot
            // overflow.
            if (mask & (1u << (i % 32))) item.segments[item.segmentCount++] = m_segments[i];
        }
        market->second.items[item.code] = item;
        keys->AddSymbol(c.code.c_str(), c.name.c_str());
    }
    return 1;
}

// ---------------------------------------------------------------- dispatch

void CQuoteCatalog::AttachHandler(yavos::WindowHandle wnd, IChartReplyHandler* handler) {
    // The pointer is borrowed, not owned, and a second attach under the same window replaces the
    // first. The handler must be detached before it is destroyed.
    m_handlers[wnd] = handler;
}

void CQuoteCatalog::DetachHandler(yavos::WindowHandle wnd) { m_handlers.erase(wnd); }

// Three things must hold: the context has the chart window registered, that window is alive, and a
// handler is attached under exactly that handle. Otherwise the reply has no chart receiver.
IChartReplyHandler* CQuoteCatalog::FindHandler() const {
    CPublic* context = Context();
    if (!context) return nullptr;
    yavos::WindowHandle wnd = context->FindWindow(WNDKIND_TRENDCHART_D, WNDGROUP_LOOKUP);
    if (!wnd || !yavos::IsWindowAlive(wnd)) return nullptr;
    auto it = m_handlers.find(wnd);
    return it == m_handlers.end() ? nullptr : it->second;
}

void CQuoteCatalog::DispatchQuoteReply(const char* payload, int length) {
    if (length <= 0 || !payload) return;
    SChartReply reply;
    if (!DecodeChartReply(payload, static_cast<size_t>(length), reply)) return;
    // Rebuilt before the handler is called, so a handler that looks up symbols while taking the
    // code table sees the new catalogue.
    if (reply.type == CHART_CODE_TABLE) RebuildCatalog(reply.codeTable);
    IChartReplyHandler* handler = FindHandler();
    if (handler) DispatchToHandler(*handler, reply);
    // The spot quote table (kind 9 of group 2, created before the spot host that shares the
    // key) rebuilds from the display object's records once the chart has had the reply.
    if (!IsSpotTableReply(reply.type)) return;
    // The records are updated before the table is told, as the message carries just the reply type
    // and the table reads its figures from them.
    if (CClientCommon* display = CClientCommon::Existing()) display->ApplySpotReply(reply);
    yavos::WindowHandle table = Context()->FindWindow(WNDKIND_TRADEINFO_SPOT, WNDGROUP_LOOKUP);
    if (table && yavos::IsWindowAlive(table)) yavos::SendWindowMessage(table, WM_QUOTE_PACKET, reply.type, 0);
}

void CQuoteCatalog::DispatchToHandler(IChartReplyHandler& h, const SChartReply& reply) {
    IChartReplyHandler* handler = &h;
    switch (reply.type) {
    case CHART_TICKS: handler->OnTicksReply(reply.ticks); break;
    case CHART_SYMBOL_LIST: handler->OnSymbolListReply(reply.list); break;
    case CHART_QUOTE: handler->OnQuoteReply(reply.quote); break;
    case CHART_HISTORY: handler->OnHistoryReply(reply.bars); break;
    case CHART_ROW_PUSH: handler->OnSymbolRowPush(reply.rowPush); break;
    case CHART_QUOTE_PUSH: handler->OnQuotePush(reply.quotePush); break;
    case CHART_TIME_SHARE: handler->OnTimeShareReply(reply.minutes); break;
    case CHART_CODE_TABLE: handler->OnMarketNamesReply(reply.codeTable); break;
    case CHART_ROW_RESET: handler->OnSymbolRowPricePush(reply.rowReset); break;
    // Types without a case are no error: CHART_ROW_OTHER ends here and still reaches the spot
    // table.
    default: break;
    }
}
