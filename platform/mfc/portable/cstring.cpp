/*
 * Keeps a byte-counted text behind a pointer to its characters, with the lengths in a header just
 * in front of them. An empty object may point at one shared static block, so code that writes must
 * first get its own storage through Reserve. Most edits pass through Assign, Append and SetLength,
 * which keep the stored length and the terminating zero in step. Copies duplicate the characters,
 * while moves hand the block over and leave the source at the shared block. Searching, trimming
 * and case changes walk forward by whole GBK characters, because a trail byte can equal an ASCII
 * letter.
 */
#include "afxstr.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// The shared empty text: never written, never freed.
struct NilBlock {
    int nDataLength;
    int nAllocLength;
    char data[4];
};
// Two zero lengths followed by the text, the same arrangement as a heap block from Reserve. A
// default-constructed text therefore needs no allocation.
NilBlock g_nil = {0, 0, {0, 0, 0, 0}};
char* const kNil = g_nil.data;

// Shared by the whole process; while it is null, LoadString returns FALSE.
CString::StringLoader g_loader = nullptr;

bool IsLead(unsigned char c) { return c >= 0x81 && c <= 0xFE; }

// Length in bytes of the character at p (a double-byte character needs its second byte
// inside the text; a lead byte at the very end stands alone).
int CharLen(const char* p, const char* end) {
    // Only the first byte is classed; the second is taken as it comes. D6 D0 gives 2, while D6 as
    // the last byte gives 1, so a walk never steps past end.
    return (IsLead(static_cast<unsigned char>(*p)) && p + 1 < end) ? 2 : 1;
}

// Whether the character [p, p+n) is one of the characters of set (walked the same way).
bool InSet(const char* set, const char* p, int n) {
    if (!set) return false;
    const char* end = set + std::strlen(set);
    for (const char* s = set; s < end;) {
        int m = CharLen(s, end);
        // The lengths must agree, so a single-byte character cannot match one half of a
        // double-byte one.
        if (m == n && std::memcmp(s, p, n) == 0) return true;
        s += m;
    }
    return false;
}

// The range from \t to \r is codes 9 to 13, so line feed, vertical tab and form feed count too,
// whatever the locale.
bool IsBlank(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }
char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

int SafeLen(LPCTSTR psz) {
    if (!psz) return 0;
    size_t n = std::strlen(psz);
    // Capping a length at half of INT_MAX means that two of them can be added without overflowing
    // an int.
    if (n > static_cast<size_t>(INT_MAX / 2)) AfxYavFail("CString too long");
    return static_cast<int>(n);
}

}  // namespace

bool CString::IsNil() const { return m_pszData == kNil; }

CString::CString() : m_pszData(kNil) {}
CString::CString(const CString& s) : m_pszData(kNil) { Assign(s.m_pszData, s.GetLength()); }
// The source must be pointed at the shared text, or both destructors would free the same block.
CString::CString(CString&& s) noexcept : m_pszData(s.m_pszData) { s.m_pszData = kNil; }
CString::CString(LPCTSTR psz) : m_pszData(kNil) { Assign(psz, SafeLen(psz)); }
CString::CString(LPCTSTR pch, int nLength) : m_pszData(kNil) {
    // A null pointer or a negative count gives the empty text.
    if (!pch || nLength < 0) nLength = 0;
    Assign(pch, nLength);
}
CString::CString(TCHAR ch, int nRepeat) : m_pszData(kNil) {
    if (nRepeat > 0) {
        Reserve(nRepeat);
        std::memset(m_pszData, ch, nRepeat);
        // Reserve makes room but leaves the recorded length alone, so the length and terminator
        // are set after the fill.
        SetLength(nRepeat);
    }
}
CString::~CString() { Release(); }

void CString::Release() {
    // Header() is the address that operator new returned in Reserve. The static block did not come
    // from there and must not reach delete.
    if (!IsNil()) ::operator delete(Header());
    m_pszData = kNil;
}

