// Stands in for the updater in the update check's tests: writes the command line it was
// started with to "commandline.txt" beside itself and ends.
#include <windows.h>

#include <cstdio>
#include <cstring>

int main() {
    char path[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    char* slash = std::strrchr(path, '\\');
    if (!slash) return 1;
    std::strcpy(slash + 1, "commandline.txt");
    char temp[MAX_PATH + 8];
    std::snprintf(temp, sizeof temp, "%s.tmp", path);
    FILE* f = std::fopen(temp, "wb");
    if (!f) return 1;
    std::fputs(::GetCommandLineA(), f);
    std::fclose(f);
    // Whole or not at all: the test polls for the file.
    return ::MoveFileExA(temp, path, MOVEFILE_REPLACE_EXISTING) ? 0 : 1;
}
