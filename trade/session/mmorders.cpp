/*
 * Builds the market-maker requests and folds their replies into the session's four order lists and
 * each symbol's open quantities. A reply is read into rows before the locks are taken; one applier
 * then takes the rows in turn and decides by status and kind which lists lose the order and which
 * one gains it. A full order reply first empties positions, pending orders and quantities, while
 * an order's own reply is applied on top of them. History and symbol replies bypass the applier.
 */
#include "mmorders.h"

#include <cstdlib>

#include "fundmessages.h"
#include "replyrows.h"
#include "sessionhelpers.h"
#include "trademsgtype.h"
#include "traderequest.h"
#include "tradesession.h"

namespace trade {

namespace {

using Row = CFindOrderRes;
// The last three are bare column indexes: 42 picks the branch in Apply, and 43 is added to 41
// there for kind 2.
const size_t kOrderNo = Row::COL_ORDER_NO, kSymbol = Row::COL_SYMBOL, kSide = Row::COL_SIDE,
             kOrderQty = Row::COL_QUANTITY, kOpenQty = Row::COL_OPEN_QUANTITY, kStatus = Row::COL_STATUS,
             kAmount = 41, kKind = 42, kAddend = 43;

bool IsBuy(const std::string& side) { return side.size() == 1 && (side[0] == 'B' || side[0] == 'b'); }
bool Starts(const std::string& text, char c) { return !text.empty() && text[0] == c; }

// Runs under mmSymbolsLock and mmOrdersLock, both held by the caller.
class CRowApplier {
public:
    explicit CRowApplier(CTradeSession& s) : s_(s) {}

    // Each branch removes the order from the pending list and from its target list before it
    // appends the row, so a repeated reply does not duplicate an order.
    void Apply(Row& row) {
        const std::string& st = row.col[kStatus];
        const std::string& kind = row.col[kKind];
        // Such a row changes no list, though ApplyRowsLocked may already have put its order number
        // in orderResult.
        if (st.empty() || kind.empty()) return;
        auto& lists = s_.mmOrders;
        const std::string orderNo = row.col[kOrderNo];
        if (Starts(st, '2') && Starts(kind, '1')) {
            RemoveAll(lists[MM_PENDING], orderNo);
            // The old position goes before the new one is stored, or the new row would be removed
            // as well. With 2 buy lots held and 1.5 in the row, buyLots changes by -2 and then
            // +1.5, a net -0.5.
            if (ClosePositions(orderNo, row.col[kSymbol])) positionReplaced_ = true;
            AddOpen(row.col[kSymbol], row.col[kSide], atof(row.col[kOpenQty].c_str()));
            lists[MM_OPEN_POSITIONS].push_back(row);
        } else if (Starts(kind, '2')) {
            if (!positionReplaced_) ClosePositions(orderNo, row.col[kSymbol]);
            RemoveAll(lists[MM_PENDING], orderNo);
            RemoveAll(lists[MM_CLOSED], orderNo);
            // The stored amount is the sum of two columns, for example 12.5 and -0.75 give 11.75;
            // atof reads an empty text as 0.
            row.col[kAmount] = FormatPriceText(atof(row.col[kAmount].c_str()) + atof(row.col[kAddend].c_str()), 2);
            lists[MM_CLOSED].push_back(row);
        } else if (Starts(kind, '3')) {
            if (!positionReplaced_) ClosePositions(orderNo, row.col[kSymbol]);
            RemoveAll(lists[MM_PENDING], orderNo);
            RemoveAll(lists[MM_KIND3], orderNo);
            lists[MM_KIND3].push_back(row);
        } else {
            RemoveAll(lists[MM_PENDING], orderNo);
            if (Starts(st, '2') || Starts(st, '3')) {
                RemoveAll(lists[MM_CLOSED], orderNo);
                lists[MM_CLOSED].push_back(row);
            } else {
                // A pending order counts as open for its full quantity, whatever the reply gave;
                // the symbol's quantities are not touched.
                row.col[kOpenQty] = row.col[kOrderQty];
                lists[MM_PENDING].push_back(row);
            }
        }
    }

private:
    // Compacts in place and keeps the order: removing A from A, B, A, C moves B and C to the front
    // and cuts the list to 2.
    static void RemoveAll(std::vector<Row>& list, const std::string& orderNo) {
        size_t w = 0;
        for (size_t r = 0; r < list.size(); ++r)
            if (list[r].col[kOrderNo] != orderNo) {
                if (w != r) list[w] = std::move(list[r]);
                ++w;
            }
        list.resize(w);
    }
    // Removes the open positions of the order, taking their quantities off the symbol the new
    // row names (on each position's own side). True when one was removed.
    bool ClosePositions(const std::string& orderNo, const std::string& symbol) {
        std::vector<Row>& open = s_.mmOrders[MM_OPEN_POSITIONS];
        bool any = false;
        size_t w = 0;
        for (size_t r = 0; r < open.size(); ++r) {
            if (open[r].col[kOrderNo] == orderNo) {
                AddOpen(symbol, open[r].col[kSide], -atof(open[r].col[kOpenQty].c_str()));
                any = true;
                continue;
            }
            if (w != r) open[w] = std::move(open[r]);
            ++w;
        }
        open.resize(w);
        return any;
    }
    void AddOpen(const std::string& symbol, const std::string& side, double lots) {
        // An unknown symbol is skipped here, yet its order row still enters the lists.
        CSymbolParam* p = s_.mmSymbols.Lookup(symbol);
        if (!p) return;
        (IsBuy(side) ? p->buyLots : p->sellLots) += lots;
    }

