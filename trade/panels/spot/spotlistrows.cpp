/*
 * Turns the session's order, deal and position records into grid cells with code texts and rounded
 * numbers, and adds a closing total row. The bid orders and deals are filled in one pass by free
 * functions that keep no state. The positions go through CSpotPositionRows, which remembers sums
 * and row places so that a quote rewrites only the price, P/L and total cells. Its refresh has a
 * fixed order: fill the rows, work out each symbol's P/L, sort, then append the total. Afterwards
 * quote updates find their rows through an index that is checked against the grid's own texts
 * before it is used. In mode 0 the floating P/L total is also stored in the session's funds.
 */
#include "spotlistrows.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "historyperiod.h"
#include "lentskin.h"
#include "accountrisk.h"
#include "sessionhelpers.h"
#include "tradehelpers.h"
#include "tradesession.h"
#include "tradetexttable.h"

namespace trade {

namespace {

// The digit is a 1-based index into texts: with a count of 5, "3" gives texts[2], while "6", "10"
// and an empty code come back unchanged. The test works on a single character, so a table can hold
// at most nine entries.
std::string Mapped(const std::string& code, const char* const* texts, int count) {
    if (code.size() != 1 || code[0] < '1' || code[0] >= '1' + count) return code;
    return texts[code[0] - '1'];
}

std::string Fixed2(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.02f", v);
    return buf;
}

// Goes through a number and back, so text that atof cannot read is formatted as the value 0 rather
// than shown as it arrived.
std::string Price(const std::string& text, int decimals) { return FormatPriceText(CellNumber(text), decimals); }

// The symbol's price decimals (tag 8051) under the map's lock; false when the map lacks it.
bool SymbolDecimals(const CTradeSession& s, const std::string& code, int& decimals) {
    // CSpotPositionRows::Refresh calls this while it already holds spotSymbolsLock, so that lock
    // must stay re-entrant for its own thread. The record pointer is used only while the guard
    // lives; the caller gets a plain int, left unset on false.
    CSessionGuard g(s.spotSymbolsLock);
    const CBidSymbolInfoRes* r = s.spotSymbols.Lookup(code);
    if (!r) return false;
    decimals = std::atoi(r->col[CBidSymbolInfoRes::COL_DECIMALS].c_str());
    return true;
}

// Appends below whatever the grid holds, so callers sort first. Each pair in sums is a column and
// its value; the label fills column 0 and the other columns are not written.
void WriteTotal(ISpotGrid& grid, const STotalStyle& total, const std::vector<std::pair<int, double>>& sums) {
    int row = grid.RowCount();
    grid.InsertRow(row, total.text.c_str(), total.colour);
    for (const auto& s : sums) grid.SetCell(row, s.first, Fixed2(s.second).c_str(), total.colour);
}

}  // namespace

std::string OrderTypeText(const std::string& code) {
    static const char* const t[] = {"市价单", "限价单"};
    return Mapped(code, t, 2);
}
std::string OpenCloseText(const std::string& code) {
    static const char* const t[] = {"订立", "转让", "交收", "平今仓", "平昨仓"};
    return Mapped(code, t, 5);
}
std::string OperationText(const std::string& code) {
    static const char* const t[] = {"普通下单", "代客下单(有给价权限)", "代客下单(无给价权限)", "操作员下单",
                                    "系统斩仓", "限价停损成交", "获利平仓", "止损平仓", "结算斩仓"};
    return Mapped(code, t, 9);
}
std::string OrderStatusText(const std::string& code) {
    static const char* const t[] = {"未成交", "已成交", "已撤销", "部分成交", "全部平仓", "部分撤单"};
    return Mapped(code, t, 6);
}
// These codes start at '2', which is why Mapped does not fit: "2" reads t[0] and "5" reads t[3],
// while "1" is returned as it stands.
std::string HistoryKindText(const std::string& code) {
    if (code.size() != 1 || code[0] < '2' || code[0] > '5') return code;
    static const char* const t[] = {"转让", "交收", "转今仓", "转昨仓"};
    return t[code[0] - '2'];
}
std::string YesterdayText(const std::string& code) {
    static const char* const t[] = {"昨仓", "今仓"};
    return Mapped(code, t, 2);
}
// Anything that is not exactly "b", an empty code included, reads as the sell side.
std::string SideText(const std::string& code) { return code == "b" ? "买" : "卖"; }

double CellNumber(const std::string& text) { return std::atof(text.c_str()); }

const std::vector<SColumnDef>& BidOrderColumns() {
    static const std::vector<SColumnDef> c = {
        {"委托单号", 120, false}, {"委托时间", 200, false}, {"商品代码", 120, false}, {"订单类型", 100, false},
        {"买/卖", 100, false},    {"订立/转让", 100, false}, {"委托价格", 100, true},  {"委托数量", 100, true},
        {"成交数量", 100, true},  {"操作类型", 100, false},  {"冻结保证金", 120, true}, {"状态", 100, false},
        {"操作员代码", 120, false}};
    return c;
}

const std::vector<SColumnDef>& DealColumns() {
    static const std::vector<SColumnDef> c = {
        {"委托单号", 120, false}, {"成交单号", 120, false}, {"成交时间", 200, false}, {"商品代码", 100, false},
        {"买/卖", 100, false},    {"订立/转让", 100, false}, {"委托价格", 100, true},  {"委托数量", 100, true},
        {"委托时间", 200, false}, {"成交价格", 100, true},  {"成交数量", 100, true},  {"手续费", 100, true},
        {"转让盈亏", 100, true},  {"单据保证金", 120, true}};
    return c;
}

// The first 14 columns are common to both layouts, so code reading columns 0 to 13 need not ask
// for the mode; from 14 on the meaning differs. Columns 4 and 8 hold times and are wider. Both
// layouts are built once, on the first call, and a mode other than 1 gets the first. FillRow's
// cell order must follow this one.
const std::vector<SColumnDef>& PositionColumns(int mode) {
    static const char* const common[] = {"委托单号", "订立单号", "订立价格", "订立数量", "订立时间", "转让单号",
                                         "转让价格", "转让数量", "转让时间", "商品代码", "买/卖",   "持仓价格",
                                         "持仓数量", "平仓盈亏"};
    static const bool rightCommon[] = {false, false, true, true, false, false, true, true, false, false, false,
                                       true,  true,  true};
    static const std::vector<SColumnDef> modes[2] = {
        [] {
            std::vector<SColumnDef> c;
            for (int i = 0; i < 14; ++i) c.push_back({common[i], i == 4 || i == 8 ? 200 : 120, rightCommon[i]});
            c.push_back({"最新价", 120, true});
            c.push_back({"浮动盈亏", 120, true});
            c.push_back({"占用保证金", 120, false});
            c.push_back({"是否昨仓", 120, false});
            c.push_back({"备注", 120, false});
            return c;
        }(),
        [] {
            std::vector<SColumnDef> c;
            for (int i = 0; i < 14; ++i) c.push_back({common[i], i == 4 || i == 8 ? 200 : 120, rightCommon[i]});
            c.push_back({"交收冻结保证金", 120, false});
            c.push_back({"是否昨仓", 120, false});
            c.push_back({"订立转让", 120, false});
            c.push_back({"备注", 120, false});
            return c;
        }()};
    return modes[mode == 1 ? 1 : 0];
}

STotalStyle SpotTotalStyle(const CHostAttributes& host) {
    return STotalStyle{CTradeTextTable::Instance().GetText(1139), ListColourFrom1(host, 23)};
}

void FillBidOrderRows(const CTradeSession& s, ISpotGrid& grid, const STotalStyle& total) {
    grid.Clear();
    // The tiny start value keeps a sum that cancels out from printing as "-0.00": a residue of
    // -1e-12 becomes about 1e-8 and shows as "0.00".
    double ordered = 1e-8, filled = 1e-8;
    std::vector<COrderLst> rows;
    s.CopyBidOrders(rows);
    int row = 0;
    for (const COrderLst& r : rows) {
        int d;
        // A skipped record does not advance row, so the grid rows stay contiguous, and it is left
        // out of the sums below.
        if (!SymbolDecimals(s, r.col[4], d)) continue;
        grid.InsertRow(row, r.col[3].c_str(), 0);
        const std::string cells[13] = {r.col[3],
                                       r.col[12],
                                       r.col[4],
                                       OrderTypeText(r.col[5]),
                                       SideText(r.col[13]),
                                       OpenCloseText(r.col[7]),
                                       Price(r.col[8], d),
                                       Price(r.col[15], 2),
                                       Price(r.col[16], 2),
                                       OperationText(r.col[21]),
                                       Price(r.col[19], 2),
                                       OrderStatusText(r.col[18]),
                                       r.col[23]};
        for (int c = 1; c < 13; ++c) grid.SetCell(row, c, cells[c].c_str(), 0);
        // The sums use the record's own text, not the cell rounded to two decimals.
        ordered += CellNumber(r.col[15]);
        filled += CellNumber(r.col[16]);
        ++row;
    }
    // Sorting comes before the total is written, so the total row lands at the bottom and takes no
    // part in this sort.
    grid.SortFirstColumnDescending();
    WriteTotal(grid, total, {{7, ordered}, {8, filled}});
}

void FillDealRows(const CTradeSession& s, ISpotGrid& grid, const STotalStyle& total) {
    grid.Clear();
    double ordered = 1e-8, filled = 1e-8, fee = 1e-8, transferPl = 1e-8;
    std::vector<COrderLst> rows;
    s.CopyDeals(rows);
    int row = 0;
    for (const COrderLst& r : rows) {
        int d;
        if (!SymbolDecimals(s, r.col[4], d)) continue;
        grid.InsertRow(row, r.col[3].c_str(), 0);
        // Prices, the fee and the transfer P/L use the symbol's own decimals; quantities and the
        // margin use two. The positions in this array are the grid columns, so the column numbers
        // given to WriteTotal below must move with them.
        const std::string cells[14] = {r.col[3],        r.col[27],          r.col[28],          r.col[4],
                                       SideText(r.col[13]), OpenCloseText(r.col[7]), Price(r.col[8], d),
                                       Price(r.col[15], 2), r.col[40],        Price(r.col[20], d), Price(r.col[16], 2),
                                       Price(r.col[29], d), Price(r.col[30], d), Price(r.col[19], 2)};
        for (int c = 1; c < 14; ++c) grid.SetCell(row, c, cells[c].c_str(), 0);
        ordered += CellNumber(r.col[15]);
        filled += CellNumber(r.col[16]);
        fee += CellNumber(r.col[29]);
        transferPl += CellNumber(r.col[30]);
        ++row;
    }
    grid.SortFirstColumnDescending();
    WriteTotal(grid, total, {{7, ordered}, {10, filled}, {11, fee}, {12, transferPl}});
}

// Fills start and end only for a history request; the other two results leave them untouched.
// 32829 falls to the default here, as its dates do not come from the clock. Both dates derive from
// the same now, so midnight cannot slip between them.
POSITION_RANGE_REQUEST PositionRangeRequest(int command, std::time_t now, std::string& start, std::string& end) {
    HISTORY_RANGE range;
    switch (command) {
    case 32825: return RANGE_REQUEST_POSITIONS;
    case 32826: range = RANGE_ALL; break;
    case 32827: range = RANGE_THIS_MONTH; break;
    case 32828: range = RANGE_THREE_MONTHS; break;
    default: return RANGE_REQUEST_NONE;
    }
    start = FormatQueryDate(RangeStartDate(range, now));
    end = FormatQueryDate(LocalDateOf(now));
    return RANGE_REQUEST_HISTORY;
}

// --- positions ---

void CSpotPositionRows::FillRow(int row, const COrderLst& r, int d) {
    grid_.InsertRow(row, r.col[3].c_str(), 0);
    std::string cells[19] = {r.col[3],           r.col[27],          Price(r.col[20], d), Price(r.col[16], 2),
                             r.col[28],          r.col[31],          Price(r.col[32], d), Price(r.col[33], 2),
                             r.col[34],          r.col[4],           SideText(r.col[13]), Price(r.col[36], d),
                             Price(r.col[37], 2), Price(r.col[38], d)};
    if (mode_ == 0) {
        cells[16] = Price(r.col[19], 2);
        cells[17] = YesterdayText(r.col[39]);
        cells[18] = r.col[22];
    } else {
        cells[14] = Price(r.col[19], 2);
        cells[15] = YesterdayText(r.col[39]);
        cells[16] = HistoryKindText(r.col[35]);
        cells[17] = r.col[22];
    }
    const int columns = mode_ == 0 ? 19 : 18;
    // In mode 0 columns 14 and 15, live price and floating P/L, are left blank here because
    // UpdateFloatingPL writes them. IndexRows therefore reads an empty last price for a fresh row.
    for (int c = 1; c < columns; ++c)
        if (!(mode_ == 0 && (c == 14 || c == 15))) grid_.SetCell(row, c, cells[c].c_str(), 0);
}

void CSpotPositionRows::Refresh(const STotalStyle& total) {
    // Must be set before any index or total lookup, since both recognise the total row by
    // comparing column 0 with this text.
    total_ = total;
    grid_.Clear();
    summed_ = false;
    indexed_ = false;
    floatingBySymbol_.clear();
    std::vector<COrderLst> rows;
    if (mode_ == 0) session_.CopyPositions(rows);
    else session_.CopyPositionHistory(rows);
    int row = 0;
    for (const COrderLst& r : rows) {
        CSessionGuard g(session_.spotSymbolsLock);  // the row and its P/L see one symbol record
        int d;
        if (!SymbolDecimals(session_, r.col[4], d)) continue;
        FillRow(row, r, d);
        ++row;
    }
    // Each symbol's P/L once its rows are all in (the same cells as a per-row update).
    if (mode_ == 0) {
        std::vector<std::string> codes;
        for (const COrderLst& r : rows) codes.push_back(r.col[4]);
        std::sort(codes.begin(), codes.end());
        // One pass per symbol is enough, as UpdateFloatingPL handles all its rows. A repeated pass
        // would compare the live price with the one just written and could change its colour.
        codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
        for (const std::string& c : codes) UpdateFloatingPL(c);
    }
    grid_.SortFirstColumnDescending();
    indexed_ = false;  // the rows moved
    // The total row does not exist yet, so the sums run over every row, and it is then inserted
    // below the sorted ones.
    UpdateTotals(true);
}

void CSpotPositionRows::OnQuotesUpdated(const std::vector<std::string>& codes) {
    if (codes.empty() || mode_ != 0) return;
    for (const std::string& c : codes) UpdateFloatingPL(c);
    UpdateTotals(false);
}

// The row count is tested first so that a shortened list is never read past its end. Symbol, order
// number and deal number must all still match.
bool CSpotPositionRows::StillThere(const SRowRef& r, const std::string& code) const {
    return r.row < grid_.RowCount() && grid_.CellEquals(r.row, 9, code) && grid_.CellEquals(r.row, 0, r.orderNo) &&
           grid_.CellEquals(r.row, 1, r.dealNo);
}

// The holding price and quantity are read back from the cells, so the P/L is worked from the
// rounded figures on show. Column 14 gives the price that the next quote is compared with.
void CSpotPositionRows::IndexRows() {
    rowsBySymbol_.clear();
    const int rows = grid_.RowCount();
    for (int row = 0; row < rows; ++row) {
        if (grid_.CellEquals(row, 0, total_.text)) continue;
        SRowRef r{row,
                  grid_.Text(row, 0),
                  grid_.Text(row, 1),
                  grid_.Text(row, 14),
                  CellNumber(grid_.Text(row, 11)),
                  CellNumber(grid_.Text(row, 12)),
                  grid_.CellEquals(row, 10, "买")};
        rowsBySymbol_[grid_.Text(row, 9)].push_back(std::move(r));
    }
    indexed_ = true;
}

// The first attempt trusts the existing index if its rows still match; otherwise the second
// rebuilds it from the grid. A symbol absent from the index counts as valid and gives null without
// a rebuild, because new rows arrive only through Refresh, which drops the index. The pointer
// leads into rowsBySymbol_ and holds only until the next IndexRows.
std::vector<CSpotPositionRows::SRowRef>* CSpotPositionRows::RowsOf(const std::string& code) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!indexed_) IndexRows();
        auto it = rowsBySymbol_.find(code);
        bool valid = true;
        if (it != rowsBySymbol_.end())
            for (const SRowRef& r : it->second) valid = valid && StillThere(r, code);
        if (valid) return it == rowsBySymbol_.end() ? nullptr : &it->second;
        indexed_ = false;
    }
    return nullptr;
}

