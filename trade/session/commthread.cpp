/*
 * Keeps one framed connection to a trade server alive on the engine's thread, with TLS when the
 * settings ask for it. InitSsl and SetServers belong before the thread starts, because its entry
 * connects at once with the context and list it finds. A failed or lost link sets a timer, and
 * that timer's message moves on to the next server. SendPkg notes the time of each request, a real
 * reply clears it, and a watchdog timer closes the link when the reply is overdue. Link data and
 * the retry count have separate locks because other threads read them.
 */
#include "commthread.h"

#include <cstdlib>
#include <cstring>
#include <ctime>

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include "hmsockprim.h"
#include "myinifile.h"
#include "pkgframe.h"
#include "yav_secret.h"

namespace trade {

namespace {

const char kDpapiPrefix[] = "dpapi:";

int64_t SystemWallSeconds() { return static_cast<int64_t>(time(nullptr)); }

bool IsAbsolutePath(const std::string& p) {
    if (p.size() >= 2 && p[1] == ':') return true;
    if (p.size() >= 2 && p[0] == '\\' && p[1] == '\\') return true;
    return !p.empty() && p[0] == '/';  // a POSIX path, for the native build
}

std::string InFolder(const std::string& folder, const std::string& path) {
    return IsAbsolutePath(path) ? path : folder + "\\" + path;
}

// OPENSSL_cleanse is used because the compiler may drop an ordinary overwrite of memory that is
// not read again. It has to run before clear(), which sets the size to 0.
void Wipe(std::string& s) {
    if (!s.empty()) OPENSSL_cleanse(&s[0], s.size());
    s.clear();
}

// Each framed request carries its owner, so that the engine's free tells the owner the
// request has left (or been discarded).
struct SSentPkg : CMyBuffer {
    std::shared_ptr<std::atomic<int>> pending;
};

}  // namespace

// A setting without the prefix is taken as the clear phrase itself. With the prefix, the rest is
// base64 of a protected blob, and false means it was empty, malformed or could not be unprotected.
bool DecodeKeyPassword(const std::string& setting, std::string& clear) {
    const size_t n = sizeof kDpapiPrefix - 1;
    if (setting.compare(0, n, kDpapiPrefix) != 0) {
        clear = setting;
        return true;
    }
    std::string b64 = setting.substr(n);
    while (!b64.empty() && (b64.back() == ' ' || b64.back() == '\r' || b64.back() == '\n')) b64.pop_back();
    // Base64 comes in groups of four. The check also guarantees that the two padding tests below
    // index real characters.
    if (b64.empty() || b64.size() % 4 != 0) return false;
    std::string blob(b64.size() / 4 * 3, '\0');
    int got = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(&blob[0]),
                              reinterpret_cast<const unsigned char*>(b64.data()), static_cast<int>(b64.size()));
    if (got < 0) return false;
    size_t pad = 0;
    if (b64[b64.size() - 1] == '=') ++pad;
    if (b64[b64.size() - 2] == '=') ++pad;
    // EVP_DecodeBlock counts padding as decoded zero bytes, so these are cut off: 16 characters
    // ending in == decode to 12 bytes, of which 10 are the blob.
    blob.resize(static_cast<size_t>(got) - pad);
    bool ok = yavos::UnprotectSecret(blob, clear);
    Wipe(blob);
    return ok;
}

// The reverse of DecodeKeyPassword. On failure the setting is left as it was.
bool EncodeKeyPassword(const std::string& clear, std::string& setting) {
    std::string blob;
    if (!yavos::ProtectSecret(clear, blob)) return false;
    // Four characters for each started group of three bytes, plus one for the terminator
    // EVP_EncodeBlock writes. A 10-byte blob needs 16 + 1, and the resize then drops the extra
    // one.
    std::string b64((blob.size() + 2) / 3 * 4 + 1, '\0');
    int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(&b64[0]),
                            reinterpret_cast<const unsigned char*>(blob.data()), static_cast<int>(blob.size()));
    b64.resize(static_cast<size_t>(n));
    setting = kDpapiPrefix + b64;
    return true;
}

