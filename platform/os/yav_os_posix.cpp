/*
 * Implements the OS layer over pthreads, the POSIX clocks and a few Linux facilities. The lock and
 * event classes keep their pthread objects on the heap behind an untyped pointer, which the
 * constructor fills and the destructor frees. Ticks and event deadlines read the monotonic clock,
 * which a change of the system time does not move; WallClockNow reads the real-time clock. A
 * thread's record is shared by its creator and the running thread until JoinThread frees it.
 */
#include "yav_os.h"

#include <pthread.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <new>

namespace yavos {

struct Thread {
    pthread_t handle;
    ThreadBody body;
    void* arg;
};

// Adapts a ThreadBody to the pthread entry signature and drops its result. It reads only body and
// arg, set before the thread exists; pthread_create may still be writing handle.
static void* Trampoline(void* p) {
    Thread* t = static_cast<Thread*>(p);
    t->body(t->arg);
    return nullptr;
}

Thread* StartThread(ThreadBody body, void* arg) {
    Thread* t = new (std::nothrow) Thread{pthread_t(), body, arg};
    if (!t) return nullptr;
    if (pthread_create(&t->handle, nullptr, Trampoline, t) != 0) {
        delete t;
        return nullptr;
    }
    return t;
}

void JoinThread(Thread* t) {
    if (!t) return;
    // The thread reads its record, so that can be freed only after the thread has ended. Join each
    // record once, and never from its own thread.
    pthread_join(t->handle, nullptr);
    delete t;
}

unsigned CurrentThreadId() { return static_cast<unsigned>(syscall(SYS_gettid)); }

CriticalSection::CriticalSection() {
    pthread_mutexattr_t attr;
    pthread_mutexattr_init(&attr);
    // The recursive type counts entries: the owner must call Leave once per Enter or successful
    // TryEnter before another thread gets in.
    pthread_mutexattr_settype(&attr, PTHREAD_MUTEX_RECURSIVE);
    auto* m = new pthread_mutex_t;
    pthread_mutex_init(m, &attr);
    pthread_mutexattr_destroy(&attr);
    impl_ = m;
}
CriticalSection::~CriticalSection() {
    auto* m = static_cast<pthread_mutex_t*>(impl_);
    pthread_mutex_destroy(m);
    delete m;
}
void CriticalSection::Enter() { pthread_mutex_lock(static_cast<pthread_mutex_t*>(impl_)); }
void CriticalSection::Leave() { pthread_mutex_unlock(static_cast<pthread_mutex_t*>(impl_)); }
bool CriticalSection::TryEnter() { return pthread_mutex_trylock(static_cast<pthread_mutex_t*>(impl_)) == 0; }

Mutex::Mutex() {
    auto* m = new pthread_mutex_t;
    pthread_mutex_init(m, nullptr);
    impl_ = m;
}
Mutex::~Mutex() {
    auto* m = static_cast<pthread_mutex_t*>(impl_);
    pthread_mutex_destroy(m);
    delete m;
}
void Mutex::Lock() { pthread_mutex_lock(static_cast<pthread_mutex_t*>(impl_)); }
void Mutex::Unlock() { pthread_mutex_unlock(static_cast<pthread_mutex_t*>(impl_)); }

namespace {
struct EventImpl {
    pthread_mutex_t mu = PTHREAD_MUTEX_INITIALIZER;
    pthread_cond_t cv;
    bool signalled = false;
    EventImpl() {
        pthread_condattr_t a;
        pthread_condattr_init(&a);
        // Wait computes its deadline on the monotonic clock, so the condition variable must
        // measure by the same one; its default is the real-time clock.
        pthread_condattr_setclock(&a, CLOCK_MONOTONIC);
        pthread_cond_init(&cv, &a);
        pthread_condattr_destroy(&a);
    }
    ~EventImpl() {
        pthread_cond_destroy(&cv);
        pthread_mutex_destroy(&mu);
    }
};
}  // namespace

AutoResetEvent::AutoResetEvent() : impl_(new EventImpl) {}
AutoResetEvent::~AutoResetEvent() { delete static_cast<EventImpl*>(impl_); }

void AutoResetEvent::Set() {
    auto* e = static_cast<EventImpl*>(impl_);
    pthread_mutex_lock(&e->mu);
    // The flag keeps a Set that comes before any Wait. Two Sets with no Wait between them count as
    // one.
    e->signalled = true;
    pthread_cond_signal(&e->cv);
    pthread_mutex_unlock(&e->mu);
}

bool AutoResetEvent::Wait(unsigned timeoutMs) {
    auto* e = static_cast<EventImpl*>(impl_);
    timespec deadline;
    clock_gettime(CLOCK_MONOTONIC, &deadline);
    deadline.tv_sec += timeoutMs / 1000;
    deadline.tv_nsec += static_cast<long>(timeoutMs % 1000) * 1000000L;
    // Carries whole seconds, as tv_nsec must stay below 1000000000. With 1500 ms added to 10 s and
    // 700000000 ns, the sum is 11 s and 1200000000 ns, which becomes 12 s and 200000000 ns.
    if (deadline.tv_nsec >= 1000000000L) {
        deadline.tv_sec += 1;
        deadline.tv_nsec -= 1000000000L;
    }
    pthread_mutex_lock(&e->mu);
    // The loop covers spurious wake-ups and a signal that another waiter took first.
    while (!e->signalled) {
        if (pthread_cond_timedwait(&e->cv, &e->mu, &deadline) == ETIMEDOUT) break;
    }
    // Read again after a time-out, so a Set that came in just then still counts. Clearing it under
    // the lock lets one waiter through per signal.
    bool got = e->signalled;
    e->signalled = false;
    pthread_mutex_unlock(&e->mu);
    return got;
}

uint32_t TickCount32() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    // Computed in 64 bits, then cut to 32: 4294968 s gives 4294968000 ms, which wraps to 704.
    uint64_t ms = static_cast<uint64_t>(ts.tv_sec) * 1000u + static_cast<uint64_t>(ts.tv_nsec) / 1000000u;
    return static_cast<uint32_t>(ms);
}

