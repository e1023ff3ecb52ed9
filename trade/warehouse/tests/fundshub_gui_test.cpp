// The funds hub, the password page and the bulletin content against the venue's trade server,
// logged in through the link control: the queries tab changes send, the pages the venue's
// answers fill, the password changes that reach the venue, and the bulletin text the browser
// control is handed.
#include "declarecontentdlg.h"
#include "dlgmodifypw.h"
#include "fundinfodlg.h"
#include "fundmessages.h"
#include "fundshub.h"
#include "hostattributes.h"
#include "loginflow.h"
#include "passwordchange.h"
#include "sessionhelpers.h"
#include "skinattribute.h"
#include "trade_server.h"
#include "tradelink.h"
#include "tradenotify.h"
#include "tradesession.h"
#include "tradetexttable.h"
#include "fundtestlink.h"
#include "ui_gui_support.h"
#include "yav_gui_test.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

using namespace trade;

namespace {

// PrepareTrade writes these bytes unchanged to language.dat, where the text table loads them as
// key=text lines under [TRADE]. The dialog caption expected in the content test, 公告信息, is the same
// text as entry 2012, so the two have to change together.
const char kLanguage[] =
    "[TRADE]\r\n1=确定\r\n2=取消\r\n1001=发布时间\r\n1013=备注\r\n1054=入金\r\n1055=出金\r\n1124=类型\r\n"
    "1126=金额\r\n1127=申请时间\r\n1128=银行处理时间\r\n1129=状态\r\n1130=已成功\r\n1183=发布者\r\n1184=状态\r\n"
    "1185=标题\r\n1186=已读\r\n1187=未读\r\n2012=公告信息\r\n";

// The market-maker panel as far as bulletins go: a bulletin's text opens the content dialog
// while opening is on (the bulletin page asks for unread texts on its own as it fills).
class CMmPanelStandIn : public CRecordingParent {
public:
    // Set only around the dialog run in the content test. Were it on elsewhere, a text the
    // bulletin page asked for by itself would open a dialog that the running test does not expect
    // or close.
    bool open = false;
    // Raised after OpenBulletinContent returns, so it counts finished dialogs rather than texts
    // received; texts that arrive while open is false do not count.
    int contents = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_TRADE_RESPONSE) {
            // The receiver owns the heap text in lParam, so it is freed for every response code,
            // including those ignored here. The base class is then skipped, since it would be
            // handed a pointer already freed.
            FreeHeapText(reinterpret_cast<char*>(lParam));
            if (wParam == WM_BULLETIN_CONTENT && open) {
                // Only the parent window is passed: the dialog cannot take its text from lParam,
                // which is gone by now.
                OpenBulletinContent(this);
                ++contents;
            }
            return 1;
        }
        return CRecordingParent::WindowProc(message, wParam, lParam);
    }
};

// SetCurSel does not raise TCN_SELCHANGE, so the notification a user's click would cause is built
// by hand. SendMessage returns after the hub has handled it, so a caller can wait for the
// resulting query straight away.
void SelectTab(CDlgFundInfo& hub, int index) {
    hub.tab.SetCurSel(index);
    NMHDR n = {};
    n.hwndFrom = hub.tab.GetSafeHwnd();
    n.idFrom = CDlgFundInfo::IDC_TAB;
    n.code = TCN_SELCHANGE;
    hub.SendMessage(WM_NOTIFY, CDlgFundInfo::IDC_TAB, reinterpret_cast<LPARAM>(&n));
}

// An absent tag reads as an empty string, so an expectation on it fails with a readable difference
// instead of dereferencing end().
std::string Field(const venue::STradeRequest& r, int tag) {
    auto it = r.fields.find(tag);
    return it == r.fields.end() ? std::string() : it->second;
}

}  // namespace

// The tests share one server, session, link and hub, and leave their changes behind. Requests pile
// up on the server, so each test takes a count first and expects that count plus its own. The
// password test has to stay last: it leaves new digests on the server and the link down, and a
// test after it would need a login of its own.
class FundsHub : public ::testing::Test {
protected:
    static venue::CVenueTradeServer* server;
    static CTradeLinkControl* link;
    static CMmPanelStandIn* mm;
    static CRecordingParent* host;
    static CDlgFundInfo* hub;
    // Static because the session is given the addresses of these variables. Only the first gets a
    // window; the other two stay null and are registered all the same.
    static HWND panels[3];
    static std::string folder;
    // NewLink's callback holds a reference to this vector, so it has to outlive the link.
    static std::vector<std::string> hostTexts;

