// Market-maker orders and symbols: the order request (1011), the order, history and symbol
// queries, and the parsers of their replies (1012, 2006, 2014, 2016) with the row algorithm
// that keeps the four order lists and each symbol's open quantities.
//
// Locks: the trade thread takes mmSymbolsLock before mmOrdersLock, always in that order; the
// UI thread takes one of them at a time (copies and lookups), never both.
#pragma once
#include <string>

#include "fixcodec.h"
#include "traderecords.h"

namespace trade {

class CTradeSession;
class IRequestSigner;

// The market-maker order request: 20 texts, all sent in this order.
class COrderMm : public CTextColumns<20> {
public:
    enum { F_ACCOUNT = 0, F_FLAG = 1, F_TYPE = 2, F_ORDER_NO = 3, F_SYMBOL = 4, F_LOTS = 5, F_TAKE_PROFIT = 6,
           F_STOP_LOSS = 7, F_DOC_TYPE = 8, F_DEVIATION = 9, F_PRICE = 10, F_CLIENT_QUOTE = 11, F_TRADE_TYPE = 12,
           F_ARCHIVE = 13, F_VALIDITY = 14, F_EXPIRY = 15, F_SIDE = 16, F_OPERATION = 17, F_REMARK = 18,
           F_REVERSE_LOTS = 19 };
};

enum MM_ORDER_KIND { MM_OPEN_POSITIONS = 0, MM_PENDING = 1, MM_CLOSED = 2, MM_KIND3 = 3 };

// False when signing is on and failed: nothing may be sent.
bool BuildCreateOrder(const CTradeSession& s, const COrderMm& order, IRequestSigner* signer, std::string& out);
std::string BuildMmOrdersQuery(const CTradeSession& s, const std::string& account);   // 2005
std::string BuildOrderHistoryQuery(const CTradeSession& s, const std::string& account, const std::string& start,
                                   const std::string& end);                         // 2013
std::string BuildMmSymbolsQuery(const CTradeSession& s, const std::string& account);  // 2015
std::string BuildOrderStatusQuery(const CTradeSession& s);                            // 1031

int CreateOrder(CTradeSession& s, const COrderMm& order, IRequestSigner* signer);
int QueryMmOrders(CTradeSession& s, const std::string& account);
int QueryOrderHistoryByPeriod(CTradeSession& s, const std::string& account, const std::string& start,
                              const std::string& end);
int QueryMmSymbols(CTradeSession& s, const std::string& account);
int QueryOrderStatus(CTradeSession& s);
void ClearOrderHistory(CTradeSession& s);

// Reads the rows of an order reply into the lists; each row's order number and symbol go to
// orderResult.
void ApplyMmOrderRows(CTradeSession& s, const FixReply& reply);
void ParseMmOrders(CTradeSession& s, const FixReply& reply);      // 2006
void ParseMmOrderReply(CTradeSession& s, const FixReply& reply);  // 1012
void ParseOrderHistory(CTradeSession& s, const FixReply& reply);  // 2014
void ParseMmSymbols(CTradeSession& s, const FixReply& reply);     // 2016

}  // namespace trade
