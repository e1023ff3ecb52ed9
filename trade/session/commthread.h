// Trade's one connection to the trade servers: a toolkit socket owner that connects to the
// servers of its list in turn (plain TCP, or TLS when the settings ask for it), has the login
// sent on every connect, frames every request, hands every received body to the reply
// dispatcher, closes a link whose request stays unanswered, and reconnects after a loss,
// giving up after six retries. Progress goes to the host as WM_TRADE_EVENT (0, 1|2|3).
#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "hmbasesockif.h"
#include "tradesession.h"

class CMyIniFile;

namespace trade {

// What the connection drives on its own thread.
class ITradeConnHandler {
public:
    virtual ~ITradeConnHandler() = default;
    // A link came up: send the login.
    virtual void OnLinkUp() = 0;
    // One received body that is not a heartbeat.
    virtual void OnReply(const char* body, size_t length) = 0;
    // The last login was refused: no automatic reconnect.
    virtual bool LoginRefused() = 0;
};

enum { TIMER_TRADE_RECONNECT = 2103, TIMER_TRADE_WATCHDOG = 2104 };

// The connection's durations; tests shorten them. engineUnitMs scales the engine's own limits
// (connect and handshake 10 s, heartbeat after 15 s idle, receive limit 35 s).
struct SCommTiming {
    int reconnectMs = 2000;
    int watchdogMs = 2000;
    int reconnectPauseMs = 500;
    int replyLimitSec = 8;
    int engineUnitMs = 1000;
};

// Seconds since 1970 on the wall clock (the watchdog follows clock changes, as before).
using WallSecondsFn = int64_t (*)();

class CCommThread : public CHMBaseSockIf, public ITradeLink {
public:
    CCommThread(CTradeSession& session, ITradeConnHandler& handler);
    ~CCommThread() override;

    // [TRADESERVER] of "yav.ini" in the program folder: CAFILEPATH, CERTFILEPATH, EKEYPATH,
    // EKEYPWD, NEEDSSL. 0 read, -1 the file could not be loaded (nothing set).
    int ReadServerConfig(const std::string& programFolder);
    // The same from file contents already in memory.
    int ReadServerConfigText(const std::string& programFolder, const std::string& iniText);
    // 0 when no TLS is wanted or the context is ready; -1 when NEEDSSL is 1 and the context
    // could not be built: the connection must not be started then (nothing goes out in clear).
    int InitSsl(const std::string& programFolder);
    bool NeedsSsl() const { return needSsl == 1; }
    bool HasSslContext() const { return sslCtx != nullptr; }

    void SetServers(const std::vector<SServerAddr>& list);
    void SetTiming(const SCommTiming& timing, WallSecondsFn wallSeconds = nullptr);

    // ITradeLink: any thread.
    bool IsUsable() const override;
    int SendPkg(std::string&& message) override;
    void RequestQuit() override { PostQuit(); }
    // Requests handed to the engine that it has not yet written or discarded.
    int PendingSends() const { return pendingSends_->load(); }

    // True once the thread has left (or never entered) its loop and let go of the engine.
    bool HasExited() const { return exited_.load(); }

    // For the host's view and tests.
    std::string LinkName();
    std::string CurrentHost();
    int CurrentPort();
    int ConnectTries();
    int64_t LastSendTime() const { return lastSendTime.load(); }

    int OnEnterThread() override;
    void OnExitThread() override;
    void OnMsg(const SHMMsg& msg) override;
    int VGetOnePkgLen(const char* data, int available, SHMLinkInfo* link) override;
    CMyBuffer* VMakeHeartbeatPkg(SHMLinkInfo* link, HMFreeFn* freeFn) override;
    void OnLinkDown(SHMLinkInfo* link, int reason) override;
    void OnRecvPkg(SHMLinkInfo* link, CMyBuffer* package, int* keep) override;
    void OnConnectFailed(SHMLinkInfo* link) override;
    void OnConnected(SHMLinkInfo* link) override;

    void ConnectNext();
    void Reconnect();
    void CheckReplyWatchdog();

    const std::string& CaFilePath() const { return caFilePath; }
    const std::string& CertFilePath() const { return certFilePath; }

private:
    int ApplyServerConfig(const CMyIniFile& ini, const std::string& programFolder);
    static void FreeSentPkg(CMyBuffer* pkg);
    int64_t WallNow() const;

    CTradeSession& session_;
    ITradeConnHandler& handler_;

    CHMRwLock serverLock;  // servers, nextServer, currentHost, currentPort, linkName
    std::vector<SServerAddr> servers;
    int nextServer = 0;
    std::string currentHost;
    int currentPort = 0;
    std::string linkName;

    int needSsl = 0;
    SSL_CTX* sslCtx = nullptr;
    std::string caFilePath;
    std::string certFilePath;
    std::string keyFilePath;  // read and kept; the key comes from the certificate file
    std::string keyPassword;  // secret: never logged, wiped when the context is built

    CMyLock triesLock;
    int connectTries = 0;

    std::atomic<int64_t> lastSendTime{0};
    // Shared with every package in flight: the engine may free one after this object's
    // members are gone.
    std::shared_ptr<std::atomic<int>> pendingSends_ = std::make_shared<std::atomic<int>>(0);
    std::atomic<bool> exited_{false};

    SCommTiming timing_;
    WallSecondsFn wallSeconds_ = nullptr;
};

// EKEYPWD as kept in the settings file: a plain pass phrase, or "dpapi:" and the base64 of a
// blob protected for the current Windows user. False when a protected value cannot be opened.
bool DecodeKeyPassword(const std::string& setting, std::string& clear);
// The settings value for a pass phrase protected for the current user; false where the
// protection service is missing.
bool EncodeKeyPassword(const std::string& clear, std::string& setting);

}  // namespace trade
