// Native stand-in for a window: records what is posted to it and answers what is sent to it.
// Only the native build has it; tests use it to watch what worker threads report. A test keeps
// the window alive until every thread that may post to it has stopped.
#pragma once
#include "yav_msg.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <vector>

namespace yavos {

struct RecordedMessage {
    unsigned msg;
    uintptr_t wParam;
    intptr_t lParam;
    bool sent;  // true for SendWindowMessage, false for a post
};

class RecordingWindow {
public:
    using Handler = std::function<intptr_t(const RecordedMessage&)>;

    RecordingWindow();
    ~RecordingWindow();
    RecordingWindow(const RecordingWindow&) = delete;
    RecordingWindow& operator=(const RecordingWindow&) = delete;

    WindowHandle Handle() const { return const_cast<RecordingWindow*>(this); }

    // Called for every message, posted or sent, on the thread that delivers it; its result is
    // what SendWindowMessage returns. Without one, sends return 0.
    void SetHandler(Handler h);
    // Posts fail (return false) while refusing, as to a window whose queue is full.
    void SetRefusePosts(bool refuse);
    // Off: messages reach the handler but are not kept, as for a window that only answers
    // (a flood of them would otherwise grow the log without bound).
    void SetKeepMessages(bool keep);

    std::vector<RecordedMessage> Messages() const;
    // Waits until a message with this number has arrived (or the timeout passes); removes and
    // returns the first such message.
    bool WaitFor(unsigned msg, RecordedMessage* out, unsigned timeoutMs);
    void Clear();

    // Used by the seam's native implementation: delivers to the window behind the handle, false
    // when there is none or it refuses the post.
    static bool Deliver(WindowHandle wnd, const RecordedMessage& m, intptr_t* result);
    static bool IsRegistered(WindowHandle wnd);

private:
    // The log and its waiters.
    mutable std::mutex mu_;
    std::condition_variable cv_;
    std::deque<RecordedMessage> messages_;
    // Guarded by the registry's lock, so that a delivery finds the window and reads how to treat
    // the message under one lock.
    Handler handler_;
    bool refuse_ = false;
    bool keep_ = true;
};

}  // namespace yavos
