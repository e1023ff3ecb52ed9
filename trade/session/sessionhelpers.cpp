/*
 * Stateless helpers that turn session values into display texts and check or compare short codes.
 * Nothing is kept between calls; the only thing that outlives one is the block CopyHeapText
 * allocates, which its last holder must give back to FreeHeapText.
 */
#include "sessionhelpers.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace trade {

void FormatPriceText(std::string& out, double value, int decimals) {
    static const char* const kFormats[] = {"%.f", "%.1f", "%.2f", "%.3f", "%.4f", "%.5f", "%.6f"};
    const char* fmt = (decimals >= 0 && decimals <= 6) ? kFormats[decimals] : "%.f";
    // The longest result, a negative double near 1.8e308 with six decimals, takes 317 characters,
    // so 512 hold any finite value.
    char buf[512];
    int n = snprintf(buf, sizeof buf, fmt, value);
    if (n < 0) n = 0;
    if (static_cast<size_t>(n) >= sizeof buf) n = sizeof buf - 1;
    out.assign(buf, static_cast<size_t>(n));
    if (!out.empty() && out[0] == '.') out.insert(out.begin(), '0');
}

std::string FormatPriceText(double value, int decimals) {
    std::string s;
    FormatPriceText(s, value, decimals);
    return s;
}

char* CopyHeapText(const std::string& text) {
    if (text.empty()) return nullptr;
    char* p = new char[text.size() + 1];
    memcpy(p, text.c_str(), text.size() + 1);
    return p;
}

char* CopyHeapText(const char* text) { return CopyHeapText(std::string(text ? text : "")); }

// Matches the new[] in CopyHeapText; null, its result for an empty text, is accepted and does
// nothing.
void FreeHeapText(char* text) { delete[] text; }

std::string GetOrderStatusText(int code) {
    switch (code) {
    case 1: return "已提交";
    case 2: return "成交";
    case 3: return "部分成交";
    case 4: return "已撤单";
    case 5: return "交易所拒绝";
    case 6: return "已冻结";
    case 7: return "其他";
    default: return "";
    }
}

std::string GetOrderStatusTextFromCode(const std::string& code) {
    // atoi yields 0 for a text without a leading number, which ends in the default case as "".
    return GetOrderStatusText(atoi(code.c_str()));
}

int IsValidIdCardNumber(const std::string& number) {
    if (number.size() != 18) return 0;
    static const int kWeights[17] = {7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
    static const char kCheck[11] = {'1', '0', 'X', '9', '8', '7', '6', '5', '4', '3', '2'};
    int sum = 0;
    for (int i = 0; i < 17; ++i) {
        char c = number[static_cast<size_t>(i)];
        if (c < '0' || c > '9') return 0;  // a letter is not the digit 0
        sum += (c - '0') * kWeights[i];
    }
    char last = number[17];
    if (last == 'x') last = 'X';
    // The remainder picks the check character: a weighted sum of 167 leaves 2, so the last
    // character must be X.
    return last == kCheck[sum % 11] ? 1 : 0;
}

bool EqualsNoCaseMb(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        // The second byte of a pair can lie in the ASCII letter range, so folding it would make
        // two different characters equal.
        if (x >= 0x81 && x <= 0xFE && i + 1 < a.size()) {  // lead byte: the pair compares exactly
            if (x != y || a[i + 1] != b[i + 1]) return false;
            ++i;
            continue;
        }
        if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x + 32);
        if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y + 32);
        if (x != y) return false;
    }
    return true;
}

}  // namespace trade
