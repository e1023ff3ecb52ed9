// The multi-link TCP engine behind CHMBaseSockIf: the engine thread with the link table, and
// the connect, listen and wait threads. Every request and event passes as a heap object that
// belongs to its receiver from the moment it is posted.
#pragma once

#include <list>
#include <map>
#include <string>

#include "hmmsgq.h"
#include "hmrwlock.h"
#include "hmsockdefs.h"
#include "mytoolkit_lock.h"

class CHMBaseSockIf;
class CHMMtSockImpl;
class CHMMtSockOneLinkThrd;

// Stops a queue thread whether or not its loop has begun: the flag ends a running loop, the
// quit message one that starts after it.
void StopQueueThread(CHMMsgQ* t);
// Frees what the engine's messages carry; 'drain' empties a queue that will not run again.
void FreeSockMsg(const SHMMsg& msg);
void DrainQueue(CHMMsgQ* q);

class CHMMtSockConn : public CHMMsgQ {
public:
    explicit CHMMtSockConn(CHMMtSockImpl* engine);
    ~CHMMtSockConn() override;
    int OnEnterThread() override;
    void OnExitThread() override;
    void OnMsg(const SHMMsg& msg) override;
    void OnLoop() override;

    CMyLocked<int> pendingConnects;

private:
    void BeginConnect(SHMLinkInfo* info);
    void BeginAccept(SHMLinkCtx* ctx);
    void CompleteTcp(SHMLinkCtx* ctx);
    void Poll();
    void PollOne(SHMLinkCtx* ctx);
    void OnCloseLink(std::string* id, intptr_t extra);
    void RemoveDone();
    void ConnectFailed(const SHMLinkCtx* ctx);
    void HandshakeFailed(const SHMLinkCtx* ctx);

    CHMMtSockImpl* engine_;
    CHMBaseSockIf* owner_;
    std::list<SHMLinkCtx*> pending_;
};

class CHMMtSockListen : public CHMMsgQ {
public:
    explicit CHMMtSockListen(CHMMtSockImpl* engine);
    ~CHMMtSockListen() override;
    int OnEnterThread() override;
    void OnExitThread() override;
    void OnMsg(const SHMMsg& msg) override;
    void OnLoop() override;

private:
    void AcceptOne(SHMLinkInfo* listener);
    void CloseAll();

    CHMMtSockImpl* engine_;
    CHMBaseSockIf* owner_;
    std::list<SHMLinkInfo*> listeners_;
};

class CHMMtSockWaitThrd : public CHMMsgQ {
public:
    explicit CHMMtSockWaitThrd(CHMMtSockImpl* engine);
    ~CHMMtSockWaitThrd() override;
    int OnEnterThread() override;
    void OnExitThread() override;
    void OnMsg(const SHMMsg& msg) override;

private:
    void ReapEnded(int minAgeMs);
    void DeleteReaped();

    CHMMtSockImpl* engine_;
    std::map<std::string, CHMMtSockOneLinkThrd*> ended_;
};

class CHMMtSockImpl : public CHMMsgQ {
public:
    explicit CHMMtSockImpl(CHMBaseSockIf* owner);
    ~CHMMtSockImpl() override;
    int OnEnterThread() override;
    void OnExitThread() override;
    void OnMsg(const SHMMsg& msg) override;

    CHMBaseSockIf* Owner() { return owner_; }
    CHMMtSockConn* ConnThread() { return &conn_; }
    CHMMtSockListen* ListenThread() { return &listen_; }
    // Under linkLock, by the caller.
    CHMMtSockOneLinkThrd* FindLink(const std::string& id);

    CMyLocked<int64_t> queuedSendBytes;
    CMyLocked<int64_t> recvBacklogBytes;
    CMyLocked<int> sendLimitMB;
    CMyLocked<int> backlogLimitMB;
    CHMRwLock linkLock;

private:
    void AddLink(SHMLinkCtx* ctx);
    void OnCloseLink(std::string* id, intptr_t extra);
    void HandOverEnded();

    CHMBaseSockIf* owner_;
    std::map<std::string, CHMMtSockOneLinkThrd*> links_;
    CHMMtSockConn conn_;
    CHMMtSockListen listen_;
    CHMMtSockWaitThrd wait_;
};
