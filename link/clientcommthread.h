// The connection to the quote servers: one link at a time to one server of a list of up to
// five, requests framed and sent, every reply and every change of the link posted to one
// receiver window (or, with no receiver, kept in a reply queue for the balance exchange).
// A request left unanswered too long closes the link, and a closed or failed link moves on to
// the next server of the list.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "hmbasesockif.h"
#include "hmrwlock.h"
#include "linktiming.h"
#include "yav_msg.h"

struct SLinkServer {
    std::string host;  // a host name or a dotted address
    int32_t port = 0;
};

class CClientCommThread : public CHMBaseSockIf {
public:
    enum { TIMER_RECONNECT = 2003, TIMER_WATCHDOG = 2004 };
    // lParam of the posted message when wParam is 0.
    enum { LINK_STATE_UP = 1, LINK_STATE_CONNECT_FAILED = 2, LINK_STATE_LOST = 3 };

    explicit CClientCommThread(const SQuoteLinkTiming& timing = GetQuoteLinkTiming());
    ~CClientCommThread() override;

    int OnEnterThread() override;
    void OnExitThread() override;
    void OnMsg(const SHMMsg& msg) override;
    int VGetOnePkgLen(const char* data, int available, SHMLinkInfo* link) override;
    CMyBuffer* VMakeHeartbeatPkg(SHMLinkInfo* link, HMFreeFn* freeFn) override;
    void OnLinkDown(SHMLinkInfo* link, int reason) override;
    void OnRecvPkg(SHMLinkInfo* link, CMyBuffer* package, int* keep) override;
    void OnConnectFailed(SHMLinkInfo* link) override;
    void OnConnected(SHMLinkInfo* link) override;

    // Before Start only.
    void SetServers(const std::vector<SLinkServer>& servers);
    void SetReceiver(yavos::WindowHandle window, unsigned message);
    // 1 when the current link is up.
    int IsOnline();
    // -1 when no link id is held (no link and no attempt) or the request cannot be framed;
    // otherwise the package is handed to the engine and 0 is returned.
    int SendRequest(const char* bytes, unsigned length);
    // The oldest queued reply block (a 32-bit length, then the payload; new[] memory the
    // caller frees), or null.
    char* PopReply();

    // The current link or attempt, "" when there is none.
    std::string CurrentLinkId();

protected:
    void ConnectNext();
    void OnReconnectTimer();
    void OnRequestWatchdog();

private:
    struct SReceiver {
        yavos::WindowHandle window = nullptr;
        unsigned message = 0;
    };
    // True when the engine reports on the link or attempt this object holds.
    bool IsHeldLink(const SHMLinkInfo* link);
    void PostState(int state);

    SQuoteLinkTiming timing_;

    CHMRwLock serverLock_;
    std::vector<SLinkServer> servers_;
    int32_t nextServer_ = 0;  // connection thread only

    CHMRwLock linkLock_;
    std::string linkId_;

    CMyLocked<SReceiver> receiver_;
    // Seconds on the watchdog's clock at which the last request was queued; 0 when none is
    // outstanding.
    CMyLocked<int64_t> lastRequest_;

    CHMRwLock replyLock_;
    std::deque<char*> replies_;
};
