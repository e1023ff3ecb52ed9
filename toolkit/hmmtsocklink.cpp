/*
 * Runs one established link with two threads on the same socket: the link object's own thread
 * receives, and the send thread it owns writes. Incoming bytes collect in a buffer, are cut into
 * packages by the owner's framing callback and posted to the owner's queue named after the link.
 * Outgoing packages wait in lists by priority, move in batches to a sending list and go out in
 * chunks. The threads share the alive flag, which MarkDown clears once, and ioLock for socket and
 * TLS calls. The receiving thread starts and joins the send thread, then releases the socket and
 * sets endTime, which lets the engine collect the link.
 */
#include "hmmtsocklink.h"

#include <cstring>

#include "hmbasesockif.h"
#include "hmmtsockimpl.h"
#include "hmsockprim.h"

namespace {
SHMLinkInfo* CopyInfo(const SHMLinkInfo& i) { return new SHMLinkInfo(i); }
}  // namespace

// ---------------------------------------------------------------------------------------------
// Send thread

CHMMtSockSendThrd::CHMMtSockSendThrd(CHMMtSockOneLinkThrd* link)
    : linkQueueLimit(kLinkQueueLimit),
      closeWhenDrained(0),
      queuedPkgCount(0),
      link_(link),
      engine_(link->Engine()),
      owner_(link->Owner()) {
    SetThreadName("CHMMtSockSendThrd");
    // No wait on the message queue, because the thread pauses in MoveToSending or WaitWritable
    // instead.
    IdleWaitMs.Set(0);
    lastSendStart_ = Now();
    SetTimer(SOCK_TIMER_SEND_CHECK, owner_->ScaleMs(1000));
}

// Reads the lists without the lock, so the thread must have ended before this runs.
CHMMtSockSendThrd::~CHMMtSockSendThrd() {
    for (SHMSendItem* item : sending_) FreeItem(item);
    sending_.clear();
    for (auto& q : queues_) {
        for (SHMSendItem* item : q.second) FreeItem(item);
        q.second.clear();
    }
    DrainQueue(this);
}

// Takes off only the unsent rest, as SendSome has already counted down what was written: of 1000
// bytes with 600 sent, 400 go here. With a null free function the package itself is not freed.
void CHMMtSockSendThrd::FreeItem(SHMSendItem* item) {
    engine_->queuedSendBytes.Add(-static_cast<int64_t>(item->package->Used()));
    if (item->freeFn) item->freeFn(item->package);
    delete item;
}

int CHMMtSockSendThrd::OnEnterThread() {
    runningFlag.Set(1);
    return 0;
}

// The thread may be asleep in MoveToSending; the wake-up lets it see the stop without sitting out
// the 500 ms.
void CHMMtSockSendThrd::Stop() {
    CMyThread::Stop();
    wake_.Set();
}

// Needs queueLock_. The lists themselves are checked because an entry in queues_ stays after its
// list has drained.
bool CHMMtSockSendThrd::AllEmptyLocked() const {
    if (!sending_.empty()) return false;
    for (const auto& q : queues_)
        if (!q.second.empty()) return false;
    return true;
}

// After 0 the queue owns the package, and freeFn runs once it is sent or dropped. After 1 nothing
// was stored and the package stays with the caller. A non-zero force skips the limit. With a limit
// of 1000 and 900 bytes unsent, a package of 200 is refused and one of 100 is taken.
int CHMMtSockSendThrd::Queue(CMyBuffer* package, HMFreeFn freeFn, int force, int priority) {
    int32_t unread = package->Used();
    bool wake = false;
    {
        CHMAutoLock g(&queueLock_);
        if (AllEmptyLocked()) {
            queuedSinceEmpty_ = 0;
            // The thread sleeps only when there is nothing at all to send, so only the first
            // package after that has to wake it.
            wake = true;
        }
        if (!force && !queues_.empty() && queuedSinceEmpty_ + unread > linkQueueLimit.Get()) return 1;
        queues_[priority].push_back(new SHMSendItem{package, freeFn, Now()});
        queuedPkgCount.Add(1);
        queuedSinceEmpty_ += unread;
        engine_->queuedSendBytes.Add(unread);
    }
    if (wake) wake_.Set();
    return 0;
}

