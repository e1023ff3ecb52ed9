// The symbol grid's geometry and its table: 10 columns by 8 rows of whole-pixel cells laid
// over the client area, so a width that is not a multiple of 10 leaves one-pixel gaps.
#pragma once
#include <string>

#include "dt_types.h"

enum { kCharGridColumns = 10, kCharGridRows = 8 };

// Row by row; empty outside the table.
std::string CharGridSymbol(int column, int row);
// The cell (right and bottom edges outside) in the normalised client rectangle.
DtRect CharGridCell(const DtRect& client, int column, int row);
// x of column line i (0 .. 10) and y of row line j (0 .. 8).
int CharGridColumnLine(const DtRect& client, int i);
int CharGridRowLine(const DtRect& client, int j);
// The first cell, row by row, that holds the point; false (and -1, -1) when none does.
bool CharGridHit(const DtRect& client, int x, int y, int* column, int* row);
// Whether a symbol of this extent is drawn in the cell (not wider or taller than it).
bool CharGridFits(const DtRect& cell, DtPoint extent);
