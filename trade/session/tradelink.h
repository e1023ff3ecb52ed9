// Starting and stopping Trade's link to the trade servers, as the Link2Server, UnLink and
// ChangePassword exports do it: the signer when the user logs in with a certificate, TLS when
// the settings ask for it, the connection thread with its login and dispatcher, and a logout
// that is written before the link closes.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "commthread.h"
#include "dispatcher.h"
#include "loginflow.h"
#include "signing.h"
#include "tradeexports.h"
#include "tradesession.h"

namespace trade {

struct SLinkStart {
    yavos::WindowHandle notifyWnd = nullptr;
    unsigned notifyMsg = 0;
    std::string userId;
    std::string passwordDigest;
    std::vector<SServerAddr> servers;  // the five pairs, empty ones included
    int certFlag = 0;
    std::string programFolder;         // where yav.ini is
};

class CTradeLinkControl {
public:
    CTradeLinkControl(CTradeSession& session, const ITradeTexts& texts,
                      CertComponentFactory signerFactory = CreateComCertComponent,
                      CTradeSigner::ShowBoxFn uiBox = ShowUiMessageBox);
    ~CTradeLinkControl();

    // 1 when a connection thread was created and started. 0 when one exists already, when
    // signing is on and the signer cannot be created or has no certificate, or when the
    // settings require TLS and its set-up failed (then (0, 2) is posted: nothing goes out).
    int Link2Server(const SLinkStart& start);
    // Logs out when the link is up (the request is written before the link closes, or a
    // short wait has passed), clears the account, then runs loggedOut (the panel that shows the
    // account learns of it once the account is empty), stops and deletes the connection. The
    // wait keeps handling messages sent to the calling thread.
    void UnLink(const std::function<void()>& loggedOut = nullptr);
    // The ChangePassword export: false, nothing sent, when the link is not usable.
    bool ChangePassword(int kind, const std::string& oldDigest, const std::string& newDigest);

    // Tests shorten the durations; applies to the next Link2Server.
    void SetTiming(const SCommTiming& timing, WallSecondsFn wallSeconds = nullptr);
    void SetLogoutWaitMs(int ms) { logoutWaitMs_ = ms; }

    // The connection thread's state for the exports' guards.
    SLinkState LinkState();

    CCommThread* Comm() { return comm_.get(); }
    CLoginFlow& Login() { return login_; }
    CReplyDispatcher& Dispatcher() { return dispatcher_; }
    CTradeSigner& Signer() { return signer_; }

    // The library's unload, which may wait for no thread: true when a connection thread was never
    // joined, running or ended (the host freed the library without UnLink). The link is then
    // abandoned, not deleted,
    // and the caller keeps everything that thread uses (the session, the host attributes, the
    // TLS library). Otherwise the link is deleted (link becomes null) and false is returned.
    static bool AbandonAtUnload(CTradeLinkControl*& link);

private:
    CTradeSession& session_;
    CTradeSigner signer_;
    CLoginFlow login_;
    CReplyDispatcher dispatcher_;
    std::unique_ptr<CCommThread> comm_;
    SCommTiming timing_;
    WallSecondsFn wallSeconds_ = nullptr;
    int logoutWaitMs_ = 1000;
};

}  // namespace trade
