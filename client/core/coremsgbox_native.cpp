/*
 * Prints message boxes to stderr, ignoring icon and owner.
 */
#include <cstdio>

void PlatformCoreMessageBox(const char* text, const char* caption, unsigned, void*) {
    std::fprintf(stderr, "[%s] %s\n", caption, text);
}
