/*
 * Keeps a quote board in three layers: all rows of the last full reply, the shown rows as indexes
 * into them, and the texts and keys of the current page. A full reply rebuilds all three and
 * selects the first row, which also opens that symbol's chart. A push finds its row through the
 * code index, updates the stored quote and rewrites just the table rows on the page. Filtering
 * changes the middle layer, paging moves the page start, and both then rebuild the page.
 * InitColumns must have run before the destructor can save the column choice.
 */
#include "reporttable.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "chart_context.h"
#include "chart_format.h"
#include "inifile.h"
#include "quoteorder.h"

namespace {
const unsigned kIconInformation = 0x40;
}  // namespace

void SQuoteRow::ApplyUpdate(const SQuotePushItem* item) {
    if (!item) return;
    // Compared while quote.last still holds the previous price; after the assignment the result
    // would be -1 for every push. From 1250, a push of 1251 gives 0 and 1249 gives 1.
    direction = item->price > quote.last ? 0 : (item->price < quote.last ? 1 : -1);
    quote.last = item->price;
    if (item->price > quote.high) quote.high = item->price;
    if (item->price < quote.low) quote.low = item->price;
    quote.time = item->time;
}

CReportTable::CReportTable() {
    SetImageList(kBoardArrows);
    m_rowHeight = 24.0f;
    m_exStyle |= kExStyleMarkSelection;
    m_headerFrames = 1;
}

CReportTable::~CReportTable() {
    if (!m_settingsPath.empty()) WriteShownColumns();
}

void CReportTable::ReportSettingsFailure() {
    if (IChartContext* ctx = ChartContext()) ctx->ShowMessage(ctx->GetText(10003), ctx->GetSystemTitle(), kIconInformation);
}

// A file or key that can't be read leaves the list empty, and InitColumns then gives each column
// width 0.
void CReportTable::ReadShownColumns() {
    m_shownColumns.clear();
    CIniFile ini;
    CString value;
    if (!ini.Open(m_settingsPath.c_str()) || !ini.GetString("REPORT", "SHOW", &value)) {
        ReportSettingsFailure();
        return;
    }
    // Each comma-terminated item is a column index; text after the last comma is not.
    std::string text = value.GetString();
    size_t start = 0, comma;
    while ((comma = text.find(',', start)) != std::string::npos) {
        m_shownColumns.push_back(std::atoi(text.substr(start, comma - start).c_str()));
        start = comma + 1;
    }
}

void CReportTable::WriteShownColumns() {
    std::string value;
    // The comma after the last index is needed too: ReadShownColumns takes an item only when a
    // comma ends it.
    for (int c : m_shownColumns) value += std::to_string(c) + ",";
    CIniFile ini;
    if (!ini.Open(m_settingsPath.c_str()) || !ini.SetString("REPORT", "SHOW", value.c_str())) ReportSettingsFailure();
}

int CReportTable::InitColumns() {
    ClearColumns();
    m_exStyle |= kExStyleMarkSelection;
    static const struct { int text, align, width; } kColumns[] = {
        {20020, 0, 100}, {20021, 0, 140}, {20022, 1, 80}, {20023, 1, 80}, {20024, 1, 80}, {20025, 1, 80}, {20026, 1, 80},
    };
    m_defs.clear();
    IChartContext* ctx = ChartContext();
    for (const auto& c : kColumns) m_defs.push_back({ctx ? ctx->GetText(c.text) : std::string(), c.align, c.width});
    m_settingsPath = (ctx ? ctx->GetProgramFolder() : std::string()) + "yav.ini";
    ReadShownColumns();
    // Hidden columns are inserted with width 0 rather than left out, so column numbers stay the
    // same for WriteDisplayRow, ShowColumn and the double click.
    for (int i = 0; i < static_cast<int>(m_defs.size()); ++i) {
        const bool shown = std::find(m_shownColumns.begin(), m_shownColumns.end(), i) != m_shownColumns.end();
        InsertColumn(i, m_defs[i].title, m_defs[i].align, shown ? m_defs[i].width : 0);
        m_order[i] = i;
    }
    if (m_columns.size() > 1) m_fixedColumns = 1;
    return 1;
}

