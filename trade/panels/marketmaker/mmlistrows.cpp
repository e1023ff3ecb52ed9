/*
 * Turns the session's order records and the incoming quote blocks into list cells. Fill rebuilds
 * the grid from the records, sorts it and appends the totals row; after that ApplyQuoteBlock
 * writes new prices into the symbol map and refreshes the rows of the symbols that moved. An index
 * of the rows, read back from the grid's own texts, links a symbol code to its rows and is rebuilt
 * when a row no longer matches. On the positions list both paths end in StoreFloatingTotal, which
 * puts the total into the session's funds and then runs onTotalStored. Where both locks are
 * needed, the symbol map's lock is taken before the list's own.
 */
#include "mmlistrows.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "accountrisk.h"
#include "mmorders.h"
#include "quoterecords.h"
#include "sessionhelpers.h"
#include "tradehelpers.h"
#include "tradesession.h"

namespace trade {

namespace {

std::string Fixed2(double v) {
    char buf[64];
    snprintf(buf, sizeof buf, "%.02f", v);
    return buf;
}

double Num(const std::string& s) { return atof(s.c_str()); }

// The symbol's spread offsets in ticks, tags 8077 and 8078.
const int kSpreadSell = 27, kSpreadBuy = 28;

// Zero, negative and non-numeric texts all give a blank cell, so a price that is not set does not
// show as 0.
std::string PriceOrBlank(const std::string& text, int decimals) {
    const double v = Num(text);
    return v > 1e-8 ? FormatPriceText(v, decimals) : std::string();
}

}  // namespace

// Returns a reference into rec, or to a shared empty string for an unknown tag, so the result must
// not be used after rec is gone.
const std::string& OrderField(const CFindOrderRes& rec, int tag) {
    static const std::string empty;
    for (size_t k = 0; k < CFindOrderRes::kColumns; ++k)
        if (CFindOrderRes::kTags[k] == tag) return rec.col[k];
    return empty;
}

std::string MmSideText(const std::string& side, const ITradeTexts& texts) {
    return texts.GetText(side == "S" || side == "s" ? 1033 : 1034);
}

std::string MmPendingStatusText(const std::string& status, const ITradeTexts& texts) {
    if (status.empty()) return "";
    switch (status[0]) {
    case '1': return texts.GetText(1104);
    case '2': return texts.GetText(1106);
    case '3': return texts.GetText(1107);
    case '4': return texts.GetText(1140);
    default: return "";
    }
}

// A type of any length but one gives an empty text. A nonzero tradeMode folds '4' into the text of
// '3' and '6' into that of '5'.
std::string MmOrderTypeText(const std::string& type, int tradeMode, const ITradeTexts& texts) {
    if (type.size() != 1) return "";
    switch (type[0]) {
    case '1': return texts.GetText(1034);
    case '2': return texts.GetText(1033);
    case '3': return texts.GetText(1141);
    case '4': return texts.GetText(tradeMode != 0 ? 1141 : 1142);
    case '5': return texts.GetText(1143);
    case '6': return texts.GetText(tradeMode != 0 ? 1143 : 1144);
    default: return "";
    }
}

// The test is made on the rounded text, not on the value: -0.004 prints as "-0.00", reads back as
// zero and becomes "0.00", while -0.006 stays "-0.01".
std::string FloatingProfitText(double value) {
    std::string text = Fixed2(value);
    const double shown = Num(text);
    if (shown > -1e-8 && shown < 1e-8) text = "0.00";
    return text;
}

// The order here must match the cells FillRow writes, since other methods address cells by fixed
// index: 3 quantity, 4 code, 7 opening price, 13 floating profit on the positions list. With
// showCost off, columns 11 and 12 get width 0 instead of being left out, so these indexes hold.
std::vector<SMmColumn> MmListColumns(int kind, const SMmListSwitches& sw, const ITradeTexts& texts) {
    auto T = [&](int id) { return texts.GetText(id); };
    std::vector<SMmColumn> c = {{T(1000), 100, false}, {T(1001), 200, false}, {T(1003), 60, false},
                                {T(1004), 60, true},   {T(1005), 100, false}, {"商品名称", 120, false}};
    if (kind == MM_LIST_POSITIONS) {
        const int cost = sw.showCost ? 100 : 0;
        c.insert(c.end(), {{T(1114), 100, true}, {T(1113), 80, true}, {T(1007), 80, true}, {T(1008), 80, true},
                           {T(1009), 80, true}, {T(1010), cost, true}, {T(1011), cost, true}, {T(1012), 100, true}});
    } else {
        c.insert(c.end(), {{T(1115), 100, true}, {T(1007), 80, true}, {T(1008), 80, true}, {T(1009), 80, true},
                           {T(1014), 120, false}, {T(1015), 200, false}, {T(1116), 120, false}});
    }
    if (sw.orderMargin == 1) c.push_back({T(1048), 100, true});
    c.push_back({T(1013), 160, false});
    return c;
}

COrderListRows::COrderListRows(int kind, CTradeSession& s, const ITradeTexts& texts, CHostAttributes& host,
                               ISpotGrid& grid)
    : onTotalStored([&host] { CalcRiskRatio(host); }), kind_(kind), session_(s), texts_(texts), host_(host),
      grid_(grid) {}

// Each put writes the next cell from column 1 on, so adding or dropping one shifts all that
// follow. The empty put holds the place of the live price, column 10 for positions and 9 for
// pending orders, which UpdateRow fills.
void COrderListRows::FillRow(const CFindOrderRes& rec, int row, int decimals) {
    auto F = [&](int tag) -> const std::string& { return OrderField(rec, tag); };
    const bool positions = kind_ == MM_LIST_POSITIONS;
    grid_.InsertRow(row, F(8098).c_str(), 0);
    int c = 1;
    auto put = [&](const std::string& text) { grid_.SetCell(row, c++, text.c_str(), 0); };
    put(F(positions ? 60 : 8060));
    put(MmSideText(F(54), texts_));
    put(Fixed2(Num(F(14))));
    put(F(55));
    put(session_.GetSymbolName(F(55)));
    if (positions) {
        put(FormatPriceText(Num(F(8134)), decimals));
        put(FormatPriceText(Num(F(8052)), decimals));
        put(PriceOrBlank(F(8025), decimals));
        put(PriceOrBlank(F(99), decimals));
        put("");
        put(Fixed2(Num(F(9097)) + Num(F(8089))));
        put(Fixed2(Num(F(8053))));
        put(Fixed2(Num(F(8099))));
    } else {
        put(FormatPriceText(Num(F(8102)), decimals));
        put(PriceOrBlank(F(8025), decimals));
        put(PriceOrBlank(F(99), decimals));
        put("");
        put(MmPendingStatusText(F(39), texts_));
        put(F(8101).empty() ? texts_.GetText(2072) : F(8101));
        put(MmOrderTypeText(F(8028), switches.tradeMode, texts_));
    }
    // Must follow the same switch as MmListColumns, or the last text lands under the wrong title.
    if (switches.orderMargin == 1) put(FormatPriceText(Num(F(8055)), 2));
    put(F(58));
}

void COrderListRows::Fill() {
    grid_.Clear();
    indexed_ = false;
    sellText_ = texts_.GetText(1033);
    const bool positions = kind_ == MM_LIST_POSITIONS;
    // The sums start at 1e-8, far below the two decimals shown, so empty lists still print "0.00".
    double quantity = 1e-8, cost = 1e-8, fee = 1e-8, floating = 1e-8;
    std::vector<CFindOrderRes> rows;
    session_.CopyMmOrders(positions ? MM_OPEN_POSITIONS : MM_PENDING, rows);
    for (const CFindOrderRes& rec : rows) {
        // Held for the whole pass because p points into the symbol map. A record whose symbol is
        // unknown gets no row and is left out of the totals too.
        CSessionGuard g(session_.mmSymbolsLock);
        const CSymbolParam* p = session_.mmSymbols.Lookup(OrderField(rec, 55));
        if (!p) continue;
        const int row = grid_.RowCount();
        FillRow(rec, row, p->decimals);
        // The row's live price: the same as the symbol's other rows already show.
        if (p->liveQuote[1] > 1e-8 && p->liveQuote[2] > 1e-8) {
            // A temporary reference: UpdateRow needs just the row, side, opening price and
            // quantity, so number and code stay empty. Column 7 is the opening price on the
            // positions list only; for pending orders UpdateRow returns before using it.
            SRowRef ref{row, "", "", grid_.CellEquals(row, 2, sellText_), Num(grid_.Text(row, 7)),
                        Num(grid_.Text(row, 3)), 0};
            UpdateRow(ref, *p, Num(p->col[CSymbolParam::COL_CONTRACT]));
        }
        quantity += Num(OrderField(rec, 14));
        cost += Num(OrderField(rec, 9097)) + Num(OrderField(rec, 8089));
        fee += Num(OrderField(rec, 8053));
    }
    const int n = grid_.RowCount();
    if (positions)
        for (int r = 0; r < n; ++r)
            if (!grid_.CellEquals(r, 0, total.text)) floating += Num(grid_.Text(r, 13));
    // Sorting comes before the totals row is inserted, which keeps that row last. It also moves
    // rows, so the index is left unbuilt until the next quote needs it.
    grid_.SortFirstColumnDescending();
    totalRow_ = n;
    grid_.InsertRow(n, total.text.c_str(), total.colour);
    grid_.SetCell(n, 3, Fixed2(quantity).c_str(), total.colour);
    if (!positions) return;
    grid_.SetCell(n, 11, Fixed2(cost).c_str(), total.colour);
    grid_.SetCell(n, 12, Fixed2(fee).c_str(), total.colour);
    StoreFloatingTotal(floating);
}

void COrderListRows::StoreFloatingTotal(double totalValue) {
    const std::string text = Fixed2(totalValue);
    const int row = TotalRow();
    if (row >= 0) grid_.SetCell(row, 13, text.c_str(), total.colour);
    session_.funds.Update([&](CFundsRes& f) { f.col[CFundsRes::COL_MM_FLOATING] = text; });
    if (onTotalStored) onTotalStored();
}

// The remembered index is checked against the cell text first, because a sort may have moved the
// totals row; the search then runs from the bottom. An empty grid gives -1.
int COrderListRows::TotalRow() const {
    const int n = grid_.RowCount();
    if (n == 0) return -1;
    if (totalRow_ >= 0 && totalRow_ < n && grid_.CellEquals(totalRow_, 0, total.text)) return totalRow_;
    for (int r = n - 1; r >= 0; --r)
        if (grid_.CellEquals(r, 0, total.text)) return r;
    return 0;
}

bool COrderListRows::StillThere(const SRowRef& r) const {
    return r.row < grid_.RowCount() && grid_.CellEquals(r.row, 0, r.number) && grid_.CellEquals(r.row, 4, r.code);
}

// Takes everything from the cells, including the profit already shown, so rows whose symbol does
// not move keep their share of the total. The totals row is left out, or its sum would be counted
// a second time.
void COrderListRows::IndexRows() {
    refs_.clear();
    rowsBySymbol_.clear();
    sellText_ = texts_.GetText(1033);
    const int n = grid_.RowCount();
    for (int r = 0; r < n; ++r) {
        if (grid_.CellEquals(r, 0, total.text)) continue;
        SRowRef ref{r, grid_.Text(r, 0), grid_.Text(r, 4), grid_.CellEquals(r, 2, sellText_),
                    Num(grid_.Text(r, 7)), Num(grid_.Text(r, 3)), 0};
        if (kind_ == MM_LIST_POSITIONS) ref.profit = Num(grid_.Text(r, 13));
        rowsBySymbol_[ref.code].push_back(refs_.size());
        refs_.push_back(std::move(ref));
    }
    indexed_ = true;
}

// A sell row is valued at liveQuote[1], any other at liveQuote[2]. A sell opened at 100 with a
// live price of 98, quantity 2 and size 10 gives -(98 - 100) * 2 * 10 = 40.
void COrderListRows::UpdateRow(SRowRef& ref, const CSymbolParam& p, double size) {
    const double live = ref.sell ? p.liveQuote[1] : p.liveQuote[2];
    const std::string price = FormatPriceText(live, p.decimals);
    const int column = kind_ == MM_LIST_POSITIONS ? 10 : 9;
    uint32_t colour = 0;
    GetCompareColor(host_, colour, price.c_str(), grid_.Text(ref.row, column).c_str());
    grid_.SetCell(ref.row, column, price.c_str(), colour);
    if (kind_ != MM_LIST_POSITIONS) return;
    const double value = ref.sell ? -(p.liveQuote[1] - ref.open) * ref.qty * size
                                  : (p.liveQuote[2] - ref.open) * ref.qty * size;
    const std::string text = FloatingProfitText(value);
    GetSignColor(value, host_, colour);
    grid_.SetCell(ref.row, 13, text.c_str(), colour);
    // Taken from the rounded text, so the total is the sum of the profits as shown.
    ref.profit = Num(text);
}

void COrderListRows::UpdateSymbolRows(const std::string& code) {
    // ApplyQuoteBlock calls this with the same lock already held, so the lock has to allow a
    // second entry by the same thread.
    CSessionGuard g(session_.mmSymbolsLock);
    const CSymbolParam* p = session_.mmSymbols.Lookup(code);
    if (!p || !(p->liveQuote[1] > 1e-8) || !(p->liveQuote[2] > 1e-8) || grid_.RowCount() == 0) return;
    if (!indexed_) IndexRows();
    auto it = rowsBySymbol_.find(code);
    if (it == rowsBySymbol_.end()) return;
    for (size_t i : it->second)
        if (!StillThere(refs_[i])) {
            // One stale row means the grid was reordered, so the whole index is rebuilt. That
            // destroys the vector being looped over; hence the fresh lookup and the break.
            IndexRows();
            it = rowsBySymbol_.find(code);
            if (it == rowsBySymbol_.end()) return;
            break;
        }
    const double size = Num(p->col[CSymbolParam::COL_CONTRACT]);
    for (size_t i : it->second) UpdateRow(refs_[i], *p, size);
}

std::vector<std::string> ApplyMmQuoteRecords(CTradeSession& s, const void* data, size_t bytes) {
    std::vector<std::string> moved;
    // Whole records only: with 24-byte records, 50 bytes give two and the last 2 bytes are
    // ignored.
    const size_t records = bytes / kMmQuoteRecordSize;
    if (!data) return moved;
    const unsigned char* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < records; ++i, p += kMmQuoteRecordSize) {
        const uint32_t u = QuoteRecordU32(p, 12);
        // A zero price leaves the symbol's last live values standing.
        if (u == 0) continue;
        std::string code = QuoteRecordCode(p, kMmQuoteCodeBytes);
        CSymbolParam* sym = s.mmSymbols.Lookup(code);
        if (!sym) continue;
        // The raw price and both spreads count in price units. With a price of 1000, a unit of 0.5
        // and spreads of -3 and 5, the three quotes become 500, 498.5 and 502.5.
        const double step = Num(sym->col[CSymbolParam::COL_PRICE_UNIT]);
        // Spread offsets may be negative: added as numbers, never wrapped round the unsigned price.
        sym->liveQuote[0] = u * step;
        sym->liveQuote[1] = (static_cast<double>(u) + atol(sym->col[kSpreadSell].c_str())) * step;
        sym->liveQuote[2] = (static_cast<double>(u) + atol(sym->col[kSpreadBuy].c_str())) * step;
        sym->liveInt[0] = static_cast<int32_t>(QuoteRecordU32(p, 16));
        sym->liveInt[1] = static_cast<int32_t>(QuoteRecordU32(p, 20));
        moved.push_back(std::move(code));
    }
    return moved;
}

void COrderListRows::ApplyQuoteBlock(const void* data, size_t bytes) {
    CSessionGuard map(session_.mmSymbolsLock);
    CSessionGuard list(lock_);
    // An empty list returns before the map is touched, so callers that need the prices regardless
    // must call ApplyMmQuoteRecords themselves, as the panel does.
    if (grid_.RowCount() == 0 || bytes < kMmQuoteRecordSize || !data) return;
    // The whole block is in the map before the first row is redrawn. A symbol occurring twice is
    // redrawn twice, both times with its last price.
    for (const std::string& code : ApplyMmQuoteRecords(session_, data, bytes)) UpdateSymbolRows(code);
    if (kind_ != MM_LIST_POSITIONS) return;
    if (!indexed_) IndexRows();
    double floating = 1e-8;
    for (const SRowRef& r : refs_) floating += r.profit;
    StoreFloatingTotal(floating);
}

// Drops the index together with the rows; the floating total stored in the session is not changed.
void COrderListRows::Clear() {
    CSessionGuard list(lock_);
    grid_.Clear();
    indexed_ = false;
    refs_.clear();
    rowsBySymbol_.clear();
    totalRow_ = -1;
}

}  // namespace trade
