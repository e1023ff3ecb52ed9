/*
 * Holds the bid ticket's rules as functions without a window. A symbol's parameters are copied out
 * of the session under its lock, and the checks, arrow steps and messages then work on that copy.
 * An order is meant to pass CheckBidOrder before FillBidOrderReq, which copies price and quantity
 * into the request exactly as typed.
 */
#include "bidticketlogic.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "mytoolkit_util.h"
#include "tradesession.h"

namespace trade {

// On false, out is left as it was. The minimum and step are kept both as text, for messages and
// the step check, and as numbers, for the arrows.
bool LookupBidSymbol(const CTradeSession& s, const std::string& code, SBidSymbolParams& out) {
    if (code.empty()) return false;
    CSessionGuard g(s.spotSymbolsLock);
    const CBidSymbolInfoRes* r = s.spotSymbols.Lookup(code);
    if (!r) return false;
    out.code = r->col[0];
    out.name = r->col[1];
    out.priceStep = std::atof(r->col[10].c_str());
    out.minText = r->col[20];
    out.stepText = r->col[23];
    out.minQuantity = std::atof(r->col[20].c_str());
    out.maxQuantity = std::atof(r->col[21].c_str());
    out.quantityStep = std::atof(r->col[23].c_str());
    for (int i = 0; i < 3; ++i) out.live[i] = r->livePrice[i];
    out.liveDecimals = r->liveDecimals;
    return true;
}

void StoreLiveDecimals(CTradeSession& s, const std::string& code, int decimals) {
    CSessionGuard g(s.spotSymbolsLock);
    if (CBidSymbolInfoRes* r = s.spotSymbols.Lookup(code)) r->liveDecimals = decimals;
}

namespace {

// trunc(RoundTo2Decimals(x) * 100) as an integer; false where no integer holds it.
bool Hundredths(double x, long long& out) {
    const double v = std::trunc(RoundTo2Decimals(x) * 100);
    // The negated comparison also turns away NaN. Below 9e15 a double still holds whole numbers
    // exactly, and the cast cannot overflow.
    if (!(std::fabs(v) < 9e15)) return false;
    out = static_cast<long long>(v);
    return true;
}

}  // namespace

// The order matters: p is read only after found is known to be true, and a zero step is refused
// before the division. With minimum 1 and step 0.5, a quantity of 2.5 gives 150 % 50 = 0 and
// passes; 2.75 gives 175 % 50 = 25 and is refused.
BID_CHECK CheckBidOrder(const SBidTicketFields& f, bool found, const SBidSymbolParams& p) {
    if (f.symbolText.empty()) return BID_CHECK_NO_SYMBOL;
    if (f.tradeTypeText.empty()) return BID_CHECK_NO_TRADE_TYPE;
    if (f.priceText.empty()) return BID_CHECK_NO_PRICE;
    if (!found) return BID_CHECK_UNKNOWN;
    if (f.quantityText.empty()) return BID_CHECK_NO_QUANTITY;
    long long a, b;
    if (!Hundredths(std::atof(f.quantityText.c_str()) - std::atof(p.minText.c_str()), a)) return BID_CHECK_STEP;
    if (!Hundredths(std::atof(p.stepText.c_str()), b) || b == 0) return BID_CHECK_ZERO_STEP;
    if (a % b != 0) return BID_CHECK_STEP;
    if (!IsPositiveNumberText(f.priceText)) return BID_CHECK_BAD_PRICE;
    // The step check reads "abc" as 0, which can still be a multiple of the step away from the
    // minimum, so the text itself is tested here.
    if (!IsPositiveNumberText(f.quantityText)) return BID_CHECK_BAD_QUANTITY;
    return BID_CHECK_OK;
}

bool IsPositiveNumberText(const std::string& text) {
    const char* s = text.c_str();
    while (*s == ' ' || *s == '\t') ++s;
    if (*s == '\0') return false;
    char* end = nullptr;
    const double v = std::strtod(s, &end);
    // Nothing was read as a number. Text left over after the number, as in "12x", fails at the
    // return below.
    if (end == s) return false;
    while (*end == ' ' || *end == '\t') ++end;
    return *end == '\0' && std::isfinite(v) && v > 0;
}

const char* BidCheckText(BID_CHECK c) {
    switch (c) {
    case BID_CHECK_NO_SYMBOL: return "请选择商品代码!";
    case BID_CHECK_NO_TRADE_TYPE: return "请选择交易类型!";
    case BID_CHECK_NO_PRICE: return "请输入委托价格!";
    case BID_CHECK_UNKNOWN: return "无此交易商品!";
    case BID_CHECK_NO_QUANTITY: return "请输入委托数量!";
    case BID_CHECK_BAD_PRICE: return "委托价格必须是大于0的数字!";
    case BID_CHECK_BAD_QUANTITY: return "委托数量必须是大于0的数字!";
    default: return "";
    }
}

std::string BidStepMessage(const std::string& text1164, const SBidSymbolParams& p) {
    std::string tail = "最小交易数量" + p.minText + ",交易数量步长" + p.stepText + ".";
    return text1164 + tail;
}

double PriceAfterArrow(double price, double step, int iDelta) {
    if (iDelta < 0) return static_cast<double>(static_cast<float>(price) + static_cast<float>(step));
    // Stepping down stops at one step instead of reaching zero: with step 0.5, a price of 1.5
    // becomes 1, and 0.5 stays 0.5.
    if (iDelta > 0) return step < price ? price - step : step;
    return price;
}

double QuantityAfterArrow(double q, const SBidSymbolParams& p, int iDelta) {
    const double s = p.quantityStep;
    if (iDelta < 0) return std::min(q + s, p.maxQuantity);
    // With minimum 1 and step 0.5, 1.2 would fall to 0.7 and is lifted back to 1.
    if (iDelta > 0) return std::max(q > s ? q - s : s, p.minQuantity);
    return q;
}

double BoardPickedPrice(long whole, long fraction) {
    // For example, 12 and 34000 give about 12.34; the caller's formatting removes the
    // single-precision remainder.
    return static_cast<double>(static_cast<float>(whole) + static_cast<float>(fraction) / 100000.0f);
}

std::string QuantityText(double q) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", q);
    return buf;
}

// Opening wins: closeToday counts only when open is false.
const char* BidOrderKind(const SBidTicketFields& f) { return f.open ? "1" : f.closeToday ? "4" : "5"; }

void FillBidOrderReq(CBidOrderReq& req, const std::string& accountId, const SBidTicketFields& f,
                     const std::string& code) {
    req.col[CBidOrderReq::F_ACCOUNT] = accountId;
    req.col[CBidOrderReq::F_FLAG] = "1";
    req.col[CBidOrderReq::F_KIND] = BidOrderKind(f);
    req.col[CBidOrderReq::F_SYMBOL] = code;
    req.col[CBidOrderReq::F_QUANTITY] = f.quantityText;
    req.col[CBidOrderReq::F_DOC_TYPE] = "2";
    req.col[CBidOrderReq::F_PRICE] = f.priceText;
    req.col[CBidOrderReq::F_VALIDITY] = "2";
    req.col[CBidOrderReq::F_SIDE] = f.buy ? "b" : "s";
    req.col[CBidOrderReq::F_OPERATION] = "1";
}

void SpotSelectBuffer(const std::string& code, char out[11]) {
    // Clearing all 11 bytes and copying at most 10 keeps the last byte zero, so the reader finds a
    // terminated string even for a longer code.
    std::memset(out, 0, 11);
    std::memcpy(out, code.data(), std::min<size_t>(code.size(), 10));
}

}  // namespace trade