    CTradeSession& s_;
    // Set when a row replaced a held position and kept for the rest of the reply: later rows of
    // kind 2 or 3 then leave the positions alone, so a remainder just stored under the same order
    // number is not removed again.
    bool positionReplaced_ = false;
};

std::vector<Row> ReadOrderRows(const FixReply& reply, size_t lastColumn) {
    // Column 0 is not read. A limit of 44 stops short of columns 45 to 49, which are read only
    // when the reply has tag 8141.
    SColumnSubset<52> cols(Row::kTags, 1, lastColumn);
    if (!reply.Has(8141))
        for (size_t c = 45; c <= 49; ++c) cols.tags[c] = 0;
    return ReadRecords<Row>(reply, cols.tags);
}

// The rows, with both locks held in the one order.
void ApplyRowsLocked(CTradeSession& s, std::vector<Row>& rows) {
    // The latest row's order number and symbol are what the tickets read.
    if (!rows.empty()) {
        s.orderResult.Update([&](COrderRes& r) {
            r.col[COrderRes::COL_ORDER_NO] = rows.back().col[kOrderNo];
            r.col[COrderRes::COL_SYMBOL] = rows.back().col[kSymbol];
            return 0;
        });
    }
    CRowApplier applier(s);
    for (Row& row : rows) applier.Apply(row);
    static const char* const kNames[4] = {"mmOrders[0]", "mmOrders[1]", "mmOrders[2]", "mmOrders[3]"};
    for (int k = 0; k < 4; ++k)
        if (TrimOldestRows(s.mmOrders[k], kMaxListRows) && !s.mmOrdersBounded[k]) {
            s.mmOrdersBounded[k] = true;
            LogListBounded(kNames[k], kMaxListRows);
        }
}

}  // namespace

bool BuildCreateOrder(const CTradeSession& s, const COrderMm& o, IRequestSigner* signer, std::string& out) {
    using O = COrderMm;
    // Entry k sends column k, so the table must stay in step with the F_ constants: entry 3 is tag
    // 37 for F_ORDER_NO, entry 16 is tag 54 for F_SIDE.
    static const struct { int tag; const char* label; } kFields[20] = {
        {1, "账户ID"}, {5, "下单标志"}, {77, "下单类型"}, {37, "订单号"}, {55, "1005"}, {38, "手数"},
        {99, "止盈价"}, {8025, "止损价"}, {40, "单据类型"}, {8026, "允许偏离点差"}, {44, "委托价格"},
        {8027, "客户端报价"}, {8028, "交易类型"}, {8029, "归档"}, {8030, "效力类型"}, {432, "截止日期时间"},
        {54, "买卖方向"}, {8031, "操作类型"}, {58, "备注"}, {8132, "反手建仓手数"},
    };
    std::vector<STagField> f;
    for (size_t k = 0; k < 20; ++k) AddFixField(kFields[k].label, f, kFields[k].tag, o.col[k]);
    // The signed text joins four columns without separators: account 1001, lots 2, quote 1.25 and
    // side B give 100121.25B. On failure out stays as it was.
    if (!AppendSignature(s, signer, o.col[O::F_ACCOUNT] + o.col[O::F_LOTS] + o.col[O::F_CLIENT_QUOTE] + o.col[O::F_SIDE],
                         f))
        return false;
    out = BuildRequest(s, TMT_MM_ORDER, f);
    return true;
}

std::string BuildMmOrdersQuery(const CTradeSession& s, const std::string& account) {
    return BuildRequest(s, TMT_MM_ORDERS, AccountFields(account));
}
std::string BuildOrderHistoryQuery(const CTradeSession& s, const std::string& account, const std::string& start,
                                   const std::string& end) {
    std::vector<STagField> f;
    AddFixField("账户ID", f, 1, account);
    AddFixField("开始时间", f, 8033, start);
    AddFixField("结束时间", f, 8034, end);
    return BuildRequest(s, TMT_ORDER_HISTORY, f);
}
std::string BuildMmSymbolsQuery(const CTradeSession& s, const std::string& account) {
    return BuildRequest(s, TMT_MM_SYMBOLS, AccountFields(account));
}
std::string BuildOrderStatusQuery(const CTradeSession& s) {
    return BuildRequest(s, TMT_ORDER_STATUS, std::vector<STagField>());
}

int CreateOrder(CTradeSession& s, const COrderMm& order, IRequestSigner* signer) {
    std::string msg;
    if (!BuildCreateOrder(s, order, signer, msg)) return -1;
    return s.SendRequest(std::move(msg));
}
int QueryMmOrders(CTradeSession& s, const std::string& a) { return s.SendRequest(BuildMmOrdersQuery(s, a)); }
int QueryOrderHistoryByPeriod(CTradeSession& s, const std::string& a, const std::string& start,
                              const std::string& end) {
    return s.SendRequest(BuildOrderHistoryQuery(s, a, start, end));
}
int QueryMmSymbols(CTradeSession& s, const std::string& a) { return s.SendRequest(BuildMmSymbolsQuery(s, a)); }
int QueryOrderStatus(CTradeSession& s) { return s.SendRequest(BuildOrderStatusQuery(s)); }

void ClearOrderHistory(CTradeSession& s) { s.ReplaceMmOrders(MM_CLOSED, {}); }

// Both locks are held for all rows, because one row can change a list and a symbol's quantities
// together.
void ApplyMmOrderRows(CTradeSession& s, const FixReply& reply) {
    std::vector<Row> rows = ReadOrderRows(reply, 49);
    CSessionGuard symbols(s.mmSymbolsLock);
    CSessionGuard orders(s.mmOrdersLock);
    ApplyRowsLocked(s, rows);
}

void ParseMmOrders(CTradeSession& s, const FixReply& reply) {
    std::vector<Row> rows = ReadOrderRows(reply, 49);
    // Declared outside the locked block so that the swapped-out rows are destroyed after both
    // locks are released.
    std::vector<Row> old[2];
    {
        CSessionGuard symbols(s.mmSymbolsLock);
        CSessionGuard orders(s.mmOrdersLock);
        s.mmOrders[MM_OPEN_POSITIONS].swap(old[0]);
        s.mmOrders[MM_PENDING].swap(old[1]);
        // Quantities restart at zero with the emptied position list; otherwise each refresh would
        // add the same lots again, 2 becoming 4.
        s.mmSymbols.ForEach([](const std::string&, CSymbolParam& p) { p.sellLots = p.buyLots = 0; });
        ApplyRowsLocked(s, rows);
    }
}

// Clearing first keeps the previous order's values from showing when a tag is missing. The rows
// are applied last, so the last row's order number, if there is one, replaces that of tag 37.
void ParseMmOrderReply(CTradeSession& s, const FixReply& reply) {
    s.orderResult.Update([&](COrderRes& r) {
        r.col[COrderRes::COL_ORDER_NO].clear();
        if (reply.Has(37)) r.col[COrderRes::COL_ORDER_NO].assign(reply.View(37, 0));
        r.col[COrderRes::COL_PRICE].clear();
        if (reply.Has(44)) r.col[COrderRes::COL_PRICE].assign(reply.View(44, 0));
        return 0;
    });
    ParseFunds(s, reply);
    ApplyMmOrderRows(s, reply);
}

void ParseOrderHistory(CTradeSession& s, const FixReply& reply) {
    std::vector<Row> rows = ReadOrderRows(reply, 44);
    s.ReplaceMmOrders(MM_CLOSED, std::move(rows));
}

// A row count of zero or less still reaches the replace, with an empty table.
void ParseMmSymbols(CTradeSession& s, const FixReply& reply) {
    long n = GetRowCount(reply);
    std::vector<CSymbolParam> rows(n > 0 ? static_cast<size_t>(n) : 0);
    if (!rows.empty()) {
        FixColumns cols(reply, CSymbolParam::kTags, CSymbolParam::kColumns);
        FixReply::Column c8091 = reply.GetColumn(8091), c8138 = reply.GetColumn(8138);
        const bool has8138 = reply.Has(8138);
        for (size_t i = 0; i < rows.size(); ++i) {
            CSymbolParam& p = rows[i];
            cols.Fill(i, p.col);
            p.text8091.assign(c8091.At(i));
            if (has8138) p.text8138.assign(c8138.At(i));
            p.attribute = "1";
            p.decimals = ComputePriceDecimals(p.col[CSymbolParam::COL_PRICE_UNIT]);
        }
    }
    s.ReplaceMmSymbols(std::move(rows));
}

}  // namespace trade