void CHMMtSockSendThrd::MoveToSending() {
    // The sending list is changed under the queue lock too, so that Queue's emptiness test
    // on another thread sees it whole.
    queueLock_.Lock();
    if (AllEmptyLocked()) {
        queuedSinceEmpty_ = 0;
        // Nothing is left over from a short write, so the next package can be tried without
        // waiting for the socket.
        waitWritable_ = 0;
        queueLock_.Unlock();
        // The lock is released during the wait, since Queue needs it to add a package. After a
        // time-out the lists may still be empty, and the loop below then moves nothing.
        wake_.Wait(500);
        queueLock_.Lock();
    }
    // The budget is checked before a package is moved, so a batch can exceed it: with a budget of
    // 1000 and three packages of 600 in the first list, two move, making 1200, and the third
    // waits.
    int64_t moved = 0;
    bool first = true;
    for (auto& q : queues_) {
        std::list<SHMSendItem*>& list = q.second;
        if (list.empty()) continue;
        while (!list.empty() && moved < kSendPassBudget) {
            SHMSendItem* item = list.front();
            // A package as large as the whole budget moves only from the first list that has
            // something, so it never rides behind another list's packages. Letting it through
            // there keeps it from being stuck for good.
            if (item->package->Used() >= kSendPassBudget && !first) break;
            sending_.push_back(item);
            list.pop_front();
            moved += item->package->Used();
        }
        first = false;
        if (moved >= kSendPassBudget) break;
    }
    queueLock_.Unlock();
}

void CHMMtSockSendThrd::SendSome() {
    while (!sending_.empty()) {
        if (!link_->IsAlive()) return;
        SHMSendItem* item = sending_.front();
        lastSendStart_ = Now();
        int chunk = item->package->Used();
        if (chunk > kWriteChunk) chunk = kWriteChunk;
        int sslError = 0;
        int n = LinkSend(link_->Socket(), chunk, item->package->read, link_->Ssl(), &link_->ioLock, &sslError);
        if (n < 0) {
            if (link_->MarkDown(LINK_DOWN_SEND_ERROR))
                owner_->Log(__FILE__, __LINE__, -1, "Link down with[%s]: Send error, SslErrCode[%d]\n",
                            link_->info.peerHost.c_str(), sslError);
            // Only this thread stops here. The receiving thread finds the link no longer alive on
            // its next pass and does the rest.
            CMyThread::Stop();
            return;
        }
        // The socket took nothing; OnLoop waits until it is writable and then offers the same
        // bytes again.
        if (n == 0) {
            waitWritable_ = 1;
            return;
        }
        engine_->queuedSendBytes.Add(-n);
        // A short write means that the socket is full. If 600 of a chunk of 1000 are taken, read
        // moves on by 600 and the next pass waits before it sends from there.
        waitWritable_ = n < chunk ? 1 : 0;
        item->package->read += n;
        bool complete = item->package->Used() == 0;
        {
            CHMAutoLock g(&queueLock_);
            // Lowered by what was written, so the field holds the unsent bytes that Queue compares
            // with the limit.
            queuedSinceEmpty_ -= n;
            if (complete) sending_.pop_front();
        }
        if (complete) {
            queuedPkgCount.Add(-1);
            // Called without the lock, so the free function cannot hold up a thread in Queue.
            if (item->freeFn) item->freeFn(item->package);
            delete item;
        }
        if (waitWritable_) return;
    }
}

void CHMMtSockSendThrd::CloseDrained() {
    if (link_->MarkDown(LINK_DOWN_CLOSED_HERE))
        owner_->Log(__FILE__, __LINE__, -1, "Link down with[%s]: I close it.\n", link_->info.peerHost.c_str());
    IdleWaitMs.Set(500);
    CMyThread::Stop();
}

