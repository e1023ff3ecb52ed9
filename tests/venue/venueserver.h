// One server of the simulated venue: a socket owner that listens on the loopback address,
// speaks the 12-byte package frame, answers each request through a subclass, and can be told
// to misbehave on its next requests (drop the link, stall, send a corrupt, oversized or
// truncated package) so clients can be tested against a faulty peer.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "hmbasesockif.h"

enum VENUE_FAULT {
    VENUE_FAULT_NONE = 0,
    VENUE_FAULT_DROP,      // close the link instead of answering
    VENUE_FAULT_STALL,     // answer nothing and send no heartbeats
    VENUE_FAULT_CORRUPT,   // answer with a wrong checksum
    VENUE_FAULT_OVERSIZE,  // answer with a header announcing a package larger than links take
    VENUE_FAULT_TRUNCATE,  // send half of the answer, then close the link
};

// "none", "drop", "stall", "corrupt", "oversize", "truncate"; false for anything else.
bool ParseVenueFault(const std::string& text, VENUE_FAULT* out);

class CVenueServer : public CHMBaseSockIf {
public:
    // timeUnitMs scales the engine's own limits (heartbeat after 15 units idle, 35 units of
    // silence close a link) as on the client side.
    explicit CVenueServer(int timeUnitMs = 1000);
    // A subclass closes the server in its own destructor: the thread calls its overrides.
    ~CVenueServer() override;

    // Starts the thread and listens on 127.0.0.1:port (0 for any free port). The port in use,
    // or 0 on failure.
    uint16_t Open(uint16_t port);
    // Ends the thread and every link.
    void Close();
    uint16_t Port() const { return port_; }

    // The next 'count' requests (-1: all of them) meet this fault.
    void SetFault(VENUE_FAULT fault, int count = -1);
    VENUE_FAULT Fault();

    // Frames the payload and queues it on every accepted link; the number of links reached.
    int PushAll(const std::string& payload);
    // Frames and queues one payload on one link; 0 when queued.
    int SendPayload(const std::string& linkId, const std::string& payload);
    // Frames every payload and queues them as one write, as a busy server would; 0 when queued.
    int SendBatch(const std::string& linkId, const std::vector<std::string>& payloads);
    void CloseAllLinks();

    int LinkCount();
    std::vector<std::string> LinkIds();
    int AcceptedCount() { return accepted_.load(); }
    // Non-heartbeat payloads received so far, in order.
    std::vector<std::string> Requests();
    int HeartbeatsReceived() { return heartbeats_.load(); }
    int StalledRequests() { return stalled_.load(); }

    int VGetOnePkgLen(const char* data, int available, SHMLinkInfo* link) override;
    CMyBuffer* VMakeHeartbeatPkg(SHMLinkInfo* link, HMFreeFn* freeFn) override;
    void OnAccepted(SHMLinkInfo* link, SHMLinkInfo* listener) override;
    void OnLinkDown(SHMLinkInfo* link, int reason) override;
    void OnRecvPkg(SHMLinkInfo* link, CMyBuffer* package, int* keep) override;
    void OnMsg(const SHMMsg& msg) override;

protected:
    // The answer to one request; false to send none.
    virtual bool Answer(const std::string& request, std::string* reply) = 0;
    // Called on the server's thread every timerMs when timerMs > 0.
    virtual void OnTick() {}
    void SetTickMs(int ms) { tickMs_ = ms; }

private:
    enum { TIMER_TICK = 1, TIMER_DELAYED_CLOSE = 2 };
    // The fault the next answer meets, counting it down.
    VENUE_FAULT TakeFault();
    void SendFaulty(const std::string& linkId, const std::string& reply, VENUE_FAULT fault);
    int SendRaw(const std::string& linkId, const std::string& bytes);

    uint16_t port_ = 0;
    bool open_ = false;
    int tickMs_ = 0;
    std::mutex mu_;
    std::set<std::string> links_;
    std::vector<std::string> requests_;
    std::vector<std::string> pendingCloses_;
    VENUE_FAULT fault_ = VENUE_FAULT_NONE;
    int faultCount_ = 0;
    std::atomic<int> accepted_{0};
    std::atomic<int> heartbeats_{0};
    std::atomic<int> stalled_{0};
};
