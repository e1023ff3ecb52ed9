/*
 * Forwards the quote panes' requests to the process context, fixing the group to WNDGROUP_QUOTES
 * for registering, unregistering and finding. A pane must therefore unregister with the kind it
 * registered.
 */
#include "panecontext.h"

#include "clientpublic.h"

namespace panecontext {
void Register(HWND pane, int kind) { CPublic::Instance()->RegisterWindow(pane, kind, WNDGROUP_QUOTES); }
void Unregister(HWND pane, int kind) {
    // Existing() may give null, and then there is nothing to unregister from.
    if (CPublic* ctx = CPublic::Existing()) ctx->UnregisterWindow(pane, kind, WNDGROUP_QUOTES);
}
void QuoteListCommand(int command, const char* code) { CPublic::Instance()->OnQuoteListCommand(command, code); }
void QuickOrder(const char* code) { CPublic::Instance()->QuickOrder(code, 0, 0, 0.0); }
void ShowSymbolChart(const char* key, int mode) { CPublic::Instance()->ShowSymbolChart(key, mode); }
HWND Find(int kind) { return static_cast<HWND>(CPublic::Instance()->FindWindow(kind, WNDGROUP_QUOTES)); }
void Broadcast(const void* packet, size_t length) {
    CPublic::Instance()->BroadcastQuotePacket(static_cast<const char*>(packet), length);
}
}  // namespace panecontext
