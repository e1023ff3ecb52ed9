/*
 * Builds the "name:^P(min,max,default,step);" declarations that carry formula parameters as text.
 * Numbers taken from a declaration pass through Format3, while a default from a value field goes
 * in as typed. The dialogs' declarations are lower-cased at the end, after their names and values
 * are joined.
 */
#include "param_texts.h"

#include <cstdio>
#include <cstdlib>

#include "gbk_case.h"

namespace formula {

namespace {

// The standard integer conversion, clamped instead of overflowing.
int ToInt(const char* text) {
  // Text without a leading number gives 0. The comparisons matter where long is wider than int.
  const long v = std::strtol(text, nullptr, 10);
  return v > 2147483647L ? 2147483647 : v < -2147483647L - 1 ? -2147483647 - 1 : static_cast<int>(v);
}

}  // namespace

int ClampedParamInt(float value, int lo, int hi) {
  // NaN is the one value unequal to itself. For 2..100 it gives 2, for -9..-3 it gives -3.
  if (value != value) return 0 < lo ? lo : (0 > hi ? hi : 0);
  const double v = static_cast<double>(value);  // every int is exact in a double
  if (v <= static_cast<double>(lo)) return lo;
  if (v >= static_cast<double>(hi)) return hi;
  return static_cast<int>(v);
}

std::string Format3(float value) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.3f", static_cast<double>(value));
  return buf;
}

GridRow GridCells(const SParamDecl& p) {
  GridRow row{p.name, Format3(p.minimum), Format3(p.maximum), Format3(p.defaultValue), Format3(p.step)};
  GbkToUpper(row[0]);
  return row;
}

SGridParamText ParamTextFromGrid(const std::vector<GridRow>& rows) {
  SGridParamText out;
  for (size_t r = 0; r < rows.size(); ++r) {
    const GridRow& row = rows[r];
    if (row[0].empty()) break;
    out.text += row[0] + ":^P(";
    for (size_t c = 1; c < row.size(); ++c) {
      if (row[c].empty()) {
        // The row is still closed: name N with 1 and 50 and an empty default gives "N:^P(1,50);",
        // and its index is noted once.
        out.incompleteRows.push_back(static_cast<int>(r));
        break;
      }
      if (c > 1) out.text += ",";
      out.text += row[c];
    }
    out.text += ");\r\n";
  }
  return out;
}

std::string ParamDeclLine(const SParamDecl& p, const std::string& typedDefault) {
  return p.name + ":^P(" + Format3(p.minimum) + "," + Format3(p.maximum) + "," + typedDefault + "," + Format3(p.step) +
         ");\r\n";
}

SApplyText ApplyParamText(const std::vector<SParamDecl>& params, const std::vector<std::string>& fields, bool check) {
  SApplyText out;
  for (size_t i = 0; i < params.size() && i < static_cast<size_t>(kMaxParamFields); ++i) {
    const std::string typed = i < fields.size() ? fields[i] : std::string();
    // Text such as "abc" or "0.5" reads as 0 and is refused too; the text built so far is dropped,
    // so a failed result carries no declarations.
    if (check && ToInt(typed.c_str()) <= 0) {
      out.ok = false;
      out.badField = static_cast<int>(i);
      out.text.clear();
      return out;
    }
    out.text += ParamDeclLine(params[i], typed);
  }
  GbkToLower(out.text);
  return out;
}

std::string MaParamText(const SParamDecl& first, const std::vector<std::string>& fields, int count) {
  std::string text;
  int previous = 0;
  for (int k = 1; k <= count; ++k) {
    std::string value = static_cast<size_t>(k - 1) < fields.size() ? fields[static_cast<size_t>(k - 1)] : std::string();
    // Fields "", "0" and "20" give 10, 15 and 20; a fourth empty field would then give 25, since
    // each default follows the value before it, typed or not.
    if (value.empty() || value == "0") value = std::to_string(k == 1 ? 10 : previous + 5);
    previous = ToInt(value.c_str());
    SParamDecl line = first;
    line.name = "M" + std::to_string(k);
    text += ParamDeclLine(line, value);
  }
  GbkToLower(text);
  return text;
}

std::string MaFormulaText(int count) {
  std::string text = "{\r\n";
  for (int k = 1; k <= count; ++k) {
    char line[64];
    std::snprintf(line, sizeof line, "MA%d:MA(CLOSE,M%d);\r\n", k, k);
    text += line;
  }
  return text + "}";
}

int LeadingNumber(const char* text) { return text ? ToInt(text) : 0; }

}  // namespace formula
