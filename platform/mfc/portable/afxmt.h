// Thread synchronisation in the framework's shape: a re-entrant critical section and the
// scope lock over it, both on the OS layer.
#pragma once
#include "afxbase.h"
#include "yav_os.h"

class CSyncObject : public CObject {
public:
    virtual BOOL Lock(DWORD dwTimeout = INFINITE) = 0;
    virtual BOOL Unlock() = 0;
};

class CCriticalSection : public CSyncObject {
public:
    CCriticalSection() {}
    // A critical section has no time limit: Lock always waits until it owns the section.
    BOOL Lock() {
        m_cs.Enter();
        return TRUE;
    }
    BOOL Lock(DWORD /*dwTimeout*/) override { return Lock(); }
    BOOL Unlock() override {
        m_cs.Leave();
        return TRUE;
    }

private:
    yavos::CriticalSection m_cs;
};

// Holds the lock from Lock (or construction with bInitialLock) until Unlock or destruction.
class CSingleLock {
public:
    explicit CSingleLock(CSyncObject* pObject, BOOL bInitialLock = FALSE) : m_pObject(pObject) {
        if (bInitialLock) Lock();
    }
    ~CSingleLock() { Unlock(); }
    BOOL Lock(DWORD dwTimeout = INFINITE) {
        if (!m_pObject) return FALSE;
        if (m_bAcquired) return TRUE;
        m_bAcquired = m_pObject->Lock(dwTimeout);
        return m_bAcquired;
    }
    BOOL Unlock() {
        if (m_pObject && m_bAcquired) m_bAcquired = !m_pObject->Unlock();
        return !m_bAcquired;
    }
    BOOL IsLocked() const { return m_bAcquired; }

private:
    CSingleLock(const CSingleLock&) = delete;
    CSingleLock& operator=(const CSingleLock&) = delete;

    CSyncObject* m_pObject;
    BOOL m_bAcquired = FALSE;
};
