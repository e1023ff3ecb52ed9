// How Voltrane reaches the user and the developer: a message box and a line on the debugger
// output. On Windows these are MessageBoxA and OutputDebugStringA; elsewhere they print to
// standard error. A sink, when set, takes every report instead (tests, fuzzing).
#pragma once

namespace voltrane {

enum class ReportKind { MessageBox, DebugLine };
using ReportSink = void (*)(ReportKind kind, const char* text, const char* caption);

void SetReportSink(ReportSink sink);
void ShowMessageBox(const char* text, const char* caption);
void WriteDebugString(const char* line);

// The system's half, one file per system.
void SystemMessageBox(const char* text, const char* caption);
void SystemDebugString(const char* line);

}  // namespace voltrane
