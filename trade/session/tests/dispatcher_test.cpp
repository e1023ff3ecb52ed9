// The dispatcher and the login flow on a session with a recording link: what each server
// message changes, what goes out in answer, and what the host and panels are told.
#include "dispatcher.h"

#include <gtest/gtest.h>

#include <cstring>

#include "link_test_util.h"
#include "sessionhelpers.h"
#include "yav_msg_sink.h"

using namespace trade;
using namespace linktest;
using yavos::RecordedMessage;
using yavos::RecordingWindow;

namespace {

// The login flow reads this clock instead of the real one, so tests decide when a new second
// begins.
std::atomic<int64_t> g_now{1700000000};
int64_t FakeNow() { return g_now.load(); }

// Members are built in declaration order: session and texts have to come before the signer, login
// flow and dispatcher that are constructed with them. The login flow starts without a signer; the
// signing test attaches one.
struct DispatchFixture : testing::Test {
    CTradeSession session;
    CTradeTextMap texts = Texts();
    FakeLink link;
    RecordingWindow notify, host, panel0;
    yavos::WindowHandle panelSlot = nullptr;
    std::vector<std::string> hostTexts;
    std::mutex hostMu;
    FakeCertState cert;
    CTradeSigner signer{session, texts, FakeFactory(cert), [this](const std::string& t) { UiBox(t); }};
    std::vector<std::string> uiBoxes;
    CLoginFlow login{session, texts, nullptr, FakeNow};
    CReplyDispatcher dispatcher{session, texts, login};

    void SetUp() override {
        session.SetLink(&link);
        session.SetNotifyTarget(notify.Handle(), kEventMsg);
        session.SetRecvTarget(host.Handle(), WM_ACCOUNT_SUMMARY);
        // Copies the text while the message is being handled, because lParam is only a pointer
        // owned by the sender. Null becomes "", so a box without text still counts as one entry.
        host.SetHandler([this](const RecordedMessage& m) -> intptr_t {
            if (m.msg == WM_HOST_MESSAGE_BOX) {
                std::lock_guard<std::mutex> g(hostMu);
                const char* t = reinterpret_cast<const char*>(m.lParam);
                hostTexts.push_back(t ? t : "");
            }
            return 0;
        });
        // The session holds the SHA-1 digest of the password, not the password; login requests
        // send this digest in field 91.
        session.UpdateTexts([](SSessionTexts& t) {
            t.userId = "10001";
            t.loginHash = Sha1Hex("pw");
        });
    }
    // The link is declared after the session and so destroyed before it; detaching it keeps the
    // session from holding a dead pointer. Panel replies carry heap texts that belong to the
    // receiver, here the fixture.
    void TearDown() override {
        session.SetLink(nullptr);
        for (const RecordedMessage& m : panel0.Messages())
            if (m.msg == WM_TRADE_RESPONSE) FreeHeapText(reinterpret_cast<char*>(m.lParam));
    }
    void UiBox(const std::string& t) { uiBoxes.push_back(t); }
    // The session gets the address of the slot, not the handle, so panelSlot has to be a member
    // that outlives the call. Tests that skip this run with no panel registered.
    void RegisterPanel0() {
        panelSlot = panel0.Handle();
        session.RegisterWindow(&panelSlot);
    }
    void Dispatch(const std::string& msg) { dispatcher.DispatchReply(msg.data(), msg.size()); }
    std::vector<std::pair<uintptr_t, intptr_t>> Events() {
        std::vector<std::pair<uintptr_t, intptr_t>> out;
        for (const RecordedMessage& m : notify.Messages())
            if (m.msg == kEventMsg) out.push_back({m.wParam, m.lParam});
        return out;
    }
    // Reads only the codes; the texts behind lParam stay with the recorded messages.
    std::vector<unsigned> PanelCodes() {
        std::vector<unsigned> out;
        for (const RecordedMessage& m : panel0.Messages())
            if (m.msg == WM_TRADE_RESPONSE) out.push_back(static_cast<unsigned>(m.wParam));
        return out;
    }
    // The account A10001 differs from the user id 10001 on purpose of the checks: later tests can
    // tell which of the two a request carries or signs.
    void LogIn(const std::string& access = "12") {
        Dispatch(ServerMessage("1002", {{9001, "0"}, {336, "SID-7F3A"}, {1, "A10001"}, {9103, "客户甲"},
                                        {9095, "1"}, {9318, access}}));
    }
};

}  // namespace

