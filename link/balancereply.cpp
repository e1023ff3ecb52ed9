/*
 * Turns the raw bytes of a balance reply into terminated server pairs. The block form peels off
 * the length word and hands the rest to the plain form, which clears the whole output before it
 * fills one pair per complete entry.
 */
#include "balancereply.h"

#include <cstddef>
#include <cstring>

namespace {

void CopyHost(char out[17], const char in[16]) {
    size_t n = 0;
    while (n < 16 && in[n]) ++n;
    memcpy(out, in, n);
    out[n] = '\0';
}

// TCP ports are unsigned: read as a signed word, every port above 32767 would turn negative
// and be skipped by the link as unused.
int32_t ReadPort(const char* p) {
    const unsigned char* b = reinterpret_cast<const unsigned char*>(p);
    // Low byte first: 0x28 0x23 gives 0x2328 = 9000. The unsigned bytes keep a low byte above 127
    // from sign-extending over the high one.
    return static_cast<uint16_t>(b[0] | (b[1] << 8));
}

}  // namespace

int ParseBalanceReply(const char* payload, size_t length, SBalanceServerPair pairs[kBalanceMaxPairs]) {
    if (!pairs) return 0;
    memset(pairs, 0, sizeof(SBalanceServerPair) * kBalanceMaxPairs);
    if (!payload) return 0;
    // The division drops a trailing partial entry: 100 / 36 gives 2.
    size_t n = length / sizeof(SBalanceServerEntry);
    if (n > size_t(kBalanceMaxPairs)) n = kBalanceMaxPairs;
    for (size_t i = 0; i < n; ++i) {
        const char* e = payload + i * sizeof(SBalanceServerEntry);
        CopyHost(pairs[i].tradeHost, e + offsetof(SBalanceServerEntry, tradeHost));
        pairs[i].tradePort = ReadPort(e + offsetof(SBalanceServerEntry, tradePort));
        CopyHost(pairs[i].quoteHost, e + offsetof(SBalanceServerEntry, quoteHost));
        pairs[i].quotePort = ReadPort(e + offsetof(SBalanceServerEntry, quotePort));
    }
    return static_cast<int>(n);
}

int ParseBalanceReplyBlock(const char* block, SBalanceServerPair pairs[kBalanceMaxPairs]) {
    if (!block) return ParseBalanceReply(nullptr, 0, pairs);
    uint32_t length = 0;
    memcpy(&length, block, 4);
    return ParseBalanceReply(block + 4, length, pairs);
}
