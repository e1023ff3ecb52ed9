// The quote records the main program hands the trading panels: 24 bytes for the market-maker
// panel, 32 for the spot panel. The symbol code at the start of a record is a zero-terminated
// text, but a record is outside input: the code never runs past its own field, terminated or
// not.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace trade {

constexpr size_t kMmQuoteRecordSize = 24, kSpotQuoteRecordSize = 32;
// Bytes of the code field: up to the price at byte 12 in a market-maker record, the 11-byte
// code before the decimal byte in a spot record.
constexpr size_t kMmQuoteCodeBytes = 12, kSpotQuoteCodeBytes = 11;

// The code of a record: its bytes up to the first zero byte, at most codeBytes of them.
std::string QuoteRecordCode(const void* record, size_t codeBytes);
// The unsigned little-endian 32-bit value at an offset of a record.
uint32_t QuoteRecordU32(const void* record, size_t offset);

}  // namespace trade
