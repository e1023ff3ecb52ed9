// Formula's visible texts: section FORMULA of "language.dat" beside the program, by numeric
// id, read with the library's own small INI reader.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace formula {

// A line-based INI reader: bracketed section lines and key=value lines. Double quotes are
// dropped from every line as it is read. It never writes.
class CIniFile {
 public:
  CIniFile() = default;
  virtual ~CIniFile() = default;

  // Reads every line of the file. A file that cannot be opened gives 0, or with `create`
  // an empty new file and 1.
  int Open(const char* path, int create);
  // Puts the key=value lines of the section into `values` (key before the first "=", value
  // after it, neither trimmed; a later key replaces an earlier one). The section line must
  // read "[name]" exactly apart from surrounding blanks; it ends at an empty line, a line
  // starting with "[", or the end. 0 when there is no such section.
  int ReadSection(const char* name, std::map<std::string, std::string>& values) const;

  const std::vector<std::string>& Lines() const { return lines_; }

 private:
  std::vector<std::string> lines_;
  bool opened_ = false;
};

// The text of an id, or "" when the table has none. The first call loads the table from
// "language.dat" in the program folder; a file that cannot be opened is reported once in a
// message box ("Open Languager data failed") and leaves every text empty.
std::string FormulaText(int id);

// Loads the table from the given file instead (tests, and the first use of FormulaText).
// False when the file could not be opened; the table is then empty.
bool LoadFormulaTexts(const std::string& path);

// The texts a dialog takes besides its caption (the dialog id) and its OK and Cancel
// buttons (texts 1 and 2): pairs of control id and text id.
std::vector<std::pair<int, int>> FormulaDialogTextIds(int dialogId);
// The editor's pop-up menu (menu 131, sub-menu 0): pairs of command id and text id.
std::vector<std::pair<int, int>> FormulaMenuTextIds();

}  // namespace formula
