#include "spotquotetable.h"

#include <cstring>

#include "pricelistlogic.h"
#include "skinattribute.h"

const char* const kSpotColumnTitles[kSpotTitles] = {
    "商品代码", "商品名称", "涨幅%", "最新价", "开盘价", "买一价(数量)", "卖一价(数量)", "昨收价", "昨结价",
    "涨跌", "最高价", "最低价", "订货量", "最新量", "总成交量", "总成交额", "总成交笔数",
};

namespace {

uint32_t Fund(int n) { return SkinColor(SKIN_ATTR_FUND, n); }
uint32_t SignColour(double x) { return Fund(x > 0 ? 2 : (x < 0 ? 3 : 4)); }
uint32_t ListColour() { return SkinColor(SKIN_ATTR_LIST, 10); }

}  // namespace

void BuildSpotRow(const SSpotQuoteRecord& r, const CString& name, SSpotCell out[kSpotTitles]) {
    const int decimals = DisplayDecimals(r.decimals);
    double scale = 1;
    for (int i = 0; i < decimals; ++i) scale *= 10;
    const CString zero = FormatDecimals(0, decimals);
    const double reference = r.prevSettle / scale;
    const double last = r.last / scale;
    double change = last - reference;
    // Zero at the display precision leaves nothing to compare with.
    const bool none = FormatDecimals(reference, decimals) == zero || FormatDecimals(last, decimals) == zero;
    if (none) change = 0;
    for (int c = 0; c < kSpotTitles; ++c) out[c] = SSpotCell();
    char code[12] = {};
    std::memcpy(code, r.code, sizeof code - 1);
    out[0].text = code;
    out[1].text = name;
    out[1].colour = ListColour();

    const double base = reference > 0 ? reference : 1;
    const double ratio = change / base;
    if (none)
        out[2].text = "--";
    else
        out[2].text.Format("%.2f%%", ratio * 100);
    out[2].colour = SignColour(ratio);

    const struct {
        int column;
        uint32_t value;
    } prices[] = {{3, r.last}, {4, r.open}, {7, r.prevClose}, {8, r.prevSettle}, {10, r.high}, {11, r.low}};
    for (const auto& p : prices) {
        const double v = p.value / scale;
        out[p.column].text = FormatDecimals(v, decimals);
        if (out[p.column].text == zero) out[p.column].text = "--";
        out[p.column].colour = Fund(v > reference ? 2 : (v < reference ? 3 : 4));
    }

    const struct {
        int column;
        uint32_t price, volume;
    } depth[] = {{5, r.bidPrice, r.bidVolume}, {6, r.askPrice, r.askVolume}};
    for (const auto& d : depth) {
        if (r.depth) {
            out[d.column].text = FormatDecimals(d.price / scale, decimals);
            out[d.column].text.AppendFormat("(%.2f)", d.volume / 100.0);
        } else {
            out[d.column].text = "-.--(-.--)";
        }
        out[d.column].colour = ListColour();
    }

    out[9].text = none ? CString("--") : FormatDecimals(change, decimals);
    out[9].colour = SignColour(change);

    const double volumes[] = {r.orderQuantity / 100.0, r.lastVolume / 100.0, r.totalVolume / 100.0};
    for (int k = 0; k < 3; ++k) {
        out[12 + k].text.Format("%.2f", volumes[k]);
        out[12 + k].colour = ListColour();
    }
    out[15].text = FormatDecimals(r.totalAmount / scale, decimals);
    out[15].colour = 0xFFBCBCBC;
    out[16].text.Format("%d", r.dealCount);
    out[16].colour = ListColour();
}

bool SpotRebuildOnReply(int replyType, bool* resetIds) {
    if (resetIds) *resetIds = replyType == 6911;
    return replyType == 672 || replyType == 2976 || replyType == 6910 || replyType == 6911;
}