CCommThread::CCommThread(CTradeSession& session, ITradeConnHandler& handler) : session_(session), handler_(handler) {
    SetThreadName("CCommThread");
}

CCommThread::~CCommThread() {
    // Covers a thread that never ran or ended early in OnEnterThread; after a normal OnExitThread
    // the pointer is already null.
    if (sslCtx) FreeSslContext(sslCtx);
    sslCtx = nullptr;
    Wipe(keyPassword);
}

void CCommThread::SetTiming(const SCommTiming& timing, WallSecondsFn wallSeconds) {
    timing_ = timing;
    wallSeconds_ = wallSeconds;
    SetTimeUnitMs(timing.engineUnitMs);
}

// Falls back to the system clock when SetTiming was given no clock function, so a test can steer
// the reply limit with its own.
int64_t CCommThread::WallNow() const { return (wallSeconds_ ? wallSeconds_ : SystemWallSeconds)(); }

// --- settings and TLS ---

int CCommThread::ReadServerConfig(const std::string& programFolder) {
    CMyIniFile ini(programFolder + "\\yav.ini");
    if (ini.IsLoaded()) return ApplyServerConfig(ini, programFolder);
    CMyIniFile posix(programFolder + "/yav.ini");  // the native build's separator
    return ApplyServerConfig(posix, programFolder);
}

int CCommThread::ReadServerConfigText(const std::string& programFolder, const std::string& iniText) {
    CMyIniFile ini(programFolder + "\\yav.ini", iniText.data(), iniText.size());
    return ApplyServerConfig(ini, programFolder);
}

// A key the file lacks leaves the member at its earlier value. Returns -1, with nothing changed,
// when the file was not loaded.
int CCommThread::ApplyServerConfig(const CMyIniFile& ini, const std::string& programFolder) {
    if (!ini.IsLoaded()) return -1;
    const std::string sec = "TRADESERVER";
    std::string v;
    if (ini.GetString("CAFILEPATH", v, sec) == 0) caFilePath = v;
    if (ini.GetString("CERTFILEPATH", v, sec) == 0) certFilePath = v;
    if (ini.GetString("EKEYPATH", v, sec) == 0) keyFilePath = v;
    if (ini.GetString("EKEYPWD", v, sec) == 0) {
        Wipe(keyPassword);
        keyPassword = v;
    }
    // v has just held the pass phrase, so it is wiped before being used again for a harmless
    // value.
    Wipe(v);
    if (ini.GetString("NEEDSSL", v, sec) == 0) needSsl = atoi(v.c_str());
    caFilePath = InFolder(programFolder, caFilePath);
    certFilePath = InFolder(programFolder, certFilePath);
    return 0;
}

int CCommThread::InitSsl(const std::string& programFolder) {
    ReadServerConfig(programFolder);
    // Without TLS the context stays null, and ConnectNext passes that null on to Connect.
    if (needSsl != 1) return 0;
    if (sslCtx) return 0;
    std::string clear;
    if (!DecodeKeyPassword(keyPassword, clear)) {
        Log(__FILE__, __LINE__, -1, "InitSsl: the protected key pass phrase cannot be opened\n");
        Wipe(keyPassword);
        return -1;
    }
    std::string error;
    sslCtx = MakeClientSslContext(caFilePath.c_str(), certFilePath.c_str(), clear.c_str(), &error);
    Wipe(clear);
    Wipe(keyPassword);  // the context holds the key now; the phrase is not needed again
    if (!sslCtx) {
        Log(__FILE__, __LINE__, -1, "InitSsl failed at %s\n", error.c_str());
        return -1;
    }
    return 0;
}