// Makes room for nLength characters plus the terminator, keeping the content.
void CString::Reserve(int nLength) {
    if (nLength < 0 || nLength > INT_MAX / 2) AfxYavFail("CString length out of range");
    // Storage never shrinks here; FreeExtra is the way to give spare room back.
    if (!IsNil() && Header()->nAllocLength >= nLength) return;
    int cur = GetLength();
    int alloc = nLength;
    // Growing 100 characters to 101 allocates 150, so repeated appends don't copy the text each
    // time. From the shared text the request is taken exactly.
    if (!IsNil() && alloc < cur + cur / 2) alloc = cur + cur / 2;  // amortised growth
    // Half as much again may pass the limit although the request itself does not; the exact size
    // is used then.
    if (alloc > INT_MAX / 2) alloc = nLength;
    // Allocating before the old block is touched means that a throwing new leaves the text as it
    // was. The extra byte is for the terminator.
    Hdr* h = static_cast<Hdr*>(::operator new(sizeof(Hdr) + alloc + 1));
    h->nAllocLength = alloc;
    h->nDataLength = cur;
    char* p = reinterpret_cast<char*>(h + 1);
    // The count includes the terminator; from the shared text that is a single zero byte. Release
    // has to come after this, since it frees the source of the copy.
    std::memcpy(p, m_pszData, cur + 1);
    Release();
    m_pszData = p;
}

// The caller must have reserved at least nLength characters, as this is not checked here. The
// shared block accepts only length zero and is left unwritten.
void CString::SetLength(int nLength) {
    if (IsNil()) {
        if (nLength != 0) AfxYavFail("CString length without storage");
        return;
    }
    Header()->nDataLength = nLength;
    m_pszData[nLength] = 0;
}

void CString::Assign(LPCTSTR pch, int nLength) {
    if (nLength == 0) {
        // The block is kept for reuse, unlike in Empty, which frees it.
        if (!IsNil()) SetLength(0);
        return;
    }
    // The source may lie inside this text.
    if (!IsNil() && pch >= m_pszData && pch <= m_pszData + GetLength()) {
        // The part already lies in the block, so no room is needed, and memmove copes with the
        // overlap. Assigning "abcdef" from its own third character leaves "cdef".
        std::memmove(m_pszData, pch, nLength);
        SetLength(nLength);
        return;
    }
    if (IsNil() || Header()->nAllocLength < nLength) {
        // Dropping the old text first spares Reserve from copying it and makes the new block
        // exactly nLength long.
        Release();
        Reserve(nLength);
    }
    std::memcpy(m_pszData, pch, nLength);
    SetLength(nLength);
}

void CString::Append(LPCTSTR pch, int nLength) {
    if (!pch || nLength <= 0) return;
    int cur = GetLength();
    // Written as a subtraction so that the test itself cannot overflow.
    if (nLength > INT_MAX / 2 - cur) AfxYavFail("CString too long");
    // Reserve may free the block that pch points into, as in s += s, so the part is copied out
    // first. The copy has its own block, so the nested call does not take this branch.
    if (!IsNil() && pch >= m_pszData && pch <= m_pszData + cur) {
        CString copy(pch, nLength);
        Append(copy.m_pszData, nLength);
        return;
    }
    Reserve(cur + nLength);
    std::memcpy(m_pszData + cur, pch, nLength);
    SetLength(cur + nLength);
}

CString& CString::operator=(const CString& s) {
    if (this != &s) Assign(s.m_pszData, s.GetLength());
    return *this;
}
CString& CString::operator=(CString&& s) noexcept {
    if (this != &s) {
        // The old block must be freed before the pointer to it is overwritten. The self test above
        // keeps the object from freeing the block it is about to take.
        Release();
        m_pszData = s.m_pszData;
        s.m_pszData = kNil;
    }
    return *this;
}
CString& CString::operator=(LPCTSTR psz) {
    Assign(psz, SafeLen(psz));
    return *this;
}
CString& CString::operator=(TCHAR ch) {
    Assign(&ch, 1);
    return *this;
}
CString& CString::operator+=(const CString& s) {
    Append(s.m_pszData, s.GetLength());
    return *this;
}
CString& CString::operator+=(LPCTSTR psz) {
    Append(psz, SafeLen(psz));
    return *this;
}
CString& CString::operator+=(TCHAR ch) {
    Append(&ch, 1);
    return *this;
}

// Gives the storage back as well, so pointers obtained earlier from GetBuffer are dead afterwards.
void CString::Empty() { Release(); }

