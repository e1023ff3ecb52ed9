// The whole link on loopback against the venue's trade server: connect, login, heartbeats,
// the reply watchdog, reconnects and giving up, TLS, password change, logout and the pushes
// that end a session. Durations are shortened through the connection's timing.
#include "tradelink.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <set>

#include "link_test_util.h"
#include "fundmessages.h"
#include "mmorders.h"
#include "hmsockprim.h"
#include "sessionhelpers.h"
#include "test_pki.h"
#include "trade_server.h"
#include "yav_msg.h"
#include "yav_msg_sink.h"

using namespace trade;
using namespace linktest;
using yavos::RecordedMessage;
using yavos::RecordingWindow;

namespace {

const int kUnitMs = 50;  // the engine's 10 s connect limit becomes 0.5 s, 15 s idle 0.75 s
std::atomic<int64_t> g_wall{1700000000};
int64_t FakeWall() { return g_wall.load(); }

using Event = std::pair<uintptr_t, intptr_t>;

struct LinkFixture : testing::Test {
    CTradeSession session;
    CTradeTextMap texts = Texts();
    RecordingWindow notify, host;
    FakeCertState cert;
    std::vector<std::string> hostTexts;
    std::mutex mu;
    std::unique_ptr<venue::CVenueTradeServer> server{new venue::CVenueTradeServer(kUnitMs)};
    std::unique_ptr<CTradeLinkControl> control;
    std::string folder = testing::TempDir();

    void SetUp() override {
        session.SetRecvTarget(host.Handle(), WM_ACCOUNT_SUMMARY);
        host.SetHandler([this](const RecordedMessage& m) -> intptr_t {
            if (m.msg == WM_HOST_MESSAGE_BOX) {
                std::lock_guard<std::mutex> g(mu);
                const char* t = reinterpret_cast<const char*>(m.lParam);
                hostTexts.push_back(t ? t : "");
            }
            return 0;
        });
        venue::STradeAccount a;
        a.passwordDigest = Sha1Hex("pw");
        server->SetAccount(a);
        control.reset(new CTradeLinkControl(session, texts, FakeFactory(cert), [](const std::string&) {}));
        SCommTiming t;
        t.reconnectMs = 100;
        t.reconnectPauseMs = 20;
        t.watchdogMs = 50;
        t.engineUnitMs = kUnitMs;
        control->SetTiming(t, FakeWall);
        WriteIni("");
    }
    void TearDown() override {
        control.reset();
        server.reset();
    }
    void WriteIni(const std::string& tradeServer) {
        std::ofstream f(folder + "/yav.ini");
        f << "[TRADESERVER]\n" << tradeServer;
    }
    SLinkStart Start(std::vector<SServerAddr> servers, std::string digest = Sha1Hex("pw")) {
        SLinkStart s;
        s.notifyWnd = notify.Handle();
        s.notifyMsg = kEventMsg;
        s.userId = "10001";
        s.passwordDigest = digest;
        s.servers = std::move(servers);
        while (s.servers.size() < 5) s.servers.push_back(SServerAddr());
        s.programFolder = folder;
        return s;
    }
    SServerAddr Here(const venue::CVenueTradeServer& srv) { return SServerAddr{"127.0.0.1", srv.Port()}; }
    // Waits for the event, skipping others (kept in order in 'seen').
    bool WaitEvent(Event want, int timeoutMs = 15000) {
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        for (;;) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
            if (left.count() <= 0) return false;
            RecordedMessage m;
            if (!notify.WaitFor(kEventMsg, &m, static_cast<unsigned>(left.count()))) return false;
            seen.push_back({m.wParam, m.lParam});
            if (m.wParam == want.first && m.lParam == want.second) return true;
        }
    }
    std::string Seen() {
        std::string out;
        for (const Event& e : seen) out += std::to_string(e.first) + "/" + std::to_string(e.second) + " ";
        for (const auto& r : server->Requests()) out += r.type + " ";
        return out + "wall " + std::to_string(g_wall.load()) + " sent " + std::to_string(control->Comm()->LastSendTime());
    }
    int Count(Event e) { return static_cast<int>(std::count(seen.begin(), seen.end(), e)); }
    bool LoggedIn() {
        return server->StartServer() != 0 && control->Link2Server(Start({Here(*server)})) == 1 &&
               WaitEvent({TE_LOGIN, 0});
    }
    std::vector<Event> seen;
};

}  // namespace

