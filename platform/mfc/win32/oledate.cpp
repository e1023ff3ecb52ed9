// COleDateTime conversions through the system's variant-time functions.
#include "afxwin.h"
#include "afx_oledate.h"

#include <oleauto.h>

#include <ctime>

COleDateTime& COleDateTime::operator=(const SYSTEMTIME& st) {
    SYSTEMTIME copy = st;
    // The value is kept to whole seconds. If the conversion fails, the status is invalid and m_dt
    // is not to be used.
    copy.wMilliseconds = 0;
    m_status = ::SystemTimeToVariantTime(&copy, &m_dt) ? valid : invalid;
    return *this;
}

COleDateTime COleDateTime::GetCurrentTime() {
    SYSTEMTIME st;
    ::GetLocalTime(&st);
    return COleDateTime(st);
}

int COleDateTime::SetDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec) {
    // The years are those a variant date can hold. A day up to 31 passes for every month here; the
    // round trip below catches the short months.
    bool inRange = nYear >= 100 && nYear <= 9999 && nMonth >= 1 && nMonth <= 12 && nDay >= 1 && nDay <= 31 && nHour >= 0 &&
                   nHour < 24 && nMin >= 0 && nMin < 60 && nSec >= 0 && nSec < 60;
    SYSTEMTIME st {};
    st.wYear = (WORD)nYear;
    st.wMonth = (WORD)nMonth;
    st.wDay = (WORD)nDay;
    st.wHour = (WORD)nHour;
    st.wMinute = (WORD)nMin;
    st.wSecond = (WORD)nSec;
    DATE d = 0;
    // The variant functions roll over days past a month's end: reject them instead.
    SYSTEMTIME back {};
    // For 31 April the conversion yields 1 May, so the day comes back as 1 instead of 31 and the
    // date is refused. The range test comes first, so values cut short by the WORD casts are never
    // converted.
    bool ok = inRange && ::SystemTimeToVariantTime(&st, &d) && ::VariantTimeToSystemTime(d, &back) && back.wDay == st.wDay &&
              back.wMonth == st.wMonth;
    // A refused date leaves the old m_dt in place but marks it invalid; the result is 0 for
    // success and 1 for failure.
    if (ok) m_dt = d;
    m_status = ok ? valid : invalid;
    return ok ? 0 : 1;
}

BOOL COleDateTime::GetAsSystemTime(SYSTEMTIME& st) const {
    if (m_status != valid) return FALSE;
    return ::VariantTimeToSystemTime(m_dt, &st);
}

static SYSTEMTIME Fields(const COleDateTime& t) {
    SYSTEMTIME st {};
    // A null or invalid date leaves the fields zero, so the getters report 0 rather than fail.
    t.GetAsSystemTime(st);
    return st;
}

int COleDateTime::GetYear() const { return Fields(*this).wYear; }
int COleDateTime::GetMonth() const { return Fields(*this).wMonth; }
int COleDateTime::GetDay() const { return Fields(*this).wDay; }
int COleDateTime::GetHour() const { return Fields(*this).wHour; }
int COleDateTime::GetMinute() const { return Fields(*this).wMinute; }
int COleDateTime::GetSecond() const { return Fields(*this).wSecond; }
// SYSTEMTIME counts from Sunday as 0; here Sunday is 1 and Saturday 7.
int COleDateTime::GetDayOfWeek() const { return Fields(*this).wDayOfWeek + 1; }

CString COleDateTime::Format(LPCSTR lpszFormat) const {
    SYSTEMTIME st {};
    if (!GetAsSystemTime(st)) return CString();
    struct tm tmv {};
    // The C library counts years from 1900 and months from 0: March 2024 becomes 124 and 2.
    tmv.tm_year = st.wYear - 1900;
    tmv.tm_mon = st.wMonth - 1;
    tmv.tm_mday = st.wDay;
    tmv.tm_hour = st.wHour;
    tmv.tm_min = st.wMinute;
    tmv.tm_sec = st.wSecond;
    tmv.tm_wday = st.wDayOfWeek;
    tmv.tm_isdst = -1;
    char buf[256];
    size_t n = strftime(buf, sizeof buf, lpszFormat, &tmv);
    // A result that does not fit makes strftime return 0 with the buffer undefined; ending it here
    // turns that into an empty string.
    buf[n] = 0;
    return CString(buf);
}

void DDX_DateTimeCtrl(CDataExchange* pDX, int nIDC, COleDateTime& value) {
    if (pDX->m_bFailed) return;
    HWND h = pDX->PrepareCtrl(nIDC);
    SYSTEMTIME st {};
    if (pDX->m_bSaveAndValidate) {
        // A control showing no date makes the value null. In the other direction, a value that is
        // not valid leaves the control as it is.
        if (::SendMessageA(h, DTM_GETSYSTEMTIME, 0, (LPARAM)&st) == GDT_VALID) value = st;
        else value.SetStatus(COleDateTime::null);
    } else if (value.GetAsSystemTime(st)) {
        ::SendMessageA(h, DTM_SETSYSTEMTIME, GDT_VALID, (LPARAM)&st);
    }
}
