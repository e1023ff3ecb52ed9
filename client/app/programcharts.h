// The chart windows the program's frame and pages host: the two docking quote panes of the
// frame and the spot page's chart. Made here, where the chart engine's headers are seen (the
// frame's files see the process context's, which name a symbol record of their own).
#pragma once
#include <memory>

#include "afxframewndex.h"

// Panes 133 (the quote board, kind 2) and 134 (the quote cards, kind 1).
std::unique_ptr<CDockablePane> NewQuoteListPane();
std::unique_ptr<CDockablePane> NewQuoteCardPane();
// The spot page makes its chart with this and hands it its chart commands; the main client
// window binds the drawing tools to the chart of the page it brings to the front.
void InstallPageChartHooks();

// The spot chart dialog (kept apart: its headers and the pages' name some messages alike): a
// new one as a child of the page, or null; a chart command for it; the drawing tools bound to
// the one with this window.
CWnd* MakeSpotChart(CWnd* page);
void SpotChartCommand(CWnd* chart, int id);
void BindSpotChart(HWND chart);