// The session fields must be filled before the follow-up requests are built, since each of those
// is expected to carry the new session id.
TEST_F(DispatchFixture, AcceptedLoginFillsTheSessionAndAsksForTheAccountsData) {
    session.UpdateTexts([](SSessionTexts& t) { t.updateLink = "kept:1/u"; });
    LogIn("12");
    SSessionTexts t = session.Texts();
    EXPECT_EQ(t.sessionId, "SID-7F3A");
    EXPECT_EQ(t.accountId, "A10001");
    EXPECT_EQ(t.customerName, "客户甲");
    EXPECT_EQ(t.mustChangePassword, "1");
    EXPECT_EQ(t.loginStatus, 1);
    EXPECT_EQ(t.loginStatusText, "登录成功");
    EXPECT_EQ(t.updateLink, "kept:1/u");  // no 8135: the sign texts stay as they were
    EXPECT_EQ(session.GetAccessMask(), 0x1100);
    EXPECT_EQ(Events(), (std::vector<std::pair<uintptr_t, intptr_t>>{{TE_LOGIN, 0}}));
    std::vector<std::string> types = link.Types();
    // Guards front() and back(). Only the first and last request types are pinned; what goes
    // between them is left open.
    ASSERT_GE(types.size(), 3u);
    EXPECT_EQ(types.front(), "2015");  // market-maker symbols first
    EXPECT_EQ(types.back(), "2051");   // bulletins last
    for (const std::string& m : link.Sent()) EXPECT_EQ(FieldOf(m, 336), "SID-7F3A");
}

// The rows fit one bit per digit: 1 gives 0x1000, 2 gives 0x100 and 4 gives 0x1, so "24" is 0x100
// | 0x1 = 0x101. With no known digit, as in "3" or "", the mask falls back to 0x1000. Panels get
// NC_MM_ONLY exactly in the rows where the mask is 0x1000 alone.
TEST_F(DispatchFixture, AccessTextGivesTheMask) {
    RegisterPanel0();
    struct Case {
        const char* access;
        int mask;
        bool mmOnly;
    } cases[] = {{"24", 0x101, false}, {"1", 0x1000, true}, {"3", 0x1000, true}, {"", 0x1000, true},
                 {"12", 0x1100, false}};
    for (const Case& c : cases) {
        panel0.Clear();
        LogIn(c.access);
        EXPECT_EQ(session.GetAccessMask(), c.mask) << c.access;
        std::vector<unsigned> codes = PanelCodes();
        bool got1172 = std::find(codes.begin(), codes.end(), NC_MM_ONLY) != codes.end();
        EXPECT_EQ(got1172, c.mmOnly) << c.access;
    }
}

// Code 0 alone does not make a login: without field 1 the host gets a message box, no login event
// is posted and no request follows.
TEST_F(DispatchFixture, LoginReplyWithoutAccountShowsText1133) {
    Dispatch(ServerMessage("1002", {{9001, "0"}, {336, "S"}}));
    EXPECT_TRUE(Events().empty());
    EXPECT_EQ(hostTexts, std::vector<std::string>{"no account"});
    EXPECT_TRUE(link.Sent().empty());
}

// The event text comes from the text table by code, never from the server's field 9002. It is cut
// to 127 characters, as the 200-character entry shows, and a code without an entry gives an empty
// text.
TEST_F(DispatchFixture, RefusedLoginPostsTheTableTextOfTheCode) {
    std::string longText(200, 'x');
    texts.Set(7, longText);
    struct Case {
        const char* code;
        std::string want;
    } cases[] = {{"5", "账户已冻结"}, {"7", std::string(127, 'x')}, {"99", ""}};
    for (const Case& c : cases) {
        notify.Clear();
        Dispatch(ServerMessage("1002", {{9001, c.code}, {9002, "the server's own words"}}));
        SSessionTexts t = session.Texts();
        EXPECT_EQ(t.loginStatus, -3);
        auto ev = Events();
        ASSERT_EQ(ev.size(), 1u) << c.code;
        EXPECT_EQ(ev[0].first, static_cast<uintptr_t>(TE_LOGIN));
        // lParam points at text, so the receiver can still read it after the dispatch has
        // returned. It is compared before the next case dispatches another refusal.
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(ev[0].second)), c.want);
        EXPECT_TRUE(dispatcher.LoginRefused());
    }
    EXPECT_TRUE(link.Sent().empty());
}

