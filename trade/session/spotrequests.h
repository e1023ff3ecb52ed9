// Requests of the spot side: bid orders and their cancels, delivery orders, the list queries,
// and the refresh that re-requests everything the account may see. Each Build* returns the
// exact message bytes; each Send*/Query* builds and hands them to the link when it is usable.
#pragma once
#include <string>
#include <vector>

#include "traderecords.h"

namespace trade {

class CTradeSession;

// The bid order the order ticket fills (19 texts; the ones without a tag are not sent).
class CBidOrderReq : public CTextColumns<19> {
public:
    enum { F_ACCOUNT = 0, F_FLAG = 1, F_KIND = 2, F_SYMBOL = 4, F_QUANTITY = 5, F_DOC_TYPE = 6, F_PRICE = 7,
           F_VALIDITY = 10, F_SIDE = 12, F_OPERATION = 13 };
};

// The delivery declaration (21 texts; ten are sent).
class CBidDeliveryOrderReq : public CTextColumns<21> {
public:
    enum { F_ACCOUNT = 0, F_FLAG = 1, F_KIND = 2, F_SYMBOL = 4, F_QUANTITY = 5, F_SIDE = 11, F_OPERATION = 12,
           F_ORDER_TYPE = 18, F_RECEIPT = 19, F_DELIVERY_KIND = 20 };
};

std::string BuildBidOrder(const CTradeSession& s, const CBidOrderReq& req);            // 1501
std::string BuildCancelBidOrder(const CTradeSession& s, const CDelBidOrderReq& req);   // 1501
std::string BuildDeliveryOrder(const CTradeSession& s, const CBidDeliveryOrderReq& req);  // 1503
std::string BuildCancelDeliveryOrder(const CTradeSession& s, const CDelBidOrderReq& req); // 1503
std::string BuildPositionHistoryQuery(const CTradeSession& s, const std::string& account, const std::string& start,
                                      const std::string& end);                         // 2508

int SendBidOrder(CTradeSession& s, const CBidOrderReq& req);
int SendCancelBidOrder(CTradeSession& s, const CDelBidOrderReq& req);
int SendDeliveryOrder(CTradeSession& s, const CBidDeliveryOrderReq& req);
int SendCancelDeliveryOrder(CTradeSession& s, const CDelBidOrderReq& req);
int QuerySpotSymbols(CTradeSession& s, const CBidInfoReq& req);   // 2500
int QueryBidOrders(CTradeSession& s, const CBidInfoReq& req);     // 2502
int QueryDeals(CTradeSession& s, const CBidInfoReq& req);         // 2504
int QueryPositions(CTradeSession& s, const CBidInfoReq& req);     // 2506
int QueryPositionHistory(CTradeSession& s, const std::string& account, const std::string& start,
                         const std::string& end);

// Re-requests the account's data by its access bits (spot lists, emptied just before their
// queries; warehouse queries; bulletins last).
void RefreshAll(CTradeSession& s);

}  // namespace trade