void CHMMtSockSendThrd::OnLoop() {
    // A link taken down by any thread ends the send thread here, even if that thread starts only
    // afterwards.
    if (!link_->IsAlive()) {
        IdleWaitMs.Set(500);
        CMyThread::Stop();
        return;
    }
    IdleWaitMs.Set(0);
    if (waitWritable_) {
        // Waiting on a full socket counts as sending, so the idle time for the heartbeat starts
        // after it.
        lastSendStart_ = Now();
        if (!WaitWritable(link_->Socket())) return;
    }
    // A new batch is taken only when the last one is fully sent, so a package queued meanwhile
    // waits behind that batch whatever its priority.
    if (sending_.empty()) MoveToSending();
    if (!sending_.empty()) SendSome();
    int64_t sinceEmpty;
    bool empty;
    {
        CHMAutoLock g(&queueLock_);
        sinceEmpty = queuedSinceEmpty_;
        empty = AllEmptyLocked();
    }
    if (empty && closeWhenDrained.Get()) {
        CloseDrained();
        return;
    }
    int limit = linkQueueLimit.Get();
    // Below 40 percent of the limit the owner is told how much still fits: with a limit of 1000
    // and 300 unsent, 300 is under 400, extra is 700 and p1 is 1000. This is posted on each such
    // pass, idle ones included, and not just when the mark is crossed.
    if (sinceEmpty < int64_t(limit) * 4 / 10 && link_->IsAlive())
        owner_->PostMsg(link_->info.linkId, SOCK_EVT_SEND_QUEUE_LOW, CopyInfo(link_->info),
                        static_cast<intptr_t>(limit - sinceEmpty), link_->info.priority, limit);
}

// The paths that stop the thread return without arming the timer again; otherwise it is renewed at
// the end.
void CHMMtSockSendThrd::CheckIdle() {
    if (!link_->IsAlive()) {
        CMyThread::Stop();
        return;
    }
    bool empty;
    {
        CHMAutoLock g(&queueLock_);
        empty = AllEmptyLocked();
    }
    if (empty) {
        if (closeWhenDrained.Get()) {
            CloseDrained();
            return;
        }
        if (HMElapsedMs(lastSendStart_, Now()) >= owner_->ScaleMs(owner_->heartbeatIdleSec.Get() * 1000)) {
            PostMsg("", SOCK_EVT_HEARTBEAT_DUE);
            // The next heartbeat is due a full idle period from now, even if this one produces no
            // package.
            lastSendStart_ = Now();
        }
    }
    SetTimer(SOCK_TIMER_SEND_CHECK, owner_->ScaleMs(1000));
}

// A null package means that no heartbeat is sent. Send takes the engine's linkLock, so a running
// send thread must not be joined by a thread that holds that lock.
void CHMMtSockSendThrd::SendHeartbeat() {
    SHMLinkInfo copy = link_->info;
    HMFreeFn freeFn = nullptr;
    CMyBuffer* pkg = owner_->VMakeHeartbeatPkg(&copy, &freeFn);
    if (pkg) owner_->Send(copy.linkId, pkg, freeFn, 1, 1, 3);
}

void CHMMtSockSendThrd::OnMsg(const SHMMsg& msg) {
    if (msg.type == MSGQ_TYPE_TIMER && msg.id == SOCK_TIMER_SEND_CHECK)
        CheckIdle();
    else if (msg.type == SOCK_EVT_HEARTBEAT_DUE)
        SendHeartbeat();
    else
        OnUnhandledMsg(msg);
}

// ---------------------------------------------------------------------------------------------
// Receive thread

CHMMtSockOneLinkThrd::CHMMtSockOneLinkThrd(CHMMtSockImpl* engine, SHMLinkCtx* ctx)
    : alive(1),
      reason(0),
      reaped(0),
      endTime(SHMTime{0, 0}),
      info(ctx->info),
      listener(ctx->listener),
      certInfo(ctx->certInfo),
      engine_(engine),
      owner_(engine->Owner()),
      socket_(ctx->info.socket),
      ssl_(ctx->ssl) {
    // The link has taken over both in its initializers. Emptying the context keeps it from closing
    // the connection when it is freed.
    ctx->info.socket = yavsock::kNoSocket;
    ctx->ssl = nullptr;
    SetThreadName("CHMMtSockOneLinkThrd");
    IdleWaitMs.Set(0);
    fixed_.Create(kFixedRecvBuffer);
    current_ = &fixed_;
    // All three clocks start now, so a new link has a full time-out before it counts as silent.
    lastPoll_ = lastData_ = partialSince_ = Now();
    // Only created here; OnEnterThread starts it. Its constructor asks this object for engine and
    // owner, which the initializers have already set.
    sendThread_ = new CHMMtSockSendThrd(this);
    SetTimer(SOCK_TIMER_RECV_CHECK, owner_->ScaleMs(2000));
}

CHMMtSockOneLinkThrd::~CHMMtSockOneLinkThrd() {
    delete sendThread_;
    DropBuffers();
    ReleaseLinkSocket(&socket_, &ssl_, &ioLock);
    DrainQueue(this);
}

