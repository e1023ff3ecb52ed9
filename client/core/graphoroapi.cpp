/*
 * Fills a table of function pointers from Graphoro.dll by name, through the loader the caller
 * passes in. The names and the pointer fields are walked by one index, so both must keep the same
 * order; Load comes before use, and Unload takes the table down again.
 */
#include "graphoroapi.h"

#include <cstring>

const char* const SGraphoroApi::kExportNames[SGraphoroApi::ENTRY_COUNT] = {
    "SetCurSymbol", "Draw", "KeyDown", "LButtonDown", "MouseMove", "LButtonUp", "CreateGraph",
    "PreStep", "NextStep", "CanPreStep", "CanNextStep", "SetGraphicProperty",
    "SetCallbakGetYFromValue", "SetCallbakGetXFromTime", "SetCallbakGetValueFromY", "SetCallbakGetTimeFromX",
    "SetCallbakGetUnitLength", "SetCallbakGetKLineRect", "SetCallbakGetHighLowFromTime",
    "SetCallbakGetCloseFromXSgmt", "SetCallbakGetHighLowFromXSgmt"};

namespace {
void** EntryArray(SGraphoroApi& api) { return reinterpret_cast<void**>(&api.SetCurSymbol); }
// EntryArray treats the fields from SetCurSymbol on as an array, so padding or an extra field
// would break it.
static_assert(sizeof(SGraphoroApi) == sizeof(void*) * (1 + SGraphoroApi::ENTRY_COUNT), "a handle and 21 entries");
}  // namespace

void* SGraphoroApi::Entry(int index) const {
    if (index < 0 || index >= ENTRY_COUNT) return nullptr;
    return EntryArray(const_cast<SGraphoroApi&>(*this))[index];
}

int SGraphoroApi::Load(const SLibraryLoader& loader, const char** missing) {
    void** entries = EntryArray(*this);
    std::memset(entries, 0, sizeof(void*) * ENTRY_COUNT);
    if (missing) *missing = nullptr;
    module = loader.Load("Graphoro.dll");
    if (!module) return 1;
    int result = 0;
    for (int i = 0; i < ENTRY_COUNT; ++i) {
        entries[i] = loader.Find(module, kExportNames[i]);
        // The search goes on after a miss; testing result keeps the first missing name.
        if (!entries[i] && result == 0) {
            result = 2;
            if (missing) *missing = kExportNames[i];
        }
    }
    return result;
}

void SGraphoroApi::Unload(const SLibraryLoader& loader) {
    // Cleared before the library is freed, so no entry points into unloaded code.
    std::memset(EntryArray(*this), 0, sizeof(void*) * ENTRY_COUNT);
    if (module) loader.Free(module);
    module = nullptr;
}

const char* SGraphoroApi::FailureText(int result) {
    switch (result) {
    case 1: return "打开Dll失败1";
    case 2: return "打开Dll失败2";
    default: return "";
    }
}