TEST_F(LinkFixture, LoginAcceptedThenLogoutIsWrittenBeforeTheLinkCloses) {
    ASSERT_TRUE(LoggedIn());
    EXPECT_EQ(Count({TE_LINK, TL_UP}), 1);
    std::vector<venue::STradeRequest> r = server->Requests();
    ASSERT_FALSE(r.empty());
    EXPECT_EQ(r[0].type, "1001");
    EXPECT_EQ(r[0].fields[1], "10001");
    EXPECT_EQ(r[0].fields[91], Sha1Hex("pw"));
    EXPECT_EQ(r[0].session, "");
    EXPECT_TRUE(session.IsLinkUsable());
    EXPECT_EQ(session.Texts().accountId, "A10001");

    // A large request still being written when the user logs out: the logout queued behind it
    // must still go out before the link is reset.
    // The bound on that wait is the product's; a loaded machine under sanitizers needs longer
    // than a second to write 4 MB.
    control->SetLogoutWaitMs(10000);
    control->Comm()->SendPkg(std::string(4 << 20, 'x'));
    control->UnLink();
    ASSERT_TRUE(server->WaitForCount("1005", 1, 10000));  // 4 MB to read first, under sanitizers too
    for (const auto& req : server->Requests()) {
        if (req.type == "1005") EXPECT_EQ(req.session, "SID-7F3A");
    }
    EXPECT_FALSE(session.IsLinkUsable());
    EXPECT_TRUE(session.Texts().sessionId.empty());  // cleared for the next first login
}

// The library's unload waits for no thread: a link the host left running, or whose thread ended
// but was never joined, is abandoned with everything its thread uses; one unlinked is deleted.
TEST_F(LinkFixture, UnloadAbandonsEveryLinkWhoseThreadWasNotJoined) {
    ASSERT_TRUE(LoggedIn()) << Seen();
    CTradeLinkControl* link = control.get();
    EXPECT_TRUE(CTradeLinkControl::AbandonAtUnload(link));
    EXPECT_EQ(link, nullptr);
    ASSERT_NE(control->Comm(), nullptr);
    EXPECT_FALSE(control->Comm()->HasExited());
    EXPECT_TRUE(session.IsLinkUsable());
    control->Comm()->PostQuit();
    for (int waited = 0; !control->Comm()->HasExited() && waited < 20000; waited += 10) yavos::PumpSentMessages(10);
    ASSERT_TRUE(control->Comm()->HasExited());
    link = control.get();
    EXPECT_TRUE(CTradeLinkControl::AbandonAtUnload(link));
    EXPECT_EQ(link, nullptr);
    ASSERT_NE(control->Comm(), nullptr);  // still there to be joined by its owner
    control->UnLink();
    link = control.release();
    EXPECT_FALSE(CTradeLinkControl::AbandonAtUnload(link));
    EXPECT_EQ(link, nullptr);
    CTradeLinkControl* none = nullptr;
    EXPECT_FALSE(CTradeLinkControl::AbandonAtUnload(none));
}

