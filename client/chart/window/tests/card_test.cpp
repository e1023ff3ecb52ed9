// Quote card cells and drawing.
#include <gtest/gtest.h>

#include "spotchartcard.h"

// The 38 cells are 19 rows of two, so index 26 is the left cell of row 13. A default card has no
// price to compare, so every cell outside the yellow ones must be white, and a printed value must
// start with "0.00", which lets "0.00%" through as well.
TEST(QuoteCard, BeforeAnyQuoteEverythingIsZeroAndWhite) {
    const auto cells = QuoteCardCells(SSpotQuoteCard());
    ASSERT_EQ(cells.size(), 38u);
    EXPECT_EQ(cells[0].label, "委比");
    EXPECT_EQ(cells[0].value, "0.00%");
    EXPECT_EQ(cells[26].label, "幅度");
    EXPECT_EQ(cells[26].value, "0.00%");
    for (const SCardCell& c : cells) {
        // A yellow cell keeps that colour at any value; this skips its value check too.
        if (c.colour == CHART_YELLOW) continue;
        EXPECT_EQ(c.colour, CHART_WHITE) << c.label;
        if (!c.value.IsEmpty()) {
            EXPECT_EQ(c.value.Left(4), "0.00") << c.label;
        }
    }
}

TEST(QuoteCard, CellsInOrderWithTheirColours) {
    SSpotQuoteCard card;
    card.prevClose = 100;
    card.entrustRatio = -5;
    card.entrustDiff = 30;  // shown in the ratio's colour, not its own
    // Level 0 gets bid 100 and ask 100.01, level 4 gets bid 96 and ask 104.01 with ask volume 100.
    // The sell rows run from level 4 in row 1 down to level 0 in row 5, the buy rows from level 0
    // in row 6 to level 4 in row 10.
    for (int i = 0; i < 5; ++i) card.levels[i] = {100.0f - i, 10.0f * (i + 1), 100.01f + i, 20.0f * (i + 1)};
    // The loop left this bid equal to the previous close of 100; one cent lower puts it on the
    // green side.
    card.levels[0].bidPrice = 99.99f;
    card.last = 100;
    card.change = 0.5f;
    card.high = 100.01f;
    card.totalVolume = 1234;
    const auto cells = QuoteCardCells(card);
    struct {
        int row, column;
        const char* label;
        const char* value;
        uint32_t colour;
    } const expected[] = {
        {0, 0, "委比", "-5.00%", CHART_GREEN}, {0, 1, "委差", "30.00", CHART_GREEN},
        {1, 0, "卖五", "104.01", CHART_RED},   {1, 1, "", "100.00", CHART_YELLOW},
        {5, 0, "卖一", "100.01", CHART_RED},   {6, 0, "买一", "99.99", CHART_GREEN},
        {6, 1, "", "10.00", CHART_YELLOW},     {10, 0, "买五", "96.00", CHART_GREEN},
        {11, 0, "最新价", "100.00", CHART_WHITE}, {12, 0, "涨跌", "0.50", CHART_RED},
        {13, 1, "最高价", "100.01", CHART_RED}, {15, 0, "总量", "1234.00", CHART_YELLOW},
        {17, 0, "昨收", "100.00", CHART_WHITE}, {17, 1, "", "", CHART_WHITE},
        {18, 0, "内盘", "0.00", CHART_YELLOW}, {18, 1, "外盘", "0.00", CHART_YELLOW},
    };
    for (const auto& e : expected) {
        // Cells lie row by row, so row 6, column 1 is index 13.
        const SCardCell& c = cells[2 * e.row + e.column];
        EXPECT_EQ(c.label, e.label) << e.row << "/" << e.column;
        EXPECT_EQ(c.value, e.value) << e.row << "/" << e.column;
        EXPECT_EQ(c.colour, e.colour) << e.row << "/" << e.column;
    }
}

// The card is 285 high, which gives 19 rows of 15.
TEST(QuoteCard, DrawsTwoColumnsAndFourSeparators) {
    CChartDrawList out;
    DrawQuoteCard(out, SSpotQuoteCard(), CRect(600, 30, 845, 315));
    std::vector<int> separators;
    for (const SChartShape& s : out.shapes) {
        if (s.kind == SHAPE_LINE) {
            EXPECT_EQ(s.colour, CHART_RED);
            EXPECT_EQ(s.x, 600);
            EXPECT_EQ(s.x2, 845);
            separators.push_back(int(s.y) - 30);
        } else if (s.text == "外盘") {
            // The right column starts at the halved width: 600 + 245 / 2 = 722, rounded down, and
            // takes the odd pixel.
            EXPECT_EQ(s.x, 722);
            EXPECT_EQ(s.y, 30 + 18 * 15);
            EXPECT_EQ(s.w, 845 - 722);
        }
    }
    EXPECT_EQ(separators, (std::vector<int>{15, 90, 165, 270}));
    CChartDrawList none;
    // A rectangle without width, and below one without height, must draw nothing at all.
    DrawQuoteCard(none, SSpotQuoteCard(), CRect(600, 30, 600, 315));
    DrawQuoteCard(none, SSpotQuoteCard(), CRect(600, 30, 845, 30));
    EXPECT_TRUE(none.shapes.empty());
}
