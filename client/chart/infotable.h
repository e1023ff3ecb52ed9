// The small tables the chart objects embed: CInfoTable, the data window of label/value pairs
// under the cursor, and CDistractStatTable, the statistics over a selected range of bars.
#pragma once
#include <string>

#include "basetable.h"
#include "chart_types.h"
#include "historyunit.h"

// What the time-share view hands the data window.
struct STimePoint {
    int time;     // hhmm, or hhmmss for a tick
    float price;  // 0: none
};
// The data window's packet: the previous price and a STimePoint (layout below 101) or a bar.
struct SInfoRecord {
    const float* previous;
    const void* data;
};
// The statistics table's packet: bars in time order.
struct SBarRange {
    int count;
    const SHistoryUnit* bars;
};

class CInfoTable : public CBaseTable {
public:
    CInfoTable();
    int InitColumns() override;
    int OnPacket(const void* record, int length) override;
    void Draw(IChartCanvas* dc) override;
    void SetSymbol(const SSymbolInfo* symbol);

    int m_mode = 1;  // the chart period served: below 101 the time-share layout
    // The K-line view hands bars in its minute periods too: they keep the bar layout, timed
    // by the period, as a bar read as a {time, price} pair would show a wrong time and price.
    bool m_barsAlways = false;
    std::string m_format = "%.0f";
    SSymbolKey m_key = {};
    float m_latest = 0;
    const SSymbolInfo* m_symbol = nullptr;

private:
    void SetPair(int pair, int labelId, const std::string& value, COLORREF colour);
    std::string Value(double v) const;
};

class CDistractStatTable : public CBaseTable {
public:
    int InitColumns() override;
    int OnPacket(const void* record, int length) override;
    void Draw(IChartCanvas* dc) override;
    void ApplyColourScheme() override;
    void SetSymbol(const SSymbolInfo* symbol);

    const SSymbolInfo* m_symbol = nullptr;
    std::string m_format = "%.0f";
};
