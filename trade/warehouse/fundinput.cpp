/*
 * Cleans typed amounts and notes and turns amounts into display text. FilterAmountText applies one
 * rule per call and SettleAmountText repeats it until nothing changes. The other functions work on
 * their arguments alone, with no state kept between calls.
 */
#include "fundinput.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace trade {

// The rules exclude each other within a pass. "12a4.567" first loses its third decimal, giving
// "12a4.56", and the next pass drops the letter, giving "124.56".
bool FilterAmountText(std::string& text) {
    if (text.size() >= 12) {
        text.resize(11);
        return true;
    }
    const size_t point = text.find('.');
    if (point != std::string::npos && text.size() >= 4 && text.size() - point - 1 > 2) {
        text.resize(point + 3);
        return true;
    }
    std::string kept;
    bool seenPoint = false;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            kept += c;
        } else if (c == '.' && !seenPoint) {
            seenPoint = true;
            kept += c;
        }
    }
    // Characters are only dropped, never replaced, so equal length means the text is unchanged.
    if (kept.size() == text.size()) return false;
    text.swap(kept);
    return true;
}

std::string SettleAmountText(std::string text) {
    // Every pass makes the text shorter, so this ends.
    while (FilterAmountText(text)) {
    }
    return text;
}

double AmountValue(const std::string& text) {
    if (text.empty()) return 0.0;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    // strtod returns infinity on overflow and also reads "inf" and "nan"; all of these become 0,
    // so "1e999" gives 0.
    return std::isfinite(v) ? v : 0.0;
}

bool CutGbkText(std::string& text, size_t maxBytes) {
    if (text.size() <= maxBytes) return false;
    size_t i = 0;
    while (i < maxBytes) {
        // The walk starts at the front because a byte alone does not tell whether it begins or
        // ends a character. With maxBytes 3 and two double-byte characters, the second would end
        // at 4, so the cut falls at 2. A lead byte at the very end counts as one.
        const size_t width = static_cast<unsigned char>(text[i]) >= 0x81 && i + 1 < text.size() ? 2 : 1;
        if (i + width > maxBytes) break;
        i += width;
    }
    text.resize(i);
    return true;
}

std::string FormatAmountInCapitals(double amount) {
    // The limit keeps the integer part within the twelve places that kUnits names.
    if (!std::isfinite(amount) || amount < 0 || amount >= 999999995904.0) return std::string();
    static const char* const kUnits[12] = {"元", "拾", "佰", "仟", "万", "拾", "佰", "仟", "亿", "拾", "佰", "仟"};
    static const char* const kDigits[10] = {"零", "壹", "贰", "叁", "肆", "伍", "陆", "柒", "捌", "玖"};
    static const char* const kFraction[3] = {"整", "角", "分"};
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", amount);
    const std::string s = buf;
    size_t point = s.find('.');
    if (point == std::string::npos) point = s.size();

    std::string r;
    bool zeroPending = false, groupPending = false;
    for (size_t j = 0; j < point && j < 12; ++j) {
        const char c = s[point - 1 - j];
        const size_t g = j % 4;
        if (g == 0 && j > 0) groupPending = true;
        if (c != '0') {
            std::string old = r;
            r = kDigits[c - '0'];
            if (j > 0) {
                r += kUnits[j];
                // When a group's lowest digit is zero, the first non-zero digit above it carries
                // the group unit as well: 200000 gives 贰拾万元整. A group of zeros only gets no unit.
                if (g != 0 && groupPending) r += kUnits[(j / 4) * 4];
                groupPending = false;
            }
            if (zeroPending) {
                // Zeros are spoken only between digits; with nothing to their right, as in 500,
                // they are dropped.
                if (!old.empty()) r += kDigits[0];
                zeroPending = false;
            }
            r += old;
        } else if (g != 0) {
            zeroPending = true;
        }
    }
    // Below one yuan there is no integer text, so 元 is left out and 0.05 reads 伍分.
    if (!r.empty()) r += kUnits[0];

    const std::string fraction = point < s.size() ? s.substr(point + 1, 2) : std::string();
    if (fraction.find_first_not_of('0') == std::string::npos) {
        if (!r.empty()) r += kFraction[0];
        return r;
    }
    for (size_t k = 0; k < fraction.size(); ++k) {
        if (fraction[k] == '0') continue;
        r += kDigits[fraction[k] - '0'];
        r += kFraction[k + 1];
    }
    return r;
}

}  // namespace trade

namespace trade {
std::string WithdrawableText(const std::string& accountInfo) {
    double v = AmountValue(accountInfo);
    // Negative values fall under this test too, so "-5" is shown as 0.00.
    if (v < 1e-9) v = 0;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.02f", v);
    return buf;
}
}  // namespace trade
