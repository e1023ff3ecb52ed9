// A console program for the Wine runner's own test: says a line on each stream, then does what
// its arguments ask, in order, and ends with the status given last.
//   badfree  frees a block through a pointer one byte inside it (the heap warns)
//   errline  writes a heap error line of its own to the error output
//   echo     copies a line of its input to its output
//   hang     waits half a minute (to be killed)
//   a number the exit status (0 without one)
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    std::printf("probe output\n");
    std::fflush(stdout);
    std::fprintf(stderr, "probe error output\n");
    int status = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "badfree") == 0) {
            HANDLE heap = ::GetProcessHeap();
            char* block = static_cast<char*>(::HeapAlloc(heap, 0, 64));
            ::HeapFree(heap, 0, block + 1);
            ::HeapFree(heap, 0, block);
        } else if (std::strcmp(argv[i], "errline") == 0) {
            std::fprintf(stderr, "0042:err:heap:probe a heap error line\n");
        } else if (std::strcmp(argv[i], "echo") == 0) {
            char line[256] = {};
            if (std::fgets(line, sizeof line, stdin)) std::printf("echo %s", line);
        } else if (std::strcmp(argv[i], "hang") == 0) {
            ::Sleep(30000);
        } else {
            status = std::atoi(argv[i]);
        }
    }
    std::fflush(stdout);
    std::fflush(stderr);
    return status;
}