bool CReportTable::BuildRowText(const SQuoteRow& row, SQuoteRowText& out) const {
    IChartContext* ctx = ChartContext();
    const std::string code = CodeOf(row.quote.code);
    const SSymbolInfo* sym = ctx ? ctx->FindSymbol(code.c_str()) : nullptr;
    if (!sym) return false;
    out = SQuoteRowText();
    out.direction = row.direction;
    std::memcpy(out.code, row.quote.code, sizeof out.code);
    // The copy takes a fixed number of bytes, which need not include a zero, so the last one is
    // forced.
    out.code[sizeof out.code - 1] = 0;
    out.name = row.name;
    const COLORREF colour = ChartColour(row.direction == 1 ? 4 : (row.direction == 0 ? 2 : 3));
    float first = 0, second = 0;
    int position = 0;
    if (!ctx->GetCustomUnit(code.c_str(), &first, &second, &position)) first = second = 0;
    const double d = DecimalDivisor(sym->decimals);
    // Indexed by cell number. The last price appears twice, each time with its own offset from
    // GetCustomUnit, while high and low are only scaled: last 12345, divisor 100 and second 0.5
    // give 123.95.
    const double values[] = {row.quote.last / d + second, row.quote.last / d + first, 0, row.quote.high / d,
                             row.quote.low / d};
    for (int k = 0; k < kQuoteCells - 1; ++k) {
        SQuoteCell& cell = out.cells[k];
        cell.colour = colour;
        if (k == kTimeCell) {
            cell.text = FormatClock(row.quote.time).c_str();
            if (cell.text == "00:00:00") cell.text = "--:--:--";
            continue;
        }
        cell.value = static_cast<float>(values[k]);
        cell.text = FormatFloat(static_cast<float>(values[k]), sym->decimals).c_str();
    }
    return true;
}

void CReportTable::WriteDisplayRow(int r, const SQuoteRowText& text) {
    const COLORREF none = (COLORREF)-1;
    SetCell(r, 0, text.code, text.direction, none, none, m_cellBorders);
    SetCell(r, 1, text.name, -1, none, none, m_cellBorders);
    // The board's columns after code and name: sell, buy, high, low, time.
    static const int kCellOfColumn[] = {kSellCell, kBuyCell, kHighCell, kLowCell, kTimeCell};
    for (int c = 0; c < 5; ++c) {
        const SQuoteCell& cell = text.cells[kCellOfColumn[c]];
        SetCell(r, 2 + c, cell.text.GetString(), -1, cell.colour, static_cast<COLORREF>(cell.extra), m_cellBorders);
    }
}

void CReportTable::RebuildDisplayRows() {
    m_display.clear();
    m_keys.clear();
    if (m_firstBoardRow < 0) m_firstBoardRow = 0;
    // The last page may be short: 50 rows from first row 40 at 20 per page give 10. A page start
    // past the end makes this negative and the loop doesn't run.
    const int page = std::min(m_rowsPerPage, m_rowCount - m_firstBoardRow);
    IChartContext* ctx = ChartContext();
    for (int i = 0; i < page; ++i) {
        const SQuoteRow& row = m_all[m_shownRows[m_firstBoardRow + i]];
        SQuoteRowText text;
        if (!BuildRowText(row, text)) continue;
        m_display.push_back(text);
        SSymbolKey key = {};
        // Takes the leading bytes of the symbol info as the key, so SSymbolInfo has to begin with
        // the layout of SSymbolKey.
        if (const SSymbolInfo* sym = ctx->FindSymbol(CodeOf(row.quote.code).c_str())) std::memcpy(&key, sym, sizeof key);
        m_keys.push_back(key);
    }
    m_rows.clear();
    for (size_t i = 0; i < m_display.size(); ++i) WriteDisplayRow(static_cast<int>(i), m_display[i]);
}

