// The durations of the quote link in one record, so tests can run minutes of link life in
// seconds. The defaults are the real ones.
#pragma once

#include <cstdint>

#include "linkapi.h"

struct SQuoteLinkTiming {
    // Period of the reconnect timer (2003) and of the reply watchdog (2004).
    int32_t timerPeriodMs = 2000;
    // A request unanswered for more than this many seconds closes the link.
    int32_t replyTimeoutSec = 8;
    // Seconds on the clock the watchdog reads; null is the process's monotonic clock.
    int64_t (*secondsNow)() = nullptr;
    // Scale of the socket engine's own limits (connect 10 s, heartbeat 15 s, silence 35 s):
    // each is multiplied by engineTimeUnitMs / 1000.
    int32_t engineTimeUnitMs = 1000;
    // The balance exchange: tests of the link 'linkWaitTries' times, 'linkWaitStepMs' apart,
    // then polls for the reply every 'replyPollStepMs' until 'replyPolls' polls came back empty.
    int32_t linkWaitTries = 800;
    int32_t linkWaitStepMs = 10;
    int32_t replyPolls = 10001;
    int32_t replyPollStepMs = 1;
};

// What new quote links of this process use. Set it before the link is made.
LINK_API void SetQuoteLinkTiming(const SQuoteLinkTiming& timing);
LINK_API SQuoteLinkTiming GetQuoteLinkTiming();
// The clock the watchdog reads under this timing.
int64_t QuoteLinkSeconds(const SQuoteLinkTiming& timing);
