// The hub: where each code goes, failures shown once, the fund application texts as a table
// over sign status, operation and state, the bank pages' safe addresses, tabs and menu commands.
#include "mmhub.h"

#include <gtest/gtest.h>

#include "safebrowser.h"
#include "sessionhelpers.h"
#include "tradenotify.h"
#include "tradesession.h"

using namespace trade;

namespace {

// Stands in for the panel. Actions are written to log as short texts in call order, so a test
// compares one vector to check both what happened and when; the queries answer from the public
// fields and leave no entry.
struct FakeTarget : IMmHubTarget {
    std::vector<std::string> log;
    // Page numbers in tab order, the same six that InitialMmTabs(true) gives. Position and page
    // differ from index 3 on, where page 4 sits.
    std::vector<int> tabs{0, 1, 2, 4, 7, 8};
    bool visible = true, awaits = false, answerYes = false;
    int tab = 3;
    bool PostToPage(MM_PAGE page, unsigned msg, uintptr_t wParam) override {
        log.push_back("post " + std::to_string(page) + " " + std::to_string(msg) + " " + std::to_string(wParam));
        return true;
    }
    int CurrentTab() const override { return tab; }
    void RefreshSummary() override { log.push_back("summary"); }
    bool PanelVisible() const override { return visible; }
    bool TicketAwaits(yavos::WindowHandle) override { return awaits; }
    void PostToWindow(yavos::WindowHandle, unsigned msg) override { log.push_back("ticket " + std::to_string(msg)); }
    void ShowBox(const std::string& text, const std::string& caption) override {
        log.push_back("box " + text + " | " + caption);
    }
    bool AskYesNo(const std::string& text, const std::string& caption) override {
        log.push_back("ask " + text + " | " + caption);
        return answerYes;
    }
    void OpenAddress(const std::string& address) override { log.push_back("open " + address); }
    void ShowBulletin(const std::string& text) override { log.push_back("bulletin " + text); }
    void OpenMoneyInOut(int mode, const std::string& amount) override {
        log.push_back("money " + std::to_string(mode) + " " + amount);
    }
    void OpenSign(int mode) override { log.push_back("sign " + std::to_string(mode)); }
    std::vector<int> TabPages() const override { return tabs; }
    void InsertTab(int position, int textId, int page) override {
        // The list really changes, so a second dispatch sees through TabPages what the first one
        // inserted.
        tabs.insert(tabs.begin() + position, page);
        log.push_back("tab " + std::to_string(position) + " " + std::to_string(textId));
    }
    void SelectPage(int page) override { log.push_back("select " + std::to_string(page)); }
};

// Short texts that can be recognised inside a composed message. C1 and C2 are the two captions, so
// an expected entry ending in "| C1" also proves which caption id was used.
CTradeTextMap Texts() {
    CTradeTextMap t;
    const std::pair<int, const char*> all[] = {{1176, "C1"}, {2038, "C2"}, {1218, "申请"}, {1016, "序号"},
                                               {1001, "号"}, {1219, "成功"}, {1262, "稍候"}, {1234, "处理中"},
                                               {1189, "金额"}, {1233, "请付款"}, {1243, "已签约"}, {1244, "未签约"}};
    for (const auto& p : all) t.Set(p.first, p.second);
    return t;
}

// The session is a singleton shared by all tests of the program, so it is reset before and after
// each one. The target and texts need no reset, because GoogleTest builds a new fixture per test.
struct MmHub : ::testing::Test {
    CTradeSession& s = *CTradeSession::Instance();
    FakeTarget t;
    CTradeTextMap texts = Texts();
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    void Reset() {
        s.UpdateTexts([](SSessionTexts& x) { x = SSessionTexts(); });
        s.moneyApplyResult.Reset();
        s.SetOrderTicketWnd(nullptr);
        // A mask that doesn't count as market-maker only; the tab test switches to "1" for that.
        s.SetAccessMask("12");
    }
    // Stores a result record as the dispatcher will find it. The tests vary serial, operation,
    // state and reason; the fixed fields turn up in the expected texts, such as B7 after the
    // serial, 500.00 as the amount and CK9 as the checkcode value.
    void Result(const char* serial, const char* op, const char* state, const char* reason = "原因") {
        COutMoneyInOutApplyRes r;
        r.col[0] = serial;
        r.col[1] = "B7";
        r.col[2] = op;
        r.col[3] = "500.00";
        r.col[4] = state;
        r.col[5] = "客户";
        r.col[6] = "CK9";
        r.col[7] = reason;
        s.moneyApplyResult.Set(r);
    }
    // Sets the account side of a case. Every field is written on each call, so nothing is left
    // over from the previous row of a table; fundSign falls back to empty.
    void Status(const char* sign, const char* fundSign = "") {
        s.UpdateTexts([&](SSessionTexts& x) {
            x.signStatus = sign;
            x.fundSignStatus = fundSign;
            // Ends in "/" because the page name or the query is appended to it directly.
            x.signBankText = "https://bank.example/pay/";
            x.userId = "10001";
            x.accountName = "甲 乙";
            x.fundSignCode = "AL&1";
            // The '&' in the code above must arrive as "AL%261", or the bank would read a second
            // query value.
            x.fundSignBank = "B01";
            x.accountType = "2";  // tag 9096 of the login reply
        });
    }
};

}  // namespace

