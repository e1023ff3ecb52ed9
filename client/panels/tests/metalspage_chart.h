// Chart data for the metals page's chart pane in the main client tests: a chart context with
// three metals and the shipped formulas, and a history answered to the pane. Kept apart from
// the process context's headers, which name a symbol record of their own.
#pragma once
#include <windows.h>

void StartMetalsChartData();
void StopMetalsChartData();
// Shows AU9999 in K-line view in the chart pane and answers its history request; the pane's
// view mode after it, 0 when the window is no chart pane.
int ShowMetalsHistory(HWND chart);
