/*
 * Keeps a settings file in memory as lines and answers lookups by scanning them. The typed getters
 * go through GetString and FindKeyLine, which accept a loosely matched header; CountSectionLines
 * and ReadSection need an exact one. A setter changes the lines and calls Save, and m_modified
 * stays set until a save succeeds. Nothing can be read by key or saved until Open has succeeded.
 */
#include "inifile.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>

#include "yav_fs.h"

namespace {

const char kTrimSet[] = " \t\r\n";

CString LeftTrimmed(const CString& line) {
    CString t(line);
    t.TrimLeft(kTrimSet);
    return t;
}

bool IsComment(const CString& leftTrimmed) {
    // The blank before the slashes keeps a value such as a//b readable, while "Key=1 // note" is
    // skipped as a whole.
    return leftTrimmed.Find("//") == 0 || leftTrimmed.Find(" //") >= 0;
}

// Decimal conversion as the files have always been read: leading blanks skipped, an optional
// sign, the digits up to the first other character, 0 without digits; clamped to int.
int ToInt(LPCTSTR text, LPCTSTR* rest = nullptr) {
    char* end = nullptr;
    errno = 0;
    long long v = std::strtoll(text, &end, 10);
    if (rest) *rest = end;
    // strtoll already stops at the 64-bit limits, so longer numbers end here too: 99999999999
    // gives 2147483647.
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

// A line-based file cannot hold a line break inside a value.
CString OneLine(LPCTSTR text) {
    CString s(text);
    s.Replace('\r', ' ');
    s.Replace('\n', ' ');
    return s;
}

}  // namespace

CIniFile::CIniFile() : m_opened(0), m_modified(0) {}

CIniFile::~CIniFile() {
    // Setters write at once; this only retries a write that failed.
    if (m_opened && m_modified) Save();
}

int CIniFile::Open(LPCTSTR path) {
    // State is reset before anything can fail, so a failed Open leaves an empty, closed object.
    m_lines.RemoveAll();
    m_opened = 0;
    m_modified = 0;
    m_path = path;
    if (!path || !m_file.Open(path, CFile::modeRead | CFile::typeText)) return 0;
    if (m_file.GetLength() > kMaxFileBytes) {
        m_file.Close();
        return 0;
    }
    CString line;
    while (m_file.ReadString(line)) {
        // Save writes these lines back, so quotes in the old file are gone after the first write.
        line.Remove('"');
        m_lines.Add(line);
    }
    m_file.Close();
    m_opened = 1;
    return 1;
}

int CIniFile::FindHeader(LPCTSTR section) const {
    for (INT_PTR i = 0; i < m_lines.GetSize(); ++i) {
        CString t = LeftTrimmed(m_lines[i]);
        // The search from position 1 passes over the bracket; "Main" also finds "[MainWindow]" if
        // that comes first.
        if (t.Find('[') >= 0 && t.Find(section, 1) >= 1) return static_cast<int>(i);
    }
    return -1;
}

int CIniFile::FindExactHeader(LPCTSTR section) const {
    CString header = CString("[") + section + "]";
    for (INT_PTR i = 0; i < m_lines.GetSize(); ++i) {
        CString t(m_lines[i]);
        t.Trim(kTrimSet);
        if (t == header) return static_cast<int>(i);
    }
    return -1;
}

int CIniFile::FindKeyLine(LPCTSTR section, LPCTSTR key) const {
    if (m_lines.IsEmpty()) return -1;
    int h = FindHeader(section);
    if (h < 0) return -1;
    CString search = CString(key) + "=";
    for (INT_PTR i = h + 1; i < m_lines.GetSize(); ++i) {
        CString t = LeftTrimmed(m_lines[i]);
        if (IsComment(t)) continue;
        // Tested before the bracket, so a key whose own value holds '[' is still found. The result
        // is 1-based: index 2 is returned as 3.
        if (t.Find(search) >= 0) return static_cast<int>(i) + 1;
        if (t.Find('[') >= 0) return -2;
    }
    return -1;
}

int CIniFile::GetString(LPCTSTR section, LPCTSTR key, CString& value) const {
    if (!m_opened) return 0;
    int n = FindKeyLine(section, key);
    if (n <= 0) return 0;
    const CString& line = m_lines[n - 1];
    value = line.Mid(line.Find('=') + 1);
    return 1;
}

int CIniFile::GetString(LPCTSTR section, LPCTSTR key, CString* value) const {
    return value ? GetString(section, key, *value) : 0;
}

int CIniFile::GetInt(LPCTSTR section, LPCTSTR key, int& value) const {
    CString text;
    if (!GetString(section, key, text)) return 0;
    value = ToInt(text);
    return 1;
}

int CIniFile::GetInt(LPCTSTR section, LPCTSTR key, int* value) const {
    return value ? GetInt(section, key, *value) : 0;
}

int CIniFile::GetColor(LPCTSTR section, LPCTSTR key, DWORD& value) const {
    CString text;
    if (!GetString(section, key, text)) {
        value = 0xFFF5F5F5;
        return 0;
    }
    DWORD part[4] = {0, 0, 0, 0};
    LPCTSTR p = text;
    for (int i = 0; i < 4; ++i) {
        LPCTSTR end = p;
        int v = ToInt(p, &end);
        // "255 16 32 48" gives 0xFF102030; "255,16,32,48" stops at the comma and gives 0xFF000000.
        if (end == p) break;  // no further number
        part[i] = static_cast<DWORD>(v) & 0xFF;
        p = end;
    }
    value = part[0] << 24 | part[1] << 16 | part[2] << 8 | part[3];
    return 1;
}

int CIniFile::SetString(LPCTSTR section, LPCTSTR key, LPCTSTR value) {
    if (!m_opened) return 0;
    // Set before the write, so a failed Save leaves work for the destructor.
    m_modified = 1;
    CString sectionText = OneLine(section);
    CString line = OneLine(key) + "=" + OneLine(value);
    int h = m_lines.IsEmpty() ? -1 : FindHeader(sectionText);
    if (h < 0) {
        m_lines.Add(CString("[") + sectionText + "]");
        m_lines.Add(line);
        return Save();
    }
    int n = FindKeyLine(sectionText, OneLine(key));
    if (n > 0) {
        m_lines[n - 1] = line;
        return Save();
    }
    // A new key goes after the section's first run of lines, where every reader of the
    // section (which stop at an empty line or a header) sees it.
    INT_PTR pos = h + 1;
    while (pos < m_lines.GetSize() && !m_lines[pos].IsEmpty() && LeftTrimmed(m_lines[pos]).Find('[') < 0) ++pos;
    // With the header at index 4, keys at 5 and 6 and an empty line at 7, the key goes in at 7 and
    // the empty line moves down.
    m_lines.InsertAt(pos, line);
    return Save();
}

int CIniFile::SetInt(LPCTSTR section, LPCTSTR key, int value) {
    CString text;
    text.Format("%d", value);
    return SetString(section, key, text);
}

int CIniFile::CountSectionLines(LPCTSTR section) const {
    int h = FindExactHeader(section);
    if (h < 0) return 0;
    int count = 0;
    for (INT_PTR i = h + 1; i < m_lines.GetSize(); ++i) {
        // Comment lines count too; a line of blanks is not empty and does not end the section.
        if (m_lines[i].IsEmpty() || m_lines[i].Find('[') >= 0) break;
        ++count;
    }
    return count;
}

int CIniFile::ReadSection(LPCTSTR section, std::map<CString, CString>& entries) const {
    int h = FindExactHeader(section);
    if (h < 0) return 0;
    for (INT_PTR i = h + 1; i < m_lines.GetSize(); ++i) {
        const CString& line = m_lines[i];
        if (line.IsEmpty() || line[0] == '[') break;
        int eq = line.Find('=');
        if (eq < 0) continue;
        // The map is added to, not cleared first. Comment lines are not filtered out: one holding
        // '=' becomes an entry.
        entries[line.Left(eq)] = line.Mid(eq + 1);
    }
    return 1;
}

int CIniFile::Save() {
    if (!m_opened) return 0;
    // Written beside the file and moved over it, so the file is whole at every moment.
    CString tmp;
    // The tick count and the object's address make it unlikely that two savers of one file share a
    // temporary name.
    tmp.Format("%s.%08x.tmp", (LPCTSTR)m_path,
               static_cast<unsigned>(yavos::TickCount32() ^ static_cast<unsigned>(reinterpret_cast<uintptr_t>(this))));
    if (!m_file.Open(tmp, CFile::modeCreate | CFile::modeWrite | CFile::typeText)) return 0;
    bool ok = true;
    for (INT_PTR i = 0; ok && i < m_lines.GetSize(); ++i) {
        ok = m_file.WriteString(m_lines[i]) && m_file.WriteString("\n");
    }
    // Flush stands first in the expression so that it runs even after a failed write; an error
    // that shows only here still stops the move.
    ok = m_file.Flush() && ok;
    m_file.Close();
    if (!ok || !yavos::MoveFileOver(tmp, m_path)) {
        CFile::Remove(tmp);
        return 0;
    }
    m_modified = 0;
    return 1;
}
