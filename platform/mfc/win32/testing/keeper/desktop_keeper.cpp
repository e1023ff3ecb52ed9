// Holds a Wine prefix's desktop open for a whole test run.
//
// Wine starts the desktop's process (explorer.exe /desktop) from whichever program first needs
// the desktop, and hands it that program's standard error. The desktop lives until the last
// program on it ends, so a short test program that happened to start it left its output pipe
// open until a long test beside it ended, and ctest, which waits for that pipe to close, took
// the short test for a hung one. scripts/test runs this program on each prefix, with its output
// going nowhere, before any test starts: the desktop is then started here and outlives them all.
//
// It prints "ready" once the desktop is up, then waits until the prefix's server ends it.
#include <windows.h>

#include <cstdio>

int main() {
    if (!GetDesktopWindow()) {
        std::fputs("no desktop\n", stderr);
        return 1;
    }
    std::puts("ready");
    std::fflush(stdout);
    Sleep(INFINITE);
    return 0;
}
