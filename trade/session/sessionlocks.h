// The locks of the trade session and the lists and values they guard. Every shared list is
// written only while its lock is held and read only as a copy taken under it, so a window
// never sees a list in the middle of an update.
#pragma once
#include <cstddef>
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

// No list a server fills may grow without end: a server that keeps appending rows would
// otherwise exhaust memory. Past this many rows the oldest go.
constexpr size_t kMaxListRows = 100000;

// Drops the oldest rows past limit (oldest at the front, or at the back when oldestLast);
// true when any went.
template <class T>
bool TrimOldestRows(std::vector<T>& rows, size_t limit, bool oldestLast = false) {
    if (rows.size() <= limit) return false;
    if (oldestLast)
        rows.resize(limit);
    else
        rows.erase(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(rows.size() - limit));
    return true;
}

// One log line when a list first reaches its bound (the trade reply log).
void LogListBounded(const char* list, size_t limit);

// A vector of rows with its own lock, bounded to a number of rows.
template <class T>
class CLockedList {
public:
    // name goes into the log line when the bound is first met.
    explicit CLockedList(const char* name = "list", bool oldestLast = false) : name_(name), oldestLast_(oldestLast) {}
    // For tests: a smaller bound.
    void SetRowLimit(size_t limit) {
        CSessionGuard g(lock_);
        limit_ = limit;
        Bound();
    }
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
        Bound();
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
        struct BoundAfter {
            CLockedList& l;
            ~BoundAfter() { l.Bound(); }
        } after{*this};
        return f(rows_);
    }
    template <class F>
    auto Read(F f) const {
        CSessionGuard g(lock_);
        return f(static_cast<const std::vector<T>&>(rows_));
    }

private:
    void Bound() {
        if (TrimOldestRows(rows_, limit_, oldestLast_) && !boundLogged_) {
            boundLogged_ = true;
            LogListBounded(name_, limit_);
        }
    }

    mutable CSessionLock lock_;
    std::vector<T> rows_;
    const char* name_;
    bool oldestLast_;
    bool boundLogged_ = false;
    size_t limit_ = kMaxListRows;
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
