#include "yav_file.h"

#include <windows.h>

namespace yavos {

bool ReplaceFileWith(const char* source, const char* target) {
    if (!source || !target) return false;
    // rename() on Windows refuses an existing target; MoveFileEx replaces it atomically on NTFS.
    return MoveFileExA(source, target, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

}  // namespace yavos
