/*
 * Passes the window calls to the ANSI Win32 message functions, and lets a thread serve messages
 * sent by other threads while its posted ones stay queued.
 */
#include "yav_msg.h"

#include <windows.h>

namespace yavos {

bool PostWindowMessage(WindowHandle wnd, unsigned msg, uintptr_t wParam, intptr_t lParam) {
    return PostMessageA(static_cast<HWND>(wnd), msg, wParam, lParam) != 0;
}

intptr_t SendWindowMessage(WindowHandle wnd, unsigned msg, uintptr_t wParam, intptr_t lParam) {
    return SendMessageA(static_cast<HWND>(wnd), msg, wParam, lParam);
}

bool IsWindowAlive(WindowHandle wnd) { return wnd && IsWindow(static_cast<HWND>(wnd)) != 0; }

void ShowMessageText(const char* text, const char* caption) {
    MessageBoxA(nullptr, text ? text : "", caption ? caption : "", MB_OK);
}

}  // namespace yavos

namespace yavos {

void PumpSentMessages(unsigned waitMs) {
    // With no handles to watch, this ends when a sent message arrives or waitMs has passed; the
    // peek below runs in both cases.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, waitMs, QS_SENDMESSAGE);
    MSG m;
    // Peeking for sent messages dispatches them; nothing posted is taken off the queue.
    PeekMessageA(&m, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
}

}  // namespace yavos
