/*
 * Maps a formula kind to its file stem and shown name, hashes group names, compares formula names
 * and builds blank parameter sets. Both name tables are indexed through ClampFormulaKind, so they
 * accept any int as a kind. The functions keep no state between calls.
 */
#include "formula_records.h"

#include <cstring>

namespace {

const char kStems[kFormulaKinds][20] = {"ZBFormu", "TJFormu", "JYFormu", "KLFormu", "FCFormu"};
const char* const kKindNames[kFormulaKinds] = {"指标公式", "条件选股公式", "交易系统公式", "五彩K线公式",
                                               "自定义函数公式"};

char FoldAscii(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

}  // namespace

int ClampFormulaKind(int kind) { return kind < 0 ? 0 : kind >= kFormulaKinds ? kFormulaKinds - 1 : kind; }

const char* FormulaKindStem(int kind) { return kStems[ClampFormulaKind(kind)]; }

const char* FormulaKindName(int kind) { return kKindNames[ClampFormulaKind(kind)]; }

int FormulaGroupHash(const char* text) {
    uint32_t h = 0;  // unsigned so the doubling wraps without undefined behaviour
    // Bytes above 0x7F enter sign-extended and so flip the upper bits too. "AB" gives 65, then 130
    // ^ 66 = 192, which is also the result.
    for (const char* p = text; *p; ++p) h = (h << 1) ^ uint32_t(int32_t(static_cast<signed char>(*p)));
    int32_t r = int32_t(h) % 211;
    return r < 0 ? -r : r;
}

bool FormulaNameEquals(const char* a, const char* b) {
    for (;; ++a, ++b) {
        if (FoldAscii(*a) != FoldAscii(*b)) return false;
        // Both characters matched, so b ends here too and neither string is read past its NUL.
        if (*a == 0) return true;
    }
}

std::unique_ptr<SFormulaParamSet> MakeInvalidParamSet(int kind, const char* name) {
    auto set = std::make_unique<SFormulaParamSet>();
    set->kind = int16_t(kind);
    // The new record is zeroed, so its last byte remains a NUL when the name is cut.
    std::strncpy(set->name, name, sizeof set->name - 1);
    // Byte copies: the packed values are not aligned for float references.
    uint8_t* values = reinterpret_cast<uint8_t*>(set->values);
    for (size_t i = 0; i < sizeof set->values; i += 4) std::memcpy(values + i, &kInvalidValueBits, 4);
    return set;
}
