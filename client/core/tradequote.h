// What the trade pane hands Trade from a quote packet: each 24-byte item of a push 0x0B00 in
// its own call, and the 36-byte items of a refresh reply 0x0200 turned into 24-byte records
// (item bytes 8-19, 32-35, 0-7) in one call. Never more items than the payload holds.
#pragma once
#include <cstddef>
#include <functional>

struct STradeApi;

// skipRefreshItem, when given, sees each refresh item's 12-byte code and leaves out those it
// answers true for (pushes are passed whole). panel is the Trade panel index.
void ForwardQuoteToTrade(const STradeApi& trade, const char* packet, size_t length, int panel = 0,
                         const std::function<bool(const char* code12)>& skipRefreshItem = nullptr);