TEST_F(LinkFixture, HistoryQueriesCarryTheirPeriodAndGetTheVenuesRowsOfIt) {
    venue::SVenueHistory h;
    h.orders = {{"2026-03-02", "H1", "AG", "B", "1", "4200", "4210", "10"},
                {"2026-05-20", "H2", "AG", "S", "2", "4300", "4290", "20"},
                {"2025-12-31", "H3", "AU", "B", "1", "380", "381", "1"}};
    h.funds = {{"2026-03-02", "100.00", "1100.00", "1", "in"}, {"2026-06-01", "-5.00", "1095.00", "4", ""}};
    server->SetHistory(h);
    ASSERT_TRUE(LoggedIn());
    const auto closed = [this] {
        std::vector<CFindOrderRes> rows;
        session.CopyMmOrders(MM_CLOSED, rows);
        return rows;
    };
    struct { std::string start, end; std::vector<std::string> orders; } cases[] = {
        {"2026-01-01", "2026-12-31", {"H1", "H2"}},
        {"2026-03-02", "2026-03-02", {"H1"}},
        {"2025-01-01", "2026-04-30", {"H1", "H3"}},
        {"2026/01/01", "2026-12-31", {}},  // a date in another form finds nothing
    };
    int n = 0;
    for (const auto& c : cases) {
        session.ReplaceMmOrders(MM_CLOSED, {CFindOrderRes()});  // a stale row the reply must replace
        ASSERT_EQ(QueryOrderHistoryByPeriod(session, "10001", c.start, c.end), 0);
        ++n;
        ASSERT_TRUE(server->WaitForCount("2013", n, 2000));
        const venue::STradeRequest sent = server->LastOfType("2013");
        EXPECT_EQ(sent.fields.count(8033) ? sent.fields.at(8033) : "?", c.start);
        EXPECT_EQ(sent.fields.count(8034) ? sent.fields.at(8034) : "?", c.end);
        ASSERT_TRUE(WaitUntil([&] {
            const std::vector<CFindOrderRes> rows = closed();
            return rows.size() != 1 || rows[0].col[3] != "";
        }, 2000)) << c.start;
        std::vector<std::string> got;
        for (const CFindOrderRes& r : closed()) got.push_back(r.col[3]);
        EXPECT_EQ(got, c.orders) << c.start << ".." << c.end;
    }
    ASSERT_EQ(QueryFundLogByPeriod(session, "10001", "2026-05-01", "2026-06-30"), 0);
    ASSERT_TRUE(WaitUntil([&] { return session.fundLog.Size() == 1; }, 2000));
    std::vector<CFundsLogRes> log;
    session.CopyFundLog(log);
    EXPECT_EQ(log[0].col[4], "-5.00");
}

TEST_F(LinkFixture, RefusedAndWrongPasswordLoginsAreNotRetried) {
    struct Case {
        int refuse;
        std::string digest;
        std::string text;
    } cases[] = {{5, Sha1Hex("pw"), "账户已冻结"}, {0, Sha1Hex("wrong"), "密码错误"}};
    for (const Case& c : cases) {
        seen.clear();
        server.reset(new venue::CVenueTradeServer(kUnitMs));
        venue::STradeAccount a;
        a.passwordDigest = Sha1Hex("pw");
        server->SetAccount(a);
        server->refuseLoginCode = c.refuse;
        ASSERT_NE(server->StartServer(), 0);
        ASSERT_EQ(control->Link2Server(Start({Here(*server)}, c.digest)), 1);
        RecordedMessage m;
        bool refused = false;
        while (!refused && notify.WaitFor(kEventMsg, &m, 5000)) {
            if (m.wParam == TE_LOGIN) {
                refused = true;
                ASSERT_NE(m.lParam, 0);
                EXPECT_EQ(std::string(reinterpret_cast<const char*>(m.lParam)), c.text);
            }
        }
        ASSERT_TRUE(refused);
        // A dropped link after a refusal is reported but not reconnected.
        server->DropLinks();
        ASSERT_TRUE(WaitEvent({TE_LINK, TL_RETRYING}));
        yavos::SleepMs(400);
        EXPECT_EQ(server->Accepted(), 1);
        EXPECT_EQ(server->CountType("1001"), 1);
        control->UnLink();
        EXPECT_EQ(server->CountType("1005"), 0);  // no accepted login: no logout
    }
}

