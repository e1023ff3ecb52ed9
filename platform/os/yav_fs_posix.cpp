#include "yav_fs.h"

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace yavos {

bool MakeDirectory(const char* path) {
    if (mkdir(path, 0777) == 0) return true;
    struct stat st;
    return errno == EEXIST && stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

bool CommitFile(std::FILE* f) {
    return std::fflush(f) == 0 && fsync(fileno(f)) == 0;
}

bool MoveFileReplacing(const char* source, const char* target) {
    return std::rename(source, target) == 0;
}

bool PathExists(const char* path) {
    struct stat st;
    return stat(path, &st) == 0;
}

}  // namespace yavos
