// A chart host that answers nothing and records nothing, for timing the chart alone.
#pragma once
#include "spotchartmodel.h"

class CNullChartHost : public ISpotChartHost {
public:
    int GetCatalogItem(SCatalogItem&) override { return 0; }
    void RequestQuote(const SChartSymbolKey&) override {}
    void RequestTicks(const SChartSymbolKey&) override {}
    void RequestTimeShare(const SChartSymbolKey&) override {}
    void RequestHistory(const SHistoryPeriod&, const SChartSymbolKey&) override {}
    bool IsWindow(HWND) override { return false; }
    void PostMessage(HWND, unsigned, uintptr_t, intptr_t) override {}
    void SetCurSymbol(const CString&) override {}
    void Redraw() override {}
};