// Each of these failures sets the last error in the same form; the message type only decides
// whether the host also gets a box or the panel a page failure. 2006 does neither.
TEST_F(DispatchFixture, FailureTextAndWhereItGoes) {
    RegisterPanel0();
    struct Case {
        const char* type;
        bool hostBox;
        bool page1141;
    } cases[] = {{"2006", false, false}, {"1004", true, false}, {"2018", true, false}, {"1012", false, true}};
    for (const Case& c : cases) {
        hostTexts.clear();
        panel0.Clear();
        Dispatch(ServerMessage(c.type, {{9001, "2"}, {9002, "xyz"}}));
        EXPECT_EQ(session.LastError(), "错误码=2,错误信息:xyz") << c.type;
        EXPECT_EQ(hostTexts.size(), c.hostBox ? 1u : 0u) << c.type;
        std::vector<unsigned> codes = PanelCodes();
        EXPECT_EQ(std::count(codes.begin(), codes.end(), WM_PAGE_FAILURE), c.page1141 ? 1 : 0) << c.type;
    }
    Dispatch(ServerMessage("2006", {{9001, "5"}}));  // no server text: the table's text of the code
    EXPECT_EQ(session.LastError(), "错误码=5,错误信息:账户已冻结");
}

// Three different triggers lead to the same answer, a 1001 request: code 1, push 3029 and code
// -1101. None of them is handled as data or as an ordinary failure.
TEST_F(DispatchFixture, ReloginDemandsSendOnlyALogin) {
    LogIn();
    link.Clear();
    // A successful-looking list reply with code 1, push 3029, and code -1101 of a failure.
    Dispatch(ServerMessage("2006", {{9001, "1"}, {9003, "1"}, {8098, "7"}}));
    // Moving the clock puts each demand in a second of its own, away from the limit on logins per
    // second.
    g_now += 1;
    Dispatch(ServerMessage("3029", {{9001, "0"}}));
    g_now += 1;
    Dispatch(ServerMessage("2004", {{9001, "-1101"}}));
    std::vector<CFindOrderRes> rows;
    session.CopyMmOrders(0, rows);
    // The 2006 reply announced one row, yet nothing is stored: the code is judged before the list
    // is.
    EXPECT_TRUE(rows.empty());
    std::vector<std::string> sent = link.Sent();
    ASSERT_EQ(sent.size(), 3u);
    for (const std::string& m : sent) {
        EXPECT_EQ(FieldOf(m, 1035), "1001");
        EXPECT_EQ(FieldOf(m, 336), "SID-7F3A");  // a re-login carries the session
        EXPECT_EQ(FieldOf(m, 1), "10001");
        EXPECT_EQ(FieldOf(m, 91), Sha1Hex("pw"));
    }
    EXPECT_TRUE(session.LastError().empty());
}

TEST_F(DispatchFixture, ReloginFloodIsHeldBackAfterSixInOneSecond) {
    LogIn();
    link.Clear();
    notify.Clear();
    // Moves the burst into a second of its own. Of seven demands six send a login; the seventh
    // sends nothing and posts TL_GAVE_UP once.
    g_now += 10;
    for (int i = 0; i < 7; ++i) Dispatch(ServerMessage("2004", {{9001, "1"}}));
    EXPECT_EQ(link.Sent().size(), 6u);
    EXPECT_EQ(Events(), (std::vector<std::pair<uintptr_t, intptr_t>>{{TE_LINK, TL_GAVE_UP}}));
    g_now += 1;  // a new second starts a new count
    Dispatch(ServerMessage("2004", {{9001, "1"}}));
    // Six from the burst and one from the new second.
    EXPECT_EQ(link.Sent().size(), 7u);
}

TEST_F(DispatchFixture, FirstLoginCarriesAnEmptySession) {
    login.SendLogin();
    ASSERT_EQ(link.Sent().size(), 1u);
    // Field 336 has to be present even when there is no session yet, so presence and empty value
    // are checked separately.
    EXPECT_TRUE(HasField(link.Sent()[0], 336));
    EXPECT_EQ(FieldOf(link.Sent()[0], 336), "");
    EXPECT_FALSE(HasField(link.Sent()[0], 8146));
    // The status is -1 while the login waits for its answer; the other tests see 1 after
    // acceptance and -3 after refusal.
    EXPECT_EQ(session.Texts().loginStatus, -1);
}

