// The ways a venue server can misbehave on purpose, and the sender that puts a reply on the
// wire the way a fault has it: bytes that are no package, a corrupt, oversized or truncated
// package, a reply late or twice, a trickle of bytes, the sending side shut while reading goes on.
// Every server of the venue (quote, balance, trade) sends its faulty replies through it.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "yav_sock.h"

enum VENUE_FAULT {
    VENUE_FAULT_NONE = 0,
    VENUE_FAULT_DROP,        // close the link instead of answering
    VENUE_FAULT_STALL,       // answer nothing and send no heartbeats
    VENUE_FAULT_CORRUPT,     // answer with a wrong checksum
    VENUE_FAULT_OVERSIZE,    // answer with a header announcing a package larger than links take
    VENUE_FAULT_TRUNCATE,    // send half of the answer, then close the link
    VENUE_FAULT_GARBAGE,     // answer with bytes that are no package at all
    VENUE_FAULT_MUTE,        // answer nothing while heartbeats still flow
    VENUE_FAULT_DELAY,       // answer after the sender's delay
    VENUE_FAULT_TWICE,       // send the answer twice
    VENUE_FAULT_HALF_CLOSE,  // shut the sending side instead of answering; keep reading
    VENUE_FAULT_TRICKLE,     // the answer a few bytes at a time, slowly
    VENUE_FAULT_MALFORMED,   // a well-framed package whose body is not a message
};

// "none", "drop", "stall", "corrupt", "oversize", "truncate", "garbage", "mute", "delay",
// "twice", "halfclose", "trickle", "malformed"; false for anything else.
bool ParseVenueFault(const std::string& text, VENUE_FAULT* out);
const char* VenueFaultName(VENUE_FAULT fault);

class CVenueFaultSender {
public:
    // How the sender reaches the server's links (any thread may call them).
    struct Io {
        virtual ~Io() = default;
        virtual void SendBytes(const std::string& linkId, const std::string& bytes) = 0;
        virtual void CloseLinkNow(const std::string& linkId) = 0;
    };
    explicit CVenueFaultSender(Io& io);
    // Stops the timing thread; what was still to be sent is dropped.
    ~CVenueFaultSender();
    void Stop();

    void NoteLink(const std::string& linkId, yavsock::Handle socket);
    void ForgetLink(const std::string& linkId);
    // A half-closed link sends nothing more, heartbeats included.
    bool IsHalfClosed(const std::string& linkId);
    // No heartbeat may go out on the link: it is half-closed, or a package trickles on it
    // (a heartbeat in its middle would break the frame instead).
    bool HoldsHeartbeats(const std::string& linkId);
    void HalfClose(const std::string& linkId);

    // Puts one framed package on the link as the fault has it (drop, stall and mute send
    // nothing: the caller decides about the link and heartbeats; for a malformed reply the
    // caller frames MalformedBody() in place of its answer).
    void Send(const std::string& linkId, const std::string& framed, VENUE_FAULT fault);

    std::atomic<int> delayMs{3000};       // VENUE_FAULT_DELAY
    std::atomic<int> trickleEveryMs{200};  // VENUE_FAULT_TRICKLE: one piece this often
    std::atomic<int> trickleBytes{1};      // the size of a piece

    // A body that no client reads as a message, framed correctly.
    static std::string MalformedBody();
    // Bytes that no frame starts with.
    static std::string GarbageBytes();

private:
    void After(int ms, std::function<void()> f);
    void Run();

    Io& io_;
    std::mutex mu_;
    std::condition_variable cv_;
    std::multimap<int64_t, std::function<void()>> due_;  // steady-clock ms
    std::map<std::string, yavsock::Handle> sockets_;
    std::map<std::string, bool> halfClosed_;
    std::map<std::string, int> trickling_;  // pieces still to go
    bool stopping_ = false;
    std::thread thread_;
};

// A client that connects to 127.0.0.1:port and never says a word (a TLS client that never sends
// its hello, a peer that never logs in). kNoSocket when it cannot connect; the caller closes it.
yavsock::Handle OpenSilentClient(uint16_t port);
