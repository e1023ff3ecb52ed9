/*
 * Checks CBlowfish at two levels: single blocks given as two 32-bit halves, and whole buffers.
 * Known key, plaintext and ciphertext triples pin the keyed cipher. The buffer test then uses
 * Encipher as its reference, so it pins the byte order and the refusal of odd sizes.
 */
#include "blowfish.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

uint64_t Hex64(const char* hex) { return std::stoull(hex, nullptr, 16); }

// The published keyed test vectors check the generated initial tables and the rounds:
// any wrong digit of pi changes every one of them.
TEST(Blowfish, MatchesPublishedKeyedVectors) {
    struct Case {
        const char* key;
        const char* plain;
        const char* cipher;
    } cases[] = {
        {"0000000000000000", "0000000000000000", "4EF997456198DD78"},
        {"FFFFFFFFFFFFFFFF", "FFFFFFFFFFFFFFFF", "51866FD5B85ECB8A"},
        {"3000000000000000", "1000000000000001", "7D856F9A613063F2"},
        {"1111111111111111", "1111111111111111", "2466DD878B963C9D"},
        {"0123456789ABCDEF", "1111111111111111", "61F9C3802281B096"},
        {"FEDCBA9876543210", "0123456789ABCDEF", "0ACEAB0FC6A0A28D"},
    };
    for (const Case& c : cases) {
        uint8_t key[8];
        uint64_t k = Hex64(c.key);
        // Key bytes go most significant first: "0123456789ABCDEF" gives key[0] = 0x01 (shift 56)
        // and key[7] = 0xEF (shift 0).
        for (int i = 0; i < 8; ++i) key[i] = uint8_t(k >> (56 - 8 * i));
        CBlowfish bf;
        bf.SetKey(key, sizeof key);
        uint64_t p = Hex64(c.plain);
        uint32_t l = uint32_t(p >> 32), r = uint32_t(p);
        bf.Encipher(l, r);
        EXPECT_EQ((uint64_t(l) << 32 | r), Hex64(c.cipher)) << c.key;
        // Encipher replaced l and r in place, so deciphering them must lead back to p.
        bf.Decipher(l, r);
        EXPECT_EQ((uint64_t(l) << 32 | r), p) << c.key;
    }
    CBlowfish bf;
    const char* text = "abcdefghijklmnopqrstuvwxyz";
    bf.SetKey(reinterpret_cast<const uint8_t*>(text), std::strlen(text));
    uint32_t l = 0x424C4F57, r = 0x46495348;  // "BLOWFISH"
    bf.Encipher(l, r);
    EXPECT_EQ(l, 0x324ED0FEu);
    EXPECT_EQ(r, 0xF413A203u);
}

TEST(Blowfish, BufferIsEcbOverLittleEndianHalvesAndRefusesPartialBlocks) {
    CBlowfish bf;
    uint8_t buf[16];
    for (int i = 0; i < 16; ++i) buf[i] = uint8_t(i * 7 + 1);
    uint8_t orig[16];
    std::memcpy(orig, buf, 16);

    // No SetKey here: the buffer calls and the Encipher below share the state the constructor
    // leaves, so their results can be compared.
    ASSERT_EQ(bf.EncipherBuffer(buf, 16), 1);
    // Block 0 by hand: halves read little-endian, enciphered, stored back little-endian.
    uint32_t l, r;
    std::memcpy(&l, orig, 4);
    std::memcpy(&r, orig + 4, 4);
    bf.Encipher(l, r);
    EXPECT_EQ(std::memcmp(buf, &l, 4), 0);
    EXPECT_EQ(std::memcmp(buf + 4, &r, 4), 0);

    uint8_t copy[16];
    std::memcpy(copy, buf, 16);
    // Neither 15 nor 9 is a multiple of 8. The call must give 0 and touch nothing, not even the
    // whole first block.
    EXPECT_EQ(bf.EncipherBuffer(buf, 15), 0);
    EXPECT_EQ(bf.DecipherBuffer(buf, 9), 0);
    EXPECT_EQ(std::memcmp(buf, copy, 16), 0);

    ASSERT_EQ(bf.DecipherBuffer(buf, 16), 1);
    EXPECT_EQ(std::memcmp(buf, orig, 16), 0);
}

}  // namespace
