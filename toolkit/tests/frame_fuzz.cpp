// Received bytes, as a hostile peer may send them, through the receive side of the package
// frame: cutting packages off a stream with the length rule, then checking and unpacking each.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "pkgframe.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20)) return 0;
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
