// Hands a decoded chart reply to the chart's handler of its type, as the quote dispatcher does.
#pragma once
#include "chartreply.h"
#include "spotchartmodel.h"

inline void HandChartReply(const SChartReply& r, CSpotChartModel& chart) {
    switch (r.type) {
    case CHART_TICKS: chart.OnTicksReply(r.ticks); break;
    case CHART_SYMBOL_LIST: chart.OnSymbolListReply(r.list); break;
    case CHART_QUOTE: chart.OnQuoteReply(r.quote); break;
    case CHART_HISTORY: chart.OnHistoryReply(r.bars); break;
    case CHART_ROW_PUSH: chart.OnSymbolRowPush(r.rowPush); break;
    case CHART_QUOTE_PUSH: chart.OnQuotePush(r.quotePush); break;
    case CHART_TIME_SHARE: chart.OnTimeShareReply(r.minutes); break;
    case CHART_CODE_TABLE: chart.OnMarketNamesReply(r.codeTable); break;
    case CHART_ROW_RESET: chart.OnSymbolRowPricePush(r.rowReset); break;
    default: break;
    }
}

// The catalogue item of every symbol of a code table, the way the quote catalogue builds it.
inline std::vector<SCatalogItem> CatalogOf(const SCodeTableReply& table) {
    std::vector<SCatalogItem> items;
    for (const SChartCommodity& c : table.commodities) {
        SCatalogItem item;
        item.market = static_cast<uint8_t>(c.marketId);
        item.decimals = c.decimals;
        item.flag = c.flag;
        item.segmentMask = c.sessionMask;
        item.name = c.name.c_str();
        item.code = c.code.c_str();
        item.value = static_cast<int32_t>(c.stock);
        item.volumeUnit = c.unitValue >= 10000 ? c.unitValue / 10000 : 1;
        for (size_t i = 0; i < table.sessions.size() && item.segmentCount < 20; ++i) {
            if (!(c.sessionMask & (1u << (i % 32)))) continue;
            STimeSegment& s = item.segments[item.segmentCount++];
            s.number = table.sessions[i].number;
            s.first = static_cast<int32_t>(table.sessions[i].openTime);
            s.second = static_cast<int32_t>(table.sessions[i].closeTime);
        }
        items.push_back(item);
    }
    return items;
}
