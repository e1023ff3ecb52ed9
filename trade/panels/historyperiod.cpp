/*
 * Turns a moment into local calendar dates and derives the start dates of history queries from
 * them. The caller passes the current time in, so a result depends only on the arguments and the
 * local time zone.
 */
#include "historyperiod.h"

#include <cstdio>

namespace trade {

namespace {

std::tm LocalTm(std::time_t t) {
    std::tm tm{};
#ifdef _WIN32
    // The two platform functions take their arguments in opposite order; both fill the caller's tm
    // instead of a shared one.
    localtime_s(&tm, &t);
#else
    localtime_r(&t, &tm);
#endif
    return tm;
}

}  // namespace

SLocalDate LocalDateOf(std::time_t t) {
    const std::tm tm = LocalTm(t);
    return SLocalDate{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}

std::string FormatQueryDate(const SLocalDate& d) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.year, d.month, d.day);
    return buf;
}

SLocalDate MonthsBack(const SLocalDate& d, int back) {
    int m = d.month - back, y = d.year;
    // January 2024 going back 2 gives month -1, which becomes 11 of 2023. The day is always 1, so
    // no month is too short for it.
    while (m < 1) {
        m += 12;
        --y;
    }
    return SLocalDate{y, m, 1};
}

namespace {

// Local noon of a date and a day count back from it: days move by calendar, never by a fixed
// number of seconds across a clock change.
SLocalDate DaysBack(std::time_t now, int days) {
    std::tm tm = LocalTm(now);
    // mktime accepts a day below 1 and carries it into the month before: 2 May less 4 days is day
    // -2, which becomes 28 April.
    tm.tm_mday -= days;
    tm.tm_hour = 12;
    tm.tm_min = tm.tm_sec = 0;
    tm.tm_isdst = -1;
    return LocalDateOf(std::mktime(&tm));
}

int Weekday(std::time_t now) { return LocalTm(now).tm_wday; }  // Sunday 0

}  // namespace

bool PeriodStartDate(int item, std::time_t now, SLocalDate& from) {
    const SLocalDate today = LocalDateOf(now);
    switch (item) {
    case 0:
    case 6: from = today; return true;
    case 1: from = LocalDateOf(now - 259200); return true;
    case 2: {
        const int wd = Weekday(now);
        from = DaysBack(now, wd == 0 ? 0 : wd - 1);
        return true;
    }
    case 3: from = MonthsBack(today, 0); return true;
    // The current month counts as one, so three months reach back 2 and six reach back 5.
    case 4: from = MonthsBack(today, 2); return true;
    case 5: from = MonthsBack(today, 5); return true;
    default: return false;
    }
}

SLocalDate RangeStartDate(HISTORY_RANGE range, std::time_t now) {
    const SLocalDate today = LocalDateOf(now);
    switch (range) {
    case RANGE_THIS_MONTH: return MonthsBack(today, 0);
    case RANGE_THREE_MONTHS: return MonthsBack(today, 2);
    case RANGE_ALL:
    default: return SLocalDate{2000, 1, 1};
    }
}

}  // namespace trade