TEST_F(LinkFixture, DroppedLinkReconnectsWithARelogin) {
    ASSERT_TRUE(LoggedIn());
    server->DropLinks();
    ASSERT_TRUE(WaitEvent({TE_LINK, TL_RETRYING}));
    ASSERT_TRUE(WaitEvent({TE_LINK, TL_UP}));
    ASSERT_TRUE(server->WaitForCount("1001", 2, 3000));
    std::vector<venue::STradeRequest> logins;
    for (const auto& r : server->Requests())
        if (r.type == "1001") logins.push_back(r);
    EXPECT_EQ(logins[1].session, "SID-7F3A");
    EXPECT_TRUE(WaitEvent({TE_LOGIN, 0}));
}

TEST_F(LinkFixture, GivesUpAfterSixRetries) {
    // A privileged port nobody listens on: every connect fails (an ephemeral one could meet
    // the client's own socket).
    ASSERT_EQ(control->Link2Server(Start({{"127.0.0.1", 1}})), 1);
    ASSERT_TRUE(WaitEvent({TE_LINK, TL_GAVE_UP}, 15000));
    EXPECT_EQ(Count({TE_LINK, TL_RETRYING}), 6);
    yavos::SleepMs(800);  // no eighth attempt follows
    RecordedMessage m;
    EXPECT_FALSE(notify.WaitFor(kEventMsg, &m, 10));
    EXPECT_EQ(control->Comm()->ConnectTries(), 0);
}

TEST_F(LinkFixture, ServersAreTriedInRotationOverTheUsableEntries) {
    venue::CVenueTradeServer a(kUnitMs), b(kUnitMs);
    a.refuseConnections = true;
    b.refuseConnections = true;
    ASSERT_NE(a.StartServer(), 0);
    ASSERT_NE(b.StartServer(), 0);
    std::vector<SServerAddr> list = {Here(a), Here(b), {"127.0.0.1", 0}, {"", 0}, {"", 0}};
    ASSERT_EQ(control->Link2Server(Start(list)), 1);
    ASSERT_TRUE(WaitUntil([&] { return a.Accepted() + b.Accepted() >= 4; }, 8000));
    control->UnLink();
    EXPECT_GE(a.Accepted(), 2);
    EXPECT_GE(b.Accepted(), 2);
    EXPECT_LE(std::abs(a.Accepted() - b.Accepted()), 1);
}

TEST_F(LinkFixture, HeartbeatsKeepAnIdleLinkUp) {
    server->answerQueries = true;
    ASSERT_TRUE(LoggedIn());
    ASSERT_TRUE(WaitUntil([&] { return server->CountType("2051") == 1 && control->Comm()->LastSendTime() == 0; }, 2000));
    // 35 s without receiving would close the link (1.75 s here); 15 s idle sends a heartbeat.
    yavos::SleepMs(2500);
    EXPECT_GT(server->HeartbeatsReceived(), 0);
    EXPECT_TRUE(session.IsLinkUsable());
    EXPECT_EQ(server->Accepted(), 1);
    EXPECT_EQ(Count({TE_LINK, TL_RETRYING}), 0);
    EXPECT_EQ(control->Comm()->LastSendTime(), 0);  // heartbeats set no watchdog
}

TEST_F(LinkFixture, SilentServerIsLeftAfterTheReceiveLimit) {
    server->sendHeartbeats = false;
    server->stallReplies = true;
    ASSERT_NE(server->StartServer(), 0);
    ASSERT_EQ(control->Link2Server(Start({Here(*server)})), 1);
    ASSERT_TRUE(WaitEvent({TE_LINK, TL_UP}));
    // The wall clock stands still here, so the reply watchdog never fires: the receive
    // limit alone ends the link.
    ASSERT_TRUE(WaitEvent({TE_LINK, TL_RETRYING}, 6000));
}