TCHAR CString::GetAt(int nIndex) const {
    // Valid indexes run from 0 to length - 1, so the terminator is out of reach and an empty text
    // has no valid index.
    if (nIndex < 0 || nIndex >= GetLength()) AfxYavFail("CString index out of range");
    return m_pszData[nIndex];
}
void CString::SetAt(int nIndex, TCHAR ch) {
    // This check also keeps the write below off the shared block, whose length is zero.
    if (nIndex < 0 || nIndex >= GetLength()) AfxYavFail("CString index out of range");
    m_pszData[nIndex] = ch;
}

// What the caller writes does not change the recorded length, so ReleaseBuffer should follow. The
// pointer holds only until the block is replaced or freed.
LPTSTR CString::GetBuffer(int nMinBufLength) {
    if (nMinBufLength < GetLength()) nMinBufLength = GetLength();
    if (IsNil() || Header()->nAllocLength < nMinBufLength) {
        // Reserve grows exactly when asked from the empty text; keep at least one byte so the
        // caller always gets writable storage.
        Reserve(nMinBufLength > 0 ? nMinBufLength : 1);
    }
    return m_pszData;
}

void CString::ReleaseBuffer(int nNewLength) {
    if (IsNil()) return;
    int alloc = Header()->nAllocLength;
    if (nNewLength < 0) {
        // A negative length means "up to the first zero". The search is bounded by the block, so a
        // buffer filled without a terminator gives the full capacity.
        const void* z = std::memchr(m_pszData, 0, alloc + 1);
        nNewLength = z ? static_cast<int>(static_cast<const char*>(z) - m_pszData) : alloc;
    }
    if (nNewLength > alloc) nNewLength = alloc;
    SetLength(nNewLength);
}

// Bytes between the old length and a larger new one are not initialised; the caller is expected to
// fill them. A smaller length cuts the text.
LPTSTR CString::GetBufferSetLength(int nNewLength) {
    if (nNewLength < 0) nNewLength = 0;
    GetBuffer(nNewLength);
    if (!IsNil()) SetLength(nNewLength);
    return m_pszData;
}

void CString::FreeExtra() {
    if (IsNil() || Header()->nAllocLength == GetLength()) return;
    // The temporary starts from the shared text, so Reserve sizes its block exactly. With length
    // zero it stays at the shared text, and the move then just frees the old block.
    CString tight(m_pszData, GetLength());
    *this = static_cast<CString&&>(tight);
}

// Counts are bytes, not characters: Left(1) of the two bytes D6 D0 returns the lead byte alone.
// Mid and Right count the same way.
CString CString::Left(int nCount) const {
    if (nCount < 0) nCount = 0;
    if (nCount > GetLength()) nCount = GetLength();
    return CString(m_pszData, nCount);
}
CString CString::Mid(int iFirst) const { return Mid(iFirst, GetLength()); }
CString CString::Mid(int iFirst, int nCount) const {
    int len = GetLength();
    if (iFirst < 0) iFirst = 0;
    if (nCount < 0) nCount = 0;
    // The start is clamped before the count, so len - iFirst cannot be negative. With 5
    // characters, Mid(3, 10) returns the last two and Mid(9, 1) returns nothing.
    if (iFirst > len) iFirst = len;
    if (nCount > len - iFirst) nCount = len - iFirst;
    return CString(m_pszData + iFirst, nCount);
}
CString CString::Right(int nCount) const {
    int len = GetLength();
    if (nCount < 0) nCount = 0;
    if (nCount > len) nCount = len;
    return CString(m_pszData + len - nCount, nCount);
}

CString CString::SpanIncluding(LPCTSTR pszCharSet) const {
    const char* end = m_pszData + GetLength();
    const char* p = m_pszData;
    while (p < end) {
        int n = CharLen(p, end);
        if (!InSet(pszCharSet, p, n)) break;
        p += n;
    }
    return Left(static_cast<int>(p - m_pszData));
}
CString CString::SpanExcluding(LPCTSTR pszCharSet) const {
    int i = FindOneOf(pszCharSet);
    // No character of the set was found, so the whole text qualifies.
    return i < 0 ? *this : Left(i);
}

