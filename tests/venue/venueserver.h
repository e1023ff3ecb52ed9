// One server of the simulated venue: a socket owner that listens on the loopback address,
// speaks the 12-byte package frame, answers each request through a subclass, and can be told
// to misbehave on its next requests (the faults of venuefaults.h) so clients can be tested
// against a faulty peer.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "hmbasesockif.h"
#include "venuefaults.h"

class CVenueServer : public CHMBaseSockIf, private CVenueFaultSender::Io {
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
    // The delay of VENUE_FAULT_DELAY and the pace of VENUE_FAULT_TRICKLE.
    void SetFaultTiming(int delayMs, int trickleEveryMs, int trickleBytes = 1);

    // Frames the payload and queues it on every accepted link; the number of links reached.
    int PushAll(const std::string& payload);
    // Frames and queues one payload on one link; 0 when queued.
    int SendPayload(const std::string& linkId, const std::string& payload);
    // Frames every payload and queues them as one write, as a busy server would; 0 when queued.
    int SendBatch(const std::string& linkId, const std::vector<std::string>& payloads);
    void CloseAllLinks();
    // A package carrying this payload, spoilt by the fault (corrupt, oversize, malformed,
    // garbage, ...), to every accepted link now; the number of links reached.
    int SendFaultToAll(const std::string& payload, VENUE_FAULT fault);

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
    enum { TIMER_TICK = 1 };
    // The fault the next answer meets, counting it down.
    VENUE_FAULT TakeFault();
    int SendRaw(const std::string& linkId, const std::string& bytes);
    void SendBytes(const std::string& linkId, const std::string& bytes) override { SendRaw(linkId, bytes); }
    void CloseLinkNow(const std::string& linkId) override { CloseLink(linkId); }

    uint16_t port_ = 0;
    bool open_ = false;
    int tickMs_ = 0;
    std::mutex mu_;
    std::set<std::string> links_;
    std::vector<std::string> requests_;
    VENUE_FAULT fault_ = VENUE_FAULT_NONE;
    int faultCount_ = 0;
    std::atomic<int> accepted_{0};
    std::atomic<int> heartbeats_{0};
    std::atomic<int> stalled_{0};
    CVenueFaultSender faults_{*this};
};
