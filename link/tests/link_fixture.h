// What the quote-link tests share: a fast timing with a watchdog clock the test moves by hand,
// a receiver window that keeps what is posted to it (freeing every payload as the main
// program must), and a few waits.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "linktiming.h"
#include "yav_msg_sink.h"
#include "yav_sock.h"

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer run time's own answer to how large a heap block is.
extern "C" size_t __sanitizer_get_allocated_size(const volatile void* p);
#endif

namespace linktest {

const unsigned kQuoteMsg = 1025;  // WM_QUOTE_PACKET

inline std::atomic<int64_t>& FakeSeconds() {
    static std::atomic<int64_t> s{1000};
    return s;
}
inline int64_t FakeNow() { return FakeSeconds().load(); }

// Timers every 50 ms, the engine's second 100 ms long, the watchdog on the hand-moved clock,
// and a balance exchange that gives up after about 1 s of link waits and 1.5 s of polls.
inline SQuoteLinkTiming FastTiming() {
    SQuoteLinkTiming t;
    t.timerPeriodMs = 50;
    t.secondsNow = FakeNow;
    t.engineTimeUnitMs = 100;
    t.linkWaitTries = 100;
    t.linkWaitStepMs = 10;
    t.replyPolls = 1500;
    t.replyPollStepMs = 1;
    return t;
}
const int kVenueUnitMs = 100;

inline bool WaitUntil(const std::function<bool()>& pred, int ms) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
        if (pred()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return pred();
}

// One posted message as the receiver saw it: a link state, or a payload copied out.
struct SPosted {
    int state;  // 0 for a payload
    std::string payload;
    size_t allocated;  // the heap block's size where the allocator can tell, else the length
    std::chrono::steady_clock::time_point at;
};

class LinkSink {
public:
    explicit LinkSink(std::function<void(char*)> freeBlock = [](char* b) { delete[] b; }) : free_(freeBlock) {
        window_.SetHandler([this](const yavos::RecordedMessage& m) -> intptr_t {
            if (m.msg != kQuoteMsg) return 0;
            SPosted p{0, std::string(), 0, std::chrono::steady_clock::now()};
            if (m.wParam) {
                char* block = reinterpret_cast<char*>(m.wParam);
                p.payload.assign(block, size_t(m.lParam));
#if defined(__SANITIZE_ADDRESS__)
                p.allocated = __sanitizer_get_allocated_size(block);
#else
                p.allocated = size_t(m.lParam);
#endif
                free_(block);
            } else {
                p.state = static_cast<int>(m.lParam);
            }
            std::lock_guard<std::mutex> g(mu_);
            posted_.push_back(p);
            cv_.notify_all();
            return 0;
        });
    }
    yavos::WindowHandle Handle() { return window_.Handle(); }
    yavos::RecordingWindow& Window() { return window_; }

    std::vector<SPosted> Posted() {
        std::lock_guard<std::mutex> g(mu_);
        return posted_;
    }
    std::vector<int> States() {
        std::vector<int> s;
        for (const SPosted& p : Posted())
            if (p.state) s.push_back(p.state);
        return s;
    }
    std::vector<std::string> Payloads() {
        std::vector<std::string> s;
        for (const SPosted& p : Posted())
            if (!p.state) s.push_back(p.payload);
        return s;
    }
    // Until 'count' states of this value have arrived.
    bool WaitStates(int state, size_t count, int ms) {
        return Wait(ms, [&] {
            size_t n = 0;
            for (const SPosted& p : posted_) n += p.state == state;
            return n >= count;
        });
    }
    bool WaitPayloads(size_t count, int ms) {
        return Wait(ms, [&] {
            size_t n = 0;
            for (const SPosted& p : posted_) n += p.state == 0;
            return n >= count;
        });
    }

private:
    bool Wait(int ms, const std::function<bool()>& pred) {
        std::unique_lock<std::mutex> g(mu_);
        return cv_.wait_for(g, std::chrono::milliseconds(ms), pred);
    }
    std::function<void(char*)> free_;
    yavos::RecordingWindow window_;
    std::mutex mu_;
    std::condition_variable cv_;
    std::vector<SPosted> posted_;
};

// A port on which nothing listens (taken from the system, then released).
inline uint16_t DeadPort() {
    yavsock::Startup();
    yavsock::Handle s = yavsock::OpenTcp();
    uint16_t port = 0;
    if (yavsock::Bind(s, 0x7F000001u, 0) == 0) yavsock::LocalAddr(s, nullptr, &port);
    yavsock::Close(s);
    return port;
}

}  // namespace linktest
