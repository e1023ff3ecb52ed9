/*
 * Runs the TCP engine as four queue threads that pass heap objects along until a link has threads
 * of its own. The listen thread accepts sockets and sends plain ones to the engine thread and TLS
 * ones to the connect thread, which also opens outgoing connections and steps the handshakes. The
 * engine thread keeps the link table under linkLock, turns finished contexts into started links
 * and moves ended links to the wait thread, which joins and deletes them. The receiver of a posted
 * object owns it, so a handler keeps it, posts it on or frees it.
 */
#include "hmmtsockimpl.h"

#include <vector>

#include "hmbasesockif.h"
#include "hmmtsocklink.h"
#include "hmsockprim.h"
#include "mytoolkit_buffer.h"

namespace {

// The receiver deletes this copy. It carries the value of the handle but no claim on the socket.
SHMLinkInfo* CopyInfo(const SHMLinkInfo& i) { return new SHMLinkInfo(i); }

// A context posted onwards: the copy takes over socket and TLS object.
SHMLinkCtx* HandOver(SHMLinkCtx* ctx) {
    SHMLinkCtx* copy = new SHMLinkCtx(*ctx);
    // Cleared in the source so that freeing it later leaves the connection open; socket and TLS
    // object now have one owner, the copy.
    ctx->info.socket = yavsock::kNoSocket;
    ctx->ssl = nullptr;
    return copy;
}

// A context reported in an event carries neither socket nor TLS object.
SHMLinkCtx* Released(const SHMLinkCtx* ctx) {
    SHMLinkCtx* copy = new SHMLinkCtx(*ctx);
    copy->info.socket = yavsock::kNoSocket;
    copy->ssl = nullptr;
    return copy;
}

// Null is skipped. Plain delete is enough only after HandOver or ReleaseLinkSocket has taken the
// connection out of the context.
void FreeCtx(SHMLinkCtx* ctx) {
    if (!ctx) return;
    ReleaseLinkSocket(ctx);
    delete ctx;
}

}  // namespace

// Does not wait for the thread; a caller that needs it gone calls Join afterwards.
void StopQueueThread(CHMMsgQ* t) {
    t->Stop();
    t->PostQuit();
}

// Has to match what the posting code puts into data and extra. For SOCK_EVT_LINK_DOWN extra is the
// reason and for SOCK_EVT_SEND_QUEUE_LOW a byte count, so only data is freed there. A new message
// type that carries a heap object needs a case here, or it leaks when a queue is drained.
void FreeSockMsg(const SHMMsg& m) {
    switch (m.type) {
        case SOCK_EVT_LINK_DOWN:
        case SOCK_EVT_CONNECT_FAILED:
        case SOCK_EVT_SEND_QUEUE_LOW:
        case SOCK_REQ_CONNECT:
            delete static_cast<SHMLinkInfo*>(m.data);
            break;
        case SOCK_EVT_RECV_PKG:
            delete static_cast<SHMLinkInfo*>(m.data);
            CMyBuffer::Delete(reinterpret_cast<CMyBuffer*>(m.extra));
            break;
        case SOCK_EVT_LINK_UP:
            delete static_cast<SHMLinkInfo*>(m.data);
            delete reinterpret_cast<SHMLinkInfo*>(m.extra);
            break;
        case SOCK_EVT_HANDSHAKE_FAILED:
        case SOCK_REQ_ADD_LINK:
        case SOCK_REQ_TLS_ACCEPT:
            // A context in one of the two requests still owns its connection, which is closed
            // here; the one in the event was stripped by Released.
            FreeCtx(static_cast<SHMLinkCtx*>(m.data));
            break;
        case SOCK_REQ_LISTEN: {
            SHMLinkInfo* l = static_cast<SHMLinkInfo*>(m.data);
            // The request still owns the listening socket, because no listen thread has put it
            // into its list yet.
            if (l) yavsock::Close(l->socket);
            delete l;
            break;
        }
        case SOCK_REQ_CLOSE_LINK:
            delete static_cast<std::string*>(m.data);
            break;
        case SOCK_REQ_LINK_ENDED: {
            CHMMtSockOneLinkThrd* link = static_cast<CHMMtSockOneLinkThrd*>(m.data);
            // Both threads use the object until they end, so they are joined before the delete.
            if (link) link->JoinAndRelease();
            delete link;
            break;
        }
        default:
            break;
    }
}