// The lock makes test and change one step, so of several threads that find a fault only the first
// gets true, stores its reason and logs. A why of 0 takes the link down without storing a reason.
bool CHMMtSockOneLinkThrd::MarkDown(int why) {
    CHMAutoLock g(&downLock_);
    if (!alive.Get()) return false;
    alive.Set(0);
    if (why) reason.Set(why);
    return true;
}

// The send thread needs no quit message, since its OnLoop stops it once the link is down. Callers
// therefore mark the link down first.
void CHMMtSockOneLinkThrd::StopBoth() {
    sendThread_->Stop();
    StopQueueThread(this);
}

void CHMMtSockOneLinkThrd::GoDown(int why, const char* text) {
    if (MarkDown(why)) owner_->Log(__FILE__, __LINE__, -1, "Link down with[%s]: %s\n", info.peerHost.c_str(), text);
}

// Puts current_ back on the emptied fixed buffer, so nothing points to the deleted large one.
// Unread bytes are lost.
void CHMMtSockOneLinkThrd::DropBuffers() {
    delete large_;
    large_ = nullptr;
    fixed_.read = fixed_.write = fixed_.data;
    current_ = &fixed_;
}

int CHMMtSockOneLinkThrd::OnEnterThread() {
    runningFlag.Set(1);
    if (sendThread_->Start() != 0) {
        owner_->Log(__FILE__, __LINE__, -1,
                    "Create thread error: current threads[%d]. One Connection[%s] has closed now\n",
                    GetLiveThreadCount(), MakeLinkName(info).c_str());
        if (info.kind == LINK_KIND_CONNECTED)
            owner_->PostMsg("", SOCK_EVT_CONNECT_FAILED, CopyInfo(info), 0, 1, 0);
        MarkDown(LINK_DOWN_INTERNAL);
        owner_->Log(__FILE__, __LINE__, -1, "Link down with[%s]: create thread failed.\n", info.peerHost.c_str());
        Stop();
        // Set here so that HandOverEnded collects a link whose send thread could not start.
        endTime.Set(Now());
        return -1;
    }
    // Records that the send thread runs and the owner knows of the link; OnExitThread depends on
    // both. The up event is posted before the first receive, so it precedes the link's packages in
    // their common queue.
    upNotified_ = 1;
    owner_->PostMsg(info.linkId, SOCK_EVT_LINK_UP, CopyInfo(info), reinterpret_cast<intptr_t>(CopyInfo(listener)),
                    info.priority, 0);
    return 0;
}

void CHMMtSockOneLinkThrd::OnExitThread() {
    MarkDown(0);
    StopBoth();
    if (upNotified_) {
        // Still 0 if the link was taken down without a cause, as when the engine shuts down.
        int why = reason.Get();
        if (why == 0) {
            why = LINK_DOWN_NO_REASON;
            reason.Set(why);
        }
        // This thread has posted its last package by now, so the down event follows them in the
        // link's queue. The reason travels in extra.
        owner_->PostMsg(info.linkId, SOCK_EVT_LINK_DOWN, CopyInfo(info), why, info.priority, 0);
        // Joined only on this path, because without the up event the send thread never started.
        sendThread_->Join();
    }
    CHMMsgQ::OnExitThread();
    // Only now: the send thread no longer writes on the socket or uses the TLS object.
    ReleaseLinkSocket(&socket_, &ssl_, &ioLock);
    // Comes last: from here on the engine may pass the link to the wait thread, which deletes it.
    endTime.Set(Now());
}

// Must not run on either of the link's own threads, which would then wait for itself. The reaped
// flag tells DeleteReaped that both have ended.
void CHMMtSockOneLinkThrd::JoinAndRelease() {
    Join();
    sendThread_->Join();
    reaped.Set(1);
    ReleaseLinkSocket(&socket_, &ssl_, &ioLock);
}

void CHMMtSockOneLinkThrd::OnMsg(const SHMMsg& msg) {
    if (msg.type == MSGQ_TYPE_TIMER && msg.id == SOCK_TIMER_RECV_CHECK) {
        CheckRecvTimeout();
        if (IsAlive()) SetTimer(SOCK_TIMER_RECV_CHECK, owner_->ScaleMs(2000));
    } else {
        OnUnhandledMsg(msg);
    }
}

