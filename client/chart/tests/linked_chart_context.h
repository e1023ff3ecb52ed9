// A chart context whose data source is the process's real quote link.
#pragma once
#include "clientdatasource.h"
#include "fake_chart_context.h"

class CLinkedContext : public CFakeChartContext {
public:
    int AskData(const char* data, unsigned length) override {
        CFakeChartContext::AskData(data, length);
        return source.AskData(data, length);
    }
    CClientDataSource source;
};
