#include <gtest/gtest.h>

#include "afxmt.h"

namespace {

struct Shared {
    CCriticalSection cs;
    long counter = 0;
};

// Few rounds: under Wine every contended entry is a round trip to the wine server, which all
// the test programs running beside this one share.
const int kRounds = 300;

unsigned Worker(void* arg) {
    auto* s = static_cast<Shared*>(arg);
    for (int i = 0; i < kRounds; ++i) {
        CSingleLock outer(&s->cs, TRUE);
        CSingleLock inner(&s->cs, TRUE);  // re-entrant for the owning thread
        ++s->counter;
    }
    return 0;
}

TEST(CCriticalSectionTest, GuardsAcrossThreadsAndIsReentrant) {
    Shared s;
    yavos::Thread* t[3];
    for (auto& th : t) th = yavos::StartThread(Worker, &s);
    for (auto& th : t) yavos::JoinThread(th);
    EXPECT_EQ(s.counter, 3 * kRounds);
}

TEST(CSingleLockTest, TracksWhetherItHoldsTheLock) {
    CCriticalSection cs;
    CSingleLock lock(&cs);
    EXPECT_FALSE(lock.IsLocked());
    EXPECT_TRUE(lock.Lock());
    EXPECT_TRUE(lock.Lock());  // a second Lock on the same guard does not lock twice
    EXPECT_TRUE(lock.IsLocked());
    EXPECT_TRUE(lock.Unlock());
    EXPECT_FALSE(lock.IsLocked());
    EXPECT_TRUE(lock.Unlock());
    CSingleLock none(nullptr, TRUE);
    EXPECT_FALSE(none.IsLocked());
}

}  // namespace
