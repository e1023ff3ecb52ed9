#include "hmmsgq.h"

#include <algorithm>
#include <cstddef>

// The pending count lives under the queue lock rather than under a lock of its own: it is
// only ever read or written with the queue lock held, so a second lock would add nothing.
// Whole queues are handed over by swapping vectors, and emptied vectors are reused, so a
// busy queue neither copies nor allocates per message while it holds the lock.
// The posted event is only set when the owner waits (or is about to), so a busy queue does
// not pay for waking a thread that is already awake.

namespace {

class QueueGuard {
public:
    explicit QueueGuard(yavos::Mutex& m) : m_(m) { m_.Lock(); }
    ~QueueGuard() { m_.Unlock(); }
    QueueGuard(const QueueGuard&) = delete;
    QueueGuard& operator=(const QueueGuard&) = delete;

private:
    yavos::Mutex& m_;
};

}  // namespace

CHMMsgQ::CHMMsgQ(ClockFn clock)
    : LastLoopInterval(0), IdleWaitMs(50), clock_(clock) {
    lastPass_ = Now();
    lastTimerScan_ = lastPass_;
    lastCleanup_ = lastPass_;
}

CHMMsgQ::~CHMMsgQ() {
    runningFlag.Set(0);
    QueueGuard q(queueLock_);
    pending_ = 0;
    queues_.clear();
}

int CHMMsgQ::FetchQuota(int queueCount, int pending, int priority) {
    if (queueCount == 1 || pending < 10000) return 10000;
    int quota = priority * (20000 / queueCount);
    return quota < 200 ? 200 : quota;
}

void CHMMsgQ::PostMsg(std::string_view queue, int type, void* data, intptr_t extra, int priority, int p1) {
    if (priority < 1) priority = 1;
    if (priority > 10) priority = 10;
    SHMMsg m{type, 0, 0, data, extra, p1, 0};
    bool wake = false;
    {
        QueueGuard q(queueLock_);
        auto it = queues_.find(queue);
        if (it == queues_.end()) it = queues_.emplace(std::string(queue), SQueue{priority, {}, 0, 0}).first;
        SQueue& target = it->second;
        target.priority = priority;
        target.msgs.push_back(m);
        if (type == MSGQ_TYPE_QUIT) ++target.quits;
        ++pending_;
        wake = waiting_;
        waiting_ = false;
    }
    // Outside the lock, so that the woken thread does not run straight into it.
    if (wake) posted_.Set();
}

void CHMMsgQ::SetTimer(int id, int periodMs, void* data, intptr_t extra, int p1, int p2) {
    SHMTimer t{id, periodMs, Now(), data, extra, p1, p2};
    CHMAutoLock g(&timerLock_);
    timers_.push_back(t);
}

void CHMMsgQ::PostQuit() { PostMsg("", MSGQ_TYPE_QUIT, nullptr, 0, 1, 0); }

int CHMMsgQ::PendingCount() {
    QueueGuard q(queueLock_);
    return pending_;
}

size_t CHMMsgQ::QueueCount() {
    QueueGuard q(queueLock_);
    return queues_.size();
}

int CHMMsgQ::QueuePriority(std::string_view queue) {
    QueueGuard q(queueLock_);
    auto it = queues_.find(queue);
    return it == queues_.end() ? -1 : it->second.priority;
}

int CHMMsgQ::RunOnce() {
    int wait = idle_ ? IdleWaitMs.Get() : 0;
    idle_ = ProcessMsgs(wait);
    if (idle_) OnMsgsDone();
    OnLoop();
    return 0;
}

int CHMMsgQ::ProcessMsgs(int waitMs) {
    if (!runningFlag.Get()) return 0;
    SHMTime now = Now();
    LastLoopInterval.Set(HMElapsedMs(lastPass_, now));
    lastPass_ = now;

    // A handler may run a nested pass; each pass works on a list of its own.
    Batches batches;
    batches.swap(batches_);
    FetchBatches(batches, waitMs, now);
    bool fetched = false;
    for (const std::vector<SHMMsg>& batch : batches) {
        for (const SHMMsg& m : batch) {
            fetched = true;
            if (m.type == MSGQ_TYPE_QUIT)
                runningFlag.Set(0);
            else
                OnMsg(m);
        }
    }
    Recycle(batches);
    if (batches.capacity() > batches_.capacity()) batches.swap(batches_);
    return fetched ? 0 : 1;
}

void CHMMsgQ::FetchMsgs(std::vector<SHMMsg>& out, int waitMs) {
    Batches batches;
    FetchBatches(batches, waitMs, Now());
    for (const std::vector<SHMMsg>& batch : batches) out.insert(out.end(), batch.begin(), batch.end());
    Recycle(batches);
}