void CSpotPositionRows::UpdateFloatingPL(const std::string& code) {
    if (mode_ != 0) return;
    double live, unit;
    int decimals;
    {
        // The values are copied out so that the lock is released before the grid is searched and
        // written.
        CSessionGuard g(session_.spotSymbolsLock);
        const CBidSymbolInfoRes* s = session_.spotSymbols.Lookup(code);
        if (!s) return;
        live = s->livePrice[0];
        decimals = s->liveDecimals;
        unit = CellNumber(s->col[CBidSymbolInfoRes::COL_UNIT]);
    }
    std::vector<SRowRef>* rows = RowsOf(code);
    if (!rows) {
        // Overwrites any earlier sum, so a symbol without rows adds nothing to the total.
        floatingBySymbol_[code] = 0;
        return;
    }
    const bool hasLive = live > 1e-8;
    const std::string liveText = hasLive ? FormatPriceText(live, decimals) : "--";
    double sum = 0;
    char plText[64];
    for (SRowRef& r : *rows) {
        uint32_t priceColour, plColour;
        // The colour comes from the new price against the previous text, so lastLive may be
        // replaced only after this call.
        GetCompareColor(host_, priceColour, hasLive ? liveText.c_str() : "", r.lastLive.c_str());
        grid_.SetCell(r.row, 14, liveText.c_str(), priceColour);
        r.lastLive = liveText;
        // A buy gains when the price rises and a sell when it falls: with live 105, hold 100,
        // quantity 2 and unit 10, a buy shows 100.00 and a sell -100.00. Without a live price the
        // result is 0.
        const double pl = !hasLive ? 0 : r.buy ? (live - r.hold) * r.qty * unit : (r.hold - live) * r.qty * unit;
        std::snprintf(plText, sizeof plText, "%.02f", pl);
        // Adds the rounded figure so that the total agrees with the visible cells: two rows of
        // 0.004 each show 0.00 and sum to 0.00, where the raw values would give 0.01.
        const double shown = std::atof(plText);
        GetSignColor(shown, host_, plColour);
        grid_.SetCell(r.row, 15, plText, plColour);
        sum += shown;
    }
    floatingBySymbol_[code] = sum;
}

