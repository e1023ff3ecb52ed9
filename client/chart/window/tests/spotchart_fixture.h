// A small catalogue and a host that records what the chart asks of the world: requests with
// their bytes, posts, the drawing tools' symbol and repaints.
#pragma once
#include <gtest/gtest.h>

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

// Two symbols of market 1: "AG" (2 decimals, sessions 09:00-11:30 and 13:30-15:00, stock 5000.00,
// unit 10) and "CU" (0 decimals, session 13:30-15:00 only, no stock).
SCatalogItem MakeItem(const char* code, const char* name, uint8_t market, uint8_t decimals, int32_t stock,
                      int64_t unit, std::vector<std::pair<int, int>> sessions);

class SpotChartTest : public ::testing::Test {
protected:
    SpotChartTest();
    // Makes code the current symbol the way a quick-input choice does, then forgets the records.
    void Open(const char* code);
    // The channel shows code (as Trade's ticket asks for it).
    void WatchInChannel(const char* code);

    CRecordingHost host;
    CSpotChartModel chart{host};
};

// Loads the shipped indicator formulas (MA, VOL, MACD, KDJ, ...) into Formula's store.
void UseShippedFormulas();

// Reply builders with the fields the tests look at.
SQuoteBlock Block(uint32_t last, uint32_t prevClose, uint32_t totalVolume = 0, int64_t amount = 0);
SQuoteReply QuoteReply(const char* code, uint32_t last, uint32_t prevClose, int levels);
SQuotePushReply QuotePush(const char* code, int64_t time, uint32_t last, uint32_t currentVolume, uint32_t totalVolume,
                          int64_t amount, uint8_t side = 0);
SMinuteItem Minute(uint32_t date, int64_t time, uint32_t price, uint32_t volume = 100, uint32_t amount = 0);
SBarItem Bar(int64_t time, uint32_t open, uint32_t close, uint32_t high, uint32_t low, uint32_t volume = 100,
             int64_t amount = 0);
