/*
 * Keeps the process-wide timing record behind a lock and hands out copies, so a later change does
 * not reach a link already made. Function-local statics are built on first use, whatever the
 * initialisation order.
 */
#include "linktiming.h"

#include "mytoolkit_lock.h"
#include "mytoolkit_time.h"

namespace {
CMyLock& TimingLock() {
    static CMyLock lock;
    return lock;
}
SQuoteLinkTiming& Timing() {
    static SQuoteLinkTiming timing;
    return timing;
}
}  // namespace

void SetQuoteLinkTiming(const SQuoteLinkTiming& timing) {
    CHMAutoLock g(&TimingLock());
    Timing() = timing;
}

SQuoteLinkTiming GetQuoteLinkTiming() {
    CHMAutoLock g(&TimingLock());
    return Timing();
}

int64_t QuoteLinkSeconds(const SQuoteLinkTiming& timing) {
    if (timing.secondsNow) return timing.secondsNow();
    return GetMonotonicTime().seconds;
}
