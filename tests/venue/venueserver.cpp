#include "venueserver.h"

#include <chrono>
#include <cstring>
#include <thread>

#include "pkgframe.h"
#include "yav_sock.h"

bool ParseVenueFault(const std::string& text, VENUE_FAULT* out) {
    static const struct {
        const char* name;
        VENUE_FAULT fault;
    } kNames[] = {{"none", VENUE_FAULT_NONE},       {"drop", VENUE_FAULT_DROP},
                  {"stall", VENUE_FAULT_STALL},     {"corrupt", VENUE_FAULT_CORRUPT},
                  {"oversize", VENUE_FAULT_OVERSIZE}, {"truncate", VENUE_FAULT_TRUNCATE}};
    for (const auto& n : kNames) {
        if (text == n.name) {
            *out = n.fault;
            return true;
        }
    }
    return false;
}

CVenueServer::CVenueServer(int timeUnitMs) {
    SetThreadName("CVenueServer");
    SetTimeUnitMs(timeUnitMs);
}

CVenueServer::~CVenueServer() { Close(); }

uint16_t CVenueServer::Open(uint16_t port) {
    if (open_) return port_;
    if (Start() != 0) return 0;
    open_ = true;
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
    PostQuit();
    Join();
    std::lock_guard<std::mutex> g(mu_);
    links_.clear();
    pendingCloses_.clear();
}

void CVenueServer::SetFault(VENUE_FAULT fault, int count) {
    std::lock_guard<std::mutex> g(mu_);
    fault_ = fault;
    faultCount_ = count;
}

VENUE_FAULT CVenueServer::Fault() {
    std::lock_guard<std::mutex> g(mu_);
    return faultCount_ != 0 ? fault_ : VENUE_FAULT_NONE;
}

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

CMyBuffer* CVenueServer::VMakeHeartbeatPkg(SHMLinkInfo*, HMFreeFn* freeFn) {
    if (Fault() == VENUE_FAULT_STALL) return nullptr;
    return MakeHeartbeatPkg(freeFn);
}

void CVenueServer::OnAccepted(SHMLinkInfo* link, SHMLinkInfo*) {
    // Quote pushes are small and must not wait for the acknowledgement of the one before.
    yavsock::SetNoDelay(link->socket);
    std::lock_guard<std::mutex> g(mu_);
    links_.insert(link->linkId);
    accepted_.fetch_add(1);
}

void CVenueServer::OnLinkDown(SHMLinkInfo* link, int) {
    std::lock_guard<std::mutex> g(mu_);
    links_.erase(link->linkId);
}

void CVenueServer::OnRecvPkg(SHMLinkInfo* link, CMyBuffer* package, int*) {
    char* body = nullptr;
    int length = 0;
    if (UnpackPkg(*package, nullptr, &body, &length) != 0) return;
    std::string request(body, size_t(length));
    delete[] body;
    if (IsHeartbeatBody(request.data(), length)) {
        heartbeats_.fetch_add(1);
        return;
    }
    {
        std::lock_guard<std::mutex> g(mu_);
        requests_.push_back(request);
    }
    VENUE_FAULT fault = TakeFault();
    if (fault == VENUE_FAULT_STALL) {
        stalled_.fetch_add(1);
        return;
    }
    if (fault == VENUE_FAULT_DROP) {
        CloseLink(link->linkId);
        return;
    }
    std::string reply;
    if (!Answer(request, &reply)) return;
    if (fault == VENUE_FAULT_NONE)
        SendPayload(link->linkId, reply);
    else
        SendFaulty(link->linkId, reply, fault);
}

void CVenueServer::OnMsg(const SHMMsg& msg) {
    if (msg.type == MSGQ_TYPE_TIMER && msg.id == TIMER_TICK) {
        OnTick();
        SetTimer(TIMER_TICK, msg.param);
        return;
    }
    if (msg.type == MSGQ_TYPE_TIMER && msg.id == TIMER_DELAYED_CLOSE) {
        std::vector<std::string> ids;
        {
            std::lock_guard<std::mutex> g(mu_);
            ids.swap(pendingCloses_);
        }
        for (const std::string& id : ids) CloseLink(id);
        return;
    }
    CHMBaseSockIf::OnMsg(msg);
}

int CVenueServer::SendRaw(const std::string& linkId, const std::string& bytes) {
    CMyBuffer* b = new CMyBuffer;
    b->Append(bytes.data(), static_cast<int32_t>(bytes.size()));
    return Send(linkId, b, CMyBuffer::Delete, 1, 1, 3);
}

int CVenueServer::SendPayload(const std::string& linkId, const std::string& payload) {
    CMyBuffer* b = new CMyBuffer;
    if (MakePkg(b, payload.data(), static_cast<int32_t>(payload.size())) != 0) {
        CMyBuffer::Delete(b);
        return -1;
    }
    return Send(linkId, b, CMyBuffer::Delete, 1, 1, 3);
}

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

void CVenueServer::SendFaulty(const std::string& linkId, const std::string& reply, VENUE_FAULT fault) {
    CMyBuffer framed;
    MakePkg(&framed, reply.data(), static_cast<int32_t>(reply.size()));
    std::string bytes(framed.read, size_t(framed.Used()));
    switch (fault) {
        case VENUE_FAULT_CORRUPT:
            bytes[8] = static_cast<char>(bytes[8] ^ 0x5A);
            SendRaw(linkId, bytes);
            break;
        case VENUE_FAULT_OVERSIZE: {
            // A header that announces a body of the links' limit: 0x500000 bytes.
            std::string h("\x01\x00\x00\x00\x00\x50\x00\x00\x00\x00\x00\x00", 12);
            SendRaw(linkId, h + reply);
            break;
        }
        case VENUE_FAULT_TRUNCATE: {
            SendRaw(linkId, bytes.substr(0, bytes.size() / 2));
            {
                std::lock_guard<std::mutex> g(mu_);
                pendingCloses_.push_back(linkId);
            }
            // Closing resets the connection; give the half package time to leave first.
            SetTimer(TIMER_DELAYED_CLOSE, 100);
            break;
        }
        default:
            SendPayload(linkId, reply);
    }
}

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
        std::lock_guard<std::mutex> g(mu_);
        ids.assign(links_.begin(), links_.end());
    }
    for (const std::string& id : ids) CloseLink(id);
}
