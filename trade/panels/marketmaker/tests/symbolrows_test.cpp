// The symbol list: placement by display position, the spot kind's columns, status texts.
#include "symbolrows.h"

#include <gtest/gtest.h>

#include "spot_grid.h"

using namespace trade;

namespace {

CSymbolParam Mm(const char* code, const char* pos, const char* status = "0") {
    CSymbolParam p;
    p.col[2] = code;
    p.col[4] = std::string(code) + "名";
    p.col[10] = "10";
    p.col[17] = "1.5";
    p.col[27] = "2";
    p.col[28] = "-1";
    p.col[29] = status;
    p.text8138 = pos;
    return p;
}

CTradeTextMap Texts() {
    CTradeTextMap t;
    for (int id = 1206; id <= 1211; ++id) t.Set(id, "S" + std::to_string(id));
    return t;
}

}  // namespace

TEST(SymbolRows, PlacementByDisplayPosition) {
    struct Case { std::vector<int> positions; std::vector<int> rows; } cases[] = {
        {{3, 1, 2}, {2, 0, 1}},       // rows follow the positions
        {{1, 5}, {0, 1}},             // n below the largest position: map order
        {{0, 1}, {0, 0}},             // position 0 takes row 0 from the counter; row 1 stays empty
        {{-3, 1}, {0, 0}},            // a position before the list takes the counter
        {{}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(SymbolRowPlacement(c.positions), c.rows);
}

TEST(SymbolRows, MarketMakerAndSpotFills) {
    const CTradeTextMap texts = Texts();
    CVectorGrid grid(10);
    FillMmSymbolRows({Mm("AG", "2", "10"), Mm("AU", "1", "010")}, grid, texts);
    ASSERT_EQ(grid.RowCount(), 2);
    EXPECT_EQ(grid.At(0, 0), "AU");
    EXPECT_EQ(grid.At(0, 9), "S1211");  // "010" is no status code
    EXPECT_EQ(grid.At(1, 9), "S1209");
    EXPECT_EQ(grid.At(1, 2), "10.00");
    EXPECT_EQ(grid.At(1, 3), "1.50");
    EXPECT_EQ(grid.At(1, 7), "2");
    EXPECT_EQ(grid.At(1, 8), "-1");

    CBidSymbolInfoRes spot;
    spot.col[0] = "CU";
    spot.col[7] = "5";
    spot.col[26] = "300";
    spot.col[27] = "4512.345";
    spot.col[8] = "1";
    spot.col[29] = "15";
    FillSpotSymbolRows({spot}, grid, texts);
    ASSERT_EQ(grid.RowCount(), 1);
    EXPECT_EQ(grid.At(0, 7), "300.00");
    EXPECT_EQ(grid.At(0, 8), "4512.3");
    EXPECT_EQ(grid.At(0, 9), "S1210");

    const std::vector<SMmColumn> hidden = SymbolListColumns(SYMBOL_LIST_MM, 0, texts);
    ASSERT_EQ(hidden.size(), 10u);
    EXPECT_EQ(hidden[7].width, 0);
    EXPECT_EQ(hidden[8].width, 0);
    EXPECT_EQ(SymbolListColumns(SYMBOL_LIST_SPOT, 0, texts)[7].title, "最大双边持仓");
    EXPECT_EQ(SymbolListColumns(SYMBOL_LIST_SPOT, 0, texts)[7].width, 130);
    EXPECT_EQ(SymbolListColumns(3, 1, texts).size(), 7u);
}