// One fetch may give out only part of what is pending (see FetchQuota), so this repeats until a
// fetch comes back empty. Fetching belongs to the queue's own thread; the destructors call this
// when that thread no longer runs.
void DrainQueue(CHMMsgQ* q) {
    std::vector<SHMMsg> msgs;
    do {
        msgs.clear();
        q->FetchMsgs(msgs, 0);
        for (const SHMMsg& m : msgs) FreeSockMsg(m);
    } while (!msgs.empty());
}

// ---------------------------------------------------------------------------------------------
// Connect thread

CHMMtSockConn::CHMMtSockConn(CHMMtSockImpl* engine) : pendingConnects(0), engine_(engine), owner_(engine->Owner()) {
    SetThreadName("CHMMtSockConn");
    IdleWaitMs.Set(100);
    SetTimer(SOCK_TIMER_CONNECT_POLL, 70);
}

CHMMtSockConn::~CHMMtSockConn() {
    // OnExitThread reports the open connects but leaves the contexts in the list, so they are
    // freed here.
    for (SHMLinkCtx* ctx : pending_) FreeCtx(ctx);
    pending_.clear();
    DrainQueue(this);
}

int CHMMtSockConn::OnEnterThread() {
    runningFlag.Set(1);
    return 0;
}

void CHMMtSockConn::OnExitThread() {
    // Only connects made from this side are reported; an accepted link still in its handshake ends
    // without an event.
    for (SHMLinkCtx* ctx : pending_)
        if (ctx->info.kind == LINK_KIND_CONNECTED) ConnectFailed(ctx);
    pendingConnects.Set(0);
    CHMMsgQ::OnExitThread();
}

void CHMMtSockConn::ConnectFailed(const SHMLinkCtx* ctx) {
    owner_->PostMsg("", SOCK_EVT_CONNECT_FAILED, CopyInfo(ctx->info), 0, 1, 0);
}

// PollOne's time-out calls this before it releases the socket. With the handle still in the event,
// freeing the event would close the same connection a second time, hence the Released copy.
void CHMMtSockConn::HandshakeFailed(const SHMLinkCtx* ctx) {
    owner_->PostMsg("", SOCK_EVT_HANDSHAKE_FAILED, Released(ctx), 0, 1, 0);
}

void CHMMtSockConn::OnMsg(const SHMMsg& msg) {
    switch (msg.type) {
        case SOCK_REQ_CONNECT:
            BeginConnect(static_cast<SHMLinkInfo*>(msg.data));
            break;
        case SOCK_REQ_TLS_ACCEPT:
            BeginAccept(static_cast<SHMLinkCtx*>(msg.data));
            break;
        case SOCK_REQ_CLOSE_LINK:
            OnCloseLink(static_cast<std::string*>(msg.data), msg.extra);
            break;
        case MSGQ_TYPE_TIMER:
            if (msg.id == SOCK_TIMER_CONNECT_POLL) {
                // After the first try, handshakes move on only here, and time-outs are noticed
                // only here, so both have a grain of about 70 ms. The timer is one-shot and has to
                // be armed again.
                Poll();
                SetTimer(SOCK_TIMER_CONNECT_POLL, 70);
            }
            break;
        default:
            OnUnhandledMsg(msg);
    }
}

void CHMMtSockConn::BeginConnect(SHMLinkInfo* info) {
    SHMLinkCtx* ctx = new SHMLinkCtx;
    ctx->info = *info;
    delete info;
    // The handle comes from OpenConnectSocket below; until then FreeCtx must find none.
    ctx->info.socket = yavsock::kNoSocket;
    ctx->start = Now();
    ctx->state = CONNECT_STATE_TCP;
    // 0 means connected at once and 2 that no connection could be started; anything else is still
    // under way and is left to OnLoop.
    int r = OpenConnectSocket(&ctx->info.socket, ctx->info.peerHost.c_str(), ctx->info.peerPort,
                              ctx->info.localHost.c_str(), ctx->info.localPort);
    if (r == 2) {
        owner_->Log(__FILE__, __LINE__, -1, "BeginConnect failed, socket fd maybe not enough.\n");
        ConnectFailed(ctx);
        FreeCtx(ctx);
        return;
    }
    pending_.push_back(ctx);
    // RemoveDone and OnCloseLink count down only for LINK_KIND_CONNECTED, so a connect request has
    // to arrive with that kind or the count stays too high.
    pendingConnects.Add(1);
    if (r == 0) {
        GetSockAddrTexts(nullptr, &ctx->info.localHost, ctx->info.socket, nullptr, &ctx->info.localPort);
        // The context must be in the list by now: CompleteTcp only marks it done or moves it to
        // the TLS state, and Poll or RemoveDone finds it there.
        CompleteTcp(ctx);
        RemoveDone();
    }
}

