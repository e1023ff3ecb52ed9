/*
 * Converts between the lists in memory and their file bytes. A formula image is a header, then
 * fixed-size records, then the texts back to back in record order, A before B, located by adding
 * up the lengths in the records. Decoding checks the count first and each length as it reaches it,
 * building a private list that replaces the caller's at the end. Group and parameter set lists are
 * plain runs of packed records with no header.
 */
#include "formula_image.h"

#include <cstring>

#include "blowfish.h"

namespace {

constexpr size_t kRecordSize = sizeof(SFormulaRecStored);
constexpr uint64_t kMaxField = 0x7FFFFFFF;

int32_t ReadI32(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return int32_t(v);
}

// Text fields from a file may lack their NUL; readers of the record expect one.
template <size_t N>
void Terminate(char (&field)[N]) {
    if (std::memchr(field, 0, N) == nullptr) field[N - 1] = 0;
}

void TerminateFields(SFormulaRecStored& r) {
    Terminate(r.name);
    Terminate(r.chineseName);
    Terminate(r.gridLines);
    Terminate(r.paramDecl);
}

// Counts the NUL as well: "T:12;" takes 6 bytes, while an empty text takes none.
uint32_t StoredLength(const std::string& text) {
    size_t n = std::strlen(text.c_str());  // the file keeps the text up to its first NUL
    return n == 0 ? 0 : uint32_t(n + 1);
}

}  // namespace

bool DecodeFormulaImage(std::vector<uint8_t>& bytes, int kind, FormulaList& out, std::string& error) {
    const size_t size = bytes.size();
    CBlowfish().DecipherBuffer(bytes.data(), size);  // a length that is not a multiple of 8 stays plain
    if (size < kFormulaImageHeader) {
        error = "文件头不完整";
        return false;
    }
    const int32_t n = ReadI32(bytes.data());
    // The sum is done in 64 bits, so a huge count cannot wrap and pass. Past this check the record
    // area lies within the bytes, and size - textPos below cannot go under zero.
    if (n < 0 || kFormulaImageHeader + uint64_t(n) * kRecordSize > size) {
        error = "公式个数与文件长度不符";
        return false;
    }
    FormulaList list;
    list.reserve(size_t(n));
    size_t textPos = kFormulaImageHeader + size_t(n) * kRecordSize;
    for (int32_t i = 0; i < n; ++i) {
        SFormulaRecStored stored;
        std::memcpy(&stored, bytes.data() + kFormulaImageHeader + size_t(i) * kRecordSize, kRecordSize);
        TerminateFields(stored);
        auto rec = std::make_unique<SFormulaRec>();
        // Assigns the stored base part only; the texts start empty and paramSet stays null until
        // the store links it.
        static_cast<SFormulaRecStored&>(*rec) = stored;
        rec->kind = int16_t(ClampFormulaKind(kind));
        for (std::string* text : {&rec->textA, &rec->textB}) {
            const uint32_t length = text == &rec->textA ? rec->textALength : rec->textBLength;
            if (length == 0) continue;
            if (length > size - textPos) {
                error = "公式文本长度与文件长度不符";
                return false;
            }
            const char* start = reinterpret_cast<const char*>(bytes.data() + textPos);
            const void* nul = std::memchr(start, 0, length);
            // The text is cut at its first NUL, but textPos moves by the full stored length, or
            // the next text would be read from the wrong place.
            text->assign(start, nul ? static_cast<const char*>(nul) - start : length);
            textPos += length;
        }
        list.push_back(std::move(rec));
    }
    out = std::move(list);
    return true;
}

bool EncodeFormulaImage(FormulaList& formulas, std::vector<uint8_t>& image, std::string& error) {
    uint64_t total = kFormulaImageHeader + uint64_t(formulas.size()) * kRecordSize;
    for (const auto& f : formulas) total += uint64_t(StoredLength(f->textA)) + StoredLength(f->textB);
    // The extra 8 leaves room for rounding up, which adds at most 7. One formula without texts
    // makes 88 + 821 = 909 bytes, padded to 912.
    if (formulas.size() > kMaxField || total + 8 > kMaxField) {
        error = "公式内容过大，无法保存";
        return false;
    }
    std::vector<uint8_t> out(size_t((total + 7) / 8 * 8), 0);
    const uint32_t n = uint32_t(formulas.size());
    const uint32_t textStart = uint32_t(kFormulaImageHeader + uint64_t(n) * kRecordSize);
    std::memcpy(out.data(), &n, 4);
    std::memcpy(out.data() + 4, &textStart, 4);
    size_t recPos = kFormulaImageHeader, textPos = textStart;
    for (auto& f : formulas) {
        f->textALength = StoredLength(f->textA);
        f->textBLength = StoredLength(f->textB);
        std::memcpy(out.data() + recPos, static_cast<const SFormulaRecStored*>(f.get()), kRecordSize);
        recPos += kRecordSize;
        // c_str() supplies the final NUL counted in the length. The lengths come from
        // StoredLength, as in the total above, so the copies fit the buffer.
        std::memcpy(out.data() + textPos, f->textA.c_str(), f->textALength);
        textPos += f->textALength;
        std::memcpy(out.data() + textPos, f->textB.c_str(), f->textBLength);
        textPos += f->textBLength;
    }
    CBlowfish().EncipherBuffer(out.data(), out.size());
    image = std::move(out);
    return true;
}

FormulaGroupList DecodeGroups(const uint8_t* bytes, size_t size) {
    // The division drops a partial record: 1000 bytes give 2 groups, with 200 left over.
    FormulaGroupList groups(size / sizeof(SFormulaGroup));
    for (size_t i = 0; i < groups.size(); ++i) {
        std::memcpy(&groups[i], bytes + i * sizeof(SFormulaGroup), sizeof(SFormulaGroup));
        Terminate(groups[i].name);
    }
    return groups;
}

FormulaParamSetList DecodeParamSets(const uint8_t* bytes, size_t size) {
    FormulaParamSetList sets;
    sets.reserve(size / sizeof(SFormulaParamSet));
    for (size_t i = 0; i + sizeof(SFormulaParamSet) <= size; i += sizeof(SFormulaParamSet)) {
        auto set = std::make_unique<SFormulaParamSet>();
        std::memcpy(set.get(), bytes + i, sizeof(SFormulaParamSet));
        Terminate(set->name);
        sets.push_back(std::move(set));
    }
    return sets;
}

std::vector<uint8_t> EncodeGroups(const FormulaGroupList& groups) {
    std::vector<uint8_t> out(groups.size() * sizeof(SFormulaGroup));
    // An empty vector may have a null data pointer, which memcpy must not be given even for zero
    // bytes.
    if (!groups.empty()) std::memcpy(out.data(), groups.data(), out.size());
    return out;
}

std::vector<uint8_t> EncodeParamSets(const FormulaParamSetList& sets) {
    std::vector<uint8_t> out;
    out.reserve(sets.size() * sizeof(SFormulaParamSet));
    for (const auto& s : sets) {
        const uint8_t* p = reinterpret_cast<const uint8_t*>(s.get());
        out.insert(out.end(), p, p + sizeof(SFormulaParamSet));
    }
    return out;
}
