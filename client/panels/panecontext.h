// What the docking quote panes ask of the process context, kept apart because the chart
// engine's headers and the context's declare their symbol records separately.
#pragma once
#include "afxwin.h"

namespace panecontext {
void Register(HWND pane, int kind);
void Unregister(HWND pane, int kind);
// The quote menu's commands for a symbol code (null: none chosen).
void QuoteListCommand(int command, const char* code);
void QuickOrder(const char* code);
// key: the 12-byte symbol key; mode 32 history, 16 time-share.
void ShowSymbolChart(const char* key, int mode);
// Registry lookups and the quote broadcast to group 1.
HWND Find(int kind);
void Broadcast(const void* packet, size_t length);
}  // namespace panecontext
