// The spot symbols' quote records the display object keeps by code for the spot quote table:
// filled from the spot quote server's list rows (672), row pushes (2976) and day resets (6910).
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "afxstr.h"

struct SChartReply;

// The fields of a spot symbol's quote record the table shows.
struct SSpotQuoteRecord {
    int8_t decimals = 0;  // outside 0..10: 0
    char code[12] = {};
    uint32_t prevClose = 0, prevSettle = 0, open = 0, high = 0, low = 0, last = 0;  // 10^-decimals
    uint32_t lastVolume = 0;                                                          // hundredths
    int64_t totalVolume = 0;                                                          // hundredths
    int64_t totalAmount = 0;                                                          // 10^-decimals
    int32_t dealCount = 0;
    int64_t orderQuantity = 0;  // hundredths
    uint8_t depth = 0;          // non-zero: best bid and ask present
    uint32_t bidPrice = 0, bidVolume = 0, askPrice = 0, askVolume = 0;
};

// The replies after which the table is told to rebuild (672, 2976, 6910 and 6911).
bool IsSpotTableReply(int type);
// Applies a decoded reply to the records. decimalsOf gives a code's decimal count from the
// catalogue, -1 when the catalogue does not know it (such codes are left out). Returns the
// codes it added, for the names.
std::vector<CString> ApplySpotReply(std::map<CString, SSpotQuoteRecord>& records, const SChartReply& reply,
                                    const std::function<int(const char* code)>& decimalsOf);
