// The metals chart pane's dealings with the process context, kept apart from the chart engine's
// headers (both name a symbol record of their own): its registration as the chart that
// ShowSymbolChart drives, the windows it posts to and the quote list it steps through.
#pragma once
#include <windows.h>

struct SGraphoroApi;

void RegisterMetalsChart(HWND chart);
void UnregisterMetalsChart(HWND chart);
// The main client window (kind 11, group 2), or null.
HWND MainClientWindow();
// Asks the quote list (kind 6, group 1) to step from code; nothing without one.
void StepQuoteListSymbol(const char* code, int step);
// The registered metals chart pane (kind 10, group 1), or null.
HWND MetalsChartWindow();
// The drawing-tool library the process bound at start-up, or null before the context exists.
SGraphoroApi* ProcessGraphoro();
