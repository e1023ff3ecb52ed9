#include "mytoolkit_checksum.h"

#include <cstdint>

// The running total s never exceeds M = 0xFFFFFFFF after a step, and one step adds less than
// 2^31, so folding is always a single subtraction of M. Over a run of words with prefix sums
// P_i, the total before folding is s + P_i, and the number of folds made by the end of the
// run is the number of multiples of M that max(s + P_i) lies strictly above. A run therefore
// reduces to its sum and its largest prefix sum; both combine across adjacent runs, which
// lets four runs be summed side by side instead of in one long chain of dependent steps.
namespace {

const int64_t kM = 0xFFFFFFFFLL;

inline int64_t Word(const unsigned char* p) {
    uint32_t u = (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
    return static_cast<int32_t>(u);
}

inline int64_t Step(int64_t s, int64_t w) {
    s += w;
    return s > kM ? s - kM : s;
}

struct Run {
    int64_t sum;
    int64_t maxPrefix;  // largest sum of a non-empty prefix
};

// Applies a run to the total.
inline int64_t Apply(int64_t s, const Run& r) {
    int64_t top = s + r.maxPrefix;
    int64_t folds = top >= 1 ? (top - 1) / kM : 0;
    return s + r.sum - folds * kM;
}

const size_t kLaneWords = 256;
const size_t kBlockWords = 4 * kLaneWords;

Run Block(const unsigned char* p) {
    const unsigned char* q0 = p;
    const unsigned char* q1 = p + 4 * kLaneWords;
    const unsigned char* q2 = p + 8 * kLaneWords;
    const unsigned char* q3 = p + 12 * kLaneWords;
    int64_t s0 = 0, s1 = 0, s2 = 0, s3 = 0;
    int64_t m0 = INT64_MIN, m1 = INT64_MIN, m2 = INT64_MIN, m3 = INT64_MIN;
    for (size_t i = 0; i < 4 * kLaneWords; i += 4) {
        s0 += Word(q0 + i);
        s1 += Word(q1 + i);
        s2 += Word(q2 + i);
        s3 += Word(q3 + i);
        m0 = m0 < s0 ? s0 : m0;
        m1 = m1 < s1 ? s1 : m1;
        m2 = m2 < s2 ? s2 : m2;
        m3 = m3 < s3 ? s3 : m3;
    }
    int64_t m = m0;
    int64_t acc = s0;
    m = m < acc + m1 ? acc + m1 : m;
    acc += s1;
    m = m < acc + m2 ? acc + m2 : m;
    acc += s2;
    m = m < acc + m3 ? acc + m3 : m;
    acc += s3;
    return Run{acc, m};
}

}  // namespace

void ComputeFrameChecksum(const void* data, size_t length, unsigned char out[4]) {
    const unsigned char* p = static_cast<const unsigned char*>(data);
    if (!p) length = 0;
    size_t words = length / 4;
    int64_t s = 0;
    size_t i = 0;
    for (; i + kBlockWords <= words; i += kBlockWords) s = Apply(s, Block(p + 4 * i));
    for (; i < words; ++i) s = Step(s, Word(p + 4 * i));
    size_t rest = length % 4;
    if (rest) {
        unsigned char last[4] = {0, 0, 0, 0};
        for (size_t k = 0; k < rest; ++k) last[k] = p[4 * words + k];
        s = Step(s, Word(last));
    }
    uint32_t c = ~static_cast<uint32_t>(s);
    out[0] = static_cast<unsigned char>(c >> 24);
    out[1] = static_cast<unsigned char>(c >> 16);
    out[2] = static_cast<unsigned char>(c >> 8);
    out[3] = static_cast<unsigned char>(c);
}
