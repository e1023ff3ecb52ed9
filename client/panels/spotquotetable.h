// The spot quote table's rules: its titles, one row of texts and colours from a commodity
// record, and which reply notices rebuild it.
#pragma once
#include <cstdint>

#include "afxstr.h"
#include "spotquotemap.h"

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
