/*
 * Replaces a file through rename(), which swaps the target atomically on POSIX; null paths give
 * false.
 */
#include "yav_file.h"

#include <cstdio>

namespace yavos {

bool ReplaceFileWith(const char* source, const char* target) {
    if (!source || !target) return false;
    return std::rename(source, target) == 0;
}

}  // namespace yavos
