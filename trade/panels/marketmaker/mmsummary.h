// The market-maker account summary: the funds record and the stored floating total turned
// into eight money values, the risk ratio and its level, the nine summary fields' texts and
// colours, and the 80-byte record the host shows.
#pragma once
#include <cstdint>
#include <string>

#include "tradenotify.h"
#include "traderecords.h"
#include "tradetexts.h"

namespace trade {

struct SMmSummary {
    double d = 0, c = 0, e = 0, b = 0, y = 0, x = 0;  // funds 8035, 8036, 8037, 8039, 8041, floating
    double s = 0, t = 0;                              // S = E + D + C, T = S + X + B
    double ratio = 0, percent = 0;
    double t1 = 0, t2 = 0, mid = 0;                   // 8122, 8121
    long mode = 0;                                    // 8123
    int level = 0;
    int flag = 0;                                     // the funds record's refresh flag
};

// Level 0, 1 or 2 by the mode's thresholds. An account whose equity T is gone while margin C
// is in use is at the highest level in both modes (no ratio can be formed then).
int MmRiskLevel(long mode, double percent, double mid, double t2, double c, double t);

SMmSummary ComputeMmSummary(const CFundsRes& funds, int flag);

// The summary fields, controls 7182 to 7190.
enum { IDC_MM_SUMMARY_FIRST = 7182, IDC_MM_SUMMARY_LAST = 7190 };
// "label\r\nvalue" of one field; "" for another control.
std::string MmSummaryFieldText(int control, const SMmSummary& v, const ITradeTexts& texts);
// The field's text colour (COLORREF) and the background every field shares.
uint32_t MmSummaryFieldColour(int control, const SMmSummary& v);
constexpr uint32_t kMmSummaryBackground = 0xFFFFDC;

// S, Y, X, T, C, E, D + X, the ratio (not in percent), the level, then the flag.
SAccountRiskRecord MmSummaryRecord(const SMmSummary& v);

}  // namespace trade
