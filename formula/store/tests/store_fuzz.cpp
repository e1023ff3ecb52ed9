// Fuzzes the store readers. The first byte picks what the rest is:
//   0  a ".dat" file as on disk (deciphered when its length allows)
//   1  a plain ".dat" image, enciphered here first so the fuzzer steers the plain fields
//   2  a ".grp" file    3  a ".set" file
// Whatever decodes must encode and decode again to the same formulas.
#include <cstring>

#include "blowfish.h"
#include "formula_image.h"

namespace {

void CheckRoundTrip(FormulaList& formulas) {
    std::vector<uint8_t> image;
    std::string error;
    if (!EncodeFormulaImage(formulas, image, error)) __builtin_trap();
    FormulaList again;
    if (!DecodeFormulaImage(image, 0, again, error) || again.size() != formulas.size()) __builtin_trap();
    for (size_t i = 0; i < formulas.size(); ++i) {
        if (std::memcmp(static_cast<SFormulaRecStored*>(formulas[i].get()), static_cast<SFormulaRecStored*>(again[i].get()),
                        sizeof(SFormulaRecStored)) != 0 ||
            formulas[i]->textA != again[i]->textA || formulas[i]->textB != again[i]->textB)
            __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const uint8_t mode = data[0] % 4;
    std::vector<uint8_t> bytes(data + 1, data + size);
    switch (mode) {
    case 0:
    case 1: {
        if (mode == 1) {
            bytes.resize((bytes.size() + 7) / 8 * 8);
            CBlowfish().EncipherBuffer(bytes.data(), bytes.size());
        }
        FormulaList formulas;
        std::string error;
        if (DecodeFormulaImage(bytes, 0, formulas, error)) CheckRoundTrip(formulas);
        break;
    }
    case 2: {
        FormulaGroupList groups = DecodeGroups(bytes.data(), bytes.size());
        for (auto& g : groups)
            if (std::strlen(g.name) >= sizeof g.name) __builtin_trap();
        break;
    }
    case 3: {
        FormulaParamSetList sets = DecodeParamSets(bytes.data(), bytes.size());
        if (EncodeParamSets(sets).size() != sets.size() * sizeof(SFormulaParamSet)) __builtin_trap();
        break;
    }
    }
    return 0;
}