void CCommThread::SetServers(const std::vector<SServerAddr>& list) {
    CHMAutoLock g(&serverLock);
    // Only the list and the position change; a link that is already up stays on its server until
    // the next connect.
    servers = list;
    nextServer = 0;
}

// --- state for the host and tests ---

std::string CCommThread::LinkName() {
    CHMAutoLock g(&serverLock);
    return linkName;
}

std::string CCommThread::CurrentHost() {
    CHMAutoLock g(&serverLock);
    return currentHost;
}

int CCommThread::CurrentPort() {
    CHMAutoLock g(&serverLock);
    return currentPort;
}

int CCommThread::ConnectTries() {
    CHMAutoLock g(&triesLock);
    return connectTries;
}

// --- sending ---

bool CCommThread::IsUsable() const {
    // The cast is needed because the calls below are not const.
    CCommThread* self = const_cast<CCommThread*>(this);
    if (!self->IsRunning()) return false;
    std::string name = self->LinkName();
    return !name.empty() && self->IsLinkUp(name) != 0;
}

// Only for packages made by SendPkg: the cast relies on the real type being SSentPkg, and deleting
// it as that type also releases its share of the counter.
void CCommThread::FreeSentPkg(CMyBuffer* pkg) {
    SSentPkg* p = static_cast<SSentPkg*>(pkg);
    if (p->pending) p->pending->fetch_sub(1);
    delete p;
}

// Takes the message over and leaves the caller's string empty. The result is 0 in each case, so it
// says nothing about delivery.
int CCommThread::SendPkg(std::string&& message) {
    SSentPkg* pkg = new SSentPkg;
    // The counter is shared, not referenced, so a package freed late still has a valid one to
    // decrement.
    pkg->pending = pendingSends_;
    MakePkg(pkg, message.data(), static_cast<int32_t>(message.size()));
    std::string().swap(message);
    // Counted before Send, because the engine may free the package at once and the count would
    // otherwise dip below zero.
    pendingSends_->fetch_add(1);
    Send(LinkName(), pkg, FreeSentPkg, 0, 1, 1);
    lastSendTime.store(WallNow());
    return 0;
}

// --- the thread ---

int CCommThread::OnEnterThread() {
    int r = CHMBaseSockIf::OnEnterThread();
    if (r < 0) return r;
    {
        CHMAutoLock g(&serverLock);
        nextServer = 0;
    }
    ConnectNext();
    if (LinkName().empty()) {
        // Nothing to connect to: the thread ends here, and the engine with it.
        runningFlag.Set(0);
        // The base version is called here, not this class's own, so the TLS context is left for
        // the destructor.
        CHMBaseSockIf::OnExitThread();
        exited_.store(true);
        return -1;
    }
    SetTimer(TIMER_TRADE_WATCHDOG, timing_.watchdogMs);
    return 0;
}

void CCommThread::OnExitThread() {
    std::string name = LinkName();
    if (!name.empty()) CloseLink(name);
    CHMBaseSockIf::OnExitThread();
    // The context is freed only after the link is closed and the engine has finished its own exit
    // work.
    if (sslCtx) {
        FreeSslContext(sslCtx);
        sslCtx = nullptr;
    }
    exited_.store(true);
}

void CCommThread::OnMsg(const SHMMsg& msg) {
    if (msg.type == MSGQ_TYPE_TIMER && msg.id == TIMER_TRADE_RECONNECT) {
        Reconnect();
        return;
    }
    if (msg.type == MSGQ_TYPE_TIMER && msg.id == TIMER_TRADE_WATCHDOG) {
        CheckReplyWatchdog();
        // Set again after each check, which is what keeps the watchdog going.
        SetTimer(TIMER_TRADE_WATCHDOG, timing_.watchdogMs);
        return;
    }
    CHMBaseSockIf::OnMsg(msg);
}