    static void SetUpTestSuite() {
        folder = fundtest::PrepareTrade("fundshub", kLanguage);

        server = new venue::CVenueTradeServer(50);
        venue::STradeAccount account;
        // The server holds digests only. These two plain texts are what the password test later
        // types as the current trade and fund passwords.
        account.passwordDigest = Sha1Hex("pw");
        account.fundPasswordDigest = Sha1Hex("111111");
        server->SetAccount(account);
        // B2 is one second newer than B1. The bulletin pushed later, B3, carries t + 100, which
        // makes it the newest of the three and explains why it is expected in row 0.
        const long t = 1765960200;
        server->SetBulletins({{"B2", "交割通知", t + 2, "交易所", "0",
                               "<p onclick=\"x()\">交割<script>alert(1)</script><img src=\"http://evil.example/a.png\" "
                               "alt=\"图\"></p>"},
                              {"B1", "休市通知", t + 1, "交易所", "1", ""}});
        server->SetMoneyApplies({{"7001", "1", "100", "2026-12-15 09:00:00", "", "1", ""},
                                 {"7002", "2", "50", "2026-12-16 09:00:00", "", "0", ""}});
        server->StartServer();

        mm = new CMmPanelStandIn;
        mm->CreateTopLevel("做市商", 400, 300);
        host = new CRecordingParent;
        host->CreateTopLevel("资金", 900, 360);
        hub = new CDlgFundInfo;
        panels[0] = mm->GetSafeHwnd();
        CTradeSession* session = CTradeSession::Instance();
        for (HWND& h : panels) session->RegisterWindow(reinterpret_cast<const yavos::WindowHandle*>(&h));
        // The address of m_hWnd is registered while the handle is still null; the hub's window
        // comes into being only when the first test calls Create.
        session->RegisterWindow(reinterpret_cast<const yavos::WindowHandle*>(&hub->m_hWnd));

        link = fundtest::NewLink(hostTexts);
        Login(Sha1Hex("pw"));
        // The password page knows nothing of the link: its changes go out through this sender,
        // which reads the static link at the time of the call.
        SetPasswordChangeSender(
            [](const SPasswordChange& c) { return link->ChangePassword(c.kind, c.oldDigest, c.newDigest); });
    }

    static bool Login(const std::string& digest) {
        return fundtest::Login(*link, *server, mm->GetSafeHwnd(), folder, digest);
    }

    // The order matters. The sender goes first because it dereferences link, then the link, while
    // the windows and the server it talks to still exist, and the server last. The hub's handle is
    // tested because its window exists only if the tab test ran, which a test filter can prevent.
    static void TearDownTestSuite() {
        SetPasswordChangeSender(nullptr);
        if (link) link->UnLink();
        delete link;
        if (hub && hub->GetSafeHwnd()) hub->DestroyWindow();
        delete hub;
        for (CRecordingParent* w : {static_cast<CRecordingParent*>(mm), host})
            if (w) w->DestroyWindow();
        delete mm;
        delete host;
        if (server) server->StopServer();
        delete server;
    }
};

venue::CVenueTradeServer* FundsHub::server = nullptr;
CTradeLinkControl* FundsHub::link = nullptr;
CMmPanelStandIn* FundsHub::mm = nullptr;
CRecordingParent* FundsHub::host = nullptr;
CDlgFundInfo* FundsHub::hub = nullptr;
HWND FundsHub::panels[3] = {};
std::string FundsHub::folder;
std::vector<std::string> FundsHub::hostTexts;

