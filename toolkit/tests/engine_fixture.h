// A socket owner for engine tests: the 12-byte package frame, events recorded in order, and
// optional echo, heartbeat and checksum checking; plus a raw blocking peer for malformed input.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "hmbasesockif.h"
#include "hmmtsockimpl.h"
#include "hmmtsocklink.h"
#include "hmsockprim.h"
#include "pkgframe.h"

// Callbacks that the engine makes on TestSock append to an event list and to per-link body lists,
// and a test reads both through methods that take the same mutex. Nothing recorded is ever
// removed, so a wait also finds what happened before it began. StartEchoPair gives the order of
// calls: set the options, start both sockets, listen, and let the test connect to the returned
// port. RawPeer bypasses all this and talks to the engine over a plain socket, with Framed
// supplying well-formed bytes to send whole or altered.
struct SEvent {
    int type;  // SOCK_EVT_*
    std::string linkId;
    int reason;  // link-down reason, or free room for SOCK_EVT_SEND_QUEUE_LOW
    std::string body;  // the unpacked body of a received package
    SHMLinkInfo info;
};

class TestSock : public CHMBaseSockIf {
public:
    explicit TestSock(int timeUnitMs = 1000) { SetTimeUnitMs(timeUnitMs); }
    // Joining here, not in the base destructor, keeps the overrides, mu_ and the lists alive until
    // the engine has stopped calling them.
    ~TestSock() override { StopAndJoin(); }

    void StopAndJoin() {
        if (started_) {
            PostQuit();
            Join();
            started_ = false;
        }
    }
    // A failing ASSERT leaves only this function, so started_ stays false and the destructor does
    // not join. Once Start succeeds, started_ is set before the wait, so the join happens even if
    // the wait runs out.
    void StartOrDie() {
        ASSERT_EQ(Start(), 0);
        started_ = true;
        WaitUntil([&] { return IsRunning(); }, 2000);
    }