void SleepMs(unsigned ms) {
    timespec ts{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000L};
    // An interrupted nanosleep writes the time left back into ts, so the next round sleeps only
    // the rest.
    while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
    }
}

bool LocalTime(int64_t t, struct tm* out) {
    time_t v = static_cast<time_t>(t);
    struct tm r;
    if (!localtime_r(&v, &r)) return false;
    *out = r;
    return true;
}
bool UtcTime(int64_t t, struct tm* out) {
    time_t v = static_cast<time_t>(t);
    struct tm r;
    if (!gmtime_r(&v, &r)) return false;
    *out = r;
    return true;
}

}  // namespace yavos

namespace yavos {

void WallClockNow(int64_t* seconds, int* millis) {
    timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    *seconds = static_cast<int64_t>(ts.tv_sec);
    *millis = static_cast<int>(ts.tv_nsec / 1000000L);
}

static bool FromTm(const struct tm* t, CalendarTime* out) {
    // Null is how localtime_r and gmtime_r report failure, so both callers pass their result
    // straight in.
    if (!t) return false;
    // tm counts years from 1900 and months from 0: 124 and 0 become 2024 and 1.
    out->year = t->tm_year + 1900;
    out->month = t->tm_mon + 1;
    out->day = t->tm_mday;
    out->hour = t->tm_hour;
    out->minute = t->tm_min;
    out->second = t->tm_sec;
    out->weekday = t->tm_wday;
    return true;
}

bool LocalCalendar(int64_t seconds, CalendarTime* out) {
    time_t t = static_cast<time_t>(seconds);
    struct tm r;
    return FromTm(localtime_r(&t, &r), out);
}

bool UtcCalendar(int64_t seconds, CalendarTime* out) {
    time_t t = static_cast<time_t>(seconds);
    struct tm r;
    return FromTm(gmtime_r(&t, &r), out);
}

unsigned ExeFilePath(char* buf, unsigned size) {
    if (size == 0) return 0;
    // readlink adds no terminator, so one byte is held back for it.
    ssize_t n = readlink("/proc/self/exe", buf, size - 1);
    if (n <= 0) {
        buf[0] = '\0';
        return 0;
    }
    buf[n] = '\0';
    return static_cast<unsigned>(n);
}

}  // namespace yavos
