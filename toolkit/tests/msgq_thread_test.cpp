// The message queue and thread base on real threads (also run under ThreadSanitizer).
#include "hmmsgq.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <vector>

#include "log_capture.h"

namespace {

using Clock = std::chrono::steady_clock;

// Queues and bare threads run here for real, and the tests check delivery order, waking, timers,
// start and stop, and locking. A test posts from its own or producer threads, OnMsg records on the
// queue's thread, and Join comes before the plain fields are read. The fields polled while the
// queue runs are atomic.
class Recorder : public CHMMsgQ {
public:
    void OnMsg(const SHMMsg& m) override {
        if (m.type == 500) {
            int producer = m.p1;
            int seq = static_cast<int>(m.extra);
            // A gap counts once: if 5 arrives where 3 was due, next becomes 6 and the count
            // resumes from there.
            if (seq != next[producer]) outOfOrder++;
            next[producer] = seq + 1;
            received++;
        } else if (m.type == 600) {
            // Raw clock ticks fit an atomic; 0 means not handled yet.
            handledAt.store(Clock::now().time_since_epoch().count());
        } else if (m.type == MSGQ_TYPE_TIMER) {
            timers++;
        }
    }
    int next[8] = {};
    int outOfOrder = 0;
    std::atomic<int> received{0};
    std::atomic<int> timers{0};
    std::atomic<long long> handledAt{0};
};

struct Producer {
    Recorder* q;
    int index;
    int count;
};

unsigned Produce(void* p) {
    auto* pr = static_cast<Producer*>(p);
    std::string name = "p" + std::to_string(pr->index);
    // The sequence number travels in extra and the producer index in p1. Each producer has its own
    // queue name, and its priority cycles through 1, 2, 3 to show that changing it leaves the
    // order intact.
    for (int i = 0; i < pr->count; ++i) pr->q->PostMsg(name, 500, nullptr, i, 1 + (i % 3), pr->index);
    return 0;
}

TEST(MsgQueueThreads, ManyPostersDeliverEverythingInPostingOrder) {
    Recorder q;
    ASSERT_EQ(q.Start(), 0);
    const int kProducers = 4, kEach = 20000;
    Producer prods[kProducers];
    yavos::Thread* threads[kProducers];
    for (int i = 0; i < kProducers; ++i) {
        prods[i] = Producer{&q, i, kEach};
        threads[i] = yavos::StartThread(Produce, &prods[i]);
        ASSERT_NE(threads[i], nullptr);
    }
    for (auto* t : threads) yavos::JoinThread(t);
    // The deadline turns a lost message into a failed count instead of an endless wait.
    auto deadline = Clock::now() + std::chrono::seconds(60);
    while (q.received.load() < kProducers * kEach && Clock::now() < deadline) yavos::SleepMs(5);
    // Quit ends the loop after its pass, and under load a pass takes only a quota from each queue,
    // so quit has to wait until the messages have arrived.
    q.PostQuit();
    q.Join();
    EXPECT_EQ(q.outOfOrder, 0);
    EXPECT_EQ(q.received.load(), kProducers * kEach);
}

TEST(MsgQueueThreads, DrainsBeforeQuitWhenQuitIsPostedLast) {
    Recorder q;
    // These go to the empty-named queue, where the quit then lines up behind them.
    for (int i = 0; i < 5000; ++i) q.PostMsg("", 500, nullptr, i, 1, 0);
    q.PostQuit();
    ASSERT_EQ(q.Start(), 0);
    q.Join();
    EXPECT_EQ(q.received.load(), 5000);
    EXPECT_EQ(q.outOfOrder, 0);
}

TEST(MsgQueueThreads, PostWakesAWaitingThreadAtOnce) {
    Recorder q;
    q.IdleWaitMs.Set(20000);  // an idle pass would otherwise sleep 20 s
    ASSERT_EQ(q.Start(), 0);
    yavos::SleepMs(100);  // let the thread settle into its wait
    auto posted = Clock::now();
    q.PostMsg("", 600);
    auto deadline = posted + std::chrono::seconds(10);
    while (q.handledAt.load() == 0 && Clock::now() < deadline) yavos::SleepMs(1);
    ASSERT_NE(q.handledAt.load(), 0);
    // The stored ticks become a duration again before subtracting. The 5 s limit is well under the
    // 20 s idle wait, so a post that failed to wake the thread would fail the test.
    auto took = Clock::duration(q.handledAt.load()) - posted.time_since_epoch();
    EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(took).count(), 5000);
    q.PostQuit();
    q.Join();
}

TEST(MsgQueueThreads, RepeatingTimerByRearming) {
    class Ticker : public CHMMsgQ {
    public:
        void OnMsg(const SHMMsg& m) override {
            if (m.type != MSGQ_TYPE_TIMER) return;
            // A timer fires once, and its message carries the period in param. Firings 1 and 2 arm
            // it again for 20 ms; the third quits.
            if (++fired < 3)
                SetTimer(m.id, m.param);
            else
                PostQuit();
        }
        std::atomic<int> fired{0};
    } q;
    q.SetTimer(1, 20);
    ASSERT_EQ(q.Start(), 0);
    q.Join();
    EXPECT_EQ(q.fired.load(), 3);
}

