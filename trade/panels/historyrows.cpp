/*
 * Converts order and fund log records into rows of display text, each list ending in a total row.
 * The builders read record fields by column number, format them for the matching list columns and
 * add up the amounts in the same pass. Symbol data and translated texts come in through the lookup
 * and texts arguments, so nothing here touches the session or a window.
 */
#include "historyrows.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "lotlist.h"

namespace trade {

namespace {

// Columns of CFindOrderRes the page reads.
enum {
    // These are indexes into the col array of a record, not positions in the displayed list.
    C_ORDER_NO = 3, C_SYMBOL = 5, C_ORDER_TYPE = 6, C_STOP_LOSS = 9, C_TAKE_PROFIT = 10,
    C_PENDING_TIME = 14, C_SIDE = 15, C_QUANTITY = 17, C_FILLED = 18, C_OPEN_TIME = 19,
    C_OPEN_PRICE = 20, C_ORDER_PRICE = 21, C_FEE = 23, C_STATUS = 25, C_REMARK = 28,
    C_REMARK2 = 29, C_CLOSE_QUANTITY = 33, C_CLOSE_PRICE = 34, C_CLOSE_TIME = 38,
    C_TRANSFER_PL = 39, C_PL = 41, C_OPEN_CLOSE = 42, C_EXPIRY = 44,
};

const int kSideSell = 1033, kSideBuy = 1034, kTotal = 1139;

std::string Fixed2(double v) {
    // The largest double prints with 309 digits before the point, so the buffer holds every value
    // with its sign and two decimals.
    char buf[512];
    std::snprintf(buf, sizeof buf, "%.02f", v);
    return buf;
}

std::string Bracketed(double v) { return "[" + Fixed2(v) + "]"; }

// An empty or non-numeric field gives 0, so it adds nothing to a sum.
double Num(const std::string& s) { return std::atof(s.c_str()); }

std::string UpperAscii(std::string s) {
    for (char& c : s) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    }
    return s;
}

}  // namespace

// Only the first character of each code counts. Status 2 is split further by openClose, where an
// unknown or empty code gives the general text; an unknown or empty status gives an empty string.
std::string OrderKindText(const std::string& status, const std::string& openClose,
                          const ITradeTexts& texts) {
    const char s = status.empty() ? '\0' : status[0];
    switch (s) {
    case '1': return "挂单";
    case '2': {
        const char k = openClose.empty() ? '\0' : openClose[0];
        if (k == '1') return "建仓";
        if (k == '2') return "平仓";
        if (k == '3') return "交割";
        return "其他";
    }
    case '3': return texts.GetText(1107);
    case '4': return texts.GetText(1140);
    default: return std::string();
    }
}

std::string FundLogTypeText(const std::string& code, const ITradeTexts& texts) {
    // An empty code or one longer than a character is shown as received, and so is a single
    // character that matches nothing below.
    if (code.size() != 1) return code;
    static const struct { char code; int id; } kIds[] = {
        {'1', 1054}, {'2', 1055}, {'3', 1053}, {'4', 1011}, {'5', 1010}, {'6', 1152},
        {'7', 1153}, {'8', 1154}, {'9', 1155}, {'A', 1235}, {'B', 1236}, {'C', 1237},
        {'D', 1238}, {'E', 1239}, {'F', 1240}, {'G', 1242}, {'H', 1251}, {'I', 1252},
        {'J', 2086}, {'K', 2087}, {'L', 2076}, {'M', 2077}, {'N', 2078}, {'O', 2079},
        {'P', 2080}, {'Q', 2081}, {'R', 2082},
    };
    for (const auto& k : kIds) {
        if (k.code == code[0]) return texts.GetText(k.id);
    }
    if (code == "a") return "交收保证金";
    if (code == "b") return "交收货款";
    if (code == "c") return "交收违约金";
    return code;
}

