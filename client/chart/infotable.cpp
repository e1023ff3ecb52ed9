/*
 * Fills two small tables from records the chart hands over in memory and draws each with a frame.
 * The data window shows label/value pairs in one column, in a time-share or a bar layout; the
 * statistics table has fixed labels that a range of bars fills with figures. Setting a symbol
 * picks the number format, so it comes before the first packet whose values need the right
 * decimals. Column setup likewise precedes the packets, because it clears the columns.
 */
#include "infotable.h"

#include <cstdio>
#include <cstring>

#include "chart_context.h"
#include "chart_format.h"

namespace {
// Rising against the previous price in colour item 2, falling in 4, else `same`.
COLORREF ChangeColour(double previous, double value, COLORREF same) {
    if (previous < value) return ChartColour(2);
    if (previous > value) return ChartColour(4);
    return same;
}
// The format must hold exactly one floating-point conversion, and text beyond 63 characters is
// cut.
std::string Printf(const std::string& fmt, double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, fmt.c_str(), v);
    return buf;
}
}  // namespace

// Two rows per band match SetPair, which puts a label and its value on consecutive rows.
CInfoTable::CInfoTable() { m_rowsPerBand = 2; }

// Copies the key from the leading bytes of the symbol, so SSymbolInfo must begin with the layout
// of SSymbolKey. The symbol itself is kept as a pointer. Null clears the key and selects the
// format for zero decimals.
void CInfoTable::SetSymbol(const SSymbolInfo* symbol) {
    m_symbol = symbol;
    std::memset(&m_key, 0, sizeof m_key);
    if (symbol) std::memcpy(&m_key, symbol, sizeof m_key);
    m_format = DecimalFormat(symbol ? symbol->decimals : 0);
}

// The single column takes its width from m_rect as it is now, so the rectangle has to be set
// first.
int CInfoTable::InitColumns() {
    ClearColumns();
    InsertColumn(0, "", 0, m_rect.right - m_rect.left);
    AddStyle(kStyleNoHeader);
    return 1;
}

std::string CInfoTable::Value(double v) const { return Printf(m_format, v); }

// Pair n occupies rows 2n and 2n+1, so pair 3 is rows 6 and 7.
void CInfoTable::SetPair(int pair, int labelId, const std::string& value, COLORREF colour) {
    SetCell(2 * pair, 0, ChartText(labelId), -1, ChartColour(40), (COLORREF)-1, 0);
    SetCell(2 * pair + 1, 0, value, -1, colour, (COLORREF)-1, 0);
    // m_rows is indexed directly below, so both rows must exist before their alignment is set.
    if (GetRowCount() > 2 * pair + 1) {
        m_rows[2 * pair][0].align = 0;
        m_rows[2 * pair + 1][0].align = 2;
    }
}

// The length is ignored and data carries no type tag: m_mode and m_barsAlways alone decide whether
// it is read as a STimePoint or a bar, so the caller must set them to match. A null previous price
// counts as 0, which colours positive prices as rising.
int CInfoTable::OnPacket(const void* packet, int) {
    const SInfoRecord* rec = static_cast<const SInfoRecord*>(packet);
    if (!rec || !rec->data) return 0;
    const double previous = rec->previous ? *rec->previous : 0.0;
    if (m_mode < 101 && !m_barsAlways) {
        const STimePoint* p = static_cast<const STimePoint*>(rec->data);
        SetPair(0, 20011, FormatHourMinute(p->time), ChartColour(3));
        SetPair(1, 20012, p->price == 0 ? "null" : Value(p->price), ChangeColour(previous, p->price, ChartColour(3)));
        // The formatted texts are compared, not the numbers, so a price that rounds to zero also
        // shows as "null": with two decimals 0.004 becomes "0.00".
        const std::string latest = Value(m_latest);
        if (latest == Value(0))
            SetPair(2, 20013, "null", ChartColour(3));
        else
            SetPair(2, 20013, latest, ChangeColour(previous, m_latest, ChartColour(3)));
        return 1;
    }
    const SHistoryUnit* bar = static_cast<const SHistoryUnit*>(rec->data);
    const COLORREF white = 0xFFFFFF;
    // The top bit of a bar's time is not part of the time and is masked off before formatting.
    SetPair(0, 20011, FormatQuoteTime(bar->time & 0x7FFFFFFFu, m_mode), white);
    SetPair(1, 20014, Value(bar->open), ChangeColour(previous, bar->open, white));
    SetPair(2, 20015, Value(bar->high), ChangeColour(previous, bar->high, white));
    SetPair(3, 20016, Value(bar->low), ChangeColour(previous, bar->low, white));
    SetPair(4, 20017, Value(bar->close), ChangeColour(previous, bar->close, white));
    std::string change = "-";
    // From 50 to 51 gives 2.0000%. A previous price of 0 keeps the dash and avoids the division.
    if (previous != 0) change = Printf("%.4f%%", (bar->close - previous) * 100 / previous);
    SetPair(5, 20018, change, ChangeColour(previous, bar->close, white));
    return 1;
}

