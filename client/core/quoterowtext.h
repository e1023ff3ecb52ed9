// One displayed row of a quote list: the price list of the metals page and the chart engine's
// quote board build it the same way from a symbol's stored quote.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "afxstr.h"

struct SQuoteCell {
    float value = 0;               // the number shown; 0 for the time
    uint32_t colour = 0xFFFFFFFF;  // text colour; -1 when not set
    int extra = -1;                // kept for the list control, never changed
    CString text;
};

enum { kSellCell, kBuyCell, kTimeCell, kHighCell, kLowCell, kQuoteCells = 6 };  // cell 5 stays empty

struct SQuoteRowText {
    int direction = -1;  // 0 rise, 1 fall, -1 unchanged or not yet known
    char code[12] = {};
    std::string name;
    std::vector<SQuoteCell> cells = std::vector<SQuoteCell>(kQuoteCells);
};
