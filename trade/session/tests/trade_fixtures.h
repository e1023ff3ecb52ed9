// Reply and push messages as the trade server sends them, for tests, benchmarks and the
// simulated venue: each function returns the complete message body (envelope, result code
// 9001, text 9002, the fields, trailer), ready to be framed or parsed.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "fixcodec.h"

namespace tradefix {

using Fields = std::vector<std::pair<int, std::string>>;
using Rows = std::vector<Fields>;  // each row's fields in sending order

// A reply of type with the result code and text, then the fields in order.
std::string Reply(int type, const Fields& fields, const std::string& result = "0", const std::string& text = "");
// A list reply: head fields, 9003 with the row count, then every row's fields row by row.
std::string ListReply(int type, const Rows& rows, const Fields& head = {}, const std::string& result = "0");
// A failure of any type.
std::string Failure(int type, const std::string& code, const std::string& text);
// Parses a built message (the tests' shortcut through the codec).
trade::FixReply Parse(const std::string& message);

// --- spot ---
Fields SpotSymbolRow(const std::string& code, const std::string& name, const std::string& decimals = "2");
Fields BidOrderRow(const std::string& orderNo, const std::string& symbol, const std::string& side,
                   const std::string& qty, const std::string& price, const std::string& status);
Fields SpotDealRow(const std::string& dealNo, const std::string& orderNo, const std::string& symbol,
                   const std::string& qty, const std::string& price);
Fields SpotPositionRow(const std::string& orderNo, const std::string& dealNo, const std::string& key3,
                       const std::string& symbol, const std::string& status);
Fields DeliveryMatchRow(const std::string& dealNo, const std::string& counterDeal, const std::string& symbol);
// A combined update (1502, 1504 to 1509): groups of orders, positions, deals and matches
// (9004 to 9007; matches only when withMatches), plus the funds fields.
std::string CombinedUpdate(int type, const Rows& orders, const Rows& positions, const Rows& deals,
                           const Rows& matches = {}, bool withMatches = false, const Fields& funds = {});

// --- market maker ---
Fields MmSymbolRow(const std::string& code, const std::string& name, const std::string& tick);
Fields MmOrderRow(const std::string& orderNo, const std::string& symbol, const std::string& side,
                  const std::string& status, const std::string& kind, const std::string& orderQty,
                  const std::string& openQty);
Fields OrderPushRow(const std::string& orderNo, const std::string& symbol, const std::string& price);
Fields QuotePushRow(const std::string& symbol, const std::string& bid, const std::string& ask);  // push 1022

// --- account and funds ---
Fields FundsFields(const std::string& available, const std::string& accountName = "");
Fields FundLogRow(const std::string& account, const std::string& amount, const std::string& kind);
Fields MoneyListRow(const std::string& id, const std::string& operation, const std::string& amount,
                    const std::string& status);
Fields BulletinRow(const std::string& id, const std::string& title, long seconds, const std::string& read = "0");
Fields MoneyApplyResultFields(const std::string& operation, const std::string& amount, const std::string& status);
Fields FundSignPushFields(const std::string& status, const std::string& code, const std::string& bank);

// --- warehouse ---
Fields WarehouseRow(const std::string& id, const std::string& name);
Fields SymbolGroupRow(const std::string& id, const std::string& name);
// A document row with the attribute count; its attributes go in attrs (appended by the
// message builder after all rows, in row order, as tags 1137 and 1261).
struct SDocRow {
    Fields fields;
    std::vector<std::pair<std::string, std::string>> attrs;
    std::string declaredCount;  // empty: the number of attrs
};
std::string DocumentReply(int type, const std::vector<SDocRow>& rows);
SDocRow EntryBinRow(const std::string& id, const std::string& symbol, const std::string& weight, int attributes);
SDocRow EntryApplyRow(const std::string& id, const std::string& status);
SDocRow ReceiptRow(const std::string& id, const std::string& weight);
SDocRow OutBinRow(const std::string& id, const std::string& entryBin);
SDocRow ReceiptToEntryRow(const std::string& id, const std::string& receipt);
Fields PickOrderRow(const std::string& id, const std::string& weight, const std::string& status);
Fields DeliveryRow(const std::string& dealNo, const std::string& counterDeal, const std::string& status);

}  // namespace tradefix
