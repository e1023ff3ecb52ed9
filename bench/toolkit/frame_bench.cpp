// Checksumming and framing 64 KB bodies, against memcpy of the same bytes in the same run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <random>
#include <vector>

#include "mytoolkit_buffer.h"
#include "mytoolkit_checksum.h"
#include "pkgframe.h"

namespace {

using Clock = std::chrono::steady_clock;
const int kBody = 64 * 1024;
const int kBatch = 16;

std::vector<char> Body() {
    std::vector<char> b(kBody);
    std::mt19937 rng(7);
    for (char& c : b) c = static_cast<char>(rng());
    return b;
}

// The copy goes to a spot whose distance from the source is not close to a multiple of 4 KB:
// close distances make the CPU suspect false store-to-load dependencies and copy many times
// slower, which would flatter the figures measured against it.
double MemcpySeconds(const std::vector<char>& body, std::vector<char>& dst) {
    char* to = dst.data() + 512;
    auto t0 = Clock::now();
    for (int i = 0; i < kBatch; ++i) {
        benchmark::DoNotOptimize(to);
        std::memcpy(to, body.data(), body.size());
        benchmark::ClobberMemory();
    }
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

// op: 0 checksum only, 1 frame into a fresh buffer (how packages are sent), 2 check and unpack.
template <int op>
void BM_Frame(benchmark::State& state) {
    std::vector<char> body = Body(), dst(kBody + 1024);
    CMyBuffer framed;
    MakePkg(&framed, body.data(), kBody);
    double opSeconds = 0, copySeconds = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        for (int i = 0; i < kBatch; ++i) {
            if (op == 0) {
                unsigned char sum[4];
                ComputeFrameChecksum(body.data(), body.size(), sum);
                benchmark::DoNotOptimize(sum);
            } else if (op == 1) {
                CMyBuffer* pkg = new CMyBuffer;
                MakePkg(pkg, body.data(), kBody);
                benchmark::DoNotOptimize(pkg->read);
                CMyBuffer::Delete(pkg);
            } else {
                char* out = nullptr;
                int n = 0;
                UnpackPkg(framed, nullptr, &out, &n);
                benchmark::DoNotOptimize(out);
                delete[] out;
            }
        }
        double a = std::chrono::duration<double>(Clock::now() - t0).count();
        opSeconds += a;
        copySeconds += MemcpySeconds(body, dst);
        state.SetIterationTime(a);
    }
    double mb = double(kBody) * kBatch * double(state.iterations()) / 1e6;
    state.counters["MB/s"] = mb / opSeconds;
    state.counters["memcpy_MB/s"] = mb / copySeconds;
    state.counters["ratio"] = copySeconds / opSeconds;
    state.SetLabel("goal: ratio >= 0.25");
}

BENCHMARK(BM_Frame<0>)->Name("Checksum64K")->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame<1>)->Name("MakePkg64K")->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame<2>)->Name("UnpackPkg64K")->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
