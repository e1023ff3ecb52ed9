// Files: CFile reads and writes bytes, CStdioFile adds lines of text. Text mode is the same
// in every build: a line read ends at "\n" with one "\r" before it dropped, and "\n" written
// becomes "\r\n", so files are shared byte for byte with the Windows program.
#pragma once
#include <cstdio>

#include "afxstr.h"

class CFileException : public CObject {
public:
    enum { none = 0, genericException = 1, fileNotFound = 2, accessDenied = 5, endOfFile = 14 };
    CFileException() {}
    int m_cause = none;
    CString m_strFileName;
};

class CFile : public CObject {
public:
    enum OpenFlags {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareCompat = 0x0000,
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeNoInherit = 0x0080,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
        typeText = 0x4000,
        typeBinary = 0x8000,
    };
    enum SeekPosition { begin = 0, current = 1, end = 2 };

    CFile() {}
    ~CFile() override { Close(); }

    // False when the file cannot be opened; pError, when given, receives the cause.
    virtual BOOL Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr);
    virtual void Close();
    BOOL IsOpen() const { return m_pStream != nullptr; }

    UINT Read(void* lpBuf, UINT nCount);
    // False when not every byte could be written.
    BOOL Write(const void* lpBuf, UINT nCount);
    LONGLONG Seek(LONGLONG lOff, UINT nFrom);
    void SeekToBegin() { Seek(0, begin); }
    LONGLONG SeekToEnd() { return Seek(0, end); }
    LONGLONG GetPosition() const;
    LONGLONG GetLength() const;
    BOOL Flush();
    CString GetFilePath() const { return m_strFileName; }

    static BOOL Remove(LPCTSTR lpszFileName);

protected:
    FILE* m_pStream = nullptr;
    CString m_strFileName;
    UINT m_nFlags = 0;
};

class CStdioFile : public CFile {
public:
    CStdioFile() {}
    // Reads the next line without its line end (any length); false at the end of the file.
    // A NUL byte ends the line's text; the rest of that line is skipped.
    BOOL ReadString(CString& rString);
    // The framework's fixed-buffer form: at most nMax - 1 bytes, the "\n" kept when it fits;
    // null at the end of the file.
    LPTSTR ReadString(LPTSTR lpsz, UINT nMax);
    // Writes the text, each "\n" as "\r\n"; false when the write failed.
    BOOL WriteString(LPCTSTR lpsz);
};
