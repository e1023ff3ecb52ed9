// A thread with named message queues and one-shot timers. Any thread posts; each pass of the
// owner's loop fetches what is due and hands it to OnMsg on the owner's thread.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "mytoolkit_lock.h"
#include "mytoolkit_thread.h"
#include "mytoolkit_time.h"

enum {
    MSGQ_TYPE_QUIT = 1,
    MSGQ_TYPE_TIMER = 2,
};

// One message, copied by value. The queue never owns what data and extra point to.
struct SHMMsg {
    int32_t type;
    int32_t id;     // timer id for MSGQ_TYPE_TIMER, else 0
    int32_t param;  // timer period (ms) for MSGQ_TYPE_TIMER, else 0
    void* data;
    intptr_t extra;
    int32_t p1;
    int32_t p2;
};

// One pending one-shot timer.
struct SHMTimer {
    int32_t id;
    int32_t periodMs;
    SHMTime armed;
    void* data;
    intptr_t extra;
    int32_t p1;
    int32_t p2;
};

class CHMMsgQ : public CMyThread {
public:
    using ClockFn = SHMTime (*)();

    // The clock is the process's monotonic clock; tests hand in one they drive themselves.
    explicit CHMMsgQ(ClockFn clock = GetMonotonicTime);
    ~CHMMsgQ() override;

    int RunOnce() override;
    virtual void OnMsg(const SHMMsg& msg);
    virtual void OnMsgsDone();
    virtual void OnLoop();
    virtual void OnUnhandledMsg(const SHMMsg& msg);

    // Callable from any thread. Priorities are clamped to 1..10; the latest post decides a
    // queue's priority.
    void PostMsg(std::string_view queue, int type, void* data = nullptr, intptr_t extra = 0, int priority = 1,
                 int p1 = 0);
    // A one-shot timer; arming does not wake the thread, and several timers may share an id.
    void SetTimer(int id, int periodMs, void* data = nullptr, intptr_t extra = 0, int p1 = 0, int p2 = 0);
    void PostQuit();

    // On the queue's own thread only. ProcessMsgs returns 1 when nothing was fetched.
    int ProcessMsgs(int waitMs);
    void FetchMsgs(std::vector<SHMMsg>& out, int waitMs);

    CMyLocked<int> LastLoopInterval;
    CMyLocked<int> IdleWaitMs;

    // How many messages each queue may give up in one fetch, given the number of queues,
    // the messages pending at that moment and the queue's priority.
    static int FetchQuota(int queueCount, int pending, int priority);

    static const int kTimerScanMs = 10;
    static const int kCleanupMs = 60000;

protected:
    SHMTime Now() { return clock_(); }
    int PendingCount();
    size_t QueueCount();
    // The queue's priority, or -1 when there is no queue of that name.
    int QueuePriority(std::string_view queue);

private:
    // A queue's messages are msgs[head..]; taking a whole queue swaps its vector out, so the
    // queue lock is held for a constant time per queue rather than per message.
    struct SQueue {
        int priority;
        std::vector<SHMMsg> msgs;
        size_t head;
        int quits;  // MSGQ_TYPE_QUIT messages among them
    };
    using Batches = std::vector<std::vector<SHMMsg>>;

    void FetchBatches(Batches& out, int waitMs, SHMTime now);
    std::vector<SHMMsg> SpareVector();
    void Recycle(Batches& used);

    ClockFn clock_;
    // lastPass_, lastTimerScan_, idle_, lastCleanup_, batches_ and spares_ are touched only on
    // the queue's own thread and need no lock.
    SHMTime lastPass_;

    CMyLock timerLock_;
    std::vector<SHMTimer> timers_;
    SHMTime lastTimerScan_;

    int idle_ = 1;
    SHMTime lastCleanup_;
    Batches batches_;
    std::vector<std::vector<SHMMsg>> spares_;

    // Everything below is guarded by queueLock_.
    yavos::Mutex queueLock_;  // not re-entrant: no path takes it twice
    yavos::AutoResetEvent posted_;
    bool waiting_ = false;  // the owner is (about to be) waiting on posted_
    std::map<std::string, SQueue, std::less<>> queues_;
    int pending_ = 0;
};
