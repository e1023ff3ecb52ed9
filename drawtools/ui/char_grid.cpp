/*
 * Divides a client rectangle into symbol cells and looks up the symbol of a cell. Lines, cells and
 * hit tests share Part's rounding, so what is painted and what is clicked agree.
 */
#include "char_grid.h"

namespace {

// Indexed row first, while the functions take the column first. Each slot needs a string: a
// missing one would be null, and CharGridSymbol builds a std::string from it.
const char* const kSymbols[kCharGridRows][kCharGridColumns] = {
    {"Ⅰ", "Ⅱ", "Ⅲ", "Ⅳ", "Ⅴ", "Ⅵ", "Ⅶ", "Ⅷ", "Ⅸ", "Ⅹ"},
    {"⑴", "⑵", "⑶", "⑷", "⑸", "A", "B", "C", "X", "α"},
    {"①", "②", "③", "④", "⑤", "a", "b", "c", "x", "β"},
    {"㈠", "㈡", "㈢", "㈣", "㈤", "￥", "＄", "￡", "～", "№"},
    {"L1", "L2", "L3", "L4", "L5", "L6", "L7", "L8", "L9", "≈"},
    {"←", "↑", "→", "↓", "↖", "↗", "↘", "↙", "∧", "∨"},
    {"■", "□", "▲", "△", "▼", "▽", "◆", "◇", "●", "○"},
    {"◢", "◣", "◤", "◥", "★", "☆", "♀", "♂", "√", "Ｘ"},
};

int Part(int origin, int size, int i, int parts) {
  return origin + static_cast<int>(static_cast<long long>(i) * size / parts);
}

}  // namespace

std::string CharGridSymbol(int column, int row) {
  if (column < 0 || column >= kCharGridColumns || row < 0 || row >= kCharGridRows) return std::string();
  return kSymbols[row][column];
}

int CharGridColumnLine(const DtRect& client, int i) {
  const DtRect r = DtNormalize(client);
  return Part(r.left, r.right - r.left, i, kCharGridColumns);
}

int CharGridRowLine(const DtRect& client, int j) {
  const DtRect r = DtNormalize(client);
  return Part(r.top, r.bottom - r.top, j, kCharGridRows);
}

DtRect CharGridCell(const DtRect& client, int column, int row) {
  const DtRect r = DtNormalize(client);
  // The size is rounded down separately from the position: at width 105, column 3 covers 31 up to
  // 41 and column 4 starts at 42.
  const int w = (r.right - r.left) / kCharGridColumns, h = (r.bottom - r.top) / kCharGridRows;
  const int left = CharGridColumnLine(r, column), top = CharGridRowLine(r, row);
  return {left, top, left + w, top + h};
}

bool CharGridHit(const DtRect& client, int x, int y, int* column, int* row) {
  *column = *row = -1;
  const DtRect r = DtNormalize(client);
  if (!DtPtInRect(r, x, y)) return false;
  for (int j = 0; j < kCharGridRows; ++j)
    for (int i = 0; i < kCharGridColumns; ++i)
      if (DtPtInRect(CharGridCell(r, i, j), x, y)) {
        *column = i;
        *row = j;
        return true;
      }
  // A point in a gap between cells ends here, such as x = 41 at width 105.
  return false;
}

bool CharGridFits(const DtRect& cell, DtPoint extent) {
  return extent.x <= cell.right - cell.left && extent.y <= cell.bottom - cell.top;
}
