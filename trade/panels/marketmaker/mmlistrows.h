// The rows of the market-maker positions list (kind 0) and pending-orders list (kind 2),
// worked out from the session's market-maker order lists and symbol map and written to a list
// through ISpotGrid: the fills with their totals row, the live prices of the quote blocks, the
// floating profit and loss of every position and its total, which goes back into the session.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "hostattributes.h"
#include "sessionlocks.h"
#include "spotlistrows.h"
#include "traderecords.h"
#include "tradetexts.h"

namespace trade {

class CTradeSession;

enum MM_LIST_KIND { MM_LIST_POSITIONS = 0, MM_LIST_PENDING = 2 };

// The switches the lists read: TRADEMODE, ORDERMARGIN ("trade.ini") and ShowCost ("yav.ini").
struct SMmListSwitches {
    int tradeMode = 0, orderMargin = 0, showCost = 0;
};

struct SMmColumn {
    std::string title;
    int width;
    bool right;
};
std::vector<SMmColumn> MmListColumns(int kind, const SMmListSwitches& sw, const ITradeTexts& texts);

// Column texts of a record: text 1033 for a side "S" (any case), else 1034; the pending
// order's status (tag 39) and order type (tag 8028).
std::string MmSideText(const std::string& side, const ITradeTexts& texts);
std::string MmPendingStatusText(const std::string& status, const ITradeTexts& texts);
std::string MmOrderTypeText(const std::string& type, int tradeMode, const ITradeTexts& texts);
// "%.02f" of a floating profit; a text that reads as zero is "0.00", never "-0.00".
std::string FloatingProfitText(double value);

// A record's field by its reply tag ("" for a tag the record does not keep).
const std::string& OrderField(const CFindOrderRes& rec, int tag);

// Writes a block of 24-byte quote records into the market-maker symbols' live prices, whether
// or not a list shows them (the tickets read them there); the caller holds the map's lock.
// The codes of the symbols it moved, in block order.
std::vector<std::string> ApplyMmQuoteRecords(CTradeSession& s, const void* data, size_t bytes);

class COrderListRows {
public:
    COrderListRows(int kind, CTradeSession& s, const ITradeTexts& texts, CHostAttributes& host, ISpotGrid& grid);

    int Kind() const { return kind_; }
    // Before the first fill.
    void SetKind(int kind) { kind_ = kind; }
    SMmListSwitches switches;
    STotalStyle total;
    // Runs once the floating total is stored in the session (the positions list): the host's
    // risk record is worked out again. CalcRiskRatio unless replaced.
    std::function<void()> onTotalStored;

    // The positions or the pending orders, by kind, with the totals row last.
    void Fill();
    // A block of 24-byte quote records: each known symbol's live prices, its rows, then the
    // floating total. Takes the map lock, then the list's own lock.
    void ApplyQuoteBlock(const void* data, size_t bytes);
    // The live price (and floating profit) of every row of the symbol; nothing unless both of
    // its sides are above 1e-8.
    void UpdateSymbolRows(const std::string& code);
    // Logout: no rows until the next fill.
    void Clear();
    CSessionLock& Lock() { return lock_; }

private:
    struct SRowRef {
        int row;
        std::string number, code;
        bool sell;
        double open, qty, profit;
    };
    void FillRow(const CFindOrderRes& rec, int row, int decimals);
    void UpdateRow(SRowRef& ref, const CSymbolParam& p, double size);
    bool StillThere(const SRowRef& r) const;
    void IndexRows();
    int TotalRow() const;
    void StoreFloatingTotal(double totalValue);

    int kind_;
    CTradeSession& session_;
    const ITradeTexts& texts_;
    CHostAttributes& host_;
    ISpotGrid& grid_;
    CSessionLock lock_;
    std::string sellText_;
    // Where each symbol's rows are and what their profit is computed from, read from the rows
    // once; a row that no longer holds what was read (the user sorted) makes it read again.
    bool indexed_ = false;
    std::vector<SRowRef> refs_;
    std::map<std::string, std::vector<size_t>> rowsBySymbol_;
    int totalRow_ = -1;
};

}  // namespace trade
