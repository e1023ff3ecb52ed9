// COleDateTime: a local date and time kept as the OLE DATE (days since 30 December 1899),
// as the date-time pickers of the trading dialogs exchange it.
#pragma once
#include "afx_core.h"

// Does date arithmetic on doubles that count days, with the time of day as the fraction.
// Subtracting two COleDateTime values gives a COleDateTimeSpan, and adding or subtracting a span
// gives a new date. The status sits beside the number and takes no part in comparisons or
// arithmetic, so code that may hold an invalid or null date looks at GetStatus first.
class COleDateTimeSpan {
public:
    COleDateTimeSpan() {}
    explicit COleDateTimeSpan(double dblSpanSrc) : m_span(dblSpanSrc) {}
    // The divisors are the hours, minutes and seconds in a day, written as doubles so that the
    // division keeps its fraction: 1 day and 12 hours gives 1 + 12 / 24.0 = 1.5.
    COleDateTimeSpan(long lDays, int nHours, int nMins, int nSecs)
        : m_span(lDays + nHours / 24.0 + nMins / 1440.0 + nSecs / 86400.0) {}
    double GetTotalDays() const { return m_span; }
    // A span of 1.5 days gives 1.5 * 86400 = 129600 seconds.
    double GetTotalSeconds() const { return m_span * 86400.0; }
    double m_span = 0;
};

class COleDateTime {
public:
    enum DateTimeStatus { valid = 0, invalid = 1, null = 2 };

    COleDateTime() {}
    explicit COleDateTime(DATE dtSrc) : m_dt(dtSrc) {}
    // A constructor cannot pass on the result of SetDateTime; call that method directly when the
    // result is needed.
    COleDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec) { SetDateTime(nYear, nMonth, nDay, nHour, nMin, nSec); }
    explicit COleDateTime(const SYSTEMTIME& st) { *this = st; }
    COleDateTime& operator=(const SYSTEMTIME& st);
    static COleDateTime GetCurrentTime();

    int SetDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec);
    // Sets midnight, so a time of day held before is lost.
    int SetDate(int nYear, int nMonth, int nDay) { return SetDateTime(nYear, nMonth, nDay, 0, 0, 0); }
    // TRUE when valid; the fields of an invalid value are left as they were.
    BOOL GetAsSystemTime(SYSTEMTIME& st) const;
    DateTimeStatus GetStatus() const { return m_status; }
    void SetStatus(DateTimeStatus status) { m_status = status; }
    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    int GetDayOfWeek() const; // 1 = Sunday
    // strftime-style format; empty when the value is invalid.
    CString Format(LPCSTR lpszFormat = "%Y-%m-%d %H:%M:%S") const;

    bool operator==(const COleDateTime& o) const { return m_dt == o.m_dt; }
    bool operator!=(const COleDateTime& o) const { return m_dt != o.m_dt; }
    bool operator<(const COleDateTime& o) const { return m_dt < o.m_dt; }
    bool operator>(const COleDateTime& o) const { return m_dt > o.m_dt; }
    bool operator<=(const COleDateTime& o) const { return m_dt <= o.m_dt; }
    bool operator>=(const COleDateTime& o) const { return m_dt >= o.m_dt; }
    COleDateTime operator+(const COleDateTimeSpan& s) const { return COleDateTime(m_dt + s.m_span); }
    COleDateTime operator-(const COleDateTimeSpan& s) const { return COleDateTime(m_dt - s.m_span); }
    COleDateTimeSpan operator-(const COleDateTime& o) const { return COleDateTimeSpan(m_dt - o.m_dt); }
    operator DATE() const { return m_dt; }

    // Zero is itself a date, so a default-constructed object is a valid midnight of 30 December
    // 1899 and not a null date.
    DATE m_dt = 0;
    DateTimeStatus m_status = valid;
};

class CDataExchange;
void DDX_DateTimeCtrl(CDataExchange* pDX, int nIDC, COleDateTime& value);
