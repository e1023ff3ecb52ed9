// Received bytes, as a hostile peer may send them, through the receive side of the package
// frame: cutting packages off a stream with the length rule, then checking and unpacking each.
// The same bytes also check the checksum's fast paths against the word-by-word fold.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "mytoolkit_checksum.h"
#include "pkgframe.h"

namespace {

// The checksum word by word, as the peers compute it.
uint32_t Reference(const uint8_t* p, size_t n) {
    int64_t sum = 0;
    for (size_t i = 0; i < n; i += 4) {
        uint8_t w[4] = {0, 0, 0, 0};
        for (size_t k = 0; k < 4 && i + k < n; ++k) w[k] = p[i + k];
        sum += static_cast<int32_t>((uint32_t(w[0]) << 24) | (uint32_t(w[1]) << 16) | (uint32_t(w[2]) << 8) | w[3]);
        while (sum > 0xFFFFFFFFLL) sum = (sum >> 32) + (sum & 0xFFFFFFFFLL);
    }
    return ~static_cast<uint32_t>(sum);
}

uint32_t Value(const unsigned char* c) {
    return (uint32_t(c[0]) << 24) | (uint32_t(c[1]) << 16) | (uint32_t(c[2]) << 8) | c[3];
}

// The fast checksum sums long runs side by side; tiling the input makes it long enough for
// that path, and every path must agree with the word-by-word fold.
void CheckChecksumPaths(const uint8_t* data, size_t size) {
    if (size == 0) return;
    std::vector<uint8_t> tiled;
    size_t want = 20000 + data[0] % 64;
    while (tiled.size() < want) tiled.insert(tiled.end(), data, data + size);
    tiled.resize(want);
    uint32_t ref = Reference(tiled.data(), tiled.size());
    unsigned char a[4], b[4];
    std::vector<uint8_t> copy(tiled.size());
    for (int bits : {512, 256, 0}) {
        LimitFrameChecksumSimd(bits);
        ComputeFrameChecksum(tiled.data(), tiled.size(), a);
        ComputeFrameChecksumCopy(tiled.data(), copy.data(), tiled.size(), b);
        if (Value(a) != ref || Value(b) != ref || copy != tiled) __builtin_trap();
    }
    LimitFrameChecksumSimd(512);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20)) return 0;
    CheckChecksumPaths(data, size);
    // The whole input as one package.
    {
        SPkgHeader h;
        char* body = nullptr;
        int n = 0;
        if (UnpackPkg(data, static_cast<int>(size), &h, &body, &n) == 0) {
            if (n < 0 || static_cast<size_t>(n) + kPkgHeaderLen > size) __builtin_trap();
            delete[] body;
        }
    }
    // The input as a stream, fed in pieces the way reads arrive.
    std::vector<uint8_t> pending;
    size_t pos = 0;
    size_t piece = size ? (data[0] % 37) + 1 : 1;
    while (pos < size) {
        size_t take = size - pos < piece ? size - pos : piece;
        pending.insert(pending.end(), data + pos, data + pos + take);
        pos += take;
        for (;;) {
            int len = GetFramePkgLen(pending.data(), static_cast<int>(pending.size()));
            if (len < 0) return 0;  // the link would end here
            if (len == 0 || static_cast<size_t>(len) > pending.size()) break;
            if (len < kPkgHeaderLen || len >= kMaxPkgLen) __builtin_trap();
            // The receive thread hands each package over in a buffer of exactly its length.
            CMyBuffer pkg;
            pkg.Create(len);
            pkg.Append(pending.data(), len);
            char* body = nullptr;
            int n = 0;
            if (UnpackPkg(pkg, nullptr, &body, &n) == 0) {
                if (n != len - kPkgHeaderLen) __builtin_trap();
                IsHeartbeatBody(body, n);
                delete[] body;
            }
            pending.erase(pending.begin(), pending.begin() + len);
        }
    }
    return 0;
}
