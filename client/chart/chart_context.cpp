#include "chart_context.h"

namespace {
IChartContext* g_context = nullptr;
}

void SetChartContext(IChartContext* context) { g_context = context; }
IChartContext* ChartContext() { return g_context; }

int DecimalDivisor(int decimals) {
    int d = 1;
    for (int i = 0; i < decimals && i < 9; ++i) d *= 10;
    return d;
}
