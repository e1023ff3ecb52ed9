/*
 * Decodes a block of packed quote records and fires the alerts whose conditions the prices meet.
 * CheckAlertBlock picks the layout from the byte count, looks up each record's symbol and hands a
 * filled quote to CheckQuote, which tests it against the whole alert list. PassedPrice makes the
 * decision and Fire carries out the consequences through the sink. Locks are taken in one order,
 * symbol map first and alert list second, and both are held while the sink is called.
 */
#include "alertcheck.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "sessionhelpers.h"
#include "tradesession.h"

namespace trade {

namespace {

// The market-maker symbol's price offsets of its two quote sides (tags 8077 and 8078).
constexpr int kColBuyOffset = 27;
constexpr int kColSellOffset = 28;

// Builds the value byte by byte, lowest first, so the record needs no alignment: 10 27 00 00 (hex)
// gives 0x2710, which is 10000.
uint32_t U32At(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

// The code stops at its zero byte or at the end of the field, whichever comes first.
std::string CodeAt(const unsigned char* p, size_t field) {
    const void* nul = std::memchr(p, 0, field);
    return std::string(reinterpret_cast<const char*>(p), nul ? static_cast<const unsigned char*>(nul) - p : field);
}

void Fire(CAlertSetup& a, int number, const SAlertQuote& q, double level, double price, const SAlertTexts& t,
          IAlertFiringSink& sink) {
    sink.RingAlert();
    const std::string levelText = FormatPriceText(level, q.decimals);
    const std::string text = t.fired + ":" + q.code + " " + a.condition + " " + levelText + "   " + t.now + ":" +
                             FormatPriceText(price, q.decimals);
    sink.Notify(text);
    // The count goes up before it is passed on, so the file and the list both receive the number
    // that includes this firing.
    a.times += 1;
    sink.WriteTimes(number, a.times);
    sink.UpdateCount(q.code, a.condition, levelText, a.times);
}

// The price a passing condition compared, or NaN when none passes.
double PassedPrice(const CAlertSetup& a, const SAlertQuote& q, const SAlertTexts& t, double& level) {
    // NaN is the "no match" mark because it can't be confused with a real price; callers must test
    // it with isnan, since NaN compares unequal even to itself.
    const double none = std::nan("");
    if (a.used != "1" || a.symbol != q.code) return none;
    // With a repeat text of "3" the alert passes while times is 0, 1 or 2. An empty or non-numeric
    // text reads as 0, so such an alert doesn't pass at all.
    if (a.times >= std::atol(a.repeatTimes.c_str()) || a.price.empty()) return none;
    level = std::atof(a.price.c_str());
    const std::string& c = a.condition;
    // Comparisons are strict, so a price exactly on the level passes neither ">" nor "<". A price
    // of 0 means there is no quote on that side.
    if (c == t.askAbove) return q.ask != 0 && q.ask > level ? q.ask : none;
    if (c == t.askBelow) return q.ask != 0 && q.ask < level ? q.ask : none;
    if (c == t.bidAbove) return q.bid != 0 && q.bid > level ? q.bid : none;
    if (c == t.bidBelow) return q.bid != 0 && q.bid < level ? q.bid : none;
    // Equality is judged on the formatted texts, so two doubles that differ only beyond the
    // displayed decimals still match.
    if (c == t.equal && q.ask != 0)
        return FormatPriceText(q.ask, q.decimals) == FormatPriceText(level, q.decimals) ? q.ask : none;
    return none;
}

void CheckQuote(const SAlertQuote& q, std::vector<CAlertSetup>& alerts, CSessionLock& listLock,
                const SAlertTexts& t, IAlertFiringSink& sink, int& fired) {
    CSessionGuard g(listLock);
    // Fire keeps a reference to the element across the sink calls, so a sink must not add or
    // remove alerts. Alert numbers start at 1 and hence are the index plus one.
    for (size_t j = 0; j < alerts.size(); ++j) {
        double level = 0;
        const double price = PassedPrice(alerts[j], q, t, level);
        if (std::isnan(price)) continue;
        Fire(alerts[j], static_cast<int>(j + 1), q, level, price, t, sink);
        ++fired;
    }
}

}  // namespace

SAlertTexts SAlertTexts::From(const ITradeTexts& t) {
    SAlertTexts s;
    // A stored condition is compared whole with these strings, so they must be composed just as
    // AlertConditionItems composes the dialog's choices.
    s.askAbove = t.GetText(1034) + ">";
    s.askBelow = t.GetText(1034) + "<";
    s.bidAbove = t.GetText(1033) + ">";
    s.bidBelow = t.GetText(1033) + "<";
    s.equal = t.GetText(1001) + "=";
    s.fired = t.GetText(1045);
    s.now = t.GetText(1180);
    return s;
}

ALERT_RECORD_KIND AlertRecordKind(size_t bytes) {
    if (bytes == 0) return ALERT_RECORDS_NONE;
    if (bytes % 24 == 0) return ALERT_RECORDS_MM;
    if (bytes % 32 == 0) return ALERT_RECORDS_SPOT;
    return ALERT_RECORDS_NONE;
}

bool AlertPasses(const CAlertSetup& alert, const SAlertQuote& q, const SAlertTexts& texts) {
    double level = 0;
    return !std::isnan(PassedPrice(alert, q, texts, level));
}

int CheckAlertBlock(CTradeSession& s, const void* data, size_t bytes, std::vector<CAlertSetup>& alerts,
                    CSessionLock& listLock, const SAlertTexts& t, IAlertFiringSink& sink) {
    const ALERT_RECORD_KIND kind = AlertRecordKind(bytes);
    if (kind == ALERT_RECORDS_NONE || !data) return 0;
    const unsigned char* p = static_cast<const unsigned char*>(data);
    // The enum values are the record sizes themselves, so 64 bytes of the 32-byte kind make 2
    // records.
    const size_t records = bytes / kind;
    int fired = 0;
    SAlertQuote q;
    if (kind == ALERT_RECORDS_MM) {
        CSessionGuard g(s.mmSymbolsLock);
        // The pointer advances in the loop header, so the skips by continue below still move on to
        // the next record.
        for (size_t i = 0; i < records; ++i, p += 24) {
            const uint32_t raw = U32At(p + 12);
            if (raw == 0) continue;
            q.code = CodeAt(p, 12);
            const CSymbolParam* sym = s.mmSymbols.Lookup(q.code);
            if (!sym) continue;
            const double unit = std::atof(sym->col[CSymbolParam::COL_PRICE_UNIT].c_str());
            const long a = std::atol(sym->col[kColBuyOffset].c_str());
            const long c = std::atol(sym->col[kColSellOffset].c_str());
            // The offsets count price units, like the raw price: unit 0.01, raw 12345 and offsets
            // 5 and -5 give 123.50 and 123.40.
            q.ask = static_cast<float>(unit * raw + unit * a);
            q.bid = static_cast<float>(unit * raw + unit * c);
            q.decimals = sym->decimals;
            CheckQuote(q, alerts, listLock, t, sink, fired);
        }
    } else {
        CSessionGuard g(s.spotSymbolsLock);
        for (size_t i = 0; i < records; ++i, p += 32) {
            // The code field is 11 bytes here, not 12, because byte 11 holds the decimal count.
            q.code = CodeAt(p, 11);
            if (!s.spotSymbols.Lookup(q.code)) continue;
            const int d = static_cast<signed char>(p[11]);
            const double scale = std::pow(10.0, d);
            // With 2 decimals, a raw value of 123450 becomes 1234.5.
            q.ask = U32At(p + 24) / scale;
            q.bid = U32At(p + 28) / scale;
            q.decimals = d;
            CheckQuote(q, alerts, listLock, t, sink, fired);
        }
    }
    return fired;
}

std::string AlertPriceColumn(CTradeSession& s, int fileNumber, const std::string& code, double level, bool loading) {
    if (fileNumber == 0) {
        CSessionGuard g(s.mmSymbolsLock);
        if (const CSymbolParam* sym = s.mmSymbols.Lookup(code)) return FormatPriceText(level, sym->decimals);
    } else if (fileNumber == 1) {
        CSessionGuard g(s.spotSymbolsLock);
        if (const CBidSymbolInfoRes* sym = s.spotSymbols.Lookup(code)) return FormatPriceText(level, sym->liveDecimals);
    }
    // Reached for an unknown code or another file number. A level of 1.5 reads "1.50000" when
    // loading and "1.500000" otherwise, since "%04f" sets a minimum width of 4 and keeps the
    // default six decimals.
    char buf[512];
    std::snprintf(buf, sizeof buf, loading ? "%.05f" : "%04f", level);
    return buf;
}

}  // namespace trade
