/*
 * Exercises the OS layer with real threads, delays and files: locking, events, the tick counter,
 * the literal code page, file replacement and calendar conversion. The thread tests pass a stack
 * object to their workers and join them before it goes out of scope.
 */
#include "yav_os.h"
#include "yav_fs.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

namespace {

struct Counter {
    yavos::CriticalSection cs;
    long value = 0;
};

unsigned AddMany(void* p) {
    auto* c = static_cast<Counter*>(p);
    for (int i = 0; i < 20000; ++i) {
        c->cs.Enter();
        c->cs.Enter();  // re-entrant, as the session's list locks rely on
        ++c->value;
        c->cs.Leave();
        c->cs.Leave();
    }
    return 0;
}

TEST(OsLayer, ThreadsShareACriticalSection) {
    Counter c;
    yavos::Thread* t[4];
    for (auto& x : t) x = yavos::StartThread(AddMany, &c);
    for (auto& x : t) {
        ASSERT_NE(x, nullptr);
        yavos::JoinThread(x);
    }
    // 4 threads x 20000 rounds; a lower total would mean that increments were lost between
    // threads.
    EXPECT_EQ(c.value, 80000);
}

struct Ping {
    yavos::AutoResetEvent ev;
    std::atomic<unsigned> tid{0};
};

unsigned SetAfterDelay(void* p) {
    auto* ping = static_cast<Ping*>(p);
    // Stored before Set(), so the id is in place once the waiter wakes.
    ping->tid = yavos::CurrentThreadId();
    yavos::SleepMs(20);
    ping->ev.Set();
    return 0;
}

TEST(OsLayer, AutoResetEventWakesOnceAndTimesOut) {
    Ping ping;
    // A new event starts unsignalled, and a zero timeout polls without blocking.
    EXPECT_FALSE(ping.ev.Wait(0));
    yavos::Thread* t = yavos::StartThread(SetAfterDelay, &ping);
    EXPECT_TRUE(ping.ev.Wait(5000));
    EXPECT_FALSE(ping.ev.Wait(10));  // auto-reset: consumed by the first wait
    yavos::JoinThread(t);
    EXPECT_NE(ping.tid.load(), yavos::CurrentThreadId());
}

TEST(OsLayer, TickCounterAdvancesWithSleep) {
    uint32_t a = yavos::TickCount32();
    yavos::SleepMs(60);
    // Unsigned subtraction stays right when the 32-bit counter wraps between the two readings.
    uint32_t d = yavos::TickCount32() - a;
    // Windows' tick counter moves in steps of about 16 ms.
    EXPECT_GE(d, 30u);
    EXPECT_LT(d, 5000u);
}

TEST(OsLayer, NarrowLiteralsAreGbk) {
    // "中" is D6 D0 in GBK; the build compiles literals for code page 936.
#if defined(__GNUC__) && !defined(__clang__)
    const char* s = "中";
    // In UTF-8 the same character would take three bytes.
    ASSERT_EQ(std::strlen(s), 2u);
    EXPECT_EQ(static_cast<unsigned char>(s[0]), 0xD6);
    EXPECT_EQ(static_cast<unsigned char>(s[1]), 0xD0);
#endif
}

}  // namespace

TEST(OsLayerFiles, MoveFileOverReplacesAnExistingTarget) {
    std::string dir = ::testing::TempDir();
    std::string from = dir + "os_move_from.tmp", to = dir + "os_move_to.txt";
    // The target exists beforehand with other content, so the move has to replace it.
    for (auto& [path, text] : {std::pair<std::string, const char*>{from, "new"}, {to, "old"}}) {
        FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs(text, f);
        std::fclose(f);
    }
    ASSERT_TRUE(yavos::MoveFileOver(from.c_str(), to.c_str()));
    char buf[8] = {};
    FILE* f = std::fopen(to.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    // Reading at most 7 bytes into the zeroed buffer keeps the text terminated.
    std::fread(buf, 1, sizeof buf - 1, f);
    std::fclose(f);
    EXPECT_STREQ(buf, "new");
    EXPECT_EQ(std::fopen(from.c_str(), "rb"), nullptr);
    EXPECT_FALSE(yavos::MoveFileOver(from.c_str(), to.c_str()));  // source gone
    std::remove(to.c_str());
}

TEST(OsLayerTime, CalendarConversionsOf64BitTimes) {
    struct tm t;
    // Beyond the signed 32-bit limit of 2147483647, so a conversion that narrows the seconds fails
    // here. tm_year counts from 1900, which makes 2100 read as 200.
    ASSERT_TRUE(yavos::UtcTime(4102444800LL, &t));  // 2100-01-01 00:00:00 UTC
    EXPECT_EQ(t.tm_year, 200);
    EXPECT_EQ(t.tm_yday, 0);
    ASSERT_TRUE(yavos::LocalTime(0, &t));
    // Second 0 is still 31 December 1969 in zones west of Greenwich.
    EXPECT_TRUE(t.tm_year == 69 || t.tm_year == 70);
}
