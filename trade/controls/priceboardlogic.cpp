/*
 * Spreads one quote record over the board's rows and does the arithmetic of its layout.
 * SetQuoteBytes checks the block and hands over to SetQuote; PriceColour and PriceText then read
 * what SetQuote stored, the colour being judged against the stored close. RowTop and HitTest
 * repeat the same gaps, so a change to one has to be made in the other.
 */
#include "priceboardlogic.h"

#include <cstring>

#include "sessionhelpers.h"

namespace trade {

void CPriceBoardModel::SetQuote(const SSpotQuoteRecord& q) {
    values[ROW_LAST] = q.last;
    values[ROW_CLOSE] = q.close;
    values[ROW_LIMIT_UP] = static_cast<float>(q.close * 1.1);
    values[ROW_LIMIT_DOWN] = static_cast<float>(q.close * 0.9);
    // The two sides meet in the middle: k = 1 puts the ask in row 4 and the bid in row 5, while k
    // = 5 fills rows 0 and 9.
    for (int k = 1; k <= 5; ++k) {
        values[5 - k] = q.level[k - 1].ask;
        volumes[5 - k] = q.level[k - 1].askVolume;
        values[4 + k] = q.level[k - 1].bid;
        volumes[4 + k] = q.level[k - 1].bidVolume;
    }
    decimals = q.decimals;
}

bool CPriceBoardModel::SetQuoteBytes(const void* data, size_t bytes) {
    if (!data || bytes < sizeof(SSpotQuoteRecord)) return false;
    SSpotQuoteRecord q;
    memcpy(&q, data, sizeof q);
    SetQuote(q);
    return true;
}

const char* CPriceBoardModel::Label(int row) {
    static const char* const kLabels[ROWS] = {
        "\xC2\xF4\xCE\xE5", "\xC2\xF4\xCB\xC4", "\xC2\xF4\xC8\xFD", "\xC2\xF4\xB6\xFE", "\xC2\xF4\xD2\xBB",  // 卖五..卖一
        "\xC2\xF2\xD2\xBB", "\xC2\xF2\xB6\xFE", "\xC2\xF2\xC8\xFD", "\xC2\xF2\xCB\xC4", "\xC2\xF2\xCE\xE5",  // 买一..买五
        "\xCF\xD6\xBC\xDB", "\xD5\xC7\xCD\xA3", "\xD7\xF2\xCA\xD5", "\xB5\xF8\xCD\xA3",                      // 现价 涨停 昨收 跌停
    };
    return row >= 0 && row < ROWS ? kLabels[row] : "";
}

uint32_t CPriceBoardModel::PriceColour(float value) const {
    double d = static_cast<double>(value) - values[ROW_CLOSE];
    if (d > 1e-8) return 0xFFFF0000u;
    if (d < -1e-8) return 0xFF00FF00u;
    return 0xFF656565u;
}

std::string CPriceBoardModel::PriceText(int row) const {
    return row >= 0 && row < ROWS ? FormatPriceText(values[row], decimals) : std::string();
}

// Four 5-pixel gaps take 20 of the height and twelve rows share the rest: a height of 260 gives h
// = 20, with row 10 at t + 215.
SBoardGeometry::SBoardGeometry(int l_, int t_, int r_, int b_)
    : l(l_), t(t_), r(r_), b(b_), h((b_ - t_ - 20) / 12), c3((r_ - l_ - 10) / 3), c4((r_ - l_ - 10) / 4) {}

int SBoardGeometry::RowTop(int row) const {
    if (row < 5) return t + 5 + row * h;
    if (row < 10) return t + 10 + row * h;
    return t + 15 + row * h;
}

int SBoardGeometry::HitTest(int x, int y) const {
    // Also keeps the divisions by h below from dividing by zero.
    if (h <= 0) return -1;
    if (x >= l + c3 + 5 && x < l + 2 * c3 + 5) {
        if (y >= t + 5 && y < t + 5 + 5 * h) return (y - (t + 5)) / h;
        if (y >= t + 10 + 5 * h && y < t + 10 + 10 * h) return 5 + (y - (t + 10 + 5 * h)) / h;
    }
    if (x >= l + c4 - 7 && x < l + 2 * c4 + 5 && y >= t + 15 + 10 * h && y < t + 15 + 11 * h) return 10;
    return -1;
}

void OrderPriceParams(float price, int& wParam, int& lParam) {
    double v = price;
    wParam = static_cast<int>(v);
    // Both casts cut toward zero: 12.5 gives 12 and 50000.
    lParam = static_cast<int>((v - wParam) * 100000);
}

}  // namespace trade