std::vector<SHistoryRow> BuildOrderHistoryRows(const std::vector<CFindOrderRes>& records,
                                               const HistorySymbolLookup& lookup,
                                               const ITradeTexts& texts) {
    std::vector<SHistoryRow> rows;
    // The sums start just above zero, so that a total of nothing still prints as 0.00.
    double sumQty = 1e-8, sumFilled = 1e-8, sumClose = 1e-8, sumTransfer = 1e-8, sumPl = 1e-8,
           sumFee = 1e-8;
    for (const CFindOrderRes& r : records) {
        SHistorySymbol sym;
        // An order whose symbol is not found is dropped before it reaches the rows or the sums.
        if (!lookup(r.col[C_SYMBOL], sym)) continue;
        const int d = sym.decimals;
        const double qty = Num(r.col[C_QUANTITY]), filled = Num(r.col[C_FILLED]);
        // With status 2, a quantity of 5 and 3 filled, the cells read [5.00] and [3.00], and
        // neither number enters its quantity sum. The order's closed quantity, profit and loss,
        // and fee are still added.
        const bool partial = qty != filled && !r.col[C_STATUS].empty() && r.col[C_STATUS][0] == '2';
        SHistoryRow row;
        std::vector<std::string>& c = row.cells;
        c.resize(22);
        c[0] = r.col[C_ORDER_NO];
        // Order type 2 shows its pending time in the order time column; other types repeat the
        // open time there.
        c[1] = r.col[C_ORDER_TYPE] == "2" ? r.col[C_PENDING_TIME] : r.col[C_OPEN_TIME];
        c[2] = texts.GetText(UpperAscii(r.col[C_SIDE]) == "S" ? kSideSell : kSideBuy);
        c[3] = partial ? Bracketed(qty) : Fixed2(qty);
        c[4] = r.col[C_SYMBOL];
        c[5] = sym.name;
        c[6] = r.col[C_OPEN_TIME];
        c[7] = partial ? Bracketed(filled) : Fixed2(filled);
        c[8] = FormatPriceOrBlank(Num(r.col[C_ORDER_PRICE]), d);
        c[9] = FormatPriceOrBlank(Num(r.col[C_OPEN_PRICE]), d);
        c[10] = r.col[C_CLOSE_TIME];
        c[11] = Fixed2(Num(r.col[C_CLOSE_QUANTITY]));
        c[12] = FormatPriceOrBlank(Num(r.col[C_CLOSE_PRICE]), d);
        c[13] = FormatPriceOrBlank(Num(r.col[C_STOP_LOSS]), d);
        c[14] = FormatPriceOrBlank(Num(r.col[C_TAKE_PROFIT]), d);
        c[15] = Fixed2(Num(r.col[C_TRANSFER_PL]));
        c[16] = Fixed2(Num(r.col[C_PL]));
        c[17] = Fixed2(Num(r.col[C_FEE]));
        c[18] = OrderKindText(r.col[C_STATUS], r.col[C_OPEN_CLOSE], texts);
        c[19] = r.col[C_EXPIRY];
        c[20] = r.col[C_REMARK];
        c[21] = r.col[C_REMARK2];
        // The row is moved away here, so the sums below read from the record and not from the
        // cells.
        rows.push_back(std::move(row));
        sumClose += Num(r.col[C_CLOSE_QUANTITY]);
        sumTransfer += Num(r.col[C_TRANSFER_PL]);
        sumPl += Num(r.col[C_PL]);
        sumFee += Num(r.col[C_FEE]);
        if (!partial) {
            sumQty += qty;
            sumFilled += filled;
        }
    }
    SHistoryRow total;
    total.total = true;
    // Cells without a sum stay empty, and ShowRows relies on that when it picks the total colour.
    // This row is added even when there are no orders.
    total.cells.resize(22);
    total.cells[0] = texts.GetText(kTotal);
    total.cells[3] = Fixed2(sumQty);
    total.cells[7] = Fixed2(sumFilled);
    total.cells[11] = Fixed2(sumClose);
    total.cells[15] = Fixed2(sumTransfer);
    total.cells[16] = Fixed2(sumPl);
    total.cells[17] = Fixed2(sumFee);
    rows.push_back(std::move(total));
    return rows;
}

std::vector<SHistoryRow> BuildFundLogRows(const std::vector<CFundsLogRes>& records,
                                          const ITradeTexts& texts) {
    // Columns of CFundsLogRes: 3 time (8057), 4 amount (8058), 5 balance (8059), 6 type (8031),
    // 8 remark (8115).
    std::vector<SHistoryRow> rows;
    // The small start value also hides rounding residue: 0.3 - 0.2 - 0.1 leaves a tiny negative
    // number that would print as -0.00, but with 1e-8 added it prints as 0.00.
    double sum = 1e-8;
    for (const CFundsLogRes& r : records) {
        SHistoryRow row;
        row.cells = {r.col[3], Fixed2(Num(r.col[4])), Fixed2(Num(r.col[5])),
                     FundLogTypeText(r.col[6], texts), r.col[8]};
        sum += Num(r.col[4]);
        rows.push_back(std::move(row));
    }
    SHistoryRow total;
    total.total = true;
    // The balance cell stays empty in the total row; only the amounts are added up.
    total.cells.resize(5);
    total.cells[0] = texts.GetText(kTotal);
    total.cells[1] = Fixed2(sum);
    rows.push_back(std::move(total));
    return rows;
}

}  // namespace trade
