// Records of the warehouse and delivery documents and the session's lists of them. Every
// field is text as received; five documents end with up to 25 attributes (key, value).
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "sessionlocks.h"
#include "traderecords.h"

namespace trade {

constexpr size_t kMaxDocumentAttributes = 25;
constexpr int kAttributeCountTag = 1260, kAttributeKeyTag = 1137, kAttributeValueTag = 1261;

struct CAttributeInfo {
    std::string key;    // 1137
    std::string value;  // 1261
};

// A document with N text columns (column 0 its key) and, when WithAttributes, the attribute
// count column (tag 1260) and 25 attribute slots.
template <size_t N, bool WithAttributes>
class CDocument : public CTextColumns<N> {
public:
    static constexpr bool kHasAttributes = WithAttributes;
    CAttributeInfo attrs[WithAttributes ? kMaxDocumentAttributes : 1];
};

class CResBinInfo : public CDocument<11, false> {  // delivery warehouse (2601)
public:
    static const int kTags[11];
    enum { COL_ID = 0, COL_NAME = 1 };
};
class CResSymbolGroup : public CDocument<7, false> {  // commodity group (2661)
public:
    static const int kTags[7];
    enum { COL_ID = 0, COL_NAME = 2 };
};
class CResBinSymbolInfo : public CDocument<4, false> { public: static const int kTags[4]; };  // 2603
class CResEntranceBinInfo : public CDocument<28, true> {  // entry bin
public:
    static const int kTags[28];
    enum { COL_ATTR_COUNT = 27 };
};
class CResEntranceBinReq : public CDocument<19, true> {  // entry application
public:
    static const int kTags[19];
    enum { COL_ATTR_COUNT = 18 };
};
class CResOutBin : public CDocument<27, true> {  // out bin
public:
    static const int kTags[27];
    enum { COL_ATTR_COUNT = 22 };
};
class CResCangOrder : public CDocument<30, true> {  // warehouse receipt
public:
    static const int kTags[30];
    enum { COL_ATTR_COUNT = 29 };
};
class CResPickOrder : public CDocument<32, false> { public: static const int kTags[32]; };  // pick-up intention
class CResCangOrderToEntranceOrder : public CDocument<24, true> {  // receipt-to-entry order
public:
    static const int kTags[24];
    enum { COL_ATTR_COUNT = 23 };
};

// The columns of a delivery row (a COrderLst) that the delivery replies fill.
const int* DeliveryColumnTags();  // 51 entries
enum { DELIVERY_KEY1 = 27, DELIVERY_KEY2 = 44 };

// The warehouse lists of the session, each under its own lock.
class CWarehouseLists {
public:
    CLockedList<CResBinInfo> warehouses{"warehouses"};
    CLockedList<CResSymbolGroup> symbolGroups{"symbolGroups"};
    CLockedList<CResBinSymbolInfo> groupAttributes{"groupAttributes"};
    CLockedList<CResEntranceBinReq> entryApplies{"entryApplies"};
    CLockedList<CResEntranceBinReq> entryApplyHistory{"entryApplyHistory"};
    CLockedList<CResEntranceBinInfo> entryBins{"entryBins"};
    CLockedList<CResOutBin> outBins{"outBins"};
    CLockedList<CResCangOrder> receipts{"receipts"};
    CLockedList<CResPickOrder> pickOrders{"pickOrders"};
    CLockedList<CResCangOrderToEntranceOrder> receiptToEntryOrders{"receiptToEntryOrders"};

    void CopyWarehouses(std::vector<CResBinInfo>& out) const { warehouses.CopyTo(out); }
    void CopyEntryApplies(std::vector<CResEntranceBinReq>& out) const { entryApplies.CopyTo(out); }
    void CopyEntryBins(std::vector<CResEntranceBinInfo>& out) const { entryBins.CopyTo(out); }
    void CopyOutBins(std::vector<CResOutBin>& out) const { outBins.CopyTo(out); }
    void CopyReceipts(std::vector<CResCangOrder>& out) const { receipts.CopyTo(out); }
    void CopyPickOrders(std::vector<CResPickOrder>& out) const { pickOrders.CopyTo(out); }
    void CopyReceiptToEntryOrders(std::vector<CResCangOrderToEntranceOrder>& out) const {
        receiptToEntryOrders.CopyTo(out);
    }
    // Copies the history and empties it: each history reply is read once.
    void CopyEntryApplyHistory(std::vector<CResEntranceBinReq>& out);

    // The name of the first warehouse with this id (letter case ignored), else id + "(ID)".
    std::string GetWarehouseName(const std::string& id) const;
    // The id of the first warehouse with this name (letter case ignored), else name + "(NA)".
    std::string GetWarehouseId(const std::string& name) const;
    // The name of the first commodity group with this id (letter case ignored), else id + "(ID)".
    std::string GetSymbolGroupName(const std::string& id) const;

    // Logout empties every list.
    void ClearForLogout();
};

}  // namespace trade
