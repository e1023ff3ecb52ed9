/*
 * Fills the table of function pointers by treating the slot members as one array that runs
 * parallel to the export names. Bind loads the library and resolves name after name, leaving
 * either all named slots set or none. Unbind empties the table and releases the library. Both
 * depend on the member order in the header.
 */
#include "tradeapi.h"

#include <cstring>

// The position is the slot index, so this order must match the members exactly. The null at index
// 27 makes Bind skip that slot.
const char* const STradeApi::kExportNames[STradeApi::SLOT_COUNT] = {
    "InitDialog",   "MoveDlg",          "DestoryDialog",  "Link2Server",      "UnLink",
    "QuickOrder",   "GetCustomUnit",    "UpdateQuote",    "MenuCmd",          "ChangePassword",
    "SHA1Encrypt",  "ChangeRecvWnd",    "RegRecvWnd",     "SetInterfaceColor", "GetUserStatus",
    "Refresh",      "IsNeedChangePwd",  "GetUserInfo",    "GetUpdateLink",    "GetFundSignStatus",
    "GetCurSelTab", "InitWnd",          "MoveWnd",        "NotifyTrade",      "GetAccessCtrl",
    "SetSkinAttribute", "GetQuoteSymbolAttrib", nullptr,  "RegQuoteDateChannel", "GetTradePW"};

namespace {
// The slots follow the module handle, one pointer each, in the order of kExportNames.
void** SlotArray(STradeApi& api) { return reinterpret_cast<void**>(&api.pfnInitDialog); }
// One handle and 30 slots make 31 pointers, 248 bytes where a pointer takes 8. An added or dropped
// member stops the build, but two swapped members would not.
static_assert(sizeof(STradeApi) == sizeof(void*) * (1 + STradeApi::SLOT_COUNT), "the table is a handle and 30 slots");
}  // namespace

void STradeApi::ClearSlots() { std::memset(SlotArray(*this), 0, sizeof(void*) * SLOT_COUNT); }

void* STradeApi::Slot(int index) const {
    if (index < 0 || index >= SLOT_COUNT) return nullptr;
    return SlotArray(const_cast<STradeApi&>(*this))[index];
}

STradeApi::BIND_RESULT STradeApi::Bind(const SLibraryLoader& loader, const char** missing) {
    ClearSlots();
    if (missing) *missing = nullptr;
    module = loader.Load("trade.dll");
    if (!module) return BIND_NO_LIBRARY;
    void** slots = SlotArray(*this);
    for (int i = 0; i < SLOT_COUNT; ++i) {
        if (!kExportNames[i]) continue;
        slots[i] = loader.Find(module, kExportNames[i]);
        if (!slots[i]) {
            if (missing) *missing = kExportNames[i];
            // Half a table is worse than none: every wrapper then answers its failure value.
            ClearSlots();
            return BIND_MISSING_EXPORT;
        }
    }
    return BIND_OK;
}

void STradeApi::Unbind(const SLibraryLoader& loader) {
    // The slots go before the library, so none is left pointing into freed code. Clearing the
    // handle makes a second Unbind harmless.
    ClearSlots();
    if (module) loader.Free(module);
    module = nullptr;
}
