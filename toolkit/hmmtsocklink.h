// The two threads of one live link: the receive thread owns the socket and TLS object, reads
// and cuts packages; the send thread owns the send queues and writes them in chunks.
#pragma once

#include <list>
#include <map>
#include <vector>

#include "hmmsgq.h"
#include "hmsockdefs.h"
#include "mytoolkit_buffer.h"
#include "mytoolkit_lock.h"

class CHMBaseSockIf;
class CHMMtSockImpl;
class CHMMtSockOneLinkThrd;

struct SHMSendItem {
    CMyBuffer* package;
    HMFreeFn freeFn;
    SHMTime queued;
};

const int kFixedRecvBuffer = 2048;
// A package still incomplete after a whole receive time-out in which fewer bytes of it than
// this arrived ends the link: a peer that trickles bytes would otherwise hold it up forever.
const int kTrickleBytes = 2048;
const int kWriteChunk = 10240;
const int kSendPassBudget = 12500000;
const int kLinkQueueLimit = 200000000;

class CHMMtSockSendThrd : public CHMMsgQ {
public:
    explicit CHMMtSockSendThrd(CHMMtSockOneLinkThrd* link);
    // Hands every package still queued to its free function.
    ~CHMMtSockSendThrd() override;
    int OnEnterThread() override;
    void OnMsg(const SHMMsg& msg) override;
    void OnLoop() override;
    // Also wakes a pass that waits for packages.
    void Stop() override;

    // Under the engine's linkLock (CHMBaseSockIf::Send): 0 queued, 1 the queue is full.
    int Queue(CMyBuffer* package, HMFreeFn freeFn, int force, int priority);

    CMyLocked<int> linkQueueLimit;
    CMyLocked<int> closeWhenDrained;
    CMyLocked<int> queuedPkgCount;

private:
    bool AllEmptyLocked() const;
    void MoveToSending();
    void SendSome();
    void CheckIdle();
    void SendHeartbeat();
    void CloseDrained();
    void FreeItem(SHMSendItem* item);

    CHMMtSockOneLinkThrd* link_;
    CHMMtSockImpl* engine_;
    CHMBaseSockIf* owner_;
    int waitWritable_ = 0;
    CMyLock queueLock_;
    yavos::AutoResetEvent wake_;
    std::map<int, std::list<SHMSendItem*>> queues_;
    int64_t queuedSinceEmpty_ = 0;
    std::list<SHMSendItem*> sending_;  // the send thread's own
    SHMTime lastSendStart_;            // the send thread's own
};

class CHMMtSockOneLinkThrd : public CHMMsgQ {
public:
    // Takes the context's socket, TLS object and certificate map.
    CHMMtSockOneLinkThrd(CHMMtSockImpl* engine, SHMLinkCtx* ctx);
    // Deletes the send thread (both threads must have been joined) and undelivered packages.
    ~CHMMtSockOneLinkThrd() override;
    int OnEnterThread() override;
    void OnExitThread() override;
    void OnMsg(const SHMMsg& msg) override;
    void OnLoop() override;

    // Clears the alive flag; the reason is recorded only by the call that took the link down.
    // True for that call.
    bool MarkDown(int reason);
    bool IsAlive() { return alive.Get() != 0; }
    // Stops this thread and its send thread.
    void StopBoth();
    // Joins the thread and releases the socket and TLS object (the wait thread's work).
    void JoinAndRelease();

    CMyLocked<int> alive;
    CMyLocked<int> reason;
    CMyLocked<int> reaped;
    CMyLocked<SHMTime> endTime;

    // Fixed at construction.
    SHMLinkInfo info;
    SHMLinkInfo listener;
    SHMCertMap certInfo;

    CHMMtSockImpl* Engine() { return engine_; }
    CHMBaseSockIf* Owner() { return owner_; }
    CHMMtSockSendThrd* SendThread() { return sendThread_; }
    CMyLock ioLock;
    // Written only by the link's own threads; read under ioLock.
    yavsock::Handle Socket() { return socket_; }
    SSL* Ssl() { return ssl_; }

    // Exposed for tests of the cutting rules: cuts whole packages off the receive buffers.
    // 0 more bytes needed, < 0 the link is down.
    int CutPackages(std::vector<CMyBuffer*>& out);
    // Copies bytes as if they had been read; for tests of the cutting rules.
    void FeedForTest(const char* bytes, int n);

private:
    int CutAndPost();
    void CheckRecvTimeout();
    void GoDown(int why, const char* text);
    void DropBuffers();

    CHMMtSockImpl* engine_;
    CHMBaseSockIf* owner_;
    int upNotified_ = 0;
    int dataPending_ = 1;
    yavsock::Handle socket_;
    SSL* ssl_;
    CMyBuffer fixed_;
    CMyBuffer* large_ = nullptr;
    CMyBuffer* current_;
    SHMTime lastPoll_;
    SHMTime lastData_;
    // The incomplete package: since when the current receive time-out window runs, and how
    // many of its bytes arrived in that window.
    SHMTime partialSince_;
    int64_t partialBytes_ = 0;
    CMyLock downLock_;
    CHMMtSockSendThrd* sendThread_;
};
