// The thin OS layer of the portable core: threads, re-entrant critical sections, auto-reset
// events, the 32-bit millisecond tick counter and sleeping. Everything else in the portable
// code is written against this header and never branches on the operating system.
#pragma once
#include <cstdint>
#include <ctime>

namespace yavos {

using ThreadBody = unsigned (*)(void* arg);

// An OS thread. Start returns null when the thread cannot be created.
struct Thread;
Thread* StartThread(ThreadBody body, void* arg);
// Waits without a time limit, then releases the handle. Null is ignored.
void JoinThread(Thread* t);
unsigned CurrentThreadId();

// Re-entrant, as a Win32 critical section: the owning thread may enter again.
class CriticalSection {
public:
    CriticalSection();
    ~CriticalSection();
    CriticalSection(const CriticalSection&) = delete;
    CriticalSection& operator=(const CriticalSection&) = delete;
    void Enter();
    void Leave();
    bool TryEnter();
private:
    void* impl_;
};

// Not re-entrant: for short sections on hot paths, where a re-entrant section costs more.
class Mutex {
public:
    Mutex();
    ~Mutex();
    Mutex(const Mutex&) = delete;
    Mutex& operator=(const Mutex&) = delete;
    void Lock();
    void Unlock();
private:
    void* impl_;
};

// Automatic-reset event, initially not signalled: one Wait consumes one Set.
class AutoResetEvent {
public:
    AutoResetEvent();
    ~AutoResetEvent();
    AutoResetEvent(const AutoResetEvent&) = delete;
    AutoResetEvent& operator=(const AutoResetEvent&) = delete;
    void Set();
    // True when signalled within timeoutMs (0 polls).
    bool Wait(unsigned timeoutMs);
private:
    void* impl_;
};

// Milliseconds since an arbitrary start, wrapping after about 49.7 days.
uint32_t TickCount32();
void SleepMs(unsigned ms);

// Calendar conversions of a 64-bit count of seconds since 1970 (UTC). False when the time
// cannot be represented (the tm is then left untouched).
bool LocalTime(int64_t t, struct tm* out);
bool UtcTime(int64_t t, struct tm* out);

}  // namespace yavos

// Wall clock and calendar, for log lines and the time texts sent to servers.
namespace yavos {

struct CalendarTime {
    int year;     // in full
    int month;    // 1-12
    int day;      // 1-31
    int hour, minute, second;
    int weekday;  // 0 Sunday .. 6 Saturday
};

// Seconds since 1970 (UTC) and the milliseconds within that second.
void WallClockNow(int64_t* seconds, int* millis);
// False when the time cannot be converted (the output is then untouched).
bool LocalCalendar(int64_t seconds, CalendarTime* out);
bool UtcCalendar(int64_t seconds, CalendarTime* out);

// Full path of the running program's file; 0 when it cannot be read, else its length.
// The text is cut to size - 1 bytes and always terminated when size > 0.
unsigned ExeFilePath(char* buf, unsigned size);

}  // namespace yavos