TEST_F(FundsHub, TabsAskTheVenueAndEachPageFills) {
    ASSERT_TRUE(CTradeSession::Instance()->IsLinkUsable());
    // Taken before Create, because bringing up the hub already sends the first 2019 query.
    const int lists = server->CountType("2019"), logs = server->CountType("2007");
    ASSERT_TRUE(hub->Create(CDlgFundInfo::IDD, host));
    hub->MoveWindow(0, 0, 880, 320);
    hub->ShowWindow(SW_SHOW);
    host->ShowWindow(SW_SHOW);
    // Two waits are needed: this one sees the request arrive at the server, the next pumps
    // messages until the answer has filled the list.
    ASSERT_TRUE(server->WaitForCount("2019", lists + 1, 5000));
    ASSERT_TRUE(yavgui::PumpUntil([] { return hub->moneyPage.list.GetItemCount() == 2; }, 5000));
    EXPECT_TRUE(hub->moneyPage.IsWindowVisible());
    EXPECT_FALSE(hub->logPage.IsWindowVisible());
    EXPECT_EQ(hub->moneyPage.GetParent()->GetSafeHwnd(), hub->tab.GetSafeHwnd());
    // The pages fill the tab control less the tab strip.
    CRect inside, page;
    hub->tab.GetClientRect(&inside);
    hub->moneyPage.GetWindowRect(&page);
    // GetWindowRect gives screen coordinates, so they are brought into the tab's client area
    // before the margins are compared. The margins 2, 3, 3 and 25 are those FundsHubPageRect is
    // tested for.
    hub->tab.ScreenToClient(&page);
    EXPECT_EQ(page.left, inside.left + 2);
    EXPECT_EQ(page.top, inside.top + 3);
    EXPECT_EQ(page.right, inside.right - 3);
    EXPECT_EQ(page.bottom, inside.bottom - 25);
    yavgui::SaveScreenshot(*host, "funds_hub_applications");

    // The fund flow only while its tab is in front.
    const int beforeRefresh = server->CountType("2007");
    // Sent with the applications tab in front, so it is to cause no query. Of the three actions
    // here two count: the tab change and the second refresh.
    hub->SendMessage(WM_REFRESH_FUND_FLOW, 0, 0);
    SelectTab(*hub, FUNDS_TAB_FUND_LOG);
    ASSERT_TRUE(server->WaitForCount("2007", beforeRefresh + 1, 5000));
    hub->SendMessage(WM_REFRESH_FUND_FLOW, 0, 0);
    ASSERT_TRUE(server->WaitForCount("2007", beforeRefresh + 2, 5000));
    EXPECT_GT(server->CountType("2007"), logs);
    ASSERT_TRUE(yavgui::PumpUntil([] { return hub->logPage.list.GetItemCount() > 0; }, 5000));
    yavgui::SaveScreenshot(*host, "funds_hub_fund_flow");

    // Bulletin titles once in the hub's life.
    const int titles = server->CountType("2051");
    SelectTab(*hub, FUNDS_TAB_BULLETINS);
    ASSERT_TRUE(server->WaitForCount("2051", titles + 1, 5000));
    ASSERT_TRUE(yavgui::PumpUntil([] { return hub->bulletinPage.list.GetItemCount() == 2; }, 5000));
    SelectTab(*hub, FUNDS_TAB_MONEY_LIST);
    SelectTab(*hub, FUNDS_TAB_BULLETINS);
    hub->ShowWindow(SW_HIDE);
    hub->ShowWindow(SW_SHOW);
    // Gives a stray request time to reach the server, as the next check is for an exact count and
    // could otherwise pass too early.
    yavgui::Pump(100);
    EXPECT_EQ(server->CountType("2051"), titles + 1);
    yavgui::SaveScreenshot(*host, "funds_hub_bulletins");

    // A title the venue pushes reaches the session's list and the page; its unread text is
    // asked for as the page fills.
    const int contents = server->CountType("2053");
    server->PushBulletin({"B3", "休市通知", 1765960300, "交易所", "0", "<p>休市</p>"});
    ASSERT_TRUE(yavgui::PumpUntil([] { return hub->bulletinPage.list.GetItemCount() == 3; }, 5000))
        << hub->bulletinPage.list.GetItemCount();
    EXPECT_EQ(hub->bulletinPage.list.GetItemText(0, 0), CString("B3"));
    EXPECT_TRUE(server->WaitForCount("2053", contents + 1, 5000));

    // A code the hub does not forward changes nothing; logout empties every page.
    char* text = CopyHeapText("x");
    hub->SendMessage(WM_TRADE_RESPONSE, 1129, reinterpret_cast<LPARAM>(text));
    CTradeSession::Instance()->LogoutCleanup();
    ASSERT_TRUE(yavgui::PumpUntil(
        [] {
            return hub->moneyPage.list.GetItemCount() == 0 && hub->logPage.list.GetItemCount() == 0 &&
                   hub->bulletinPage.list.GetItemCount() == 0;
        },
        5000));
}

