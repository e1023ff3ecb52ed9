/*
 * Implements the folder and file-commit operations with Win32 and the C runtime, taking paths
 * through the ANSI calls. Failures come back as false or an empty string.
 */
#include "yav_fs.h"

#include <windows.h>
#include <io.h>
#include <cstdio>

namespace yavos {

bool MakeDirectory(const char* path) {
    if (CreateDirectoryA(path, nullptr)) return true;
    // Creation also fails when the name exists, so the attributes decide: a folder counts as
    // success, a plain file doesn't.
    DWORD attrs = GetFileAttributesA(path);
    return attrs != INVALID_FILE_ATTRIBUTES && (attrs & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool CommitFile(std::FILE* f) {
    // The stdio buffer has to reach the system before _commit can write it to disk.
    return std::fflush(f) == 0 && _commit(_fileno(f)) == 0;
}

bool MoveFileOver(const char* source, const char* target) {
    // rename() on Windows refuses an existing target; MoveFileEx replaces it in one step.
    return MoveFileExA(source, target, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

bool PathExists(const char* path) {
    return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES;
}

std::string ModuleFolderOf(const void* address) {
    HMODULE module = nullptr;
    // The address picks out the module that contains it. The reference count stays unchanged, so
    // there is no handle to free. If the lookup fails, the null module stands for the running
    // program's file.
    if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            static_cast<LPCSTR>(address), &module))
        module = nullptr;
    char buf[MAX_PATH + 1];
    DWORD n = GetModuleFileNameA(module, buf, MAX_PATH);
    // A result of MAX_PATH means the name was cut off, so no folder is derived from it.
    if (n == 0 || n >= MAX_PATH) return std::string();
    std::string path(buf, n);
    size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace yavos
