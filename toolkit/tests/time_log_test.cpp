/*
 * Tests the time functions and the log lines that carry their output. ChinaTime fixes the time
 * zone before the first test, which the expected local times rely on. ScriptedTicks feeds chosen
 * readings into CMonotonicClock, so that wraps of a 32-bit millisecond counter can be played
 * through without waiting. LogCapture collects what a CMyThread logs, where each printed entry
 * arrives as two strings, the prefix and the message.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <regex>
#include <string>
#include <vector>

#include "log_capture.h"
#include "mytoolkit_thread.h"
#include "mytoolkit_time.h"

namespace {

// Local time in these tests is China Standard Time (UTC+8, no daylight saving), the zone the
// client's users live in. The same TZ text means UTC+8 to both C run times we build for.
class ChinaTime : public ::testing::Environment {
public:
    void SetUp() override {
        // putenv may keep the pointer and not a copy, so the text has to be static. In TZ notation
        // the sign is reversed: -8 lies east of Greenwich.
        static char tz[] = "TZ=CST-8";
        putenv(tz);
        tzset();
    }
};
::testing::Environment* const g_tz = ::testing::AddGlobalTestEnvironment(new ChinaTime);

// 2023-11-14 22:13:20 UTC, a Tuesday; 06:13:20 on Wednesday the 15th in UTC+8.
const int64_t kInstant = 1700000000;

std::vector<uint32_t> g_ticks;
size_t g_tickIndex = 0;
// Each call uses up one reading, so a case needs at least as many ticks as it takes readings.
uint32_t ScriptedTicks() { return g_ticks[g_tickIndex++]; }

TEST(MonotonicClock, AcrossTickCounterWrap) {
    struct Case {
        const char* what;
        std::vector<uint32_t> ticks;
        std::vector<SHMTime> expected;
    } cases[] = {
        {"plain readings", {1500, 1500, 2999}, {{1, 500}, {1, 500}, {2, 999}}},
        {"one wrap: the next reading is moved forward by 4294967 s 295 ms",
         {0xFFFFFF00u, 0x10u, 0x3E8u},
         {{4294967, 40}, {4294967, 311}, {4294968, 295}}},
        {"right at the top of the counter", {0xFFFFFFFFu, 0u}, {{4294967, 295}, {4294967, 295}}},
        {"two wraps", {0xFFFFFFF0u, 5u, 0xFFFFFFF0u, 5u},
         {{4294967, 280}, {4294967, 300}, {8589934, 575}, {8589934, 595}}},
    };
    // Each backward step of the counter adds 4294967 s 295 ms to later readings. 0xFFFFFF00 is
    // 4294967.040 s; the next tick 0x10 gives 16 + 295 = 311 ms at 4294967 s. After two wraps tick
    // 5 gives 5 + 2 * 295 = 595 ms at 8589934 s.
    for (const Case& c : cases) {
        g_ticks = c.ticks;
        g_tickIndex = 0;
        // A new clock for each case, since it remembers the wraps it has seen.
        CMonotonicClock clock(ScriptedTicks);
        SHMTime prev{0, 0};
        for (size_t i = 0; i < c.expected.size(); ++i) {
            SHMTime t = clock.Now();
            EXPECT_EQ(t.seconds, c.expected[i].seconds) << c.what << " #" << i;
            EXPECT_EQ(t.millis, c.expected[i].millis) << c.what << " #" << i;
            bool notEarlier = t.seconds > prev.seconds || (t.seconds == prev.seconds && t.millis >= prev.millis);
            EXPECT_TRUE(notEarlier) << c.what << " #" << i;
            prev = t;
        }
    }
}

TEST(MonotonicClock, ElapsedMilliseconds) {
    struct Case {
        SHMTime from, to;
        int32_t elapsed;
    } cases[] = {
        {{10, 500}, {12, 250}, 1750},
        {{4294967, 40}, {4294967, 311}, 271},  // across a wrap: milliseconds beyond 999 are fine
        {{4294966, 999}, {4294967, 1200}, 1201},
        {{12, 250}, {10, 500}, -1750},
        // Only the low 32 bits of the seconds take part.
        {{0xFFFFFFFFLL, 0}, {0x100000000LL, 0}, 1000},
    };
    // Seconds and milliseconds are subtracted separately: 2 * 1000 + (250 - 500) = 1750. That is
    // why 1200 ms needs no carry: 1 * 1000 + (1200 - 999) = 1201.
    for (const Case& c : cases) EXPECT_EQ(HMElapsedMs(c.from, c.to), c.elapsed);
    // Zero in both fields stands for "not set"; a single millisecond is enough to count as set.
    EXPECT_EQ(IsTimeSet(SHMTime{0, 0}), 0);
    EXPECT_EQ(IsTimeSet(SHMTime{0, 1}), 1);
}

TEST(MonotonicClock, ProcessClockNeverGoesBack) {
    SHMTime a = GetMonotonicTime();
    yavos::SleepMs(20);
    SHMTime b = GetMonotonicTime();
    // Asks for half of the 20 ms slept, which leaves room for a coarse tick counter.
    EXPECT_GE(HMElapsedMs(a, b), 10);
}

class LoggingThread : public CMyThread {};

TEST(ToolkitLog, LineFormat) {
    LogCapture log;
    LoggingThread t;
    // The prefix keeps the file name without its folders, for either kind of slash, and pads it on
    // the left to 12 characters: "hmmsgq.cpp" gets two blanks, a longer name stays whole, and a
    // null name gives 12 blanks. The level is padded to two characters and the milliseconds to
    // three digits.
    t.LogEx(kInstant, 7, "C:\\src\\toolkit\\hmmsgq.cpp", 42, nullptr, -2, -5, "Link down with[%s]: %s\n", "10.0.0.1",
            "Recv timeout.");
    t.LogEx(kInstant, 123, "/src/toolkit/hmmtsockimpl.cpp", 7, "CCommThread", 0, 0, "x=%d\n", 3);
    t.LogEx(kInstant, 999, nullptr, 1, "", 0, 0, "plain\n");
    std::vector<std::string> calls = log.Take();
    std::vector<std::string> want = {
        "<20231115 061320.007,  hmmsgq.cpp,42,-2,>-5: ", "Link down with[10.0.0.1]: Recv timeout.\n",
        "<20231115 061320.123,hmmtsockimpl.cpp,7, 0,CCommThread>0: ", "x=3\n",
        "<20231115 061320.999,            ,1, 0,>0: ", "plain\n",
    };
    EXPECT_EQ(calls, want);
}

TEST(ToolkitLog, LevelMappingAndThreshold) {
    // A negative n is logged at level -2 with n as the code behind ">", while zero or more is
    // itself the level, with code 0. An entry is printed when its level is not above the
    // threshold, so n = -1 appears at threshold -2 but not at -3.
    struct Case {
        int threshold;
        int n;
        const char* prefixTail;  // null: nothing printed
    } cases[] = {
        {0, -5, ",-2,>-5: "},  {0, -1, ",-2,>-1: "}, {0, 0, ", 0,>0: "},  {0, 3, nullptr},
        {0, 11, nullptr},      {3, 3, ", 3,>0: "},   {11, 11, ",11,>0: "}, {10, 20, nullptr},
        {-3, -1, nullptr},     {-2, -1, ",-2,>-1: "},
    };
    const std::regex prefix(R"(<\d{8} \d{6}\.\d{3},time_log_test.cpp,\d+,(.*)$)");
    for (const Case& c : cases) {
        LogCapture log;
        LoggingThread t;
        t.SetLogThreshold(c.threshold);
        t.Log("toolkit/tests/time_log_test.cpp", __LINE__, c.n, "entry %d\n", c.n);
        std::vector<std::string> calls = log.Take();
        if (!c.prefixTail) {
            EXPECT_TRUE(calls.empty()) << c.threshold << " " << c.n;
            continue;
        }
        ASSERT_EQ(calls.size(), 2u) << c.threshold << " " << c.n;
        EXPECT_TRUE(std::regex_match(calls[0], prefix)) << calls[0];
        // Skips past "cpp," and the line number to the comma before the level, so the comparison
        // does not depend on where the call stands in the source.
        std::string tail = calls[0].substr(calls[0].find(',', calls[0].find("cpp,") + 4));
        EXPECT_EQ(tail, c.prefixTail) << calls[0];
        EXPECT_EQ(calls[1], "entry " + std::to_string(c.n) + "\n");
    }
}

TEST(ToolkitLog, ZeroTimeFieldsMeanNow) {
    LogCapture log;
    LoggingThread t;
    SWallTimeMs now = GetWallTimeMs();
    // With 0 milliseconds the given seconds are dropped as well and the current time is used; the
    // entries in LineFormat all pass non-zero milliseconds.
    t.LogEx(kInstant, 0, "a.cpp", 1, nullptr, 0, 0, "x");
    std::string p = log.Take().at(0);
    EXPECT_NE(p.substr(1, 8), "20231115");
    EXPECT_EQ(p.substr(1, 8), FormatTime(now, 6));
}

TEST(WallTime, FormatCodes) {
    // 45 ms must come out as 045. Codes 0 and 9 give the same full text.
    SWallTimeMs t{kInstant, 45};
    struct Case {
        int code;
        const char* text;
    } cases[] = {
        {1, "20231115 06:13:20"}, {2, "2023-11-15"},          {3, "06:13:20"},
        {4, "20231115061320045"}, {5, "2023-11-15 06:13:20"}, {6, "20231115"},
        {7, "061320"},            {9, "2023-11-15 06:13:20.045"}, {0, "2023-11-15 06:13:20.045"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatTime(t, c.code), c.text) << c.code;
    // The same instant is still the 14th in UTC, so a mix-up of the two zones would show in the
    // date.
    EXPECT_EQ(FormatUtcTimestamp(t), "20231114-22:13:20.045");
    // The current time has no fixed value to compare with, so only its shape is checked.
    std::string now = GetUtcTimestamp();
    EXPECT_TRUE(std::regex_match(now, std::regex(R"(\d{8}-\d\d:\d\d:\d\d\.\d{3})"))) << now;
}

TEST(WallTime, BreakDownLocalTime) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, wd = 0;
    BreakDownLocalTime(kInstant, &y, &mo, &d, &h, &mi, &s, &wd);
    // Months count from 1 and Wednesday is 3, so the week starts with Monday as 1.
    EXPECT_EQ(std::vector<int>({y, mo, d, h, mi, s, wd}), std::vector<int>({2023, 11, 15, 6, 13, 20, 3}));
    // Sunday is 7: 2023-11-19 06:13:20 local.
    BreakDownLocalTime(kInstant + 4 * 86400, nullptr, nullptr, &d, nullptr, nullptr, nullptr, &wd);
    EXPECT_EQ(d, 19);
    EXPECT_EQ(wd, 7);
}

}  // namespace
