/*
 * Reads the type and item count from a packet's 8-byte header, limits the count to the bytes
 * present and passes the items on through STradeApi::UpdateQuote. A short packet or any other type
 * leads to no call.
 */
#include "tradequote.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "tradeapi.h"

void ForwardQuoteToTrade(const STradeApi& trade, const char* packet, size_t length, int panel,
                         const std::function<bool(const char* code12)>& skipRefreshItem) {
    if (!packet || length < 8) return;
    // The bytes 00 0B give 0x0B00. The unsigned casts keep bytes from 0x80 up from being
    // sign-extended into the result.
    uint16_t type = static_cast<uint16_t>(static_cast<unsigned char>(packet[0]) | (static_cast<unsigned char>(packet[1]) << 8));
    uint32_t count;
    std::memcpy(&count, packet + 4, 4);  // little-endian on every platform we build for
    const char* items = packet + 8;
    size_t room = length - 8;
    if (type == 0x0B00) {
        // Dividing the room avoids the overflow that count * 24 could cause; 50 payload bytes
        // allow 2 items.
        if (count > room / 24) count = static_cast<uint32_t>(room / 24);
        for (uint32_t i = 0; i < count; ++i) trade.UpdateQuote(items + 24 * i, 24, panel);
    } else if (type == 0x0200) {
        if (count > room / 36) count = static_cast<uint32_t>(room / 36);
        std::vector<char> records;
        records.reserve(static_cast<size_t>(count) * 24);
        for (uint32_t i = 0; i < count; ++i) {
            const char* item = items + 36 * i;
            if (skipRefreshItem && skipRefreshItem(item + 8)) continue;
            records.resize(records.size() + 24);
            char* r = records.data() + records.size() - 24;
            // Item bytes 20-31 are dropped, which leaves 12 + 4 + 8 = 24.
            std::memcpy(r, item + 8, 12);
            std::memcpy(r + 12, item + 32, 4);
            std::memcpy(r + 16, item, 8);
        }
        // If every item was skipped, no empty call is made.
        if (!records.empty()) trade.UpdateQuote(records.data(), static_cast<int>(records.size()), panel);
    }
}
