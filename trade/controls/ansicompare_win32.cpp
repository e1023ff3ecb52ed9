/*
 * Compares ANSI strings by the system's locale-aware collation, reduced to -1, 0 or 1.
 */
#include <windows.h>

#include "lstlogic.h"

namespace trade {

int AnsiTextCompare(const char* a, const char* b) {
    int c = lstrcmpA(a, b);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

}  // namespace trade