// Call with iStart at 0 and repeat until it becomes -1. For "a,,b" split at commas the first call
// returns "a" and sets iStart to 2; the second skips the other comma, returns "b" and sets 4; the
// third finds iStart at the end and sets -1. Runs of delimiters thus yield no empty tokens.
CString CString::Tokenize(LPCTSTR pszTokens, int& iStart) const {
    int len = GetLength();
    if (iStart < 0 || iStart >= len) {
        iStart = -1;
        return CString();
    }
    const char* end = m_pszData + len;
    const char* p = m_pszData + iStart;
    while (p < end) {
        int n = CharLen(p, end);
        if (!InSet(pszTokens, p, n)) break;
        p += n;
    }
    if (p >= end) {
        iStart = -1;
        return CString();
    }
    const char* q = p;
    while (q < end) {
        int n = CharLen(q, end);
        if (InSet(pszTokens, q, n)) break;
        q += n;
    }
    CString token(p, static_cast<int>(q - p));
    // Steps over the one delimiter that ended the token, which may be two bytes long. At the end
    // of the text there is none to skip.
    iStart = static_cast<int>(q - m_pszData) + (q < end ? CharLen(q, end) : 0);
    return token;
}

int CString::Find(TCHAR ch, int iStart) const {
    int len = GetLength();
    if (iStart < 0) iStart = 0;
    const char* end = m_pszData + len;
    for (const char* p = m_pszData + iStart; p < end;) {
        int n = CharLen(p, end);
        // Only whole single-byte characters count. In the bytes D5 5C 5C a search for the
        // backslash (5C) returns 2, because the first 5C is a trail byte. iStart must therefore be
        // a character boundary.
        if (n == 1 && *p == ch) return static_cast<int>(p - m_pszData);
        p += n;
    }
    return -1;
}

int CString::Find(LPCTSTR pszSub, int iStart) const {
    int len = GetLength();
    int sub = SafeLen(pszSub);
    if (iStart < 0) iStart = 0;
    if (iStart > len) return -1;
    const char* end = m_pszData + len;
    for (const char* p = m_pszData + iStart; p + sub <= end;) {
        // Compared only at character boundaries, so a match cannot begin in the middle of a
        // double-byte character.
        if (std::memcmp(p, pszSub, sub) == 0) return static_cast<int>(p - m_pszData);
        if (p == end) break;
        p += CharLen(p, end);
    }
    return -1;
}

// Walks from the front and remembers the last hit, because going backwards one cannot tell a trail
// byte from a single-byte character.
int CString::ReverseFind(TCHAR ch) const {
    int found = -1;
    const char* end = m_pszData + GetLength();
    for (const char* p = m_pszData; p < end;) {
        int n = CharLen(p, end);
        if (n == 1 && *p == ch) found = static_cast<int>(p - m_pszData);
        p += n;
    }
    return found;
}

int CString::FindOneOf(LPCTSTR pszCharSet) const {
    const char* end = m_pszData + GetLength();
    for (const char* p = m_pszData; p < end;) {
        int n = CharLen(p, end);
        if (InSet(pszCharSet, p, n)) return static_cast<int>(p - m_pszData);
        p += n;
    }
    return -1;
}

int CString::Replace(TCHAR chOld, TCHAR chNew) {
    int count = 0;
    char* end = m_pszData + GetLength();
    for (char* p = m_pszData; p < end;) {
        int n = CharLen(p, end);
        // One byte replaces one byte, so the length stays and the edit can be done in place.
        if (n == 1 && *p == chOld) {
            *p = chNew;  // never the shared empty text: it has no characters to visit
            ++count;
        }
        p += n;
    }
    return count;
}

// Builds the result in a separate text, so both arguments may point into this one. A null pszNew
// deletes the matches.
int CString::Replace(LPCTSTR pszOld, LPCTSTR pszNew) {
    int oldLen = SafeLen(pszOld);
    if (oldLen == 0) return 0;
    int newLen = SafeLen(pszNew);
    CString out;
    int count = 0;
    const char* end = m_pszData + GetLength();
    const char* p = m_pszData;
    const char* copied = p;
    while (p + oldLen <= end) {
        if (std::memcmp(p, pszOld, oldLen) == 0) {
            // Everything since the previous match goes over in one piece. Replacing "-" by "+" in
            // "a-b-c" appends "a", "+", "b", "+" here and the tail "c" after the loop.
            out.Append(copied, static_cast<int>(p - copied));
            out.Append(pszNew, newLen);
            // The search resumes behind the match, so "aaa" with "aa" replaced by "b" becomes "ba"
            // and counts one.
            p += oldLen;
            copied = p;
            ++count;
        } else {
            p += CharLen(p, end);
        }
    }
    if (count == 0) return 0;
    out.Append(copied, static_cast<int>(end - copied));
    *this = static_cast<CString&&>(out);
    return count;
}