TEST_F(FundsHub, BulletinContentReachesTheControlSanitised) {
    ASSERT_TRUE(CTradeSession::Instance()->IsLinkUsable());
    std::string caption, html;
    const int opened = mm->contents;
    mm->open = true;
    ASSERT_TRUE(yavgui::RunWithDialog(
        [&] {
            // The answer makes the panel open its dialog inside this pump, so the pump returns
            // only after the second callback has closed the dialog and contents has gone up.
            QueryBulletinContent(*CTradeSession::Instance(), "B2");
            yavgui::PumpUntil([&] { return mm->contents > opened; }, 10000);
        },
        [&](CWnd& d) {
            caption = yavgui::TextOf(d.GetSafeHwnd());
            // Copied out now, since the dialog object belongs to the code that opened it and
            // cannot be read once it has closed.
            html = static_cast<const char*>(static_cast<CDeclareContentDlg&>(d).html.m_html);
            yavgui::SaveScreenshot(d, "bulletin_content");
            // Posted rather than sent, so the callback is finished before the dialog starts to
            // close.
            d.PostMessage(WM_COMMAND, IDCANCEL, 0);
        }));
    mm->open = false;
    EXPECT_EQ(caption, "公告信息");
    EXPECT_NE(html.find("交割"), std::string::npos);
    // The image goes but its alt text stays in its place, so 图 survives while the address beside
    // it does not.
    EXPECT_NE(html.find("图"), std::string::npos);
    for (const char* gone : {"<script", "alert", "onclick", "<img", "evil.example"})
        EXPECT_EQ(html.find(gone), std::string::npos) << gone;

    CDeclareContentDlg empty(mm);
    ASSERT_NE(yavgui::RunModal(empty, [&](CDialog& d) {
        caption = yavgui::TextOf(d.GetSafeHwnd());
        html = static_cast<const char*>(empty.html.m_html);
        d.EndDialog(IDCANCEL);
    }), -2);
    EXPECT_EQ(caption, "公告信息");
    EXPECT_EQ(html, "");
}

