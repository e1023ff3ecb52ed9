// What the metals chart test needs of the process context, kept apart from the chart engine's
// headers: the window registry and the context's symbol table.
#pragma once
#include <windows.h>

void RegisterTestWindow(HWND wnd, int kind, int group);
void UnregisterTestWindow(HWND wnd, int kind, int group);
HWND RegisteredWindow(int kind, int group);
// Adds a record to the context's symbol table (kept until ClearTestSymbols).
void AddContextSymbol(const char* code, int decimals, const char* name);
void ClearTestSymbols();
// The context's ShowSymbolChart for the symbol of code.
void ShowContextSymbol(const char* code, int mode);
