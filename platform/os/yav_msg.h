// The messaging seam: the only way portable code reaches a window. On Windows these are
// PostMessage, SendMessage and IsWindow; natively a window is a recording sink that tests
// create (yav_msg_sink.h), so worker threads can be tested without a desktop.
#pragma once
#include <cstdint>

namespace yavos {

using WindowHandle = void*;  // an HWND on Windows

// False when the message could not be queued (no such window, queue full): the caller still
// owns whatever the message carries.
bool PostWindowMessage(WindowHandle wnd, unsigned msg, uintptr_t wParam, intptr_t lParam);
// Waits until the window has handled the message; 0 when there is no such window.
intptr_t SendWindowMessage(WindowHandle wnd, unsigned msg, uintptr_t wParam, intptr_t lParam);
bool IsWindowAlive(WindowHandle wnd);

// A modal message box with an OK button and no owner (MessageBoxA on Windows); natively the
// text goes to standard error.
void ShowMessageText(const char* text, const char* caption);

}  // namespace yavos

namespace yavos {

// Waits up to waitMs on the calling thread while handling the messages other threads send to
// its windows, so that a thread waiting for a worker never blocks a worker that is inside a
// SendWindowMessage to it. Natively nothing is sent across threads: this only sleeps.
void PumpSentMessages(unsigned waitMs);

}  // namespace yavos
