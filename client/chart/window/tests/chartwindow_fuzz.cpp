// Any bytes as a chart reply: decoded, then handed to the chart's handler of its type on a store
// whose catalogue and current symbol come from the venue's code table.
#include <cstdint>
#include <cstring>

#include "reply_dispatch.h"
#include "spotchartfeed.h"

namespace {
CCatalogHost* g_host;
CSpotChartModel* g_chart;
SCatalogItem g_symbol;

void ResetChart() {
    g_chart->m_data.ResetChartData();
    g_chart->m_symbolList.ResetSymbolRows();
    g_chart->m_data.symbol = g_symbol;
    g_chart->m_data.paneNames = {"MA", "VOL", "MACD"};
    g_chart->m_data.visibleBars = 40;
    g_chart->m_symbolList.marketTabs.selected = 1;
    std::strcpy(g_chart->m_quoteChannel->Record()->code, "S002");
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    g_host = new CCatalogHost;
    g_chart = new CSpotChartModel(*g_host);
    g_chart->m_quoteChannel->receiverWindow = g_host->receiver;
    CSpotChartFeed feed{SSpotFeedOptions()};
    const std::string table = feed.Answer(std::string("\x00\x1A\x01\x00\x01\x00\x00\x00", 8));
    SChartReply reply;
    if (DecodeChartReply(table.data(), table.size(), reply)) g_host->catalog.RebuildCatalog(reply.codeTable);
    g_symbol.code = "S002";
    g_host->GetCatalogItem(g_symbol);
    ResetChart();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SChartReply reply;
    if (DecodeChartReply(reinterpret_cast<const char*>(data), size, reply)) HandChartReply(reply, *g_chart);
    g_host->Clear();
    if (g_chart->m_data.bars.size() > 4000 || g_chart->m_data.ticks.size() > 4000) ResetChart();
    return 0;
}