int CString::Remove(TCHAR ch) {
    int len = GetLength();
    char* end = m_pszData + len;
    char* w = m_pszData;
    int removed = 0;
    for (char* p = m_pszData; p < end;) {
        int n = CharLen(p, end);
        if (n == 1 && *p == ch) {
            ++removed;
        } else {
            // w never runs ahead of p, so unread bytes are not overwritten. A two-byte character
            // moved by one byte overlaps itself, hence memmove.
            std::memmove(w, p, n);
            w += n;
        }
        p += n;
    }
    if (removed) SetLength(len - removed);
    return removed;
}

int CString::Insert(int iIndex, TCHAR ch) { return Insert(iIndex, CString(ch, 1)); }

int CString::Insert(int iIndex, LPCTSTR psz) {
    int len = GetLength();
    if (iIndex < 0) iIndex = 0;
    if (iIndex > len) iIndex = len;
    // Assembled apart from this text, so psz may point into it. An index outside the text is moved
    // to the nearer end.
    CString out(m_pszData, iIndex);
    out += psz;
    out.Append(m_pszData + iIndex, len - iIndex);
    *this = static_cast<CString&&>(out);
    return GetLength();
}

int CString::Delete(int iIndex, int nCount) {
    int len = GetLength();
    if (iIndex < 0) iIndex = 0;
    if (nCount <= 0 || iIndex >= len) return len;
    if (nCount > len - iIndex) nCount = len - iIndex;
    // Closes the gap without the terminator, which SetLength writes again. Delete(1, 2) on
    // "abcdef" moves "def" to index 1 and leaves length 4.
    std::memmove(m_pszData + iIndex, m_pszData + iIndex + nCount, len - iIndex - nCount);
    SetLength(len - nCount);
    return len - nCount;
}

namespace {
// Trimming predicate: a set of characters, or blanks when the set is null.
struct TrimSet {
    LPCTSTR set;
    bool Has(const char* p, int n) const {
        // A double-byte character is never blank, even though one of its bytes is examined nowhere
        // else.
        if (!set) return n == 1 && IsBlank(static_cast<unsigned char>(*p));
        return InSet(set, p, n);
    }
};

int LeftSpan(const char* s, int len, TrimSet t) {
    const char* end = s + len;
    const char* p = s;
    while (p < end) {
        int n = CharLen(p, end);
        if (!t.Has(p, n)) break;
        p += n;
    }
    return static_cast<int>(p - s);
}

// Start of the trailing run of set characters, walking forward so that character
// boundaries are right.
int RightKeep(const char* s, int len, TrimSet t) {
    const char* end = s + len;
    const char* runStart = nullptr;
    for (const char* p = s; p < end;) {
        int n = CharLen(p, end);
        if (t.Has(p, n)) {
            if (!runStart) runStart = p;
        } else {
            // Any other character ends the run. For "a b " the run starts at 1, is dropped at "b"
            // and starts again at 3, so 3 bytes are kept.
            runStart = nullptr;
        }
        p += n;
    }
    return runStart ? static_cast<int>(runStart - s) : len;
}
}  // namespace

