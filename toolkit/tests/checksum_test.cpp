#include "mytoolkit_checksum.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

// The checksum word by word, exactly as the frame's peers compute it: signed big-endian words
// of the zero-padded body, folded whenever the 64-bit total exceeds 0xFFFFFFFF.
uint32_t Reference(const std::vector<unsigned char>& body) {
    std::vector<unsigned char> padded(body.size() / 4 * 4 + 4, 0);
    std::copy(body.begin(), body.end(), padded.begin());
    int64_t sum = 0;
    for (size_t i = 0; i < padded.size(); i += 4) {
        uint32_t u = (uint32_t(padded[i]) << 24) | (uint32_t(padded[i + 1]) << 16) | (uint32_t(padded[i + 2]) << 8) |
                     padded[i + 3];
        sum += static_cast<int32_t>(u);
        while (sum > 0xFFFFFFFFLL) sum = (sum >> 32) + (sum & 0xFFFFFFFFLL);
    }
    return ~static_cast<uint32_t>(sum);
}

uint32_t Value(const unsigned char out[4]) {
    return (uint32_t(out[0]) << 24) | (uint32_t(out[1]) << 16) | (uint32_t(out[2]) << 8) | out[3];
}

uint32_t Fast(const std::vector<unsigned char>& body) {
    unsigned char out[4];
    ComputeFrameChecksum(body.data(), body.size(), out);
    return Value(out);
}

// The checksum while copying must give the same value and an exact copy, nothing more.
uint32_t FastCopy(const std::vector<unsigned char>& body) {
    std::vector<unsigned char> dst(body.size() + 8, 0xEE);
    unsigned char out[4];
    ComputeFrameChecksumCopy(body.data(), dst.data() + 4, body.size(), out);
    EXPECT_TRUE(std::equal(body.begin(), body.end(), dst.begin() + 4));
    for (int i : {0, 1, 2, 3}) EXPECT_EQ(dst[i], 0xEE);
    for (size_t i = body.size() + 4; i < dst.size(); ++i) EXPECT_EQ(dst[i], 0xEE);
    return Value(out);
}

std::vector<unsigned char> Bytes(std::initializer_list<int> b) {
    std::vector<unsigned char> v;
    for (int x : b) v.push_back(static_cast<unsigned char>(x));
    return v;
}

std::vector<unsigned char> Text(const std::string& s) { return std::vector<unsigned char>(s.begin(), s.end()); }

TEST(FrameChecksum, WorkedValues) {
    struct Case {
        const char* what;
        std::vector<unsigned char> data;
        uint32_t expected;
    } cases[] = {
        {"no data", {}, 0xFFFFFFFF},
        {"abc", Text("abc"), 0x9E9D9CFF},
        {"12345678", Text("12345678"), 0x99979593},
        {"heartbeat body", Bytes({'H', 'B', 0}), 0xB7BDFFFF},
        // Two negative words sum to -2^32: its low 32 bits are 0 and a negative sum never folds.
        {"two negative words", Bytes({0x80, 0, 0, 0, 0x80, 0, 0, 0}), 0xFFFFFFFF},
        // 3 * 0x7FFFFFFF exceeds 0xFFFFFFFF and folds to 0x7FFFFFFE.
        {"three large words", Bytes({0x7F, 0xFF, 0xFF, 0xFF, 0x7F, 0xFF, 0xFF, 0xFF, 0x7F, 0xFF, 0xFF, 0xFF}),
         0x80000001},
        {"four zero bytes", Bytes({0, 0, 0, 0}), 0xFFFFFFFF},
        {"short word is padded behind", Bytes({0x01}), 0xFEFFFFFF},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Fast(c.data), c.expected) << c.what;
        EXPECT_EQ(FastCopy(c.data), c.expected) << c.what;
        EXPECT_EQ(Reference(c.data), c.expected) << c.what;
    }
}

TEST(FrameChecksum, NullDataIsEmpty) {
    unsigned char out[4];
    ComputeFrameChecksum(nullptr, 0, out);
    EXPECT_EQ(out[0] & out[1] & out[2] & out[3], 0xFF);
}

// The fast paths sum runs of words side by side, 8 KB at a time; each must agree with the
// word-by-word fold on every pattern that makes the total cross 0xFFFFFFFF or go negative, at
// every length around the run and block boundaries and beyond 64 KB, from any alignment of
// the source and of the copy's destination.
TEST(FrameChecksum, MatchesWordByWordFoldOnAdversarialData) {
    std::mt19937 rng(12345);
    auto fill = [&](unsigned char* v, size_t n, int pattern) {
        for (size_t i = 0; i < n; ++i) {
            switch (pattern) {
            case 0: v[i] = static_cast<unsigned char>(rng()); break;
            case 1: v[i] = (i % 4 == 0) ? 0x7F : 0xFF; break;               // always folding
            case 2: v[i] = (i % 4 == 0) ? 0x80 : 0x00; break;               // ever more negative
            case 3: v[i] = static_cast<unsigned char>(0x20 + rng() % 0x5F); break;  // text
            case 4: v[i] = ((i / 4) % 3 == 2) ? ((i % 4 == 0) ? 0x80 : 0) : ((i % 4 == 0) ? 0x7F : 0xFF); break;
            case 5: v[i] = (i / 4096) % 2 ? 0x80 : 0x7F; break;  // long runs up, then down
            }
        }
    };
    std::vector<size_t> lengths = {0,    1,    2,    3,    4,     5,         7,     8,     1023,  4095,  4096,
                                   4097, 4099, 8191, 8192, 8193,  12288 + 3, 16384, 65536, 65539, 100001};
    for (int i = 0; i < 30; ++i) lengths.push_back(rng() % 40000);
    const size_t kAlignments[] = {0, 1, 3, 6, 61};
    std::vector<unsigned char> store(100001 + 128), copy(100001 + 128);
    // Where the vectors are 64-byte aligned, so that the offsets give every misalignment asked for.
    auto aligned = [](std::vector<unsigned char>& v) {
        return v.data() + (64 - reinterpret_cast<uintptr_t>(v.data()) % 64) % 64;
    };
    for (int bits : {512, 256, 0}) {
        LimitFrameChecksumSimd(bits);
        for (int pattern = 0; pattern <= 5; ++pattern) {
            for (size_t len : lengths) {
                for (size_t at : kAlignments) {
                    unsigned char* body = aligned(store) + at;
                    fill(body, len, pattern);
                    std::vector<unsigned char> v(body, body + len);
                    uint32_t want = Reference(v);
                    unsigned char out[4];
                    ComputeFrameChecksum(body, len, out);
                    ASSERT_EQ(Value(out), want) << "bits " << bits << " pattern " << pattern << " length " << len
                                                << " at " << at;
                    // The copy's destination is misaligned differently from its source, and nothing
                    // around it is touched.
                    unsigned char* to = aligned(copy) + (at + 5) % 64;
                    std::fill(copy.begin(), copy.end(), 0xEE);
                    ComputeFrameChecksumCopy(body, to, len, out);
                    ASSERT_EQ(Value(out), want) << "copy, bits " << bits << " pattern " << pattern << " length "
                                                << len << " at " << at;
                    ASSERT_TRUE(std::equal(body, body + len, to)) << "bits " << bits << " length " << len;
                    ASSERT_TRUE(std::all_of(copy.data(), to, [](unsigned char c) { return c == 0xEE; }));
                    ASSERT_TRUE(
                        std::all_of(to + len, copy.data() + copy.size(), [](unsigned char c) { return c == 0xEE; }));
                }
            }
        }
    }
    LimitFrameChecksumSimd(512);
}

}  // namespace
