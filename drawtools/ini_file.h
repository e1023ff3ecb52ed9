// Graphoro's own small settings file class: the whole file as lines, key lookups by plain
// text search, and the whole file written again when the object goes away after a change.
#pragma once
#include <string>
#include <vector>

class CIniFile {
 public:
  CIniFile() {}
  virtual ~CIniFile();
  CIniFile(const CIniFile&) = delete;
  CIniFile& operator=(const CIniFile&) = delete;

  // Reads every line, with every double quote taken out; 0 when the file cannot be read.
  int Open(const std::string& path);
  // The lines of the bytes as Open would keep them (for a file already read).
  void SetText(const std::string& bytes);
  // 1-based line number of the key inside the section; -2 when the next section header comes
  // first, -1 when the section or the key is not there.
  int FindKey(const std::string& section, const std::string& key) const;
  int GetString(const std::string& section, const std::string& key, std::string& value) const;
  int GetInt(const std::string& section, const std::string& key, int& value) const;
  // Replaces the key's line, or adds the key at the end of its section (and the section at the
  // end of the file); 0 only when the file was never opened.
  int SetString(const std::string& section, const std::string& key, const std::string& value);
  int SetInt(const std::string& section, const std::string& key, int value);
  // Writes the lines to a file beside the old one and puts it in the old one's place, so a
  // failed write leaves the old file whole. The destructor does this after a change.
  bool Write() const;

  const std::vector<std::string>& Lines() const { return lines_; }

 private:
  // Line index of the section header, or -1.
  int FindSection(const std::string& section) const;

  std::vector<std::string> lines_;
  int opened_ = 0;
  std::string path_;
  int modified_ = 0;
};
