/*
 * Drives CFrameLogic with made-up link states, packets and trade events and checks what comes out:
 * host calls, request types sent through m_askData, progress steps reaching the login window and
 * packets broadcast to a registered window. The fixture builds a new context and logic for each
 * test on top of FakeLibraries, while the quote catalogue and input key are reached through
 * Instance() and are attached or filled along the way. The CommandRuleTest cases need no fixture,
 * as they pass plain state values to CommandEnableRule.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "clientcommon.h"
#include "clientpublic.h"
#include "core_test_files.h"
#include "fake_trade.h"
#include "framelogic.h"
#include "inputkey.h"
#include "loginflow.h"
#include "quotecatalog.h"
#include "yav_msg_sink.h"

namespace {

// Writes host calls down as short strings, so a test can compare a whole sequence including its
// order. AskYesNo and RunLogin answer from yes and loginResult, which a test sets beforehand.
class RecordingHost : public IFrameHost {
public:
    std::vector<std::string> calls;
    std::map<char*, int> freed;
    bool yes = false;
    bool loginResult = true;
    void SetLinkIndicator(bool up, int link) override {
        calls.push_back(std::string(up ? "up " : "down ") + std::to_string(link));
    }
    bool AskYesNo(int textId) override {
        calls.push_back("ask " + std::to_string(textId));
        return yes;
    }
    void InfoBox(const CString& text) override { calls.push_back(std::string("info ") + (const char*)text); }
    void ExitApplication(int quiet) override { calls.push_back("exit " + std::to_string(quiet)); }
    void LinkQuote() override { calls.push_back("link quote"); }
    void UnlinkQuote() override { calls.push_back("unlink quote"); }
    bool RunLogin() override {
        calls.push_back("login");
        return loginResult;
    }
    void ShowMainWindow() override { calls.push_back("show"); }
    void RefreshFundButtons() override { calls.push_back("fund buttons"); }
    void RelayoutAndRepaint() override { calls.push_back("relayout"); }
    void ShowLoginStatus() override { calls.push_back("status"); }
    // Counts returns per address and releases nothing, because the fixture's buffers own the
    // memory; deleting here would free it twice.
    void FreeBuffer(char* payload) override { ++freed[payload]; }
    void RunCommand(int id) override { calls.push_back("command " + std::to_string(id)); }
    void ArmRefreshTimer() override { calls.push_back("timer 1230"); }
};

// Puts the type at offset 0 and the serial at offset 2 in native byte order, and leaves the rest
// zero. bytes must be at least 2, since the type is copied unconditionally; below 4 the serial is
// left out.
std::string Packet(uint16_t type, uint16_t serial, size_t bytes) {
    std::string p(bytes, '\0');
    std::memcpy(&p[0], &type, 2);
    if (bytes >= 4) std::memcpy(&p[2], &serial, 2);
    return p;
}

std::string CodeList(int records, uint32_t claimed) {
    std::string p = Packet(0x1000, 1, 8);
    // The claimed count is written independently of the records appended below, so a test can make
    // the two disagree.
    std::memcpy(&p[4], &claimed, 4);
    for (int i = 0; i < records; ++i) {
        SSymbolInfo s = {};
        std::snprintf(s.code, sizeof s.code, "S%d", i);
        std::snprintf(s.name, sizeof s.name, "name%d", i);
        s.tradable = '1';
        s.dayLength = 60;
        p.append(reinterpret_cast<const char*>(&s), sizeof s);
    }
    return p;
}

class FrameLogicTest : public ::testing::Test {
protected:
    void SetUp() override {
        FakeLibraries::Get().Reset();
        folder = TestFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
        ctx.reset(new CPublic(folder.c_str(), FakeLoader()));
        // Keeps just the type of each request, as four hex digits: 0x8B00 is recorded as "8b00". A
        // request under two bytes would show as "0000".
        ctx->m_askData = [this](const char* bytes, unsigned length) {
            uint16_t type = 0;
            if (length >= 2) std::memcpy(&type, bytes, 2);
            char hex[8];
            std::snprintf(hex, sizeof hex, "%04x", type);
            sent.push_back(hex);
            return 0;
        };
        ctx->m_loginWnd = login.Handle();
        // Other messages also get the answer 1 but leave no entry in steps.
        login.SetHandler([this](const yavos::RecordedMessage& m) {
            if (m.msg == WM_LOGIN_PROGRESS) steps.push_back(static_cast<int>(m.wParam));
            return intptr_t(1);
        });
        CQuoteCatalog::Instance()->SetContext(ctx.get());
        logic.reset(new CFrameLogic(*ctx, host));
        logic->m_commandFolder = folder.c_str();
        // Without this registration a broadcast would have no window to reach, and Broadcasts
        // could not count it.
        ctx->RegisterWindow(group1.Handle(), WNDKIND_PRICELIST, WNDGROUP_QUOTES);
    }
    void TearDown() override {
        // The catalogue lets go of the context before it is destroyed, and logic, which was built
        // on *ctx, goes before the context too.
        CQuoteCatalog::Instance()->SetContext(nullptr);
        logic.reset();
        ctx.reset();
        SilenceCoreBoxes();
        RemoveFolder(folder);
    }
    // Hands a copy in, as Link does, and checks it came back exactly once.
    intptr_t Deliver(const std::string& bytes, intptr_t length = -1) {
        // Copies stay in buffers until the fixture ends, so two deliveries in one test never share
        // an address and the count per pointer must be exactly 1. The extra byte is left
        // uninitialised, so it is no terminator to rely on.
        buffers.emplace_back(new char[bytes.size() + 1]);
        char* p = buffers.back().get();
        std::memcpy(p, bytes.data(), bytes.size());
        // The default of -1 stands for the real size; a test can pass another length, such as 0,
        // to report something different from what the buffer holds.
        intptr_t r = logic->OnQuotePacketMessage(p, length < 0 ? static_cast<intptr_t>(bytes.size()) : length);
        EXPECT_EQ(host.freed[p], 1);
        return r;
    }
    size_t Broadcasts() {
        size_t n = 0;
        for (const auto& m : group1.Messages()) n += m.msg == WM_QUOTE_PACKET;
        return n;
    }
    std::string folder;
    std::unique_ptr<CPublic> ctx;
    RecordingHost host;
    std::unique_ptr<CFrameLogic> logic;
    yavos::RecordingWindow login, group1;
    std::vector<std::string> sent;
    std::vector<int> steps;
    std::vector<std::unique_ptr<char[]>> buffers;
};

TEST_F(FrameLogicTest, LinkStates) {
    // With a null payload the second argument is a link state instead of a byte count. State 2
    // asks the user only while no loss has been counted: with m_lossCount at 1 it goes straight to
    // "down 1". A yes adds "exit 1", and "down 1" still follows because the recording host
    // returns. State 3 links again and raises the count, and state 7 does nothing.
    struct Case {
        intptr_t state;
        int lossesBefore;
        bool yes;
        std::vector<std::string> calls;
        std::vector<std::string> sent;
    } cases[] = {
        {1, 0, false, {"up 1"}, {"8b00"}},
        {2, 0, false, {"ask 10007", "down 1"}, {}},
        {2, 0, true, {"ask 10007", "exit 1", "down 1"}, {}},
        {2, 1, true, {"down 1"}, {}},
        {3, 0, false, {"link quote", "down 1"}, {}},
        {7, 0, false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        host.calls.clear();
        sent.clear();
        host.yes = c.yes;
        // Set for each row, since the state 3 row leaves the count one higher.
        logic->m_lossCount = c.lossesBefore;
        EXPECT_EQ(logic->OnQuotePacketMessage(nullptr, c.state), 0);
        EXPECT_EQ(host.calls, c.calls);
        EXPECT_EQ(sent, c.sent);
        EXPECT_EQ(logic->m_lossCount, c.lossesBefore + (c.state == 3 ? 1 : 0));
    }
}

TEST_F(FrameLogicTest, EveryPayloadIsFreedOnceWhateverItHolds) {
    // A reported length of 0 gives -1 with no host call or broadcast, yet the buffer must still
    // come back.
    EXPECT_EQ(Deliver("abc", 0), -1);
    EXPECT_TRUE(host.calls.empty());
    EXPECT_EQ(Broadcasts(), 0u);
    EXPECT_EQ(Deliver(Packet(0x0B00, 1, 8 + 24)), 1);
    EXPECT_EQ(Deliver(std::string("\x01", 1)), 1);
    // One broadcast each for the two later packets, even the single byte that is too short to hold
    // a type.
    EXPECT_EQ(Broadcasts(), 2u);
}

TEST_F(FrameLogicTest, HistoryIsBroadcastOnlyForTheCurrentSerial) {
    // The last two serials have the top bit set and would be negative as signed 16-bit numbers, so
    // a comparison that mixes signed and unsigned would fail on them.
    for (uint16_t serial : {uint16_t(0x0005), uint16_t(0x8001), uint16_t(0xFFFF)}) {
        ctx->m_requestSerial = serial;
        ctx->m_historyPending = 1;
        size_t before = Broadcasts();
        Deliver(Packet(0x0600, serial, 20));
        EXPECT_EQ(Broadcasts(), before + 1) << serial;
        // A reply numbered one below the current request is out of date: it is freed but not
        // broadcast. For 0x8001 that is 0x8000.
        Deliver(Packet(0x0600, static_cast<uint16_t>(serial - 1), 20));
        EXPECT_EQ(Broadcasts(), before + 1) << serial;
        EXPECT_EQ(ctx->m_historyPending, 0);
    }
}

TEST_F(FrameLogicTest, RefusedQuoteLogins) {
    // The verdict is the character at offset 8, with '0' for a refusal, and the message text
    // starts at offset 13.
    std::string refused = Packet(0x8B00, 1, 13) + "no such user";
    refused[8] = '0';
    std::string unterminated = Packet(0x8B00, 1, 13) + "abc";  // no NUL: the text stops at the payload
    unterminated[8] = '0';
    // The last packet is 8 bytes long and ends before the verdict; it has to be treated as a
    // refusal as well.
    for (const std::string& p : {refused, unterminated, Packet(0x8B00, 1, 8)}) {
        host.calls.clear();
        steps.clear();
        sent.clear();
        EXPECT_EQ(Deliver(p), 0);  // freed, and the refusal answered with 0
        ASSERT_GE(host.calls.size(), 2u);
        // Counted from the end, so earlier host calls do not matter; the message must come
        // directly before the unlink.
        EXPECT_EQ(host.calls[host.calls.size() - 2].substr(0, 4), "info");
        EXPECT_EQ(host.calls.back(), "unlink quote");
        EXPECT_EQ(steps, std::vector<int>{5});
        // After a refusal neither the code list nor the code table may be requested.
        EXPECT_TRUE(sent.empty());
    }
    Deliver(refused);
    EXPECT_EQ(host.calls[host.calls.size() - 2], "info no such user");
    Deliver(unterminated);
    EXPECT_EQ(host.calls[host.calls.size() - 2], "info abc");
}

TEST_F(FrameLogicTest, AcceptedLoginThenCodeListThenReLogin) {
    FakeLibraries::Get().accessCtrl = 0x1100;
    // These are the codes CodeList generates for two records, so both symbols are known to the
    // trade library as well.
    FakeLibraries::Get().symbolCodes = {"S0", "S1"};
    std::string accepted = Packet(0x8B00, 1, 13);
    accepted[8] = '1';
    Deliver(accepted);
    // The accepted login stops at step 4 while there are no symbols; step 7 has to wait for the
    // code list.
    EXPECT_EQ(steps, std::vector<int>{4});
    EXPECT_EQ(host.calls, (std::vector<std::string>{"up 1", "show", "fund buttons", "status"}));
    EXPECT_EQ(sent, (std::vector<std::string>{"1000", "1a00"}));  // no symbols yet: no refresh, no page

    steps.clear();
    host.calls.clear();
    sent.clear();
    // The list completes the login: step 7 and the 0200 request appear now, and "relayout" is
    // expected for this first list alone.
    Deliver(CodeList(2, 2));
    EXPECT_EQ(ctx->m_symbols.size(), 2u);
    EXPECT_EQ(CInputKey::Instance()->Index().size(), 2u);
    EXPECT_EQ(steps, std::vector<int>{7});
    EXPECT_EQ(sent, std::vector<std::string>{"0200"});
    EXPECT_EQ(host.calls, (std::vector<std::string>{"up 1", "relayout"}));
    // A second code list rebuilds the index and refreshes, without a new layout.
    host.calls.clear();
    sent.clear();
    // One record after two: the index must shrink to 1, which shows that old entries are replaced
    // and not added to.
    Deliver(CodeList(1, 1));
    EXPECT_EQ(CInputKey::Instance()->Index().size(), 1u);
    EXPECT_EQ(sent, std::vector<std::string>{"0200"});
    EXPECT_EQ(host.calls, std::vector<std::string>{"up 1"});

    // Logged in again: step 7, no new code list or code table requests.
    steps.clear();
    host.calls.clear();
    sent.clear();
    Deliver(accepted);
    EXPECT_EQ(steps, std::vector<int>{7});
    EXPECT_EQ(sent, std::vector<std::string>{"0200"});
    EXPECT_EQ(host.calls, (std::vector<std::string>{"up 1", "status"}));
}

TEST_F(FrameLogicTest, CodeListCountsAreBoundedByThePayload) {
    // S2 is offered by the trade library but is not in the payload, so it must not turn up in the
    // index.
    FakeLibraries::Get().symbolCodes = {"S0", "S1", "S2"};
    // The header claims a million records while two follow. Trusting the claim would read far past
    // the buffer, so the size of the payload has to set the limit.
    Deliver(CodeList(2, 1000000));
    EXPECT_EQ(CInputKey::Instance()->Index().size(), 2u);
    EXPECT_EQ(ctx->m_symbols.size(), 2u);
}

TEST_F(FrameLogicTest, CodeTableBuildsTheCatalogueAndAsksTheFirstPage) {
    // Empty catalogue: no page request.
    sent.clear();
    RequestFirstSymbolPage();
    EXPECT_TRUE(sent.empty());
    std::string table = OneSymbolCodeTable("AG", 1);
    // The table carries type 0x1A00, the same type an accepted login requests.
    Deliver(table);
    EXPECT_EQ(steps, std::vector<int>{7});
    EXPECT_EQ(sent, std::vector<std::string>{"02a0"});
}

TEST_F(FrameLogicTest, TradeEvents) {
    // For code 0 with detail 2 the loss count decides: at 0 nothing happens, at 1 the trade
    // indicator goes down, quotes are unlinked and the login runs again, and a failed login adds
    // "exit 1". For code 1, detail 0 links the quotes and reports step 11, while 1234 gives step
    // 12 and no host call.
    struct Case {
        uintptr_t code;
        intptr_t detail;
        int losses;
        bool loginResult;
        std::vector<std::string> calls;
        std::vector<int> steps;
    } cases[] = {
        {0, 1, 0, true, {"up 3"}, {8}},
        {0, 2, 0, true, {}, {}},
        {0, 2, 1, true, {"down 3", "unlink quote", "login"}, {}},
        {0, 2, 2, false, {"down 3", "unlink quote", "login", "exit 1"}, {}},
        {0, 3, 0, true, {"down 3"}, {}},
        {1, 0, 0, true, {"link quote", "fund buttons"}, {11}},
        {1, 1234, 0, true, {}, {12}},
        {3, 9, 0, true, {"command 24579", "command 30856"}, {}},
        {4, 0, 0, true, {"exit 0"}, {}},
        {9, 0, 0, true, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.code) + "," + std::to_string(c.detail));
        host.calls.clear();
        steps.clear();
        host.loginResult = c.loginResult;
        logic->m_lossCount = c.losses;
        EXPECT_EQ(logic->OnTradeEvent(c.code, c.detail), 0);
        EXPECT_EQ(host.calls, c.calls);
        EXPECT_EQ(steps, c.steps);
    }
}

TEST_F(FrameLogicTest, RefreshAtMostOnceASecond) {
    FakeLibraries::Get().accessCtrl = 0x100;
    logic->Refresh();
    // Swallowed, because the first call armed the timer and OnRefreshTimer has not run yet. The
    // third call goes through after it, which makes two timers and two library refreshes.
    logic->Refresh();
    EXPECT_EQ(host.calls, std::vector<std::string>{"timer 1230"});
    logic->OnRefreshTimer();
    logic->Refresh();
    EXPECT_EQ(host.calls.size(), 2u);
    int refreshes = 0;
    // Picks out the library's own Refresh entries, so other recorded calls do not disturb the
    // count.
    for (const std::string& c : FakeLibraries::Get().calls) refreshes += c == "Refresh";
    EXPECT_EQ(refreshes, 2);
}

TEST_F(FrameLogicTest, NetworkLossTurnsBothIndicatorsDownOnce) {
    // The result is true just for a change from up to down. The repeated loss below returns false
    // and adds no second pair of indicator calls.
    EXPECT_FALSE(logic->OnNetworkState(true));
    EXPECT_TRUE(logic->OnNetworkState(false));
    EXPECT_FALSE(logic->OnNetworkState(false));
    EXPECT_EQ(host.calls, (std::vector<std::string>{"down 1", "down 3"}));
    EXPECT_FALSE(logic->OnNetworkState(true));
    // The network came back in between, so this loss counts as a new one.
    EXPECT_TRUE(logic->OnNetworkState(false));
}

TEST(CommandRuleTest, EnableRules) {
    // Stock view and tradable symbol are switched on for all rows, which leaves page, trade login
    // and quote link as the inputs that vary.
    auto state = [](int page, bool logged, bool online) {
        SCommandState s;
        s.currentPage = page;
        s.tradeLoggedIn = logged;
        s.quoteOnline = online;
        s.hasStockView = true;
        s.symbolTradable = true;
        return s;
    };
    // Three answers are possible here: 1, 0 and -1. Ids 24579 and 30856, the two commands trade
    // event 3 runs, follow quoteOnline in opposite directions. Id 24581 gives 1 on page 0 but 0 on
    // page 1 with the same login and link.
    struct Case {
        int id;
        SCommandState s;
        int expected;
    } cases[] = {
        {24579, state(0, false, true), 1},  {24579, state(0, false, false), 0}, {30856, state(0, false, true), 0},
        {30856, state(0, false, false), 1}, {24581, state(0, true, true), 1},   {24581, state(1, true, true), 0},
        {24585, state(0, false, true), 0},  {25089, state(2, true, true), 1},   {25090, state(2, false, true), 0},
        {25091, state(1, false, true), 1},  {25095, state(2, false, true), 0},  {30996, state(0, true, true), 0},
        {30996, state(3, true, true), 1},   {30981, state(0, false, false), 1}, {26400, state(0, true, true), -1},
    };
    for (const Case& c : cases) EXPECT_EQ(CommandEnableRule(c.id, c.s), c.expected) << c.id;

    // Same page, login and link as the row where 24581 gave 1; taking away the stock view alone
    // turns the answer into -1.
    SCommandState noView = state(0, true, true);
    noView.hasStockView = false;
    EXPECT_EQ(CommandEnableRule(24581, noView), -1);
    SCommandState chart = state(0, true, true);
    chart.hasChartPane = true;
    chart.chartPaneState = 0;
    EXPECT_EQ(CommandEnableRule(26448, chart), 0);
}

TEST(CommandRuleTest, FundSigningFollowsTradesStatus) {
    // sign is the answer for id 25097 and cancel the one for 25104; no row expects both. With an
    // empty status the result decides: 0 enables signing, 1 enables cancelling. "G1", "4" and "C"
    // disable both, "9" still leaves signing enabled, and the row without a trade login expects 0
    // twice.
    struct Case {
        const char* status;
        int result;
        bool logged;
        int sign, cancel;
    } cases[] = {{"", 0, true, 1, 0}, {"", 1, true, 0, 1}, {"G1", 0, true, 0, 0}, {"4", 1, true, 0, 0},
                 {"C", 0, true, 0, 0}, {"X", 0, false, 0, 0}, {"9", 0, true, 1, 0}};
    for (const Case& c : cases) {
        SCommandState s;
        s.tradeLoggedIn = c.logged;
        std::strncpy(s.fundSign, c.status, sizeof s.fundSign);
        s.fundSignResult = c.result;
        EXPECT_EQ(CommandEnableRule(25097, s), c.sign) << c.status;
        EXPECT_EQ(CommandEnableRule(25104, s), c.cancel) << c.status;
    }
}

}  // namespace