TEST_F(MmHub, CodesReachTheirPagesInOrder) {
    // The summary is refreshed before any page is told. Pages 0 and 1 receive the current tab, 3
    // in the fake, as wParam, while pages 2 and 7 receive 0.
    DispatchMmResponse(t, s, texts, WM_PAGE_SUCCESS, nullptr);
    EXPECT_EQ(t.log, (std::vector<std::string>{"summary", "post 0 1129 3", "post 1 1129 3", "post 2 1135 0",
                                              "post 7 1129 0"}));
    t.log.clear();
    DispatchMmResponse(t, s, texts, WM_CLEAR_LISTS, nullptr);
    // All ten pages are emptied, including 3, 5, 6 and 9, which have no tab in the fake's list.
    EXPECT_EQ(t.log, (std::vector<std::string>{"post 0 1169 0", "post 1 1169 0", "post 2 1169 0", "post 8 1169 0",
                                              "post 4 1169 0", "post 5 1169 0", "post 3 1169 0", "post 6 1169 0",
                                              "post 7 1169 0", "post 9 1169 0"}));
    t.log.clear();
    // A bulletin's text copy is freed here; the dialog shows the session's text.
    s.UpdateTexts([](SSessionTexts& x) { x.bulletinText = "公告正文"; });
    DispatchMmResponse(t, s, texts, WM_BULLETIN_CONTENT, CopyHeapText("copy"));
    DispatchMmResponse(t, s, texts, WM_BULLETIN_CONTENT, nullptr);
    // A code that leads to no action here; the heap copy is handed over with the message and the
    // test doesn't free it.
    DispatchMmResponse(t, s, texts, 1150, CopyHeapText("ignored"));
    EXPECT_EQ(t.log, (std::vector<std::string>{"bulletin 公告正文", "bulletin 公告正文"}));
    t.log.clear();
    // A tiny balance must reach the money dialog as plain "0.00", not in exponent form.
    s.UpdateTexts([](SSessionTexts& x) { x.accountInfoText = "1e-12"; });
    DispatchMmResponse(t, s, texts, WM_ACCOUNT_INFO, nullptr);
    EXPECT_EQ(t.log, (std::vector<std::string>{"money 0 0.00"}));
}

TEST_F(MmHub, FailureIsShownOnceByWhoeverAwaitsIt) {
    int dummy;
    // Any non-null value will do as the ticket's window, as the fake ignores the handle it is
    // given.
    const auto ticket = reinterpret_cast<yavos::WindowHandle>(&dummy);
    // The last column tells whether the session's error is gone afterwards. It stays when the
    // ticket is notified, because only a message code is posted and the text has to be fetched
    // from the session, and it stays when nobody could show it.
    struct Case { bool ticketSet, awaits, visible; const char* shown; bool cleared; } cases[] = {
        {true, true, true, "ticket 1141", false},     // the waiting ticket shows it
        {true, false, true, "box 拒绝 | C1", true},   // the docked ticket awaits nothing: the panel shows it
        {false, false, true, "box 拒绝 | C1", true},
        {false, false, false, nullptr, false},        // hidden panel: kept for later
    };
    for (const Case& c : cases) {
        t.log.clear();
        s.SetLastError("拒绝");
        s.SetOrderTicketWnd(c.ticketSet ? ticket : nullptr);
        t.awaits = c.awaits;
        t.visible = c.visible;
        DispatchMmResponse(t, s, texts, WM_PAGE_FAILURE, nullptr);
        if (c.shown) EXPECT_EQ(t.log, std::vector<std::string>{c.shown});
        else EXPECT_TRUE(t.log.empty());
        EXPECT_EQ(s.LastError().empty(), c.cleared);
    }
}

