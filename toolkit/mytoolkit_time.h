// Time in the toolkit: the monotonic clock that every duration is measured on, and the
// wall clock with its texts for logs, files and the sending time of trade requests.
#pragma once

#include <cstdint>
#include <string>

#include "mytoolkit_lock.h"

// A reading of the monotonic clock. The milliseconds are not normalised: after a wrap of the
// tick counter they may exceed 999, which HMElapsedMs accounts for.
struct SHMTime {
    int64_t seconds;
    uint16_t millis;
};

// Milliseconds from 'from' to 'to': the low 32 bits of the seconds differenced, times 1000,
// plus the difference of the milliseconds, all in wrapping 32-bit arithmetic.
inline int32_t HMElapsedMs(const SHMTime& from, const SHMTime& to) {
    uint32_t ds = static_cast<uint32_t>(to.seconds) - static_cast<uint32_t>(from.seconds);
    uint32_t dm = static_cast<uint32_t>(to.millis) - static_cast<uint32_t>(from.millis);
    return static_cast<int32_t>(ds * 1000u + dm);
}

// 1 when the time is not all zeros.
inline int IsTimeSet(const SHMTime& t) { return (t.seconds != 0 || t.millis != 0) ? 1 : 0; }

// Turns the wrapping 32-bit millisecond tick counter into a clock that never goes back.
class CMonotonicClock {
public:
    using TickSource = uint32_t (*)();
    explicit CMonotonicClock(TickSource ticks = yavos::TickCount32) : ticks_(ticks) {}
    SHMTime Now();

private:
    TickSource ticks_;
    CMyLock lock_;
    bool haveLast_ = false;
    SHMTime last_{0, 0};
};

// The process-wide monotonic clock on the OS tick counter.
SHMTime GetMonotonicTime();

struct SWallTimeMs {
    int64_t seconds;  // since 1970, UTC
    int32_t millis;
};

SWallTimeMs GetWallTimeMs();

// Local calendar fields of a time; weekday 1-7 with Sunday as 7. Null outputs are skipped;
// nothing is written when the time cannot be converted.
void BreakDownLocalTime(int64_t seconds, int* year, int* month, int* day, int* hour, int* minute,
                        int* second, int* weekday);

// The local time of a wall-clock value in one of the numbered formats (1-7; others give the
// full date and time with milliseconds).
std::string FormatTime(const SWallTimeMs& t, int code);

// The current UTC time as "YYYYMMDD-HH:MM:SS.mmm".
std::string GetUtcTimestamp();
std::string FormatUtcTimestamp(const SWallTimeMs& t);
