// The small text rules every warehouse page shares: the documents' status tables, weight
// texts and column widths.
#pragma once
#include <string>

namespace trade {

enum WAREHOUSE_STATUS_TABLE {
    STATUS_ENTRY_BIN,        // 1149
    STATUS_ENTRY_APPLY,      // 1144
    STATUS_ENTRY_NOTICE,     // 1147
    STATUS_OUT_BIN,          // 1108
    STATUS_RECEIPT,          // 1163
    STATUS_PICK_ORDER,       // 1171
    STATUS_RECEIPT_TO_ENTRY, // 1144
    STATUS_RECEIPT_TYPE,     // 1161
};

// A one-character status found in the table reads as its text; every other text is shown
// unchanged.
std::string StatusText(WAREHOUSE_STATUS_TABLE table, const std::string& status);

// The leading number of a field (atof: text that is no number reads 0).
double WeightValue(const std::string& text);
// A weight with 3 decimals; a result that rounds to zero never reads "-0.000".
std::string WeightText(double value);
std::string WeightText(const std::string& field);
// first minus each of the others, the fields read as exact decimals so that 0.3 - 0.1 - 0.2
// is 0; written with 3 decimals.
std::string WeightDifference(const std::string& first, const std::string* others, int count);

// 200 pixels for a title holding "时间" or "身份证" or equal to "提货号", else 120.
int WarehouseColumnWidth(const std::string& title);

}  // namespace trade
