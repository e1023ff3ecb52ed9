/*
 * Converts a symbol's record into numeric terms and computes on those terms and a quote with
 * functions that keep nothing between calls. SMmTerms::From and SMmQuote::From give the starting
 * values; ApplyQuoteRecords then updates the quote in place with the unit and spreads of the
 * terms, so both must belong to the same symbol. The lots lists share WalkLots, which asks the
 * caller's test about each value, and the limit references end in WithRanges. Distances, spreads
 * and deviations are whole counts that become prices when multiplied by the unit.
 */
#include "mmticketterms.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "lotlist.h"
#include "mytoolkit_util.h"

namespace trade {

namespace {

const double kNearZero = 0.00000001;
// A server that sends an absurdly small step must not freeze the ticket filling its lists.
const size_t kMaxLotEntries = 5000;
const size_t kQuoteRecordBytes = 24;
const size_t kQuoteCodeBytes = 12;

const std::string& Col(const CSymbolParam& p, int tag) {
    // Static because a reference to it is returned and has to outlive the call.
    static const std::string none;
    for (size_t i = 0; i < CSymbolParam::kColumns; ++i)
        if (CSymbolParam::kTags[i] == tag) return p.col[i];
    return none;
}
}  // namespace

const std::string& SymbolTagText(const CSymbolParam& p, int tag) { return Col(p, tag); }

namespace {

// A tag the record does not keep gives "", which atof reads as 0, so absent terms become 0 instead
// of failing.
double Num(const CSymbolParam& p, int tag) { return atof(Col(p, tag).c_str()); }
int Whole(const CSymbolParam& p, int tag) { return static_cast<int>(Num(p, tag)); }

double MarginFor(const SMmTerms& t, double lots, double price) {
    // As a percentage, a rate of 5 with 2 lots, contract 100 and price 10 gives 5 / 100 * 2 * 100
    // * 10 = 100; otherwise the rate is an amount per lot and the same 2 lots give 10.
    return t.marginPercent ? t.marginRate / 100 * lots * t.contract * price : t.marginRate * lots;
}

// The upper bound of the lists: the per-order maximum, or the buy holding cap inside it.
double LotsUpper(const SMmTerms& t, double start) {
    // With start 1 and a maximum of 50, a cap of 20 gives 20, while a cap of 0 or 80 lies outside
    // the range and gives 50.
    return (start <= t.maxBuy && t.maxBuy <= t.maxLots) ? t.maxBuy : t.maxLots;
}

// Walks start, start + increment, ... up to the upper bound while keep(l) holds.
template <class Keep, class Add>
double WalkLots(const SMmTerms& t, double start, Keep keep, Add add) {
    double l = start;
    const double upper = LotsUpper(t, start);
    // Nothing is added when the range is empty or the step is not positive. The negated
    // comparisons also stop a NaN step, start or bound.
    if (l == 0 || upper == 0 || !(t.step > 0) || !(l <= upper) || !std::isfinite(upper)) return l;
    for (size_t n = 0; l <= upper && n < kMaxLotEntries; ++n) {
        // Tested before adding, so the returned value is never in the list: it is the first one
        // refused or the first beyond the bound, unless the entry limit ended the walk.
        if (!keep(l)) break;
        add(l);
        l += LotIncrement(l, t.step);
    }
    return l;
}

}  // namespace

SMmTerms SMmTerms::From(const CSymbolParam& p) {
    SMmTerms t;
    t.code = Col(p, 55);
    t.decimals = p.decimals;
    t.unit = Num(p, 8068);
    t.contract = Num(p, 8067);
    t.minMarket = Num(p, 8069);
    t.maxLots = Num(p, 8070);
    t.minLimit = Num(p, 8071);
    t.step = Num(p, 8072);
    t.maxBuy = Num(p, 8073);
    t.maxSell = Num(p, 8074);
    t.defaultDeviation = Whole(p, 8076);
    t.defaultDeviationText = Col(p, 8076);
    t.spread1 = Whole(p, 8077);
    t.spread2 = Whole(p, 8078);
    t.stopDistance = Whole(p, 8129);
    t.profitDistance = Whole(p, 8130);
    t.marginPercent = Col(p, 8103) == "1";
    t.marginRate = Num(p, 8104);
    t.buyLots = p.buyLots;
    t.sellLots = p.sellLots;
    return t;
}

SMmQuote SMmQuote::From(const CSymbolParam& p) {
    // The last units stay 0 and the direction 2, so the first quote record applied afterwards
    // shows neither a rise nor a fall.
    SMmQuote q;
    q.p = static_cast<float>(p.liveQuote[0]);
    q.pA = static_cast<float>(p.liveQuote[1]);
    q.pB = static_cast<float>(p.liveQuote[2]);
    return q;
}

double TicketFunds(const CFundsRes& funds) {
    return atof(funds.col[CFundsRes::COL_AVAILABLE].c_str()) + atof(funds.col[CFundsRes::COL_MM_FLOATING].c_str());
}

double ReferenceLots(const SMmTerms& t, const SMmQuote& q, bool buy, double funds) {
    const double side = buy ? q.pB : q.pA;
    // Also 0 for a percentage margin while there is no quote; the test below then keeps it out of
    // the division.
    const double perLot = MarginFor(t, 1, side);
    // A cap of 10 with 3.5 lots held leaves 6.5, truncated to 6; funds of 1000 at 100 per lot
    // would pay for 10, so the result is 6.
    const double holding = std::trunc(buy ? t.maxBuy - t.buyLots : t.maxSell - t.sellLots);
    if (!(perLot > 0)) return holding;  // no margin asked: the holding allowance alone
    return std::min(funds / perLot, holding);
}

SLotChoices OpenTicketLots(const SMmTerms& t, const SMmQuote& q, bool limit, double reference,
                           double availableFunds, const std::string& volumeMode, const std::string& setupVolume) {
    SLotChoices out;
    const double start = limit ? t.minLimit : t.minMarket;
    const double upper = LotsUpper(t, start);
    const double end = WalkLots(
        t, start, [&](double l) { return !(availableFunds < MarginFor(t, l, q.p)) && !(reference < l); },
        [&](double l) { out.list.push_back(FormatLotText(l)); });
    const double limitMin = std::trunc(t.minLimit);
    // This text lasts only if the list is empty; otherwise the first entry or the volume mode
    // replaces it below.
    if (end <= limitMin && limitMin <= upper) out.lotsText = FormatLotText(limitMin);
    if (out.list.empty()) return out;
    out.lotsText = out.list.front();
    if (volumeMode == "0") {
        out.lotsText = FormatLotText(t.minMarket);
    } else if (volumeMode == "1") {
        // The setup volume is used only above the market minimum: with a minimum of 1, a setup of
        // 5 is shown as written and one of 0.5 gives way to the minimum. Any mode but "0" and "1"
        // keeps the first entry.
        out.lotsText = t.minMarket < atof(setupVolume.c_str()) ? setupVolume : FormatLotText(t.minMarket);
    }
    return out;
}

SCloseLotChoices CloseTicketLots(const SMmTerms& t, const SMmQuote& q, double positionLots, double availableFunds) {
    SCloseLotChoices out;
    // The position's size is tested when adding, not in the stop condition, because the reverse
    // list may run on past it.
    WalkLots(
        t, t.minMarket, [&](double l) { return !(availableFunds < MarginFor(t, l, q.p)); },
        [&](double l) {
            out.reverseList.push_back(FormatLotText(l));
            if (l <= positionLots) out.closeList.push_back(FormatLotText(l));
        });
    out.lotsText = FormatLotText(positionLots);
    return out;
}

bool LotsOnStep(double lots, double minimum, double step) {
    // Both sides are compared as whole hundredths, since a remainder needs integers. With minimum
    // 1 and step 0.5, 2.5 lots give 150 % 50 = 0 and pass, while 2.25 lots give 125 % 50 = 25 and
    // do not.
    const long divisor = static_cast<long>(std::trunc(RoundTo2Decimals(step) * 100));
    if (divisor <= 0) return false;
    return static_cast<long>(std::trunc(RoundTo2Decimals(lots - minimum) * 100)) % divisor == 0;
}

double PriceStep(int decimals) {
    static const double kSteps[] = {1, 0.1, 0.01, 0.001, 0.0001, 0.00001, 0.000001};
    return decimals >= 0 && decimals <= 6 ? kSteps[decimals] : 0.00000001;
}

std::string StepStopText(const std::string& text, bool up, const SMmTerms& t, const SMmQuote& q) {
    const double v = atof(WithoutCommas(text).c_str());
    if (v <= kNearZero) return q.p <= kNearZero ? text : FormatPriceOrBlank(q.p, t.decimals);
    return FormatPriceOrBlank(up ? v + PriceStep(t.decimals) : v - PriceStep(t.decimals), t.decimals);
}

SLimitStep StepLimitPrice(const std::string& text, bool up, const SMmTerms& t, const SMmQuote& q) {
    SLimitStep out;
    const std::string plain = WithoutCommas(text);
    if (plain.empty()) {
        const double dev = t.unit * t.defaultDeviation, range = 0.3 * q.p;
        // With unit 0.01, deviation 50, P 100 and P-A 100.5, going up starts at 0.5 + 100.5 = 101
        // with a range of 71 to 131.
        const double start = up ? dev + q.pA : q.pB - dev;
        out.rangeSet = true;
        out.lo = static_cast<int>(start - range);
        out.hi = static_cast<int>(start + range);
        out.text = FormatPriceOrBlank(start, t.decimals);
        return out;
    }
    const double v = atof(plain.c_str());
    out.text = FormatPriceOrBlank(up ? v + PriceStep(t.decimals) : v - PriceStep(t.decimals), t.decimals);
    return out;
}

namespace {
SLimitRefs WithRanges(double stopLoss, double takeProfit, bool buy, double q) {
    SLimitRefs r;
    r.stopLoss = stopLoss;
    r.takeProfit = takeProfit;
    auto i = [](double v) { return static_cast<int>(v); };
    // Each range begins at its reference and extends away from the market. For a buy with stop 95,
    // profit 106 and width 30, the stop runs from 65 to 95 and the profit from 106 to 136; a sell
    // mirrors this.
    if (buy) {
        r.stopLo = i(stopLoss - q), r.stopHi = i(stopLoss);
        r.profitLo = i(takeProfit), r.profitHi = i(takeProfit + q);
    } else {
        r.stopLo = i(stopLoss), r.stopHi = i(stopLoss + q);
        r.profitLo = i(takeProfit - q), r.profitHi = i(takeProfit);
    }
    return r;
}
}  // namespace

SLimitRefs OpenLimitRefs(const SMmTerms& t, const SMmQuote& q, bool buy, double limitPrice) {
    const double u = t.unit, s1 = t.spread1 * u, s2 = t.spread2 * u;
    const double a = t.stopDistance * u, b = t.profitDistance * u;
    // A buy's limit is taken as P-A and a sell's as P-B, and the spreads give the other price. For
    // a buy at 100 with s1 = 2 and s2 = -2 that is 96; distances of 5 then put the stop at 91 and
    // the profit at 105.
    const double other = buy ? limitPrice - s1 + s2 : limitPrice - s2 + s1;
    const double lo = std::min(limitPrice, other), hi = std::max(limitPrice, other);
    return buy ? WithRanges(lo - a, hi + b, true, 0.3 * q.p) : WithRanges(hi + a, lo - b, false, 0.3 * q.p);
}

SLimitRefs CloseLimitRefs(const SMmTerms& t, const SMmQuote& q, bool sellPosition) {
    const double a = t.stopDistance * t.unit, b = t.profitDistance * t.unit;
    // The signs of the spreads come from the record, so either price may be the higher one.
    const double lo = std::min(q.pA, q.pB), hi = std::max(q.pA, q.pB);
    return sellPosition ? WithRanges(hi + a, lo - b, false, 0.2 * q.p) : WithRanges(lo - a, hi + b, true, 0.2 * q.p);
}

std::string LimitTradeType(const SMmTerms& t, const SMmQuote& q, bool buy, double price) {
    const double dev = t.defaultDeviation * t.unit;
    // With a deviation of 0.5 and P-B at 99.5 the border is 100: a buy at 99 gives "3", one at
    // exactly 100 gives "4".
    if (buy) return price < dev + q.pB ? "3" : "4";
    return price > dev + q.pA ? "5" : "6";
}

std::string OpenTicketPriceText(const SMmTerms& t, const SMmQuote& q, bool limit, bool buy) {
    if (!limit) return FormatPriceOrBlank(buy ? q.pA : q.pB, t.decimals);
    const double dev = t.defaultDeviation * t.unit;
    return FormatPriceOrBlank(q.pB - dev, t.decimals) + "/" + FormatPriceOrBlank(q.pA + dev, t.decimals);
}

bool ApplyQuoteRecords(const SMmTerms& t, const char* records, size_t bytes, SMmQuote& q) {
    bool moved = false;
    // Only whole records are read: a block of 50 bytes yields two, and the last 2 bytes are
    // ignored.
    for (size_t off = 0; records && off + kQuoteRecordBytes <= bytes; off += kQuoteRecordBytes) {
        const char* r = records + off;
        int32_t units = 0;
        // Copied rather than read through a pointer cast, since the block need not be aligned for
        // a 32-bit integer.
        std::memcpy(&units, r + kQuoteCodeBytes, sizeof units);
        if (units == 0) continue;
        // The code is read within its 12 bytes, terminated or not.
        const size_t n = strnlen(r, kQuoteCodeBytes);
        // The lengths must match too, so a code that merely begins with the ticket's code is
        // passed over.
        if (t.code.size() != n || t.code.compare(0, n, r, n) != 0) continue;
        const double u = t.unit, price = u * units;
        q.p = static_cast<float>(price);
        q.pA = static_cast<float>(price + u * t.spread1);
        q.pB = static_cast<float>(price + u * t.spread2);
        // A repeated price keeps the earlier direction: units 1000, 1002, 1002 give a rise that
        // stays. With several records for the symbol in one block, each is compared with the one
        // before it.
        if (q.lastInt > 0 && units != q.lastInt) q.direction = units > q.lastInt ? 0 : 1;
        q.lastInt = units;
        moved = true;
    }
    return moved;
}

uint32_t QuoteLabelColour(int direction) {
    // A COLORREF keeps red in its low byte, then green: 0x41E6 is mostly red, 0xAE00 pure green.
    if (direction == 0) return 0x41E6;
    if (direction == 1) return 0xAE00;
    return 0;
}

std::string WithoutCommas(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), ','), text.end());
    return text;
}

}  // namespace trade
