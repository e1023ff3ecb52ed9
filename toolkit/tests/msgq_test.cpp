// The message queue driven pass by pass on the test thread with a clock the test moves.
#include "hmmsgq.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "log_capture.h"

namespace {

SHMTime g_now{1000, 0};
SHMTime FakeClock() { return g_now; }
void Advance(int ms) {
    int64_t total = g_now.millis + ms;
    g_now.seconds += total / 1000;
    g_now.millis = static_cast<uint16_t>(total % 1000);
}

class TestQ : public CHMMsgQ {
public:
    TestQ() : CHMMsgQ(FakeClock) { OnEnterThread(); }
    void OnMsg(const SHMMsg& m) override { handled.push_back(m); }
    void OnMsgsDone() override { ++idlePasses; }
    void OnLoop() override { ++loops; }
    using CHMMsgQ::PendingCount;
    using CHMMsgQ::QueueCount;
    using CHMMsgQ::QueuePriority;

    std::vector<SHMMsg> handled;
    int idlePasses = 0;
    int loops = 0;
};

TEST(MsgQueue, PriorityIsClampedAndTheLatestPostDecides) {
    struct Case {
        std::vector<int> posted;
        int stored;
    } cases[] = {
        {{3, 7}, 7}, {{7, 3}, 3}, {{0}, 1}, {{-4}, 1}, {{15}, 10}, {{10}, 10}, {{1}, 1}, {{5, 15, 0}, 1},
    };
    for (const Case& c : cases) {
        TestQ q;
        for (int p : c.posted) q.PostMsg("link", 104, nullptr, 0, p);
        EXPECT_EQ(q.QueuePriority("link"), c.stored) << c.posted.front();
    }
}

TEST(MsgQueue, QuotaFormula) {
    struct Case {
        int queues, pending, priority, quota;
    } cases[] = {
        {1, 30000, 1, 10000},   // one queue: always 10,000
        {3, 9999, 1, 10000},    // light load: 10,000 each
        {3, 10000, 1, 6666},    // heavy load: priority x 20,000 / queues
        {3, 30000, 10, 66660},
        {2, 10000, 5, 50000},
        {200, 20000, 1, 200},   // never below 200
        {150, 20000, 1, 200},   // 133 raised to 200
        {150, 20000, 2, 266},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CHMMsgQ::FetchQuota(c.queues, c.pending, c.priority), c.quota)
            << c.queues << " " << c.pending << " " << c.priority;
}

std::map<std::string, int> CountByQueue(const std::vector<SHMMsg>& msgs) {
    std::map<std::string, int> n;
    for (const SHMMsg& m : msgs) n[static_cast<const char*>(m.data)]++;
    return n;
}

TEST(MsgQueue, QuotasUnderLoad) {
    static const char* names[] = {"a", "b", "c"};
    {
        // 30,000 pending in three queues: each gives 6,666 (pending 30,000, 23,334, 16,668).
        TestQ q;
        for (const char* n : names)
            for (int i = 0; i < 10000; ++i) q.PostMsg(n, 200, const_cast<char*>(n));
        std::vector<SHMMsg> out;
        q.FetchMsgs(out, 0);
        EXPECT_EQ(CountByQueue(out), (std::map<std::string, int>{{"a", 6666}, {"b", 6666}, {"c", 6666}}));
        EXPECT_EQ(q.PendingCount(), 30000 - 3 * 6666);
        // 10,002 still pending: heavy load again for "a"; then the count drops below 10,000.
        out.clear();
        q.FetchMsgs(out, 0);
        EXPECT_EQ(CountByQueue(out), (std::map<std::string, int>{{"a", 3334}, {"b", 3334}, {"c", 3334}}));
        EXPECT_EQ(q.PendingCount(), 0);
    }
    {
        TestQ q;
        for (int i = 0; i < 30000; ++i) q.PostMsg("a", 200, const_cast<char*>("a"));
        std::vector<SHMMsg> out;
        q.FetchMsgs(out, 0);
        EXPECT_EQ(out.size(), 10000u);
        // Messages leave in posting order.
        EXPECT_EQ(q.PendingCount(), 20000);
    }
    {
        // Priorities weigh in under load: 40,000 pending, "a" priority 1, "b" priority 2.
        TestQ q;
        for (int i = 0; i < 20000; ++i) q.PostMsg("a", 200, const_cast<char*>("a"), 0, 1);
        for (int i = 0; i < 20000; ++i) q.PostMsg("b", 200, const_cast<char*>("b"), 0, 2);
        std::vector<SHMMsg> out;
        q.FetchMsgs(out, 0);
        EXPECT_EQ(CountByQueue(out), (std::map<std::string, int>{{"a", 10000}, {"b", 20000}}));
    }
}

TEST(MsgQueue, QueuesAreVisitedInNameOrderAndKeepPostingOrder) {
    TestQ q;
    const char* posts[][2] = {{"b", "b1"}, {"", "e1"}, {"a", "a1"}, {"ab", "ab1"}, {"a", "a2"}, {"b", "b2"}};
    for (auto& p : posts) q.PostMsg(p[0], 300, const_cast<char*>(p[1]));
    EXPECT_EQ(q.ProcessMsgs(0), 0);
    std::string order;
    for (const SHMMsg& m : q.handled) order += std::string(static_cast<const char*>(m.data)) + " ";
    EXPECT_EQ(order, "e1 a1 a2 ab1 b1 b2 ");
    EXPECT_EQ(q.handled[0].p2, 0);
}

TEST(MsgQueue, QuitEndsTheLoopAfterThisPass) {
    TestQ q;
    q.PostMsg("", 300, const_cast<char*>("before"));
    q.PostQuit();
    q.PostMsg("", 300, const_cast<char*>("behind quit"));
    q.PostMsg("x", 300, const_cast<char*>("other queue"));
    EXPECT_EQ(q.ProcessMsgs(0), 0);
    ASSERT_EQ(q.handled.size(), 2u);
    EXPECT_STREQ(static_cast<const char*>(q.handled[0].data), "before");
    EXPECT_STREQ(static_cast<const char*>(q.handled[1].data), "other queue");
    EXPECT_FALSE(q.IsRunning());
    EXPECT_EQ(q.PendingCount(), 1);
    // The loop has ended: nothing more reaches OnMsg, not even due timers.
    q.SetTimer(1, 0);
    Advance(20);
    EXPECT_EQ(q.ProcessMsgs(0), 0);
    EXPECT_EQ(q.handled.size(), 2u);
}

TEST(MsgQueue, TimersFireOnceWhenScanned) {
    TestQ q;
    int payload = 0;
    q.SetTimer(7, 100, &payload, 11, 12, 13);
    q.SetTimer(8, 0);
    q.SetTimer(7, 50);
    struct Step {
        int advance;
        std::vector<int> fired;  // ids, in order
    } steps[] = {
        {5, {}},       // t=5: less than 10 ms since the last scan
        {5, {8}},      // t=10: scanned; period 0 fires
        {39, {}},      // t=49
        {1, {}},       // t=50: due, but the last scan was 1 ms ago
        {9, {7}},      // t=59: the 50 ms timer
        {40, {}},      // t=99
        {1, {}},       // t=100: due, not scanned
        {10, {7}},     // t=110: the 100 ms timer, once
        {500, {}},
    };
    int t = 0;
    for (const Step& s : steps) {
        Advance(s.advance);
        t += s.advance;
        q.handled.clear();
        q.ProcessMsgs(0);
        std::vector<int> ids;
        for (const SHMMsg& m : q.handled) {
            EXPECT_EQ(m.type, MSGQ_TYPE_TIMER);
            ids.push_back(m.id);
        }
        EXPECT_EQ(ids, s.fired) << "t=" << t;
        if (t == 110) {
            ASSERT_EQ(q.handled.size(), 1u);
            const SHMMsg& m = q.handled[0];
            EXPECT_EQ(m.param, 100);
            EXPECT_EQ(m.data, &payload);
            EXPECT_EQ(m.extra, 11);
            EXPECT_EQ(m.p1, 12);
            EXPECT_EQ(m.p2, 13);
        }
    }
}

TEST(MsgQueue, TimersFireInArmingOrderAlongsideMessages) {
    TestQ q;
    q.SetTimer(3, 20);
    q.SetTimer(1, 10);
    q.SetTimer(2, 30);
    q.PostMsg("q", 300);
    Advance(30);
    q.ProcessMsgs(0);
    std::vector<int> got;
    for (const SHMMsg& m : q.handled) got.push_back(m.type == MSGQ_TYPE_TIMER ? m.id : -m.type);
    EXPECT_EQ(got, (std::vector<int>{3, 1, 2, -300}));
}

TEST(MsgQueue, EmptyNamedQueuesGoAtTheMinutelyCleanUp) {
    TestQ q;
    q.PostMsg("", 300);
    q.PostMsg("gone", 300);
    q.PostMsg("kept", 300, nullptr, 0, 1);
    std::vector<SHMMsg> out;
    q.FetchMsgs(out, 0);
    q.PostMsg("kept", 300);
    EXPECT_EQ(q.QueueCount(), 3u);
    Advance(59999);
    out.clear();
    q.FetchMsgs(out, 0);  // takes "kept"'s message: all queues empty now
    EXPECT_EQ(q.QueueCount(), 3u) << "not a minute yet";
    q.PostMsg("kept", 300);
    Advance(1);
    out.clear();
    q.PostMsg("other", 300);
    // The clean-up runs after the fetch of this pass: "gone" is empty; "kept" and "other"
    // were emptied by this very fetch and go too; "" always stays.
    q.FetchMsgs(out, 0);
    EXPECT_EQ(out.size(), 2u);
    EXPECT_EQ(q.QueueCount(), 1u);
    EXPECT_EQ(q.QueuePriority(""), 1);
    EXPECT_EQ(q.PendingCount(), 0);
    // The next clean-up is a minute after this one, also when nothing is pending.
    q.PostMsg("late", 300);
    out.clear();
    q.FetchMsgs(out, 0);
    Advance(59999);
    out.clear();
    q.FetchMsgs(out, 0);
    EXPECT_EQ(q.QueuePriority("late"), 1);
    Advance(1);
    q.FetchMsgs(out, 0);
    EXPECT_EQ(q.QueuePriority("late"), -1);
}

TEST(MsgQueue, PassesReportIdleAndLoopInterval) {
    TestQ q;
    q.IdleWaitMs.Set(0);
    Advance(30);
    q.RunOnce();  // nothing: idle
    q.PostMsg("", 300);
    Advance(20);
    q.RunOnce();
    EXPECT_EQ(q.LastLoopInterval.Get(), 20);
    q.RunOnce();
    EXPECT_EQ(q.idlePasses, 2);
    EXPECT_EQ(q.loops, 3);
    EXPECT_EQ(q.handled.size(), 1u);
}

TEST(MsgQueue, UnhandledMessagesAreLogged) {
    LogCapture log;
    CHMMsgQ q(FakeClock);
    q.OnEnterThread();
    q.PostMsg("", 105);
    q.SetTimer(173, 0);
    Advance(10);
    q.ProcessMsgs(0);
    std::string text = log.Joined();
    const std::string dollars(21, '$');
    EXPECT_NE(text.find(dollars + " the msg[TimerID=173] has not been deal. " + dollars + "\n"), std::string::npos)
        << text;
    EXPECT_NE(text.find(dollars + " the msg[MsgID=105] has not been deal. " + dollars + "\n"), std::string::npos)
        << text;
}

TEST(MsgQueue, StoppedQueueDispatchesNothing) {
    TestQ q;
    q.PostMsg("", 300);
    q.Stop();
    EXPECT_EQ(q.ProcessMsgs(0), 0);
    EXPECT_TRUE(q.handled.empty());
    EXPECT_EQ(q.PendingCount(), 1);
}

}  // namespace