void CCommThread::ConnectNext() {
    CHMAutoLock g(&serverLock);
    if (servers.empty()) return;
    // Wraps to the first entry at the end of the list or at an entry without a port. With ports
    // 5000, 5001, 0 the tries go 5000, 5001, 5000 and so on.
    if (nextServer < 0 || nextServer >= static_cast<int>(servers.size()) ||
        servers[static_cast<size_t>(nextServer)].port <= 0)
        nextServer = 0;
    currentHost = servers[static_cast<size_t>(nextServer)].host;
    currentPort = servers[static_cast<size_t>(nextServer)].port;
    linkName = Connect(sslCtx, currentHost.c_str(), static_cast<uint16_t>(currentPort));
    ++nextServer;
}

void CCommThread::Reconnect() {
    std::string name = LinkName();
    // Does nothing if the link came up in the meantime, or if the login was refused, where another
    // connection would only repeat the refusal.
    if ((!name.empty() && IsLinkUp(name)) || handler_.LoginRefused()) return;
    yavos::SleepMs(static_cast<unsigned>(timing_.reconnectPauseMs));
    {
        CHMAutoLock g(&triesLock);
        ++connectTries;
    }
    ConnectNext();
}

void CCommThread::CheckReplyWatchdog() {
    int64_t sent = lastSendTime.load();
    // Zero means no reply is awaited. The limit must be exceeded, not just reached: with a limit
    // of 30, a request sent at 100 trips the watchdog at 131.
    if (sent > 0 && WallNow() - sent > timing_.replyLimitSec) {
        std::string name = LinkName();
        if (!name.empty()) CloseLink(name);
        // Cleared so that the next check does not close a newer link for the same old request.
        lastSendTime.store(0);
    }
}

void CCommThread::OnConnected(SHMLinkInfo*) {
    handler_.OnLinkUp();
    session_.PostTradeEvent(TE_LINK, TL_UP);
    CHMAutoLock g(&triesLock);
    connectTries = 0;
}

void CCommThread::OnConnectFailed(SHMLinkInfo*) {
    bool gaveUp;
    {
        CHMAutoLock g(&triesLock);
        // The count rises in Reconnect before each new try. The first connect fails at 0 and the
        // retries at 1 to 6, so the seventh failure in a row gives up.
        gaveUp = connectTries > 5;
        if (gaveUp) connectTries = 0;
    }
    if (gaveUp) {
        session_.PostTradeEvent(TE_LINK, TL_GAVE_UP);
        // No timer is set on this path, so the automatic retries end here.
        return;
    }
    session_.PostTradeEvent(TE_LINK, TL_RETRYING);
    SetTimer(TIMER_TRADE_RECONNECT, timing_.reconnectMs);
}

void CCommThread::OnLinkDown(SHMLinkInfo*, int reason) {
    if (reason == LINK_DOWN_NO_REASON) return;  // the engine is shutting down
    session_.PostTradeEvent(TE_LINK, TL_RETRYING);
    SetTimer(TIMER_TRADE_RECONNECT, timing_.reconnectMs);
}

// --- packages ---

int CCommThread::VGetOnePkgLen(const char* data, int available, SHMLinkInfo*) {
    return GetFramePkgLen(data, available);
}

CMyBuffer* CCommThread::VMakeHeartbeatPkg(SHMLinkInfo*, HMFreeFn* freeFn) { return MakeHeartbeatPkg(freeFn); }

void CCommThread::OnRecvPkg(SHMLinkInfo*, CMyBuffer* package, int*) {
    SPkgHeader header;
    char* body = nullptr;
    int len = 0;
    if (UnpackPkg(*package, &header, &body, &len) != 0) return;  // wrong checksum: dropped
    // Heartbeats do not clear the send time, so a server that sends only those while a request
    // waits still runs into the watchdog.
    if (!IsHeartbeatBody(body, len)) {
        lastSendTime.store(0);
        // The body is deleted right after this call, so the handler has to copy whatever it wants
        // to keep.
        handler_.OnReply(body, static_cast<size_t>(len));
    }
    delete[] body;
}

}  // namespace trade
