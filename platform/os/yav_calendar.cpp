/*
 * Turns 64-bit epoch seconds into a CalendarTime, local or UTC, by way of struct tm; when the time
 * conversion fails, out is left untouched.
 */
#include "yav_os.h"

#include <ctime>

namespace yavos {

// Shifts tm's offsets to calendar numbers: tm_year 200 becomes 2100, tm_mon 0 becomes 1. Weekday
// keeps tm's 0 for Sunday. Returns true so callers can chain it with &&.
static bool FromTm(const struct tm& t, CalendarTime* out) {
    out->year = t.tm_year + 1900;
    out->month = t.tm_mon + 1;
    out->day = t.tm_mday;
    out->hour = t.tm_hour;
    out->minute = t.tm_min;
    out->second = t.tm_sec;
    out->weekday = t.tm_wday;
    return true;
}

bool LocalCalendar(int64_t seconds, CalendarTime* out) {
    struct tm t;
    return LocalTime(seconds, &t) && FromTm(t, out);
}

bool UtcCalendar(int64_t seconds, CalendarTime* out) {
    struct tm t;
    return UtcTime(seconds, &t) && FromTm(t, out);
}

}  // namespace yavos
