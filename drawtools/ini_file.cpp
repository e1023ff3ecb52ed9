/*
 * Loads a settings file into lines_, answers key lookups from those lines and writes them back as
 * a whole. Open reads the bytes and SetText splits them; FindKey then walks down from the section
 * header, and the getters and setters build on the line number it returns. Changes stay in memory
 * until Write or the destructor runs, and the getters and setters answer 0 until Open has
 * succeeded.
 */
#include "ini_file.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "yav_fs.h"

namespace {

std::string TrimLeft(const std::string& s) {
  size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  return s.substr(i);
}

// "//" at the start of the line or right after a blank opens a comment line.
bool IsComment(const std::string& trimmed) {
  const size_t p = trimmed.find("//");
  if (p == std::string::npos) return false;
  // In "x=a//b" the character before the slashes is "a", so the line still counts as a key line.
  return p == 0 || trimmed[p - 1] == ' ' || trimmed[p - 1] == '\t';
}

bool IsHeaderOf(const std::string& trimmed, const std::string& section) {
  // The search for the name starts at index 1, past an opening bracket in the first column.
  return trimmed.find('[') != std::string::npos && trimmed.size() > 1 &&
         trimmed.find(section, 1) != std::string::npos;
}

}  // namespace

CIniFile::~CIniFile() {
  if (opened_ && modified_) Write();
}

int CIniFile::Open(const std::string& path) {
  opened_ = 0;
  path_ = path;
  lines_.clear();
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return 0;
  std::string bytes;
  char buf[4096];
  for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) bytes.append(buf, n);
  std::fclose(f);
  SetText(bytes);
  opened_ = 1;
  return 1;
}

// Leaves opened_ alone, so lines set this way without Open are not written by the destructor.
void CIniFile::SetText(const std::string& bytes) {
  lines_.clear();
  std::string line;
  bool pending = false;
  for (char c : bytes) {
    if (c == '\n') {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines_.push_back(line);
      line.clear();
      pending = false;
      continue;
    }
    if (c != '"') line.push_back(c);
    pending = true;
  }
  // Keeps a last line that has no line feed; a file that ends in one gets no extra empty line.
  if (pending) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines_.push_back(line);
  }
}

int CIniFile::FindSection(const std::string& section) const {
  for (size_t i = 0; i < lines_.size(); ++i)
    if (IsHeaderOf(TrimLeft(lines_[i]), section)) return static_cast<int>(i);
  return -1;
}

int CIniFile::FindKey(const std::string& section, const std::string& key) const {
  const int head = FindSection(section);
  if (head < 0) return -1;
  const std::string pattern = key + "=";
  for (size_t i = static_cast<size_t>(head) + 1; i < lines_.size(); ++i) {
    const std::string t = TrimLeft(lines_[i]);
    if (IsComment(t)) continue;
    if (t.find(pattern) != std::string::npos) return static_cast<int>(i) + 1;
    if (t.find('[') != std::string::npos) return -2;
  }
  return -1;
}

int CIniFile::GetString(const std::string& section, const std::string& key, std::string& value) const {
  if (!opened_) return 0;
  const int n = FindKey(section, key);
  if (n < 1) return 0;
  const std::string& line = lines_[static_cast<size_t>(n - 1)];
  value = line.substr(line.find('=') + 1);
  return 1;
}

int CIniFile::GetInt(const std::string& section, const std::string& key, int& value) const {
  std::string text;
  if (!GetString(section, key, text)) return 0;
  const std::string t = TrimLeft(text);
  errno = 0;
  const long long v = std::strtoll(t.c_str(), nullptr, 10);
  // Clamps to the int range, so 3000000000 becomes INT_MAX. Text without a leading number gives 0,
  // and the result is still 1.
  value = v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : static_cast<int>(v);
  return 1;
}

int CIniFile::SetString(const std::string& section, const std::string& key, const std::string& value) {
  if (!opened_) return 0;
  modified_ = 1;
  const std::string line = key + "=" + value;
  const int found = FindKey(section, key);
  if (found >= 1) {
    lines_[static_cast<size_t>(found - 1)] = line;
    return 1;
  }
  const int head = FindSection(section);
  if (head < 0) {
    lines_.push_back("[" + section + "]");
    lines_.push_back(line);
    return 1;
  }
  // After the section's last line that is not blank, before any blank lines that part it
  // from the next section.
  size_t end = static_cast<size_t>(head) + 1;
  // With "[A]", "x=1", a blank line and "[B]", the scan stops at index 3 with insert at 2, so the
  // new key lands right below "x=1".
  size_t insert = end;
  for (; end < lines_.size(); ++end) {
    const std::string t = TrimLeft(lines_[end]);
    if (!IsComment(t) && t.find('[') != std::string::npos) break;
    if (!t.empty()) insert = end + 1;
  }
  lines_.insert(lines_.begin() + static_cast<long>(insert), line);
  return 1;
}

int CIniFile::SetInt(const std::string& section, const std::string& key, int value) {
  return SetString(section, key, std::to_string(value));
}

bool CIniFile::Write() const {
  const std::string temp = path_ + ".new";
  std::FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) return false;
  bool ok = true;
  for (const std::string& l : lines_) {
    if (std::fwrite(l.data(), 1, l.size(), f) != l.size() || std::fputs("\r\n", f) == EOF) ok = false;
  }
  // The data is committed before the close and the rename. CommitFile and fclose stand left of the
  // && so that they run even after a failed write.
  ok = yavos::CommitFile(f) && ok;
  ok = std::fclose(f) == 0 && ok;
  if (ok) ok = yavos::MoveFileOver(temp.c_str(), path_.c_str());
  if (!ok) std::remove(temp.c_str());
  return ok;
}