int CSpotPositionRows::TotalRow() const {
    const int rows = grid_.RowCount();
    if (rows > 0 && grid_.Text(rows - 1, 0) == total_.text) return rows - 1;  // where the list keeps it
    // The last row was tested above, so the scan stops before it; it finds the total row if it has
    // ended up elsewhere.
    for (int r = 0; r < rows - 1; ++r)
        if (grid_.Text(r, 0) == total_.text) return r;
    return -1;
}

void CSpotPositionRows::UpdateTotals(bool insertTotalRow) {
    int totalRow = TotalRow();
    if (!summed_) {
        // The rows' own texts, read once per refresh; quotes change only the P/L cells,
        // which UpdateFloatingPL keeps per symbol.
        opened_ = transferred_ = held_ = closedPl_ = 0;
        for (int r = 0; r < grid_.RowCount(); ++r) {
            // The total row's own figures must not be counted again when the sums are rebuilt
            // while it is present.
            if (r == totalRow) continue;
            opened_ += CellNumber(grid_.Text(r, 3));
            transferred_ += CellNumber(grid_.Text(r, 7));
            held_ += CellNumber(grid_.Text(r, 12));
            if (mode_ == 1) closedPl_ += CellNumber(grid_.Text(r, 13));
        }
        summed_ = true;
    }
    // closedPl_ stays 0 in mode 0, so there the result is purely the floating sums, and in mode 1
    // purely the closed P/L.
    double pl = closedPl_;
    if (mode_ == 0)
        for (const auto& s : floatingBySymbol_) pl += s.second;
    if (insertTotalRow) {
        totalRow = grid_.RowCount();
        grid_.InsertRow(totalRow, total_.text.c_str(), total_.colour);
    }
    // Returning here also leaves the session's funds as they are, so a quote arriving after Clear
    // does not overwrite the floating figure with zero.
    if (totalRow < 0) return;  // cleared: nothing to total until the next refresh
    const uint32_t c = total_.colour;
    grid_.SetCell(totalRow, 3, Fixed2(1e-8 + opened_).c_str(), c);
    grid_.SetCell(totalRow, 7, Fixed2(1e-8 + transferred_).c_str(), c);
    grid_.SetCell(totalRow, 12, Fixed2(1e-8 + held_).c_str(), c);
    const std::string plText = Fixed2(1e-8 + pl);
    grid_.SetCell(totalRow, PlColumn(), plText.c_str(), c);
    if (mode_ == 0) {
        // The funds get the very text shown in the total row, and are updated before CalcRiskRatio
        // runs.
        session_.funds.Update([&](CFundsRes& f) { f.col[CFundsRes::COL_SPOT_FLOATING] = plText; });
        CalcRiskRatio(host_);
    }
}

// The old row references may stay in rowsBySymbol_, because a false indexed_ forces a rebuild
// before they are used.
void CSpotPositionRows::Clear() {
    grid_.Clear();
    summed_ = false;
    indexed_ = false;
    floatingBySymbol_.clear();
}

void CSpotPositionRows::SelectedPosition(int row, std::string& symbol, int& isBuy, std::string& quantity) const {
    // The outputs are reset before the range check, so a caller reusing its strings never keeps an
    // earlier selection when row is -1 or past the end.
    symbol.clear();
    quantity.clear();
    isBuy = 1;
    if (row < 0 || row >= grid_.RowCount()) return;
    symbol = grid_.Text(row, 9);
    quantity = grid_.Text(row, 12);
    isBuy = MbsICompare(grid_.Text(row, 10).c_str(), "买") == 0 ? 1 : 0;
}

}  // namespace trade