CString& CString::TrimLeft(LPCTSTR pszTargets) {
    TrimSet t{pszTargets};
    int n = LeftSpan(m_pszData, GetLength(), t);
    if (n > 0) Delete(0, n);
    return *this;
}
CString& CString::TrimRight(LPCTSTR pszTargets) {
    TrimSet t{pszTargets};
    int keep = RightKeep(m_pszData, GetLength(), t);
    if (keep < GetLength()) SetLength(keep);
    return *this;
}
CString& CString::TrimLeft() { return TrimLeft(static_cast<LPCTSTR>(nullptr)); }
CString& CString::TrimRight() { return TrimRight(static_cast<LPCTSTR>(nullptr)); }
CString& CString::TrimLeft(TCHAR chTarget) {
    char set[2] = {chTarget, 0};
    // A zero target would make an empty set, so the text is returned unchanged.
    return chTarget ? TrimLeft(set) : *this;
}
CString& CString::TrimRight(TCHAR chTarget) {
    char set[2] = {chTarget, 0};
    return chTarget ? TrimRight(set) : *this;
}
// The right end goes first, so TrimLeft has fewer bytes to move.
CString& CString::Trim() { return TrimRight().TrimLeft(); }
CString& CString::Trim(TCHAR chTarget) { return TrimRight(chTarget).TrimLeft(chTarget); }
CString& CString::Trim(LPCTSTR pszTargets) { return TrimRight(pszTargets).TrimLeft(pszTargets); }

CString& CString::MakeUpper() {
    char* end = m_pszData + GetLength();
    for (char* p = m_pszData; p < end;) {
        int n = CharLen(p, end);
        // Trail bytes are skipped: the 61 in D6 61 is not the letter "a", and changing it would
        // produce another character. Only ASCII letters are affected.
        if (n == 1) *p = AsciiUpper(*p);
        p += n;
    }
    return *this;
}
CString& CString::MakeLower() {
    char* end = m_pszData + GetLength();
    for (char* p = m_pszData; p < end;) {
        int n = CharLen(p, end);
        if (n == 1) *p = AsciiLower(*p);
        p += n;
    }
    return *this;
}

int CString::Compare(LPCTSTR psz) const { return std::strcmp(m_pszData, psz ? psz : ""); }

// Compares as unsigned bytes with ASCII letters lowered, and returns exactly -1, 0 or 1. A null
// argument counts as the empty text.
int CString::CompareNoCase(LPCTSTR psz) const {
    const unsigned char* a = reinterpret_cast<const unsigned char*>(m_pszData);
    const unsigned char* b = reinterpret_cast<const unsigned char*>(psz ? psz : "");
    bool aTrail = false, bTrail = false;
    for (;; ++a, ++b) {
        unsigned char ca = *a, cb = *b;
        // A trail byte is compared as it is, so D6 41 and D6 61 stay different.
        if (!aTrail) ca = static_cast<unsigned char>(AsciiLower(static_cast<char>(ca)));
        if (!bTrail) cb = static_cast<unsigned char>(AsciiLower(static_cast<char>(cb)));
        if (ca != cb) return ca < cb ? -1 : 1;
        // Both bytes are equal at this point, so a zero ends both texts at once.
        if (ca == 0) return 0;
        // The next byte is a trail byte only if this one is a lead and not itself a trail, since
        // trail values overlap the lead range.
        aTrail = !aTrail && IsLead(*a);
        bTrail = !bTrail && IsLead(*b);
    }
}

// Both format into fresh storage first: the arguments may point into this text.
void CString::FormatV(LPCTSTR pszFormat, va_list args) {
    CString out;
    out.AppendFormatV(pszFormat, args);
    *this = static_cast<CString&&>(out);
}

void CString::AppendFormatV(LPCTSTR pszFormat, va_list args) {
    if (!pszFormat) return;
    // Most texts are short: one pass into a stack buffer, a second only for longer ones.
    char small[128];
    va_list probe;
    // Formatting uses up a va_list, so each pass works on its own copy and args stays usable.
    va_copy(probe, args);
    int n = std::vsnprintf(small, sizeof small, pszFormat, probe);
    va_end(probe);
    // A negative result is a formatting error and zero an empty result; the text stays unchanged
    // in both cases.
    if (n <= 0) return;
    if (n > INT_MAX / 2 - GetLength()) AfxYavFail("CString too long");
    // vsnprintf returns the length without the terminator: 127 characters fit in the buffer, while
    // 128 need the second pass.
    if (n < static_cast<int>(sizeof small)) {
        Append(small, n);
        return;
    }
    CString piece;
    piece.Reserve(n);
    va_list fill;
    va_copy(fill, args);
    // Goes into a separate block, so arguments pointing into this text are still intact while they
    // are read.
    std::vsnprintf(piece.m_pszData, static_cast<size_t>(n) + 1, pszFormat, fill);
    va_end(fill);
    piece.SetLength(n);
    // With nothing to append to, the finished block is taken over instead of copied.
    if (IsEmpty()) {
        *this = static_cast<CString&&>(piece);
    } else {
        Append(piece.m_pszData, n);
    }
}

