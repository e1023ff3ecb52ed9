/*
 * Turns tick and wall-clock readings into pairs of seconds and milliseconds, and renders
 * wall-clock times as local or UTC text. The monotonic clock remembers its last result under a
 * lock and moves each new reading forward until it is no earlier. The text functions keep no
 * state; when the calendar conversion fails they print zeros, while BreakDownLocalTime leaves its
 * outputs untouched.
 */
#include "mytoolkit_time.h"

#include <cstdio>

SHMTime CMonotonicClock::Now() {
    // The lock covers the tick read as well. Otherwise a thread could read an older tick, enter
    // after a newer one was stored, and have its reading mistaken for a wrap.
    CHMAutoLock guard(&lock_);
    uint32_t ticks = ticks_();
    SHMTime t{static_cast<int64_t>(ticks / 1000u), static_cast<uint16_t>(ticks % 1000u)};
    if (!haveLast_) {
        last_ = t;
        haveLast_ = true;
    }
    // Each wrap of the 32-bit counter moves the reading back by 2^32 ms; bring it forward
    // until it is no earlier than what was last handed out.
    while (t.seconds < last_.seconds || (t.seconds == last_.seconds && t.millis < last_.millis)) {
        t.seconds += 4294967;
        t.millis = static_cast<uint16_t>(t.millis + 295);
    }
    // The adjusted reading is kept, not the raw one, so after several wraps a raw reading may go
    // round the loop more than once.
    last_ = t;
    return t;
}

SHMTime GetMonotonicTime() {
    // One instance for all callers, because the guarantee of never going back rests on the shared
    // last_.
    static CMonotonicClock clock;
    return clock.Now();
}

SWallTimeMs GetWallTimeMs() {
    SWallTimeMs t;
    int ms = 0;
    yavos::WallClockNow(&t.seconds, &ms);
    t.millis = ms;
    return t;
}

void BreakDownLocalTime(int64_t seconds, int* year, int* month, int* day, int* hour, int* minute,
                        int* second, int* weekday) {
    yavos::CalendarTime c;
    if (!yavos::LocalCalendar(seconds, &c)) return;
    if (year) *year = c.year;
    if (month) *month = c.month;
    if (day) *day = c.day;
    if (hour) *hour = c.hour;
    if (minute) *minute = c.minute;
    if (second) *second = c.second;
    // The calendar's Sunday, 0, becomes 7; Monday to Saturday keep 1 to 6.
    if (weekday) *weekday = c.weekday == 0 ? 7 : c.weekday;
}

std::string FormatTime(const SWallTimeMs& t, int code) {
    yavos::CalendarTime c{};
    int ms = t.millis;
    if (!yavos::LocalCalendar(t.seconds, &c)) {
        // Cleared again in case the failed call filled some fields; the default format then gives
        // 0000-00-00 00:00:00.000.
        c = yavos::CalendarTime{};
        ms = 0;
    }
    char buf[64];
    // For 5 March 2024, 07:08:09.010, code 4 gives 20240305070809010 and code 7 gives 070809.
    switch (code) {
    case 1:
        snprintf(buf, sizeof buf, "%04d%02d%02d %02d:%02d:%02d", c.year, c.month, c.day, c.hour, c.minute, c.second);
        break;
    case 2:
        snprintf(buf, sizeof buf, "%04d-%02d-%02d", c.year, c.month, c.day);
        break;
    case 3:
        snprintf(buf, sizeof buf, "%02d:%02d:%02d", c.hour, c.minute, c.second);
        break;
    case 4:
        snprintf(buf, sizeof buf, "%04d%02d%02d%02d%02d%02d%03d", c.year, c.month, c.day, c.hour, c.minute, c.second, ms);
        break;
    case 5:
        snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", c.year, c.month, c.day, c.hour, c.minute, c.second);
        break;
    case 6:
        snprintf(buf, sizeof buf, "%04d%02d%02d", c.year, c.month, c.day);
        break;
    case 7:
        snprintf(buf, sizeof buf, "%02d%02d%02d", c.hour, c.minute, c.second);
        break;
    default:
        snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d.%03d", c.year, c.month, c.day, c.hour, c.minute,
                 c.second, ms);
        break;
    }
    return buf;
}

std::string FormatUtcTimestamp(const SWallTimeMs& t) {
    yavos::CalendarTime c{};
    int ms = t.millis;
    if (!yavos::UtcCalendar(t.seconds, &c)) {
        c = yavos::CalendarTime{};
        ms = 0;
    }
    char buf[48];
    snprintf(buf, sizeof buf, "%04d%02d%02d-%02d:%02d:%02d.%03d", c.year, c.month, c.day, c.hour, c.minute, c.second,
             ms);
    return buf;
}

std::string GetUtcTimestamp() { return FormatUtcTimestamp(GetWallTimeMs()); }
