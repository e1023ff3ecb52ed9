// A host that records what the chart asks of the world: requests with their keys, posts, the
// drawing tools' symbol and repaints. Its catalogue is a map by code.
#pragma once
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "spotchartmodel.h"

struct SRecordedRequest {
    std::string kind;  // "quote", "ticks", "timeshare", "history"
    uint16_t market;
    std::string code;
    SHistoryPeriod period;
};

class CRecordingHost : public ISpotChartHost {
public:
    int GetCatalogItem(SCatalogItem& item) override;
    void RequestQuote(const SChartSymbolKey& key) override { Record("quote", key, {}); }
    void RequestTicks(const SChartSymbolKey& key) override { Record("ticks", key, {}); }
    void RequestTimeShare(const SChartSymbolKey& key) override { Record("timeshare", key, {}); }
    void RequestHistory(const SHistoryPeriod& period, const SChartSymbolKey& key) override {
        Record("history", key, period);
    }
    bool IsWindow(HWND wnd) override { return wnd != nullptr && wnd == receiver; }
    void PostMessage(HWND wnd, unsigned msg, uintptr_t wParam, intptr_t lParam) override {
        posts.push_back({wnd, msg, wParam, lParam});
    }
    void SetCurSymbol(const CString& code) override { symbols.push_back(code.GetString()); }
    void Redraw() override { ++redraws; }

    std::vector<std::string> Kinds() const;
    void Clear();

    struct SPost {
        HWND wnd;
        unsigned msg;
        uintptr_t wParam;
        intptr_t lParam;
    };
    std::map<std::string, SCatalogItem> catalogue;  // by code; the market is the item's
    std::vector<SRecordedRequest> requests;
    std::vector<SPost> posts;
    std::vector<std::string> symbols;
    int redraws = 0;
    HWND receiver = reinterpret_cast<HWND>(0x1234);

private:
    void Record(const char* kind, const SChartSymbolKey& key, const SHistoryPeriod& period);
};

