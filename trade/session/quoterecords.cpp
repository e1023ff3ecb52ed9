/*
 * Reads code texts and 32-bit numbers out of raw quote records byte by byte, so neither alignment
 * nor the host's byte order matters.
 */
#include "quoterecords.h"

#include <cstring>

namespace trade {

std::string QuoteRecordCode(const void* record, size_t codeBytes) {
    if (!record) return std::string();
    const char* text = static_cast<const char*>(record);
    const void* zero = memchr(text, 0, codeBytes);
    return std::string(text, zero ? static_cast<size_t>(static_cast<const char*>(zero) - text) : codeBytes);
}

uint32_t QuoteRecordU32(const void* record, size_t offset) {
    const unsigned char* p = static_cast<const unsigned char*>(record) + offset;
    // The bytes 10 27 00 00 (hexadecimal) give 10000.
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

}  // namespace trade