// Marks the context done instead of deleting it, because OnLoop is still walking its pointers; the
// caller runs RemoveDone afterwards. With TLS, only the first handshake step is tried here.
void CHMMtSockConn::CompleteTcp(SHMLinkCtx* ctx) {
    if (!ctx->info.sslContext) {
        engine_->PostMsg("", SOCK_REQ_ADD_LINK, HandOver(ctx), 0, 1, 0);
        ctx->done = 1;
        return;
    }
    int r = TrySSLConnect(ctx, owner_);
    if (r == 0) {
        engine_->PostMsg("", SOCK_REQ_ADD_LINK, HandOver(ctx), 0, 1, 0);
        ctx->done = 1;
    } else if (r == 1) {
        ctx->state = CONNECT_STATE_TLS_CONNECT;
        // Restarts the clock, so the handshake has a full time-out of its own: with 20 s
        // configured, a connect that took 15 s still leaves 20 s for TLS.
        ctx->start = Now();
    } else {
        ReleaseLinkSocket(ctx);
        ConnectFailed(ctx);
        ctx->done = 1;
    }
}

void CHMMtSockConn::BeginAccept(SHMLinkCtx* ctx) {
    ctx->start = Now();
    ctx->state = CONNECT_STATE_TLS_ACCEPT;
    int r = TrySSLAccept(ctx, owner_);
    if (r == 0) {
        engine_->PostMsg("", SOCK_REQ_ADD_LINK, HandOver(ctx), 0, 1, 0);
        delete ctx;
    } else if (r == 1) {
        // Not added to pendingConnects, which counts outgoing connects; RemoveDone checks the kind
        // to match.
        pending_.push_back(ctx);
    } else {
        ReleaseLinkSocket(ctx);
        HandshakeFailed(ctx);
        delete ctx;
    }
}

