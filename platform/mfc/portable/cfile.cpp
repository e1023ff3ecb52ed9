/*
 * Reads and writes files through a C stdio stream that is opened in binary mode, so line endings
 * are translated only by the string methods of CStdioFile. Open keeps the stream in m_pStream and
 * the caller's flags in m_nFlags, where typeBinary later switches that translation off. The other
 * instance methods test m_pStream first, so on a closed file they report failure or nothing to
 * read without calling stdio.
 */
#include "afxfile.h"

#include <cerrno>
#include <climits>
#include <string>
#include <cstring>

BOOL CFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError) {
    // The old file is closed before the name is checked, so a failed Open leaves the object
    // closed.
    Close();
    if (!lpszFileName || !*lpszFileName) {
        if (pError) pError->m_cause = CFileException::fileNotFound;
        return FALSE;
    }
    const char* mode;
    UINT access = nOpenFlags & 3;
    bool create = (nOpenFlags & modeCreate) != 0;
    bool keep = (nOpenFlags & modeNoTruncate) != 0;
    // Always binary underneath: text translation is done here, the same on every system.
    if (access == modeRead) {
        mode = "rb";
    } else if (create && !keep) {
        mode = access == modeWrite ? "wb" : "w+b";
    } else {
        // This mode keeps the content but does not create a file, which is why a second attempt
        // follows for create with keep.
        mode = "r+b";
    }
    FILE* f = std::fopen(lpszFileName, mode);
    if (!f && create && keep) f = std::fopen(lpszFileName, "w+b");
    if (!f) {
        if (pError) {
            pError->m_cause = errno == ENOENT ? CFileException::fileNotFound
                              : errno == EACCES ? CFileException::accessDenied
                                                : CFileException::genericException;
            pError->m_strFileName = lpszFileName;
        }
        return FALSE;
    }
    m_pStream = f;
    m_strFileName = lpszFileName;
    m_nFlags = nOpenFlags;
    return TRUE;
}

void CFile::Close() {
    if (m_pStream) std::fclose(m_pStream);
    m_pStream = nullptr;
}

// A count below nCount means the end of the file or an error.
UINT CFile::Read(void* lpBuf, UINT nCount) {
    if (!m_pStream || !lpBuf || nCount == 0) return 0;
    return static_cast<UINT>(std::fread(lpBuf, 1, nCount, m_pStream));
}

BOOL CFile::Write(const void* lpBuf, UINT nCount) {
    if (!m_pStream) return FALSE;
    if (nCount == 0) return TRUE;
    return std::fwrite(lpBuf, 1, nCount, m_pStream) == nCount;
}

LONGLONG CFile::Seek(LONGLONG lOff, UINT nFrom) {
    if (!m_pStream) return -1;
    // An origin other than current or end counts from the start.
    int whence = nFrom == current ? SEEK_CUR : nFrom == end ? SEEK_END : SEEK_SET;
    if (fseeko64(m_pStream, lOff, whence) != 0) return -1;
    return GetPosition();
}

LONGLONG CFile::GetPosition() const { return m_pStream ? ftello64(m_pStream) : -1; }

// Measures by seeking to the end and then back to the saved position, so the caller's place is
// kept.
LONGLONG CFile::GetLength() const {
    if (!m_pStream) return 0;
    LONGLONG here = ftello64(m_pStream);
    fseeko64(m_pStream, 0, SEEK_END);
    LONGLONG len = ftello64(m_pStream);
    fseeko64(m_pStream, here, SEEK_SET);
    return len;
}

BOOL CFile::Flush() { return m_pStream && std::fflush(m_pStream) == 0; }

BOOL CFile::Remove(LPCTSTR lpszFileName) { return lpszFileName && std::remove(lpszFileName) == 0; }

// Returns the line without its newline. An empty line gives TRUE with empty text; only the end of
// the file with nothing read gives FALSE.
BOOL CStdioFile::ReadString(CString& rString) {
    rString.Empty();
    if (!m_pStream) return FALSE;
    std::string line;
    bool any = false;
    bool cut = false;
    int c;
    while ((c = std::getc(m_pStream)) != EOF) {
        any = true;
        if (c == '\n') break;
        // Text after a NUL is dropped, but reading goes on to the newline so the next call starts
        // on a new line: "ab\0cd\n" gives "ab".
        if (c == 0) cut = true;
        if (!cut) line.push_back(static_cast<char>(c));
    }
    if (!any) return FALSE;
    if (!(m_nFlags & typeBinary) && !line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > static_cast<size_t>(INT_MAX / 2)) line.resize(INT_MAX / 2);
    rString = CString(line.data(), static_cast<int>(line.size()));
    return TRUE;
}

// Unlike the CString form, this keeps the newline. A long line comes in pieces: with nMax 4,
// "abcdef" gives "abc", then "def".
LPTSTR CStdioFile::ReadString(LPTSTR lpsz, UINT nMax) {
    if (!m_pStream || !lpsz || nMax == 0) return nullptr;
    UINT n = 0;
    int c = EOF;
    while (n + 1 < nMax && (c = std::getc(m_pStream)) != EOF) {
        if (c == '\r' && !(m_nFlags & typeBinary)) {
            // Looks one byte ahead: CR LF is stored as a single newline, while a lone CR is kept
            // and the byte after it is pushed back.
            int d = std::getc(m_pStream);
            if (d == '\n') {
                c = '\n';
            } else if (d != EOF) {
                std::ungetc(d, m_pStream);
            }
        }
        lpsz[n++] = static_cast<char>(c);
        if (c == '\n') break;
    }
    lpsz[n] = 0;
    return n == 0 ? nullptr : lpsz;
}

BOOL CStdioFile::WriteString(LPCTSTR lpsz) {
    if (!m_pStream) return FALSE;
    if (!lpsz) return TRUE;
    if (m_nFlags & typeBinary) return Write(lpsz, static_cast<UINT>(std::strlen(lpsz)));
    // Writes the run before each newline, then CR LF in its place: "a\nb" goes out as "a\r\nb". No
    // newline is added at the end, and a failure midway leaves the earlier runs written.
    for (const char* p = lpsz; *p;) {
        const char* nl = std::strchr(p, '\n');
        size_t n = nl ? static_cast<size_t>(nl - p) : std::strlen(p);
        if (n && std::fwrite(p, 1, n, m_pStream) != n) return FALSE;
        if (!nl) break;
        if (std::fwrite("\r\n", 1, 2, m_pStream) != 2) return FALSE;
        p = nl + 1;
    }
    return TRUE;
}
