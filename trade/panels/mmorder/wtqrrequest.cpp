/*
 * Turns a button of the order window and the window's contents into an order. WtqrButtonCodes
 * gives the codes on which the other steps depend: the refusal checks, the confirmation rows, the
 * expiry and finally FillWtqrOrder, which takes the text WtqrExpiryText has made. WtqrPreCheck
 * needs only the button and the contents. Choices such as side and pending type are recognised by
 * comparing window texts with those of the language file, so both must come from the same
 * language.
 */
#include "wtqrrequest.h"

#include <cstdio>
#include <cstdlib>

#include "lotlist.h"

namespace trade {

namespace {

const char kBuy[] = "买入", kSell[] = "卖出";

// A number as a quantity text (2 decimals), read back.
double AsQuantity(const std::string& text) { return atof(FormatPriceOrBlank(atof(text.c_str()), 2).c_str()); }

// For these buttons the pending type decides trade type and side; their entries in WtqrButtonCodes
// leave both blank until then.
bool FromPendingType(WTQR_BUTTON b) { return b == WB_PENDING || b == WB_CHANGE || b == WB_STOPS; }

}  // namespace

void PendingTypeCodes(const std::string& pendingType, const TextOf& text, std::string& trade, std::string& side) {
    if (pendingType == text(1141)) {
        trade = "3", side = "b";
    } else if (pendingType == text(1142)) {
        trade = "4", side = "b";
    } else if (pendingType == text(1143)) {
        trade = "5", side = "s";
    } else {
        trade = "6", side = "s";
    }
}

SWtqrCodes WtqrButtonCodes(WTQR_BUTTON button, const SWtqrMembers& m, const TextOf& text) {
    SWtqrCodes c;
    // The braces fill flag, type, document, trade and side by position, so the order of the
    // members in SWtqrCodes matters.
    switch (button) {
    case WB_BUY: c = {"1", "1", "1", "1", "b"}; break;
    case WB_SELL: c = {"1", "1", "1", "2", "s"}; break;
    case WB_PENDING: c = {"1", "1", "2", "", ""}; break;
    case WB_CHANGE: c = {"2", "1", "2", "", ""}; break;
    case WB_DELETE: c = {"4", "", "2", "0", ""}; break;
    case WB_STOPS: c = {"3", "1", "1", "", ""}; break;
    // The trade code names the side of the position being closed, not that of the closing deal:
    // "2" for a sell position.
    case WB_CLOSE: c = {"1", "2", "", m.sideText == text(1033) ? "2" : "1", ""}; break;
    }
    if (FromPendingType(button)) PendingTypeCodes(m.pendingType, text, c.trade, c.side);
    return c;
}

SWtqrRefusal WtqrPreCheck(WTQR_BUTTON button, const SWtqrMembers& m, const TextOf& text) {
    SWtqrRefusal r;
    const double stop = atof(m.stopLoss.c_str()), profit = atof(m.takeProfit.c_str());
    // With only one of the two values set there is nothing to compare, and the check passes.
    const bool both = stop > 1e-8 && profit > 1e-8;
    bool refused = false;
    int id = 0;
    switch (button) {
    case WB_BUY: refused = both && stop > profit, id = 1170; break;
    case WB_SELL: refused = both && stop < profit, id = 1170; break;
    case WB_PENDING: refused = !(atof(m.pendingPrice.c_str()) > 1e-8), id = 1171; break;
    case WB_CHANGE: refused = !(atof(m.orderPrice.c_str()) > 1e-8), id = 1171; break;
    // A close without an order number is stopped with no message to show.
    case WB_CLOSE: r.silent = m.orderNo < 1; return r;
    default: return r;
    }
    if (refused) {
        r.text = text(id);
        r.caption = text(1176);
    }
    return r;
}

std::string WtqrQuoteText(const SWtqrCodes& c, const SMmTerms& t, const SMmQuote& q) {
    // P-A is the price for opening a buy and for closing a sell. Everything else gets P-B, pending
    // orders on either side included.
    const bool useA = (c.trade == "1" && c.type == "1") || (c.trade == "2" && c.type == "2");
    return FormatPriceOrBlank(useA ? q.pA : q.pB, t.decimals);
}

// Returns the first refusal found, in the order symbol, quantity, lot step, prices. The caption is
// set in advance and replaced for the price messages.
SWtqrRefusal WtqrSendRefusal(const SWtqrCodes& c, const SWtqrMembers& m, const SMmTerms& t, const SMmQuote& q,
                             const std::string& minText, const std::string& stepText, const TextOf& text) {
    SWtqrRefusal r;
    r.caption = text(1176);
    if (m.symbol.empty()) {
        r.text = text(1148);
        return r;
    }
    if (m.quantity.empty() || m.quantity == text(1064)) {
        r.text = text(1163);
        return r;
    }
    // A step below 0.01 (or none) can carry no quantity: refused rather than dividing by zero.
    if (!LotsOnStep(atof(m.quantity.c_str()), t.minMarket, t.step)) {
        char buf[256];
        std::snprintf(buf, sizeof buf, "最小交易数量%s,交易数量步长%s.", minText.c_str(), stepText.c_str());
        r.text = text(1164) + buf;
        return r;
    }
    // Limit and entered values both pass through two decimals, so a value of exactly five times
    // the quote is accepted: 100.08 gives 500.40.
    const double q5 = AsQuantity(FormatPriceOrBlank(5 * atof(WtqrQuoteText(c, t, q).c_str()), 2));
    const std::string *price = &m.pendingPrice, *stop = &m.stopLoss, *profit = &m.takeProfit;
    if (c.flag == "3") {
        // A stops request sends no price, so there is none to check.
        price = nullptr, stop = &m.positionStop, profit = &m.positionProfit;
    } else if (c.flag == "2") {
        price = &m.orderPrice, stop = &m.orderStop, profit = &m.orderProfit;
    }
    const struct { const std::string* value; const char* message; } checks[] = {
        {price, "您输入的价格无效，必须大于0并且小于行情价格的5倍!"},
        {stop, "您输入的止损价必须大于0,并且小于下单价格的5倍!"},
        {profit, "您输入的止盈价必须大于0,并且小于下单价格的5倍!"},
    };
    for (const auto& k : checks) {
        // A blank field means the value is not wanted and passes.
        if (!k.value || k.value->empty()) continue;
        // Text that is not a number reads as 0 and is refused, as is 0.001, which rounds to 0.
        const double x = AsQuantity(*k.value);
        if (x >= 1e-18 && x <= q5) continue;
        r.text = k.message;
        r.caption = "提示";
        return r;
    }
    // A new object, because r already carries a caption.
    return SWtqrRefusal();
}

std::string ComputeTicketMargin(const std::string& price, const SWtqrMembers& m, const SMmTerms& t, const TextOf& text) {
    // Only new orders show a margin; other modes get a blank.
    if (m.modeName != text(1145) || t.code.empty()) return std::string();
    const double lots = atof(m.quantity.c_str());
    const double margin = !m.marginModeText.empty() && m.marginModeText[0] == '2'
                              ? t.marginRate * lots
                              : atof(price.c_str()) * t.contract * (t.marginRate / 100) * lots;
    return FormatPriceOrBlank(margin, 2);
}

SOrderCheckRows WtqrConfirmRows(const SWtqrCodes& c, const SWtqrMembers& m, const SMmTerms& t, const SMmQuote& q,
                                const TextOf& text) {
    SOrderCheckRows r;
    r.symbol = m.symbol;
    r.quantity = m.quantity;
    // A close sends no side: the row names the closing direction.
    if (c.type == "2")
        r.type = m.sideText == text(1033) ? kBuy : kSell;
    else if (c.flag == "4")
        r.type = m.sideText == text(1033) ? kSell : kBuy;
    else
        r.type = c.side == "b" ? kBuy : kSell;
    // The margin is worked out from this price: the quote for market orders and closes, otherwise
    // the pending price. The row may show a different one, since a change shows the order price.
    std::string reference;
    if (c.document == "1")
        reference = FormatPriceOrBlank(c.side == "b" ? q.pA : q.pB, t.decimals);
    else if (c.type == "2")
        reference = FormatPriceOrBlank(c.trade == "1" ? q.pB : q.pA, t.decimals);
    else
        reference = m.pendingPrice;
    r.margin = ComputeTicketMargin(reference, m, t, text);
    r.price = c.flag == "2" && c.document != "1" && c.type != "2" ? m.orderPrice : reference;
    // Must follow the general choice, which it overrides for a delete; the order price stands in
    // when no listed price is known.
    if (c.flag == "4") r.price = m.listedOrderPrice.empty() ? m.orderPrice : m.listedOrderPrice;
    if (c.flag == "3") {
        r.takeProfit = m.positionProfit, r.stopLoss = m.positionStop;
    } else if (c.flag == "2") {
        r.takeProfit = m.orderProfit, r.stopLoss = m.orderStop;
    } else {
        r.takeProfit = m.takeProfit, r.stopLoss = m.stopLoss;
    }
    return r;
}

bool WtqrExpiryText(const SWtqrCodes& c, const SWtqrMembers& m, std::time_t now, std::string& out) {
    out.clear();
    // True with an empty text means that the order has no expiry; false means that the chosen time
    // is too early.
    if (!m.expiryOn || c.document != "2") return true;
    // An unset or negative time becomes 0 and so fails the next test.
    const std::time_t at = m.expiry > 0 ? m.expiry : 0;
    if (at - now < 600) return false;
    std::tm tm{};
#ifdef _WIN32
    localtime_s(&tm, &at);
#else
    localtime_r(&at, &tm);
#endif
    char buf[64];
    // tm_year counts from 1900 and tm_mon from 0.
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                  tm.tm_hour, tm.tm_min, tm.tm_sec);
    out = buf;
    return true;
}

