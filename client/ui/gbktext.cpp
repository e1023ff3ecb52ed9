/*
 * Counts and cuts text by walking it from the start, since whether a byte is a lead or a trail
 * depends on those before it.
 */
#include "gbktext.h"

#include <cstring>

namespace {

// Byte length of the first count characters.
size_t PrefixBytes(const char* text, int count, int* counted) {
    size_t i = 0;
    int n = 0;
    const size_t len = std::strlen(text);
    while (i < len && n < count) {
        unsigned char c = (unsigned char)text[i];
        i += (c >= 0x81 && c <= 0xFE && i + 1 < len) ? 2 : 1;
        ++n;
    }
    if (counted) *counted = n;
    return i;
}

}  // namespace

int GbkCharCount(const char* text) {
    if (!text) return 0;
    int n = 0;
    PrefixBytes(text, 0x7FFFFFFF, &n);
    return n;
}

CString GbkLeft(const char* text, int count) {
    if (!text || count <= 0) return CString();
    return CString(text, (int)PrefixBytes(text, count, nullptr));
}

CString GbkEllipsis(const char* text, int limit) {
    if (!text) return CString();
    if (GbkCharCount(text) <= limit) return CString(text);
    // With a limit of 10, a text of 12 characters keeps 7 and gains the dots; a limit of 3 or less
    // gives the dots alone.
    CString s = GbkLeft(text, limit > 3 ? limit - 3 : 0);
    s += "...";
    return s;
}
