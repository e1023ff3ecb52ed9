// Hands a decoded chart reply to the chart's handler of its type, as the quote dispatcher does.
#pragma once
#include "chartreply.h"
#include "recording_host.h"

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

// A recording host whose catalogue is the client core's, built from the code tables it is given.
class CCatalogHost : public CRecordingHost {
public:
    int GetCatalogItem(SCatalogItem& item) override { return catalog.GetItem(item); }
    CQuoteCatalog catalog;
};