void CString::Format(LPCTSTR pszFormat, ...) {
    va_list args;
    va_start(args, pszFormat);
    FormatV(pszFormat, args);
    va_end(args);
}

void CString::AppendFormat(LPCTSTR pszFormat, ...) {
    va_list args;
    va_start(args, pszFormat);
    AppendFormatV(pszFormat, args);
    va_end(args);
}

#ifdef _WIN32
BSTR CString::AllocSysString() const {
    int len = GetLength();
    // The first call only measures. The explicit length leaves the terminator out of the count,
    // and an empty text skips the call because the function rejects a zero length.
    int wide = len ? MultiByteToWideChar(CP_ACP, 0, m_pszData, len, nullptr, 0) : 0;
    // Reserves the wide characters plus a terminator. The caller owns the result and frees it with
    // SysFreeString; it is null if allocation fails.
    BSTR out = SysAllocStringLen(nullptr, static_cast<UINT>(wide));
    if (out && wide) MultiByteToWideChar(CP_ACP, 0, m_pszData, len, out, wide);
    return out;
}
#endif

// The loader receives this object to fill, and its result is passed on.
BOOL CString::LoadString(UINT nID) { return g_loader ? g_loader(nID, *this) : FALSE; }
void CString::SetStringLoader(StringLoader loader) { g_loader = loader; }

namespace {
// Treats null as the empty text. The order is that of unsigned bytes, not of a language.
int Cmp(LPCTSTR a, LPCTSTR b) { return std::strcmp(a ? a : "", b ? b : ""); }
}  // namespace

bool operator==(const CString& a, const CString& b) {
    // Texts of different length cannot be equal, so the characters are compared only when the
    // lengths agree.
    return a.GetLength() == b.GetLength() && Cmp(a, b) == 0;
}
bool operator==(const CString& a, LPCTSTR b) { return Cmp(a, b) == 0; }
bool operator==(LPCTSTR a, const CString& b) { return Cmp(a, b) == 0; }
bool operator!=(const CString& a, const CString& b) { return !(a == b); }
bool operator!=(const CString& a, LPCTSTR b) { return Cmp(a, b) != 0; }
bool operator!=(LPCTSTR a, const CString& b) { return Cmp(a, b) != 0; }
bool operator<(const CString& a, const CString& b) { return Cmp(a, b) < 0; }
bool operator<(const CString& a, LPCTSTR b) { return Cmp(a, b) < 0; }
bool operator<(LPCTSTR a, const CString& b) { return Cmp(a, b) < 0; }
bool operator>(const CString& a, const CString& b) { return Cmp(a, b) > 0; }
bool operator>(const CString& a, LPCTSTR b) { return Cmp(a, b) > 0; }
bool operator>(LPCTSTR a, const CString& b) { return Cmp(a, b) > 0; }
bool operator<=(const CString& a, const CString& b) { return Cmp(a, b) <= 0; }
bool operator<=(const CString& a, LPCTSTR b) { return Cmp(a, b) <= 0; }
bool operator<=(LPCTSTR a, const CString& b) { return Cmp(a, b) <= 0; }
bool operator>=(const CString& a, const CString& b) { return Cmp(a, b) >= 0; }
bool operator>=(const CString& a, LPCTSTR b) { return Cmp(a, b) >= 0; }
bool operator>=(LPCTSTR a, const CString& b) { return Cmp(a, b) >= 0; }

// The sum is built in a copy, so neither operand changes; the other forms follow the same pattern.
CString operator+(const CString& a, const CString& b) {
    CString r(a);
    r += b;
    return r;
}
CString operator+(const CString& a, LPCTSTR b) {
    CString r(a);
    r += b;
    return r;
}
CString operator+(LPCTSTR a, const CString& b) {
    CString r(a);
    r += b;
    return r;
}
CString operator+(const CString& a, TCHAR b) {
    CString r(a);
    r += b;
    return r;
}
CString operator+(TCHAR a, const CString& b) {
    CString r(a, 1);
    r += b;
    return r;
}