TEST(MyThread, StartJoinCountsLiveThreads) {
    int before = CMyThread::GetLiveThreadCount();
    Recorder q;
    q.Join();  // nothing started: nothing happens
    EXPECT_EQ(CMyThread::GetLiveThreadCount(), before);
    ASSERT_EQ(q.Start(), 0);
    EXPECT_EQ(CMyThread::GetLiveThreadCount(), before + 1);
    q.Stop();
    q.Join();
    EXPECT_EQ(CMyThread::GetLiveThreadCount(), before);
    EXPECT_NE(q.GetThreadId(), yavos::CurrentThreadId());
}

// The 30 ms delay on entry lets the test's Stop land before the base class has entered.
class SlowStart : public CHMMsgQ {
public:
    int OnEnterThread() override {
        yavos::SleepMs(30);
        return CHMMsgQ::OnEnterThread();
    }
    void OnExitThread() override {
        exited = true;
        CHMMsgQ::OnExitThread();
    }
    bool exited = false;
};

TEST(MyThread, StopBeforeTheThreadHasEnteredStillEndsIt) {
    // Stop lands before OnEnterThread sets the running flag; Join must still return.
    for (int i = 0; i < 3; ++i) {
        SlowStart t;
        ASSERT_EQ(t.Start(), 0);
        t.Stop();
        t.Join();
        EXPECT_TRUE(t.exited);
        EXPECT_FALSE(t.IsRunning());
    }
}

class FailingStart : public CMyThread {
public:
    int OnEnterThread() override { return -1; }
    void OnExitThread() override { exited = true; }
    bool exited = false;
};

TEST(MyThread, FailedEnterLogsAndSkipsExit) {
    LogCapture log;
    FailingStart t;
    t.SetThreadName("CHMMtSockConn");
    // Start still succeeds, because the entry failure happens later on the new thread.
    ASSERT_EQ(t.Start(), 0);
    t.Join();
    EXPECT_FALSE(t.exited);
    std::string text = log.Joined();
    EXPECT_NE(text.find(",-2,>-1: OnEnterThread[CHMMtSockConn] return failed, will exit now.\n"), std::string::npos)
        << text;
}

TEST(MyThread, ExitNoticeIsLevel11) {
    for (int threshold : {0, 11}) {
        // Declared before the queue, so it is destroyed after it.
        LogCapture log;
        Recorder q;
        q.SetThreadName("CHMMtSockWaitThrd");
        q.SetLogThreshold(threshold);
        // Posted before Start, so the thread ends by itself.
        q.PostQuit();
        ASSERT_EQ(q.Start(), 0);
        q.Join();
        bool printed = log.Joined().find(",11,>0: ThreadId[CHMMtSockWaitThrd] will exit now.\n") != std::string::npos;
        EXPECT_EQ(printed, threshold >= 11);
    }
}

struct Shared {
    CMyLocked<int> counter{0};
    CMyLocked<std::string> text;
    CHMRwLock rw;
    long plain = 0;
};

// The plain counter is guarded only by rw, so a broken lock could lose updates and leave it short
// of 40,000 (4 threads of 10,000 rounds).
unsigned Hammer(void* p) {
    auto* s = static_cast<Shared*>(p);
    for (int i = 0; i < 10000; ++i) {
        s->counter.Increment();
        s->text.Set(std::string(i % 50, 'x'));
        std::string copy = s->text.Get();
        CHMAutoLock outer(&s->rw);
        CHMAutoLock inner(&s->rw);  // re-entrant
        ++s->plain;
    }
    return 0;
}

TEST(MyLocked, ValuesAndRwLockHoldUnderContention) {
    Shared s;
    yavos::Thread* t[4];
    for (auto& x : t) x = yavos::StartThread(Hammer, &s);
    for (auto* x : t) yavos::JoinThread(x);
    EXPECT_EQ(s.counter.Get(), 40000);
    EXPECT_EQ(s.plain, 40000);
}

TEST(MyLocked, Operations) {
    CMyLocked<int> v(5);
    EXPECT_EQ(v.Increment(), 6);
    // Returns the old 6 and leaves 7, which the next line confirms.
    EXPECT_EQ(v.PostIncrement(), 6);
    EXPECT_EQ(v.Get(), 7);
    EXPECT_EQ(v.Add(-10), -3);
    CMyLocked<int> w(42);
    v.Set(w);
    EXPECT_EQ(v.Get(), 42);
    // Setting a value from itself must neither hang on its own lock nor change it.
    v.Set(v);
    EXPECT_EQ(v.Get(), 42);
    CHMAutoLock none(static_cast<CHMRwLock*>(nullptr));  // a null lock is not entered
}

}  // namespace
