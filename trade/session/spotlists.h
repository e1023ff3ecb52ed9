// The spot replies and order results that keep the session's spot lists: symbols (2501), bid
// orders (2503), deals (2505), positions (2507), position history (2509) and the combined
// updates carried by 1502, 1504 to 1509. They run on the trade connection thread and take
// one list lock at a time.
#pragma once
#include <vector>

#include "fixcodec.h"
#include "traderecords.h"

namespace trade {

class CTradeSession;

void ParseSpotSymbols(CTradeSession& s, const FixReply& reply);    // 2501
void ParseBidOrders(CTradeSession& s, const FixReply& reply);      // 2503
void ParseSpotDeals(CTradeSession& s, const FixReply& reply);      // 2505
void ParseSpotPositions(CTradeSession& s, const FixReply& reply);  // 2507
void ParsePositionHistory(CTradeSession& s, const FixReply& reply);  // 2509
// Replaces the position history and tells the spot panel (1135).
void ReplacePositionHistory(CTradeSession& s, std::vector<COrderLst> rows);

// Orders, positions and deals (group sizes 9004 to 9006); false when the sizes do not add up
// to the row count and nothing changed.
bool ApplySpotUpdate(CTradeSession& s, const FixReply& reply);
// The same with the delivery-match group (9007) and columns 41 to 50.
bool ApplyDeliveryUpdate(CTradeSession& s, const FixReply& reply);

void ParseBidOrderReply(CTradeSession& s, const FixReply& reply);       // 1502
void ParseDeliveryOrderReply(CTradeSession& s, const FixReply& reply);  // 1504
void OnBidCancelReply(CTradeSession& s, const FixReply& reply);         // 1505, 1507
void OnDeliveryUpdateReply(CTradeSession& s, const FixReply& reply);    // 1506, 1508
void ReplaceSpotLists(CTradeSession& s, const FixReply& reply);         // 1509

}  // namespace trade
