#include "yav_os.h"

#include <windows.h>
#include <process.h>
#include <new>

namespace yavos {

struct Thread {
    HANDLE handle;
    ThreadBody body;
    void* arg;
};

static unsigned __stdcall Trampoline(void* p) {
    Thread* t = static_cast<Thread*>(p);
    t->body(t->arg);
    return 0;
}

Thread* StartThread(ThreadBody body, void* arg) {
    Thread* t = new (std::nothrow) Thread{nullptr, body, arg};
    if (!t) return nullptr;
    // The C run time's starter, so the run time's per-thread state is set up for the body.
    uintptr_t h = _beginthreadex(nullptr, 0, Trampoline, t, 0, nullptr);
    if (h == 0) {
        delete t;
        return nullptr;
    }
    t->handle = reinterpret_cast<HANDLE>(h);
    return t;
}

void JoinThread(Thread* t) {
    if (!t) return;
    WaitForSingleObject(t->handle, INFINITE);
    CloseHandle(t->handle);
    delete t;
}

unsigned CurrentThreadId() { return GetCurrentThreadId(); }

CriticalSection::CriticalSection() {
    auto* cs = new CRITICAL_SECTION;
    InitializeCriticalSection(cs);
    impl_ = cs;
}
CriticalSection::~CriticalSection() {
    auto* cs = static_cast<CRITICAL_SECTION*>(impl_);
    DeleteCriticalSection(cs);
    delete cs;
}
void CriticalSection::Enter() { EnterCriticalSection(static_cast<CRITICAL_SECTION*>(impl_)); }
void CriticalSection::Leave() { LeaveCriticalSection(static_cast<CRITICAL_SECTION*>(impl_)); }
bool CriticalSection::TryEnter() { return TryEnterCriticalSection(static_cast<CRITICAL_SECTION*>(impl_)) != 0; }

AutoResetEvent::AutoResetEvent() : impl_(CreateEventA(nullptr, FALSE, FALSE, nullptr)) {}
AutoResetEvent::~AutoResetEvent() {
    if (impl_) CloseHandle(static_cast<HANDLE>(impl_));
}
void AutoResetEvent::Set() { SetEvent(static_cast<HANDLE>(impl_)); }
bool AutoResetEvent::Wait(unsigned timeoutMs) {
    return WaitForSingleObject(static_cast<HANDLE>(impl_), timeoutMs) == WAIT_OBJECT_0;
}

uint32_t TickCount32() { return GetTickCount(); }
void SleepMs(unsigned ms) { Sleep(ms); }

bool LocalTime(int64_t t, struct tm* out) {
    __time64_t v = t;
    struct tm r;
    if (_localtime64_s(&r, &v) != 0) return false;
    *out = r;
    return true;
}
bool UtcTime(int64_t t, struct tm* out) {
    __time64_t v = t;
    struct tm r;
    if (_gmtime64_s(&r, &v) != 0) return false;
    *out = r;
    return true;
}

bool MoveFileOver(const char* from, const char* to) {
    return MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

}  // namespace yavos
