/*
 * Turns prices, packed decimal keys and epoch seconds into the strings the chart paints. Keys are
 * taken apart with / and %, so 20240315 yields 2024, 3 and 15. The weekday text, the week test and
 * PreviousDay all go through the day count of DaysFromCivil and so do not depend on the time zone,
 * while FormatClock and LocalDateTime use the C library's local time. No function keeps state
 * between calls.
 */
#include "chart_format.h"

#include <climits>
#include <cstdio>
#include <ctime>
#include <utility>

std::string DecimalFormat(int decimals) {
    char fmt[16];
    // The clamp to 20 keeps the result within fmt: the longest is "%.20f".
    std::snprintf(fmt, sizeof fmt, "%%.%df", decimals < 0 ? 0 : (decimals > 20 ? 20 : decimals));
    return fmt;
}

std::string FormatFloat(double value, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, DecimalFormat(decimals).c_str(), value);
    return buf;
}

std::string FormatHourMinute(int time) {
    char buf[32];
    // 930 gives 09:30 and 93015 gives 09:30:15.
    if (time <= 2400)
        std::snprintf(buf, sizeof buf, "%02d:%02d", time / 100, time % 100);
    else
        std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", time / 10000, time / 100 % 100, time % 100);
    return buf;
}

namespace {
// Days since 1970-01-01 of a civil date (proleptic Gregorian).
long long DaysFromCivil(int y, unsigned m, unsigned d) {
    // The year is counted from March, which puts the leap day last; January and February belong to
    // the year before.
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 is the day count from 1 March of year 0 to 1970-01-01.
    return era * 146097 + static_cast<long long>(doe) - 719468;
}
// Day 0 was a Thursday: 11 % 7 = 4. Adding 11 rather than 4 keeps the sum positive for days before
// 1970.
int Weekday(long long days) { return static_cast<int>(((days % 7) + 11) % 7); }  // 0 Sunday
bool ValidDay(unsigned key) {
    unsigned m = key / 100 % 100, d = key % 100;
    return m >= 1 && m <= 12 && d >= 1 && d <= 31;
}
}  // namespace

std::string FormatQuoteTime(unsigned key, int period) {
    key &= 0x7FFFFFFFu;
    char buf[48];
    if (period <= 100) {
        unsigned mon = key / 1000000, day = key / 10000 % 100;
        if (mon < 1 || mon > 12 || day < 1 || day > 31) return "";
        std::snprintf(buf, sizeof buf, "%02u/%02u %02u:%02u", mon, day, key / 100 % 100, key % 100);
        return buf;
    }
    if (!ValidDay(key)) return "";
    static const char* const kDays[] = {"日", "一", "二", "三", "四", "五", "六"};
    int y = static_cast<int>(key / 10000);
    std::snprintf(buf, sizeof buf, "%04d/%02u/%02u/%s", y, key / 100 % 100, key % 100,
                  kDays[Weekday(DaysFromCivil(y, key / 100 % 100, key % 100))]);
    return buf;
}

bool IsSameWeek(unsigned key1, unsigned key2) {
    if (!ValidDay(key1) || !ValidDay(key2)) return false;
    long long a = DaysFromCivil(static_cast<int>(key1 / 10000), key1 / 100 % 100, key1 % 100);
    long long b = DaysFromCivil(static_cast<int>(key2 / 10000), key2 / 100 % 100, key2 % 100);
    if (a > b) std::swap(a, b);
    // Friday to the next Monday is only 3 days, but the weekday falls from 5 to 1, so the answer
    // is false. Sunday opens the week.
    return (b - a) * 86400 < 604800 && Weekday(b) >= Weekday(a);
}

std::string FormatMinuteOfDay(int minute) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d", minute / 60, minute % 60);
    return buf;
}

std::string FormatClock(long long seconds) {
    time_t t = static_cast<time_t>(seconds);
    struct tm tmv;
#ifdef _WIN32
    if (localtime_s(&tmv, &t) != 0) return "00:00:00";
#else
    if (!localtime_r(&t, &tmv)) return "00:00:00";
#endif
    char buf[16];
    std::strftime(buf, sizeof buf, "%H:%M:%S", &tmv);
    return buf;
}

void LocalDateTime(long long seconds, int* date, int* time) {
    *date = 0;
    *time = 0;
    time_t t = static_cast<time_t>(seconds);
    struct tm tmv;
#ifdef _WIN32
    if (localtime_s(&tmv, &t) != 0) return;
#else
    if (!localtime_r(&t, &tmv)) return;
#endif
    // Dates beyond four-digit years are no quote's: they stay 0.
    if (tmv.tm_year < -1899 || tmv.tm_year > 8099) return;
    *date = (tmv.tm_year + 1900) * 10000 + (tmv.tm_mon + 1) * 100 + tmv.tm_mday;
    *time = tmv.tm_hour * 10000 + tmv.tm_min * 100 + tmv.tm_sec;
}

int PreviousDay(int date) {
    int y = date / 10000;
    unsigned m = date / 100 % 100, d = date % 100;
    // An impossible month or day has no calendar predecessor, so the number itself is lowered,
    // except at INT_MIN, where that would overflow.
    if (m < 1 || m > 12 || d < 1 || d > 31) return date > INT_MIN ? date - 1 : date;
    long long days = DaysFromCivil(y, m, d) - 1;
    // civil from days
    days += 719468;
    // Subtracting 146096 makes the division round down for negative day counts.
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(days - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned dd = doy - (153 * mp + 2) / 5 + 1;
    const unsigned mm = mp < 10 ? mp + 3 : mp - 9;
    // Undoes the March-based year: 20240301 comes back as 20240229, 20240101 as 20231231.
    const long long yy = static_cast<long long>(yoe) + era * 400 + (mm <= 2);
    return static_cast<int>(yy * 10000 + mm * 100 + dd);
}
