// The chart's way out through the client core: catalogue lookups and requests go to the quote
// catalogue, posts through the messaging seam. The dialog adds the drawing tools' symbol and
// its repaint.
#pragma once
#include "spotchartmodel.h"

class CQuoteCatalogHost : public ISpotChartHost {
public:
    int GetCatalogItem(SCatalogItem& item) override { return CQuoteCatalog::Instance()->GetItem(item); }
    void RequestQuote(const SChartSymbolKey& key) override { CQuoteCatalog::Instance()->RequestQuote(key); }
    void RequestTicks(const SChartSymbolKey& key) override { CQuoteCatalog::Instance()->RequestTicks(key); }
    void RequestTimeShare(const SChartSymbolKey& key) override { CQuoteCatalog::Instance()->RequestTimeShare(key); }
    void RequestHistory(const SHistoryPeriod& period, const SChartSymbolKey& key) override {
        CQuoteCatalog::Instance()->RequestHistory(period, key);
    }
    bool IsWindow(HWND wnd) override { return wnd != nullptr && yavos::IsWindowAlive(wnd); }
    void PostMessage(HWND wnd, unsigned msg, uintptr_t wParam, intptr_t lParam) override {
        yavos::PostWindowMessage(wnd, msg, wParam, lParam);
    }
};
