/*
 * Builds the headings and cells of the symbol list for both kinds of symbol. SymbolListColumns and
 * the two fills have to agree on ten columns in the same order, since cells are addressed by index
 * alone. Each fill first makes one empty row per symbol and then writes texts into it; only the
 * market-maker fill reorders, through SymbolRowPlacement.
 */
#include "symbolrows.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "sessionhelpers.h"

namespace trade {

namespace {

// Text that isn't a number, an empty one included, reads as 0 and shows "0.00"; "12.345678" shows
// "12.35".
std::string Fixed2(const std::string& text) {
    char buf[64];
    snprintf(buf, sizeof buf, "%.02f", atof(text.c_str()));
    return buf;
}

void InsertRows(ISpotGrid& grid, size_t n) {
    grid.Clear();
    for (size_t i = 0; i < n; ++i) grid.InsertRow(static_cast<int>(i), "", 0);
}

}  // namespace

std::vector<SMmColumn> SymbolListColumns(int kind, int isShowDot, const ITradeTexts& texts) {
    std::vector<SMmColumn> c = {{texts.GetText(1196), 120, false}, {texts.GetText(1197), 120, false}};
    for (int id = 1198; id <= 1202; ++id) c.push_back({texts.GetText(id), 120, true});
    if (kind == SYMBOL_LIST_MM) {
        // Width 0 hides the two columns but keeps them in place, so the status stays at index 9.
        const int w = isShowDot ? 120 : 0;
        c.push_back({texts.GetText(1203), w, true});
        c.push_back({texts.GetText(1204), w, true});
    } else if (kind == SYMBOL_LIST_SPOT) {
        c.push_back({"最大双边持仓", 130, true});
        c.push_back({"基准价格", 120, true});
    } else {
        // An unknown kind gets the first seven columns only, without a status.
        return c;
    }
    c.push_back({texts.GetText(1205), 120, false});
    return c;
}

std::string SymbolStatusText(const std::string& status, const ITradeTexts& texts) {
    static const char* const kCodes[] = {"0", "2", "6", "10", "15"};
    // The index gives the text: "6" is at 2, so 1208. The comparison is by whole string, so "06"
    // falls through to 1211.
    for (int i = 0; i < 5; ++i)
        if (status == kCodes[i]) return texts.GetText(1206 + i);
    return texts.GetText(1211);
}

std::vector<int> SymbolRowPlacement(const std::vector<int>& positions) {
    const int n = static_cast<int>(positions.size());
    int maxPos = 0;
    for (int p : positions) maxPos = std::max(maxPos, p);
    std::vector<int> rows;
    int counter = 0;
    for (int pos : positions) {
        int row = pos - 1;
        // Positions {3,1,2} give rows 2, 0, 1. With {5,1} the count 2 is below the largest
        // position 5, so every symbol takes the counter: rows 0, 1.
        if (pos == 0 || n < maxPos || row < 0 || row >= n) row = counter++;
        // The counter runs on past the list only when positions fill it; those rows are kept out.
        rows.push_back(row < n ? row : -1);
    }
    return rows;
}

void FillMmSymbolRows(const std::vector<CSymbolParam>& symbols, ISpotGrid& grid, const ITradeTexts& texts) {
    InsertRows(grid, symbols.size());
    std::vector<int> positions;
    // atoi gives 0 for an empty or non-numeric position, which sends that symbol to the counter.
    for (const CSymbolParam& s : symbols) positions.push_back(atoi(s.text8138.c_str()));
    const std::vector<int> rows = SymbolRowPlacement(positions);
    for (size_t i = 0; i < symbols.size(); ++i) {
        const int r = rows[i];
        if (r < 0) continue;
        const CSymbolParam& s = symbols[i];
        const std::string cells[10] = {s.col[2],           s.col[4],           Fixed2(s.col[10]), Fixed2(s.col[17]),
                                       Fixed2(s.col[18]),  Fixed2(s.col[21]),  Fixed2(s.col[22]), s.col[27],
                                       s.col[28],          SymbolStatusText(s.col[29], texts)};
        for (int c = 0; c < 10; ++c) grid.SetCell(r, c, cells[c].c_str(), 0);
    }
}

void FillSpotSymbolRows(const std::vector<CBidSymbolInfoRes>& symbols, ISpotGrid& grid, const ITradeTexts& texts) {
    InsertRows(grid, symbols.size());
    for (size_t i = 0; i < symbols.size(); ++i) {
        const CBidSymbolInfoRes& s = symbols[i];
        // Column 8 goes through FormatPriceText with the symbol's own col[8] instead of the fixed
        // two decimals of the columns before it.
        const std::string cells[10] = {
            s.col[0],           s.col[1],           Fixed2(s.col[7]),  Fixed2(s.col[20]), Fixed2(s.col[21]),
            Fixed2(s.col[24]),  Fixed2(s.col[25]),  Fixed2(s.col[26]),
            FormatPriceText(atof(s.col[27].c_str()), atoi(s.col[8].c_str())), SymbolStatusText(s.col[29], texts)};
        for (int c = 0; c < 10; ++c) grid.SetCell(static_cast<int>(i), c, cells[c].c_str(), 0);
    }
}

}  // namespace trade
