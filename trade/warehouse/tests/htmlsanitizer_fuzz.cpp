// Any bulletin text the server sends goes through the sanitiser: no read past the input, and
// what comes out holds no element that runs and is stable (sanitising it again changes nothing);
// the work stays linear.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "htmlsanitizer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string in(reinterpret_cast<const char*>(data), size);
    const std::string out = trade::SanitizeBulletinHtml(in);
    if (out.size() > in.size() * 6 + 16) std::abort();
    std::string lower;
    for (char c : out) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    if (lower.find("<script") != std::string::npos || lower.find("<iframe") != std::string::npos ||
        lower.find("<object") != std::string::npos || lower.find("<img") != std::string::npos)
        std::abort();
    if (trade::SanitizeBulletinHtml(out) != out) std::abort();
    // The same text repeated to 64 KiB: work that grows faster than the input
    // runs into the fuzzer's time limit.
    std::string large;
    while (size && large.size() < (64u << 10)) large += in;
    trade::SanitizeBulletinHtml(large);
    return 0;
}
