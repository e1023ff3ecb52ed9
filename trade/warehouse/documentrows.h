// The rows of the warehouse document pages: each kind's columns, the records it lists and the
// text of every cell, built from copies of the session's lists.
#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "warehouserecords.h"

namespace trade {

class CTradeSession;

enum WAREHOUSE_KIND {
    KIND_ENTRY_BINS, KIND_ENTRY_APPLIES, KIND_ENTRY_NOTICES, KIND_OUT_BINS,
    KIND_RECEIPTS, KIND_PICK_ORDERS, KIND_DELIVERIES, KIND_RECEIPT_TO_ENTRY,
};

// The detail link's text, in the last column of every kind but 6.
extern const char kDetailLinkText[];

enum CELL_COLOUR { CELL_DEFAULT, CELL_ACCENT, CELL_LINK };  // accent: list colour 10; link: blue

struct SWarehouseColumn {
    const char* title;
    bool right;
    CELL_COLOUR colour;
};

// The columns of a kind (0 to 7; none for others).
std::vector<SWarehouseColumn> WarehouseColumns(int kind);

// Names and symbols as one refill sees them: the warehouse and group lists copied once,
// the spot codes with their decimal counts read under the map's lock once.
class CWarehouseLookups {
public:
    explicit CWarehouseLookups(const CTradeSession& s);
    // As the session's GetWarehouseName and GetSymbolGroupName.
    const std::string& Warehouse(const std::string& id);
    const std::string& Group(const std::string& id);
    const std::string& Customer() const { return customer_; }
    // A spot symbol's decimals text read as a number; false when the code is not a spot symbol.
    bool SpotDecimals(const std::string& code, int& decimals) const;

private:
    std::vector<CResBinInfo> warehouses_;
    std::vector<CResSymbolGroup> groups_;
    std::unordered_map<std::string, std::string> warehouseNames_, groupNames_;
    std::unordered_map<std::string, int> spot_;
    std::string customer_;
};

using WarehouseRow = std::vector<std::string>;

// Rows of one kind from the records of its list, in list order, filtered as the kind says.
std::vector<WarehouseRow> BuildEntryBinRows(const std::vector<CResEntranceBinInfo>& recs, CWarehouseLookups& l);
std::vector<WarehouseRow> BuildEntryApplyRows(int kind, const std::vector<CResEntranceBinReq>& recs,
                                              CWarehouseLookups& l);
std::vector<WarehouseRow> BuildOutBinRows(const std::vector<CResOutBin>& recs, CWarehouseLookups& l);
std::vector<WarehouseRow> BuildReceiptRows(const std::vector<CResCangOrder>& recs, CWarehouseLookups& l);
std::vector<WarehouseRow> BuildPickOrderRows(const std::vector<CResPickOrder>& recs, CWarehouseLookups& l);
std::vector<WarehouseRow> BuildReceiptToEntryRows(const std::vector<CResCangOrderToEntranceOrder>& recs,
                                                  CWarehouseLookups& l);

// A fresh copy of the kind's session list, as rows.
std::vector<WarehouseRow> BuildWarehouseRows(int kind, const CTradeSession& s);

// The field of a record by its tag ("" when the record has no such field).
template <class Record>
const std::string& FieldByTag(const Record& r, int tag) {
    static const std::string empty;
    for (size_t i = 0; i < Record::kColumns; ++i)
        if (Record::kTags[i] == tag) return r.col[i];
    return empty;
}

}  // namespace trade
