/*
 * Hands reports to the ANSI Windows calls; a message box holds its caller until dismissed.
 */
#include <windows.h>

#include "ini_report.h"

namespace voltrane {

void SystemMessageBox(const char* text, const char* caption) {
    MessageBoxA(nullptr, text, caption, MB_OK);
}

void SystemDebugString(const char* line) { OutputDebugStringA(line); }

}  // namespace voltrane