// The first argument of ChangePassword selects the password. Only kind 0 replaces the stored login
// digest, and only once the 1004 reply accepts it, so a re-login in between still uses the old
// password.
TEST_F(DispatchFixture, PasswordChangeDigestsAndReply) {
    LogIn();
    link.Clear();
    std::string oldD = Sha1Hex("pw"), newD = Sha1Hex("new-pw");
    EXPECT_EQ(newD.size(), 40u);
    // A digest is 40 hex characters for 20 bytes. The value for "abc" is the standard SHA-1 test
    // vector, which ties Sha1Hex to the real algorithm.
    EXPECT_EQ(Sha1Hex("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");

    ASSERT_TRUE(login.ChangePassword(1, oldD, newD));  // kind 1: the login digest stays
    Dispatch(ServerMessage("1004", {{9001, "0"}}));
    EXPECT_EQ(session.Texts().loginHash, oldD);

    ASSERT_TRUE(login.ChangePassword(0, oldD, newD));
    std::vector<std::string> sent = link.Sent();
    // The kind 1 request is sent[0], so the checks below look at index 1.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(FieldOf(sent[1], 1035), "1003");
    EXPECT_EQ(FieldOf(sent[1], 8131), "0");
    EXPECT_EQ(FieldOf(sent[1], 91), oldD);
    EXPECT_EQ(FieldOf(sent[1], 9107), newD);
    EXPECT_EQ(session.Texts().loginHash, oldD);  // not before the reply
    Dispatch(ServerMessage("1004", {{9001, "0"}}));
    EXPECT_EQ(session.Texts().loginHash, newD);
    EXPECT_EQ(hostTexts.back(), "密码修改成功");

    link.usable = false;
    // An unusable link is reported at once and nothing is queued: the count stays at 2.
    EXPECT_FALSE(login.ChangePassword(0, newD, oldD));
    EXPECT_EQ(link.Sent().size(), 2u);
}

// The same reply is dispatched twice and only the panel differs. The symbol name is stored either
// way, while requests 2003 and 2005 go out only when a panel is there to show their data.
TEST_F(DispatchFixture, MmSymbolsFollowUpsOnlyWithAPanel) {
    LogIn("1");
    link.Clear();
    std::string reply = ServerMessage("2016", {{9001, "0"}, {9003, "1"}, {55, "AG"}, {8064, "白银"}});
    Dispatch(reply);
    EXPECT_EQ(session.GetSymbolName("AG"), "白银");
    EXPECT_TRUE(link.Sent().empty());
    RegisterPanel0();
    Dispatch(reply);
    EXPECT_EQ(link.Types(), (std::vector<std::string>{"2003", "2005"}));
    std::vector<unsigned> codes = PanelCodes();
    EXPECT_NE(std::find(codes.begin(), codes.end(), WM_SYMBOLS_CHANGED), codes.end());
}

// 3027 only tells the host. The other three types, among them the two-digit "12", cause neither an
// event nor a request.
TEST_F(DispatchFixture, HostEndPushAndIgnoredMessages) {
    Dispatch(ServerMessage("3027", {{9001, "0"}}));
    EXPECT_EQ(Events(), (std::vector<std::pair<uintptr_t, intptr_t>>{{TE_HOST_PUSH, 0}}));
    notify.Clear();
    Dispatch(ServerMessage("2056", {{9001, "0"}}));
    Dispatch(ServerMessage("9999", {{9001, "0"}}));
    Dispatch(ServerMessage("12", {{9001, "0"}}));
    EXPECT_TRUE(Events().empty());
    EXPECT_TRUE(link.Sent().empty());
}

TEST_F(DispatchFixture, MalformedMessagesAreDroppedWithoutHarm) {
    LogIn();
    link.Clear();
    notify.Clear();
    std::string good = ServerMessage("3027", {{9001, "0"}});
    std::string badSum = good;
    // The last byte is the separator, so size() - 2 is the final checksum digit. The choice
    // between '0' and '1' guarantees a different digit.
    badSum[badSum.size() - 2] = badSum[badSum.size() - 2] == '0' ? '1' : '0';
    // The literals are split after \x01 because a hex escape swallows every hex digit behind it:
    // "\x011035" would be one oversized character. The length 36 is the 35 visible bytes plus the
    // literal's zero, which puts a NUL where the checksum digits belong.
    const std::string cases[] = {
        "",
        "1010=000\x01",
        badSum,
        good.substr(0, good.size() - 1),                      // trailer without its separator
        "garbage without any structure",
        std::string("1008=FIX.4.2\x01" "1035=3027\x01" "9001=0\x01" "1010=", 36),
        ServerMessage("3027", {{9001, "0"}}).replace(0, 4, "x008"),  // changes the sum as well
        std::string(1000, '\x01'),
        ServerMessage("2016", {{9001, "0"}, {9003, "99999999999999999999"}, {55, "AG"}}),
        ServerMessage("1002", {{9001, "0"}, {9318, std::string("\x80\xff\x00", 3)}}),
    };
    for (const std::string& c : cases) Dispatch(c);
    // A null pointer with a nonzero length must be dropped before anything is read.
    dispatcher.DispatchReply(nullptr, 10);
    // The link is still ours: a good message after them is handled.
    Dispatch(good);
    auto ev = Events();
    ASSERT_FALSE(ev.empty());
    // Only the newest event is pinned, so the test makes no claim about events from the cases
    // before it.
    EXPECT_EQ(ev.back(), (std::pair<uintptr_t, intptr_t>{TE_HOST_PUSH, 0}));
}

// Signing needs the local switch, a created and initialised signer, and SetSigner, in that order.
// A login signs the user id, a password change the account id.
TEST_F(DispatchFixture, SigningOnAndOff) {
    session.localSetup.Update([](CLocalSetup& l) {
        l.signingEnabled = 1;
        l.certSubject = "CN=user 10001";
    });
    // Creation has to succeed before initialisation, which passes the configured subject on to the
    // certificate component.
    ASSERT_EQ(signer.CreateSigner(), 1);
    ASSERT_EQ(signer.InitSigner(), 1);
    EXPECT_EQ(cert.subjectSeen, "CN=user 10001");
    login.SetSigner(&signer);
    login.SendLogin();
    ASSERT_EQ(link.Sent().size(), 1u);
    EXPECT_EQ(FieldOf(link.Sent()[0], 8146), "SIG(10001)");

    LogIn();
    link.Clear();
    login.ChangePassword(0, "a", "b");
    ASSERT_EQ(link.Sent().size(), 1u);
    EXPECT_EQ(FieldOf(link.Sent()[0], 8146), "SIG(A10001)");  // the password change signs the account

    // A failing signature: the request stays back, the text goes to the host's box, and a
    // login also tells the host that it gave up.
    cert.signOk = false;
    link.Clear();
    notify.Clear();
    hostTexts.clear();
    EXPECT_EQ(login.SendLogin(), -1);
    // The result stays true although nothing is sent: false stands for an unusable link, as the
    // password test shows, and a failed signature is reported through the host's box.
    EXPECT_TRUE(login.ChangePassword(0, "a", "b"));
    EXPECT_TRUE(link.Sent().empty());
    EXPECT_EQ(hostTexts, (std::vector<std::string>{"sign failed", "sign failed"}));
    EXPECT_EQ(Events(), (std::vector<std::pair<uintptr_t, intptr_t>>{{TE_LINK, TL_GAVE_UP}}));

    // The signer remains attached; the switch is read at each send, so turning it off is enough to
    // drop field 8146.
    session.localSetup.Update([](CLocalSetup& l) { l.signingEnabled = 0; });
    login.SendLogin();
    ASSERT_EQ(link.Sent().size(), 1u);
    EXPECT_FALSE(HasField(link.Sent()[0], 8146));
}

// In the last two rows creation succeeds and initialisation decides. The text in brackets is the
// component's own reason, appended to the table's text.
TEST_F(DispatchFixture, SignerSetUpFailuresShowTheirTexts) {
    struct Case {
        int create;
        bool init;
        int want;
        std::string text;
    } cases[] = {{CERT_NO_CLASS, true, 0, "no class"},
                 {CERT_NO_INTERFACE, true, 0, "no interface"},
                 {CERT_CREATED, false, 0, "no certificate[certificate not found]"},
                 {CERT_CREATED, true, 1, ""}};
    for (const Case& c : cases) {
        uiBoxes.clear();
        cert.createResult = c.create;
        cert.initOk = c.init;
        CTradeSigner s(session, texts, FakeFactory(cert), [this](const std::string& t) { UiBox(t); });
        // The && stops after a failed creation, so each failing case shows exactly one text.
        int r = s.CreateSigner() && s.InitSigner();
        EXPECT_EQ(r, c.want);
        EXPECT_EQ(uiBoxes, c.text.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.text});
    }
}

// The login's bulletin request gets no answer here, so the pushed entry is the only row, with its
// id from field 8110 in the first column.
TEST_F(DispatchFixture, PushedBulletinJoinsTheList) {
    LogIn();
    Dispatch(ServerMessage("3028", {{9001, "0"}, {8110, "B3"}, {8111, "title"}, {8113, "1700000000"}, {8112, "src"},
                                    {8109, "0"}}));
    std::vector<CDeclareTitle> rows;
    session.bulletins.CopyTo(rows);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].col[0], "B3");
}
