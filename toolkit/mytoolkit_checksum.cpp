#include "mytoolkit_checksum.h"

#include <cstdint>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define MY_HAVE_X86 1
#endif

// The running total s never exceeds M = 0xFFFFFFFF after a step, and one step adds less than
// 2^31, so folding is always a single subtraction of M. Over a run of words with prefix sums
// P_i, the total before folding is s + P_i, and the number of folds made by the end of the
// run is the number of multiples of M that max(s + P_i) lies strictly above. A run therefore
// reduces to its sum and its largest prefix sum; both combine across adjacent runs, which
// lets several runs be summed side by side instead of in one long chain of dependent steps.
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

// Runs given in order, as one run.
Run Combine(const int64_t* sums, const int64_t* maxes, int n) {
    Run r{0, INT64_MIN};
    for (int i = 0; i < n; ++i) {
        int64_t m = r.sum + maxes[i];
        if (m > r.maxPrefix) r.maxPrefix = m;
        r.sum += sums[i];
    }
    return r;
}

// A block is kRuns side-by-side runs of kRunWords words each.
const size_t kRunWords = 256;
const int kRuns = 8;
const size_t kBlockWords = kRuns * kRunWords;
const size_t kBlockBytes = 4 * kBlockWords;

Run BlockPortable(const unsigned char* p) {
    int64_t sums[kRuns], maxes[kRuns];
    for (int half = 0; half < 2; ++half) {
        const unsigned char* q = p + half * 4 * (4 * kRunWords);
        const unsigned char* q0 = q;
        const unsigned char* q1 = q + 4 * kRunWords;
        const unsigned char* q2 = q + 8 * kRunWords;
        const unsigned char* q3 = q + 12 * kRunWords;
        int64_t s0 = 0, s1 = 0, s2 = 0, s3 = 0;
        int64_t m0 = INT64_MIN, m1 = INT64_MIN, m2 = INT64_MIN, m3 = INT64_MIN;
        for (size_t i = 0; i < 4 * kRunWords; i += 4) {
            s0 += Word(q0 + i);
            s1 += Word(q1 + i);
            s2 += Word(q2 + i);
            s3 += Word(q3 + i);
            m0 = m0 < s0 ? s0 : m0;
            m1 = m1 < s1 ? s1 : m1;
            m2 = m2 < s2 ? s2 : m2;
            m3 = m3 < s3 ? s3 : m3;
        }
        int64_t* s = sums + 4 * half;
        int64_t* m = maxes + 4 * half;
        s[0] = s0, s[1] = s1, s[2] = s2, s[3] = s3;
        m[0] = m0, m[1] = m1, m[2] = m2, m[3] = m3;
    }
    return Combine(sums, maxes, kRuns);
}

#ifdef MY_HAVE_X86
// Eight runs in the lanes of two vectors. Each pass loads four words of every run, turns the
// 4x4 word squares round so that a vector holds one word of each of four runs, and steps all
// runs at once.
template <bool kCopy>
__attribute__((target("avx2"))) Run BlockAvx2(const unsigned char* p, unsigned char* copy) {
    const __m128i bswap = _mm_setr_epi8(3, 2, 1, 0, 7, 6, 5, 4, 11, 10, 9, 8, 15, 14, 13, 12);
    const size_t R = 4 * kRunWords;  // bytes per run
    __m256i pa = _mm256_setzero_si256(), pb = pa;
    __m256i ma = _mm256_set1_epi64x(INT64_MIN), mb = ma;
    for (size_t off = 0; off < R; off += 16) {
        __m128i r[8];
        for (int k = 0; k < 8; ++k) {
            r[k] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + k * R + off));
            if (kCopy) _mm_storeu_si128(reinterpret_cast<__m128i*>(copy + k * R + off), r[k]);
            r[k] = _mm_shuffle_epi8(r[k], bswap);
        }
        __m128i c[8];
        for (int h = 0; h < 2; ++h) {
            __m128i* x = r + 4 * h;
            __m128i t0 = _mm_unpacklo_epi32(x[0], x[1]);
            __m128i t1 = _mm_unpacklo_epi32(x[2], x[3]);
            __m128i t2 = _mm_unpackhi_epi32(x[0], x[1]);
            __m128i t3 = _mm_unpackhi_epi32(x[2], x[3]);
            c[4 * h + 0] = _mm_unpacklo_epi64(t0, t1);
            c[4 * h + 1] = _mm_unpackhi_epi64(t0, t1);
            c[4 * h + 2] = _mm_unpacklo_epi64(t2, t3);
            c[4 * h + 3] = _mm_unpackhi_epi64(t2, t3);
        }
        for (int k = 0; k < 4; ++k) {
            pa = _mm256_add_epi64(pa, _mm256_cvtepi32_epi64(c[k]));
            pb = _mm256_add_epi64(pb, _mm256_cvtepi32_epi64(c[4 + k]));
            ma = _mm256_blendv_epi8(ma, pa, _mm256_cmpgt_epi64(pa, ma));
            mb = _mm256_blendv_epi8(mb, pb, _mm256_cmpgt_epi64(pb, mb));
        }
    }
    alignas(32) int64_t sums[kRuns], maxes[kRuns];
    _mm256_store_si256(reinterpret_cast<__m256i*>(sums), pa);
    _mm256_store_si256(reinterpret_cast<__m256i*>(sums + 4), pb);
    _mm256_store_si256(reinterpret_cast<__m256i*>(maxes), ma);
    _mm256_store_si256(reinterpret_cast<__m256i*>(maxes + 4), mb);
    return Combine(sums, maxes, kRuns);
}

bool g_simdAllowed = true;

bool HaveAvx2() {
    static const bool have = __builtin_cpu_supports("avx2");
    return have && __atomic_load_n(&g_simdAllowed, __ATOMIC_RELAXED);
}
#endif

// The checksum, copying to dst when it is not null.
void Checksum(const unsigned char* p, unsigned char* dst, size_t length, unsigned char out[4]) {
    if (!p) length = 0;
    size_t words = length / 4;
    int64_t s = 0;
    size_t i = 0;
#ifdef MY_HAVE_X86
    if (HaveAvx2()) {
        for (; i + kBlockWords <= words; i += kBlockWords) {
            if (dst)
                s = Apply(s, BlockAvx2<true>(p + 4 * i, dst + 4 * i));
            else
                s = Apply(s, BlockAvx2<false>(p + 4 * i, nullptr));
        }
    }
#endif
    for (; i + kBlockWords <= words; i += kBlockWords) {
        if (dst) memcpy(dst + 4 * i, p + 4 * i, kBlockBytes);
        s = Apply(s, BlockPortable(p + 4 * i));
    }
    if (dst && length > 4 * i) memcpy(dst + 4 * i, p + 4 * i, length - 4 * i);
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

}  // namespace

void UseFrameChecksumSimd(bool allowed) {
#ifdef MY_HAVE_X86
    __atomic_store_n(&g_simdAllowed, allowed, __ATOMIC_RELAXED);
#else
    (void)allowed;
#endif
}

void ComputeFrameChecksum(const void* data, size_t length, unsigned char out[4]) {
    Checksum(static_cast<const unsigned char*>(data), nullptr, length, out);
}

void ComputeFrameChecksumCopy(const void* src, void* dst, size_t length, unsigned char out[4]) {
    Checksum(static_cast<const unsigned char*>(src), static_cast<unsigned char*>(dst), length, out);
}
