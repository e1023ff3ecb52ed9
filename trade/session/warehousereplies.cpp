/*
 * Turns warehouse and delivery replies into records and stores them in the session's lists. A
 * handler first parses the message into local rows, then hands them to the list, so parsing does
 * not hold the list's lock. Full replies replace a list, single documents and pushes are merged on
 * a key, and history rows are appended. Attributes are shared by the whole message, so rows must
 * be read in message order.
 */
#include "warehousereplies.h"

#include <cerrno>
#include <cstdlib>

#include "replyrows.h"
#include "tradesession.h"

namespace trade {

namespace {

// The declared attribute count of a row: a decimal number; anything else, zero or negative
// declares none.
size_t DeclaredAttributes(const std::string& text) {
    long n = atol(text.c_str());
    return n > 0 ? static_cast<size_t>(n) : 0;
}

// Both columns are indexed by one running position. If the first row declares 30 attributes and
// the second 2, the first keeps positions 0 to 24 and the second reads 30 and 31; advancing by the
// kept 25 would give the second row the first one's leftovers.
template <class Record>
void ReadAttributes(const FixReply& reply, std::vector<Record>& rows) {
    FixReply::Column keys = reply.GetColumn(kAttributeKeyTag), values = reply.GetColumn(kAttributeValueTag);
    size_t position = 0;
    for (Record& r : rows) {
        const size_t declared = DeclaredAttributes(r.col[Record::COL_ATTR_COUNT]);
        const size_t kept = declared < kMaxDocumentAttributes ? declared : kMaxDocumentAttributes;
        for (size_t j = 0; j < kept; ++j) {
            r.attrs[j].key.assign(keys.At(position + j));
            r.attrs[j].value.assign(values.At(position + j));
        }
        // A row's attributes all stand in the message, kept or not: the next row's follow them.
        position = declared > SIZE_MAX - position ? SIZE_MAX : position + declared;
    }
}

// The whole message is merged inside one Update, so a reader sees the list before or after it, not
// halfway. Rows go in message order, each against the list as the previous one left it.
template <class Record, class Key>
void MergeInto(CLockedList<Record>& list, const std::vector<Record>& rows, Key sameKey) {
    list.Update([&](std::vector<Record>& stored) {
        for (const Record& r : rows) MergeOnKey(stored, r, sameKey);
        return 0;
    });
}

// Column 0 is the document's key. A record type whose key stood elsewhere would need its own
// comparison, as deliveries have.
template <class Record>
void MergeDocuments(CLockedList<Record>& list, const FixReply& reply) {
    MergeInto(list, ReadDocuments<Record>(reply), SameColumn<0>());
}

// Goes through the merge instead of a plain Replace, so rows that repeat a key within the reply
// are matched too. A reply without rows leaves the list empty.
template <class Record>
void ReplaceThenMerge(CLockedList<Record>& list, const FixReply& reply) {
    list.Clear();
    MergeDocuments(list, reply);
}

// One column does not identify a delivery: rows that agree in column 27 but differ in 44 are
// separate entries.
struct SameDelivery {
    bool operator()(const COrderLst& a, const COrderLst& b) const {
        return a.col[DELIVERY_KEY1] == b.col[DELIVERY_KEY1] && a.col[DELIVERY_KEY2] == b.col[DELIVERY_KEY2];
    }
};

std::vector<COrderLst> ReadDeliveries(const FixReply& reply) {
    std::vector<COrderLst> rows;
    long n = GetRowCount(reply);
    // A negative count must stop here, because the cast to size_t below would turn it into a huge
    // size.
    if (n <= 0) return rows;
    // The tag table has 51 entries, so COrderLst::kColumns must not exceed that.
    FixColumns cols(reply, DeliveryColumnTags(), COrderLst::kColumns);
    rows.resize(static_cast<size_t>(n));
    for (size_t i = 0; i < rows.size(); ++i) cols.Fill(i, rows[i].col);
    return rows;
}

}  // namespace

template <class Record>
std::vector<Record> ReadDocuments(const FixReply& reply) {
    std::vector<Record> rows = ReadRecords<Record>(reply);
    // Must follow ReadRecords, which fills the count column that ReadAttributes uses. The
    // constexpr test is required to compile: records without attributes, such as CResPickOrder,
    // have no COL_ATTR_COUNT.
    if constexpr (Record::kHasAttributes) ReadAttributes(reply, rows);
    return rows;
}

// The template's body is in this source file, so other sources can link only to the types
// instantiated here; a new document type needs its own line.
template std::vector<CResBinInfo> ReadDocuments<CResBinInfo>(const FixReply&);
template std::vector<CResSymbolGroup> ReadDocuments<CResSymbolGroup>(const FixReply&);
template std::vector<CResBinSymbolInfo> ReadDocuments<CResBinSymbolInfo>(const FixReply&);
template std::vector<CResEntranceBinInfo> ReadDocuments<CResEntranceBinInfo>(const FixReply&);
template std::vector<CResEntranceBinReq> ReadDocuments<CResEntranceBinReq>(const FixReply&);
template std::vector<CResOutBin> ReadDocuments<CResOutBin>(const FixReply&);
template std::vector<CResCangOrder> ReadDocuments<CResCangOrder>(const FixReply&);
template std::vector<CResPickOrder> ReadDocuments<CResPickOrder>(const FixReply&);
template std::vector<CResCangOrderToEntranceOrder> ReadDocuments<CResCangOrderToEntranceOrder>(const FixReply&);

// No key comparison takes place here, unlike the document lists below; GetWarehouseName and
// GetWarehouseId settle repeated entries by taking the first match.
void ParseWarehouses(CTradeSession& s, const FixReply& r) { s.warehouse.warehouses.Replace(ReadDocuments<CResBinInfo>(r)); }
void ParseSymbolGroups(CTradeSession& s, const FixReply& r) {
    s.warehouse.symbolGroups.Replace(ReadDocuments<CResSymbolGroup>(r));
}
void ParseSymbolGroupAttributes(CTradeSession& s, const FixReply& r) {
    s.warehouse.groupAttributes.Replace(ReadDocuments<CResBinSymbolInfo>(r));
}
void ReplaceEntryBins(CTradeSession& s, const FixReply& r) { ReplaceThenMerge(s.warehouse.entryBins, r); }
void ReplaceEntryApplies(CTradeSession& s, const FixReply& r) { ReplaceThenMerge(s.warehouse.entryApplies, r); }
void ReplaceOutBins(CTradeSession& s, const FixReply& r) { ReplaceThenMerge(s.warehouse.outBins, r); }
void ReplaceReceipts(CTradeSession& s, const FixReply& r) { ReplaceThenMerge(s.warehouse.receipts, r); }
void ReplacePickOrders(CTradeSession& s, const FixReply& r) { ReplaceThenMerge(s.warehouse.pickOrders, r); }
void ReplaceReceiptToEntryOrders(CTradeSession& s, const FixReply& r) {
    ReplaceThenMerge(s.warehouse.receiptToEntryOrders, r);
}
// Deliveries live in the session itself, not in s.warehouse, and use the two-column key.
void ReplaceDeliveries(CTradeSession& s, const FixReply& r) {
    s.deliveryMatches.Clear();
    MergeDeliveries(s, r);
}
void MergeEntryBins(CTradeSession& s, const FixReply& r) { MergeDocuments(s.warehouse.entryBins, r); }
void MergeEntryApplies(CTradeSession& s, const FixReply& r) { MergeDocuments(s.warehouse.entryApplies, r); }
void MergeOutBins(CTradeSession& s, const FixReply& r) { MergeDocuments(s.warehouse.outBins, r); }
void MergeReceipts(CTradeSession& s, const FixReply& r) { MergeDocuments(s.warehouse.receipts, r); }
void MergePickOrders(CTradeSession& s, const FixReply& r) { MergeDocuments(s.warehouse.pickOrders, r); }
void MergeReceiptToEntryOrders(CTradeSession& s, const FixReply& r) {
    MergeDocuments(s.warehouse.receiptToEntryOrders, r);
}
void MergeDeliveries(CTradeSession& s, const FixReply& r) { MergeInto(s.deliveryMatches, ReadDeliveries(r), SameDelivery()); }
// Neither clears nor compares keys, so successive replies add up until CopyEntryApplyHistory or a
// logout empties the list. The rows are local and may be moved from.
void AppendEntryApplyHistory(CTradeSession& s, const FixReply& r) {
    std::vector<CResEntranceBinReq> rows = ReadDocuments<CResEntranceBinReq>(r);
    s.warehouse.entryApplyHistory.Update([&](std::vector<CResEntranceBinReq>& list) {
        for (CResEntranceBinReq& x : rows) list.push_back(std::move(x));
        return 0;
    });
}

}  // namespace trade
