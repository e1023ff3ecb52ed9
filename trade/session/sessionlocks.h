// The locks of the trade session and the lists and values they guard. Every shared list is
// written only while its lock is held and read only as a copy taken under it, so a window
// never sees a list in the middle of an update.
#pragma once
#include <utility>
#include <vector>

#include "yav_os.h"

namespace trade {

using CSessionLock = yavos::CriticalSection;  // re-entrant, exclusive

class CSessionGuard {
public:
    explicit CSessionGuard(CSessionLock& l) : lock_(l) { lock_.Enter(); }
    ~CSessionGuard() { lock_.Leave(); }
    CSessionGuard(const CSessionGuard&) = delete;
    CSessionGuard& operator=(const CSessionGuard&) = delete;
private:
    CSessionLock& lock_;
};

// A vector of rows with its own lock.
template <class T>
class CLockedList {
public:
    CSessionLock& Lock() const { return lock_; }
    // Replaces the caller's vector with a copy of the rows, in list order.
    void CopyTo(std::vector<T>& out) const {
        out.clear();
        CSessionGuard g(lock_);
        out = rows_;
    }
    void Replace(std::vector<T> rows) {
        CSessionGuard g(lock_);
        rows_.swap(rows);
    }  // the old rows are released after the lock is left
    void Clear() { Replace({}); }
    size_t Size() const {
        CSessionGuard g(lock_);
        return rows_.size();
    }
    // Runs f(rows) under the lock, for updates that merge or remove rows.
    template <class F>
    auto Update(F f) {
        CSessionGuard g(lock_);
        return f(rows_);
    }
    template <class F>
    auto Read(F f) const {
        CSessionGuard g(lock_);
        return f(static_cast<const std::vector<T>&>(rows_));
    }

private:
    mutable CSessionLock lock_;
    std::vector<T> rows_;
};

// One record with its own lock; readers get copies.
template <class T>
class CLockedValue {
public:
    T Get() const {
        CSessionGuard g(lock_);
        return value_;
    }
    void Set(T v) {
        CSessionGuard g(lock_);
        value_ = std::move(v);
    }
    template <class F>
    auto Update(F f) {
        CSessionGuard g(lock_);
        return f(value_);
    }
    void Reset() { Set(T()); }

private:
    mutable CSessionLock lock_;
    T value_{};
};

}  // namespace trade
