// Records of the quote protocol as the chart objects read them, and the bounds-checked readers
// of the quote packets they are handed (outside input: counts are checked against lengths).
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "yavwin.h"

#pragma pack(push, 1)
// A symbol of the code list (reply 0x1000).
struct SSymbolInfo {
    char code[11];      // zero-terminated
    int8_t decimals;    // prices travel as integers scaled by 10^decimals
    char name[20];
    char tradable;      // '1' or '0'
    int32_t firstMinute;  // minutes after midnight
    int32_t dayLength;    // minutes; one time-share slot per minute
};
// The first 12 bytes of a symbol record: the symbol key of requests.
struct SSymbolKey {
    char code[11];
    int8_t decimals;
};
// Item of the quote push 0x0B00.
struct SQuotePushItem {
    char code[12];
    uint32_t price;
    int64_t time;  // seconds since 1970, shown in local time
};
// Item of the full quote reply 0x0200.
struct SFullQuoteItem {
    int64_t time;
    char code[12];
    uint32_t reserved;  // carried along unread
    uint32_t high;
    uint32_t low;
    uint32_t last;
};
// Item of the time-share reply 0x0100 / 0x1100.
struct STimeShareItem {
    int32_t date;   // yyyymmdd
    int32_t time;   // hhmm
    int32_t price;  // scaled
};
#pragma pack(pop)
static_assert(sizeof(SSymbolInfo) == 41, "symbol record is 41 bytes");
static_assert(sizeof(SSymbolKey) == 12, "symbol key is 12 bytes");
static_assert(sizeof(SQuotePushItem) == 24, "push item is 24 bytes");
static_assert(sizeof(SFullQuoteItem) == 36, "full quote item is 36 bytes");
static_assert(sizeof(STimeShareItem) == 12, "time-share item is 12 bytes");

enum : uint16_t {
    kPacketTimeShare = 0x0100,
    kPacketTimeShareMinute = 0x1100,
    kPacketFullQuote = 0x0200,
    kPacketHistory = 0x0600,
    kPacketHistoryMore = 0x06A0,
    kPacketQuotePush = 0x0B00,
};

// Virtual-key codes the objects answer (the same numbers on every platform).
enum {
    kKeyTab = 9, kKeyEnter = 13, kKeyEsc = 27, kKeyPageUp = 0x21, kKeyPageDown = 0x22, kKeyEnd = 35,
    kKeyHome = 36, kKeyLeft = 37, kKeyUp = 38, kKeyRight = 39, kKeyDown = 40,
};

// The 16-bit type at the start of a packet; 0 when it is shorter than that.
uint16_t PacketType(const void* packet, int length);
// Reads "type, 16-bit field, 32-bit count, count items of itemSize" into out. False (out empty)
// when the packet is too short for the count it declares; a short packet is dropped whole.
bool ReadPacketItems(const void* packet, int length, size_t itemSize, std::vector<unsigned char>& out,
                     uint32_t* count);
template <class T>
bool ReadItems(const void* packet, int length, std::vector<T>& items) {
    std::vector<unsigned char> raw;
    uint32_t n = 0;
    items.clear();
    if (!ReadPacketItems(packet, length, sizeof(T), raw, &n)) return false;
    items.resize(n);
    if (n) std::memcpy(items.data(), raw.data(), n * sizeof(T));
    return true;
}
// A code field read within its bytes: never past them, even without a terminating zero.
std::string CodeOf(const char* field, size_t size);
template <size_t N>
std::string CodeOf(const char (&field)[N]) { return CodeOf(field, N); }
// Logs a dropped packet once per type, so a misbehaving server does not flood the log.
void ReportShortPacket(uint16_t type, int length);
