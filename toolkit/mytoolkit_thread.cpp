/*
 * Runs one OS thread per started object: Start launches ThreadEntry, which calls ThreadProc, and
 * that runs OnEnterThread, then RunOnce while runningFlag is set, then OnExitThread. Stop just
 * changes flags, so the loop ends after the pass in progress, and Join does the waiting. Log
 * entries pass a threshold test before WriteLog builds a prefix and a text and sends both to the
 * sink. The live thread count and the sink are shared by the whole process.
 */
#include "mytoolkit_thread.h"

#include <cstdio>
#include <cstring>

#include "mytoolkit_time.h"
#include "mytoolkit_util.h"

namespace {

// Built on first use, so the count can be changed even while other translation units are still
// initialising their statics.
CMyLock& LiveCountLock() {
    static CMyLock lock;
    return lock;
}
int g_liveThreads = 0;

LogSink g_sink = nullptr;

void Emit(const char* text, size_t n) {
    // Read once into a local, so a sink removed between the test and the call cannot lead to a
    // call through null.
    LogSink sink = __atomic_load_n(&g_sink, __ATOMIC_ACQUIRE);
    if (sink) {
        sink(text, n);
    } else {
        fwrite(text, 1, n, stdout);
        fflush(stdout);
    }
}

}  // namespace

void SetLogSink(LogSink sink) { __atomic_store_n(&g_sink, sink, __ATOMIC_RELEASE); }

CMyThread::CMyThread()
    : runningFlag(0), threadId(yavos::CurrentThreadId()), logThreshold(0), stopRequested_(0) {}

CMyThread::~CMyThread() = default;

int CMyThread::GetLiveThreadCount() {
    CHMAutoLock g(&LiveCountLock());
    return g_liveThreads;
}

void CMyThread::ChangeLiveThreadCount(int delta) {
    CHMAutoLock g(&LiveCountLock());
    g_liveThreads += delta;
}

unsigned CMyThread::ThreadEntry(void* self) {
    static_cast<CMyThread*>(self)->ThreadProc();
    return 0;
}

int CMyThread::Start() {
    // Cleared before the thread exists; clearing it later could erase a Stop that follows at once.
    stopRequested_.Set(0);
    yavos::Thread* t = yavos::StartThread(&CMyThread::ThreadEntry, this);
    if (!t) return -1;
    handle_ = t;
    ChangeLiveThreadCount(1);
    return 0;
}

void CMyThread::Join() {
    if (handle_) {
        yavos::JoinThread(handle_);
        // The joiner lowers the count, so a thread that has finished but is not joined still
        // counts.
        ChangeLiveThreadCount(-1);
    }
    handle_ = nullptr;
}

int CMyThread::ThreadProc() {
    threadId.Set(yavos::CurrentThreadId());
    if (OnEnterThread() < 0) {
        Log(__FILE__, __LINE__, -1, "OnEnterThread[%s] return failed, will exit now.\n", threadName.Get().c_str());
        return -1;
    }
    // OnEnterThread may have overwritten the 0 of an early Stop with 1. Stop records its request
    // before clearing the flag, so the request is already visible here.
    if (stopRequested_.Get()) runningFlag.Set(0);
    while (runningFlag.Get()) RunOnce();
    OnExitThread();
    return 0;
}

int CMyThread::OnEnterThread() {
    runningFlag.Set(1);
    return 0;
}

int CMyThread::RunOnce() { return 0; }

void CMyThread::OnExitThread() {
    runningFlag.Set(0);
    std::string name = threadName.Get();
    if (!name.empty()) Log(__FILE__, __LINE__, 11, "ThreadId[%s] will exit now.\n", name.c_str());
}

void CMyThread::Stop() {
    stopRequested_.Set(1);
    runningFlag.Set(0);
}

void CMyThread::LogEx(int64_t seconds, int millis, const char* file, int line, const char* name, int level, int code,
                      const char* format, ...) {
    logLock.Lock();
    bool print = level <= logThreshold.Get();
    logLock.Unlock();
    if (!print) return;
    va_list args;
    va_start(args, format);
    WriteLog(seconds, millis, file, line, name, level, code, format, args);
    va_end(args);
}

void CMyThread::Log(const char* file, int line, int n, const char* format, ...) {
    va_list args;
    va_start(args, format);
    LogV(file, line, n, format, args);
    va_end(args);
}

void CMyThread::LogV(const char* file, int line, int n, const char* format, va_list args) {
    int level = n;
    int code = 0;
    // A negative n is a code logged at level -2: -5 gives level -2 and code -5, while 11 gives
    // level 11 and code 0.
    if (n < 0) {
        level = -2;
        code = n;
    }
    logLock.Lock();
    bool print = level <= logThreshold.Get();
    logLock.Unlock();
    if (!print) return;
    WriteLog(0, 0, file, line, nullptr, level, code, format, args);
}

void CMyThread::WriteLog(int64_t seconds, int millis, const char* file, int line, const char* name, int level,
                         int code, const char* format, va_list args) {
    // A zero in either part selects the current time, which is how LogV asks for it.
    if (seconds == 0 || millis == 0) {
        SWallTimeMs now = GetWallTimeMs();
        seconds = now.seconds;
        millis = now.millis;
    }
    // Preset to zero because a failed conversion writes none of them.
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    BreakDownLocalTime(seconds, &y, &mo, &d, &h, &mi, &s, nullptr);
    char when[48];
    snprintf(when, sizeof when, "%04d%02d%02d %02d%02d%02d.%03d", y, mo, d, h, mi, s, millis);
    const char* sep = file ? FindLastSeparator(file) : nullptr;
    std::string base = RightJustify12(sep ? sep + 1 : file);
    std::string prefix =
        FormatString("<%s,%s,%d,%2d,%s>%d: ", when, base.c_str(), line, level, name ? name : "", code);
    Emit(prefix.data(), prefix.size());
    std::string text = FormatStringV(format ? format : "", args);
    Emit(text.data(), text.size());
}
