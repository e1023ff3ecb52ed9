#include "tradelink.h"

#include "yav_msg.h"
#include "yav_os.h"

namespace trade {

CTradeLinkControl::CTradeLinkControl(CTradeSession& session, const ITradeTexts& texts,
                                     CertComponentFactory signerFactory, CTradeSigner::ShowBoxFn uiBox)
    : session_(session),
      signer_(session, texts, std::move(signerFactory), std::move(uiBox)),
      login_(session, texts, nullptr),
      dispatcher_(session, texts, login_) {}

CTradeLinkControl::~CTradeLinkControl() { UnLink(); }

void CTradeLinkControl::SetTiming(const SCommTiming& timing, WallSecondsFn wallSeconds) {
    timing_ = timing;
    wallSeconds_ = wallSeconds;
}

int CTradeLinkControl::Link2Server(const SLinkStart& start) {
    if (comm_) return 0;
    session_.localSetup.Update([&](CLocalSetup& l) { l.signingEnabled = start.certFlag; });
    if (start.certFlag) {
        if (!signer_.CreateSigner() || !signer_.InitSigner()) return 0;
        login_.SetSigner(&signer_);
    } else {
        login_.SetSigner(nullptr);
    }
    std::unique_ptr<CCommThread> comm(new CCommThread(session_, dispatcher_));
    comm->SetTiming(timing_, wallSeconds_);
    int ssl = comm->InitSsl(start.programFolder);
    session_.UpdateTexts([&](SSessionTexts& t) {
        t.userId = start.userId;
        t.loginHash = start.passwordDigest;
    });
    session_.serverList = start.servers;
    session_.SetNotifyTarget(start.notifyWnd, start.notifyMsg);
    if (ssl != 0 && comm->NeedsSsl()) {
        // The settings require TLS: without a context nothing may go out, not even in clear.
        session_.PostTradeEvent(TE_LINK, TL_GAVE_UP);
        return 0;
    }
    comm->SetServers(session_.serverList);
    session_.SetLink(comm.get());
    if (comm->Start() != 0) {
        session_.SetLink(nullptr);
        return 0;
    }
    comm_ = std::move(comm);
    return 1;
}

void CTradeLinkControl::UnLink(const std::function<void()>& loggedOut) {
    if (!comm_) return;
    if (session_.IsLinkUsable()) {
        login_.SendLogout();
        session_.LogoutCleanup();
        if (loggedOut) loggedOut();
        // Give the logout request its chance to be written before the link is reset.
        for (int waited = 0; comm_->PendingSends() > 0 && waited < logoutWaitMs_; waited += 10)
            yavos::PumpSentMessages(10);
    }
    comm_->PostQuit();
    // The connection thread may be inside a SendWindowMessage to this thread (a host message
    // box, the account summary): keep handling those until it has ended.
    while (!comm_->HasExited()) yavos::PumpSentMessages(10);
    comm_->Join();
    session_.SetLink(nullptr);
    comm_.reset();
}

bool CTradeLinkControl::AbandonAtUnload(CTradeLinkControl*& link) {
    if (!link) return false;
    // A connection thread that was never joined is left as it is, ended or not: deleting the link
    // joins it, and on Windows a thread that has left its function still has its own detach to
    // run under the loader's lock, which the unload holds.
    const bool abandoned = link->Comm() != nullptr;
    if (!abandoned) delete link;  // nothing left to wait for
    link = nullptr;
    return abandoned;
}

SLinkState CTradeLinkControl::LinkState() {
    SLinkState st;
    if (!comm_) return st;
    st.exists = true;
    st.running = comm_->IsRunning();
    const std::string name = comm_->LinkName();
    st.linkUp = !name.empty() && comm_->IsLinkUp(name) != 0;
    return st;
}

bool CTradeLinkControl::ChangePassword(int kind, const std::string& oldDigest, const std::string& newDigest) {
    return login_.ChangePassword(kind, oldDigest, newDigest);
}

}  // namespace trade
