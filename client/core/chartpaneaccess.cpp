/*
 * Keeps one process-wide pointer, null until installed, without owning it.
 */
#include "chartpaneaccess.h"

namespace {
IChartPaneAccess* g_chartPaneAccess = nullptr;
}

void SetChartPaneAccess(IChartPaneAccess* access) { g_chartPaneAccess = access; }
IChartPaneAccess* ChartPaneAccess() { return g_chartPaneAccess; }
