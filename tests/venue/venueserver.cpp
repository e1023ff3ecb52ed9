/*
 * Runs a loopback server that answers framed requests and can be told to misbehave. Its base class
 * hands each received package to OnRecvPkg, which sets heartbeats aside, logs the request, takes a
 * fault if one is due and sends what Answer returns, either as a normal frame or through faults_.
 * OnAccepted and OnLinkDown keep links_ current for the calls that address every link. The mutex
 * mu_ guards links_, requests_ and the fault with its count, and is not held while sending or
 * closing.
 */
#include "venueserver.h"

#include <chrono>
#include <cstring>
#include <thread>

#include "pkgframe.h"
#include "yav_sock.h"

CVenueServer::CVenueServer(int timeUnitMs) {
    SetThreadName("CVenueServer");
    SetTimeUnitMs(timeUnitMs);
}

// The thread has to end before the members it uses are destroyed.
CVenueServer::~CVenueServer() { Close(); }

// Returns the port listened on, or 0 on failure. When already open, it returns the current port
// and ignores the argument.
uint16_t CVenueServer::Open(uint16_t port) {
    if (open_) return port_;
    if (Start() != 0) return 0;
    // Set before listening, because Close does nothing while open_ is false and a failed Listen
    // would leave the thread running.
    open_ = true;
    // Waits through at most 2000 pauses of 1 ms for the thread to run, then tries to listen in
    // either case.
    for (int i = 0; i < 2000 && !IsRunning(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    uint16_t bound = 0;
    if (Listen(nullptr, "127.0.0.1", port, &bound).empty()) {
        Close();
        return 0;
    }
    port_ = bound;
    if (tickMs_ > 0) SetTimer(TIMER_TICK, tickMs_);
    return port_;
}

void CVenueServer::Close() {
    if (!open_) return;
    open_ = false;
    faults_.Stop();
    PostQuit();
    Join();
    // Taken only after Join: a callback waiting for mu_ could otherwise keep the thread from
    // ending.
    std::lock_guard<std::mutex> g(mu_);
    links_.clear();
}

// A count of 2 affects the next two requests, 0 switches the fault off and a negative count lasts
// until the next call.
void CVenueServer::SetFault(VENUE_FAULT fault, int count) {
    std::lock_guard<std::mutex> g(mu_);
    fault_ = fault;
    faultCount_ = count;
}

void CVenueServer::SetFaultTiming(int delayMs, int trickleEveryMs, int trickleBytes) {
    faults_.delayMs.store(delayMs);
    faults_.trickleEveryMs.store(trickleEveryMs);
    faults_.trickleBytes.store(trickleBytes);
}

// Only looks, without using up the count; TakeFault is the one that counts down.
VENUE_FAULT CVenueServer::Fault() {
    std::lock_guard<std::mutex> g(mu_);
    return faultCount_ != 0 ? fault_ : VENUE_FAULT_NONE;
}

// Test and countdown share one lock, so two callers cannot both take the last fault.
VENUE_FAULT CVenueServer::TakeFault() {
    std::lock_guard<std::mutex> g(mu_);
    if (faultCount_ == 0 || fault_ == VENUE_FAULT_NONE) return VENUE_FAULT_NONE;
    if (faultCount_ > 0) --faultCount_;
    return fault_;
}

int CVenueServer::LinkCount() {
    std::lock_guard<std::mutex> g(mu_);
    return static_cast<int>(links_.size());
}

std::vector<std::string> CVenueServer::LinkIds() {
    std::lock_guard<std::mutex> g(mu_);
    return std::vector<std::string>(links_.begin(), links_.end());
}

std::vector<std::string> CVenueServer::Requests() {
    std::lock_guard<std::mutex> g(mu_);
    return requests_;
}

int CVenueServer::VGetOnePkgLen(const char* data, int available, SHMLinkInfo*) {
    return GetFramePkgLen(data, available);
}

CMyBuffer* CVenueServer::VMakeHeartbeatPkg(SHMLinkInfo* link, HMFreeFn* freeFn) {
    // Heartbeats look at the fault without taking it, so they never use up one meant for a
    // request.
    if (Fault() == VENUE_FAULT_STALL || (link && faults_.HoldsHeartbeats(link->linkId))) return nullptr;
    return MakeHeartbeatPkg(freeFn);
}

void CVenueServer::OnAccepted(SHMLinkInfo* link, SHMLinkInfo*) {
    // Quote pushes are small and must not wait for the acknowledgement of the one before.
    yavsock::SetNoDelay(link->socket);
    // Made known to faults_ before the id enters links_, so that SendFaultToAll does not pick a
    // link faults_ has yet to hear of.
    faults_.NoteLink(link->linkId, link->socket);
    std::lock_guard<std::mutex> g(mu_);
    links_.insert(link->linkId);
    accepted_.fetch_add(1);
}

void CVenueServer::OnLinkDown(SHMLinkInfo* link, int) {
    faults_.ForgetLink(link->linkId);
    std::lock_guard<std::mutex> g(mu_);
    links_.erase(link->linkId);
}

void CVenueServer::OnRecvPkg(SHMLinkInfo* link, CMyBuffer* package, int*) {
    char* body = nullptr;
    int length = 0;
    // A package that cannot be unpacked is dropped without a reply, a log entry or a fault used.
    if (UnpackPkg(*package, nullptr, &body, &length) != 0) return;
    std::string request(body, size_t(length));
    delete[] body;
    // Sorted out before the log and TakeFault, so that only real requests are recorded and counted
    // against a fault.
    if (IsHeartbeatBody(request.data(), length)) {
        heartbeats_.fetch_add(1);
        return;
    }
    {
        // The lock ends with this block, since Answer may call methods that take mu_ themselves.
        std::lock_guard<std::mutex> g(mu_);
        requests_.push_back(request);
    }
    // Taken before Answer, so a request that turns out to have no answer still uses one up. The
    // stall, mute, drop and half-close faults return before Answer is called at all.
    VENUE_FAULT fault = TakeFault();
    if (fault == VENUE_FAULT_STALL || fault == VENUE_FAULT_MUTE) {
        stalled_.fetch_add(1);
        return;
    }
    if (fault == VENUE_FAULT_DROP) {
        CloseLink(link->linkId);
        return;
    }
    if (fault == VENUE_FAULT_HALF_CLOSE) {
        faults_.HalfClose(link->linkId);
        return;
    }
    std::string reply;
    if (!Answer(request, &reply)) return;
    // Only the body is replaced; it still goes out in a regular frame.
    if (fault == VENUE_FAULT_MALFORMED) reply = CVenueFaultSender::MalformedBody();
    if (fault == VENUE_FAULT_NONE || fault == VENUE_FAULT_MALFORMED) {
        SendPayload(link->linkId, reply);
        return;
    }
    CMyBuffer framed;
    MakePkg(&framed, reply.data(), static_cast<int32_t>(reply.size()));
    // The remaining faults work on the finished frame, header included.
    faults_.Send(link->linkId, std::string(framed.read, size_t(framed.Used())), fault);
}

void CVenueServer::OnMsg(const SHMMsg& msg) {
    if (msg.type == MSGQ_TYPE_TIMER && msg.id == TIMER_TICK) {
        OnTick();
        // Set again after each tick, so the next interval starts once OnTick has returned.
        SetTimer(TIMER_TICK, msg.param);
        return;
    }
    CHMBaseSockIf::OnMsg(msg);
}

// Sends the bytes as they are, without a frame. The buffer goes to Send together with the function
// that frees it, so it must not be used afterwards.
int CVenueServer::SendRaw(const std::string& linkId, const std::string& bytes) {
    CMyBuffer* b = new CMyBuffer;
    b->Append(bytes.data(), static_cast<int32_t>(bytes.size()));
    return Send(linkId, b, CMyBuffer::Delete, 1, 1, 3);
}

int CVenueServer::SendPayload(const std::string& linkId, const std::string& payload) {
    CMyBuffer* b = new CMyBuffer;
    if (MakePkg(b, payload.data(), static_cast<int32_t>(payload.size())) != 0) {
        // Send has not been given the buffer yet, so it is freed here.
        CMyBuffer::Delete(b);
        return -1;
    }
    return Send(linkId, b, CMyBuffer::Delete, 1, 1, 3);
}

// The frames are gathered in one buffer and leave in a single Send. One payload that cannot be
// framed drops the whole batch.
int CVenueServer::SendBatch(const std::string& linkId, const std::vector<std::string>& payloads) {
    CMyBuffer* b = new CMyBuffer;
    for (const std::string& p : payloads) {
        if (MakePkg(b, p.data(), static_cast<int32_t>(p.size())) != 0) {
            CMyBuffer::Delete(b);
            return -1;
        }
    }
    return Send(linkId, b, CMyBuffer::Delete, 1, 1, 3);
}

// Counts the links whose Send returned 0, which does not mean the peer has received the payload.
int CVenueServer::PushAll(const std::string& payload) {
    std::vector<std::string> ids;
    {
        std::lock_guard<std::mutex> g(mu_);
        ids.assign(links_.begin(), links_.end());
    }
    int n = 0;
    for (const std::string& id : ids)
        if (SendPayload(id, payload) == 0) ++n;
    return n;
}

void CVenueServer::CloseAllLinks() {
    std::vector<std::string> ids;
    {
        // The ids are copied because closing a link leads to OnLinkDown, which takes mu_ and
        // erases from links_.
        std::lock_guard<std::mutex> g(mu_);
        ids.assign(links_.begin(), links_.end());
    }
    for (const std::string& id : ids) CloseLink(id);
}

// Applies the given fault directly, leaving the one set by SetFault and its count alone. The
// result is the number of links addressed, whether or not sending worked.
int CVenueServer::SendFaultToAll(const std::string& payload, VENUE_FAULT fault) {
    std::vector<std::string> ids;
    {
        std::lock_guard<std::mutex> g(mu_);
        ids.assign(links_.begin(), links_.end());
    }
    CMyBuffer framed;
    MakePkg(&framed, payload.data(), static_cast<int32_t>(payload.size()));
    const std::string bytes(framed.read, size_t(framed.Used()));
    for (const std::string& id : ids) {
        if (fault == VENUE_FAULT_MALFORMED)
            SendPayload(id, CVenueFaultSender::MalformedBody());
        else
            faults_.Send(id, bytes, fault);
    }
    return static_cast<int>(ids.size());
}
