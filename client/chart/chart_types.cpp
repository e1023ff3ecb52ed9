/*
 * Reads counted item packets from raw bytes: ReadPacketItems copies the items out only when the
 * declared count fits the length, and otherwise hands the type to ReportShortPacket, whose set of
 * types already logged is shared behind a mutex.
 */
#include "chart_types.h"

#include <cstdio>
#include <cstring>
#include <mutex>
#include <set>

uint16_t PacketType(const void* packet, int length) {
    if (!packet || length < 2) return 0;
    uint16_t t;
    std::memcpy(&t, packet, 2);
    return t;
}

bool ReadPacketItems(const void* packet, int length, size_t itemSize, std::vector<unsigned char>& out,
                     uint32_t* count) {
    out.clear();
    *count = 0;
    if (!packet || length < 8) {
        ReportShortPacket(PacketType(packet, length), length);
        return false;
    }
    const unsigned char* p = static_cast<const unsigned char*>(packet);
    uint32_t n;
    std::memcpy(&n, p + 4, 4);
    // Taken in 64 bits: a count of 0xFFFFFFFF times 36 would wrap a 32-bit size and could pass the
    // check below. Bytes after the last item are ignored.
    uint64_t need = 8 + static_cast<uint64_t>(n) * itemSize;
    if (need > static_cast<uint64_t>(length)) {
        ReportShortPacket(PacketType(packet, length), length);
        return false;
    }
    out.assign(p + 8, p + 8 + static_cast<size_t>(n) * itemSize);
    *count = n;
    return true;
}

std::string CodeOf(const char* field, size_t size) {
    size_t n = 0;
    while (n < size && field[n]) ++n;
    return std::string(field, n);
}

void ReportShortPacket(uint16_t type, int length) {
    static std::mutex lock;
    static std::set<uint16_t> reported;
    std::lock_guard<std::mutex> guard(lock);
    if (!reported.insert(type).second) return;
    std::fprintf(stderr, "chart: quote packet 0x%04X of %d bytes is shorter than its item count; dropped\n",
                 type, length);
}
