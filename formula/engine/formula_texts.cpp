/*
 * Reads numbered texts from an INI file into one process-wide table and lists which dialog
 * controls and menu commands take which text. A lookup loads the table on first use; the loader
 * has CIniFile split the file into lines, copies one section out and turns its keys into numbers.
 * Each load replaces the whole table.
 */
#include "formula_texts.h"

#include <cstdio>
#include <cstdlib>

#include "yav_fs.h"
#include "yav_msg.h"

namespace formula {

namespace {

// A string of blanks only must return early: find_first_not_of gives npos there, and substr would
// throw on it.
std::string Trim(const std::string& s) {
  const char* blanks = " \t\r\n";
  const size_t b = s.find_first_not_of(blanks);
  if (b == std::string::npos) return std::string();
  return s.substr(b, s.find_last_not_of(blanks) - b + 1);
}

// `loaded` means that a load was tried, not that it succeeded.
struct TextTable {
  bool loaded = false;
  std::map<int, std::string> texts;
};

TextTable& Table() {
  static TextTable table;
  return table;
}

}  // namespace

int CIniFile::Open(const char* path, int create) {
  lines_.clear();
  opened_ = false;
  std::FILE* f = path ? std::fopen(path, "rb") : nullptr;
  if (f == nullptr) {
    if (!create || path == nullptr) return 0;
    f = std::fopen(path, "wb");
    if (f == nullptr) return 0;
    std::fclose(f);
    opened_ = true;
    return 1;
  }
  std::string line;
  int c;
  bool any = false;
  // `c` stays an int so that a 0xFF byte in a text is not taken for EOF.
  while ((c = std::fgetc(f)) != EOF) {
    any = true;
    if (c == '\n') {
      if (!line.empty() && line.back() == '\r') line.pop_back();  // text mode reads lines so
      lines_.push_back(line);
      line.clear();
      any = false;
    } else if (c != '"') {
      line += static_cast<char>(c);
    }
  }
  // The last line may lack a newline; `any` keeps it even when dropping its quotes left it empty.
  if (any) lines_.push_back(line);
  std::fclose(f);
  opened_ = true;
  return 1;
}

int CIniFile::ReadSection(const char* name, std::map<std::string, std::string>& values) const {
  const std::string header = std::string("[") + (name ? name : "") + "]";
  size_t i = 0;
  while (i < lines_.size() && Trim(lines_[i]) != header) ++i;
  if (i == lines_.size()) return 0;
  for (++i; i < lines_.size(); ++i) {
    const std::string& line = lines_[i];
    if (line.empty() || line[0] == '[') break;
    const size_t eq = line.find('=');
    // A line without "=" is passed over and does not end the section.
    if (eq == std::string::npos) continue;
    values[line.substr(0, eq)] = line.substr(eq + 1);
  }
  return 1;
}

bool LoadFormulaTexts(const std::string& path) {
  TextTable& t = Table();
  // Set before the file is opened, so after a failure FormulaText neither tries again nor shows
  // its message box on each call.
  t.loaded = true;
  t.texts.clear();
  CIniFile ini;
  if (!ini.Open(path.c_str(), 0)) return false;
  std::map<std::string, std::string> values;
  ini.ReadSection("FORMULA", values);
  // Keys that atoi reads as the same number share one entry, and the last in string order wins:
  // "07" comes before "7", so the text of "7" stays. A key that is no number lands on id 0.
  for (const auto& kv : values) t.texts[std::atoi(kv.first.c_str())] = kv.second;
  return true;
}

std::string FormulaText(int id) {
  TextTable& t = Table();
  if (!t.loaded) {
    // Beside the running program (not the library).
    if (!LoadFormulaTexts(yavos::ModuleFolderOf(nullptr) + "language.dat")) yavos::ShowMessageText("Open Languager data failed", "");
  }
  auto it = t.texts.find(id);
  return it == t.texts.end() ? std::string() : it->second;
}

std::vector<std::pair<int, int>> FormulaDialogTextIds(int dialogId) {
  switch (dialogId) {
    case 11075:
      return {{11057, 10057}, {11058, 10058}, {11059, 10059}, {11060, 10060}, {11005, 10061},
              {11062, 10062}, {11063, 10063}, {11078, 10064}, {4, 10065},     {1005, 10066},
              {3, 10067},     {5, 10068},     {2025, 10069},  {2026, 10070}};
    case 11047:
      return {{11057, 10056}};
    case 11049: {
      std::vector<std::pair<int, int>> ids;
      // Seven controls in a row share one text; with 2022 and the seven listed after it the dialog
      // gets 15 pairs.
      for (int c = 11057; c <= 11063; ++c) ids.push_back({c, 10052});
      ids.push_back({2022, 10053});
      for (int c : {11078, 11079, 11072, 11073, 11074, 11075, 11076}) ids.push_back({c, 10054});
      return ids;
    }
    default:
      return {};
  }
}

std::vector<std::pair<int, int>> FormulaMenuTextIds() {
  return {{32774, 10050}, {32775, 10037}, {4, 10051}, {32772, 10034}};
}

}  // namespace formula
