// The symbol list page's rows: the market-maker symbols (kind 2) placed by their display
// position, or the spot symbols (kind 1) in map order, with their trading parameters and status.
#pragma once
#include <string>
#include <vector>

#include "mmlistrows.h"
#include "spotlistrows.h"
#include "traderecords.h"
#include "tradetexts.h"

namespace trade {

enum SYMBOL_LIST_KIND { SYMBOL_LIST_SPOT = 1, SYMBOL_LIST_MM = 2 };

std::vector<SMmColumn> SymbolListColumns(int kind, int isShowDot, const ITradeTexts& texts);
// Texts 1206 to 1210 for the exact status "0", "2", "6", "10", "15", else 1211.
std::string SymbolStatusText(const std::string& status, const ITradeTexts& texts);

// The row each symbol goes to, in map order: position - 1 when the position is not 0 and the
// count reaches the largest position, else the next value of a counter from 0. A position that
// would put a row outside the list takes the counter.
std::vector<int> SymbolRowPlacement(const std::vector<int>& positions);

// Both fills work on copies of the maps taken under their locks.
void FillMmSymbolRows(const std::vector<CSymbolParam>& symbols, ISpotGrid& grid, const ITradeTexts& texts);
void FillSpotSymbolRows(const std::vector<CBidSymbolInfoRes>& symbols, ISpotGrid& grid, const ITradeTexts& texts);

}  // namespace trade
