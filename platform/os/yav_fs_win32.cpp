#include "yav_fs.h"

#include <windows.h>
#include <io.h>
#include <cstdio>

namespace yavos {

bool MakeDirectory(const char* path) {
    if (CreateDirectoryA(path, nullptr)) return true;
    DWORD attrs = GetFileAttributesA(path);
    return attrs != INVALID_FILE_ATTRIBUTES && (attrs & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool CommitFile(std::FILE* f) {
    return std::fflush(f) == 0 && _commit(_fileno(f)) == 0;
}

bool MoveFileReplacing(const char* source, const char* target) {
    // rename() on Windows refuses an existing target; MoveFileEx replaces it in one step.
    return MoveFileExA(source, target, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

bool PathExists(const char* path) {
    return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace yavos