    // Returns 0 while the header is incomplete, -1 for a length it refuses, else the size of the
    // whole package with its header.
    int VGetOnePkgLen(const char* data, int available, SHMLinkInfo*) override {
        if (!uncappedLength) return GetFramePkgLen(data, available);
        // The announced length as it stands, so that the engine's own limit is what refuses.
        if (available < kPkgHeaderLen) return 0;
        // The body length is big-endian in header bytes 4 to 7: 00 00 01 00 is 256, which returns
        // 268 with the 12-byte header. Reading through unsigned char keeps bytes from 0x80 up from
        // being sign-extended.
        const unsigned char* p = reinterpret_cast<const unsigned char*>(data) + 4;
        uint32_t body = (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
        // Keeps the sum below within int: the largest result is 0x7FFFFFF0.
        if (body > 0x7FFFFFF0u - kPkgHeaderLen) return -1;
        return static_cast<int>(body) + kPkgHeaderLen;
    }
    CMyBuffer* VMakeHeartbeatPkg(SHMLinkInfo*, HMFreeFn* freeFn) override {
        return heartbeat ? MakeHeartbeatPkg(freeFn) : nullptr;
    }
    void OnRecvPkg(SHMLinkInfo* link, CMyBuffer* pkg, int* keep) override {
        SPkgHeader h;
        char* body = nullptr;
        int len = 0;
        int r = UnpackPkg(*pkg, &h, &body, &len);
        if (r != 0) {
            // A package that does not unpack shows up as a receive event with a non-zero reason;
            // it is neither echoed nor counted by BodyCount.
            Record(SOCK_EVT_RECV_PKG, *link, r, std::string());
            return;
        }
        // The body is copied before the echo, because Send is given pkg together with its deleter
        // and pkg must not be touched afterwards.
        std::string b(body, size_t(len));
        delete[] body;
        if (echo) {
            *keep = 1;
            Send(link->linkId, pkg, CMyBuffer::Delete, 1, 1, 3);
        }
        // Waiters are not woken yet, since the body is stored under a second lock below. A poll
        // between the two locks can see the event without its body, so tests that need bodies
        // should wait on BodyCount.
        Record(SOCK_EVT_RECV_PKG, *link, 0, recordBodies ? b : std::string(), false);
        std::lock_guard<std::mutex> g(mu_);
        bodies_[link->linkId].push_back(std::move(b));
        cv_.notify_all();
    }
    void OnLinkDown(SHMLinkInfo* l, int reason) override { Record(SOCK_EVT_LINK_DOWN, *l, reason, ""); }
    void OnConnectFailed(SHMLinkInfo* l) override { Record(SOCK_EVT_CONNECT_FAILED, *l, 0, ""); }
    void OnConnected(SHMLinkInfo* l) override { Record(SOCK_EVT_LINK_UP, *l, 0, ""); }
    void OnAccepted(SHMLinkInfo* l, SHMLinkInfo*) override { Record(SOCK_EVT_LINK_UP, *l, 0, ""); }
    void OnAcceptFailed(SHMLinkInfo* l, SHMLinkInfo*) override { Record(SOCK_EVT_HANDSHAKE_FAILED, *l, 0, ""); }
    // Only counted: no event is added and cv_ is not notified, so poll QueueLowCount through
    // WaitUntil instead of using WaitEvent.
    void OnSendQueueLow(SHMLinkInfo* l, int freeRoom, int) override {
        std::lock_guard<std::mutex> g(mu_);
        ++queueLowCount_;
        lastFreeRoom_ = freeRoom;
        (void)l;
    }
    int GetPeerCertInfo(SHMLinkInfo* link, SSL* ssl, SHMCertMap* certInfo) override {
        int r = CHMBaseSockIf::GetPeerCertInfo(link, ssl, certInfo);
        std::lock_guard<std::mutex> g(mu_);
        certs_ = *certInfo;
        return r;
    }

    // Frames and sends a body; 0 when queued.
    int SendBody(const std::string& id, const std::string& body, int force = 1) {
        // Must come from new, because CMyBuffer::Delete goes along to free it.
        CMyBuffer* b = new CMyBuffer;
        MakePkg(b, body.data(), static_cast<int32_t>(body.size()));
        return Send(id, b, CMyBuffer::Delete, force, 1, 3);
    }

    // Calls pred without holding mu_, so pred may use Count, BodyCount and the other locking
    // methods.
    bool WaitUntil(const std::function<bool()>& pred, int ms) {
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < end) {
            if (pred()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // One last look catches a change made during the final sleep, and makes ms = 0 a single
        // check.
        return pred();
    }
    // The first event of the type (for the link, when given) within ms.
    bool WaitEvent(int type, const std::string& id, int ms, SEvent* out = nullptr) {
        std::unique_lock<std::mutex> g(mu_);
        // An event already in the list ends the wait at once. Waiting again for the same type and
        // link therefore returns the same first event; use Count to see a repeat.
        bool ok = cv_.wait_for(g, std::chrono::milliseconds(ms), [&] { return FindLocked(type, id) != nullptr; });
        // Copied while the lock is held, since a later push_back may move the events.
        if (ok && out) *out = *FindLocked(type, id);
        return ok;
    }
    std::vector<SEvent> Events() {
        std::lock_guard<std::mutex> g(mu_);
        return events_;
    }
    int Count(int type, const std::string& id = "") {
        std::lock_guard<std::mutex> g(mu_);
        int n = 0;
        for (const SEvent& e : events_)
            if (e.type == type && (id.empty() || e.linkId == id)) ++n;
        return n;
    }
    std::vector<std::string> Bodies(const std::string& id) {
        std::lock_guard<std::mutex> g(mu_);
        return bodies_[id];
    }
    size_t BodyCount(const std::string& id) {
        std::lock_guard<std::mutex> g(mu_);
        return bodies_[id].size();
    }
    SHMCertMap Certs() {
        std::lock_guard<std::mutex> g(mu_);
        return certs_;
    }
    int QueueLowCount() {
        std::lock_guard<std::mutex> g(mu_);
        return queueLowCount_;
    }
    // The first accepted link's id, once it is up.
    std::string WaitAccepted(int ms) {
        // Outgoing links record the same event type, so this gives an accepted link only on a
        // socket that has not connected out itself.
        SEvent e;
        if (!WaitEvent(SOCK_EVT_LINK_UP, "", ms, &e)) return "";
        return e.linkId;
    }
    void SetCounter(int v) { linkIdCounter.Set(v); }
    void SetTimeUnit(int ms) { SetTimeUnitMs(ms); }

    std::atomic<bool> echo{false};
    std::atomic<bool> heartbeat{false};
    // Unlike the atomics above, these two are plain bools: set them before StartOrDie, not while
    // the engine runs.
    bool recordBodies = false;
    bool uncappedLength = false;

private:
    void Record(int type, const SHMLinkInfo& l, int reason, std::string body, bool notify = true) {
        std::lock_guard<std::mutex> g(mu_);
        events_.push_back(SEvent{type, l.linkId, reason, std::move(body), l});
        if (notify) cv_.notify_all();
    }
    // The caller must hold mu_ and drop the pointer before releasing it. An empty id matches any
    // link.
    const SEvent* FindLocked(int type, const std::string& id) {
        for (const SEvent& e : events_)
            if (e.type == type && (id.empty() || e.linkId == id)) return &e;
        return nullptr;
    }

    bool started_ = false;
    std::mutex mu_;
    std::condition_variable cv_;
    std::vector<SEvent> events_;
    std::map<std::string, std::vector<std::string>> bodies_;
    SHMCertMap certs_;
    int queueLowCount_ = 0;
    int lastFreeRoom_ = 0;
};

// An echoing server listening on a loopback port, and a started client to reach it; callers
// wrap this in ASSERT_NO_FATAL_FAILURE.
inline void StartEchoPair(TestSock& server, TestSock& client, uint16_t* port, SSL_CTX* serverCtx = nullptr) {
    server.echo = true;
    server.StartOrDie();
    client.StartOrDie();
    // Port 0 lets the system pick a free port, which comes back through port.
    ASSERT_NE(server.Listen(serverCtx, "127.0.0.1", 0, port), "");
}

// A blocking TCP peer outside the engine, for bytes the engine itself would never send.
class RawPeer {
public:
    ~RawPeer() { Close(); }
    // The peer's socket never blocks, so a peer whose link the engine reset cannot hang a test.
    bool Connect(uint16_t port) {
        s_ = yavsock::OpenTcp();
        if (s_ == yavsock::kNoSocket || yavsock::SetNonBlocking(s_) != 0) return false;
        int r = yavsock::Connect(s_, 0x7F000001u, port);
        // 0 means connected at once and 1 still in progress, which gets 3 s to become writable;
        // any other result is a failure.
        return r == 0 || (r == 1 && yavsock::WaitWritable(s_, 3000) == 1);
    }
    bool Listen(uint16_t* port) { return OpenListenSocket(&l_, "127.0.0.1", 0, port) == 0; }
    bool AcceptWithin(int ms) {
        if (!yavsock::WaitReadable(l_, ms)) return false;
        s_ = yavsock::Accept(l_, nullptr, nullptr);
        return s_ != yavsock::kNoSocket && yavsock::SetNonBlocking(s_) == 0;
    }
    // False when the connection failed or 15 s went by.
    bool SendAll(const std::string& bytes) {
        size_t off = 0;
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (off < bytes.size()) {
            if (std::chrono::steady_clock::now() > end) return false;
            int n = yavsock::Send(s_, bytes.data() + off, static_cast<int>(bytes.size() - off));
            if (n < 0) return false;
            // 0 means the socket takes nothing now. The wait is kept to 100 ms so that the 15 s
            // limit is checked regularly, and off stays put for the retry.
            if (n == 0) yavsock::WaitWritable(s_, 100);
            off += size_t(n > 0 ? n : 0);
        }
        return true;
    }
    // Reads what arrives within ms; -1 once the engine closed or reset the connection.
    int ReadFor(int ms, std::string* out) {
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        char buf[4096];
        while (std::chrono::steady_clock::now() < end) {
            // Short waits let the deadline be checked. Arriving data does not end the loop, so a
            // connection that stays open takes the full ms.
            if (!yavsock::WaitReadable(s_, 50)) continue;
            int n = yavsock::Recv(s_, buf, sizeof buf);
            if (n < 0) return -1;
            if (n > 0 && out) out->append(buf, size_t(n));
        }
        return 0;
    }
    void Close() {
        yavsock::Close(s_);
        yavsock::Close(l_);
        // Resetting the handles keeps the destructor, after an explicit Close, from closing a
        // number the system has since given to another socket.
        s_ = l_ = yavsock::kNoSocket;
    }

private:
    yavsock::Handle s_ = yavsock::kNoSocket;
    yavsock::Handle l_ = yavsock::kNoSocket;
};

inline std::string Framed(const std::string& body) {
    CMyBuffer b;
    MakePkg(&b, body.data(), static_cast<int32_t>(body.size()));
    // Taken by length, as a frame can contain NUL bytes: "hello" gives 12 + 5 = 17 bytes.
    return std::string(b.read, size_t(b.Used()));
}
