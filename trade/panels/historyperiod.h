#pragma once
// Dates of the history queries: the periods of the period dialog and the ranges of the history
// page's commands, all in local time.
#include <ctime>
#include <string>

namespace trade {

struct SLocalDate {
    int year = 0, month = 0, day = 0;  // month 1-12
    bool operator==(const SLocalDate& o) const {
        return year == o.year && month == o.month && day == o.day;
    }
};

SLocalDate LocalDateOf(std::time_t t);
// "%04d-%02d-%02d", as the history requests carry dates.
std::string FormatQueryDate(const SLocalDate& d);

// The period dialog's items: 0..6 the texts 1156-1162 (today, three days, this week, this
// month, three months, six months, today), 7 the custom period.
enum { PERIOD_CUSTOM = 7, PERIOD_COUNT = 8 };

// The from-date a period item sets when now is the current time; false for the custom item,
// which leaves the dates alone.
bool PeriodStartDate(int item, std::time_t now, SLocalDate& from);

// The history page's range commands.
enum HISTORY_RANGE { RANGE_ALL, RANGE_THIS_MONTH, RANGE_THREE_MONTHS };
SLocalDate RangeStartDate(HISTORY_RANGE range, std::time_t now);

// The first day of the month `back` months before the month of d.
SLocalDate MonthsBack(const SLocalDate& d, int back);

}  // namespace trade