TEST_F(MmHub, MarketMakerOnlyRestoresTheTabsOnce) {
    DispatchMmResponse(t, s, texts, NC_MM_ONLY, nullptr);
    EXPECT_TRUE(t.log.empty());  // not a market-maker-only account
    // Mask "1" reads back as 0x1000, the value that marks a market-maker-only account.
    s.SetAccessMask("1");
    ASSERT_EQ(s.GetAccessMask(), 0x1000);
    DispatchMmResponse(t, s, texts, NC_MM_ONLY, nullptr);
    DispatchMmResponse(t, s, texts, NC_MM_ONLY, nullptr);
    // Insertion runs in ascending order, so each position is already final: {0,1,2,4,7,8} takes
    // page 3 at 3, page 5 at 5 and page 6 at 6. The second dispatch finds them present and adds
    // nothing.
    EXPECT_EQ(t.log, (std::vector<std::string>{"tab 3 1212", "tab 5 1214", "tab 6 1215"}));
    EXPECT_EQ(t.tabs, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST_F(MmHub, MoneyApplyResultTexts) {
    // Sign status picks the wording first. Under "1" a serial of "0" means an error; under "6" the
    // operation and then the state decide. Operations "5" and "6" with an unlisted state such as
    // "7" still show the numbers with no leading text, whereas operation "2" with state "9" shows
    // nothing. A null box means silence.
    struct Case { const char* sign; const char* serial; const char* op; const char* state; const char* box; bool asks; } cases[] = {
        {"1", "12", "1", "0", "box 申请（序号:12 号:B7）,成功！ | C1", true},
        {"1", "0", "1", "0", "box 出入金申请错误:原因 | C1", false},
        {"6", "12", "", "0", nullptr, false},
        {"6", "12", "2", "2", "box 你提交的申请被拒绝:原因 | C1", false},
        {"6", "12", "1", "0", "box 申请（序号:12 号:B7）,成功！\r\n稍候 | C1", true},
        {"6", "12", "1", "3", "box 处理中（序号:12 号:B7) | C2", false},
        {"6", "12", "2", "9", nullptr, false},
        {"6", "12", "5", "1", "box 操作成功（序号:12 号:B7) | C2", false},
        {"6", "12", "6", "2", "box 操作失败（序号:12 号:B7) | C2", false},
        {"6", "12", "5", "3", "box 处理中（序号:12 号:B7) | C2", false},
        {"6", "12", "5", "7", "box （序号:12 号:B7) | C2", false},
        {"6", "12", "3", "1", nullptr, false},
    };
    for (const Case& c : cases) {
        t.log.clear();
        Status(c.sign);
        Result(c.serial, c.op, c.state);
        DispatchMmResponse(t, s, texts, WM_MONEY_APPLY_RESULT, nullptr);
        if (c.box) EXPECT_EQ(t.log, std::vector<std::string>{c.box}) << c.sign << c.op << c.state;
        else EXPECT_TRUE(t.log.empty()) << c.sign << c.op << c.state;
    }
}

TEST_F(MmHub, MoneyApplyPushTextsAndBankPages) {
    // State "3" is the payment step: sign "6" asks first and opens the bank page only on yes, sign
    // "7" opens it without asking, and sign "B" does nothing. States "1" and "2" only inform. "31"
    // must stay silent although it begins with "3".
    struct Case { const char* sign; const char* op; const char* state; bool yes; std::vector<std::string> log; } cases[] = {
        {"6", "", "1", false, {"box 出入金审核通知错误:原因 | C1"}},
        {"6", "2", "3", true, {"ask 申请（序号:12 号:B7 金额:500.00,请付款！ | C2",
                               "open https://bank.example/pay/OrderApplyReq.aspx?OrderType=B&CustName=%BC%D7%20%D2%D2&"
                               "Customer=%BF%CD%BB%A7&Accountalias=10001&ExchserialNumber=12&AccountType=2"}},
        // Answered no: steps 3 and 4 show nothing for operation "2".
        {"6", "2", "3", false, {"ask 申请（序号:12 号:B7 金额:500.00,请付款！ | C2"}},
        {"7", "1", "3", false, {"open https://bank.example/pay/accountalias=AL%261&accounttype=2&paytype=1&paybank=B01&"
                                "exchserialnumber=12&checkcode=CK9"}},
        {"B", "2", "3", false, {}},
        {"7", "1", "1", false, {"box 资金申请已处理（序号:12 号:B7 入金金额:500.00！ | C2"}},
        {"6", "1", "2", false, {"box 资金申请已被拒绝:原因（序号:12 号:B7 入金金额:500.00！ | C2"}},
        {"6", "1", "31", false, {}},
    };
    for (const Case& c : cases) {
        t.log.clear();
        t.answerYes = c.yes;
        // The sign status also selects the form of the address: "6" leads to the
        // OrderApplyReq.aspx page with the user id as Accountalias, "7" to a bare query with the
        // fund sign code in that role.
        Status(c.sign);
        Result("12", c.op, c.state);
        DispatchMmResponse(t, s, texts, WM_MONEY_APPLY_PUSHED, nullptr);
        EXPECT_EQ(t.log, c.log) << c.sign << c.op << c.state;
    }
}

TEST(MmSafeBrowser, OnlyWebAddressesOpen) {
    std::vector<std::string> opened;
    // The recorder holds a reference to the local vector, so the old launcher must be put back
    // before the test returns. The checks are EXPECT, not ASSERT, so that a failing one doesn't
    // skip that step.
    BrowserLauncher old = SetBrowserLauncher([&](const std::string& a) { opened.push_back(a); });
    struct Case { const char* address; bool ok; } cases[] = {
        {"https://bank.example/x?a=1", true}, {"HTTP://bank.example/", true}, {"file:///c:/x.exe", false},
        {"C:\\Windows\\calc.exe", false},     {"https://", false},           {"http:///x", false},
        {"https://bank.example/a b", false},  {"javascript:alert(1)", false}, {"https://x/\"y", false},
    };
    for (const Case& c : cases) EXPECT_EQ(OpenInBrowser(c.address), c.ok) << c.address;
    EXPECT_EQ(opened, (std::vector<std::string>{"https://bank.example/x?a=1", "HTTP://bank.example/"}));
    SetBrowserLauncher(old);
    // The expected %BC%D7 is the GBK form of the character, so this source must be compiled with
    // GBK string literals; UTF-8 would give %E7%94%B2.
    EXPECT_EQ(PercentEncode("a&b=c/d 甲-._~"), "a%26b%3Dc%2Fd%20%BC%D7-._~");
}

TEST_F(MmHub, TabsPagesAndMenuCommands) {
    EXPECT_EQ(FindTabByPage({0, 1, 2, 4, 7, 8}, 4), 3);  // the symbol list sits at position 3
    // A page without a tab yields 0, the first tab, not an error value.
    EXPECT_EQ(FindTabByPage({0, 1, 2, 4, 7, 8}, 5), 0);
    std::vector<int> pages;
    for (const SMmTab& tab : InitialMmTabs(true)) pages.push_back(tab.page);
    EXPECT_EQ(pages, (std::vector<int>{0, 1, 2, 4, 7, 8}));
    EXPECT_EQ(InitialMmTabs(false).size(), 9u);

    // The flags are shared by the calls below, so their order matters: the first call, made with
    // false, must not use up the single bulletin request that the second one expects. Page 3 asks
    // again each time, and page 0 has no request.
    SMmPageFlags f;
    EXPECT_EQ(PageDataRequest(5, false, f), 0);
    EXPECT_EQ(PageDataRequest(5, true, f), 2051);
    EXPECT_EQ(PageDataRequest(5, true, f), 0);  // bulletins once per panel
    EXPECT_EQ(PageDataRequest(3, true, f), 2007);
    EXPECT_EQ(PageDataRequest(3, true, f), 2007);
    EXPECT_EQ(PageDataRequest(6, true, f), 2019);
    EXPECT_EQ(PageDataRequest(0, true, f), 0);

    // With fund sign "0", command 25090 is refused for sign "7" but opens the money dialog for
    // sign "6". The entry "money 1 " ends in a blank because the amount is empty. 25097 signs only
    // an unsigned account, and 25104 is its reverse, refusing the unsigned one. The select entries
    // hold page numbers, not tab positions.
    struct Case { const char* sign; const char* fundSign; int command; const char* want; } cases[] = {
        {"7", "0", 25089, "box 未签约 | C1"}, {"7", "0", 25090, "box 未签约 | C1"}, {"6", "0", 25090, "money 1 "},
        {"7", "1", 25090, "money 1 "},        {"6", "1", 25097, "box 已签约 | C1"}, {"7", "0", 25097, "sign 1"},
        {"B", "1", 25104, "sign 0"},          {"6", "0", 25104, "box 未签约 | C1"}, {"6", "0", 25095, "select 4"},
        {"6", "0", 25091, "select 0"},        {"6", "0", 25093, "select 1"},        {"6", "0", 25092, nullptr},
    };
    for (const Case& c : cases) {
        t.log.clear();
        Status(c.sign, c.fundSign);
        RunMmMenuCommand(t, s, texts, c.command);
        if (c.want) EXPECT_EQ(t.log, std::vector<std::string>{c.want}) << c.command;
        else EXPECT_TRUE(t.log.empty());
    }
}
