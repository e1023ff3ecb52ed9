// Blowfish, the 64-bit block cipher, as the formula lists are enciphered with it: the
// published initial P-array and S-boxes, no key, ECB over 8-byte blocks whose two halves
// are little-endian words (the first four bytes are the left half).
#pragma once
#include <cstddef>
#include <cstdint>

class CBlowfish {
public:
    CBlowfish() { Init(); }

    // Back to the published initial values (the hexadecimal digits of pi).
    void Init();
    // The standard key schedule over the initial values. The store never keys its cipher;
    // this exists so the tables can be checked against the published keyed test vectors.
    void SetKey(const uint8_t* key, size_t length);

    void Encipher(uint32_t& left, uint32_t& right) const;
    void Decipher(uint32_t& left, uint32_t& right) const;

    // 1, or 0 without touching the buffer when length is not a multiple of 8.
    int EncipherBuffer(uint8_t* bytes, size_t length) const;
    int DecipherBuffer(uint8_t* bytes, size_t length) const;

private:
    uint32_t F(uint32_t x) const;
    void Feistel(uint32_t& left, uint32_t& right, bool reverse) const;
    int Buffer(uint8_t* bytes, size_t length, bool reverse) const;

    uint32_t p_[18];
    uint32_t s_[4][256];
};
