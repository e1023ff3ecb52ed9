/*
 * Works out the figures the order window offers: quantities, deviations, stop-loss and take-profit
 * prices, stepper values and the hint line. The functions share no state; each result follows from
 * the terms, quote and texts passed in. Spreads and distances in the terms count price units, so
 * they are multiplied by the unit before they meet a price. StepWtqrPrice takes its first value
 * from StartValue and afterwards only adds or subtracts a step.
 */
#include "wtqraids.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "lotlist.h"

namespace trade {

namespace {

// List entries, the preset quantity and the row's quantity are compared as text, so they must
// share this two-decimal form.
std::string Quantity(double v) { return FormatPriceOrBlank(v, 2); }

// Negative values, possible once lots are subtracted from a maximum, come out as 0.00.
std::string TwoDecimalsOrZero(double v) {
    char buf[512];
    std::snprintf(buf, sizeof buf, "%.02f", v < 1e-8 ? 0.0 : v);
    return buf;
}

}  // namespace

SWtqrQuantities FillQuantityLists(const SMmTerms& t, const SMmQuote& q, const std::string& marginModeText, double funds,
                                  double available, bool newOrder, bool pending, const std::string& rowQuantity,
                                  const std::string& volumeMode, const std::string& setupVolume) {
    SWtqrQuantities out;
    // Without a symbol nothing is filled, and quantitySet stays false.
    if (t.code.empty()) return out;
    double buyRef, sellRef;
    if (marginModeText == "1") {
        buyRef = funds / (t.marginRate / 100 * q.pB * t.contract);
        sellRef = funds / (t.contract * t.marginRate / 100 * q.pA);
    } else {
        // Outside mode "1" the rate is an amount per lot: funds of 100 at a rate of 10 give 10
        // lots for both sides.
        buyRef = sellRef = funds / t.marginRate;
    }
    // A zero rate, price or contract size makes the division infinite or undefined; such a
    // reference becomes 0.
    if (!std::isfinite(buyRef)) buyRef = 0;
    if (!std::isfinite(sellRef)) sellRef = 0;
    if (t.maxBuy < buyRef) buyRef = t.maxBuy - t.sellLots;
    if (sellRef > t.maxSell) sellRef = t.maxSell - t.buyLots;
    out.referenceText = TwoDecimalsOrZero(buyRef) + "/" + TwoDecimalsOrZero(sellRef);
    const double lo = pending ? t.minLimit : t.minMarket;
    double hi = t.maxLots;
    if (lo <= t.maxBuy) hi = std::min(hi, t.maxBuy);
    bool listed = false;
    if (lo != 0 && hi != 0 && t.step != 0 && lo <= hi) {
        double v = lo;
        // The count bounds the loop should the steps be too small to reach hi.
        for (int guard = 0; guard < 100000; ++guard) {
            if (newOrder) {
                const double margin = !marginModeText.empty() && marginModeText[0] == '1'
                                          ? t.marginRate / 100 * v * t.contract * q.p
                                          : t.marginRate * v;
                // Quantities rise, so the first one the available funds cannot cover ends the
                // list.
                if (margin > available) break;
            }
            const std::string text = Quantity(v);
            out.list.push_back(text);
            listed = listed || text == rowQuantity;
            // The exact comparison works because std::min returns hi itself at the end.
            if (v == hi) break;
            const long k = static_cast<long>(v * 100 + 0.5);
            // The increment grows with the quantity. With a step of 0.1 it is 0.1 below 1 lot, 1
            // below 10 lots and 10 from there on: 0.1 to 0.9, 1 to 9, then 10, 20 and so on.
            // Rounding to hundredths in k keeps the drift of repeated additions from shifting
            // these borders.
            const double inc = 1000 * t.step > k ? t.step : 10000 * t.step > k ? 10 * t.step : 100 * t.step;
            v = std::min(v + inc, hi);
        }
    }
    if (!newOrder) {
        // Keeps the row's own quantity selectable, even when the loop listed nothing.
        if (!listed) out.list.push_back(rowQuantity);
        return out;
    }
    // Mode "0" asks for the stored volume, other modes for the whole part of the limit minimum. A
    // wish above hi becomes hi; one below lo leaves the quantity blank with quantitySet still
    // true.
    const double want = volumeMode == "0" ? atof(setupVolume.c_str()) : std::trunc(t.minLimit);
    out.quantitySet = true;
    if (lo <= want && want <= hi)
        out.quantity = Quantity(want);
    else if (want > hi)
        out.quantity = Quantity(hi);
    out.reverseQuantity = out.quantity;
    return out;
}

std::vector<std::string> DeviationList(int largest) {
    std::vector<std::string> out;
    // The largest value is included; a negative one gives an empty list.
    for (int i = 0; i <= largest; ++i) out.push_back(std::to_string(i));
    return out;
}

// The lot step is not tested here; WtqrSendRefusal does that when the order is sent.
bool QuantityInRange(const SMmTerms& t, double q) { return t.minMarket <= q && q <= t.maxLots; }

double StopLossSuggestion(const SMmTerms& t, const SMmQuote& q, bool sellSide, double s) {
    // With a unit of 0.01, P-A 100.08, P-B 100.02 and a distance of 50, a sell gets 100.58 and a
    // buy 99.52.
    const double v = sellSide ? q.pA + s * t.unit : q.pB - s * t.unit;
    return v > 1e-8 ? v : 0;
}

double TakeProfitSuggestion(const SMmTerms& t, const SMmQuote& q, bool sellSide, double s) {
    const double v = sellSide ? q.pB - s * t.unit : q.pA + s * t.unit;
    return v > 1e-8 ? v : 0;
}

namespace {

double StartValue(WTQR_STEPPER stepper, const SMmTerms& t, const SMmQuote& q, const SStepperInput& in) {
    const double u = t.unit, A = t.spread1 * u, B = t.spread2 * u, a = t.stopDistance * u, b = t.profitDistance * u;
    const double g = t.defaultDeviation * u, p0 = in.p0;
    switch (stepper) {
    case WS_PENDING: return in.lowPendingType ? q.pB - g : q.pA + g;
    case WS_STOP:
        if (!in.pendingTrade) return q.p;
        return in.buyPendingType ? std::min(p0, p0 - A + B) - a : std::max(p0, p0 - B + A) + b;
    case WS_PROFIT:
        if (!in.pendingTrade) return q.p;
        return in.buyPendingType ? std::max(p0, p0 - A + B) + b : std::min(p0, p0 - B + A) - a;
    case WS_POSITION_STOP:
        return in.sellSide ? std::max<double>(q.pB, q.pB - B + A) + b : std::min<double>(q.pA - A + B, q.pA) - a;
    case WS_POSITION_PROFIT:
        return in.sellSide ? std::min<double>(q.pB, q.pB - B + A) - a : std::max<double>(q.pA - A + B, q.pA) + b;
    case WS_ORDER_PRICE: return q.pA;
    case WS_ORDER_STOP: return in.sellSide ? std::max(p0, p0 - B + A) + b : std::min(p0 - A + B, p0) - a;
    case WS_ORDER_PROFIT: return in.sellSide ? std::min(p0, p0 - B + A) - a : std::max(p0 - A + B, p0) + b;
    }
    return 0;
}

}  // namespace

std::string StepWtqrPrice(WTQR_STEPPER stepper, const std::string& text, bool up, const SMmTerms& t,
                          const SMmQuote& q, const SStepperInput& in) {
    const double v = atof(text.c_str());
    // Empty or non-numeric text reads as 0. The first click then writes the start value, whether
    // it was up or down.
    if (v <= 1e-8) {
        const double start = StartValue(stepper, t, q, in);
        // Without a usable start value the edit's text is returned unchanged; only the order price
        // goes on to be formatted.
        if (stepper != WS_ORDER_PRICE && !(start > 1e-8)) return text;
        return FormatPriceOrBlank(start, t.decimals);
    }
    const bool fine = stepper == WS_POSITION_STOP || stepper == WS_POSITION_PROFIT;
    const double step = fine ? PriceStep(t.decimals) : t.unit;
    return FormatPriceOrBlank(up ? v + step : v - step, t.decimals);
}

std::string PriceHint(const SHintInput& in, const SMmTerms& t, const SMmQuote& q, const TextOf& text) {
    const int d = t.decimals;
    const double u = t.unit, A = t.spread1 * u, B = t.spread2 * u, a = t.stopDistance * u, b = t.profitDistance * u;
    const double g = t.defaultDeviation * u;
    auto P = [&](double v) { return FormatPriceOrBlank(v, d); };
    // Passes eight arguments each time, blank where none was given. Printf ignores those the
    // format does not use, so one helper serves the short and the long patterns. Text beyond the
    // buffer is cut off.
    auto fmt = [](const char* f, const std::vector<std::string>& s) {
        char buf[1024];
        std::snprintf(buf, sizeof buf, f, s.size() > 0 ? s[0].c_str() : "", s.size() > 1 ? s[1].c_str() : "",
                      s.size() > 2 ? s[2].c_str() : "", s.size() > 3 ? s[3].c_str() : "",
                      s.size() > 4 ? s[4].c_str() : "", s.size() > 5 ? s[5].c_str() : "",
                      s.size() > 6 ? s[6].c_str() : "", s.size() > 7 ? s[7].c_str() : "");
        return std::string(buf);
    };
    auto isBuyType = [&](const std::string& type) { return type == text(1141) || type == text(1142); };
    auto pricePart = [&](const std::string& type) {
        // Buy limit and sell stop lie below the market, the other two types above it. With P-B
        // 100.02, P-A 100.08 and a default deviation of 5 units of 0.01, the limits are 99.97 and
        // 100.13.
        if (type == text(1141) || type == text(1144)) return fmt("%s<= %s  ", {text(1006), P(q.pB - g)});
        return fmt("%s>= %s  ", {text(1006), P(q.pA + g)});
    };
    auto stopsPart = [&](double p0, bool buy) {
        if (buy) {
            const double lo = std::min(p0, p0 - A + B), hi = std::max(p0, p0 - A + B);
            return fmt("%s<= %s  %s>= %s ", {text(1007), P(lo - a), text(1008), P(hi + b)});
        }
        const double lo = std::min(p0, p0 - B + A), hi = std::max(p0, p0 - B + A);
        return fmt("%s>= %s  %s<= %s ", {text(1007), P(hi + b), text(1008), P(lo - a)});
    };
    const std::string pendingType = in.pendingType.empty() ? text(1141) : in.pendingType;
    const bool quotes = q.pB > 1e-8 && q.pA > 1e-8;
    std::string D;
    if (in.tradeTypeText == text(1101)) {
        if (in.positionRow) {
            if (in.pendingPrice > 1e-8)
                D = in.sellSide ? fmt("%s>= %s   %s<= %s", {text(1007), P(q.pA + a), text(1008), P(q.pB - b)})
                                : fmt("%s<= %s   %s>= %s", {text(1007), P(q.pB - a), text(1008), P(q.pA + b)});
        } else if (quotes) {
            D = pricePart(in.orderTypeText) + stopsPart(in.orderPrice, isBuyType(in.orderTypeText)) + text(1173);
        }
    } else if (quotes) {
        if (in.tradeTypeText == text(1066)) {
            D = pricePart(pendingType);
            if (in.pendingPrice > 1e-8) D += stopsPart(in.pendingPrice, isBuyType(pendingType));
            D += text(1173);
        } else if (!in.closeMode) {
            // No side is chosen yet for a market order, so the hint gives both: the sell limits
            // first, then the buy limits.
            D = fmt("%s>= %s   %s<= %s     %s<= %s   %s>= %s",
                    {text(1174), P(q.pA + a), text(1008), P(q.pB - b), text(1175), P(q.pB - a), text(1008), P(q.pA + b)});
        }
    }
    // The leading text is returned even when no limits apply, as in a close window.
    return text(1176) + D;
}

}  // namespace trade