std::vector<SHMMsg> CHMMsgQ::SpareVector() {
    if (spares_.empty()) return std::vector<SHMMsg>();
    std::vector<SHMMsg> v;
    v.swap(spares_.back());
    spares_.pop_back();
    return v;
}

void CHMMsgQ::Recycle(Batches& used) {
    for (std::vector<SHMMsg>& v : used) {
        // Keep a few vectors of moderate size; a burst's giant vectors go back to the heap.
        if (spares_.size() < 16 && v.capacity() <= 65536) {
            v.clear();
            spares_.push_back(std::move(v));
        }
    }
    used.clear();
}

void CHMMsgQ::FetchBatches(Batches& out, int waitMs, SHMTime now) {
    bool timerMoved = false;
    if (HMElapsedMs(lastTimerScan_, now) >= kTimerScanMs) {
        CHMAutoLock g(&timerLock_);
        {
            lastTimerScan_ = now;
            size_t keep = 0;
            std::vector<SHMMsg> fired;
            for (size_t i = 0; i < timers_.size(); ++i) {
                const SHMTimer& t = timers_[i];
                if (HMElapsedMs(t.armed, now) >= t.periodMs)
                    fired.push_back(SHMMsg{MSGQ_TYPE_TIMER, t.id, t.periodMs, t.data, t.extra, t.p1, t.p2});
                else
                    timers_[keep++] = t;
            }
            timers_.resize(keep);
            if (!fired.empty()) {
                out.push_back(std::move(fired));
                timerMoved = true;
            }
        }
    }

    QueueGuard q(queueLock_);
    if (!timerMoved && pending_ == 0 && waitMs != 0) {
        waiting_ = true;
        queueLock_.Unlock();
        posted_.Wait(static_cast<unsigned>(waitMs));
        queueLock_.Lock();
        waiting_ = false;
        now = Now();
    }
    if (pending_ > 0) {
        int queueCount = static_cast<int>(queues_.size());
        for (auto& entry : queues_) {
            SQueue& queue = entry.second;
            size_t avail = queue.msgs.size() - queue.head;
            if (avail == 0) continue;
            size_t take = static_cast<size_t>(FetchQuota(queueCount, pending_, queue.priority));
            if (take > avail) take = avail;
            if (queue.quits > 0) {
                // Nothing behind a quit leaves with it.
                for (size_t i = 0; i < take; ++i) {
                    if (queue.msgs[queue.head + i].type == MSGQ_TYPE_QUIT) {
                        take = i + 1;
                        --queue.quits;
                        break;
                    }
                }
            }
            if (queue.head == 0 && take == avail) {
                out.push_back(SpareVector());
                out.back().swap(queue.msgs);
            } else {
                out.push_back(SpareVector());
                auto first = queue.msgs.begin() + static_cast<std::ptrdiff_t>(queue.head);
                out.back().assign(first, first + static_cast<std::ptrdiff_t>(take));
                queue.head += take;
                if (queue.head == queue.msgs.size()) {
                    queue.msgs.clear();
                    queue.head = 0;
                } else if (queue.head >= 4096 && queue.head * 2 >= queue.msgs.size()) {
                    queue.msgs.erase(queue.msgs.begin(), queue.msgs.begin() + static_cast<std::ptrdiff_t>(queue.head));
                    queue.head = 0;
                }
            }
            pending_ -= static_cast<int>(take);
        }
    }
    if (HMElapsedMs(lastCleanup_, now) >= kCleanupMs) {
        lastCleanup_ = now;
        int pending = 0;
        for (auto it = queues_.begin(); it != queues_.end();) {
            size_t n = it->second.msgs.size() - it->second.head;
            if (!it->first.empty() && n == 0) {
                it = queues_.erase(it);
            } else {
                pending += static_cast<int>(n);
                ++it;
            }
        }
        pending_ = pending;
    }
}

void CHMMsgQ::OnMsg(const SHMMsg& msg) { OnUnhandledMsg(msg); }

void CHMMsgQ::OnMsgsDone() {}

void CHMMsgQ::OnLoop() {}

void CHMMsgQ::OnUnhandledMsg(const SHMMsg& msg) {
    bool timer = msg.type == MSGQ_TYPE_TIMER;
    Log(__FILE__, __LINE__, 0,
        "$$$$$$$$$$$$$$$$$$$$$ the msg[%s=%ld] has not been deal. $$$$$$$$$$$$$$$$$$$$$\n",
        timer ? "TimerID" : "MsgID", static_cast<long>(timer ? msg.id : msg.type));
}
