#pragma once
// The rows of the account history page: market-maker order history (22 columns) and the fund
// log (5 columns), each list closed by a total row.
#include <functional>
#include <string>
#include <vector>

#include "traderecords.h"
#include "tradetexts.h"

namespace trade {

struct SHistoryRow {
    std::vector<std::string> cells;
    bool total = false;  // the closing row; its sums are drawn in the list's last colour
};

// What the order history needs of a market-maker symbol; false when the code is not one.
struct SHistorySymbol {
    int decimals = 0;
    std::string name;
};
using HistorySymbolLookup = std::function<bool(const std::string& code, SHistorySymbol& out)>;

// Order history: rows of the records whose symbol is known, in list order (the page sorts them
// on the order time, descending), then the total row. Records of unknown symbols are neither shown nor summed.
std::vector<SHistoryRow> BuildOrderHistoryRows(const std::vector<CFindOrderRes>& records,
                                               const HistorySymbolLookup& lookup,
                                               const ITradeTexts& texts);

// Fund log: every record in list order, then the total row.
std::vector<SHistoryRow> BuildFundLogRows(const std::vector<CFundsLogRes>& records,
                                          const ITradeTexts& texts);

// The order kind shown for a status (tag 39) and open/close flag (tag 8090).
std::string OrderKindText(const std::string& status, const std::string& openClose,
                          const ITradeTexts& texts);
// The fund-log type text of tag 8031.
std::string FundLogTypeText(const std::string& code, const ITradeTexts& texts);

}  // namespace trade
