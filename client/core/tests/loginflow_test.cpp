/*
 * Drives the login sequence against a recording dialog. Submit checks the input, saves it, asks
 * for the balance server and links, and progress codes then move the attempt on until it ends,
 * fails, times out or is cancelled. The flow reaches its dialog only through ILoginHost, so the
 * log of calls shows both what happened and in which order. The second dialog, chosen by the
 * constructor's flag, follows the same path with other buttons and windows. The native-only test
 * covers the step before: turning trade and quote events into those progress codes.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "clientpublic.h"
#include "core_test_files.h"
#include "fake_trade.h"
#include "loginflow.h"
#ifndef _WIN32
#include "tradesession.h"
#include "yav_msg_sink.h"
#endif

namespace {

// Records what the flow asks of its dialog, as one line per call.
struct FakeDialog : ILoginHost {
    // Several tests compare the whole list, so an extra, missing or reordered call fails them.
    std::vector<std::string> log;
    int balanceFailures = 0;  // the first n exchanges fail
    int balanceAsked = 0;
    int linkResult = 1;
    // Returns the id itself as text, so a log line such as "box t10009 64" tells which message was
    // chosen.
    CString Text(int id) override { return CString(("t" + std::to_string(id)).c_str()); }
    void Box(const CString& text, unsigned icon) override { log.push_back("box " + std::string(text) + " " + std::to_string(icon)); }
    void NewCode() override { log.push_back("code"); }
    void FocusCode() override { log.push_back("focus"); }
    void ShowButtons(bool show) override { log.push_back(show ? "buttons" : "no buttons"); }
    void SetLoginButtonText(int id) override { log.push_back("button " + std::to_string(id)); }
    // Keeps the password readable, so the log can tell a freshly made digest, "sha(pw)", from a
    // saved one.
    CString Digest(const CString& password) override { return CString("sha(") + password + ")"; }
    void SaveLoginInfo(const CString& user, const CString& digest, int server, int saveAccount, int) override {
        log.push_back("save " + std::string(user) + " " + std::string(digest) + " " + std::to_string(server) + " " +
                      std::to_string(saveAccount));
    }
    // Counts first, then compares: with two failures the calls give 1 > 2, 2 > 2 and 3 > 2, so the
    // third succeeds.
    bool GetBalanceServer() override { return ++balanceAsked > balanceFailures; }
    int Link2Server() override {
        log.push_back("link");
        return linkResult;
    }
    void Unlink() override { log.push_back("unlink"); }
    void StartTimer() override { log.push_back("timer"); }
    void StopTimer() override { log.push_back("stop"); }
    void ShowProgress(const CString& label, int position) override {
        log.push_back("progress " + std::to_string(position) + " " + std::string(label));
    }
    void ShowDialog(bool centre) override { log.push_back(centre ? "show centred" : "show"); }
    void EndOk() override { log.push_back("end"); }
    void PostRelayoutMain() override { log.push_back("relayout"); }
    void SendStatusLink() override { log.push_back("status"); }
    bool Has(const std::string& line) const {
        for (const auto& l : log)
            if (l == line) return true;
        return false;
    }
};

// Input that passes every check; each test spoils one field. The spaces around the user name are
// deliberate, since "u1" must be saved without them. warningRead stays at its default, which lets
// the attempt through.
SLoginInput Input() {
    SLoginInput in;
    in.user = " u1 ";
    in.password = "pw";
    in.typedCode = "1234";
    in.shownCode = "1234";
    in.passwordTyped = true;
    in.server = 0;
    in.saveAccount = 1;
    return in;
}

TEST(LoginFlowTest, InputChecksStopBeforeAnyAttempt) {
    // The change functions capture nothing, so they fit a plain function pointer. The number after
    // the text is the icon: 64 for information, 16 for an error.
    struct Case {
        const char* what;
        bool login1;
        void (*change)(SLoginInput&);
        std::string box;
    } cases[] = {
        {"warning not read", false, [](SLoginInput& i) { i.warningRead = false; }, "box t10041 64"},
        {"empty user", false, [](SLoginInput& i) { i.user = "  "; }, "box t10009 64"},
        {"empty password", true, [](SLoginInput& i) { i.password = ""; }, "box t10010 64"},
        {"wrong code", false, [](SLoginInput& i) { i.typedCode = "1235"; }, "box t10011 16"},
        {"wrong code, second dialog", true, [](SLoginInput& i) { i.typedCode = ""; }, "box t10011 16"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeDialog d;
        CLoginFlow flow(d, c.login1);
        SLoginInput in = Input();
        c.change(in);
        flow.Submit(in);
        ASSERT_FALSE(d.log.empty());
        // Only the first call is compared; what the flow does after the box is left open here.
        EXPECT_EQ(d.log[0], c.box);
        EXPECT_FALSE(flow.Running());
        EXPECT_FALSE(d.Has("link"));
        // The next press logs in rather than cancelling an attempt that never ran.
        d.log.clear();
        flow.Submit(Input());
        EXPECT_TRUE(d.Has("link"));
    }
}

TEST(LoginFlowTest, AttemptRunsToTheTimerAndCompletes) {
    FakeDialog d;
    CLoginFlow flow(d, false);
    // With passwordTyped false the stored digest is sent as it is. Hashing the password field
    // again would log "sha(pw)" in place of "saved".
    flow.m_digest = "saved";
    SLoginInput in = Input();
    in.passwordTyped = false;  // the saved digest is reused
    flow.Submit(in);
    // The details are saved before the link is tried, and the timer starts only once the link has
    // succeeded.
    EXPECT_EQ(d.log, (std::vector<std::string>{"no buttons", "save u1 saved 0 1", "link", "progress 0 [0%]t20065", "timer"}));
    d.log.clear();
    // In this order the codes move the bar through 20, 40, 60, 80 and 100. The label is text 20050
    // plus the code: 8 shows t20058, 11 shows t20061. Code 7 completes the login and stops the
    // timer before the dialog ends.
    flow.OnProgressCode(8, nullptr);
    flow.OnProgressCode(11, nullptr);
    flow.OnProgressCode(1, nullptr);
    flow.OnProgressCode(4, nullptr);
    flow.OnProgressCode(7, nullptr);
    EXPECT_EQ(d.log, (std::vector<std::string>{"progress 20 [20%]t20058", "progress 40 [40%]t20061", "show", "status",
                                               "progress 60 [60%]t20051", "show", "progress 80 [80%]t20054",
                                               "relayout", "progress 100 [100%]t20057", "stop", "end"}));
    EXPECT_FALSE(flow.Running());
}

TEST(LoginFlowTest, FailuresResetTheAttempt) {
    {
        FakeDialog d;
        // Three failures use up the tries, so the flow gives up with text 10008 and never links.
        d.balanceFailures = 3;
        CLoginFlow flow(d, false);
        flow.Submit(Input());
        EXPECT_EQ(d.balanceAsked, 3);
        EXPECT_TRUE(d.Has("progress 0 [0%]t10008"));
        EXPECT_TRUE(d.Has("unlink"));
        EXPECT_TRUE(d.Has("buttons"));
        EXPECT_FALSE(d.Has("link"));
        EXPECT_FALSE(flow.Running());
    }
    {
        FakeDialog d;
        // Two failures still leave the third try, so the flow gets as far as the link, which then
        // fails with its own text, 10038.
        d.balanceFailures = 2;
        d.linkResult = 0;
        CLoginFlow flow(d, false);
        flow.Submit(Input());
        EXPECT_EQ(d.balanceAsked, 3);
        EXPECT_TRUE(d.Has("progress 0 [0%]t10038"));
        EXPECT_FALSE(flow.Running());
    }
    {
        FakeDialog d;
        CLoginFlow flow(d, false);
        flow.Submit(Input());
        d.log.clear();
        // The timer firing during an attempt means it took too long: the link is dropped and a new
        // code is drawn.
        flow.OnTimer();
        EXPECT_EQ(d.log[1], "progress 0 [0%]t20069");
        EXPECT_TRUE(d.Has("unlink"));
        EXPECT_TRUE(d.Has("code"));
        EXPECT_FALSE(flow.Running());
    }
    {
        FakeDialog d;
        CLoginFlow flow(d, false);
        flow.Submit(Input());
        d.log.clear();
        // Code 12 brings its own text, shown as passed in and not looked up by id. The bar falls
        // back to 0.
        flow.OnProgressCode(12, "密码错误");
        EXPECT_EQ(d.log.back(), "progress 0 [0%]密码错误");
        EXPECT_TRUE(d.Has("unlink"));
    }
}

TEST(LoginFlowTest, SecondDialogButtonCancelsAndClosingResets) {
    FakeDialog d;
    CLoginFlow flow(d, true);
    flow.Submit(Input());
    // Unlike the first dialog, this one turns its button into a cancel button, shows itself
    // centred before linking, and starts no timer.
    EXPECT_EQ(d.log, (std::vector<std::string>{"button 102", "save u1 sha(pw) 0 1", "show centred", "link",
                                               "progress 0 [0%]t20065"}));
    d.log.clear();
    // Code 9 ends the attempt. If it did not, the next Submit would count as a cancel and the one
    // after it would start a new login.
    flow.OnProgressCode(9, "gave up");
    EXPECT_EQ(d.log.back(), "box gave up 64");
    flow.Submit(Input());
    d.log.clear();
    flow.Submit(Input());  // pressed again while running: cancel
    // Cancelling drops the link first, then restores the dialog and gives the button its login
    // text, 101, again.
    EXPECT_EQ(d.log, (std::vector<std::string>{"unlink", "code", "show", "button 101", "progress 0 [0%]t20066"}));

    FakeDialog first;
    CLoginFlow closing(first, false);
    // Nothing is running yet, so closing must not unlink; the same call during an attempt must.
    closing.OnClose();
    EXPECT_FALSE(first.Has("unlink"));
    closing.Submit(Input());
    closing.OnClose();
    EXPECT_TRUE(first.Has("unlink"));
}

// Recording windows exist in the native build only.
#ifndef _WIN32
TEST(LoginFlowTest, SinkTurnsLinkEventsIntoCodes) {
    // The fake libraries are shared between tests, so calls recorded earlier have to be cleared.
    FakeLibraries::Get().Reset();
    std::string folder = TestFolder("LoginSink");
    WriteFile(folder + "yav.ini", "[USERINFO]\r\nUserID=u1\r\n");
    CPublic ctx(folder.c_str(), FakeLoader());
    std::vector<std::string> sent;
    // Captures outgoing requests instead of sending them. The length is passed on, so zero bytes
    // inside a request are kept.
    ctx.m_askData = [&](const char* b, unsigned n) {
        sent.emplace_back(b, n);
        return 0;
    };
    yavos::RecordingWindow login, mainWnd;
    std::vector<std::pair<uintptr_t, std::string>> codes;
    // Copies the text while the message is being handled, since lParam only points to memory owned
    // by the sender. It is null for codes without text.
    login.SetHandler([&](const yavos::RecordedMessage& m) {
        codes.emplace_back(m.wParam, m.lParam ? reinterpret_cast<const char*>(m.lParam) : "");
        return 1;
    });
    LoginSinkQuoteState(ctx, 1, mainWnd.Handle());  // no login window: nothing is told
    EXPECT_TRUE(codes.empty());
    ctx.m_loginWnd = login.Handle();
    LoginSinkTradeEvent(ctx, 0, 1, nullptr);
    LoginSinkTradeEvent(ctx, 0, 3, nullptr);
    // Trade posts the text its session keeps, not a copy: the sink must only read it.
    auto session = std::make_unique<trade::CTradeSession>();
    session->SetRefusalText("refused");
    LoginSinkTradeEvent(ctx, 1, reinterpret_cast<intptr_t>(session->RefusalText()), nullptr);
    // Clears the requests and library calls so far, so that the counts below belong to the quote
    // states alone. The codes are kept and checked as one sequence.
    sent.clear();
    FakeLibraries::Get().calls.clear();
    LoginSinkQuoteState(ctx, 1, mainWnd.Handle());
    LoginSinkQuoteState(ctx, 2, mainWnd.Handle());
    LoginSinkQuoteState(ctx, 3, mainWnd.Handle());
    // Six events give four codes. Just one comes from the first two trade events and two from the
    // three quote states, so some events tell the login window nothing.
    ASSERT_EQ(codes.size(), 4u);
    EXPECT_EQ(codes[0].first, 8u);
    EXPECT_EQ(codes[1], (std::pair<uintptr_t, std::string>{12, "refused"}));
    EXPECT_EQ(codes[2].first, 1u);
    EXPECT_EQ(codes[3].first, 2u);
    // Across all three quote states there is one request of 113 bytes and one change of the
    // receiving window; repeating either would fail here.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].size(), 113u);
    EXPECT_EQ(FakeLibraries::Get().calls, std::vector<std::string>{"ChangeRecvWnd"});
    RemoveFolder(folder);
}
#endif

}  // namespace
