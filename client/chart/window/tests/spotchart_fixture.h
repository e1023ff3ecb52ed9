// A small catalogue and a host that records what the chart asks of the world: requests with
// their bytes, posts, the drawing tools' symbol and repaints.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "recording_host.h"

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
