/*
 * Hands the chart code colours, fonts and texts from one shared context; without one they are 0, a
 * null handle and an empty string.
 */
#include "chart_context.h"

namespace {
IChartContext* g_context = nullptr;
}

void SetChartContext(IChartContext* context) { g_context = context; }
IChartContext* ChartContext() { return g_context; }

COLORREF ChartColour(int id) { return g_context ? g_context->GetColor(id) : 0; }

SChartFont ChartFont(int id) {
    SChartFont f;
    f.schemeId = id;
    f.handle = g_context ? g_context->GetFont(id) : nullptr;
    return f;
}

std::string ChartText(int id) { return g_context ? g_context->GetText(id) : std::string(); }

int DecimalDivisor(int decimals) {
    int d = 1;
    // Stops at 9, as 10^10 would overflow int.
    for (int i = 0; i < decimals && i < 9; ++i) d *= 10;
    return d;
}
