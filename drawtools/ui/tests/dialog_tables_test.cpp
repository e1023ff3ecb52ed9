// The symbol grid's cells and hits, and what the property dialog's combos hold.
#include <gtest/gtest.h>

#include "ui/char_grid.h"
#include "ui/line_combo_tables.h"

TEST(CharGrid, LinesAndCellsAreWholePixels) {
  const DtRect client = {0, 0, 195, 163};  // neither a multiple of 10 nor of 8
  const int cols[] = {0, 19, 39, 58, 78, 97, 117, 136, 156, 175, 195};
  for (int i = 0; i <= 10; ++i) EXPECT_EQ(CharGridColumnLine(client, i), cols[i]) << i;
  const int rows[] = {0, 20, 40, 61, 81, 101, 122, 142, 163};
  for (int j = 0; j <= 8; ++j) EXPECT_EQ(CharGridRowLine(client, j), rows[j]) << j;
  // The cell is 195 / 10 = 19 wide and 163 / 8 = 20 high, starting on its own lines.
  const DtRect c = CharGridCell(client, 2, 4);
  EXPECT_EQ(c.left, 39);
  EXPECT_EQ(c.right, 58);
  EXPECT_EQ(c.top, 81);
  EXPECT_EQ(c.bottom, 101);
  // Once put in order the rectangle is 200 by 100 from (5, 15), so cell (1, 1) starts at 5 + 20
  // and 15 + 12.
  const DtRect shifted = CharGridCell({205, 115, 5, 15}, 1, 1);  // reversed and offset
  EXPECT_EQ(shifted.left, 25);
  EXPECT_EQ(shifted.top, 27);
}

TEST(CharGrid, ADoubleClickFindsTheFirstCellOrNone) {
  const DtRect client = {0, 0, 195, 163};
  // The right and bottom edges lie outside a cell: column 1 covers x from 19 to 37, so 38 already
  // misses.
  struct Case { int x, y, column, row; } cases[] = {
      {45, 90, 2, 4},     // row 4, column 2: "L3"
      {0, 0, 0, 0},
      {38, 90, -1, -1},   // the one-pixel gap between columns 1 and 2
      {194, 10, -1, -1},  // the last column ends at 175 + 19
      {180, 162, -1, -1},  // 163 / 8 = 20: the last row stops at 162
      {-1, 5, -1, -1},
      {195, 5, -1, -1},
  };
  for (const Case& c : cases) {
    // The starting 7 is no expected answer, so a hit test that leaves the outputs unwritten fails.
    int col = 7, row = 7;
    EXPECT_EQ(CharGridHit(client, c.x, c.y, &col, &row), c.column >= 0 && c.row >= 0) << c.x << "," << c.y;
    if (c.row < 0) {
      EXPECT_EQ(col, -1);
      EXPECT_EQ(row, -1);
    } else {
      EXPECT_EQ(col, c.column);
      EXPECT_EQ(row, c.row);
    }
  }
  int col, row;
  ASSERT_TRUE(CharGridHit(client, 45, 90, &col, &row));
  EXPECT_EQ(CharGridSymbol(col, row), "L3");
  EXPECT_EQ(CharGridSymbol(9, 7), "Ｘ");
  EXPECT_EQ(CharGridSymbol(0, 0), "Ⅰ");
  EXPECT_EQ(CharGridSymbol(10, 0), "");
  EXPECT_EQ(CharGridSymbol(0, -1), "");
}

// A symbol exactly as large as the cell still fits; one unit more in either direction does not.
TEST(CharGrid, ASymbolTooBigForItsCellIsLeftOut) {
  const DtRect cell = {0, 0, 12, 10};
  EXPECT_TRUE(CharGridFits(cell, {12, 10}));
  EXPECT_FALSE(CharGridFits(cell, {13, 10}));
  EXPECT_FALSE(CharGridFits(cell, {5, 11}));
}

TEST(LineCombos, FilledAtTheHeadTheyReadInReverse) {
  const auto colours = DtHeadFilled(DtColourAdds());
  const struct { const char* name; DtColor colour; } want[] = {
      {"红色", 0x0000FF}, {"绿色", 0x00FF00}, {"蓝色", 0xFF0000}, {"黑色", 0x000000}, {"白色", 0xFFFFFF},
      {"黄色", 0x00FFFF}, {"青色", 0xFFFF00}, {"洋红色", 0xFF00FF}, {"更多的颜色...", 0xF9E9D5}};
  // Asserted, not expected, because the loop below indexes nine entries.
  ASSERT_EQ(colours.size(), 9u);
  for (size_t i = 0; i < 9; ++i) {
    EXPECT_EQ(colours[i].name, want[i].name) << i;
    EXPECT_EQ(colours[i].colour, want[i].colour) << i;
  }
  const auto styles = DtHeadFilled(DtStyleAdds());
  // The styles are added as 3, 1, 2, 0, which reads back as 0, 2, 1, 3.
  const int pen[] = {0, 2, 1, 3};  // solid, dot, dash, dash-dot
  ASSERT_EQ(styles.size(), 4u);
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(styles[i].penStyle, pen[i]) << i;
  EXPECT_EQ(styles[1].name, "PS_DOT");
}
