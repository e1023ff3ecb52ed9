/*
 * Formats quote values by splitting packed decimal numbers with division and remainder, checking
 * the fields and printing them. The two date functions share DaysInMonth for their range checks
 * and return an empty text for a bad field, while the shorter helpers print what they are given.
 * RankOrder stands apart and replaces a list of positions by their ranks in place.
 */
#include "quoteformat.h"

CString FormatPriceDecimals(double value, int decimals) {
    static const char* const kFormats[] = {"%.f", "%.1f", "%.2f", "%.3f", "%.4f", "%.5f", "%.6f"};
    CString text;
    // The index is the decimal count itself; anything outside 1 to 6 falls back to entry 0, so
    // 12.7 with 7 decimals prints as "13".
    text.Format(kFormats[(decimals >= 1 && decimals <= 6) ? decimals : 0], value);
    return text;
}

int DaysInMonth(int year, int month) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Month 0 or 13 gives 0 days, so a caller's check of day against this result fails for any day
    // from 1 up.
    if (month < 1 || month > 12) return 0;
    if (month == 2 && ((year % 4 == 0 && year % 100 != 0) || year % 400 == 0)) return 29;
    return kDays[month - 1];
}

CString FormatTwoDigits(int n) {
    CString text;
    text.Format(n > 9 ? "%d" : "0%d", n);
    return text;
}

CString FormatHourMinute(int value) {
    // The size of the number decides the form: 930 gives "09:30", 93015 gives "09:30:15" and 3000
    // gives "00:30:00".
    if (value <= 2400) return FormatTwoDigits(value / 100) + ":" + FormatTwoDigits(value % 100);
    return FormatTwoDigits(value / 10000) + ":" + FormatTwoDigits(value / 100 % 100) + ":" + FormatTwoDigits(value % 100);
}

namespace {
// Sunday 0 .. Saturday 6 (Sakamoto's method).
int Weekday(int y, int m, int d) {
    static const int t[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    // January and February count to the year before, which puts the leap day at the year's end.
    // For 2000/01/01 the sum is 1999 + 499 - 19 + 4 + 0 + 1 = 2484, remainder 6, a Saturday.
    if (m < 3) y -= 1;
    return (y + y / 4 - y / 100 + y / 400 + t[m - 1] + d) % 7;
}
}  // namespace

CString FormatQuoteTime(int key, int period) {
    CString text;
    if (period <= 100) {
        int month = key / 1000000, day = key % 1000000 / 10000, hour = key % 10000 / 100, minute = key % 100;
        // The key has no year, so the day is checked against a leap year; otherwise 2290930,
        // "02/29 09:30", would come out empty.
        if (month < 1 || month > 12 || day < 1 || day > DaysInMonth(2016, month) || hour < 0 || hour > 23 || minute < 0 ||
            minute > 59)
            return text;
        text.Format("%02d/%02d %02d:%02d", month, day, hour, minute);
        return text;
    }
    int year = key / 10000, month = key % 10000 / 100, day = key % 100;
    if (year < 1900 || month < 1 || month > 12) return text;
    // Must come before the range check, which rejects day 0: 20000200 becomes the 29th of
    // February.
    if (day == 0) day = DaysInMonth(year, month);
    if (day < 1 || day > DaysInMonth(year, month)) return text;
    static const char* const kWeekdays[] = {"日", "一", "二", "三", "四", "五", "六"};
    text.Format("%04d/%02d/%02d/%s", year, month, day, kWeekdays[Weekday(year, month, day)]);
    return text;
}

CString FormatDateTime(int64_t value, int form) {
    CString text;
    // Below this the year would be 0; zero and negative values also leave here, so the fields that
    // follow are never negative.
    if (value < 10000000000LL) return text;
    int year = static_cast<int>(value / 10000000000LL);
    int month = static_cast<int>(value % 10000000000LL / 100000000);
    int day = static_cast<int>(value % 100000000 / 1000000);
    int hour = static_cast<int>(value % 1000000 / 10000);
    int minute = static_cast<int>(value % 10000 / 100);
    int second = static_cast<int>(value % 100);
    // Day 0 means the first of the month here, unlike FormatQuoteTime, where it means the last.
    if (day == 0) day = 1;
    // No form prints the seconds; they only take part in the range check.
    if (second == 0) second = 1;
    if (year < 1900 || year > 9999 || month < 1 || month > 12 || day > DaysInMonth(year, month) || hour > 23 ||
        minute > 59 || second > 59)
        return text;
    switch (form) {
    case 2: text.Format("%04d/%02d/%02d %02d:%02d", year, month, day, hour, minute); break;
    case 1: text.Format("%04d/%02d/%02d", year, month, day); break;
    case 0: text.Format("%02d:%02d", hour, minute); break;
    default: break;
    }
    return text;
}

void RankOrder(std::vector<int>& values) {
    // Ranks overwrite values as they are found, so the comparisons need the untouched copy. For
    // {30, 10, 100, 10} the result is {2, 0, 3, 1}.
    std::vector<int> copy = values;
    std::vector<bool> taken(values.size(), false);
    for (size_t rank = 0; rank < values.size(); ++rank) {
        // The first smallest usable value; once none is left, the unusable ones in order.
        size_t best = values.size();
        for (size_t j = 0; j < copy.size(); ++j) {
            if (taken[j] || copy[j] >= 100 || copy[j] == -1) continue;
            // The strict comparison keeps the earlier of two equal values. A best equal to the
            // size means that none is found yet.
            if (best == values.size() || copy[j] < copy[best]) best = j;
        }
        if (best == values.size())
            for (size_t j = 0; j < copy.size() && best == values.size(); ++j)
                if (!taken[j]) best = j;
        // Fewer than size entries are taken at this point, so one of the two searches has found an
        // index and best is in range.
        taken[best] = true;
        values[best] = static_cast<int>(rank);
    }
}