void CInfoTable::Draw(IChartCanvas* dc) {
    if (!dc) return;
    // Taken again at each draw, so a changed scheme shows at the next paint.
    ApplyColourScheme();
    CBaseTable::Draw(dc);
    dc->Save();
    dc->SetPen(0x3232AF, 1);
    dc->SetNullBrush();
    dc->Rectangle(m_rect.left, m_rect.top, m_rect.right, m_rect.bottom);
    dc->Restore();
}

void CDistractStatTable::SetSymbol(const SSymbolInfo* symbol) {
    m_symbol = symbol;
    m_format = DecimalFormat(symbol ? symbol->decimals : 0);
}

void CDistractStatTable::ApplyColourScheme() {
    m_bkColour = ChartColour(1);
    m_textColour = ChartColour(25);
    m_gridColour = ChartColour(22);
    // m_font holds only an address, so the font is first stored in a member that lives as long as
    // the table.
    m_ownFont = ChartFont(1);
    m_font = &m_ownFont;
}

int CDistractStatTable::InitColumns() {
    ApplyColourScheme();
    ClearColumns();
    const int widths[] = {70, 90, 80, 70, 90};
    for (int i = 0; i < 5; ++i) InsertColumn(i, "", 1, widths[i]);
    AddStyle(kStyleNoHeader);
    AddExStyle(kExStyleSeparators);
    // Labels alternate between columns 0 and 3 over seven rows: i = 5 lands in row 2, column 3,
    // with text 20115. OnPacket relies on these positions.
    for (int i = 0; i < 14; ++i) SetCell(i / 2, i % 2 ? 3 : 0, ChartText(20110 + i), -1, (COLORREF)-1, (COLORREF)-1, 0);
    return 1;
}

// An empty or null range returns 0 and leaves the cells as they were. The bars must be in time
// order, since the first open and the last close define the change.
int CDistractStatTable::OnPacket(const void* packet, int) {
    const SBarRange* range = static_cast<const SBarRange*>(packet);
    if (!range || range->count <= 0 || !range->bars) return 0;
    const SHistoryUnit* bars = range->bars;
    const int n = range->count;
    const float firstOpen = bars[0].open, lastClose = bars[n - 1].close;
    const unsigned firstTime = bars[0].time & 0x7FFFFFFFu, lastTime = bars[n - 1].time & 0x7FFFFFFFu;
    // Extremes are compared as values, starting from the first bar.
    float highest = bars[0].high, lowest = bars[0].low;
    unsigned highTime = firstTime, lowTime = firstTime;
    int rising = 0, falling = 0, unchanged = 0;
    // Strict comparisons keep the earliest bar's time when an extreme repeats. Rising and falling
    // compare a bar's own open and close, not the previous bar's close.
    for (int i = 0; i < n; ++i) {
        if (bars[i].high > highest) { highest = bars[i].high; highTime = bars[i].time & 0x7FFFFFFFu; }
        if (bars[i].low < lowest) { lowest = bars[i].low; lowTime = bars[i].time & 0x7FFFFFFFu; }
        if (bars[i].open < bars[i].close) ++rising;
        else if (bars[i].open > bars[i].close) ++falling;
        else ++unchanged;
    }
    const double change = lastClose - firstOpen;
    double changePct = 0, amplitude = 0;
    // Both percentages are relative to the first open: open 100, last close 110, high 115 and low
    // 95 give a change of 10% and an amplitude of 20%. An open of zero or less leaves both at 0.
    if (firstOpen > 0) {
        changePct = change * 100 / firstOpen;
        amplitude = (highest - lowest) * 100.0 / firstOpen;
    }
    const COLORREF none = (COLORREF)-1;
    auto value = [&](double v) { return Printf(m_format, v); };
    auto integer = [](long long v) { return std::to_string(v); };
    auto pct = [](double v) { return Printf("%.2f%%", v); };
    SetCell(0, 1, value(firstOpen), -1, none, none, 0);
    SetCell(0, 2, integer(firstTime), -1, none, none, 0);
    SetCell(0, 4, value(change), -1, none, none, 0);
    SetCell(1, 1, value(lastClose), -1, none, none, 0);
    SetCell(1, 2, integer(lastTime), -1, none, none, 0);
    SetCell(1, 4, pct(changePct), -1, none, none, 0);
    SetCell(2, 1, value(highest), -1, none, none, 0);
    SetCell(2, 2, integer(highTime), -1, none, none, 0);
    SetCell(3, 1, value(lowest), -1, none, none, 0);
    SetCell(3, 2, integer(lowTime), -1, none, none, 0);
    SetCell(3, 4, pct(amplitude), -1, none, none, 0);
    SetCell(4, 4, integer(rising), -1, none, none, 0);
    SetCell(5, 4, integer(falling), -1, none, none, 0);
    SetCell(6, 4, integer(unchanged), -1, none, none, 0);
    return 1;
}

void CDistractStatTable::Draw(IChartCanvas* dc) {
    if (!dc) return;
    // Unlike the data window, this does not fetch the colours again; ApplyColourScheme must run
    // after a scheme change.
    CBaseTable::Draw(dc);
    dc->Save();
    dc->SetPen(ChartColour(3), 1);
    dc->SetNullBrush();
    dc->Rectangle(m_rect.left, m_rect.top, m_rect.right, m_rect.bottom);
    dc->Restore();
}