TEST_F(FundsHub, PasswordPageRefusesChecksAndChangesBothPasswords) {
    ASSERT_TRUE(CTradeSession::Instance()->IsLinkUsable());
    CDlgModifyPW page;
    ASSERT_TRUE(page.Create(CDlgModifyPW::IDD, host));
    page.MoveWindow(0, 0, 600, 300);
    page.ShowWindow(SW_SHOW);
    host->ShowWindow(SW_SHOW);
    // Has to exist before the first click, or a refusal's message box would stop the test. It
    // keeps the boxes in order, which the indexes at the end rely on.
    yavgui::MessageBoxAnswerer boxes;
    auto fill = [&](const char* current, const char* fresh, const char* repeat) {
        yavgui::SetText(page, CDlgModifyPW::IDC_CURRENT, current);
        yavgui::SetText(page, CDlgModifyPW::IDC_NEW, fresh);
        yavgui::SetText(page, CDlgModifyPW::IDC_REPEAT, repeat);
        yavgui::Click(page, CDlgModifyPW::IDC_CONFIRM);
    };
    EXPECT_EQ(yavgui::TextOf(page, CDlgModifyPW::IDC_NEW_LABEL), "新交易密码:");
    // Five characters, one short of six: box 0. The next pair is long enough but differs in its
    // last character: box 1. Neither may reach the server.
    fill("pw", "12345", "12345");
    fill("pw", "abcdef1", "abcdef2");
    EXPECT_EQ(yavgui::TextOf(page, CDlgModifyPW::IDC_NEW), "abcdef1");  // a refusal keeps the edits
    page.UpdateWindow();
    yavgui::SaveScreenshot(*host, "password_page_trade");

    // A trade password change: both digests reach the venue; its answer makes the new digest
    // the login's, and a new login with it is accepted.
    const int changes = server->CountType("1003");
    // The blanks around the new password are trimmed before it is compared and hashed, so it
    // matches the repeat and the digest sent is that of newpass1.
    fill("pw", " newpass1 ", "newpass1");
    ASSERT_TRUE(server->WaitForCount("1003", changes + 1, 5000));
    venue::STradeRequest r = server->LastOfType("1003");
    EXPECT_EQ(Field(r, 8131), "0");
    EXPECT_EQ(Field(r, 91), Sha1Hex("pw"));
    EXPECT_EQ(Field(r, 9107), Sha1Hex("newpass1"));
    EXPECT_EQ(yavgui::TextOf(page, CDlgModifyPW::IDC_NEW), "");
    ASSERT_TRUE(yavgui::PumpUntil([] { return CTradeSession::Instance()->Texts().loginHash == Sha1Hex("newpass1"); },
                                  5000));
    link->UnLink();
    ASSERT_TRUE(Login(Sha1Hex("newpass1")));

    // The fund password: digits only, six of them, kind 3.
    yavgui::SelectCombo(page, CDlgModifyPW::IDC_TYPE, 1);
    EXPECT_EQ(yavgui::TextOf(page, CDlgModifyPW::IDC_CURRENT_LABEL), "当前资金密码:");
    EXPECT_TRUE(::GetWindowLongA(yavgui::Item(page, CDlgModifyPW::IDC_NEW), GWL_STYLE) & ES_NUMBER);
    EXPECT_TRUE(::GetWindowLongA(yavgui::Item(page, CDlgModifyPW::IDC_REPEAT), GWL_STYLE) & ES_NUMBER);
    // The current password keeps accepting letters; only the new one and its repeat are held to
    // digits.
    EXPECT_FALSE(::GetWindowLongA(yavgui::Item(page, CDlgModifyPW::IDC_CURRENT), GWL_STYLE) & ES_NUMBER);
    // Seven digits, one too many: box 2, and no request. The six digits that follow become the
    // second 1003 request.
    fill("111111", "1234567", "1234567");
    page.UpdateWindow();
    yavgui::SaveScreenshot(*host, "password_page_fund");
    fill("111111", "222222", "222222");
    ASSERT_TRUE(server->WaitForCount("1003", changes + 2, 5000));
    r = server->LastOfType("1003");
    EXPECT_EQ(Field(r, 8131), "3");
    EXPECT_EQ(Field(r, 91), Sha1Hex("111111"));
    EXPECT_EQ(Field(r, 9107), Sha1Hex("222222"));
    ASSERT_TRUE(yavgui::PumpUntil([] { return server->Account().fundPasswordDigest == Sha1Hex("222222"); }, 5000));
    yavgui::SelectCombo(page, CDlgModifyPW::IDC_TYPE, 0);
    EXPECT_FALSE(::GetWindowLongA(yavgui::Item(page, CDlgModifyPW::IDC_NEW), GWL_STYLE) & ES_NUMBER);
    EXPECT_EQ(yavgui::TextOf(page, CDlgModifyPW::IDC_NEW), "");

    // With the link down nothing goes and the page says so.
    link->UnLink();
    // These entries pass every check, so the refusal comes from the sender: box 3. As with the
    // other refusals the edits stay, whereas a change that was sent empties them.
    fill("newpass1", "another1", "another1");
    EXPECT_EQ(server->CountType("1003"), changes + 2);
    // An assertion, not an expectation, because the lines below index up to box 3.
    ASSERT_EQ(boxes.Boxes().size(), 4u);
    EXPECT_EQ(boxes.Boxes()[0].text, kPasswordTooShortText);
    EXPECT_EQ(boxes.Boxes()[0].caption, "系统提示");
    EXPECT_EQ(boxes.Boxes()[1].text, kPasswordMismatchText);
    EXPECT_EQ(boxes.Boxes()[2].text, kFundPasswordNotSixDigitsText);
    EXPECT_EQ(boxes.Boxes()[3].text, kPasswordNotSentText);
    EXPECT_EQ(yavgui::TextOf(page, CDlgModifyPW::IDC_NEW), "another1");
    page.DestroyWindow();
}
