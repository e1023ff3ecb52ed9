/*
 * Implements the folder and file-commit operations with POSIX calls, reporting failure through the
 * return value alone. For a durable replacement, CommitFile has to succeed on the new file before
 * MoveFileOver puts it in place.
 */
#include "yav_fs.h"

#include <cerrno>
#include <cstdio>
#include <dlfcn.h>
#include <climits>
#include <sys/stat.h>
#include <unistd.h>

namespace yavos {

bool MakeDirectory(const char* path) {
    if (mkdir(path, 0777) == 0) return true;
    struct stat st;
    // errno is tested first, before stat() can overwrite it. An existing plain file of that name
    // gives false.
    return errno == EEXIST && stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

bool CommitFile(std::FILE* f) {
    // fflush empties the stdio buffer into the kernel; fsync would miss bytes still held there.
    return std::fflush(f) == 0 && fsync(fileno(f)) == 0;
}

bool MoveFileOver(const char* source, const char* target) {
    return std::rename(source, target) == 0;
}

bool PathExists(const char* path) {
    struct stat st;
    return stat(path, &st) == 0;
}

std::string ModuleFolderOf(const void* address) {
    std::string path;
    Dl_info info{};
    // Only an absolute name is accepted, since a relative one depends on the current folder.
    if (address && dladdr(address, &info) != 0 && info.dli_fname && info.dli_fname[0] == '/') path = info.dli_fname;
    if (path.empty()) {
        // The main program's own code reports its name as started; ask the kernel instead.
        char buf[PATH_MAX];
        ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
        if (n <= 0) return std::string();
        // readlink adds no terminator, so the length comes from n.
        path.assign(buf, size_t(n));
    }
    size_t slash = path.rfind('/');
    // Keeps the slash: "/opt/a/b.so" gives "/opt/a/".
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace yavos