TEST_F(LinkFixture, ReplyWatchdogClosesAfterMoreThanEightSeconds) {
    ASSERT_TRUE(LoggedIn());
    // The query the login sends on its own must have had its answer before replies stall, or
    // its own watchdog would close the link first.
    ASSERT_TRUE(WaitUntil([&] { return server->CountType("2051") > 0 && control->Comm()->LastSendTime() == 0; }, 5000));
    server->stallReplies = true;
    yavos::SleepMs(100);
    g_wall += 100;
    ASSERT_TRUE(control->ChangePassword(1, Sha1Hex("pw"), Sha1Hex("x")));
    int64_t sent = control->Comm()->LastSendTime();
    ASSERT_EQ(sent, g_wall.load());
    g_wall += 8;  // exactly 8 s: not yet
    yavos::SleepMs(300);
    EXPECT_EQ(Count({TE_LINK, TL_RETRYING}), 0);
    EXPECT_TRUE(session.IsLinkUsable());
    g_wall += 1;  // 9 s
    ASSERT_TRUE(WaitEvent({TE_LINK, TL_RETRYING}, 10000));
    EXPECT_TRUE(WaitEvent({TE_LINK, TL_UP}, 10000));  // and the link comes back
}

TEST_F(LinkFixture, AnyReceivedMessageClearsTheWatchdog) {
    ASSERT_TRUE(LoggedIn());
    server->stallReplies = true;
    yavos::SleepMs(100);
    control->ChangePassword(1, Sha1Hex("pw"), Sha1Hex("x"));
    ASSERT_NE(control->Comm()->LastSendTime(), 0);
    server->Push("2056", {{9001, "0"}});  // a push that is not the awaited reply
    EXPECT_TRUE(WaitUntil([&] { return control->Comm()->LastSendTime() == 0; }, 2000));
}

TEST_F(LinkFixture, PasswordChangeOverTheLink) {
    ASSERT_TRUE(LoggedIn());
    ASSERT_TRUE(control->ChangePassword(0, Sha1Hex("wrong"), Sha1Hex("new")));
    ASSERT_TRUE(WaitUntil([&] { std::lock_guard<std::mutex> g(mu); return hostTexts.size() == 1; }, 3000));
    EXPECT_EQ(hostTexts[0], "错误码=4,错误信息:旧密码错误");
    EXPECT_EQ(session.Texts().loginHash, Sha1Hex("pw"));
    ASSERT_TRUE(control->ChangePassword(0, Sha1Hex("pw"), Sha1Hex("new")));
    ASSERT_TRUE(WaitUntil([&] { return session.Texts().loginHash == Sha1Hex("new"); }, 3000));
    EXPECT_EQ(server->Account().passwordDigest, Sha1Hex("new"));
    // The next re-login uses the new digest and is accepted.
    server->DropLinks();
    ASSERT_TRUE(WaitEvent({TE_LOGIN, 0}));
}

TEST_F(LinkFixture, PushesThatEndOrRenewTheSession) {
    ASSERT_TRUE(LoggedIn());
    server->Push("3029", {{9001, "0"}});
    ASSERT_TRUE(server->WaitForCount("1001", 2, 3000));
    EXPECT_EQ(server->LastOfType("1001").session, "SID-7F3A");
    server->Push("3027", {{9001, "0"}});
    EXPECT_TRUE(WaitEvent({TE_HOST_PUSH, 0}));
}

TEST_F(LinkFixture, MalformedServerMessagesLeaveTheLinkUp) {
    ASSERT_TRUE(LoggedIn());
    std::string good = ServerMessage("3027", {{9001, "0"}});
    server->SendBody("1008=FIX.4.2\x01" "1010=999\x01");
    server->SendBody(std::string(300, '='));
    server->SendBody("");
    std::string badFrame(12 + 5, '\0');
    badFrame[0] = 1;
    badFrame[7] = 5;       // body length 5
    badFrame[8] = 0x7F;    // a checksum that does not match
    memcpy(&badFrame[12], "HELLO", 5);
    server->SendRawBytes(badFrame);
    server->SendBody(good);
    ASSERT_TRUE(WaitEvent({TE_HOST_PUSH, 0}));
    EXPECT_TRUE(session.IsLinkUsable());
    EXPECT_EQ(Count({TE_LINK, TL_RETRYING}), 0);
}

