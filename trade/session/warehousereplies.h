// Reply and push handlers of the warehouse documents: each reads the rows of its message into
// fresh records and replaces, merges into or appends to its list under the list's lock alone.
#pragma once
#include <vector>

#include "fixcodec.h"
#include "warehouserecords.h"

namespace trade {

class CTradeSession;

// Rows of a document reply. Attributes come from tags 1137 and 1261 at one running position
// for the whole message: each row takes as many as its count declares (at most 25 are kept)
// and the position moves on by the declared count.
template <class Record>
std::vector<Record> ReadDocuments(const FixReply& reply);

void ParseWarehouses(CTradeSession& s, const FixReply& reply);           // 2601
void ParseSymbolGroups(CTradeSession& s, const FixReply& reply);         // 2661
void ParseSymbolGroupAttributes(CTradeSession& s, const FixReply& reply);  // 2603
void ReplaceEntryBins(CTradeSession& s, const FixReply& reply);          // 2611
void ReplaceEntryApplies(CTradeSession& s, const FixReply& reply);       // 2609
void ReplaceOutBins(CTradeSession& s, const FixReply& reply);            // 2619
void ReplaceReceipts(CTradeSession& s, const FixReply& reply);           // 2627
void ReplacePickOrders(CTradeSession& s, const FixReply& reply);         // 2635
void ReplaceDeliveries(CTradeSession& s, const FixReply& reply);         // 2641
void ReplaceReceiptToEntryOrders(CTradeSession& s, const FixReply& reply);  // 2657
void MergeEntryBins(CTradeSession& s, const FixReply& reply);            // 2615, 2621, 2707
void MergeEntryApplies(CTradeSession& s, const FixReply& reply);         // 2605, 2607, 2663, 2703
void MergeOutBins(CTradeSession& s, const FixReply& reply);              // 2702
void MergeReceipts(CTradeSession& s, const FixReply& reply);             // 2625, 2629, 2704
void MergePickOrders(CTradeSession& s, const FixReply& reply);           // 2633, 2637, 2639, 2705
void MergeDeliveries(CTradeSession& s, const FixReply& reply);           // 2643, 2701
void MergeReceiptToEntryOrders(CTradeSession& s, const FixReply& reply);  // 2655, 2708
void AppendEntryApplyHistory(CTradeSession& s, const FixReply& reply);   // 2665

}  // namespace trade
