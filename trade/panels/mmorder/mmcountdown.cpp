/*
 * Keeps the wait for one order as a counter and two flags: Sent sets both flags, OnSuccess and
 * OnFailure zero the counter at once, and the next Tick sees that zero, ends the count and rearms
 * the counter.
 */
#include "mmcountdown.h"

#include <cstdio>

namespace trade {

void CTicketCountdown::Sent() {
    counter_ = kSeconds;
    waiting_ = true;
    counting_ = true;
}

CTicketCountdown::STick CTicketCountdown::Tick() {
    STick t;
    if (!counting_) return t;
    if (counter_ > 0) {
        --counter_;
        t.counting = true;
        t.shown = counter_;
        return t;
    }
    counter_ = kSeconds;
    counting_ = false;
    t.ended = true;
    // Read before the flag is cleared: a wait still open here was ended by neither reply.
    t.timedOut = waiting_;
    waiting_ = false;
    return t;
}

bool CTicketCountdown::OnSuccess(bool noticeComposed) {
    counter_ = 0;
    if (!waiting_ || !noticeComposed) return false;
    waiting_ = false;
    return true;
}

bool CTicketCountdown::OnFailure() {
    counter_ = 0;
    if (!waiting_) return false;
    waiting_ = false;
    return true;
}

// Without a "(" find gives npos and the whole caption comes back.
std::string RestoredCaption(const std::string& caption) { return caption.substr(0, caption.find('(')); }

std::string CountdownCaption(const std::string& caption, int n) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "(%d)", n);
    return RestoredCaption(caption) + buf;
}

}  // namespace trade
