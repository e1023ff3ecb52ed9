// Runs this thread's message loop in a test until a condition holds, so that windows the
// test owns get what the link posts them.
#pragma once

#include <windows.h>

#include <chrono>

namespace linkwintest {

// Pumps until pred holds or ms pass; false on the timeout.
template <typename Pred>
bool PumpUntil(Pred pred, int ms) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!pred()) {
        if (std::chrono::steady_clock::now() >= end) return false;
        MSG m;
        while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&m);
            DispatchMessageA(&m);
        }
        Sleep(5);
    }
    return true;
}

}  // namespace linkwintest
