// Texts of formula parameters: the editor's grid turned into declarations, declarations
// rewritten from the parameter dialogs' value fields, and the moving-average rebuild.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace formula {

// At most this many parameters are shown and written by the editor and the dialogs.
constexpr int kMaxParamFields = 7;

// A declared parameter: its name and its declared numbers.
struct SParamDecl {
  std::string name;
  float minimum = 0, maximum = 0, defaultValue = 0, step = 0;
};

// A number as "%.3f".
std::string Format3(float value);

// A user-written parameter number as a whole number in [lo, hi]: the fraction dropped (toward
// zero), values past either end clamped to it, NaN as 0 (or the end nearer to 0). A plain cast
// is undefined outside the target's range.
int ClampedParamInt(float value, int lo, int hi);

// One row of the editor's grid: name, minimum, maximum, default, test step.
using GridRow = std::array<std::string, 5>;
// The grid's cells for a declared parameter: the name upper-cased, the numbers in "%.3f".
GridRow GridCells(const SParamDecl& p);

struct SGridParamText {
  std::string text;                // declaration lines, each ending ");\r\n"
  std::vector<int> incompleteRows; // rows with an empty cell (each ended early)
};
// Rows up to the first one without a name; an empty cell ends its row early.
SGridParamText ParamTextFromGrid(const std::vector<GridRow>& rows);

// "name:^P(min,max,<typed>,step);\r\n" with the numbers in "%.3f" and the default as typed.
std::string ParamDeclLine(const SParamDecl& p, const std::string& typedDefault);

// The declarations written by the parameter dialogs from the value fields (one per
// parameter, at most kMaxParamFields), lower-cased. With `check`, a field whose text reads
// as an integer of 0 or less makes the result fail and names that field.
struct SApplyText {
  bool ok = true;
  int badField = -1;
  std::string text;
};
SApplyText ApplyParamText(const std::vector<SParamDecl>& params, const std::vector<std::string>& fields, bool check);

// The moving-average formula rebuilt with `count` lines: declarations M1..Mcount taking the
// first parameter's range and step and the fields' values (an empty or "0" field: 10 for the
// first line, else the previous line's value + 5), lower-cased; and the text of the lines.
std::string MaParamText(const SParamDecl& first, const std::vector<std::string>& fields, int count);
std::string MaFormulaText(int count);

// The leading decimal number of a text, as the standard integer conversion reads it.
int LeadingNumber(const char* text);

}  // namespace formula
