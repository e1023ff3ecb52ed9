// CQuoteCatalog: the spot chart's side of the quote link. It sends the chart window's five
// requests, keeps the commodity catalogue (markets, trading segments, symbols) built from the
// quote server's code table, and dispatches every decoded chart reply to the spot chart
// dialog. One per process, created on first use, never deleted. User-interface thread only.
#pragma once
#include <cstddef>
#include <cstdint>
#include <map>

#include "afxstr.h"
#include "chartreply.h"
#include "chartreplyhandler.h"
#include "yav_msg.h"

class CPublic;

const int kMaxTimeSegments = 20;

struct STimeSegment {
    uint8_t number = 0;
    int32_t first = 0;
    int32_t second = 0;
};

struct SCatalogItem {
    uint8_t market = 0;  // low byte of the market id; 0 in a lookup means any market
    uint8_t decimals = 0;
    uint8_t flag = 0;
    uint16_t segmentMask = 0;
    CString name;
    CString code;
    int32_t value = 0;
    int64_t volumeUnit = 1;
    uint8_t segmentCount = 0;
    STimeSegment segments[kMaxTimeSegments];
};

struct SMarketEntry {
    uint16_t marketId = 0;
    CString name;
    std::map<CString, SCatalogItem> items;
};

#pragma pack(push, 1)
// The chart window's history request parameters.
struct SHistoryPeriod {
    uint8_t period;  // 1, 5, 10, 15, 30, 60 minutes; 101 day, 102 week, 103 month
    uint32_t start;  // 0 for a new chart, else the position kept by the chart
    uint32_t count;  // 500 for a new chart, 200 for older bars
};
#pragma pack(pop)
static_assert(sizeof(SHistoryPeriod) == 9, "period record");

class CQuoteCatalog {
public:
    static CQuoteCatalog* Instance();

    // 1 and the item copied when found. A market byte of 0 searches every market in ascending
    // id order and leaves the byte 0.
    int GetItem(SCatalogItem& item) const;
    size_t SymbolCount() const;
    int SegmentCount() const { return m_segmentCount; }
    const STimeSegment& Segment(int i) const { return m_segments[i]; }
    const std::map<uint16_t, SMarketEntry>& Markets() const { return m_markets; }

    void RequestSymbolList(const SChartListKey& key);
    void RequestQuote(const SChartSymbolKey& key);
    void RequestTicks(const SChartSymbolKey& key);
    void RequestTimeShare(const SChartSymbolKey& key);
    void RequestHistory(const SHistoryPeriod& period, const SChartSymbolKey& key);

    // Every quote packet with a positive length: decode, then hand to the spot chart dialog.
    void DispatchQuoteReply(const char* payload, int length);
    // 0 (nothing changed) when the table lists no market, no symbol or no segment.
    int RebuildCatalog(const SCodeTableReply& table);

    // The spot chart dialog attaches itself under its window while it exists.
    void AttachHandler(yavos::WindowHandle wnd, IChartReplyHandler* handler);
    void DetachHandler(yavos::WindowHandle wnd);

    // The request frame of the chart requests: type, client id, 1.
    static void BuildHeader(uint16_t type, char out[8]);

    // The process context the catalogue talks through (tests give their own).
    void SetContext(CPublic* context) { m_context = context; }
    CPublic* Context() const;

    CQuoteCatalog();

private:
    CQuoteCatalog(const CQuoteCatalog&) = delete;
    CQuoteCatalog& operator=(const CQuoteCatalog&) = delete;
    void SendSymbolRequest(uint16_t type, const SChartSymbolKey& key, const void* tail, size_t tailBytes);
    IChartReplyHandler* FindHandler() const;
    void DispatchToHandler(IChartReplyHandler& handler, const SChartReply& reply);
    void Send(const char* bytes, unsigned length);

    CPublic* m_context;
    int m_segmentCount = 0;
    STimeSegment m_segments[kMaxTimeSegments];
    std::map<uint16_t, SMarketEntry> m_markets;
    std::map<yavos::WindowHandle, IChartReplyHandler*> m_handlers;
};
