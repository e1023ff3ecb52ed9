/*
 * Runs one connection on the socket engine's thread and routes what arrives to a window or a
 * queue. linkId_ ties the steps together: ConnectNext sets it, the failure and loss callbacks
 * clear it, and the reconnect tick starts an attempt only while it is empty. SendRequest stamps
 * lastRequest_, an arriving payload resets it, and the watchdog closes the link once the stamp is
 * too old. The server list, the link id and the reply queue each have their own lock.
 */
#include "clientcommthread.h"

#include <cstdio>
#include <cstring>

#include "quotepkg.h"
#include "yav_sock.h"

namespace {

// The host as dotted text for the engine, which connects to addresses only. A name that
// cannot be resolved is passed on as it stands, and the attempt then fails at once.
std::string DottedHost(const std::string& host) {
    // The first octet sits in the top byte: 0x7F000001 is written as 127.0.0.1.
    uint32_t addr = 0;
    if (host.empty() || yavsock::ResolveIPv4(host.c_str(), &addr) != 0) return host;
    char text[16];
    snprintf(text, sizeof text, "%u.%u.%u.%u", addr >> 24, (addr >> 16) & 255u, (addr >> 8) & 255u, addr & 255u);
    return text;
}

}  // namespace

CClientCommThread::CClientCommThread(const SQuoteLinkTiming& timing) : timing_(timing), lastRequest_(0) {
    SetThreadName("CClientCommThread");
    SetTimeUnitMs(timing_.engineTimeUnitMs);
}

CClientCommThread::~CClientCommThread() {
    // Blocks that PopReply never took still belong to this object.
    CHMAutoLock g(&replyLock_);
    for (char* block : replies_) delete[] block;
    replies_.clear();
}

int CClientCommThread::OnEnterThread() {
    if (CHMBaseSockIf::OnEnterThread() != 0) return -1;
    // The first attempt is made at once; without this call it would wait for the first reconnect
    // tick.
    ConnectNext();
    SetTimer(TIMER_WATCHDOG, timing_.timerPeriodMs);
    SetTimer(TIMER_RECONNECT, timing_.timerPeriodMs);
    return 0;
}

void CClientCommThread::OnExitThread() {
    {
        CHMAutoLock g(&linkLock_);
        if (!linkId_.empty()) CloseLink(linkId_);
    }
    CHMBaseSockIf::OnExitThread();
}

void CClientCommThread::OnMsg(const SHMMsg& msg) {
    if (msg.type == MSGQ_TYPE_TIMER && msg.id == TIMER_RECONNECT) {
        OnReconnectTimer();
        // Armed again with the values the message carried, once this tick's work is done.
        SetTimer(TIMER_RECONNECT, msg.param, msg.data, msg.extra);
        return;
    }
    if (msg.type == MSGQ_TYPE_TIMER && msg.id == TIMER_WATCHDOG) {
        OnRequestWatchdog();
        SetTimer(TIMER_WATCHDOG, msg.param, msg.data, msg.extra);
        return;
    }
    CHMBaseSockIf::OnMsg(msg);
}

int CClientCommThread::VGetOnePkgLen(const char* data, int available, SHMLinkInfo*) {
    return QuotePkgLen(data, available);
}

CMyBuffer* CClientCommThread::VMakeHeartbeatPkg(SHMLinkInfo*, HMFreeFn* freeFn) { return MakeHeartbeatPkg(freeFn); }

void CClientCommThread::SetServers(const std::vector<SLinkServer>& servers) {
    CHMAutoLock g(&serverLock_);
    servers_ = servers;
}

void CClientCommThread::SetReceiver(yavos::WindowHandle window, unsigned message) {
    SReceiver r;
    r.window = window;
    r.message = message;
    receiver_.Set(r);
}

std::string CClientCommThread::CurrentLinkId() {
    CHMAutoLock g(&linkLock_);
    return linkId_;
}

void CClientCommThread::ConnectNext() {
    CHMAutoLock g(&serverLock_);
    if (servers_.empty()) return;
    int32_t index = nextServer_;
    // A port below 1 ends the usable list, even if good entries follow. With ports {7000, -5,
    // 7001}, the turn after index 0 finds -5 and goes back to 0, so the third server is not
    // reached.
    if (index < 0 || size_t(index) >= servers_.size() || servers_[size_t(index)].port < 1) index = 0;
    const SLinkServer& server = servers_[size_t(index)];
    // Ports beyond 16 bits name no server; port 0 makes the attempt fail like any other.
    uint16_t port = (server.port >= 1 && server.port <= 65535) ? uint16_t(server.port) : 0;
    std::string id = Connect(nullptr, DottedHost(server.host).c_str(), port);
    {
        CHMAutoLock l(&linkLock_);
        linkId_ = id;
    }
    // May now be one past the end; the range check above catches that on the next call.
    nextServer_ = index + 1;
}