int CReportTable::OnPacket(const void* packet, int length) {
    const uint16_t type = PacketType(packet, length);
    if (type == kPacketFullQuote) {
        std::vector<SFullQuoteItem> known;
        if (!ReadKnownQuotes(packet, length, known)) return 0;
        const std::vector<int> slots = PlaceQuotes(known);
        IChartContext* ctx = ChartContext();
        m_all.assign(known.size(), SQuoteRow());
        for (size_t p = 0; p < slots.size(); ++p) {
            if (slots[p] < 0) continue;
            SQuoteRow& row = m_all[p];
            row.quote = known[slots[p]];
            row.direction = -1;
            if (const SSymbolInfo* sym = ctx->FindSymbol(CodeOf(row.quote.code).c_str())) {
                row.name = CodeOf(sym->name);
                row.tradable = sym->tradable;
            }
        }
        m_rowCount = static_cast<int>(m_all.size());
        m_shownRows.clear();
        for (int i = 0; i < m_rowCount; ++i) m_shownRows.push_back(i);
        IndexShownRows();
        RebuildDisplayRows();
        // Has to follow the rebuild, because the selected key is read from m_keys.
        SetCurSel(0);
        return 1;
    }
    if (type == kPacketQuotePush) {
        if (m_display.empty() || m_shownRows.empty()) return 0;
        std::vector<SQuotePushItem> items;
        if (!ReadItems(packet, length, items)) return 0;
        std::string code;
        std::vector<char> dirty(m_display.size(), 0);
        for (const SQuotePushItem& it : items) {
            // The code field may be full with no zero at its end, so the scan is bounded by its
            // size.
            size_t n = 0;
            while (n < sizeof it.code && it.code[n]) ++n;
            code.assign(it.code, n);
            auto found = m_shownByCode.find(code);
            if (found == m_shownByCode.end()) continue;
            const int r = found->second;
            // Rows off the current page are updated as well, so paging to them later shows the
            // pushed price.
            m_all[m_shownRows[r]].ApplyUpdate(&it);
            // The table shows board rows from the board's own page start.
            const int shown = r - m_firstBoardRow;
            if (shown >= 0 && shown < static_cast<int>(m_display.size())) dirty[shown] = 1;
        }
        // Each shown row once, however many of the items were its symbol's.
        for (size_t shown = 0; shown < dirty.size(); ++shown) {
            if (!dirty[shown]) continue;
            const SQuoteRow& row = m_all[m_shownRows[m_firstBoardRow + shown]];
            if (BuildRowText(row, m_display[shown])) WriteDisplayRow(static_cast<int>(shown), m_display[shown]);
        }
        return 1;
    }
    return 1;
}

void CReportTable::SetCurSel(int row) {
    // The base table takes the new selection first; the key below is looked up from it. A row
    // without a key opens no chart.
    CBaseTable::SetCurSel(row);
    const SSymbolKey* key = GetSelectedSymbolKey();
    if (key && ChartContext()) ChartContext()->ShowSymbolChart(key, 32);
}

// Points into m_keys, so the result is good only until the next RebuildDisplayRows. Null when
// nothing on the page is selected.
const SSymbolKey* CReportTable::GetSelectedSymbolKey() const {
    if (m_display.empty() || m_selected < 0 || m_selected >= m_rowCount) return nullptr;
    const int i = m_firstRow + m_selected;
    if (i < 0 || i >= static_cast<int>(m_keys.size())) return nullptr;
    return &m_keys[i];
}

void CReportTable::Draw(IChartCanvas* dc) {
    if (!dc) return;
    CBaseTable::Draw(dc);
    dc->Save();
    dc->SetPen(m_gridColour, m_gridWidth);
    const int y = m_rect.top + static_cast<int>(m_rowHeight);
    dc->MoveTo(m_rect.left, y);
    dc->LineTo(m_rect.right, y);
    dc->Restore();
}

