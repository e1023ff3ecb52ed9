#include <cstring>

#include "lstlogic.h"

namespace trade {

// Without the system's ANSI collation the bytes decide; Windows builds use the system's.
int AnsiTextCompare(const char* a, const char* b) {
    int c = strcmp(a, b);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

}  // namespace trade
