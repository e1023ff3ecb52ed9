/*
 * Prints both reports to standard error; a debug line must bring its own line end.
 */
#include <cstdio>

#include "ini_report.h"

namespace voltrane {

void SystemMessageBox(const char* text, const char* caption) {
    std::fprintf(stderr, "[%s] %s\n", caption, text);
}

void SystemDebugString(const char* line) { std::fputs(line, stderr); }

}  // namespace voltrane
