/*
 * Keeps the spot records in step with decoded replies. ApplySpotReply finds or creates the record
 * of each code through Record, then overwrites it from a list row, updates it from a push or
 * starts it afresh on a day reset. A code enters the map only when decimalsOf knows it, so the
 * catalogue must be filled before the rows can take effect.
 */
#include "spotquotemap.h"

#include <cstring>

#include "chartreply.h"

// CHART_ROW_OTHER is included although ApplySpotReply has no case for it: the table is told, but
// the records stay as they were.
bool IsSpotTableReply(int type) {
    return type == CHART_SYMBOL_LIST || type == CHART_ROW_PUSH || type == CHART_ROW_RESET || type == CHART_ROW_OTHER;
}

namespace {

void SetBest(SSpotQuoteRecord& r, const SDepthItem& best) {
    r.bidPrice = best.bidPrice;
    r.bidVolume = best.bidVolume;
    r.askPrice = best.askPrice;
    r.askVolume = best.askVolume;
    // One non-zero figure among the four is enough, so a one-sided market still counts as having
    // depth. Four zeros clear the flag set by an earlier quote.
    r.depth = (best.bidPrice || best.bidVolume || best.askPrice || best.askVolume) ? 1 : 0;
}

// The record of a code, made when the catalogue knows the code; null otherwise.
SSpotQuoteRecord* Record(std::map<CString, SSpotQuoteRecord>& records, const std::string& code,
                         const std::function<int(const char*)>& decimalsOf, std::vector<CString>& added) {
    if (code.empty()) return nullptr;
    const CString key(code.c_str());
    auto it = records.find(key);
    // A known code skips decimalsOf, so a record keeps the decimal count it was created with.
    if (it != records.end()) return &it->second;
    const int decimals = decimalsOf(code.c_str());
    // Returns before the map is touched, so an unknown code leaves no empty record and is tried
    // again with its next reply.
    if (decimals < 0) return nullptr;
    SSpotQuoteRecord r;
    r.decimals = static_cast<int8_t>(decimals);
    // At most 11 characters go into the zeroed 12-byte field, so it stays terminated. The map key
    // keeps the full code.
    std::strncpy(r.code, code.c_str(), sizeof r.code - 1);
    added.push_back(key);
    // Map elements do not move when others are inserted, so the pointer stays valid until this
    // record is erased.
    return &(records[key] = r);
}

}  // namespace

std::vector<CString> ApplySpotReply(std::map<CString, SSpotQuoteRecord>& records, const SChartReply& reply,
                                    const std::function<int(const char*)>& decimalsOf) {
    std::vector<CString> added;
    switch (reply.type) {
    case CHART_SYMBOL_LIST:
        for (const SChartListRow& row : reply.list.rows) {
            SSpotQuoteRecord* r = Record(records, row.symbol.code, decimalsOf, added);
            // One unknown code skips its own row; the rest of the list is still applied.
            if (!r) continue;
            const SQuoteBlock& q = row.quote;
            // A list row is a full snapshot: it replaces the day's high and low, including those
            // widened by pushes. dealCount and orderQuantity are left alone.
            r->prevClose = q.preClose;
            r->prevSettle = q.reference;
            r->open = q.open;
            r->high = q.high;
            r->low = q.low;
            r->last = q.last;
            r->lastVolume = q.curVolume;
            r->totalVolume = q.totalVolume;
            r->totalAmount = q.totalAmount;
            SetBest(*r, row.best);
        }
        break;
    case CHART_ROW_PUSH: {
        SSpotQuoteRecord* r = Record(records, reply.rowPush.symbol.code, decimalsOf, added);
        if (!r) break;
        const SQuotePushBlock& q = reply.rowPush.figures.quote;
        // Open, previous close and previous settlement are not in the push and keep their last
        // values.
        r->last = q.last;
        // A push carries no day extremes: the new price widens them.
        if (q.last && q.last > r->high) r->high = q.last;
        // A low of 0 means none yet, so the first price sets it; a price of 0 is no trade and must
        // not become the low. With high 105, low 0 and last 103, the low becomes 103 and the high
        // stays.
        if (q.last && (r->low == 0 || q.last < r->low)) r->low = q.last;
        r->lastVolume = q.curVolume;
        r->totalVolume = q.totalVolume;
        r->totalAmount = q.totalAmount;
        SetBest(*r, reply.rowPush.figures.best);
        break;
    }
    case CHART_ROW_RESET: {
        // A new trading day: yesterday's close and the order quantity stay, the day's figures go.
        SSpotQuoteRecord* r = Record(records, reply.rowReset.symbol.code, decimalsOf, added);
        if (!r) break;
        // Starting from an empty record zeroes whatever is not copied, depth and dealCount
        // included. Only the decimals, the code and prevSettle come from the old record; prevClose
        // and orderQuantity come from the reply.
        SSpotQuoteRecord fresh;
        fresh.decimals = r->decimals;
        std::memcpy(fresh.code, r->code, sizeof fresh.code);
        fresh.prevSettle = r->prevSettle;
        fresh.prevClose = reply.rowReset.preClose;
        fresh.orderQuantity = reply.rowReset.stock;
        *r = fresh;
        break;
    }
    default: break;
    }
    return added;
}
