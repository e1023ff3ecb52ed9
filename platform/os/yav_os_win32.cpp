/*
 * Implements the OS layer with Win32 threads, critical sections, slim locks, kernel events and the
 * 64-bit calendar calls of the C run time. The locks live on the heap behind an untyped pointer,
 * while an event stores its kernel handle in that pointer directly. A thread's record is shared
 * with the running thread and lives until JoinThread. The calendar calls fill a local tm and write
 * to the caller only on success.
 */
#include "yav_os.h"

#include <windows.h>
#include <process.h>
#include <new>

namespace yavos {

struct Thread {
    HANDLE handle;
    ThreadBody body;
    void* arg;
};

// Adapts a ThreadBody to the run time's entry signature; the body's result is dropped and the exit
// code is 0.
static unsigned __stdcall Trampoline(void* p) {
    Thread* t = static_cast<Thread*>(p);
    t->body(t->arg);
    return 0;
}

Thread* StartThread(ThreadBody body, void* arg) {
    Thread* t = new (std::nothrow) Thread{nullptr, body, arg};
    if (!t) return nullptr;
    // The C run time's starter, so the run time's per-thread state is set up for the body.
    uintptr_t h = _beginthreadex(nullptr, 0, Trampoline, t, 0, nullptr);
    if (h == 0) {
        delete t;
        return nullptr;
    }
    // The new thread may already be running, so Trampoline must not read handle.
    t->handle = reinterpret_cast<HANDLE>(h);
    return t;
}

void JoinThread(Thread* t) {
    if (!t) return;
    WaitForSingleObject(t->handle, INFINITE);
    // A handle from _beginthreadex stays open after the thread ends, so it is closed here. The
    // wait must come first, because the thread reads the record freed below.
    CloseHandle(t->handle);
    delete t;
}

unsigned CurrentThreadId() { return GetCurrentThreadId(); }

CriticalSection::CriticalSection() {
    auto* cs = new CRITICAL_SECTION;
    InitializeCriticalSection(cs);
    impl_ = cs;
}
CriticalSection::~CriticalSection() {
    auto* cs = static_cast<CRITICAL_SECTION*>(impl_);
    DeleteCriticalSection(cs);
    delete cs;
}
void CriticalSection::Enter() { EnterCriticalSection(static_cast<CRITICAL_SECTION*>(impl_)); }
void CriticalSection::Leave() { LeaveCriticalSection(static_cast<CRITICAL_SECTION*>(impl_)); }
bool CriticalSection::TryEnter() { return TryEnterCriticalSection(static_cast<CRITICAL_SECTION*>(impl_)) != 0; }

Mutex::Mutex() {
    // A thread that takes a slim lock it already holds blocks on itself. The lock needs no destroy
    // call, so the destructor only frees the memory.
    auto* l = new SRWLOCK;
    InitializeSRWLock(l);
    impl_ = l;
}
Mutex::~Mutex() { delete static_cast<SRWLOCK*>(impl_); }
void Mutex::Lock() { AcquireSRWLockExclusive(static_cast<SRWLOCK*>(impl_)); }
void Mutex::Unlock() { ReleaseSRWLockExclusive(static_cast<SRWLOCK*>(impl_)); }

// The first FALSE selects automatic reset, the second an unsignalled start.
AutoResetEvent::AutoResetEvent() : impl_(CreateEventA(nullptr, FALSE, FALSE, nullptr)) {}
AutoResetEvent::~AutoResetEvent() {
    if (impl_) CloseHandle(static_cast<HANDLE>(impl_));
}
void AutoResetEvent::Set() { SetEvent(static_cast<HANDLE>(impl_)); }
bool AutoResetEvent::Wait(unsigned timeoutMs) {
    // A time-out and a failed wait both give false.
    return WaitForSingleObject(static_cast<HANDLE>(impl_), timeoutMs) == WAIT_OBJECT_0;
}

uint32_t TickCount32() { return GetTickCount(); }
void SleepMs(unsigned ms) { Sleep(ms); }

bool LocalTime(int64_t t, struct tm* out) {
    __time64_t v = t;
    struct tm r;
    if (_localtime64_s(&r, &v) != 0) return false;
    *out = r;
    return true;
}
bool UtcTime(int64_t t, struct tm* out) {
    __time64_t v = t;
    struct tm r;
    if (_gmtime64_s(&r, &v) != 0) return false;
    *out = r;
    return true;
}

}  // namespace yavos

#include <time.h>

namespace yavos {

void WallClockNow(int64_t* seconds, int* millis) {
    FILETIME ft;
    GetSystemTimeAsFileTime(&ft);
    // 100 ns units since 1601-01-01.
    uint64_t t = (static_cast<uint64_t>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
    // Moves the origin from 1601 to 1970. If 15000000 units are left, the divisions below give 1
    // second and 500 milliseconds.
    t -= 116444736000000000ULL;
    *seconds = static_cast<int64_t>(t / 10000000ULL);
    *millis = static_cast<int>((t % 10000000ULL) / 10000ULL);
}

static bool FromTm(const struct tm& t, CalendarTime* out) {
    // tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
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
    __time64_t t = seconds;
    struct tm r;
    if (_localtime64_s(&r, &t) != 0) return false;
    return FromTm(r, out);
}

bool UtcCalendar(int64_t seconds, CalendarTime* out) {
    __time64_t t = seconds;
    struct tm r;
    if (_gmtime64_s(&r, &t) != 0) return false;
    return FromTm(r, out);
}

unsigned ExeFilePath(char* buf, unsigned size) {
    if (size == 0) return 0;
    DWORD n = GetModuleFileNameA(nullptr, buf, size);
    if (n == 0 || n >= size) {
        buf[0] = '\0';
        return 0;
    }
    return n;
}

}  // namespace yavos