// Runs after a walk over the list has finished, so no loop loses its place. If the link was handed
// over, the context has no socket left and only memory is freed.
void CHMMtSockConn::RemoveDone() {
    for (auto it = pending_.begin(); it != pending_.end();) {
        SHMLinkCtx* ctx = *it;
        if (ctx->done) {
            if (ctx->info.kind == LINK_KIND_CONNECTED) pendingConnects.Add(-1);
            FreeCtx(ctx);
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
}

void CHMMtSockConn::OnLoop() {
    std::vector<yavsock::Handle> socks;
    std::vector<SHMLinkCtx*> ctxs;
    for (SHMLinkCtx* ctx : pending_) {
        // A refused connect is no longer waited on, since its socket could end the wait at once on
        // pass after pass until the time-out.
        if (ctx->state != CONNECT_STATE_TCP || ctx->connectFailed) continue;
        // Connects beyond the cap are not watched in this pass, though their time-out runs all the
        // same.
        if (static_cast<int>(socks.size()) >= yavsock::kMaxWaitSockets) break;
        ctx->done = 0;
        socks.push_back(ctx->info.socket);
        ctxs.push_back(ctx);
    }
    if (socks.empty()) {
        // With no TCP connect to watch, the pause moves to the message queue: 10 ms while
        // handshakes or refused connects are pending, 100 ms when the list is empty.
        IdleWaitMs.Set(pending_.empty() ? 100 : 10);
        return;
    }
    // The wait now happens on the sockets, for up to 100 ms, which is also about how long a new
    // request can sit in the queue.
    IdleWaitMs.Set(0);
    std::vector<int> state(socks.size());
    if (yavsock::WaitConnects(socks.data(), static_cast<int>(socks.size()), 100, state.data()) <= 0) return;
    for (size_t i = 0; i < ctxs.size(); ++i) {
        // A state of 0 means still connecting; the context stays as it is for the next pass.
        SHMLinkCtx* ctx = ctxs[i];
        if (state[i] < 0) {
            // Refused or unreachable: like a peer that never answers, it ends by the time-out.
            ctx->connectFailed = 1;
        } else if (state[i] > 0) {
            // The system has chosen the local address and port by now, so they are read before the
            // info is copied into the link.
            GetSockAddrTexts(&ctx->info.peerPort, &ctx->info.localHost, ctx->info.socket, &ctx->info.peerHost,
                             &ctx->info.localPort);
            CompleteTcp(ctx);
        }
    }
    RemoveDone();
}

// The handshake is tried before the clock is checked, so one that completes late but before this
// poll still counts. TCP connects come here only for their time-out.
void CHMMtSockConn::PollOne(SHMLinkCtx* ctx) {
    if (ctx->state == CONNECT_STATE_TLS_CONNECT || ctx->state == CONNECT_STATE_TLS_ACCEPT) {
        bool accept = ctx->state == CONNECT_STATE_TLS_ACCEPT;
        int r = accept ? TrySSLAccept(ctx, owner_) : TrySSLConnect(ctx, owner_);
        if (r == 0) {
            ctx->done = 1;
            engine_->PostMsg("", SOCK_REQ_ADD_LINK, HandOver(ctx), 0, 1, 0);
            return;
        }
        // A failed handshake on an outgoing connect raises two events here, the handshake one
        // first and then the connect one; an accepted link raises only the first.
        if (r == 2) {
            ctx->done = 1;
            ReleaseLinkSocket(ctx);
            HandshakeFailed(ctx);
            if (!accept) ConnectFailed(ctx);
            return;
        }
    }
    // The limit has to be exceeded: 20 s configured gives 20000 ms before scaling, and exactly
    // 20000 ms is still in time.
    if (HMElapsedMs(ctx->start, Now()) > owner_->ScaleMs(owner_->connectTimeoutSec.Get() * 1000)) {
        if (ctx->state != CONNECT_STATE_TCP) HandshakeFailed(ctx);
        if (ctx->info.kind == LINK_KIND_CONNECTED) ConnectFailed(ctx);
        ReleaseLinkSocket(ctx);
        ctx->done = 1;
    }
}

void CHMMtSockConn::Poll() {
    for (SHMLinkCtx* ctx : pending_) {
        ctx->done = 0;
        PollOne(ctx);
    }
    RemoveDone();
}

// A close request goes from the listen thread to this one and on to the engine, the way a link
// itself travels. If the link has just been handed on, its SOCK_REQ_ADD_LINK was posted to the
// engine before this request, in the same queue. The id is deleted where the search ends and
// passed on otherwise.
void CHMMtSockConn::OnCloseLink(std::string* id, intptr_t extra) {
    for (auto it = pending_.begin(); it != pending_.end(); ++it) {
        SHMLinkCtx* ctx = *it;
        if (ctx->info.linkId != *id) continue;
        if (ctx->info.kind == LINK_KIND_CONNECTED) {
            ConnectFailed(ctx);
            // Counted down by hand, because the context leaves the list here without RemoveDone.
            pendingConnects.Add(-1);
        }
        FreeCtx(ctx);
        pending_.erase(it);
        delete id;
        return;
    }
    engine_->PostMsg("", SOCK_REQ_CLOSE_LINK, id, extra, 1, 0);
}

// ---------------------------------------------------------------------------------------------
// Listen thread

CHMMtSockListen::CHMMtSockListen(CHMMtSockImpl* engine) : engine_(engine), owner_(engine->Owner()) {
    SetThreadName("CHMMtSockListen");
    IdleWaitMs.Set(500);
}

CHMMtSockListen::~CHMMtSockListen() {
    CloseAll();
    DrainQueue(this);
}

// The listeners in this list own their sockets; the copy that AcceptOne puts into a context only
// carries the handle's value.
void CHMMtSockListen::CloseAll() {
    for (SHMLinkInfo* l : listeners_) {
        yavsock::Close(l->socket);
        delete l;
    }
    listeners_.clear();
}

int CHMMtSockListen::OnEnterThread() {
    runningFlag.Set(1);
    return 0;
}

void CHMMtSockListen::OnExitThread() {
    CloseAll();
    CHMMsgQ::OnExitThread();
}

void CHMMtSockListen::OnMsg(const SHMMsg& msg) {
    if (msg.type == SOCK_REQ_LISTEN) {
        listeners_.push_back(static_cast<SHMLinkInfo*>(msg.data));
    } else if (msg.type == SOCK_REQ_CLOSE_LINK) {
        std::string* id = static_cast<std::string*>(msg.data);
        for (auto it = listeners_.begin(); it != listeners_.end(); ++it) {
            if ((*it)->linkId == *id) {
                yavsock::Close((*it)->socket);
                delete *it;
                listeners_.erase(it);
                // The search ends here. Links already accepted from this listener stay up.
                delete id;
                return;
            }
        }
        engine_->ConnThread()->PostMsg("", SOCK_REQ_CLOSE_LINK, id, msg.extra, 1, 0);
    } else {
        OnUnhandledMsg(msg);
    }
}

void CHMMtSockListen::OnLoop() {
    if (listeners_.empty()) {
        IdleWaitMs.Set(500);
        return;
    }
    // The socket wait below replaces the queue wait, so a request to listen or to close can sit
    // for up to about 500 ms.
    IdleWaitMs.Set(0);
    std::vector<yavsock::Handle> socks;
    std::vector<SHMLinkInfo*> ls;
    for (SHMLinkInfo* l : listeners_) {
        if (static_cast<int>(socks.size()) >= yavsock::kMaxWaitSockets) break;
        socks.push_back(l->socket);
        ls.push_back(l);
    }
    std::vector<int> ready(socks.size());
    if (yavsock::WaitAnyReadable(socks.data(), static_cast<int>(socks.size()), 500, ready.data()) <= 0) return;
    // One accept per ready listener and pass. Further connections keep the socket readable for the
    // next pass, so a busy listener cannot starve the others in this wait set.
    for (size_t i = 0; i < ls.size(); ++i)
        if (ready[i]) AcceptOne(ls[i]);
}

void CHMMtSockListen::AcceptOne(SHMLinkInfo* listener) {
    uint32_t addr = 0;
    uint16_t port = 0;
    yavsock::Handle s = yavsock::Accept(listener->socket, &addr, &port);
    if (s == yavsock::kNoSocket) {
        // The peer may have gone between the wait and the accept, which is no error.
        if (yavsock::LastWouldBlock()) return;
        owner_->Log(__FILE__, __LINE__, -1, "accept() error, socket fd maybe not enough.\n");
        // The connection that could not be accepted keeps the socket readable, so without a pause
        // the loop would spin and fill the log. The other listeners wait too.
        yavos::SleepMs(static_cast<unsigned>(owner_->ScaleMs(2000)));
        return;
    }
    yavsock::SetNonBlocking(s);
    yavsock::SetLinkOptions(s, kLinkSockBufBytes);
    SHMLinkCtx* ctx = new SHMLinkCtx;
    ctx->info.linkId = owner_->MakeLinkId();
    ctx->info.socket = s;
    ctx->info.kind = LINK_KIND_ACCEPTED;
    ctx->info.peerHost = AddrText(addr);
    ctx->info.peerPort = port;
    // Copied from the listener, not asked of the socket: a listener on a wildcard address gives
    // its links that address as the local one.
    ctx->info.localHost = listener->localHost;
    ctx->info.localPort = listener->localPort;
    ctx->info.sslContext = listener->sslContext;
    ctx->info.priority = 1;
    ctx->listener = *listener;
    ctx->start = Now();
    ctx->state = CONNECT_STATE_TLS_ACCEPT;
    // A plain link is ready for the engine. A handshake may need several round trips, so it goes
    // to the connect thread and does not hold up accepting.
    if (ctx->info.sslContext)
        engine_->ConnThread()->PostMsg("", SOCK_REQ_TLS_ACCEPT, ctx, 0, 1, 0);
    else
        engine_->PostMsg("", SOCK_REQ_ADD_LINK, ctx, 0, 1, 0);
}

// ---------------------------------------------------------------------------------------------
// Wait thread

CHMMtSockWaitThrd::CHMMtSockWaitThrd(CHMMtSockImpl* engine) : engine_(engine) {
    SetThreadName("CHMMtSockWaitThrd");
    SetTimer(SOCK_TIMER_REAP, engine->Owner()->ScaleMs(2000));
}

CHMMtSockWaitThrd::~CHMMtSockWaitThrd() {
    // The joins wait for links that are still running. The engine class declares wait_ last, so
    // this runs before the engine's counters are destroyed, which the send threads' destructors
    // still adjust.
    for (auto& e : ended_) {
        e.second->JoinAndRelease();
        delete e.second;
    }
    ended_.clear();
    DrainQueue(this);
}

int CHMMtSockWaitThrd::OnEnterThread() {
    runningFlag.Set(1);
    return 0;
}

void CHMMtSockWaitThrd::OnExitThread() {
    // A minimum age of 0 takes the links that have already ended; the others are left to the
    // destructor.
    ReapEnded(0);
    CHMMsgQ::OnExitThread();
}

void CHMMtSockWaitThrd::OnMsg(const SHMMsg& msg) {
    if (msg.type == SOCK_REQ_LINK_ENDED) {
        CHMMtSockOneLinkThrd* link = static_cast<CHMMtSockOneLinkThrd*>(msg.data);
        auto it = ended_.find(link->info.linkId);
        // The map holds one link per id, so an earlier one with this id is joined and deleted now,
        // whatever its age. That blocks this thread until the old link's threads have ended.
        if (it != ended_.end()) {
            it->second->JoinAndRelease();
            delete it->second;
        }
        ended_[link->info.linkId] = link;
    } else if (msg.type == MSGQ_TYPE_TIMER && msg.id == SOCK_TIMER_REAP) {
        // The engine looks for ended links about every 5 s and this timer runs about every 2 s, so
        // before scaling a link is deleted some 5 to 7 s after its end time.
        ReapEnded(engine_->Owner()->ScaleMs(5000));
        SetTimer(SOCK_TIMER_REAP, engine_->Owner()->ScaleMs(2000));
    } else {
        OnUnhandledMsg(msg);
    }
}

// An unset end time means that the link's thread has not finished, as can happen with a replaced
// link; joining it would block, so it waits for a later scan.
void CHMMtSockWaitThrd::ReapEnded(int minAgeMs) {
    SHMTime now = Now();
    for (auto& e : ended_) {
        SHMTime end = e.second->endTime.Get();
        if (IsTimeSet(end) && HMElapsedMs(end, now) >= minAgeMs) e.second->JoinAndRelease();
    }
    DeleteReaped();
}

void CHMMtSockWaitThrd::DeleteReaped() {
    for (auto it = ended_.begin(); it != ended_.end();) {
        if (it->second->reaped.Get()) {
            delete it->second;
            it = ended_.erase(it);
        } else {
            ++it;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Engine thread

CHMMtSockImpl::CHMMtSockImpl(CHMBaseSockIf* owner)
    : queuedSendBytes(0),
      recvBacklogBytes(0),
      sendLimitMB(800),
      backlogLimitMB(800),
      owner_(owner),
      conn_(this),
      listen_(this),
      wait_(this) {
    // The class declares owner_ before the three threads, so it is already set when their
    // constructors call Owner() on this object. Keep that order.
    SetThreadName("CHMMtSockImpl");
    SetTimer(SOCK_TIMER_REAP, owner->ScaleMs(5000));
}

CHMMtSockImpl::~CHMMtSockImpl() {
    {
        CHMAutoLock g(&linkLock);
        for (auto& e : links_) {
            e.second->JoinAndRelease();
            delete e.second;
        }
        links_.clear();
    }
    DrainQueue(this);
}

int CHMMtSockImpl::OnEnterThread() {
    runningFlag.Set(1);
    // The reverse of the order in which OnExitThread stops them.
    wait_.Start();
    conn_.Start();
    listen_.Start();
    return 0;
}

void CHMMtSockImpl::OnExitThread() {
    // Senders end before receivers: the listen thread posts to the connect thread, and both post
    // to this queue. Once both are joined no further link can arrive, and what they left here is
    // freed by the destructor.
    StopQueueThread(&listen_);
    listen_.Join();
    StopQueueThread(&conn_);
    conn_.Join();
    StopQueueThread(&wait_);
    wait_.Join();
    std::vector<CHMMtSockOneLinkThrd*> all;
    {
        CHMAutoLock g(&linkLock);
        for (auto& e : links_) {
            // Reason 0 leaves the choice to the link's OnExitThread, which fills in
            // LINK_DOWN_NO_REASON if no cause was stored earlier.
            e.second->MarkDown(0);
            e.second->StopBoth();
            all.push_back(e.second);
        }
    }
    // Joined outside the lock: a send thread may be queueing its heartbeat, which takes it.
    for (CHMMtSockOneLinkThrd* link : all) link->Join();
    CHMMsgQ::OnExitThread();
}

// Null for an unknown id. The pointer holds only while linkLock is held, since the link may be
// handed over for deletion afterwards.
CHMMtSockOneLinkThrd* CHMMtSockImpl::FindLink(const std::string& id) {
    auto it = links_.find(id);
    return it == links_.end() ? nullptr : it->second;
}

void CHMMtSockImpl::OnMsg(const SHMMsg& msg) {
    switch (msg.type) {
        case SOCK_REQ_ADD_LINK:
            AddLink(static_cast<SHMLinkCtx*>(msg.data));
            break;
        case SOCK_REQ_CLOSE_LINK:
            OnCloseLink(static_cast<std::string*>(msg.data), msg.extra);
            break;
        case MSGQ_TYPE_TIMER:
            if (msg.id == SOCK_TIMER_REAP) {
                HandOverEnded();
                SetTimer(SOCK_TIMER_REAP, owner_->ScaleMs(5000));
            }
            break;
        default:
            OnUnhandledMsg(msg);
    }
}

void CHMMtSockImpl::AddLink(SHMLinkCtx* ctx) {
    CHMMtSockOneLinkThrd* link = new CHMMtSockOneLinkThrd(this, ctx);
    CHMMtSockOneLinkThrd* replaced = nullptr;
    {
        CHMAutoLock g(&linkLock);
        auto it = links_.find(link->info.linkId);
        if (it != links_.end()) replaced = it->second;
        // Entered before the thread starts, so the id can be found by the time the owner gets
        // SOCK_EVT_LINK_UP.
        links_[link->info.linkId] = link;
    }
    if (replaced) {
        // The same id again: the old link goes the way of an ended one.
        replaced->MarkDown(LINK_DOWN_CLOSED_HERE);
        replaced->StopBoth();
        // Its table entry has been overwritten, so HandOverEnded would not find it; it has to be
        // posted from here.
        wait_.PostMsg("", SOCK_REQ_LINK_ENDED, replaced, 0, 1, 0);
    }
    if (link->Start() != 0) {
        owner_->Log(__FILE__, __LINE__, -1,
                    "Create thread error: current threads[%d]. One Connection[%s] has closed now\n",
                    GetLiveThreadCount(), MakeLinkName(link->info).c_str());
        // No up event was posted, so a connect has to be reported as failed; for an accepted link
        // there is only the log line.
        if (link->info.kind == LINK_KIND_CONNECTED)
            owner_->PostMsg("", SOCK_EVT_CONNECT_FAILED, CopyInfo(link->info), 0, 1, 0);
        CHMAutoLock g(&linkLock);
        // Erased and deleted under one lock, so no other thread can look up a link that is gone.
        links_.erase(link->info.linkId);
        delete link;
    }
    // The link's constructor took socket and TLS object out of the context.
    delete ctx;
}

void CHMMtSockImpl::OnCloseLink(std::string* id, intptr_t extra) {
    {
        CHMAutoLock g(&linkLock);
        CHMMtSockOneLinkThrd* link = FindLink(*id);
        if (link && link->IsAlive()) {
            // A non-zero extra lets queued packages go out first; the send thread sees the flag on
            // a later pass or timer. Zero closes at once and drops what is queued.
            if (extra) {
                link->SendThread()->closeWhenDrained.Set(1);
            } else if (link->MarkDown(LINK_DOWN_CLOSED_HERE)) {
                owner_->Log(__FILE__, __LINE__, -1, "Link down with[%s]: I close it.\n", link->info.peerHost.c_str());
                link->StopBoth();
            }
        }
    }
    delete id;
}

// The end time is the last thing a link's thread sets. The join is left to the wait thread, so it
// blocks neither this thread nor users of linkLock.
void CHMMtSockImpl::HandOverEnded() {
    CHMAutoLock g(&linkLock);
    for (auto it = links_.begin(); it != links_.end();) {
        if (IsTimeSet(it->second->endTime.Get())) {
            wait_.PostMsg("", SOCK_REQ_LINK_ENDED, it->second, 0, 1, 0);
            it = links_.erase(it);
        } else {
            ++it;
        }
    }
}
