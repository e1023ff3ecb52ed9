/*
 * Checks a ticket's inputs, builds the record it sends and composes the texts shown around it. The
 * fill functions repeat none of the refusal checks, so a caller has to refuse first and fill
 * afterwards. Both fills start from FillCommon, then set the columns that depend on the side and
 * on market or limit, and leave the column of a switched-off stop, profit or deviation as the new
 * record has it. The confirmation rows are worked out separately from the same inputs and quote,
 * and nothing is kept between calls.
 */
#include "mmorderfill.h"

#include <cstdio>
#include <cstdlib>

#include "lotlist.h"

namespace trade {

namespace {

const char kBuy[] = "买入";
const char kSell[] = "卖出";

std::string SixDecimals(double v) {
    // "%f" writes the largest double with over 300 digits, so a buffer sized for ordinary prices
    // could cut it short.
    char buf[512];
    std::snprintf(buf, sizeof buf, "%f", v);
    return buf;
}

std::string Validity(int defaultOrderDate) { return defaultOrderDate != 0 ? "3" : "2"; }

// Fields every ticket fills alike.
void FillCommon(COrderMm& o, const std::string& account, const std::string& symbol, const std::string& lots,
                int defaultOrderDate) {
    o.col[COrderMm::F_ACCOUNT] = account;
    o.col[COrderMm::F_SYMBOL] = symbol;
    o.col[COrderMm::F_LOTS] = lots;
    o.col[COrderMm::F_ARCHIVE] = "1";
    o.col[COrderMm::F_VALIDITY] = Validity(defaultOrderDate);
    o.col[COrderMm::F_OPERATION] = "1";
}

}  // namespace

namespace {
int SendRefusal(const std::string& symbol, const std::string& lots, double minimum, double step,
                const std::string& noLotsText) {
    if (symbol.empty()) return 1148;
    // The placeholder has to be caught before atof, which would turn a text without digits into 0
    // lots.
    if (lots.empty() || lots == noLotsText) return 1163;
    if (!LotsOnStep(atof(lots.c_str()), minimum, step)) return 1164;
    return 0;
}
}  // namespace

int OpenOrderRefusal(const SOpenTicketOrder& in, const SMmTerms& t, const std::string& noLotsText) {
    // Tested ahead of SendRefusal, which looks at the symbol first: a ticket lacking both symbol
    // and lots is refused with 1163, not 1148.
    if (in.lots.empty()) return 1163;
    if (in.limit) {
        // An empty price parses as 0 and is refused here; the negated comparison refuses NaN as
        // well.
        if (!(atof(WithoutCommas(in.price).c_str()) > 0.00000001)) return 1171;
    } else {
        const double stop = atof(in.stopLoss.c_str()), profit = atof(in.takeProfit.c_str());
        // Equal values pass, so two empty fields (0 and 0) do not block a market order.
        if (in.buy ? stop > profit : stop < profit) return 1170;
    }
    return SendRefusal(in.symbol, in.lots, in.limit ? t.minLimit : t.minMarket, t.step, noLotsText);
}

int CloseOrderRefusal(const SCloseTicketOrder& in, const SMmTerms& t, const std::string& noLotsText) {
    if (in.lots.empty()) return 1163;
    return SendRefusal(in.symbol, in.lots, t.minMarket, t.step, noLotsText);
}

namespace {
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    // The search resumes behind the inserted text, so the loop ends even if the replacement
    // contains the searched text.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}
}  // namespace

SCloseDocument CloseDocumentChange(const std::string& details, bool sellPosition, bool limit) {
    SCloseDocument d;
    d.selling = limit ? sellPosition : !sellPosition;
    // Only the opposite side's word is replaced: details that already name the right side stay as
    // they are, and a repeated call changes nothing more.
    d.details = d.selling ? ReplaceAll(details, kBuy, kSell) : ReplaceAll(details, kSell, kBuy);
    if (d.selling) {
        d.stopSign = ">";
        d.profitSign = "<";
    }
    return d;
}

COrderMm FillOpenOrder(const SOpenTicketOrder& in, const SMmTerms& t, const SMmQuote& q) {
    COrderMm o;
    FillCommon(o, in.account, in.symbol, in.lots, in.defaultOrderDate);
    // The commas must go before atof sees the text: it would read "1,234.5" as 1, and
    // LimitTradeType would compare that with the quote.
    const std::string price = WithoutCommas(in.price);
    o.col[COrderMm::F_FLAG] = "1";
    o.col[COrderMm::F_TYPE] = "1";
    if (in.takeProfitOn) o.col[COrderMm::F_TAKE_PROFIT] = WithoutCommas(in.takeProfit);
    if (in.stopLossOn) o.col[COrderMm::F_STOP_LOSS] = WithoutCommas(in.stopLoss);
    o.col[COrderMm::F_DOC_TYPE] = in.limit ? "2" : "1";
    if (!in.limit && in.deviationOn) o.col[COrderMm::F_DEVIATION] = in.deviation;
    o.col[COrderMm::F_PRICE] = price;
    if (in.limit) {
        o.col[COrderMm::F_CLIENT_QUOTE] = SixDecimals(q.pB);
        o.col[COrderMm::F_TRADE_TYPE] = LimitTradeType(t, q, in.buy, atof(price.c_str()));
    } else {
        // The quote can move while the confirmation is up, so a confirmed order carries the price
        // text the trader accepted and only an unconfirmed one takes the side's current price.
        o.col[COrderMm::F_CLIENT_QUOTE] = in.confirmed ? in.confirmedPrice : SixDecimals(in.buy ? q.pA : q.pB);
        o.col[COrderMm::F_TRADE_TYPE] = in.buy ? "1" : "2";
    }
    o.col[COrderMm::F_SIDE] = in.buy ? "b" : "s";
    o.col[COrderMm::F_REVERSE_LOTS] = "0";
    return o;
}

COrderMm FillCloseOrder(const SCloseTicketOrder& in, const SMmTerms& t, const SMmQuote& q) {
    COrderMm o;
    FillCommon(o, in.account, in.symbol, in.lots, in.defaultOrderDate);
    o.col[COrderMm::F_FLAG] = in.limit ? "3" : "1";
    o.col[COrderMm::F_TYPE] = in.limit ? "1" : "2";
    // Without a positive order number the column is left untouched rather than filled with "0".
    if (in.orderNo > 0) o.col[COrderMm::F_ORDER_NO] = std::to_string(in.orderNo);
    if (in.takeProfitOn) o.col[COrderMm::F_TAKE_PROFIT] = WithoutCommas(in.takeProfit);
    if (in.stopLossOn) o.col[COrderMm::F_STOP_LOSS] = WithoutCommas(in.stopLoss);
    o.col[COrderMm::F_DOC_TYPE] = in.limit ? "1" : "";
    if (in.deviationOn) o.col[COrderMm::F_DEVIATION] = in.deviation;
    // The side opposite to the displayed price, as close orders carry it.
    const std::string price = FormatPriceOrBlank(in.selling ? q.pA : q.pB, t.decimals);
    o.col[COrderMm::F_PRICE] = price;
    o.col[COrderMm::F_CLIENT_QUOTE] = price;
    if (in.limit) {
        // Fixed by the side alone; unlike an open limit order, no price is compared with the quote
        // here.
        o.col[COrderMm::F_TRADE_TYPE] = in.selling ? "5" : "3";
        o.col[COrderMm::F_SIDE] = in.selling ? "s" : "b";
    } else {
        o.col[COrderMm::F_TRADE_TYPE] = "2";
    }
    // Reverse lots count only with the switch on and a text present; either one missing sends "0",
    // the value an open order carries.
    o.col[COrderMm::F_REVERSE_LOTS] = in.reverseOn && !in.reverseLots.empty() ? in.reverseLots : "0";
    return o;
}

namespace {
// The rows both tickets fill: the deal's side and the price the ticket displays.
SOrderCheckRows CheckRows(const std::string& symbol, const std::string& lots, bool sells, double price,
                          int decimals) {
    // The margin row is set by neither ticket, and the stop rows only by the open ticket after
    // this returns.
    SOrderCheckRows r;
    r.symbol = symbol;
    r.quantity = lots;
    r.type = sells ? kSell : kBuy;
    r.price = FormatPriceOrBlank(price, decimals);
    return r;
}
}  // namespace

SOrderCheckRows OpenOrderCheck(const SOpenTicketOrder& in, const SMmTerms& t, const SMmQuote& q) {
    // CheckRows takes a "sells" flag, hence the negated buy; the price is the one an unconfirmed
    // market order would carry as its client quote.
    SOrderCheckRows r = CheckRows(in.symbol, in.lots, !in.buy, in.buy ? q.pA : q.pB, t.decimals);
    if (in.takeProfitOn) r.takeProfit = in.takeProfit;
    if (in.stopLossOn) r.stopLoss = in.stopLoss;
    return r;
}

SOrderCheckRows CloseOrderCheck(const SCloseTicketOrder& in, const SMmTerms& t, const SMmQuote& q) {
    return CheckRows(in.symbol, in.lots, in.selling, in.selling ? q.pB : q.pA, t.decimals);
}

std::string ComposeOrderNotice(const COrderRes& result, int decimals, const std::string& text1177,
                               const std::string& text1005, const std::string& text1099) {
    const std::string& no = result.col[COrderRes::COL_ORDER_NO];
    if (no.empty() || no == "0") return std::string();
    const std::string& symbol = result.col[COrderRes::COL_SYMBOL];
    const double price = atof(result.col[COrderRes::COL_PRICE].c_str());
    std::string out = text1177 + " " + no + " " + text1005 + ":" + symbol + " ";
    // A missing or zero price parses to 0 and drops this part, leaving the notice with the order
    // number and symbol.
    if (price > 0.00000001) out += text1099 + ":" + FormatPriceOrBlank(price, decimals);
    return out;
}

}  // namespace trade
