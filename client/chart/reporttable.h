// CReportTable: the quote board. Every symbol with its sell and buy price, high, low and quote
// time, coloured by the direction of the last change; filled by the full quote reply, kept current
// by quote pushes, tradable symbols ordered by Trade's positions. The visible columns are kept in
// yav.ini [REPORT] SHOW; a double click on a price opens Trade's quick order.
#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "basetable.h"
#include "chart_types.h"
#include "quoterowtext.h"

struct SQuoteRow {
    SFullQuoteItem quote;
    int direction = -1;  // 0 up, 1 down, -1 unchanged
    std::string name;
    char tradable = '0';

    // Direction from the pushed price, then last, high, low and quote time follow it.
    void ApplyUpdate(const SQuotePushItem* item);
};

struct SReportColumn {
    std::string title;
    int align;
    int width;
};

class CReportTable : public CBaseTable {
public:
    enum { kBoardArrows = 339 };

    CReportTable();
    ~CReportTable() override;

    void SetCurSel(int row) override;
    void Draw(IChartCanvas* dc) override;
    int InitColumns() override;
    int OnPacket(const void* packet, int length) override;
    int OnKeyDown(int key) override;

    void RebuildDisplayRows();
    int OnLButtonDblClk(int x, int y);
    int HitHeaderColumn(int x, int y) const;
    int RowAndColumnFromPoint(int x, int y, int* column) const;
    const SSymbolKey* GetSelectedSymbolKey() const;
    void SetShowRelated(int all);
    void SetShowHighLow(int show);
    void SetShowTime(int show);

    std::vector<SQuoteRowText> m_display;
    std::vector<SSymbolKey> m_keys;
    std::vector<SReportColumn> m_defs;
    std::string m_settingsPath;
    std::vector<int> m_shownColumns;
    std::vector<SQuoteRow> m_all;
    std::vector<int> m_shownRows;  // indexes into m_all, in board order
    std::unordered_map<std::string, int> m_shownByCode;  // code -> first shown row
    int m_firstBoardRow = 0;
    int m_rowCount = 0;
    int m_cellBorders = 0xE000;
    // Moved by the host's mouse wheel.
    int m_scrollPos = 0, m_scrollRange = 0;

private:
    bool BuildRowText(const SQuoteRow& row, SQuoteRowText& out) const;
    void WriteDisplayRow(int tableRow, const SQuoteRowText& text);
    void ReadShownColumns();
    void WriteShownColumns();
    void ShowColumn(int column, int width, int show);
    void ReportSettingsFailure();
    void IndexShownRows();
};
