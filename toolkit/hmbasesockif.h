// The base of every server connection: a message-queue thread that owns one multi-link TCP
// engine. Connect, Send, CloseLink and IsLinkUp work from any thread; what the engine reports
// comes back through this object's queue and reaches the hooks below on this object's thread.
// A subclass supplies the package framing (VGetOnePkgLen) and, optionally, a heartbeat.
#pragma once

#include <string>

#include "hmmsgq.h"
#include "hmsockdefs.h"
#include "mytoolkit_buffer.h"
#include "mytoolkit_lock.h"

class CHMMtSockImpl;

class CHMBaseSockIf : public CHMMsgQ {
public:
    CHMBaseSockIf();
    // Deletes the engine. This object's thread (and with it the engine's) must have ended.
    ~CHMBaseSockIf() override;

    int OnEnterThread() override;
    void OnExitThread() override;
    // Engine events become hooks; everything else goes to OnUnhandledMsg. A subclass handles
    // its own timers first and passes the rest here.
    void OnMsg(const SHMMsg& msg) override;

    // "01000000" for the first id, then "02000000", ...: the counter's four bytes, least
    // significant first, as two upper-case hex digits each.
    virtual std::string MakeLinkId();
    // On the link's receive thread: the length of the first package (header included), 0 when
    // more bytes are needed, negative when the bytes cannot be a valid stream.
    virtual int VGetOnePkgLen(const char* data, int available, SHMLinkInfo* link) = 0;
    // On the link's send thread after heartbeatIdleSec without a write; null sends nothing.
    virtual CMyBuffer* VMakeHeartbeatPkg(SHMLinkInfo* link, HMFreeFn* freeFn);
    virtual void OnLinkDown(SHMLinkInfo* link, int reason);
    // Set *keep to take the package; otherwise it is freed after the hook.
    virtual void OnRecvPkg(SHMLinkInfo* link, CMyBuffer* package, int* keep);
    virtual void OnConnectFailed(SHMLinkInfo* link);
    virtual void OnConnected(SHMLinkInfo* link);
    virtual void OnAccepted(SHMLinkInfo* link, SHMLinkInfo* listener);
    virtual void OnAcceptFailed(SHMLinkInfo* link, SHMLinkInfo* listener);
    virtual void OnSendQueueLow(SHMLinkInfo* link, int freeRoom, int limit);
    // On the engine's connect thread right after a handshake.
    virtual int GetPeerCertInfo(SHMLinkInfo* link, SSL* ssl, SHMCertMap* certInfo);

    // The new link's id, or "" when this object's thread is not running. Null sslContext is
    // plain TCP; host must be dotted IPv4.
    std::string Connect(SSL_CTX* sslContext, const char* host, uint16_t port);
    // 0 queued (the engine owns the package from now on), 1 queues full (unforced only),
    // -1 no package, nothing to send or no such live link, -10 this object is not running.
    int Send(const std::string& linkId, CMyBuffer* package, HMFreeFn freeFn, int force, int freeOnFailure,
             int priority);
    void CloseLink(const std::string& linkId);
    int IsLinkUp(const std::string& linkId);
    // A listening socket on localHost (dotted IPv4, "" for any) and port (0 for any free one);
    // accepted links report OnAccepted. The listener's id, or "" on failure.
    std::string Listen(SSL_CTX* sslContext, const char* localHost, uint16_t port, uint16_t* boundPort);

    CMyLocked<int> connectTimeoutSec;
    CMyLocked<int> maxPkgLen;
    CMyLocked<int> recvTimeoutSec;
    CMyLocked<int> heartbeatIdleSec;

    // A duration of the engine, given in milliseconds of real time, on this object's clock.
    int ScaleMs(int ms);
    CHMMtSockImpl* Engine() { return engine; }

protected:
    // Every time limit and check period of the engine is multiplied by unitMs / 1000, so
    // that tests can run the 35 s and 15 s limits in a few seconds. 1000 is real time.
    void SetTimeUnitMs(int unitMs);

    CHMMtSockImpl* engine = nullptr;
    CMyLocked<int> linkIdCounter;

private:
    void FreeEvent(const SHMMsg& msg);
    CMyLocked<int> timeUnitMs_;
};
