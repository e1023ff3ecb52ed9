// CString: the framework's narrow text, bytes in the GBK code page (936). Searching, trimming
// and case changes walk the text by character, so the second byte of a double-byte character
// is never taken for an ASCII one (many GBK characters end in '\\', '|' or a letter).
// Positions and lengths are in bytes. The object is a single pointer to the NUL-terminated
// characters, which is what LPCTSTR conversion hands out.
#pragma once
#include <cstdarg>

#include "afxbase.h"

#if defined(__MINGW32__)
#define YAV_PRINTF_FORMAT(f, a) __attribute__((format(gnu_printf, f, a)))
#else
#define YAV_PRINTF_FORMAT(f, a) __attribute__((format(printf, f, a)))
#endif

class CString {
public:
    CString();
    CString(const CString& s);
    CString(CString&& s) noexcept;
    CString(LPCTSTR psz);  // null gives the empty text
    CString(LPCTSTR pch, int nLength);
    explicit CString(TCHAR ch, int nRepeat = 1);
    ~CString();

    CString& operator=(const CString& s);
    CString& operator=(CString&& s) noexcept;
    CString& operator=(LPCTSTR psz);
    CString& operator=(TCHAR ch);
    CString& operator+=(const CString& s);
    CString& operator+=(LPCTSTR psz);
    CString& operator+=(TCHAR ch);

    int GetLength() const { return Header()->nDataLength; }
    BOOL IsEmpty() const { return GetLength() == 0; }
    void Empty();
    operator LPCTSTR() const { return m_pszData; }
    LPCTSTR GetString() const { return m_pszData; }
    TCHAR GetAt(int nIndex) const;
    TCHAR operator[](int nIndex) const { return GetAt(nIndex); }
    void SetAt(int nIndex, TCHAR ch);

    // Writable storage of at least nMinBufLength characters plus the terminator; the text
    // keeps its content. ReleaseBuffer ends direct writing: -1 takes the length up to the
    // first NUL, any other value (clamped to the storage) sets it.
    LPTSTR GetBuffer(int nMinBufLength);
    LPTSTR GetBuffer() { return GetBuffer(0); }
    void ReleaseBuffer(int nNewLength = -1);
    LPTSTR GetBufferSetLength(int nNewLength);
    void FreeExtra();
    void Preallocate(int nLength) { GetBuffer(nLength); }

    // Out-of-range counts and positions are clamped, as callers expect.
    CString Left(int nCount) const;
    CString Mid(int iFirst) const;
    CString Mid(int iFirst, int nCount) const;
    CString Right(int nCount) const;
    CString SpanIncluding(LPCTSTR pszCharSet) const;
    CString SpanExcluding(LPCTSTR pszCharSet) const;
    CString Tokenize(LPCTSTR pszTokens, int& iStart) const;

    int Find(TCHAR ch, int iStart = 0) const;
    int Find(LPCTSTR pszSub, int iStart = 0) const;
    int ReverseFind(TCHAR ch) const;
    int FindOneOf(LPCTSTR pszCharSet) const;

    int Replace(TCHAR chOld, TCHAR chNew);
    int Replace(LPCTSTR pszOld, LPCTSTR pszNew);
    int Remove(TCHAR ch);
    int Insert(int iIndex, TCHAR ch);
    int Insert(int iIndex, LPCTSTR psz);
    int Delete(int iIndex, int nCount = 1);

    CString& Trim();
    CString& Trim(TCHAR chTarget);
    CString& Trim(LPCTSTR pszTargets);
    CString& TrimLeft();
    CString& TrimLeft(TCHAR chTarget);
    CString& TrimLeft(LPCTSTR pszTargets);
    CString& TrimRight();
    CString& TrimRight(TCHAR chTarget);
    CString& TrimRight(LPCTSTR pszTargets);

    // ASCII letters only; double-byte characters are left as they are.
    CString& MakeUpper();
    CString& MakeLower();

    int Compare(LPCTSTR psz) const;
    int CompareNoCase(LPCTSTR psz) const;

    void Format(LPCTSTR pszFormat, ...) YAV_PRINTF_FORMAT(2, 3);
    void AppendFormat(LPCTSTR pszFormat, ...) YAV_PRINTF_FORMAT(2, 3);
    void FormatV(LPCTSTR pszFormat, va_list args);
    void AppendFormatV(LPCTSTR pszFormat, va_list args);
    void Append(LPCTSTR pch, int nLength);

#ifdef _WIN32
    // The text as a COM string (converted from the ANSI code page); the caller frees it.
    BSTR AllocSysString() const;
#endif

    // A string resource of the running program; false (text unchanged) when there is none.
    // The Windows half supplies the loader; elsewhere nothing is loaded.
    BOOL LoadString(UINT nID);
    typedef BOOL (*StringLoader)(UINT nID, CString& out);
    static void SetStringLoader(StringLoader loader);

private:
    struct Hdr {
        int nDataLength;
        int nAllocLength;
    };
    Hdr* Header() const { return reinterpret_cast<Hdr*>(m_pszData) - 1; }
    bool IsNil() const;
    void Assign(LPCTSTR pch, int nLength);
    void Reserve(int nLength);
    void SetLength(int nLength);
    void Release();

    LPTSTR m_pszData;
};

static_assert(sizeof(CString) == sizeof(void*), "CString is one pointer to its characters");

bool operator==(const CString& a, const CString& b);
bool operator==(const CString& a, LPCTSTR b);
bool operator==(LPCTSTR a, const CString& b);
bool operator!=(const CString& a, const CString& b);
bool operator!=(const CString& a, LPCTSTR b);
bool operator!=(LPCTSTR a, const CString& b);
bool operator<(const CString& a, const CString& b);
bool operator<(const CString& a, LPCTSTR b);
bool operator<(LPCTSTR a, const CString& b);
bool operator>(const CString& a, const CString& b);
bool operator>(const CString& a, LPCTSTR b);
bool operator>(LPCTSTR a, const CString& b);
bool operator<=(const CString& a, const CString& b);
bool operator<=(const CString& a, LPCTSTR b);
bool operator<=(LPCTSTR a, const CString& b);
bool operator>=(const CString& a, const CString& b);
bool operator>=(const CString& a, LPCTSTR b);
bool operator>=(LPCTSTR a, const CString& b);

CString operator+(const CString& a, const CString& b);
CString operator+(const CString& a, LPCTSTR b);
CString operator+(LPCTSTR a, const CString& b);
CString operator+(const CString& a, TCHAR b);
CString operator+(TCHAR a, const CString& b);
