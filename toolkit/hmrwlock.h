// The toolkit's lock object for shared tables: one re-entrant critical section that readers
// and writers alike take exclusively, only through CHMAutoLock.
#pragma once

#include "yav_os.h"

class CHMRwLock {
public:
    CHMRwLock() = default;
    virtual ~CHMRwLock() = default;
    CHMRwLock(const CHMRwLock&) = delete;
    CHMRwLock& operator=(const CHMRwLock&) = delete;

private:
    friend class CHMAutoLock;
    void Lock() { cs_.Enter(); }
    void Unlock() { cs_.Leave(); }

    yavos::CriticalSection cs_;
};
