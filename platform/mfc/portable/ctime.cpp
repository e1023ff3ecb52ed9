/*
 * Converts between a count of seconds held in m_time and calendar fields, in local time or UTC.
 * Construction from fields goes through mktime, and the getters and formatters go back through
 * GetLocalTm or GetGmtTm. A failed conversion shows up as null, which the callers turn into FALSE,
 * 0 or an empty text.
 */
#include "afxtime.h"

#include <cstring>

#include "yav_os.h"

CTime::CTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST) {
    struct tm t;
    std::memset(&t, 0, sizeof t);
    t.tm_year = nYear - 1900;
    t.tm_mon = nMonth - 1;
    t.tm_mday = nDay;
    t.tm_hour = nHour;
    t.tm_min = nMin;
    t.tm_sec = nSec;
    t.tm_isdst = nDST;
    // Reads the fields as local time and normalises those out of range, so month 13 becomes
    // January of the next year. A negative nDST lets the library decide about summer time.
    time_t v = std::mktime(&t);
    m_time = v == (time_t)-1 ? -1 : static_cast<int64_t>(v);
}

#ifdef _WIN32
CTime::CTime(const SYSTEMTIME& st, int nDST)
    : CTime(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond, nDST) {}

BOOL CTime::GetAsSystemTime(SYSTEMTIME& st) const {
    struct tm t;
    // On failure st is left untouched.
    if (!GetLocalTm(&t)) return FALSE;
    st.wYear = static_cast<WORD>(t.tm_year + 1900);
    st.wMonth = static_cast<WORD>(t.tm_mon + 1);
    st.wDayOfWeek = static_cast<WORD>(t.tm_wday);
    st.wDay = static_cast<WORD>(t.tm_mday);
    st.wHour = static_cast<WORD>(t.tm_hour);
    st.wMinute = static_cast<WORD>(t.tm_min);
    st.wSecond = static_cast<WORD>(t.tm_sec);
    st.wMilliseconds = 0;
    return TRUE;
}
#endif

CTime CTime::GetCurrentTime() { return CTime(static_cast<int64_t>(std::time(nullptr))); }

struct tm* CTime::GetLocalTm(struct tm* ptm) const {
    return ptm && yavos::LocalTime(m_time, ptm) ? ptm : nullptr;
}
struct tm* CTime::GetGmtTm(struct tm* ptm) const {
    return ptm && yavos::UtcTime(m_time, ptm) ? ptm : nullptr;
}

// The offset is added only after a successful conversion, so a failure gives plain 0. A tm_year of
// 124 with 1900 added gives 2024.
int CTime::Field(int tm::*field, int add) const {
    struct tm t;
    return GetLocalTm(&t) ? t.*field + add : 0;
}
int CTime::GetYear() const { return Field(&tm::tm_year, 1900); }
int CTime::GetMonth() const { return Field(&tm::tm_mon, 1); }
int CTime::GetDay() const { return Field(&tm::tm_mday, 0); }
int CTime::GetHour() const { return Field(&tm::tm_hour, 0); }
int CTime::GetMinute() const { return Field(&tm::tm_min, 0); }
int CTime::GetSecond() const { return Field(&tm::tm_sec, 0); }
// tm_wday counts from Sunday as 0, so Sunday is 1 here and Saturday 7.
int CTime::GetDayOfWeek() const { return Field(&tm::tm_wday, 1); }

namespace {
CString FormatTm(const struct tm* t, LPCTSTR fmt) {
    if (!t || !fmt || !*fmt) return CString();
    // strftime gives 0 both for "too small" and for an empty result: grow a few times.
    for (size_t size = 128; size <= 65536; size *= 4) {
        CString out;
        char* buf = out.GetBuffer(static_cast<int>(size));
        size_t n = std::strftime(buf, size, fmt, t);
        if (n > 0) {
            // Passing the count from strftime avoids a search for the terminator.
            out.ReleaseBuffer(static_cast<int>(n));
            return out;
        }
    }
    return CString();
}
}  // namespace

CString CTime::Format(LPCTSTR pszFormat) const {
    struct tm t;
    return FormatTm(GetLocalTm(&t), pszFormat);
}
CString CTime::FormatGmt(LPCTSTR pszFormat) const {
    struct tm t;
    return FormatTm(GetGmtTm(&t), pszFormat);
}