int CReportTable::OnKeyDown(int key) {
    // One less than a page, so paging keeps one row in view: at 20 rows per page, page down from
    // row 0 starts at row 19.
    const int step = m_rowsPerPage - 1;
    const int before = m_firstBoardRow;
    switch (key) {
    case kKeyPageUp:
        if (m_firstBoardRow <= 0) return 0;
        m_firstBoardRow = std::max(0, m_firstBoardRow - step);
        break;
    case kKeyPageDown:
        if (m_firstBoardRow + step >= m_rowCount) return 0;
        m_firstBoardRow += step;
        break;
    case kKeyEnd:
        // Refuses when the last row is already within reach, which also keeps the new start above
        // 0. With 50 rows at 20 per page, End starts at 31 and shows rows 31 to 49.
        if (m_rowCount - 1 < m_firstBoardRow + step) return 0;
        m_firstBoardRow = m_rowCount - m_rowsPerPage + 1;
        break;
    case kKeyHome:
        if (m_firstBoardRow == 0) return 0;
        m_firstBoardRow = 0;
        break;
    default:
        break;
    }
    if (m_firstBoardRow != before) RebuildDisplayRows();
    return CBaseTable::OnKeyDown(key);
}

// Walks the column widths from the left edge. A column of width 0 can't be hit, and right of the
// last column the result is -1. column may be null.
int CReportTable::RowAndColumnFromPoint(int x, int y, int* column) const {
    const int row = RowFromPoint(x, y);
    int col = -1;
    int left = m_rect.left;
    for (int i = 0; i < static_cast<int>(m_columns.size()); ++i) {
        if (x >= left && x < left + m_columns[i].width) {
            col = i;
            break;
        }
        left += m_columns[i].width;
    }
    if (column) *column = col;
    return row;
}

int CReportTable::HitHeaderColumn(int x, int y) const {
    if (!HeaderRows() || !PointInRect(m_rect, x, y) || y >= m_rect.top + static_cast<int>(m_rowHeight)) return -1;
    for (const auto& c : VisibleColumns()) {
        const int w = m_columns[c.first].width;
        if (w > 0 && x >= c.second && x < c.second + w) return c.first;
    }
    return -1;
}

int CReportTable::OnLButtonDblClk(int x, int y) {
    int column = -1;
    const int row = RowAndColumnFromPoint(x, y, &column);
    if (row < 0 || column < 0) return 0;
    SetCurSel(row);
    IChartContext* ctx = ChartContext();
    const SSymbolKey* key = GetSelectedSymbolKey();
    if (!ctx || !key) return 1;
    const SSymbolInfo* sym = ctx->FindSymbol(CodeOf(key->code).c_str());
    // Column 2, the sell price, passes 1 and every other column 0, code and name included. Without
    // a tradable symbol or a bound trade side the click only selects.
    if (sym && sym->tradable == '1' && ctx->IsTradeBound()) ctx->QuickOrder(key, column == 2 ? 1 : 0, 0, 0.0f);
    return 1;
}

// Zero hides the rows marked '0'; their quotes stay in m_all and come back with a non-zero value.
void CReportTable::SetShowRelated(int all) {
    m_shownRows.clear();
    for (int i = 0; i < static_cast<int>(m_all.size()); ++i)
        if (all || m_all[i].tradable != '0') m_shownRows.push_back(i);
    m_rowCount = static_cast<int>(m_shownRows.size());
    IndexShownRows();
    if (m_firstBoardRow >= m_rowCount) m_firstBoardRow = 0;
    RebuildDisplayRows();
}

// Has to run after each change of m_shownRows, since a push uses the row numbers stored here to
// index it.
void CReportTable::IndexShownRows() {
    m_shownByCode.clear();
    for (int r = 0; r < static_cast<int>(m_shownRows.size()); ++r)
        m_shownByCode.emplace(CodeOf(m_all[m_shownRows[r]].quote.code), r);
}

// Width and list change together, so the destructor saves the columns as they stand on screen.
void CReportTable::ShowColumn(int column, int width, int show) {
    m_columns[column].width = show ? width : 0;
    auto it = std::find(m_shownColumns.begin(), m_shownColumns.end(), column);
    if (show && it == m_shownColumns.end()) m_shownColumns.push_back(column);
    if (!show && it != m_shownColumns.end()) m_shownColumns.erase(it);
}

void CReportTable::SetShowHighLow(int show) {
    // ShowColumn indexes m_columns unchecked, so columns 4 and 5 must exist.
    if (m_columns.size() <= 5) return;
    ShowColumn(4, 80, show);
    ShowColumn(5, 80, show);
}

void CReportTable::SetShowTime(int show) {
    if (m_columns.size() <= 6) return;
    ShowColumn(6, 50, show);
}
