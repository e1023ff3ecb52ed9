/*
 * Links the callers' threads, the engine's threads and this object's own queue thread. Connect and
 * Listen hand a link record to an engine thread and return an id at once, while Send looks the
 * link up under the engine's linkLock and queues on its send thread. Engine events arrive as
 * messages, which OnMsg turns into hooks and then frees. The constructor creates the engine,
 * OnEnterThread starts it, OnExitThread stops and joins it, and the destructor deletes it before
 * draining leftover events.
 */
#include "hmbasesockif.h"

#include <cstdio>

#include "hmmtsockimpl.h"
#include "hmmtsocklink.h"
#include "hmsockprim.h"

#ifndef YAV_TOOLKIT_NO_TLS
#include <openssl/ssl.h>
#endif

CHMBaseSockIf::CHMBaseSockIf()
    : connectTimeoutSec(10), maxPkgLen(0x500000), recvTimeoutSec(0), heartbeatIdleSec(15), linkIdCounter(0),
      timeUnitMs_(1000) {
    SetThreadName("CHMBaseSockIf");
    yavsock::Startup();
#ifndef YAV_TOOLKIT_NO_TLS
    // OpenSSL 3 sets itself up on first use and needs no locking callbacks; this call is
    // harmless when repeated.
    OPENSSL_init_ssl(OPENSSL_INIT_LOAD_SSL_STRINGS | OPENSSL_INIT_LOAD_CRYPTO_STRINGS, nullptr);
#endif
    // 35 s with the default 15: two heartbeat periods plus 5 s of slack. It is computed once, so a
    // later change to heartbeatIdleSec does not move it.
    recvTimeoutSec.Set(2 * heartbeatIdleSec.Get() + 5);
    engine = new CHMMtSockImpl(this);
}

CHMBaseSockIf::~CHMBaseSockIf() {
    delete engine;
    engine = nullptr;
    // Events that arrived after this object's loop ended were never handled; free them.
    std::vector<SHMMsg> msgs;
    // One fetch may not empty the queue, since quotas apply and a batch ends at a quit. With 25000
    // messages in a single queue the passes take 10000, 10000 and 5000, and a fourth finds
    // nothing.
    do {
        msgs.clear();
        FetchMsgs(msgs, 0);
        for (const SHMMsg& m : msgs) FreeEvent(m);
    } while (!msgs.empty());
}

void CHMBaseSockIf::SetTimeUnitMs(int unitMs) { timeUnitMs_.Set(unitMs > 0 ? unitMs : 1000); }

// The product is 64-bit so that long durations cannot overflow. With a unit of 100, 15000 ms
// becomes 1500, and 5 ms, which would round down to 0, becomes 1.
int CHMBaseSockIf::ScaleMs(int ms) {
    int64_t v = int64_t(ms) * timeUnitMs_.Get() / 1000;
    return v < 1 ? 1 : static_cast<int>(v);
}

int CHMBaseSockIf::OnEnterThread() {
    runningFlag.Set(1);
    engine->Start();
    return 0;
}

void CHMBaseSockIf::OnExitThread() {
    StopQueueThread(engine);
    engine->Join();
    CHMMsgQ::OnExitThread();
}

std::string CHMBaseSockIf::MakeLinkId() {
    uint32_t v = static_cast<uint32_t>(linkIdCounter.Increment());
    char buf[9];
    // The cast to unsigned keeps the shifts well defined if the counter goes negative. Count 258
    // (0x102) gives "02010000"; buf holds the eight digits and the terminator.
    snprintf(buf, sizeof buf, "%2.2X%2.2X%2.2X%2.2X", v & 255u, (v >> 8) & 255u, (v >> 16) & 255u, (v >> 24) & 255u);
    return buf;
}

CMyBuffer* CHMBaseSockIf::VMakeHeartbeatPkg(SHMLinkInfo*, HMFreeFn*) { return nullptr; }
void CHMBaseSockIf::OnLinkDown(SHMLinkInfo*, int) {}
void CHMBaseSockIf::OnRecvPkg(SHMLinkInfo*, CMyBuffer*, int*) {}
void CHMBaseSockIf::OnConnectFailed(SHMLinkInfo*) {}
void CHMBaseSockIf::OnConnected(SHMLinkInfo*) {}
void CHMBaseSockIf::OnAccepted(SHMLinkInfo*, SHMLinkInfo*) {}
void CHMBaseSockIf::OnAcceptFailed(SHMLinkInfo*, SHMLinkInfo*) {}
void CHMBaseSockIf::OnSendQueueLow(SHMLinkInfo*, int, int) {}

int CHMBaseSockIf::GetPeerCertInfo(SHMLinkInfo*, SSL* ssl, SHMCertMap* certInfo) {
    FillPeerCertInfo(ssl, certInfo);
    return 0;
}

// The destructor calls this after setting engine to null, hence the test before touching the byte
// counter.
void CHMBaseSockIf::FreeEvent(const SHMMsg& m) {
    if (m.type == SOCK_EVT_RECV_PKG && m.extra) {
        CMyBuffer* pkg = reinterpret_cast<CMyBuffer*>(m.extra);
        if (engine) engine->recvBacklogBytes.Add(-static_cast<int64_t>(pkg->Used()));
    }
    FreeSockMsg(m);
}

