// Quote packets for the tests: a header of type, 16-bit field and count, then the items.
#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "chart_types.h"

// Items are copied as raw bytes, so T must be trivially copyable and laid out as the packet holds
// it.
template <class T>
std::vector<char> MakePacket(uint16_t type, uint16_t field, const std::vector<T>& items) {
    std::vector<char> p(8 + items.size() * sizeof(T));
    const uint32_t n = static_cast<uint32_t>(items.size());
    std::memcpy(p.data(), &type, 2);
    std::memcpy(p.data() + 2, &field, 2);
    std::memcpy(p.data() + 4, &n, 4);
    // An empty vector's data() may be null, which memcpy must not be given even for zero bytes.
    if (!items.empty()) std::memcpy(p.data() + 8, items.data(), items.size() * sizeof(T));
    return p;
}

inline SQuotePushItem PushItem(const char* code, uint32_t price, int64_t time) {
    SQuotePushItem it;
    std::memset(&it, 0, sizeof it);
    // Stopping one byte short keeps the last zero from memset as the terminator; a longer code is
    // cut.
    std::strncpy(it.code, code, sizeof it.code - 1);
    it.price = price;
    it.time = time;
    return it;
}

inline SFullQuoteItem QuoteItem(const char* code, uint32_t high, uint32_t low, uint32_t last, int64_t time = 0) {
    SFullQuoteItem it;
    // Clears whatever the arguments do not set, so equal arguments give equal packet bytes.
    std::memset(&it, 0, sizeof it);
    std::strncpy(it.code, code, sizeof it.code - 1);
    it.high = high;
    it.low = low;
    it.last = last;
    it.time = time;
    return it;
}
