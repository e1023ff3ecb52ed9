/*
 * Text, path and number helpers that keep no state between calls. FormatString passes its
 * arguments to FormatStringV, which enlarges its buffer until the text fits, and SplitPath cuts
 * where FindLastSeparator points. The trimming functions edit the caller's text in place, and the
 * two Find functions return pointers into it, valid as long as that text is.
 */
#include "mytoolkit_util.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

std::string GetExeFilePath() {
    char buf[4096];
    unsigned n = yavos::ExeFilePath(buf, sizeof buf);
    return n ? std::string(buf, n) : std::string();
}

std::string FormatStringV(const char* format, va_list args) {
    // Large enough for anything the system logs or sends; a formatter that keeps failing
    // (an encoding error) must not make us allocate without end.
    const size_t kMax = size_t(1) << 30;
    std::vector<char> buf(1024);
    for (;;) {
        // vsnprintf uses up the list it is given, so each attempt gets a copy and args stays fit
        // for the next one.
        va_list copy;
        va_copy(copy, args);
        int n = vsnprintf(buf.data(), buf.size(), format, copy);
        va_end(copy);
        if (n >= 0 && static_cast<size_t>(n) < buf.size()) return std::string(buf.data(), static_cast<size_t>(n));
        // n excludes the terminator: 1024 characters do not fit in 1024 bytes, and the next size
        // is 1025. A negative n triples the buffer instead, until kMax ends the attempts.
        size_t next = n >= 0 ? static_cast<size_t>(n) + 1 : buf.size() * 3;
        if (next > kMax) return std::string();
        buf.resize(next);
    }
}

std::string FormatString(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string s = FormatStringV(format, args);
    va_end(args);
    return s;
}

char* TrimLeft(char* text, const char* set) {
    if (!text || !*text || !set) return text;
    size_t skip = strspn(text, set);
    // The regions overlap, hence memmove; the extra byte is the terminator.
    if (skip) memmove(text, text + skip, strlen(text + skip) + 1);
    return text;
}

char* TrimRight(char* text, const char* set) {
    if (!text || !*text || !set) return text;
    // Counting down from the length keeps strchr, which would also match a NUL, on real
    // characters. A text made up wholly of set characters ends as an empty string.
    size_t n = strlen(text);
    while (n > 0 && strchr(set, text[n - 1])) --n;
    text[n] = '\0';
    return text;
}

std::string RightJustify12(const char* text) {
    size_t n = text ? strlen(text) : 0;
    if (n >= 12) return std::string(text, n);
    std::string s(12 - n, ' ');
    if (n) s.append(text, n);
    return s;
}

int IsAbsolutePath(const char* path) {
    if (!path || !path[0] || !path[1]) return 0;
    if (path[1] == ':') return 1;
    return (path[0] == '\\' && path[1] == '\\') ? 1 : 0;
}

const char* FindLastSeparator(const char* path) {
    if (!path) return nullptr;
    const char* last = nullptr;
    for (const char* p = path; *p; ++p)
        if (*p == '/' || *p == '\\') last = p;
    return last;
}

void SplitPath(const char* path, std::string& folder, std::string& name) {
    // The path must not point into either output, as both are cleared before it is read.
    folder.clear();
    name.clear();
    if (!path) return;
    const char* sep = FindLastSeparator(path);
    if (!sep) {
        name = path;
        return;
    }
    folder.assign(path, static_cast<size_t>(sep - path));
    name = sep + 1;
}

const char* FindLastSubstring(const char* text, const char* pattern) {
    if (!text || !pattern) return nullptr;
    size_t n = strlen(text), m = strlen(pattern);
    if (m > n) return nullptr;
    // Testing before decrementing lets position 0 be compared without wrapping the unsigned index.
    // For "ab" in "abcab", start begins at 4 and the first comparison, at 3, matches.
    for (size_t start = n - m + 1; start-- > 0;)
        if (memcmp(text + start, pattern, m) == 0) return text + start;
    return nullptr;
}

std::string HexEncode(const void* bytes, size_t n, int lowercase) {
    static const char kLower[] = "0123456789abcdef";
    static const char kUpper[] = "0123456789ABCDEF";
    const char* digits = lowercase ? kLower : kUpper;
    const unsigned char* b = static_cast<const unsigned char*>(bytes);
    std::string s;
    if (!b) return s;
    s.resize(n * 2);
    for (size_t i = 0; i < n; ++i) {
        s[2 * i] = digits[b[i] >> 4];
        s[2 * i + 1] = digits[b[i] & 15];
    }
    return s;
}

double RoundTo2Decimals(double x) {
    // 1.236 becomes 1241, then 124 after the integer division, then 1.24; 1.234 becomes 1239, 123
    // and 1.23. NaN fails the comparison below and is returned as it came.
    double scaled = std::fabs(x) * 1000.0 + 5.0;
    // Beyond 2^62 a double has no fraction left to round, and the integer step would overflow.
    if (!(scaled < 4611686018427387904.0)) return x;
    int64_t t = static_cast<int64_t>(scaled) / 10;
    double r = static_cast<double>(t) / 100.0;
    return x >= 0 ? r : -r;
}
