// The quote card of the spot chart's side panel: order summary, five sell and five buy levels
// and the day's figures of the current symbol, 19 rows of 15 pixels in two columns.
#pragma once
#include <vector>

#include "spotchartdata.h"
#include "spotchartdrawlist.h"

struct SCardCell {
    CString label;  // cyan, left-aligned
    CString value;  // right-aligned in colour
    uint32_t colour = CHART_WHITE;
};

// Row r holds the left and the right column's cell at [2r] and [2r + 1].
std::vector<SCardCell> QuoteCardCells(const SSpotQuoteCard& card);
// Nothing for an empty rectangle.
void DrawQuoteCard(CChartDrawList& out, const SSpotQuoteCard& card, const CRect& rect);
