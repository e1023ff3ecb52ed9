/*
 * Turns the raw text fields of warehouse documents into what a page displays. Status codes go
 * through one lookup indexed first by table, then by digit. Weights are formatted through a
 * double, but differences are first summed as scaled integers and converted only at the end.
 * Nothing here keeps state between calls.
 */
#include "warehousestatus.h"

#include <cstdlib>
#include <cstring>

#include "sessionhelpers.h"

namespace trade {

namespace {

// In these arrays an entry's position is its status digit, so inserting or reordering texts
// changes what stored codes display. Only positions 0 to 9 can be reached, since a code is one
// character.
const char* const kEntryBin[] = {"等待仓库审批", "仓库驳回", "等待市场审核", "市场拒绝", "完成"};
const char* const kEntryApply[] = {"录入", "撤销", "等待市场审核", "市场驳回", "等待仓库审核", "仓库驳回", "完成"};
const char* const kEntryNotice[] = {"等待入库", "待审核", "已入库"};
const char* const kOutBin[] = {"等待市场审核", "市场驳回", "等待仓库审核", "仓库驳回", "待出库", "完成"};
const char* const kReceipt[] = {"等待仓库审核", "仓库驳回", "完成"};
const char* const kPickOrder[] = {"录入", "撤销", "待仓库审核", "仓库退回", "待市场审核",
                                  "市场退回", "待提货", "已提货", "作废"};
const char* const kReceiptToEntry[] = {"录入", "撤销", "等待仓库审核", "仓库驳回", "完成"};
// Receipt types start at "1".
const char* const kReceiptType[] = {nullptr, "标准仓单", "非标准仓单", "零时仓单"};

struct STable {
    const char* const* texts;
    int count;
};
template <int N>
constexpr STable T(const char* const (&t)[N]) { return {t, N}; }

// Indexed directly by WAREHOUSE_STATUS_TABLE, so the order here must match the enum's.
const STable kTables[] = {T(kEntryBin), T(kEntryApply), T(kEntryNotice), T(kOutBin),
                          T(kReceipt),  T(kPickOrder),  T(kReceiptToEntry), T(kReceiptType)};

// A weight as a count of 10^-9 units, read from the decimal text exactly; what atof would
// not read as a number is 0, as in the weight columns.
long long Nanos(const std::string& text) {
    const char* p = text.c_str();
    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\f' || *p == '\v') ++p;
    bool negative = false;
    // The sign is kept apart from the digits because "-0.5" has a whole part of 0, which could not
    // carry it.
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    long long whole = 0, frac = 0;
    int digits = 0;
    bool any = false;
    while (*p >= '0' && *p <= '9') {
        if (whole < 1000000000LL * 1000) whole = whole * 10 + (*p - '0');
        ++p;
        any = true;
    }
    if (*p == '.') {
        ++p;
        while (*p >= '0' && *p <= '9') {
            // Decimals past the ninth are skipped, not rounded.
            if (digits < 9) frac = frac * 10 + (*p - '0'), ++digits;
            ++p;
            any = true;
        }
    }
    // Exponents and other forms atof knows: fall back to the binary value.
    if (any && (*p == 'e' || *p == 'E')) return static_cast<long long>(atof(text.c_str()) * 1e9);
    if (!any) return static_cast<long long>(atof(text.c_str()) * 1e9);
    while (digits < 9) frac *= 10, ++digits;
    // For "1.25", frac is 25 after two digits and is padded to 250000000, giving 1250000000.
    long long v = whole * 1000000000LL + frac;
    return negative ? -v : v;
}

}  // namespace

std::string StatusText(WAREHOUSE_STATUS_TABLE table, const std::string& status) {
    if (status.size() != 1 || table < STATUS_ENTRY_BIN || table > STATUS_RECEIPT_TYPE) return status;
    const STable& t = kTables[table];
    const int i = status[0] - '0';
    // The null test covers receipt type "0", which comes back as "0"; "2" gives "非标准仓单".
    if (i < 0 || i >= t.count || !t.texts[i]) return status;
    return t.texts[i];
}

double WeightValue(const std::string& text) { return atof(text.c_str()); }

std::string WeightText(double value) {
    std::string s = FormatPriceText(value, 3);
    // Matches the three decimals requested above; another precision needs another literal.
    if (s == "-0.000") s = "0.000";
    return s;
}

std::string WeightText(const std::string& field) { return WeightText(WeightValue(field)); }

std::string WeightDifference(const std::string& first, const std::string* others, int count) {
    long long v = Nanos(first);
    // 300000000 - 100000000 - 200000000 is exactly 0, where doubles would leave a tiny negative
    // remainder. With a count of 0, first is simply formatted.
    for (int i = 0; i < count; ++i) v -= Nanos(others[i]);
    return WeightText(static_cast<double>(v) / 1e9);
}

int WarehouseColumnWidth(const std::string& title) {
    if (title.find("时间") != std::string::npos || title.find("身份证") != std::string::npos || title == "提货号")
        return 200;
    return 120;
}

}  // namespace trade
