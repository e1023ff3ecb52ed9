// The market-maker delivery list's rows: the market-maker delivery orders (kind 3) of symbols
// in the market-maker map, with the totals of columns 6 and 7.
#pragma once
#include <string>
#include <vector>

#include "traderecords.h"

namespace trade {

class CTradeSession;
class ITradeTexts;

enum { MM_DELIVERY_COLUMNS = 12 };

struct SMmDeliveryColumn {
    int textId;         // 0: the title below
    const char* title;
    int width;
    bool right;
};
const SMmDeliveryColumn* MmDeliveryColumns();  // MM_DELIVERY_COLUMNS entries

struct SMmDeliveryRows {
    std::vector<std::vector<std::string>> rows;
    std::string total6, total7;  // "%.02f"
};
SMmDeliveryRows BuildMmDeliveryRows(const std::vector<CFindOrderRes>& orders, const CTradeSession& s,
                                    const ITradeTexts& texts);

}  // namespace trade
