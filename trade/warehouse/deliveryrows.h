// The delivery-match page's rows: the buyer's and seller's matches of spot symbols with their
// texts, the four totals of the total row, and which match a pick-up intention opens from.
#pragma once
#include <string>
#include <vector>

#include "traderecords.h"

namespace trade {

class CTradeSession;

enum { DELIVERY_MATCH_COLUMNS = 17 };

struct SDeliveryColumn {
    const char* title;
    bool right;
    int width;
};
const SDeliveryColumn* DeliveryMatchColumns();  // DELIVERY_MATCH_COLUMNS entries

// The match state's text: one character of the table, or the text unchanged.
std::string DeliveryStateText(const std::string& state);

struct SDeliveryMatchRows {
    std::vector<std::vector<std::string>> rows;
    // The total row's texts of columns 5, 8, 12 and 13.
    std::string fee, deferralFee, weight, lots;
};
// The rows of the matches whose symbol is a spot symbol (its decimals read as a number give
// the price's), with the totals of those rows only.
SDeliveryMatchRows BuildDeliveryMatchRows(const std::vector<COrderLst>& matches, const CTradeSession& s);

// The match a pick-up intention opens from: the first whose deal number and counterparty's
// deal number equal the texts (letter case ignored), when its state is "2"; null otherwise.
const COrderLst* PickUpMatch(const std::vector<COrderLst>& matches, const std::string& deal,
                             const std::string& counterDeal);

}  // namespace trade
