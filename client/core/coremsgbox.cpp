/*
 * Sends each message to the replaceable shower, or to the platform's box while none is set.
 */
#include "coremsgbox.h"

void PlatformCoreMessageBox(const char* text, const char* caption, unsigned icon, void* owner);

namespace {
PFN_CoreMessageBox& Shower() {
    static PFN_CoreMessageBox shower = nullptr;
    return shower;
}
}  // namespace

void SetCoreMessageBox(PFN_CoreMessageBox shower) { Shower() = shower; }

// Null text or caption becomes an empty string before either receiver sees it.
void CoreMessageBox(const char* text, const char* caption, unsigned icon, void* owner) {
    if (Shower())
        Shower()(text ? text : "", caption ? caption : "", icon, owner);
    else
        PlatformCoreMessageBox(text ? text : "", caption ? caption : "", icon, owner);
}