void CHMMtSockOneLinkThrd::CheckRecvTimeout() {
    const int timeoutMs = owner_->ScaleMs(owner_->recvTimeoutSec.Get() * 1000);
    // Silence is measured up to the last poll of the socket, not up to now, so a pause for backlog
    // does not by itself age the link.
    if (IsAlive() && HMElapsedMs(lastData_, lastPoll_) > timeoutMs)
        GoDown(LINK_DOWN_RECV_TIMEOUT, "Recv timeout.");
    if (IsAlive() && current_->Used() > 0) {
        SHMTime now = Now();
        if (HMElapsedMs(partialSince_, now) > timeoutMs) {
            // A large reply on a slow line still moves: it gets another window.
            if (partialBytes_ < kTrickleBytes)
                GoDown(LINK_DOWN_RECV_TIMEOUT, "Recv timeout: package incomplete.");
            // Both are reset, so the next window needs kTrickleBytes of its own; what came earlier
            // no longer counts.
            partialSince_ = now;
            partialBytes_ = 0;
        }
    }
    if (!IsAlive()) StopBoth();
}

void CHMMtSockOneLinkThrd::OnLoop() {
    if (!IsAlive()) {
        IdleWaitMs.Set(500);
        StopBoth();
        return;
    }
    IdleWaitMs.Set(0);
    // After a read that brought data the wait is skipped, because a TLS object can hold decrypted
    // bytes that the socket no longer shows as readable. A read that finds nothing clears the
    // flag.
    if (!dataPending_) {
        lastPoll_ = Now();
        if (!WaitReadable(socket_)) return;
    }
    for (;;) {
        // Also reached when the fixed buffer is full and the framing still cannot tell the length.
        // With no room left, reading could not go on.
        if (current_->FreeRoom() <= 0) {
            // The framing asked for more bytes than it said the package holds.
            DropBuffers();
            GoDown(LINK_DOWN_INTERNAL, "VGetOnePkgLen is error.");
            StopBoth();
            return;
        }
        int got = 0, sslError = 0;
        int r = LinkRecv(socket_, current_->FreeRoom(), current_->write, ssl_, &ioLock, &got, &sslError);
        if (r == 0) {
            dataPending_ = 0;
            break;
        }
        if (r < 0) {
            MarkDown(LINK_DOWN_RECV_ERROR);
            StopBoth();
            return;
        }
        dataPending_ = 1;
        engine_->recvBacklogBytes.Add(got);
        lastData_ = Now();
        if (current_->Used() == 0) {  // the first bytes of a package
            partialSince_ = lastData_;
            partialBytes_ = 0;
        }
        partialBytes_ += got;
        // One more byte is written behind the data after this, so a full buffer needs a spare byte
        // beyond its room.
        current_->write += got;
        *current_->write = '\n';
        if (CutAndPost() < 0) {
            StopBoth();
            return;
        }
        // Only a result of 2 keeps reading in this pass; otherwise the loop goes round, and
        // messages and timers get their turn.
        if (r != 2) break;
    }
    int64_t backlog = engine_->recvBacklogBytes.Get();
    // The count covers the whole engine, so one busy link slows the others as well. With a limit
    // of 800 the pause starts at 800,000,000 bytes, where it is 64000 ms, and it grows with the
    // backlog. The next pass sets the wait back to 0.
    if (backlog >= int64_t(engine_->backlogLimitMB.Get()) * 1000000) {
        int wait = static_cast<int>(backlog / 12500);
        IdleWaitMs.Set(wait);
        owner_->Log(__FILE__, __LINE__, 20, "Recv MinResolveMillSec=[%d] of [%s]\n", wait, info.peerHost.c_str());
    }
}

int CHMMtSockOneLinkThrd::CutAndPost() {
    std::vector<CMyBuffer*> pkgs;
    int r = CutPackages(pkgs);
    if (!pkgs.empty()) {  // what is left begins the next package
        partialSince_ = lastData_;
        // With 250 bytes read and packages of 100, two are cut and the remaining 50 open a new
        // window, already counted in it.
        partialBytes_ = current_->Used();
    }
    owner_->Log(__FILE__, __LINE__, 10, "Recv msg count[%d] from[%s]\n", static_cast<int>(pkgs.size()),
                info.peerHost.c_str());
    for (CMyBuffer* p : pkgs) {
        if (r < 0) {
            // Cut in the pass in which the link went down: not delivered.
            engine_->recvBacklogBytes.Add(-static_cast<int64_t>(p->Used()));
            CMyBuffer::Delete(p);
        } else {
            owner_->PostMsg(info.linkId, SOCK_EVT_RECV_PKG, CopyInfo(info), reinterpret_cast<intptr_t>(p),
                            info.priority, 0);
        }
    }
    return r;
}

