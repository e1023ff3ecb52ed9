// The records of the formula store, laid out exactly as in the store files (little-endian,
// packed), and the small shared rules around them: kinds and file stems, the group hash,
// the invalid value, and name matching that ignores letter case.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the store records are little-endian on disk");

constexpr int kFormulaKinds = 5;           // 0 indicator, 1 condition, 2 trading system, 3 coloured K-line, 4 function
constexpr int kFormulaPeriods = 8;
constexpr int kFormulaParamsPerPeriod = 12;
constexpr uint32_t kInvalidValueBits = 0xFFFFFF7Fu;  // "no value" in a float slot; test the bits, never the float

// Kinds outside 0..4 are taken as the nearest one.
int ClampFormulaKind(int kind);
// "ZBFormu", "TJFormu", "JYFormu", "KLFormu", "FCFormu".
const char* FormulaKindStem(int kind);
// The kind's name as the editor shows it (GBK).
const char* FormulaKindName(int kind);

#pragma pack(push, 1)

// The 821 stored bytes of one formula.
struct SFormulaRecStored {
    int16_t kind = 0;
    char name[100] = {};          // the formula's code; matched ignoring letter case
    char chineseName[51] = {};
    int32_t group = 0;            // FormulaGroupHash of the group's name
    char reserved[56] = {};
    char gridLines[100] = {};     // comma-separated fixed Y-axis grid values
    char paramDecl[500] = {};     // parameter declaration lines, compiled before text A
    uint32_t textALength = 0;     // on disk: strlen + 1, or 0 for an empty text
    uint32_t textBLength = 0;
};
static_assert(sizeof(SFormulaRecStored) == 821, "formula record is 821 bytes on disk");

struct SFormulaGroup {
    char name[100] = {};
    char reserved[300] = {};
};
static_assert(sizeof(SFormulaGroup) == 400, "group record is 400 bytes on disk");

struct SFormulaParamSet {
    int16_t kind = 0;
    char name[100] = {};          // the formula it belongs to
    float values[kFormulaPeriods][kFormulaParamsPerPeriod] = {};
    char reserved[556] = {};
};
static_assert(sizeof(SFormulaParamSet) == 1042, "parameter set record is 1,042 bytes on disk");

#pragma pack(pop)

// One formula: the stored part plus what lives only in memory.
struct SFormulaRec : SFormulaRecStored {
    std::string textA;                        // the formula's source text
    std::string textB;                        // kept and saved unchanged
    SFormulaParamSet* paramSet = nullptr;     // its per-period values, linked when loaded
};

// Records are held by pointer so that a record's address survives additions and removals
// of others: the engine keeps its selected formula and each formula its set by address.
using FormulaList = std::vector<std::unique_ptr<SFormulaRec>>;
using FormulaGroupList = std::vector<SFormulaGroup>;
using FormulaParamSetList = std::vector<std::unique_ptr<SFormulaParamSet>>;

// The group hash: h = (h * 2) ^ (signed char)c over the text, then |h % 211|, so 0..210.
int FormulaGroupHash(const char* text);

// Equality ignoring ASCII letter case (bytes above 0x7F compare as they are).
bool FormulaNameEquals(const char* a, const char* b);

// Copies text into a fixed field, cut to leave room for the NUL.
template <size_t N>
void SetFormulaField(char (&field)[N], const std::string& text) {
    size_t n = text.size() < N - 1 ? text.size() : N - 1;
    text.copy(field, n);
    for (size_t i = n; i < N; ++i) field[i] = 0;
}

// A set record for the formula: kind and name, every value invalid, the rest zero.
std::unique_ptr<SFormulaParamSet> MakeInvalidParamSet(int kind, const char* name);
