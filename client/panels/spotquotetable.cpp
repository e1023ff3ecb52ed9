/*
 * Turns one commodity record into the texts and colours of a table row, and tells which reply
 * types rebuild the table. Prices arrive as whole numbers and are divided by a power of ten taken
 * from the record's decimals. The previous settlement price is the reference for the change, its
 * percentage and the rise or fall colours. In the single price columns a zero shows as dashes.
 */
#include "spotquotetable.h"

#include <cstring>

#include "pricelistlogic.h"
#include "skinattribute.h"

const char* const kSpotColumnTitles[kSpotTitles] = {
    "商品代码", "商品名称", "涨幅%", "最新价", "开盘价", "买一价(数量)", "卖一价(数量)", "昨收价", "昨结价",
    "涨跌", "最高价", "最低价", "订货量", "最新量", "总成交量", "总成交额", "总成交笔数",
};

void BuildSpotRow(const SSpotQuoteRecord& r, const CString& name, SSpotCell out[kSpotTitles]) {
    const uint32_t rise = SkinColourFrom0(SKIN_ATTR_FUND, 2), fall = SkinColourFrom0(SKIN_ATTR_FUND, 3),
                   flat = SkinColourFrom0(SKIN_ATTR_FUND, 4), list = SkinColourFrom0(SKIN_ATTR_LIST, 10);
    auto sign = [&](double x) { return x > 0 ? rise : (x < 0 ? fall : flat); };
    const int decimals = DisplayDecimals(r.decimals);
    // With 2 decimals the scale is 100, so a raw 12345 becomes 123.45.
    double scale = 1;
    for (int i = 0; i < decimals; ++i) scale *= 10;
    const double reference = r.prevSettle / scale;
    const double last = r.last / scale;
    double change = last - reference;
    // A whole number of price units shows as zero at the display precision only when it is 0.
    const bool none = r.prevSettle == 0 || r.last == 0;
    // Without this a missing last price would read as a full fall: reference 100 and last 0 give
    // -100%.
    if (none) change = 0;
    for (int c = 0; c < kSpotTitles; ++c) out[c] = SSpotCell();
    char code[12] = {};
    // The twelfth byte stays zero and ends the text even when all 11 copied bytes are used.
    std::memcpy(code, r.code, sizeof code - 1);
    out[0].text = code;
    out[1].text = name;
    out[1].colour = list;

    // The divisor 1 avoids a division by zero; change is already 0 then, so the ratio takes the
    // unchanged colour.
    const double base = reference > 0 ? reference : 1;
    const double ratio = change / base;
    if (none)
        out[2].text = "--";
    else
        out[2].text.Format("%.2f%%", ratio * 100);
    out[2].colour = sign(ratio);

    const struct {
        int column;
        uint32_t value;
    } prices[] = {{3, r.last}, {4, r.open}, {7, r.prevClose}, {8, r.prevSettle}, {10, r.high}, {11, r.low}};
    for (const auto& p : prices) {
        const double v = p.value / scale;
        out[p.column].text = p.value == 0 ? CString("--") : FormatDecimals(v, decimals);
        out[p.column].colour = v > reference ? rise : (v < reference ? fall : flat);
    }

    const struct {
        int column;
        uint32_t price, volume;
    } depth[] = {{5, r.bidPrice, r.bidVolume}, {6, r.askPrice, r.askVolume}};
    for (const auto& d : depth) {
        // Volumes count hundredths: 250 shows as 2.50.
        if (r.depth)
            out[d.column].text.Format("%.*f(%.2f)", decimals, d.price / scale, d.volume / 100.0);
        else
            out[d.column].text = "-.--(-.--)";
        out[d.column].colour = list;
    }

    out[9].text = none ? CString("--") : FormatDecimals(change, decimals);
    out[9].colour = sign(change);

    const double volumes[] = {r.orderQuantity / 100.0, r.lastVolume / 100.0, r.totalVolume / 100.0};
    for (int k = 0; k < 3; ++k) {
        out[12 + k].text.Format("%.2f", volumes[k]);
        out[12 + k].colour = list;
    }
    out[15].text = FormatDecimals(r.totalAmount / scale, decimals);
    out[15].colour = 0xFFBCBCBC;
    out[16].text.Format("%d", r.dealCount);
    out[16].colour = list;
}

bool SpotRebuildOnReply(int replyType, bool* resetIds) {
    // Written for other types too, so a true left from an earlier call is cleared.
    if (resetIds) *resetIds = replyType == 6911;
    return replyType == 672 || replyType == 2976 || replyType == 6910 || replyType == 6911;
}
