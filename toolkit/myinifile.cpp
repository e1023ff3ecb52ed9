#include "myinifile.h"

#include "mytoolkit_time.h"
#include "yav_fs.h"
#include "yav_os.h"

#include <climits>
#include <cstdio>
#include <cstdlib>

namespace {

// Lines are read through a buffer of this size: a longer line arrives in pieces of at most
// kLineBuffer - 1 bytes, each taken as a line of its own, as the installed files expect.
constexpr size_t kLineBuffer = 2048;

const char kBlanks[] = " \r\n\t";
const char kBlanksAndQuotes[] = " \r\n\t\"";

std::string Trim(const std::string& s, const char* set) {
    size_t b = s.find_first_not_of(set);
    if (b == std::string::npos) return std::string();
    size_t e = s.find_last_not_of(set);
    return s.substr(b, e - b + 1);
}

bool IsAsciiAlnum(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The first occurrence of ch at or after from that is not directly behind a backslash.
size_t FindUnescaped(const std::string& s, char ch, size_t from) {
    for (size_t i = from; i < s.size(); ++i) {
        if (s[i] == ch && (i == 0 || s[i - 1] != '\\')) return i;
    }
    return std::string::npos;
}

enum class IniLine { Ignored, Section, Key };

// By the first byte of the trimmed line; bytes of 0x80 and above never start a key, so a
// key in Chinese has to be written in double quotes.
IniLine ClassifyIniLine(const std::string& line) {
    if (line.empty()) return IniLine::Ignored;
    char first = line[0];
    if (first == '[') return IniLine::Section;
    if (first == '"' || IsAsciiAlnum(first)) return IniLine::Key;
    return IniLine::Ignored;
}

bool ParseIniSectionLine(const std::string& line, std::string& name) {
    size_t close = line.find(']', 1);
    if (close == std::string::npos) return false;
    name = line.substr(1, close - 1);
    return true;
}

bool ParseIniKeyLine(const std::string& line, std::string& key, std::string& value) {
    if (line.size() <= 2) return false;
    size_t eq = FindUnescaped(line, '=', 1);
    if (eq == std::string::npos) return false;
    key = Trim(line.substr(0, eq), kBlanksAndQuotes);
    std::string rest = Trim(line.substr(eq + 1), kBlanks);
    if (!rest.empty() && rest[0] == '"') {
        size_t close = FindUnescaped(rest, '"', 1);
        if (close == std::string::npos) return false;
        value = Trim(rest.substr(0, close), kBlanksAndQuotes);
    } else {
        value = rest;
    }
    return true;
}

// Safe stand-in for atoi: out-of-range numbers saturate instead of being undefined.
int ToInt(const std::string& s) {
    long v = std::strtol(s.c_str(), nullptr, 10);
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

class Loader {
public:
    explicit Loader(std::map<int, SMyIniSection>& sections) : m_sections(sections) {}

    // piece is NUL-terminated; bytes behind an embedded NUL are lost, as with fgets.
    void AddPiece(const char* piece) {
        std::string line = Trim(piece, kBlanks);
        IniLine kind = ClassifyIniLine(line);
        if (kind == IniLine::Section) {
            std::string name;
            if (!ParseIniSectionLine(line, name)) return;
            int index = static_cast<int>(m_sections.size());
            SMyIniSection& s = m_sections[index];
            s.index = index;
            s.name = name;
            m_current = &s;
        } else if (kind == IniLine::Key) {
            std::string key, value;
            if (!m_current || !ParseIniKeyLine(line, key, value)) return;
            int index = static_cast<int>(m_current->keys.size());
            SMyIniKey& k = m_current->keys[index];
            k.index = index;
            k.key = std::move(key);
            k.value = std::move(value);
        }
    }

private:
    std::map<int, SMyIniSection>& m_sections;
    SMyIniSection* m_current = nullptr;
};

}  // namespace

CMyIniFile::CMyIniFile(const std::string& path) : m_path(path) {
    // Binary mode: a CR LF ending keeps its CR, which the trimming removes, so the pieces are
    // the same as a text-mode read on Windows would give, on every platform.
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return;
    Loader loader(m_sections);
    char buf[kLineBuffer];
    while (std::fgets(buf, sizeof buf, f)) loader.AddPiece(buf);
    // A read that failed part-way must not pass for the whole file: a later save would write
    // the part back and lose the rest.
    if (std::ferror(f))
        m_sections.clear();
    else
        m_loaded = 1;
    std::fclose(f);
}

CMyIniFile::CMyIniFile(const std::string& path, const char* data, size_t size) : m_path(path) {
    if (!data && size) return;
    m_loaded = 1;
    Loader loader(m_sections);
    char buf[kLineBuffer];
    size_t pos = 0;
    while (pos < size) {
        size_t n = 0;
        while (n < kLineBuffer - 1 && pos < size) {
            char c = data[pos++];
            buf[n++] = c;
            if (c == '\n') break;
        }
        buf[n] = '\0';
        loader.AddPiece(buf);
    }
}

int CMyIniFile::GetString(const std::string& key, std::string& out,
                          const std::string& section) const {
    if (!m_loaded) return -1;
    for (const auto& s : m_sections) {
        if (s.second.name != section) continue;
        for (const auto& k : s.second.keys) {
            if (k.second.key == key) {
                out = k.second.value;
                return 0;
            }
        }
    }
    return -1;
}

int CMyIniFile::GetInt(const std::string& key, int& out, const std::string& section) const {
    std::string text;
    if (GetString(key, text, section) != 0) return -1;
    out = ToInt(text);
    return 0;
}

int CMyIniFile::SetDefaultValue(const std::string& value, const std::string& key, int n) {
    EnsureDefaultSection();
    for (const auto& s : m_sections) {
        if (s.second.name == "DEFAULT") return SetValueAt(s.first, key, value, n);
    }
    return -1;
}

int CMyIniFile::SetValueAt(int sectionIndex, const std::string& key, const std::string& value,
                           int n) {
    if (!m_loaded || sectionIndex < 0 || n < -1) return -1;
    auto it = m_sections.find(sectionIndex);
    if (it == m_sections.end()) return -1;
    int seen = 0;
    int replaced = 0;
    for (auto& k : it->second.keys) {
        if (k.second.key != key) continue;
        if (n == -1 || seen == n) {
            k.second.value = value;
            ++replaced;
        }
        ++seen;
    }
    return replaced ? 0 : -1;
}

int CMyIniFile::EnsureDefaultSection() {
    if (!m_loaded) return -1;
    for (const auto& s : m_sections) {
        if (s.second.name == "DEFAULT") return -1;
    }
    int index = static_cast<int>(m_sections.size());
    SMyIniSection& s = m_sections[index];
    s.index = index;
    s.name = "DEFAULT";
    return 0;
}

std::string CMyIniFile::BuildSaveText(const std::string& timeText) const {
    // The files are Windows text files: every line ends in CR LF on every platform.
    std::string out = "# This ini was modified by system on " + timeText + ".\r\n\r\n";
    for (const auto& s : m_sections) {
        out += "[" + s.second.name + "]\r\n";
        for (const auto& k : s.second.keys) {
            out += "\"" + k.second.key + "\"=\"" + k.second.value + "\"\r\n";
        }
        out += "\r\n";
    }
    return out;
}

int CMyIniFile::Save() {
    if (!m_loaded) return -1;
    const std::string text = BuildSaveText(FormatTime(GetWallTimeMs(), 0));
    // A save interrupted half-way must not cost the user the settings file, so the new content
    // goes to a temporary file beside it that then replaces the file in one step.
    const std::string temp = m_path + "." + std::to_string(yavos::CurrentThreadId()) + ".tmp";
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) return -1;
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    ok = std::fflush(f) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    if (ok && yavos::MoveFileOver(temp.c_str(), m_path.c_str())) return 0;
    std::remove(temp.c_str());
    return -1;
}
