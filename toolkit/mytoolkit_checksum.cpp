#include "mytoolkit_checksum.h"

#include <cstdint>
#include <cstring>

#if defined(__x86_64__)
// GCC 12 takes the undefined vectors that its 512-bit intrinsics pass along for a use before
// a value is set; nothing here reads one.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuninitialized"
#include <immintrin.h>
#pragma GCC diagnostic pop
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

// The lanes are read out of the registers: a vector stored on the stack could be given an
// aligned slot, which the Windows ABI does not promise to 64 bytes.
__attribute__((target("avx512f"))) inline void LanesOut(__m512i v, int64_t out[8]) {
    __m128i q0 = _mm512_extracti32x4_epi32(v, 0), q1 = _mm512_extracti32x4_epi32(v, 1);
    __m128i q2 = _mm512_extracti32x4_epi32(v, 2), q3 = _mm512_extracti32x4_epi32(v, 3);
    out[0] = _mm_cvtsi128_si64(q0), out[1] = _mm_extract_epi64(q0, 1);
    out[2] = _mm_cvtsi128_si64(q1), out[3] = _mm_extract_epi64(q1, 1);
    out[4] = _mm_cvtsi128_si64(q2), out[5] = _mm_extract_epi64(q2, 1);
    out[6] = _mm_cvtsi128_si64(q3), out[7] = _mm_extract_epi64(q3, 1);
}

// The same eight runs with 512-bit vectors: each pass loads 64 bytes of every run and turns the
// 8x8 square of 8-byte pairs round in three stages of two-source permutes, the last of which
// also puts each word's bytes in big-endian order, so that lane k of a vector holds one word
// pair of run k. A pair (a, b) steps its run as a unit: the total grows by a + b and the
// largest prefix is the larger of total + a and total + a + b, which halves the chain of
// dependent additions.
template <bool kCopy>
__attribute__((target("avx512f,avx512bw,avx512vbmi"))) Run BlockAvx512(const unsigned char* p, unsigned char* copy) {
    const size_t R = 4 * kRunWords;  // bytes per run
    // Stage 1 interleaves the pairs of two runs, stage 2 those of two run pairs.
    const __m512i lo1 = _mm512_setr_epi64(0, 8, 1, 9, 2, 10, 3, 11);
    const __m512i hi1 = _mm512_setr_epi64(4, 12, 5, 13, 6, 14, 7, 15);
    const __m512i lo2 = _mm512_setr_epi64(0, 1, 8, 9, 2, 3, 10, 11);
    const __m512i hi2 = _mm512_setr_epi64(4, 5, 12, 13, 6, 7, 14, 15);
    // Stage 3 takes four runs' pairs from each source (qwords 0-3 or 4-7) and reverses the
    // bytes of every word on the way.
    static const unsigned char kLo3[64] = {
        3,  2,  1,  0,  7,  6,  5,  4,  11, 10, 9,  8,  15, 14, 13, 12, 19, 18, 17, 16, 23, 22,
        21, 20, 27, 26, 25, 24, 31, 30, 29, 28, 67, 66, 65, 64, 71, 70, 69, 68, 75, 74, 73, 72,
        79, 78, 77, 76, 83, 82, 81, 80, 87, 86, 85, 84, 91, 90, 89, 88, 95, 94, 93, 92};
    const __m512i lo3 = _mm512_loadu_si512(kLo3);
    const __m512i hi3 = _mm512_add_epi8(lo3, _mm512_set1_epi8(32));
    __m512i total = _mm512_setzero_si512();
    __m512i top = _mm512_set1_epi64(INT64_MIN);
    for (size_t off = 0; off < R; off += 64) {
        // Every loop below is unrolled so that the squares stay in registers.
        __m512i l[8];
#pragma GCC unroll 8
        for (int k = 0; k < 8; ++k) {
            l[k] = _mm512_loadu_si512(p + k * R + off);
            if (kCopy) _mm512_storeu_si512(copy + k * R + off, l[k]);
        }
        __m512i e[8];  // e[2m], e[2m+1]: pairs 0-3 and 4-7 of runs 2m and 2m+1, interleaved
#pragma GCC unroll 4
        for (int m = 0; m < 4; ++m) {
            e[2 * m] = _mm512_permutex2var_epi64(l[2 * m], lo1, l[2 * m + 1]);
            e[2 * m + 1] = _mm512_permutex2var_epi64(l[2 * m], hi1, l[2 * m + 1]);
        }
        // g[4h + 2i + j]: pairs 4i+2j and 4i+2j+1 of runs 4h..4h+3
        __m512i g[8];
#pragma GCC unroll 2
        for (int h = 0; h < 2; ++h)
#pragma GCC unroll 2
            for (int i = 0; i < 2; ++i) {
                __m512i a = e[4 * h + i], b = e[4 * h + 2 + i];
                g[4 * h + 2 * i] = _mm512_permutex2var_epi64(a, lo2, b);
                g[4 * h + 2 * i + 1] = _mm512_permutex2var_epi64(a, hi2, b);
            }
#pragma GCC unroll 4
        for (int t = 0; t < 4; ++t) {
#pragma GCC unroll 2
            for (int half = 0; half < 2; ++half) {
                __m512i v = _mm512_permutex2var_epi8(g[t], half ? hi3 : lo3, g[4 + t]);
                __m512i b = _mm512_srai_epi64(v, 32);
                __m512i a = _mm512_srai_epi64(_mm512_slli_epi64(v, 32), 32);
                __m512i ab = _mm512_add_epi64(a, b);
                top = _mm512_max_epi64(top, _mm512_add_epi64(total, _mm512_max_epi64(a, ab)));
                total = _mm512_add_epi64(total, ab);
            }
        }
    }
    int64_t sums[kRuns], maxes[kRuns];
    LanesOut(total, sums);
    LanesOut(top, maxes);
    return Combine(sums, maxes, kRuns);
}

int g_simdBits = 512;

bool HaveAvx2() {
    static const bool have = __builtin_cpu_supports("avx2");
    return have && __atomic_load_n(&g_simdBits, __ATOMIC_RELAXED) >= 256;
}

bool HaveAvx512() {
    static const bool have = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
                             __builtin_cpu_supports("avx512vbmi");
    return have && __atomic_load_n(&g_simdBits, __ATOMIC_RELAXED) >= 512;
}
#endif

// The checksum, copying to dst when it is not null.
void Checksum(const unsigned char* p, unsigned char* dst, size_t length, unsigned char out[4]) {
    if (!p) length = 0;
    size_t words = length / 4;
    int64_t s = 0;
    size_t i = 0;
#ifdef MY_HAVE_X86
    if (HaveAvx512()) {
        for (; i + kBlockWords <= words; i += kBlockWords) {
            if (dst)
                s = Apply(s, BlockAvx512<true>(p + 4 * i, dst + 4 * i));
            else
                s = Apply(s, BlockAvx512<false>(p + 4 * i, nullptr));
        }
    }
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

void LimitFrameChecksumSimd(int bits) {
#ifdef MY_HAVE_X86
    __atomic_store_n(&g_simdBits, bits, __ATOMIC_RELAXED);
#else
    (void)bits;
#endif
}

void ComputeFrameChecksum(const void* data, size_t length, unsigned char out[4]) {
    Checksum(static_cast<const unsigned char*>(data), nullptr, length, out);
}

void ComputeFrameChecksumCopy(const void* src, void* dst, size_t length, unsigned char out[4]) {
    Checksum(static_cast<const unsigned char*>(src), static_cast<unsigned char*>(dst), length, out);
}
