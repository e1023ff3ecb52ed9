/*
 * Gives the chart context access to CPublic through free functions that use plain types, so the
 * caller never sees the context's own record declarations. Each function acts directly on the
 * context passed in and keeps no state. Symbol records cross as void pointers into the context's
 * table, not as copies.
 */
#include "publicbridge.h"

#include "clientpublic.h"

namespace publicbridge {

// Advances first and returns the new value, so a request carries the serial that RequestSerial
// then reports. After 65535 it returns 0.
uint16_t NextRequestSerial(CPublic& ctx) { return ++ctx.m_requestSerial; }
uint16_t RequestSerial(const CPublic& ctx) { return ctx.m_requestSerial; }
int ShowMinuteData(const CPublic& ctx) { return ctx.m_showMinuteData; }
// Any non-zero value is stored as 1.
void SetHistoryPending(CPublic& ctx, int pending) { ctx.m_historyPending = pending ? 1 : 0; }
int AskData(CPublic& ctx, const char* data, unsigned length) { return ctx.AskData(data, length); }

int GetCustomUnit(const CPublic& ctx, const char* code, float* first, float* second, int* position) {
    return ctx.m_trade.GetCustomUnit(code, first, second, position);
}

bool IsTradeBound(const CPublic& ctx) { return ctx.m_trade.IsBound(); }

void* FindSymbolRecord(CPublic& ctx, const char* code) {
    // The table is the context's own (not const); FindSymbol only answers const.
    return const_cast<SSymbolInfo*>(ctx.FindSymbol(code));
}

void ClearSymbolTradable(CPublic& ctx, const char* code) { ctx.ClearSymbolTradable(code); }
std::string ProgramFolder(const CPublic& ctx) { return ctx.GetProgramFolder().GetString(); }
std::string SystemTitle(const CPublic& ctx) { return ctx.GetSystemTitle().GetString(); }

HWND FindWindow(const CPublic& ctx, int kind, int group) { return static_cast<HWND>(ctx.FindWindow(kind, group)); }

void* MainWindow(const CPublic& ctx) { return ctx.FindWindow(WNDKIND_MAINCLIENT, WNDGROUP_LOOKUP); }

void ShowSymbolChart(CPublic& ctx, const char* key, int mode) { ctx.ShowSymbolChart(key, mode); }
// The context's third argument is fixed at 0.
void QuickOrder(CPublic& ctx, const char* code, int side, double price) { ctx.QuickOrder(code, side, 0, price); }
// Points into the context, so it is valid only as long as ctx lives.
SGraphoroApi* Graphoro(CPublic& ctx) { return &ctx.m_graphoro; }

}  // namespace publicbridge
