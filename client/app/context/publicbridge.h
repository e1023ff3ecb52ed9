// The process context's calls the chart context needs, in plain types: the chart engine's
// headers and the context's declare their symbol records separately, so no file sees both.
#pragma once
#include <cstdint>
#include <string>

#include "yavwin.h"

class CPublic;
struct SGraphoroApi;

namespace publicbridge {
uint16_t NextRequestSerial(CPublic& ctx);
uint16_t RequestSerial(const CPublic& ctx);
int ShowMinuteData(const CPublic& ctx);
void SetHistoryPending(CPublic& ctx, int pending);
int AskData(CPublic& ctx, const char* data, unsigned length);
int GetCustomUnit(const CPublic& ctx, const char* code, float* first, float* second, int* position);
bool IsTradeBound(const CPublic& ctx);
// The code-list record (41 bytes) of a terminated code, or null.
void* FindSymbolRecord(CPublic& ctx, const char* code);
void ClearSymbolTradable(CPublic& ctx, const char* code);
std::string ProgramFolder(const CPublic& ctx);
std::string SystemTitle(const CPublic& ctx);
HWND FindWindow(const CPublic& ctx, int kind, int group);
// The main client window, owner of the chart objects' message boxes (null before it exists).
void* MainWindow(const CPublic& ctx);
// key: 12 bytes of symbol key, or null.
void ShowSymbolChart(CPublic& ctx, const char* key, int mode);
void QuickOrder(CPublic& ctx, const char* code, int side, double price);
// The drawing tools' exports as the context bound them.
SGraphoroApi* Graphoro(CPublic& ctx);
}  // namespace publicbridge
