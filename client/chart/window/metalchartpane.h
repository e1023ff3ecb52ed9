// The metals chart pane as the windows that host it see it, without the chart engine's headers
// (they name a symbol record of their own, as the process context does).
#pragma once
#include "afxwin.h"

#include <memory>

enum { IDD_METALS_CHART = 367 };

// A new pane object; its window is made with Create(IDD_METALS_CHART, parent).
std::unique_ptr<CDialog> NewMetalsChartPane();
// The main frame's commands routed to the pane (its OnChartCommand); 0 for another window.
LRESULT MetalsChartCommand(CWnd* pane, int command);
// The enable state the pane's analysis panel answers for a command: 1, 0, or -1 for another
// window or a command it leaves alone.
int MetalsChartCommandState(CWnd* pane, int command);
// Hands the drawing tools to the registered pane's K-line chart (its coordinates and its
// symbol): the main client calls it when the metals tab comes to the front. Nothing without a pane.
void BindMetalsChartGraphoro();
