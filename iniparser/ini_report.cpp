/*
 * Sends each report either to the installed sink or to the system's own output, never to both; a
 * null sink brings the system's output back.
 */
#include "ini_report.h"

namespace voltrane {

namespace {
ReportSink g_sink = nullptr;
}

void SetReportSink(ReportSink sink) { g_sink = sink; }

void ShowMessageBox(const char* text, const char* caption) {
    if (g_sink)
        g_sink(ReportKind::MessageBox, text, caption);
    else
        SystemMessageBox(text, caption);
}

void WriteDebugString(const char* line) {
    if (g_sink)
        g_sink(ReportKind::DebugLine, line, nullptr);
    else
        SystemDebugString(line);
}

}  // namespace voltrane
