// The spot quote table's rules: its titles, one row of texts and colours from a commodity
// record, and which reply notices rebuild it.
#pragma once
#include <cstdint>

#include "afxstr.h"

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

enum { kSpotTitles = 17, kSpotColumns = 15 };
// The seventeen titles; the list keeps the first fifteen.
extern const char* const kSpotColumnTitles[kSpotTitles];
inline int SpotColumnAlign(int column) { return column < 2 ? 0 : 2; }

struct SSpotCell {
    CString text;
    uint32_t colour = 0xFFFFFFFF;  // -1: keep the list's colour
};
// Cells 0..14 are shown; 15 (total amount) and 16 (deal count) are prepared but not shown.
void BuildSpotRow(const SSpotQuoteRecord& r, const CString& name, SSpotCell out[kSpotTitles]);

// A WM_QUOTE_PACKET notice: true when the table rebuilds; resetIds for 6911.
bool SpotRebuildOnReply(int replyType, bool* resetIds);
