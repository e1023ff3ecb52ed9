// The toolkit's thread base: one OS thread running RunOnce passes while its running flag is
// set, and a levelled log that writes one line per entry.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <string>

#include "mytoolkit_lock.h"
#include "yav_os.h"

#if defined(__GNUC__)
#define MY_PRINTF_LIKE(fmt, args) __attribute__((format(printf, fmt, args)))
#else
#define MY_PRINTF_LIKE(fmt, args)
#endif

// Where log text goes: standard output unless a sink is installed (tests capture with it).
// The prefix and the text of one entry reach the sink as two separate calls.
using LogSink = void (*)(const char* text, size_t length);
void SetLogSink(LogSink sink);

class CMyThread {
public:
    CMyThread();
    virtual ~CMyThread();
    CMyThread(const CMyThread&) = delete;
    CMyThread& operator=(const CMyThread&) = delete;

    virtual int ThreadProc();
    virtual int OnEnterThread();
    virtual int RunOnce();
    virtual void OnExitThread();
    virtual void LogEx(int64_t seconds, int millis, const char* file, int line, const char* name, int level,
                       int code, const char* format, ...) MY_PRINTF_LIKE(9, 10);
    virtual void Log(const char* file, int line, int n, const char* format, ...) MY_PRINTF_LIKE(5, 6);
    virtual void WriteLog(int64_t seconds, int millis, const char* file, int line, const char* name, int level,
                          int code, const char* format, va_list args);
    virtual void LogV(const char* file, int line, int n, const char* format, va_list args);
    virtual void Stop();

    // 0, or -1 when the thread cannot be created.
    int Start();
    // Waits for the thread without a time limit; does nothing when none was started.
    void Join();

    bool IsRunning() { return runningFlag.Get() != 0; }
    unsigned GetThreadId() { return threadId.Get(); }
    std::string GetThreadName() { return threadName.Get(); }
    void SetThreadName(const std::string& name) { threadName.Set(name); }
    void SetLogThreshold(int level) { logThreshold.Set(level); }

    // Threads started and not yet joined, process-wide; the socket engine also counts its own.
    static int GetLiveThreadCount();
    static void ChangeLiveThreadCount(int delta);

protected:
    CMyLocked<int> runningFlag;
    CMyLocked<unsigned> threadId;
    CMyLock logLock;
    CMyLocked<int> logThreshold;
    CMyLocked<std::string> threadName;

private:
    static unsigned ThreadEntry(void* self);
    yavos::Thread* handle_ = nullptr;
    // Set by Stop, cleared by Start: a Stop that arrives before the new thread has set its
    // running flag must still end the loop, or a Join right after it would wait for ever.
    CMyLocked<int> stopRequested_;
};
