/*
 * Works out, checks and packs the texts of the warehouse forms, keeping no state between calls.
 * EntryPieceCount and ReadFormDate derive form values, the checks return the first failing message
 * or an empty string, and the fill functions lay the input out as a request. The pick-up input
 * must pass through CheckPickOrder before FillPickOrder, because the check trims it in place and
 * the fill copies it as it stands.
 */
#include "warehouseforms.h"

#include <cstdio>
#include <cstdlib>

#include "sessionhelpers.h"
#include "warehouseops.h"
#include "warehousestatus.h"

namespace trade {

std::string EntryPieceCount(const std::string& weight, const std::string& unitWeight, const std::string& current) {
    const std::string w = TrimText(weight), u = TrimText(unitWeight);
    if (w.empty() || u.empty()) return current;
    // The negated test also catches NaN, which atof can return and which compares false with 0.
    if (!(atof(w.c_str()) > 0 && atof(u.c_str()) > 0)) return "0";
    // Dividing integers keeps the quotient exact: 0.3 over 0.1 gives 3, where doubles would
    // truncate to 2.
    const long long a = DecimalNanos(w), b = DecimalNanos(u);
    // Keeps b from being a zero divisor, whatever the conversion returns.
    if (a <= 0 || b <= 0) return "0";
    const long long n = a / b;
    // Caps the count at the largest 32-bit signed integer.
    return std::to_string(n > 2147483647LL ? 2147483647LL : n);
}

namespace {
// The bound is tested before the character is read, so a range running past the end is false.
bool Digits(const std::string& s, size_t from, size_t n) {
    for (size_t i = from; i < from + n; ++i)
        if (i >= s.size() || s[i] < '0' || s[i] > '9') return false;
    return true;
}
std::time_t LocalDay(int y, int m, int d) {
    std::tm t = {};
    t.tm_year = y - 1900;
    t.tm_mon = m - 1;
    t.tm_mday = d;
    // -1 lets mktime work out daylight saving; the 0 left by the initialiser would claim standard
    // time and could shift midnight by an hour.
    t.tm_isdst = -1;
    return std::mktime(&t);
}
std::string Format(std::time_t t, const char* fmt) {
    std::tm tm = {};
#ifdef _WIN32
    localtime_s(&tm, &t);
#else
    localtime_r(&t, &tm);
#endif
    char buf[32];
    strftime(buf, sizeof buf, fmt, &tm);
    return buf;
}
}  // namespace

std::time_t ReadFormDate(const std::string& text, std::time_t now) {
    // Fixed lengths and per-position tests admit just two shapes, so atoi below sees digits only.
    const bool month = text.size() == 7 && Digits(text, 0, 4) && text[4] == '-' && Digits(text, 5, 2);
    const bool day = text.size() == 10 && Digits(text, 0, 4) && text[4] == '-' && Digits(text, 5, 2) &&
                     text[7] == '-' && Digits(text, 8, 2);
    if (!month && !day) return now;
    const int y = atoi(text.substr(0, 4).c_str()), m = atoi(text.substr(5, 2).c_str());
    const int d = day ? atoi(text.substr(8, 2).c_str()) : 1;
    if (y < 1970 || m < 1 || m > 12 || d < 1 || d > 31) return now;
    const std::time_t t = LocalDay(y, m, d);
    // mktime reports failure as -1, which must not be taken for a date.
    return t == static_cast<std::time_t>(-1) ? now : t;
}

std::string FormDay(std::time_t t) { return Format(t, "%Y-%m-%d"); }
std::string FormMonth(std::time_t t) { return Format(t, "%Y-%m"); }

std::string CheckEntryApply(const SEntryApplyInput& in) {
    if (TrimText(in.warehouse).empty()) return "请选择仓库.";
    if (TrimText(in.symbol).empty()) return "请选择商品.";
    if (TrimText(in.batch).empty()) return "请填写批号.";
    if (TrimText(in.packing).empty()) return "请填写打包方式.";
    if (TrimText(in.maker).empty()) return "请填写生产厂商.";
    // Text that is not a number reads as 0 and is refused with the same message as 9.99 against a
    // unit of 10, which is under one piece.
    const float w = static_cast<float>(atof(in.weight.c_str())), u = static_cast<float>(atof(in.unitWeight.c_str()));
    if (w <= 0 || u <= 0 || w < u) return "入库个数必须大于或等于1个！";
    if (in.produced > in.planned) return "生产日期必须小于等于拟入库日期！";
    return std::string();
}

CReqEntranceBinReq FillEntryApply(const SEntryApplyInput& in, const std::string& account,
                                  const std::string& warehouseId, const std::string& applicationId) {
    CReqEntranceBinReq r;
    // The order must match the request's columns. The warehouse goes out as its id, not as the
    // name in the input; production is cut to its month, while the planned date keeps its day.
    const std::string cols[12] = {account,   applicationId, warehouseId,           in.symbol,  in.weight,
                                  in.unitWeight, in.count,  in.batch,              FormMonth(in.produced),
                                  in.packing,    in.maker,  FormDay(in.planned)};
    for (int i = 0; i < 12; ++i) r.col[i] = cols[i];
    return r;
}

std::string CheckWeightInput(int mode, const std::string& weight, const std::string& identity) {
    // Blanks alone pass, since the weight is not trimmed here.
    if (weight.empty()) return "请输入重量!";
    if (mode == 1 && !IsValidIdCardNumber(TrimText(identity))) return "请输入正确的身份证!";
    return std::string();
}

const char* WeightInputLabel(int mode) {
    switch (mode) {
    case 0: return "转仓单重量";
    case 1: return "转出库重量";
    case 2: return "转入库重量";
    default: return "提货重量";
    }
}

std::string CheckPickOrder(SPickInput& in) {
    // All seven are trimmed before the first check can return, so even a refused input comes back
    // trimmed in these fields.
    for (std::string* s : {&in.identity, &in.matchId, &in.weight, &in.person, &in.phone, &in.address, &in.postcode})
        *s = TrimText(*s);
    if (!IsValidIdCardNumber(in.identity)) return "请输入正确的身份证!";
    if (in.matchId.empty()) return "配对ID不能为空!";
    if (in.weight.empty()) return "提货重量不能为空!";
    if (in.person.empty()) return "提货人不能为空!";
    if (in.phone.empty()) return "联系电话不能为空!";
    if (in.address.empty()) return "联系地址不能为空!";
    if (in.postcode.empty()) return "邮政编码不能为空!";
    if (in.invoice) {
        static const char* const kTexts[7] = {"发票抬头不能为空!", "公司名称不能为空!", "公司地址不能为空!",
                                              "公司电话不能为空!", "银行账号不能为空!", "银行账号开户行不能为空!",
                                              "税务登记号不能为空!"};
        for (int i = 0; i < 7; ++i) {
            // Trimmed one at a time, so texts after the first empty one stay as typed. kTexts
            // follows the order of invoiceText.
            in.invoiceText[i] = TrimText(in.invoiceText[i]);
            if (in.invoiceText[i].empty()) return kTexts[i];
        }
    }
    return std::string();
}

CReqPickOrderReq FillPickOrder(const SPickInput& in, const std::string& account) {
    CReqPickOrderReq r;
    const std::string head[11] = {account,   in.matchId, in.weight, FormDay(in.start), FormDay(in.end),
                                  in.person, in.identity, in.phone, in.address,        in.postcode,
                                  in.invoice ? "1" : "0"};
    for (int i = 0; i < 11; ++i) r.col[i] = head[i];
    // Columns 11 to 17 are cleared without an invoice, so texts left in the input are not sent.
    for (int i = 0; i < 7; ++i) r.col[11 + i] = in.invoice ? in.invoiceText[i] : std::string();
    return r;
}

}  // namespace trade
