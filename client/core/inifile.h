// CIniFile: the main program's settings-file class, used for yav.ini, the colour scheme
// files and language.dat. The file is held as lines (double quotes removed); lookups scan
// those lines by substring, exactly as the files in the field are written for:
//   - a section's header is the first line holding '[' with the section name after its first
//     character; its keys run to the next line holding '[';
//   - a key is found by the first line holding the key followed by "=" (so "Pwd" also matches
//     "SavePwd="); a line with "//" at its start or after a blank is a comment.
// Setters write the file at once (a temporary file moved over the old one, so a failure never
// leaves half a file) and report whether it was written. Results: 1 success, 0 failure.
#pragma once
#include <map>

#include "afx.h"

class CIniFile {
public:
    // Files beyond this size are not read (a settings or text file is never near it).
    static const long long kMaxFileBytes = 16 * 1024 * 1024;

    CIniFile();
    virtual ~CIniFile();

    // 0 when the file cannot be read (missing, unreadable, too large); lookups then answer 0
    // and setters 0 without writing.
    int Open(LPCTSTR path);
    BOOL IsOpen() const { return m_opened; }

    // Everything after the first '=' of the key's line, untrimmed.
    int GetString(LPCTSTR section, LPCTSTR key, CString& value) const;
    int GetString(LPCTSTR section, LPCTSTR key, CString* value) const;
    // Leading blanks skipped, then the decimal number (0 without digits); value unchanged
    // when the key is absent.
    int GetInt(LPCTSTR section, LPCTSTR key, int& value) const;
    int GetInt(LPCTSTR section, LPCTSTR key, int* value) const;
    // "alpha red green blue" in decimal, each modulo 256, as 0xAARRGGBB. Components missing
    // from the text are 0. An absent key gives 0xFFF5F5F5 and 0.
    int GetColor(LPCTSTR section, LPCTSTR key, DWORD& value) const;

    // Replaces the key's line, or adds the key to its section (the section to the end of the
    // file when it has none), then writes the file. 0 when not opened or not written.
    int SetString(LPCTSTR section, LPCTSTR key, LPCTSTR value);
    int SetInt(LPCTSTR section, LPCTSTR key, int value);

    // 1-based line of the key; -1 when there is none (no section, or the file ends first),
    // -2 when the section's end (a line holding '[') comes first.
    int FindKeyLine(LPCTSTR section, LPCTSTR key) const;
    // Lines of the section whose header is exactly "[section]" (trimmed), up to the first
    // empty line or line holding '['; 0 without such a header.
    int CountSectionLines(LPCTSTR section) const;
    // key=value lines of the section "[section]" (exact header) up to the first empty line or
    // line starting with '['; neither side trimmed; a later equal key wins. 0 without header.
    int ReadSection(LPCTSTR section, std::map<CString, CString>& entries) const;

    // Writes the lines back now; 1 when written.
    int Save();

    int GetLineCount() const { return static_cast<int>(m_lines.GetSize()); }
    const CString& GetLine(int index) const { return m_lines[index]; }

private:
    CIniFile(const CIniFile&) = delete;
    CIniFile& operator=(const CIniFile&) = delete;

    int FindHeader(LPCTSTR section) const;
    int FindExactHeader(LPCTSTR section) const;

    CArray<CString, const CString&> m_lines;
    int m_opened;
    CStdioFile m_file;
    CString m_path;
    int m_modified;
};