TEST_F(LinkFixture, SigningFailureOnLoginSendsNothing) {
    session.localSetup.Update([](CLocalSetup& l) { l.certSubject = "CN=10001"; });
    ASSERT_NE(server->StartServer(), 0);
    cert.signOk = false;
    SLinkStart s = Start({Here(*server)});
    s.certFlag = 1;
    ASSERT_EQ(control->Link2Server(s), 1);
    ASSERT_TRUE(WaitEvent({TE_LINK, TL_GAVE_UP}));
    yavos::SleepMs(200);
    EXPECT_EQ(server->CountType("1001"), 0);
    EXPECT_EQ(hostTexts, std::vector<std::string>{"sign failed"});
    control->UnLink();

    cert.signOk = true;
    cert.createResult = CERT_NO_CLASS;
    EXPECT_EQ(control->Link2Server(s), 0);  // no component: no connection
    cert.createResult = CERT_CREATED;
    ASSERT_EQ(control->Link2Server(s), 1);
    ASSERT_TRUE(WaitEvent({TE_LOGIN, 0}));
    EXPECT_EQ(server->CountType("1001"), 1);
    for (const auto& r : server->Requests()) {
        if (r.type == "1001") EXPECT_EQ(r.fields.at(8146), "SIG(10001)");
    }
}

// --- TLS ---

struct TlsFixture : LinkFixture {
    TestPki pki;
    SSL_CTX* serverCtx = nullptr;
    void SetUp() override {
        LinkFixture::SetUp();
        ASSERT_TRUE(pki.ok);
        serverCtx = pki.ServerContext();
        ASSERT_NE(serverCtx, nullptr);
    }
    void TearDown() override {
        LinkFixture::TearDown();
        FreeSslContext(serverCtx);
    }
    void Settings(const std::string& ca, const std::string& password, const std::string& needSsl = "1") {
        WriteIni("CAFILEPATH=" + ca + "\nCERTFILEPATH=" + pki.clientFile + "\nEKEYPWD=" + password +
                 "\nNEEDSSL=" + needSsl + "\n");
    }
};

TEST_F(TlsFixture, LoginOverTlsWithPeerVerification) {
    Settings(pki.caFile, pki.password, "01");  // 01 reads as 1
    ASSERT_NE(server->StartServer(serverCtx), 0);
    ASSERT_EQ(control->Link2Server(Start({Here(*server)})), 1);
    EXPECT_TRUE(control->Comm()->HasSslContext());
    ASSERT_TRUE(WaitEvent({TE_LOGIN, 0}));
    control->UnLink();
    EXPECT_TRUE(server->WaitForCount("1005", 1, 2000));
}

TEST_F(TlsFixture, UnverifiableServerGetsNothing) {
    Settings(pki.otherCaFile, pki.password);
    ASSERT_NE(server->StartServer(serverCtx), 0);
    ASSERT_EQ(control->Link2Server(Start({Here(*server)})), 1);
    ASSERT_TRUE(WaitEvent({TE_LINK, TL_RETRYING}));
    yavos::SleepMs(200);
    EXPECT_TRUE(server->Requests().empty());
    EXPECT_EQ(Count({TE_LINK, TL_UP}), 0);
}

TEST_F(TlsFixture, FailedTlsSetUpStartsNothing) {
    ASSERT_NE(server->StartServer(), 0);  // a plain server: nothing may reach it in clear
    struct Case {
        std::string ca, password, needSsl;
        int started;
    } cases[] = {
        {pki.caFile, "wrong pass phrase", "1", 0},
        {"/no/such/ca.pem", pki.password, "1", 0},
        {pki.caFile, "dpapi:AAAA", "1", 0},  // a protected value this machine cannot open
        {"/no/such/ca.pem", "x", "yes", 1},  // not 1: plain TCP, the TLS files are not read
    };
    for (const Case& c : cases) {
        seen.clear();
        notify.Clear();
        Settings(c.ca, c.password, c.needSsl);
        EXPECT_EQ(control->Link2Server(Start({Here(*server)})), c.started) << c.ca << " " << c.needSsl;
        if (c.started) {
            EXPECT_TRUE(WaitEvent({TE_LOGIN, 0}));
            control->UnLink();
        } else {
            EXPECT_TRUE(WaitEvent({TE_LINK, TL_GAVE_UP}, 1000));
            EXPECT_EQ(control->Comm(), nullptr);
        }
    }
    EXPECT_EQ(server->Accepted(), 1);
}

