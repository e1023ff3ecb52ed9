/*
 * Runs a 16-round Feistel network over pairs of 32-bit words and applies it in place to byte
 * buffers. The constructor or SetKey fills the P-array and S-boxes first; the const methods then
 * only read them, so one object can serve many buffers. Both directions meet in Feistel through a
 * flag, and Buffer turns bytes into words for it.
 */
#include "blowfish.h"

#include <cstring>
#include <utility>

#include "blowfish_tables.h"

namespace {

uint32_t LoadLE(const uint8_t* b) {
    return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
}

void StoreLE(uint8_t* b, uint32_t v) {
    b[0] = uint8_t(v);
    b[1] = uint8_t(v >> 8);
    b[2] = uint8_t(v >> 16);
    b[3] = uint8_t(v >> 24);
}

}  // namespace

void CBlowfish::Init() {
    std::memcpy(p_, kBlowfishInitP, sizeof p_);
    std::memcpy(s_, kBlowfishInitS, sizeof s_);
}

void CBlowfish::SetKey(const uint8_t* key, size_t length) {
    Init();
    // An empty key keeps the initial tables, and returning here avoids a modulo by zero below.
    if (length == 0) return;
    size_t j = 0;
    for (auto& p : p_) {
        uint32_t data = 0;
        for (int k = 0; k < 4; ++k) {
            // Key bytes enter high byte first and wrap around: a key AB CD EF gives ABCDEFAB, then
            // CDEFABCD.
            data = data << 8 | key[j];
            j = (j + 1) % length;
        }
        p ^= data;
    }
    // l and r run on through both loops, and Encipher already uses the entries replaced so far, so
    // the order of these steps decides the result.
    uint32_t l = 0, r = 0;
    for (int i = 0; i < 18; i += 2) {
        Encipher(l, r);
        p_[i] = l;
        p_[i + 1] = r;
    }
    for (auto& box : s_) {
        for (int i = 0; i < 256; i += 2) {
            Encipher(l, r);
            box[i] = l;
            box[i + 1] = r;
        }
    }
}

uint32_t CBlowfish::F(uint32_t x) const {
    return ((s_[0][x >> 24] + s_[1][(x >> 16) & 0xFF]) ^ s_[2][(x >> 8) & 0xFF]) + s_[3][x & 0xFF];
}

// Deciphering is the same network with the P-array taken in reverse order.
void CBlowfish::Feistel(uint32_t& left, uint32_t& right, bool reverse) const {
    auto p = [&](int i) { return p_[reverse ? 17 - i : i]; };
    uint32_t l = left, r = right;
    for (int i = 0; i < 16; ++i) {
        l ^= p(i);
        r ^= F(l);
        std::swap(l, r);
    }
    // Undoes the swap of the last round before the two remaining P entries are applied.
    std::swap(l, r);
    r ^= p(16);
    l ^= p(17);
    left = l;
    right = r;
}

void CBlowfish::Encipher(uint32_t& left, uint32_t& right) const { Feistel(left, right, false); }

void CBlowfish::Decipher(uint32_t& left, uint32_t& right) const { Feistel(left, right, true); }

int CBlowfish::Buffer(uint8_t* bytes, size_t length, bool reverse) const {
    if (length % 8 != 0) return 0;
    for (size_t i = 0; i < length; i += 8) {
        uint32_t l = LoadLE(bytes + i), r = LoadLE(bytes + i + 4);
        Feistel(l, r, reverse);
        StoreLE(bytes + i, l);
        StoreLE(bytes + i + 4, r);
    }
    return 1;
}

int CBlowfish::EncipherBuffer(uint8_t* bytes, size_t length) const { return Buffer(bytes, length, false); }

int CBlowfish::DecipherBuffer(uint8_t* bytes, size_t length) const { return Buffer(bytes, length, true); }