void CClientCommThread::OnReconnectTimer() {
    bool idle;
    {
        CHMAutoLock g(&linkLock_);
        idle = linkId_.empty();
    }
    if (idle) ConnectNext();
}

void CClientCommThread::OnRequestWatchdog() {
    CHMAutoLock g(&linkLock_);
    if (linkId_.empty()) return;
    int64_t last = lastRequest_.Get();
    // Strictly more than the limit: with a limit of 8, a request stamped 1000 is left alone at
    // 1008 and closes the link at 1009. A stamp of 0 means nothing is awaited.
    if (last > 0 && QuoteLinkSeconds(timing_) - last > timing_.replyTimeoutSec) {
        Log(__FILE__, __LINE__, -1, "No reply for %d seconds: closing link [%s]\n", timing_.replyTimeoutSec,
            linkId_.c_str());
        CloseLink(linkId_);
        // Without this reset the old request would count against the next link and close that one
        // too.
        lastRequest_.Set(0);
    }
}

bool CClientCommThread::IsHeldLink(const SHMLinkInfo* link) {
    CHMAutoLock g(&linkLock_);
    return link && !linkId_.empty() && link->linkId == linkId_;
}

void CClientCommThread::PostState(int state) {
    SReceiver r = receiver_.Get();
    // wParam 0 tells the receiver that this is a state and not a payload block.
    if (r.window && r.message) yavos::PostWindowMessage(r.window, r.message, 0, state);
}

void CClientCommThread::OnConnected(SHMLinkInfo* link) {
    if (!IsHeldLink(link)) return;
    PostState(LINK_STATE_UP);
}

void CClientCommThread::OnConnectFailed(SHMLinkInfo* link) {
    {
        // The comparison and the clearing share one lock, so a late report about an earlier link
        // cannot wipe the id of a newer one. The state is posted after the lock is released.
        CHMAutoLock g(&linkLock_);
        if (!link || linkId_.empty() || link->linkId != linkId_) return;
        linkId_.clear();
    }
    PostState(LINK_STATE_CONNECT_FAILED);
}

void CClientCommThread::OnLinkDown(SHMLinkInfo* link, int) {
    {
        CHMAutoLock g(&linkLock_);
        if (!link || linkId_.empty() || link->linkId != linkId_) return;
        linkId_.clear();
    }
    PostState(LINK_STATE_LOST);
}

void CClientCommThread::OnRecvPkg(SHMLinkInfo* link, CMyBuffer* package, int*) {
    // Packages of a link that is no longer held are ignored, so a late reply neither reaches the
    // receiver nor resets the watchdog.
    if (!package || !IsHeldLink(link)) return;
    char* payload = nullptr;
    int length = 0;
    int kind = TakeQuotePayload(*package, &payload, &length);
    if (kind == QUOTE_PKG_DROPPED) {
        Log(__FILE__, __LINE__, 10, "Dropped a package with a wrong checksum from [%s]\n", link->peerHost.c_str());
        return;
    }
    if (kind == QUOTE_PKG_HEARTBEAT) return;
    // Replies are not matched to requests: a push or the answer to an earlier request resets the
    // stamp as well. Heartbeats have returned above and leave it running.
    lastRequest_.Set(0);
    SReceiver r = receiver_.Get();
    if (r.window && r.message) {
        // A window that is gone (or whose queue is full) never frees the block: it stays ours.
        if (!yavos::PostWindowMessage(r.window, r.message, reinterpret_cast<uintptr_t>(payload), length))
            delete[] payload;
        return;
    }
    // The queue holds bare pointers, so the length has to travel inside the block.
    char* block = MakeReplyBlock(payload, length);
    delete[] payload;
    CHMAutoLock g(&replyLock_);
    replies_.push_back(block);
}

int CClientCommThread::IsOnline() {
    CHMAutoLock g(&linkLock_);
    if (linkId_.empty()) return 0;
    return IsLinkUp(linkId_);
}

int CClientCommThread::SendRequest(const char* bytes, unsigned length) {
    // Held through the test, the send and the stamp, so that linkId_ cannot be changed by a
    // callback in between.
    CHMAutoLock g(&linkLock_);
    if (linkId_.empty()) return -1;
    CMyBuffer* package = new CMyBuffer;
    if (BuildQuotePackage(package, bytes, length) != 0) {
        CMyBuffer::Delete(package);
        return -1;
    }
    // Refused packages are freed by the engine; a request on a link that is not up yet is
    // lost, and the watchdog then ends the attempt.
    Send(linkId_, package, CMyBuffer::Delete, 1, 1, 3);
    int64_t now = QuoteLinkSeconds(timing_);
    // A clock reading of 0 or less is stored as 1, because 0 would mean that no request is
    // outstanding.
    lastRequest_.Set(now > 0 ? now : 1);
    return 0;
}

char* CClientCommThread::PopReply() {
    CHMAutoLock g(&replyLock_);
    if (replies_.empty()) return nullptr;
    char* block = replies_.front();
    replies_.pop_front();
    return block;
}