TEST(TradeSettings, PathsAndKeyPassphrase) {
    CTradeSession s;
    struct Handler : ITradeConnHandler {
        void OnLinkUp() override {}
        void OnReply(const char*, size_t) override {}
        bool LoginRefused() override { return false; }
    } h;
    struct Case {
        std::string ca, cert;
        std::string wantCa, wantCert;
    } cases[] = {
        {"cert\\ca.pem", "D:\\cert.pem", "C:\\prog\\cert\\ca.pem", "D:\\cert.pem"},
        {"\\\\share\\ca.pem", "", "\\\\share\\ca.pem", "C:\\prog\\"},
    };
    for (const Case& c : cases) {
        CCommThread t(s, h);
        ASSERT_EQ(t.ReadServerConfigText("C:\\prog", "[TRADESERVER]\nCAFILEPATH=" + c.ca + "\nCERTFILEPATH=" +
                                                        c.cert + "\nNEEDSSL=yes\n"),
                  0);
        EXPECT_EQ(t.CaFilePath(), c.wantCa);
        EXPECT_EQ(t.CertFilePath(), c.wantCert);
        EXPECT_FALSE(t.NeedsSsl());
    }
    std::string clear;
    EXPECT_TRUE(DecodeKeyPassword("plain phrase", clear));
    EXPECT_EQ(clear, "plain phrase");
    EXPECT_FALSE(DecodeKeyPassword("dpapi:", clear));
    EXPECT_FALSE(DecodeKeyPassword("dpapi:not base64!", clear));
}

// --- a faulty server ---

namespace {

// What the server does wrong, and what the link must make of it. Each case ends in its state,
// recovers once the fault ends, and never sends a request twice.
struct SLinkFault {
    const char* name;
    std::function<void(venue::CVenueTradeServer&)> on, off;
    bool withRequest;  // a password change waits for its reply while the fault is on
    bool linkEnds;     // else the link stays up and the reply is applied
    bool replyApplied;
};

void NoChange(venue::CVenueTradeServer&) {}

const SLinkFault kLinkFaults[] = {
    {"drop", [](venue::CVenueTradeServer& s) { s.DropLinks(); }, NoChange, false, true, false},
    {"garbage", [](venue::CVenueTradeServer& s) { s.SendGarbage(); }, NoChange, false, true, false},
    {"oversize", [](venue::CVenueTradeServer& s) { s.SendOversize(); }, NoChange, false, true, false},
    {"truncate then close", [](venue::CVenueTradeServer& s) { s.SendTruncatedThenClose(); }, NoChange, false, true,
     false},
    {"half close", [](venue::CVenueTradeServer& s) { s.HalfCloseLinks(); }, NoChange, false, true, false},
    {"malformed body", [](venue::CVenueTradeServer& s) { s.SendMalformedBody(); }, NoChange, true, false, true},
    {"stall with heartbeats", [](venue::CVenueTradeServer& s) { s.stallReplies = true; },
     [](venue::CVenueTradeServer& s) { s.stallReplies = false; }, true, true, false},
    {"trickle", [](venue::CVenueTradeServer& s) { s.trickleReplyMs = 100; },
     [](venue::CVenueTradeServer& s) { s.trickleReplyMs = 0; }, true, true, false},
    {"delay past the watchdog", [](venue::CVenueTradeServer& s) { s.replyDelayMs = 1500; },
     [](venue::CVenueTradeServer& s) { s.replyDelayMs = 0; }, true, true, false},
    {"short delay", [](venue::CVenueTradeServer& s) { s.replyDelayMs = 300; },
     [](venue::CVenueTradeServer& s) { s.replyDelayMs = 0; }, true, false, true},
    {"reply twice", [](venue::CVenueTradeServer& s) { s.replyTwice = true; },
     [](venue::CVenueTradeServer& s) { s.replyTwice = false; }, true, false, true},
};

struct FaultyServer : LinkFixture, testing::WithParamInterface<SLinkFault> {
    RecordingWindow panels;
    yavos::WindowHandle panelSlot = panels.Handle();
    std::mutex codesMu;
    std::set<uintptr_t> codes;  // WM_TRADE_RESPONSE codes seen