COrderMm FillWtqrOrder(const SWtqrCodes& c, const SWtqrMembers& m, const SMmTerms& t, const SMmQuote& q,
                       const std::string& expiryText) {
    COrderMm o;
    o.col[COrderMm::F_ACCOUNT] = m.account;
    o.col[COrderMm::F_FLAG] = c.flag;
    o.col[COrderMm::F_TYPE] = c.type;
    // Left blank when there is no order yet.
    if (m.orderNo > 0) o.col[COrderMm::F_ORDER_NO] = std::to_string(m.orderNo);
    o.col[COrderMm::F_SYMBOL] = m.symbol;
    o.col[COrderMm::F_LOTS] = m.quantity;
    if (c.flag == "3") {
        o.col[COrderMm::F_TAKE_PROFIT] = m.positionProfit;
        o.col[COrderMm::F_STOP_LOSS] = m.positionStop;
    } else if (c.flag == "2") {
        o.col[COrderMm::F_TAKE_PROFIT] = m.orderProfit;
        o.col[COrderMm::F_STOP_LOSS] = m.orderStop;
        o.col[COrderMm::F_PRICE] = m.orderPrice;
    } else {
        // Deletes and closes come this way too, so a delete carries the pending price.
        o.col[COrderMm::F_TAKE_PROFIT] = m.takeProfit;
        o.col[COrderMm::F_STOP_LOSS] = m.stopLoss;
        o.col[COrderMm::F_PRICE] = m.pendingPrice;
    }
    o.col[COrderMm::F_DOC_TYPE] = c.document;
    if (m.deviationOn) o.col[COrderMm::F_DEVIATION] = m.deviation;
    o.col[COrderMm::F_CLIENT_QUOTE] = WtqrQuoteText(c, t, q);
    o.col[COrderMm::F_TRADE_TYPE] = c.trade;
    o.col[COrderMm::F_ARCHIVE] = "1";
    // An expiry text takes precedence over the default order date.
    o.col[COrderMm::F_VALIDITY] = !expiryText.empty() ? "1" : m.defaultOrderDate != 0 ? "3" : "2";
    o.col[COrderMm::F_EXPIRY] = expiryText;
    o.col[COrderMm::F_SIDE] = c.side;
    o.col[COrderMm::F_OPERATION] = "1";
    o.col[COrderMm::F_REMARK] = m.remark;
    o.col[COrderMm::F_REVERSE_LOTS] = m.reverseOn && !m.reverseQuantity.empty() ? m.reverseQuantity : "0";
    return o;
}

}  // namespace trade
