// The balance server's reply: up to five pairs of a trade server and a quote server, each a
// 36-byte record of two 16-byte address texts and two 16-bit little-endian ports.
#pragma once

#include <cstddef>
#include <cstdint>

#include "linkapi.h"

#pragma pack(push, 1)
struct SBalanceServerEntry {
    char tradeHost[16];  // NUL-padded; a full 16 bytes carries no terminator
    uint16_t tradePort;  // little-endian
    char quoteHost[16];
    uint16_t quotePort;
};
#pragma pack(pop)
static_assert(sizeof(SBalanceServerEntry) == 36, "a balance reply entry is 36 bytes on the wire");

const int kBalanceMaxPairs = 5;

// One server pair with its address texts terminated (at most 16 characters each).
struct SBalanceServerPair {
    char tradeHost[17];
    int32_t tradePort;
    char quoteHost[17];
    int32_t quotePort;
};

// Fills pairs[0 .. n-1] from the payload, n = min(5, length / 36), and returns n; the other
// entries of pairs become empty texts with ports 0. Ports are read as unsigned 16-bit
// values (0 to 65535). A null payload gives 0.
LINK_API int ParseBalanceReply(const char* payload, size_t length, SBalanceServerPair pairs[kBalanceMaxPairs]);

// The same for a reply block as the balance exchange hands it out: a 32-bit payload length
// in host byte order, then the payload.
LINK_API int ParseBalanceReplyBlock(const char* block, SBalanceServerPair pairs[kBalanceMaxPairs]);
