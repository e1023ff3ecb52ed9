/*
 * Answers catalogue lookups from a map and appends the chart's requests to a list in call order,
 * which tests compare until Clear empties it.
 */
#include "recording_host.h"

int CRecordingHost::GetCatalogItem(SCatalogItem& item) {
    auto found = catalogue.find(item.code.GetString());
    if (found == catalogue.end()) return 0;
    if (item.market != 0 && item.market != found->second.market) return 0;
    // Market 0 asks for any market, and the answer then keeps 0 instead of the entry's own market.
    const bool any = item.market == 0;
    item = found->second;
    if (any) item.market = 0;
    return 1;
}

void CRecordingHost::Record(const char* kind, const SChartSymbolKey& key, const SHistoryPeriod& period) {
    char code[12] = {};
    std::memcpy(code, key.code, sizeof key.code);
    requests.push_back({kind, key.marketId, code, period});
}

std::vector<std::string> CRecordingHost::Kinds() const {
    std::vector<std::string> kinds;
    for (const SRecordedRequest& r : requests) kinds.push_back(r.kind);
    return kinds;
}

void CRecordingHost::Clear() {
    requests.clear();
    posts.clear();
    symbols.clear();
    redraws = 0;
}
