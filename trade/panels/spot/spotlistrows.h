// The rows of the spot panel's list pages, worked out from the session's lists and written to
// a list through ISpotGrid: the bid orders, the deals and the positions (open positions with
// their live price and floating profit and loss, or the open/close history). Every page ends
// with a total row; records whose symbol the spot symbol map does not know are neither shown
// nor summed.
#pragma once
#include <cstdint>
#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "hostattributes.h"
#include "traderecords.h"

namespace trade {

class CTradeSession;

// A report list as the pages fill it: the control over its window, a vector in tests and in
// the benchmark.
class ISpotGrid {
public:
    virtual ~ISpotGrid() = default;
    virtual int RowCount() const = 0;
    virtual std::string Text(int row, int column) const = 0;
    virtual bool CellEquals(int row, int column, const std::string& text) const { return Text(row, column) == text; }
    // Cell colours cleared, row records freed, every row deleted.
    virtual void Clear() = 0;
    virtual void InsertRow(int row, const char* text, uint32_t colour) = 0;
    virtual void SetCell(int row, int column, const char* text, uint32_t colour) = 0;
    // Sorts on column 0, descending, the total row last.
    virtual void SortFirstColumnDescending() = 0;
};

// Code tables: a code matches only as the exact one-character text; anything else is shown
// as it stands.
std::string OrderTypeText(const std::string& code);      // tag 40
std::string OpenCloseText(const std::string& code);      // tag 77
std::string OperationText(const std::string& code);      // tag 8031
std::string OrderStatusText(const std::string& code);    // tag 39
std::string HistoryKindText(const std::string& code);    // tag 8149
std::string YesterdayText(const std::string& code);      // tag 8152
// "买" only for exactly "b".
std::string SideText(const std::string& code);
// The value of a text as the totals read it: what atof reads, 0 for a non-number.
double CellNumber(const std::string& text);

struct SColumnDef {
    const char* title;
    int width;
    bool right;
};
// The columns of the orders (13), deals (14) and positions pages (mode 0: 19, mode 1: 18).
const std::vector<SColumnDef>& BidOrderColumns();
const std::vector<SColumnDef>& DealColumns();
const std::vector<SColumnDef>& PositionColumns(int mode);

// The total row's label (text 1139) and colour (list colour 23).
struct STotalStyle {
    std::string text;
    uint32_t colour = 0;
};
STotalStyle SpotTotalStyle(const CHostAttributes& host);

void FillBidOrderRows(const CTradeSession& s, ISpotGrid& grid, const STotalStyle& total);
void FillDealRows(const CTradeSession& s, ISpotGrid& grid, const STotalStyle& total);

// The history page's range commands 32825 to 32829 (the custom one, 32829, asks the period
// dialog first): 32825 re-requests the current positions (2506); the others ask for the
// history (2508) from start to end, local dates "%04d-%02d-%02d".
enum POSITION_RANGE_REQUEST { RANGE_REQUEST_NONE, RANGE_REQUEST_POSITIONS, RANGE_REQUEST_HISTORY };
POSITION_RANGE_REQUEST PositionRangeRequest(int command, std::time_t now, std::string& start, std::string& end);

// The positions page: mode 0 the open positions with live prices, mode 1 the history.
class CSpotPositionRows {
public:
    CSpotPositionRows(int mode, CTradeSession& s, CHostAttributes& host, ISpotGrid& grid)
        : mode_(mode), session_(s), host_(host), grid_(grid) {}

    int Mode() const { return mode_; }
    // Set before the first refresh.
    void SetMode(int mode) { mode_ = mode; }
    void Refresh(const STotalStyle& total);
    // The codes of a quote block, in block order: each one's rows get the live price and
    // P/L, then the totals are rewritten (mode 0 only).
    void OnQuotesUpdated(const std::vector<std::string>& codes);
    void UpdateFloatingPL(const std::string& code);
    void UpdateTotals(bool insertTotalRow);
    // Logout: no rows and no total until the next refresh.
    void Clear();
    // The selected row's symbol, side and quantity for a delivery declaration; isBuy is 1
    // and the texts empty without a selection.
    void SelectedPosition(int row, std::string& symbol, int& isBuy, std::string& quantity) const;

private:
    // Where each symbol's rows are, with the numbers their P/L is worked from, read from the
    // rows once; a row that no longer holds what was read (the user sorted the list) makes
    // the index be read again.
    struct SRowRef {
        int row;
        std::string orderNo, dealNo, lastLive;
        double hold, qty;
        bool buy;
    };
    std::vector<SRowRef>* RowsOf(const std::string& code);
    bool StillThere(const SRowRef& r, const std::string& code) const;
    void IndexRows();

    int PlColumn() const { return mode_ == 0 ? 15 : 13; }
    void FillRow(int row, const COrderLst& r, int decimals);
    int TotalRow() const;

    int mode_;
    CTradeSession& session_;
    CHostAttributes& host_;
    ISpotGrid& grid_;
    STotalStyle total_;
    // What the totals add up between refreshes: the quantities do not change with quotes,
    // and the P/L of each symbol's rows is kept as read back from their texts.
    bool summed_ = false;
    double opened_ = 0, transferred_ = 0, held_ = 0, closedPl_ = 0;
    std::map<std::string, double> floatingBySymbol_;
    bool indexed_ = false;
    std::map<std::string, std::vector<SRowRef>> rowsBySymbol_;
};

}  // namespace trade
