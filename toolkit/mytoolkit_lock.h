// Locks of the toolkit: a bare critical section, a value carrying its own critical section,
// and the scope guard over either kind of lock.
#pragma once

#include "hmrwlock.h"
#include "yav_os.h"

// One re-entrant critical section, entered and left by its owner.
class CMyLock {
public:
    CMyLock() = default;
    CMyLock(const CMyLock&) = delete;
    CMyLock& operator=(const CMyLock&) = delete;
    void Lock() { cs_.Enter(); }
    void Unlock() { cs_.Leave(); }
    yavos::CriticalSection* Section() { return &cs_; }

private:
    yavos::CriticalSection cs_;
};

// Holds a CHMRwLock (kind 1) or a bare critical section (kind 2) for the guard's lifetime.
class CHMAutoLock {
public:
    enum { KIND_RWLOCK = 1, KIND_SECTION = 2 };

    explicit CHMAutoLock(CHMRwLock* lock) : kind_(KIND_RWLOCK), rw_(lock) {
        if (rw_) {
            rw_->Lock();
            locked_ = 1;
        }
    }
    explicit CHMAutoLock(yavos::CriticalSection* cs) : kind_(KIND_SECTION), cs_(cs) {
        if (cs_) {
            cs_->Enter();
            locked_ = 1;
        }
    }
    explicit CHMAutoLock(CMyLock* lock) : CHMAutoLock(lock ? lock->Section() : nullptr) {}
    ~CHMAutoLock() {
        if (!locked_) return;
        if (kind_ == KIND_RWLOCK)
            rw_->Unlock();
        else
            cs_->Leave();
    }
    CHMAutoLock(const CHMAutoLock&) = delete;
    CHMAutoLock& operator=(const CHMAutoLock&) = delete;

private:
    int locked_ = 0;
    int kind_;
    CHMRwLock* rw_ = nullptr;
    yavos::CriticalSection* cs_ = nullptr;
};

// A value and its own critical section; every operation holds the section for its duration.
template <typename T>
class CMyLocked {
public:
    CMyLocked() : value_() {}
    explicit CMyLocked(const T& v) : value_(v) {}
    CMyLocked(const CMyLocked&) = delete;
    CMyLocked& operator=(const CMyLocked&) = delete;

    T Get() {
        CHMAutoLock g(&cs_);
        return value_;
    }
    void Set(const T& v) {
        CHMAutoLock g(&cs_);
        value_ = v;
    }
    // The source is read under its own lock while this value's lock is held.
    void Set(CMyLocked& other) {
        if (&other == this) return;
        CHMAutoLock g(&cs_);
        value_ = other.Get();
    }
    T Increment() {
        CHMAutoLock g(&cs_);
        return ++value_;
    }
    T PostIncrement() {
        CHMAutoLock g(&cs_);
        return value_++;
    }
    T Add(const T& amount) {
        CHMAutoLock g(&cs_);
        value_ += amount;
        return value_;
    }

private:
    yavos::CriticalSection cs_;
    T value_;
};