// Cuts until the buffer holds no whole package. VGetOnePkgLen answers with the full length of the
// next package, which may exceed what has arrived, 0 while it cannot tell, or a negative value for
// a protocol error. The result is 0 to go on receiving and negative once the link is down;
// packages cut before the error are still in out, for the caller to free.
int CHMMtSockOneLinkThrd::CutPackages(std::vector<CMyBuffer*>& out) {
    int maxLen = owner_->maxPkgLen.Get();
    for (;;) {
        int unread = current_->Used();
        if (unread == 0 && current_ == &fixed_) {
            fixed_.read = fixed_.write = fixed_.data;
            return 0;
        }
        int n = owner_->VGetOnePkgLen(current_->read, unread, &info);
        if (n < 0) {
            DropBuffers();
            GoDown(LINK_DOWN_BAD_PACKAGE, "protocol is error.");
            return -2;
        }
        if (n == 0) {
            if (current_ == &fixed_) fixed_.Compact();
            return 0;
        }
        // Checked before a buffer is created, so an announced length cannot claim more memory than
        // allowed. The limit itself is refused: with 1000, a package of 999 bytes passes and one
        // of 1000 does not.
        if (n >= maxLen) {
            DropBuffers();
            GoDown(LINK_DOWN_BAD_PACKAGE, "Pkg is too big.");
            return -1;
        }
        if (current_ == large_ && unread == n && large_->read == large_->data) {
            // The large buffer holds exactly this package: it becomes the package itself.
            *large_->write = '\0';
            out.push_back(large_);
            large_ = nullptr;
            fixed_.read = fixed_.write = fixed_.data;
            current_ = &fixed_;
            continue;
        }
        if (unread >= n) {
            // The package gets a buffer of its own because the receive buffer is used again. One
            // byte is written behind its n bytes, so Create has to leave room for it.
            CMyBuffer* pkg = new CMyBuffer;
            pkg->Create(n);
            memcpy(pkg->write, current_->read, size_t(n));
            pkg->write += n;
            *pkg->write = '\0';
            out.push_back(pkg);
            current_->read += n;
            if (current_ == large_) {
                // Whatever followed the large package goes back to the fixed buffer, and
                // cutting goes on there at once.
                fixed_.read = fixed_.write = fixed_.data;
                if (large_->Used() > 0) fixed_.Append(large_->read, large_->Used());
                delete large_;
                large_ = nullptr;
                current_ = &fixed_;
            }
            continue;
        }
        if (current_ == &fixed_) {
            // The package can never fit the fixed buffer, so a buffer of exactly its size takes
            // over. If 1000 of 5000 bytes are here, they move across and later reads fill in the
            // other 4000; the finished buffer can then be posted without another copy.
            if (n > fixed_.capacity) {
                large_ = new CMyBuffer;
                large_->Create(n);
                memcpy(large_->write, fixed_.read, size_t(unread));
                large_->write += unread;
                fixed_.read = fixed_.write = fixed_.data;
                current_ = large_;
            } else {
                // Moves the partial package to the front, so the rest of it fits behind.
                fixed_.Compact();
            }
            return 0;
        }
        // The buffer was made for the length first announced. If the framing now names a larger
        // one, the package could never be completed here.
        if (n > large_->capacity) {
            DropBuffers();
            GoDown(LINK_DOWN_INTERNAL, "VGetOnePkgLen is error.");
            return -2;
        }
        return 0;
    }
}

// Puts bytes into the current buffer as a receive would, but neither cuts packages nor touches
// clocks or counters. Bytes beyond the free room are dropped.
void CHMMtSockOneLinkThrd::FeedForTest(const char* bytes, int n) {
    int room = current_->FreeRoom();
    if (n > room) n = room;
    memcpy(current_->write, bytes, size_t(n));
    current_->write += n;
    *current_->write = '\n';
}