void CHMBaseSockIf::OnMsg(const SHMMsg& m) {
    switch (m.type) {
        case SOCK_EVT_LINK_DOWN:
            OnLinkDown(static_cast<SHMLinkInfo*>(m.data), static_cast<int>(m.extra));
            break;
        case SOCK_EVT_RECV_PKG: {
            CMyBuffer* pkg = reinterpret_cast<CMyBuffer*>(m.extra);
            // Read before the hook, which may keep or change the package; the backlog must drop by
            // the size it had on arrival.
            int64_t len = pkg->Used();
            int keep = 0;
            OnRecvPkg(static_cast<SHMLinkInfo*>(m.data), pkg, &keep);
            engine->recvBacklogBytes.Add(-len);
            if (!keep) CMyBuffer::Delete(pkg);
            // The link record goes even when the package is kept, so a hook must copy what it
            // needs from it. Returning here bypasses FreeSockMsg, which would otherwise handle a
            // message whose parts are already disposed of.
            delete static_cast<SHMLinkInfo*>(m.data);
            return;
        }
        case SOCK_EVT_CONNECT_FAILED:
            OnConnectFailed(static_cast<SHMLinkInfo*>(m.data));
            break;
        case SOCK_EVT_LINK_UP: {
            SHMLinkInfo* info = static_cast<SHMLinkInfo*>(m.data);
            if (info->kind == LINK_KIND_CONNECTED)
                OnConnected(info);
            else
                OnAccepted(info, reinterpret_cast<SHMLinkInfo*>(m.extra));
            break;
        }
        case SOCK_EVT_HANDSHAKE_FAILED: {
            // This event carries a whole SHMLinkCtx, unlike the others, whose data is a
            // SHMLinkInfo.
            SHMLinkCtx* ctx = static_cast<SHMLinkCtx*>(m.data);
            OnAcceptFailed(&ctx->info, &ctx->listener);
            break;
        }
        case SOCK_EVT_SEND_QUEUE_LOW:
            OnSendQueueLow(static_cast<SHMLinkInfo*>(m.data), static_cast<int>(m.extra), m.p1);
            break;
        default:
            OnUnhandledMsg(m);
            return;
    }
    FreeSockMsg(m);
}

std::string CHMBaseSockIf::Connect(SSL_CTX* sslContext, const char* host, uint16_t port) {
    if (!IsRunning()) return std::string();
    SHMLinkInfo* info = new SHMLinkInfo;
    info->linkId = MakeLinkId();
    info->kind = LINK_KIND_CONNECTED;
    info->peerHost = host ? host : "";
    info->peerPort = port;
    info->priority = 1;
    info->sslContext = sslContext;
    // Copied before the post, because info belongs to the connect thread afterwards and may be
    // gone by the return.
    std::string id = info->linkId;
    engine->ConnThread()->PostMsg("", SOCK_REQ_CONNECT, info, 0, 1, 0);
    return id;
}

std::string CHMBaseSockIf::Listen(SSL_CTX* sslContext, const char* localHost, uint16_t port, uint16_t* boundPort) {
    if (!IsRunning()) return std::string();
    yavsock::Handle s = yavsock::kNoSocket;
    uint16_t bound = 0;
    // The socket is opened on the caller's thread, so a failure shows at once as "" and the real
    // port is known even when 0 was asked for.
    if (OpenListenSocket(&s, localHost, port, &bound) != 0) return std::string();
    if (boundPort) *boundPort = bound;
    SHMLinkInfo* info = new SHMLinkInfo;
    info->linkId = MakeLinkId();
    info->socket = s;
    info->kind = LINK_KIND_ACCEPTED;
    info->localHost = localHost ? localHost : "";
    info->localPort = bound;
    info->sslContext = sslContext;
    std::string id = info->linkId;
    engine->ListenThread()->PostMsg("", SOCK_REQ_LISTEN, info, 0, 1, 0);
    return id;
}

int CHMBaseSockIf::Send(const std::string& linkId, CMyBuffer* package, HMFreeFn freeFn, int force,
                        int freeOnFailure, int priority) {
    if (!package) return -1;
    // A refused package stays the caller's unless freeOnFailure is set and a freeFn is given.
    auto refuse = [&](int r) {
        if (freeOnFailure && freeFn) freeFn(package);
        return r;
    };
    if (package->Used() <= 0) return refuse(-1);
    if (!IsRunning()) return refuse(-10);
    // Counts only bytes already queued, so one package may overshoot the limit. A megabyte is
    // 1000000 here: with a limit of 2, refusals start at 2000000 queued bytes.
    if (!force && engine->queuedSendBytes.Get() >= int64_t(engine->sendLimitMB.Get()) * 1000000) return refuse(1);
    if (priority < 2) priority = 1;
    if (priority > 5) priority = 5;
    // Held until the package is queued, so lookup, live check and queueing form one step. A
    // refusal below runs freeFn with this lock still held.
    CHMAutoLock g(&engine->linkLock);
    CHMMtSockOneLinkThrd* link = engine->FindLink(linkId);
    if (!link || !link->IsAlive()) return refuse(-1);
    if (link->SendThread()->Queue(package, freeFn, force, priority) != 0) return refuse(1);
    return 0;
}

void CHMBaseSockIf::CloseLink(const std::string& linkId) {
    if (!IsRunning()) return;
    // Closing is asynchronous, so IsLinkUp may still return 1 just after this call. The id is
    // copied to the heap because the listen thread reads it later.
    engine->ListenThread()->PostMsg("", SOCK_REQ_CLOSE_LINK, new std::string(linkId), 0, 1, 0);
}

int CHMBaseSockIf::IsLinkUp(const std::string& linkId) {
    CHMAutoLock g(&engine->linkLock);
    CHMMtSockOneLinkThrd* link = engine->FindLink(linkId);
    return link && link->IsAlive() ? 1 : 0;
}
