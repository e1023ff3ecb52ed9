/*
 * Holds the formula editor's logic that needs no window: tree captions, group lookup, starter text
 * and message filling. Groups are matched by the hash of their name, and when two share a hash the
 * first one wins.
 */
#include "editor_logic.h"

#include <cstring>

namespace formula {

namespace {
// A group's hash; a name read from a file is not trusted to end within its field.
int GroupHash(const SFormulaGroup& g) { return FormulaGroupHash(std::string(g.name, strnlen(g.name, sizeof g.name)).c_str()); }
}  // namespace

std::string FormulaTreeText(const SFormulaRec& f) {
  return std::string(f.name, strnlen(f.name, sizeof f.name)) + "  " +
         std::string(f.chineseName, strnlen(f.chineseName, sizeof f.chineseName));
}

std::vector<int> FormulaTreeGroups(const FormulaList& formulas, const FormulaGroupList& groups) {
  std::vector<int> out;
  out.reserve(formulas.size());
  for (const auto& f : formulas) {
    // Stays -1 when no group has the formula's hash.
    int at = -1;
    for (size_t g = 0; g < groups.size(); ++g)
      if (GroupHash(groups[g]) == f->group) {
        at = static_cast<int>(g);
        break;
      }
    out.push_back(at);
  }
  return out;
}

int GroupComboEntry(const FormulaGroupList& groups, int32_t hash) {
  // Entries are the group index plus one, so 0 is left to mean that no group matched.
  for (size_t g = 0; g < groups.size(); ++g)
    if (GroupHash(groups[g]) == hash) return static_cast<int>(g) + 1;
  return 0;
}

bool GroupHashTaken(const FormulaGroupList& groups, const char* name) {
  const int32_t h = FormulaGroupHash(name ? name : "");
  for (const SFormulaGroup& g : groups)
    if (GroupHash(g) == h) return true;
  return false;
}

std::string NewFormulaText(int kind, const std::function<std::string(int)>& text) {
  std::string t = text(10013) + "\r\n";
  // Kinds other than 2 and 4 get just the first line.
  if (kind == 2) {
    t += "\r\n\r\n\r\n";
    for (int id = 10014; id <= 10017; ++id) t += text(id) + "\r\n";
  } else if (kind == 4) {
    t += "\r\n\r\n\r\n" + text(10018);
  }
  return t;
}

std::string FillTextArgs(const std::string& text, const std::vector<std::string>& args) {
  std::string out;
  size_t next = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    // With one argument "3", "%d of %s" becomes "3 of %s": a placeholder without an argument stays
    // as it is. Inserted arguments are not scanned again, so a "%s" inside one is kept.
    if (text[i] == '%' && i + 1 < text.size() && (text[i + 1] == 'd' || text[i + 1] == 's') && next < args.size()) {
      out += args[next++];
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace formula
