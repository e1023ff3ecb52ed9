// Requests of the warehouse and delivery documents (2600 to 2664). Each Build* returns the
// exact message; each Send*/Query* sends it when the link is usable.
#pragma once
#include <string>

#include "traderecords.h"

namespace trade {

class CTradeSession;

// One-field queries: the account id.
class CReqAccountQuery : public CTextColumns<1> {};
using CReqBinInfo = CReqAccountQuery;
using CReqSymbolGroup = CReqAccountQuery;
using CReqQueryEntranceBinReq = CReqAccountQuery;
using CReqQueryOutBin = CReqAccountQuery;
using CReqQueryCangOrder = CReqAccountQuery;
using CReqQueryPickOrder = CReqAccountQuery;
using CReqDeliveryOrderReq = CReqAccountQuery;
using CReqQueryCangOrderToEntranceOrder = CReqAccountQuery;
// Account id (not sent: the session's goes out); entry application id.
class CReqQueryEntranceBinReqHis : public CTextColumns<2> {};
// Account id; entry application id; warehouse id; commodity code; applied weight; unit weight;
// number of pieces; batch number; production date; packing; manufacturer; planned entry time.
class CReqEntranceBinReq : public CTextColumns<12> {};
// Account id; operation id; operation type.
class CReqOperation : public CTextColumns<3> {};
using CReqOperEntranceBinReq = CReqOperation;
using CReqOperPickOrder = CReqOperation;
using CReqOperCangOrderToEntranceOrder = CReqOperation;
// Account id; operation id; operation weight; operation type; pick-up person's name, ID-card
// number and phone number.
class CReqEntranceBinToOutReq : public CTextColumns<7> {};
// Account id; operation id; operation weight.
class CReqWeightOperation : public CTextColumns<3> {};
using CReqEntrancBinToCangOd = CReqWeightOperation;
using CReqCangOrderToEntranceBinReq = CReqWeightOperation;
// Account id; pairing id; pick-up weight; start and end dates; person; ID card; phone;
// address; postal code; invoice wanted; invoice title; company name, address and phone; bank
// account number; bank; tax registration number.
class CReqPickOrderReq : public CTextColumns<18> {};

// One query of a whole list for the account (2600, 2608, 2618, 2626, 2634, 2640, 2656, 2660).
std::string BuildWarehouseQuery(const CTradeSession& s, int msgType, const CReqAccountQuery& req);
std::string BuildEntryBinsQuery(const CTradeSession& s);                                  // 2610
std::string BuildEntryApply(const CTradeSession& s, const CReqEntranceBinReq& req);       // 2604
std::string BuildModifyEntryApply(const CTradeSession& s, const CReqEntranceBinReq& req); // 2662
// 2606, 2636, 2654.
std::string BuildOperation(const CTradeSession& s, int msgType, const CReqOperation& req);
std::string BuildEntryBinToOutBin(const CTradeSession& s, const CReqEntranceBinToOutReq& req);  // 2614
// 2620, 2628.
std::string BuildWeightOperation(const CTradeSession& s, int msgType, const CReqWeightOperation& req);
// 2632, 2638.
std::string BuildPickOrder(const CTradeSession& s, int msgType, const CReqPickOrderReq& req);
std::string BuildEntryApplyHistoryQuery(const CTradeSession& s, const CReqQueryEntranceBinReqHis& req);  // 2664

int QueryWarehouses(CTradeSession& s, const CReqBinInfo& req);
int QueryEntryApplies(CTradeSession& s, const CReqQueryEntranceBinReq& req);
int QueryEntryBins(CTradeSession& s);
int QueryOutBins(CTradeSession& s, const CReqQueryOutBin& req);
int QueryReceipts(CTradeSession& s, const CReqQueryCangOrder& req);
int QueryPickOrders(CTradeSession& s, const CReqQueryPickOrder& req);
int QueryDeliveries(CTradeSession& s, const CReqDeliveryOrderReq& req);
int QueryReceiptToEntryOrders(CTradeSession& s, const CReqQueryCangOrderToEntranceOrder& req);
int QuerySymbolGroups(CTradeSession& s, const CReqSymbolGroup& req);
int SendEntryApply(CTradeSession& s, const CReqEntranceBinReq& req);
int SendModifyEntryApply(CTradeSession& s, const CReqEntranceBinReq& req);
// Remembers the operation type for the texts of its reply, also when nothing is sent.
int SendOperEntryApply(CTradeSession& s, const CReqOperEntranceBinReq& req);
int SendEntryBinToOutBin(CTradeSession& s, const CReqEntranceBinToOutReq& req);
int SendEntryBinToReceipt(CTradeSession& s, const CReqEntrancBinToCangOd& req);
int SendReceiptToEntryBin(CTradeSession& s, const CReqCangOrderToEntranceBinReq& req);
int SendPickOrder(CTradeSession& s, const CReqPickOrderReq& req);
int SendModifyPickOrder(CTradeSession& s, const CReqPickOrderReq& req);
int SendOperPickOrder(CTradeSession& s, const CReqOperPickOrder& req);
int SendOperReceiptToEntryOrder(CTradeSession& s, const CReqOperCangOrderToEntranceOrder& req);
int QueryEntryApplyHistory(CTradeSession& s, const CReqQueryEntranceBinReqHis& req);

// The queries of a refresh, in their order.
void SendWarehouseRefreshQueries(CTradeSession& s, const std::string& account);

// The operation type of the last request 2606.
std::string EntryApplyOperation(const CTradeSession& s);

}  // namespace trade
