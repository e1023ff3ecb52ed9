#include "yav_msg_sink.h"

#include <chrono>
#include <cstdio>
#include <set>

namespace yavos {

namespace {
std::mutex g_registryMu;
std::set<const void*>& Registry() {
    static std::set<const void*> r;
    return r;
}

RecordingWindow* Find(WindowHandle wnd) {
    std::lock_guard<std::mutex> lock(g_registryMu);
    return Registry().count(wnd) ? static_cast<RecordingWindow*>(wnd) : nullptr;
}
}  // namespace

RecordingWindow::RecordingWindow() {
    std::lock_guard<std::mutex> lock(g_registryMu);
    Registry().insert(this);
}

RecordingWindow::~RecordingWindow() {
    std::lock_guard<std::mutex> lock(g_registryMu);
    Registry().erase(this);
}

void RecordingWindow::SetHandler(Handler h) {
    std::lock_guard<std::mutex> lock(mu_);
    handler_ = std::move(h);
}

void RecordingWindow::SetRefusePosts(bool refuse) {
    std::lock_guard<std::mutex> lock(mu_);
    refuse_ = refuse;
}

std::vector<RecordedMessage> RecordingWindow::Messages() const {
    std::lock_guard<std::mutex> lock(mu_);
    return std::vector<RecordedMessage>(messages_.begin(), messages_.end());
}

bool RecordingWindow::WaitFor(unsigned msg, RecordedMessage* out, unsigned timeoutMs) {
    std::unique_lock<std::mutex> lock(mu_);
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

bool RecordingWindow::Deliver(const RecordedMessage& m, intptr_t* result) {
    Handler h;
    {
        std::lock_guard<std::mutex> lock(mu_);
        if (!m.sent && refuse_) return false;
        h = handler_;
    }
    // The handler runs without our lock so it may post back to this window.
    intptr_t r = h ? h(m) : 0;
    if (result) *result = r;
    {
        std::lock_guard<std::mutex> lock(mu_);
        messages_.push_back(m);
    }
    cv_.notify_all();
    return true;
}

bool PostWindowMessage(WindowHandle wnd, unsigned msg, uintptr_t wParam, intptr_t lParam) {
    RecordingWindow* w = Find(wnd);
    return w && w->Deliver(RecordedMessage{msg, wParam, lParam, false}, nullptr);
}

intptr_t SendWindowMessage(WindowHandle wnd, unsigned msg, uintptr_t wParam, intptr_t lParam) {
    RecordingWindow* w = Find(wnd);
    intptr_t r = 0;
    if (w) w->Deliver(RecordedMessage{msg, wParam, lParam, true}, &r);
    return r;
}

bool IsWindowAlive(WindowHandle wnd) { return Find(wnd) != nullptr; }

void ShowMessageText(const char* text, const char* caption) {
    std::fprintf(stderr, "[%s] %s\n", caption ? caption : "", text ? text : "");
}

}  // namespace yavos

#include "yav_os.h"

namespace yavos {

void PumpSentMessages(unsigned waitMs) { SleepMs(waitMs); }

}  // namespace yavos
