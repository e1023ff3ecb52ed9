/*
 * Thin free functions over the one CPublic instance: callers pass plain handles, numbers and
 * strings, and the symbol record is put together here.
 */
#include "metalschart_public.h"

#include <cstring>

#include "clientpublic.h"

void RegisterTestWindow(HWND wnd, int kind, int group) { CPublic::Instance()->RegisterWindow(wnd, kind, group); }
void UnregisterTestWindow(HWND wnd, int kind, int group) { CPublic::Instance()->UnregisterWindow(wnd, kind, group); }
HWND RegisteredWindow(int kind, int group) { return static_cast<HWND>(CPublic::Instance()->FindWindow(kind, group)); }

void AddContextSymbol(const char* code, int decimals, const char* name) {
    // Zeroing the record is what terminates both strings, since strncpy stops at size - 1 bytes
    // and adds no terminator to a text that long.
    SSymbolInfo s = {};
    std::strncpy(s.code, code, sizeof s.code - 1);
    s.decimals = static_cast<int8_t>(decimals);
    std::strncpy(s.name, name, sizeof s.name - 1);
    s.tradable = '1';
    CPublic::Instance()->m_symbols.push_back(s);
}

void ClearTestSymbols() { CPublic::Instance()->m_symbols.clear(); }

void ShowContextSymbol(const char* code, int mode) {
    CPublic* ctx = CPublic::Instance();
    ctx->ShowSymbolChart(reinterpret_cast<const char*>(ctx->FindSymbol(code)), mode);
}
