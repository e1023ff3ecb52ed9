/*
 * Keeps a process-wide list of live recording windows and routes posts and sends to them by
 * handle, the handle being the object's own address. A delivery finds the window and copies its
 * handler and flags under the registry lock, runs the handler with no lock held, then logs the
 * message under the window's own lock and wakes the waiters. The registry lock guards the list and
 * the settings, the window's lock guards the log, and no path holds both at once.
 */
#include "yav_msg_sink.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace yavos {

namespace {
std::mutex g_registryMu;
// The live windows. A test has a handful: a scan of them is quicker than any search.
std::vector<RecordingWindow*> g_registry;

// Under g_registryMu.
RecordingWindow* Find(WindowHandle wnd) {
    // Only compares addresses and never reads through wnd, so a handle with no live window behind
    // it gives null.
    for (RecordingWindow* w : g_registry)
        if (w == wnd) return w;
    return nullptr;
}
}  // namespace

RecordingWindow::RecordingWindow() {
    std::lock_guard<std::mutex> lock(g_registryMu);
    g_registry.push_back(this);
}

RecordingWindow::~RecordingWindow() {
    std::lock_guard<std::mutex> lock(g_registryMu);
    auto it = std::find(g_registry.begin(), g_registry.end(), this);
    // The last entry fills the gap, so the list keeps no order.
    if (it != g_registry.end()) {
        *it = g_registry.back();
        g_registry.pop_back();
    }
}

void RecordingWindow::SetHandler(Handler h) {
    std::lock_guard<std::mutex> lock(g_registryMu);
    // The old handler ends up in h and is destroyed after the lock is released, so destructors of
    // its captures cannot deadlock on the registry.
    handler_.swap(h);
}

void RecordingWindow::SetRefusePosts(bool refuse) {
    std::lock_guard<std::mutex> lock(g_registryMu);
    refuse_ = refuse;
}

void RecordingWindow::SetKeepMessages(bool keep) {
    std::lock_guard<std::mutex> lock(g_registryMu);
    keep_ = keep;
}

std::vector<RecordedMessage> RecordingWindow::Messages() const {
    std::lock_guard<std::mutex> lock(mu_);
    return std::vector<RecordedMessage>(messages_.begin(), messages_.end());
}

bool RecordingWindow::WaitFor(unsigned msg, RecordedMessage* out, unsigned timeoutMs) {
    std::unique_lock<std::mutex> lock(mu_);
    // One fixed deadline, so wake-ups for other messages do not lengthen the wait.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        for (auto it = messages_.begin(); it != messages_.end(); ++it) {
            if (it->msg == msg) {
                if (out) *out = *it;
                messages_.erase(it);
                return true;
            }
        }
        if (cv_.wait_until(lock, deadline) == std::cv_status::timeout) return false;
    }
}

void RecordingWindow::Clear() {
    std::lock_guard<std::mutex> lock(mu_);
    messages_.clear();
}

bool RecordingWindow::IsRegistered(WindowHandle wnd) {
    std::lock_guard<std::mutex> lock(g_registryMu);
    return Find(wnd) != nullptr;
}

bool RecordingWindow::Deliver(WindowHandle wnd, const RecordedMessage& m, intptr_t* result) {
    std::unique_lock<std::mutex> lock(g_registryMu);
    RecordingWindow* w = Find(wnd);
    // Sends get through even while posts are refused. On this exit *result is not written, which
    // is why SendWindowMessage starts from 0.
    if (!w || (!m.sent && w->refuse_)) return false;
    const Handler h(w->handler_);  // a copy: the window may be given another handler meanwhile
    const bool keep = w->keep_;
    lock.unlock();
    // The handler runs without a lock so it may post back to this window.
    intptr_t r = h ? h(m) : 0;
    if (result) *result = r;
    // Logging comes after the handler, so a message that WaitFor returns has already been handled.
    if (!keep) return true;
    {
        std::lock_guard<std::mutex> lock(w->mu_);
        w->messages_.push_back(m);
    }
    // Wakes all waiters, since each may be waiting for a different number.
    w->cv_.notify_all();
    return true;
}

bool PostWindowMessage(WindowHandle wnd, unsigned msg, uintptr_t wParam, intptr_t lParam) {
    return RecordingWindow::Deliver(wnd, RecordedMessage{msg, wParam, lParam, false}, nullptr);
}

intptr_t SendWindowMessage(WindowHandle wnd, unsigned msg, uintptr_t wParam, intptr_t lParam) {
    intptr_t r = 0;
    RecordingWindow::Deliver(wnd, RecordedMessage{msg, wParam, lParam, true}, &r);
    return r;
}

bool IsWindowAlive(WindowHandle wnd) { return RecordingWindow::IsRegistered(wnd); }

void ShowMessageText(const char* text, const char* caption) {
    std::fprintf(stderr, "[%s] %s\n", caption ? caption : "", text ? text : "");
}

}  // namespace yavos

#include "yav_os.h"

namespace yavos {

// A send runs its handler on the sending thread, so no queue needs serving here.
void PumpSentMessages(unsigned waitMs) { SleepMs(waitMs); }

}  // namespace yavos
