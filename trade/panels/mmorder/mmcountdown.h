// The wait of a market-maker ticket for its order's result: the send button counts down in
// its caption, and a result, a failure or the end of the count ends the wait.
#pragma once
#include <string>

namespace trade {

class CTicketCountdown {
public:
    enum { kSeconds = 10 };

    // What a tick asks of the window.
    struct STick {
        bool counting = false;  // the caption shows `shown` in parentheses
        int shown = 0;
        bool ended = false;     // restore the caption, enable the button, stop counting
        bool timedOut = false;  // ... and say that no result came in time
    };

    // An order went out. Every send counts from the full ten seconds, whatever results came
    // while nothing was awaited.
    void Sent();
    STick Tick();
    // WM_PAGE_SUCCESS: the count ends at the next tick. True when the wait ends with the
    // notice (noticeComposed: the session's last result carried an order number).
    bool OnSuccess(bool noticeComposed);
    // WM_PAGE_FAILURE: true when the awaited order failed (show the error, restore the button).
    bool OnFailure();

    bool Waiting() const { return waiting_; }
    bool Counting() const { return counting_; }
    int Counter() const { return counter_; }

private:
    int counter_ = kSeconds;
    bool waiting_ = false;
    bool counting_ = false;
};

// The caption before its first "(", followed by "(n)"; RestoredCaption drops the suffix.
std::string CountdownCaption(const std::string& caption, int n);
std::string RestoredCaption(const std::string& caption);

}  // namespace trade