    void SetUp() override {
        LinkFixture::SetUp();
        server->answerQueries = true;
        panels.SetHandler([this](const RecordedMessage& m) -> intptr_t {
            if (m.msg != WM_TRADE_RESPONSE) return 0;
            {
                std::lock_guard<std::mutex> g(codesMu);
                codes.insert(m.wParam);
            }
            FreeHeapText(reinterpret_cast<char*>(m.lParam));
            return 0;
        });
        for (int panel = PANEL_MM; panel <= PANEL_FUNDS; ++panel) session.RegisterWindow(&panelSlot);
    }
    // Every reply clears the watchdog, also one to an earlier request. The login's queries end
    // with the bulletins (2051) and, once the symbols are in, funds and orders (2003, 2005):
    // with those three handled no late answer can disarm the watchdog of a later request.
    bool LoginQueriesAnswered() {
        return WaitUntil(
            [&] {
                std::lock_guard<std::mutex> g(codesMu);
                return codes.count(WM_BULLETINS_CHANGED) && codes.count(WM_FUNDS_CHANGED) &&
                       codes.count(WM_MM_ORDERS_CHANGED);
            },
            3000);
    }
};

}  // namespace

TEST_P(FaultyServer, EndsInItsStateAndRecovers) {
    const SLinkFault& f = GetParam();
    ASSERT_TRUE(LoggedIn());
    ASSERT_TRUE(LoginQueriesAnswered());
    f.on(*server);
    if (f.withRequest) {
        g_wall += 100;
        // A wrong old password: the server changes nothing, so a lost reply leaves it as it was.
        ASSERT_TRUE(control->ChangePassword(0, Sha1Hex("wrong"), Sha1Hex("new")));
        // The reply watchdog (more than 8 s on the wall clock) ends a link whose reply does not
        // come; a trickle is ended by the receive rule before that.
        if (f.linkEnds && std::string(f.name) != "trickle") g_wall += 9;
    }
    if (f.linkEnds) {
        ASSERT_TRUE(WaitEvent({TE_LINK, TL_RETRYING}, 8000)) << Seen();
        f.off(*server);
        ASSERT_TRUE(WaitEvent({TE_LOGIN, 0}, 8000)) << Seen();  // reconnected and logged in again
        EXPECT_TRUE(session.IsLinkUsable());
    } else {
        f.off(*server);
    }
    auto boxes = [&] {
        std::lock_guard<std::mutex> g(mu);
        return hostTexts.size();
    };
    if (f.replyApplied) {
        ASSERT_TRUE(WaitUntil([&] { return boxes() >= 1; }, 3000));
        EXPECT_LE(boxes(), 2u);
        EXPECT_EQ(hostTexts[0], "错误码=4,错误信息:旧密码错误");
        EXPECT_EQ(Count({TE_LINK, TL_RETRYING}), 0);
        EXPECT_TRUE(session.IsLinkUsable());
    } else if (f.withRequest) {
        // A reply meant for the closed link never reaches the new one.
        EXPECT_FALSE(WaitUntil([&] { return boxes() > 0; }, 2000));
    }
    EXPECT_EQ(server->CountType("1003"), f.withRequest ? 1 : 0);  // never sent again
}

INSTANTIATE_TEST_SUITE_P(Faults, FaultyServer, testing::ValuesIn(kLinkFaults),
                         [](const testing::TestParamInfo<SLinkFault>& i) {
                             std::string n = i.param.name;
                             for (char& c : n)
                                 if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                             return n;
                         });
