// The fund commands, the fund application dialog, the signing dialogs and the application
// list against the venue's trade server, logged in through the link control: what the user
// sees, and what reaches the venue.
#include "bankbrowser.h"
#include "safebrowser.h"
#include "fundmenu.h"
#include "fundmenuwnd.h"
#include "hostattributes.h"
#include "loginflow.h"
#include "moneyinoutdlg.h"
#include "moneyinoutlistdlg.h"
#include "sessionhelpers.h"
#include "signdlgs.h"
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
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace trade;

namespace {

// Texts the program shows, keyed by number, in the layout of an INI file. SetUpTestSuite hands
// them to PrepareTrade before login, and the tests compare captions and boxes with the same
// strings, so a wording changed here has to change in the expectations too. For example 1193 is
// the deposit dialog's caption and 1249 the refusal of a zero amount.
const char kLanguage[] =
    "[TRADE]\r\n1=确定\r\n2=取消\r\n1013=备注\r\n1054=入金\r\n1055=出金\r\n1124=类型\r\n1126=金额\r\n"
    "1127=申请时间\r\n1128=银行处理时间\r\n1129=状态\r\n1130=已成功\r\n1131=已失败\r\n1132=待处理\r\n"
    "1176=错误\r\n1189=出金金额\r\n1190=出金申请\r\n1191=可出金额\r\n1192=入金金额\r\n1193=入金申请\r\n"
    "1233=到银行页面完成出金吗？\r\n1234=处理中\r\n1241=该账户不能办理出入金。\r\n1243=已签约。\r\n1244=尚未签约。\r\n"
    "1245=签约申请\r\n1246=解约申请\r\n1247=失败\r\n1248=成功\r\n1249=请输入有效的金额。\r\n2031=资金申请\r\n"
    "2032=客户名称\r\n2033=可出金额\r\n2034=系统登录密码\r\n2035=金额大写\r\n2038=提示\r\n2085=电话银行密码\r\n"
    "2089=银行卡密码\r\n";

// Ends with a slash because page names and queries are joined straight onto it: the tests expect
// this text followed directly by "OrderApplyReq.aspx?..." or, for bank "8", by "accountalias=...".
const char kBankAddress[] = "https://bank.example/pay/";

// The market-maker panel as far as the withdrawal goes: the account information opens the
// withdrawal dialog.
class CMmPanelStandIn : public CRecordingParent {
public:
    // Goes up after OpenWithdrawalDialog has returned, so the withdrawal test compares it with an
    // earlier reading to learn that the reply has arrived and been dealt with.
    int withdrawals = 0;

protected:
    // A trade response carries its kind in wParam and a heap text in lParam that the receiving
    // window has to free. Returning 1 ends the handling here; other messages go on to the
    // recording base class.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_TRADE_RESPONSE) {
            // Freed before the kind is looked at, so responses this panel ignores do not leak
            // their text either.
            FreeHeapText(reinterpret_cast<char*>(lParam));
            if (wParam == WM_ACCOUNT_INFO) {
                OpenWithdrawalDialog(this);
                ++withdrawals;
            }
            return 1;
        }
        return CRecordingParent::WindowProc(message, wParam, lParam);
    }
};

// The funds hub as far as the list goes: the list notice reaches the list page.
class CFundsHubStandIn : public CRecordingParent {
public:
    // Borrowed, not owned. The list test sets it once the page exists and clears it before the
    // page is destroyed; while it is null, list notices are dropped.
    CWnd* page = nullptr;

protected:
    // Stands between the session and the page: the session's notices reach the registered hub
    // window, and two kinds of them are passed on under their own message number, without
    // parameters.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_TRADE_RESPONSE) {
            FreeHeapText(reinterpret_cast<char*>(lParam));
            // The notice kind is itself a window message number, which is why wParam can be posted
            // as the message. Posting lets this handler finish before the page starts to refill or
            // clear.
            if (page && (wParam == WM_MONEY_LIST_CHANGED || wParam == WM_CLEAR_LISTS))
                page->PostMessage(static_cast<UINT>(wParam), 0, 0);
            return 1;
        }
        return CRecordingParent::WindowProc(message, wParam, lParam);
    }
};

// Gives the value of one tag of a request, or an empty text if the tag is absent. A check against
// "" therefore accepts both a missing field and one sent empty.
std::string Field(const venue::STradeRequest& r, int tag) {
    auto it = r.fields.find(tag);
    return it == r.fields.end() ? std::string() : it->second;
}

// Rectangle of a control in the dialog's client pixels. GetWindowRect answers in screen
// coordinates; the two corners are then mapped as two points, which makes the result comparable
// with what MapDialogRect yields.
RECT ChildRect(CWnd& d, int id) {
    RECT r;
    ::GetWindowRect(yavgui::Item(d, id), &r);
    ::MapWindowPoints(nullptr, d.GetSafeHwnd(), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// IsWindowVisible also takes the parents into account, so this is meaningful only while the dialog
// itself is on screen, that is inside a dialog handler.
bool Visible(CWnd& d, int id) { return ::IsWindowVisible(yavgui::Item(d, id)) != FALSE; }

}  // namespace

// One venue server, one link and one login serve the whole suite, and the tests change the shared
// session as they go. Each therefore counts requests relative to a number read at its start, and
// SetUp puts the account values back. The test that takes the link down has to stay last.
class FundDialogs : public ::testing::Test {
protected:
    static venue::CVenueTradeServer* server;
    static CTradeLinkControl* link;
    static CMmPanelStandIn* mm;
    static CFundsHubStandIn* hub;
    // Window handles in the order in which they are registered. Slot 0 is the market-maker panel
    // and slot 3 the hub; 1 and 2 stay null here but are registered as well, so that the hub keeps
    // its place.
    static HWND panels[4];
    static std::vector<std::string> hostTexts;
    static bool loggedIn;
    // Copied right after login, because SetUp overwrites the session's bank address with an empty
    // one before each test body runs.
    static std::string loginBankText;
    std::vector<std::string> opened;  // what went to the browser

    // The order matters: the texts are prepared first, the server must listen before the login,
    // and the windows must exist and be registered before replies can be routed to them.
    static void SetUpTestSuite() {
        const std::string folder = fundtest::PrepareTrade("funds", kLanguage);

        server = new venue::CVenueTradeServer(50);
        venue::STradeAccount account;
        // The same digest is given to Login below; the two have to agree for the login to succeed.
        account.passwordDigest = Sha1Hex("pw");
        account.signStatus = "9";
        account.fundSignStatus = "1";
        account.signBankText = kBankAddress;
        account.fundSignCode = "C001";
        account.fundSignBank = "ICBC";
        account.accountType = "1";
        server->SetAccount(account);
        // Leaving here keeps loggedIn false, so SetUp fails each test with a clear assertion
        // instead of letting it run without a venue.
        if (!server->StartServer()) return;

        mm = new CMmPanelStandIn;
        hub = new CFundsHubStandIn;
        mm->CreateTopLevel("做市商", 700, 400);
        hub->CreateTopLevel("资金", 900, 300);
        panels[0] = mm->GetSafeHwnd();
        panels[3] = hub->GetSafeHwnd();
        CTradeSession* session = CTradeSession::Instance();
        for (HWND& h : panels) session->RegisterWindow(reinterpret_cast<const yavos::WindowHandle*>(&h));

        link = fundtest::NewLink(hostTexts);
        loggedIn = fundtest::Login(*link, *server, mm->GetSafeHwnd(), folder, Sha1Hex("pw"));
        loginBankText = session->Texts().signBankText;
    }

    // Undoes the setup from the client side back to the server: link, windows, window objects,
    // then the venue. The null checks are needed because SetUpTestSuite may have returned before
    // the later objects were made.
    static void TearDownTestSuite() {
        if (link) link->UnLink();
        delete link;
        link = nullptr;
        // The casts give both pointers one common type, without which the braced list could not be
        // looped over. The windows go before the C++ objects that handle their messages are
        // deleted.
        for (CRecordingParent* w : {static_cast<CRecordingParent*>(mm), static_cast<CRecordingParent*>(hub)})
            if (w) w->DestroyWindow();
        delete mm;
        delete hub;
        mm = nullptr;
        hub = nullptr;
        if (server) server->StopServer();
        delete server;
        server = nullptr;
    }

    void SetUp() override {
        // A fatal failure in SetUp makes the test framework skip the test body, so no command runs
        // without a session.
        ASSERT_TRUE(loggedIn);
        // Without a bank page address: a deposit of bank "9" would go to the bank's page.
        SetAccount("9", "1", "");
        // Addresses land in "opened" instead of starting a browser. The lambda holds this fixture
        // object, which lives for one test, so TearDown has to put the previous launcher back
        // before the object is gone.
        previousLauncher = SetBrowserLauncher([this](const std::string& url) { opened.push_back(url); });
    }
    void TearDown() override { SetBrowserLauncher(previousLauncher); }
    BrowserLauncher previousLauncher;

    // Changes the session's copy of the account, not the venue's: bank goes to signStatus, flag to
    // fundSignStatus, address to signBankText. The sign code "C001", the bank "ICBC" and the
    // account type stay as the login left them, and the bank page tests rely on that.
    static void SetAccount(const std::string& bank, const std::string& flag, const std::string& address) {
        CTradeSession::Instance()->UpdateTexts([&](SSessionTexts& t) {
            t.signStatus = bank;
            t.fundSignStatus = flag;
            t.signBankText = address;
            t.customerName = "客户甲";
        });
    }

    // Runs a menu command with the market-maker panel as its window. The result tells whether the
    // number was a fund command, not whether it succeeded: a refused deposit still gives true.
    static bool Command(int command) { return DoFundMenuCmd(mm->GetSafeHwnd(), command); }

    static int Count(const std::string& type) {
        int n = 0;
        for (const venue::STradeRequest& r : server->Requests()) n += r.type == type;
        return n;
    }

    // The last request of that type once the venue has seen n of them.
    static venue::STradeRequest Nth(const std::string& type, int n) {
        // An EXPECT, since a function that returns a value cannot use ASSERT. On a timeout the
        // caller receives the latest request so far, or one without fields, and its own checks
        // then fail as well.
        EXPECT_TRUE(server->WaitForCount(type, n, 5000)) << type << " #" << n;
        venue::STradeRequest last;
        // Runs through to the end and keeps overwriting, so the result is the newest match. It is
        // number n as long as no further request of that type has come in.
        for (const venue::STradeRequest& r : server->Requests())
            if (r.type == type) last = r;
        return last;
    }
};

venue::CVenueTradeServer* FundDialogs::server = nullptr;
CTradeLinkControl* FundDialogs::link = nullptr;
CMmPanelStandIn* FundDialogs::mm = nullptr;
CFundsHubStandIn* FundDialogs::hub = nullptr;
HWND FundDialogs::panels[4] = {};
std::vector<std::string> FundDialogs::hostTexts;
bool FundDialogs::loggedIn = false;
std::string FundDialogs::loginBankText;

// The bank address is checked through the copy taken at login, since SetUp has already emptied the
// live one. The remaining values are read from the session because SetAccount leaves them alone.
TEST_F(FundDialogs, LoginKeepsTheAccountsFundValues) {
    const SSessionTexts t = CTradeSession::Instance()->Texts();
    EXPECT_EQ(loginBankText, kBankAddress);
    // What the login reply carried beside the bank code and flag.
    EXPECT_EQ(t.fundSignCode, "C001");
    EXPECT_EQ(t.fundSignBank, "ICBC");
    EXPECT_EQ(t.accountType, "1");
    EXPECT_EQ(t.accountId, "A10001");
}

TEST_F(FundDialogs, DepositTypedKeyByKeyReachesTheVenueAsShown) {
    // Declared ahead of the dialog so that an unexpected message box is answered and recorded
    // rather than left waiting for a user.
    yavgui::MessageBoxAnswerer boxes;
    const int before = server->CountType("2017");
    std::string shown, capitals;
    // Both start as the opposite of what is expected, so a handler that never read the controls
    // would fail the checks below.
    bool phoneRow = false, withdrawableRow = true;
    int shift = 0;
    ASSERT_TRUE(yavgui::RunWithDialog([] { Command(CMD_FUND_DEPOSIT); }, [&](CWnd& d) {
        HWND amount = yavgui::Item(d, CMoneyInOutDlg::IDC_AMOUNT);
        // Key by key: "a" and "," are dropped, "1", "2", "3", ".", "4" stay, the second point is
        // dropped, "5" fills the second decimal and "6" is one decimal too many. What remains is
        // 123.45.
        yavgui::TypeText(amount, "1a2,3.4.56");
        // The edit settles its text while messages are pumped. The result of the wait is not
        // checked here because the comparison of "shown" reports a timeout anyway.
        yavgui::PumpUntil([&] { return yavgui::TextOf(amount) == "123.45"; }, 3000);
        shown = yavgui::TextOf(amount);
        capitals = yavgui::TextOf(d, CMoneyInOutDlg::IDC_CAPITALS);
        phoneRow = Visible(d, CMoneyInOutDlg::IDC_PHONE_PASSWORD) && Visible(d, CMoneyInOutDlg::IDC_PHONE_LABEL);
        withdrawableRow = Visible(d, CMoneyInOutDlg::IDC_WITHDRAWABLE);
        // The amount field's unshifted place in dialog units, turned into pixels for the dialog's
        // actual font. Since y grows downwards, a positive difference in the next step means that
        // the deposit layout moved the row up.
        RECT unit = {76, 48, 216, 60};
        ::MapDialogRect(d.GetSafeHwnd(), &unit);
        shift = unit.top - ChildRect(d, CMoneyInOutDlg::IDC_AMOUNT).top;
        // The blanks are there on purpose: the request must carry the digest of "pw", so the
        // dialog has to trim before it hashes.
        yavgui::SetText(d, CMoneyInOutDlg::IDC_LOGIN_PASSWORD, " pw ");
        yavgui::SetText(d, CMoneyInOutDlg::IDC_PHONE_PASSWORD, "8888");
        yavgui::SetText(d, CMoneyInOutDlg::IDC_NOTE, "转入货款");
        EXPECT_EQ(yavgui::TextOf(d, CMoneyInOutDlg::IDC_CUSTOMER), "客户甲");
        EXPECT_EQ(yavgui::TextOf(d.GetSafeHwnd()), "入金申请");
        EXPECT_EQ(yavgui::TextOf(d, CMoneyInOutDlg::IDC_PHONE_LABEL), "电话银行密码");
        yavgui::SaveScreenshot(d, "fund_deposit");
        yavgui::Click(d, IDOK);
    }));
    EXPECT_EQ(shown, "123.45");
    EXPECT_EQ(capitals, "壹佰贰拾叁元肆角伍分");
    EXPECT_TRUE(phoneRow);
    EXPECT_FALSE(withdrawableRow);
    EXPECT_EQ(shift, CMoneyInOutDlg::kDepositShift);
    const venue::STradeRequest r = Nth("2017", before + 1);
    EXPECT_EQ(Field(r, 1), "A10001");
    // Tag 9310 holds the operation: "1" for this deposit, "2" for a withdrawal, "5" for signing up
    // and "6" for signing off in the tests below.
    EXPECT_EQ(Field(r, 9310), "1");
    EXPECT_EQ(Field(r, 9311), "123.45");
    EXPECT_EQ(Field(r, 9415), Sha1Hex("pw"));
    EXPECT_EQ(Field(r, 9416), "8888");
    EXPECT_EQ(Field(r, 58), "转入货款");
    EXPECT_EQ(Field(r, 150), "0");
    // Fields that a deposit leaves unfilled. The sign-up test shows 9305, 9309 and 8108 carrying
    // the bank, the bank account and the ID number.
    for (int tag : {8107, 9305, 9309, 8108}) EXPECT_EQ(Field(r, tag), "") << tag;
    for (const auto& f : r.fields) EXPECT_NE(f.second, "pw") << f.first;  // only its digest travels
    EXPECT_TRUE(boxes.Boxes().empty());
    // With bank "9" and no bank address the deposit went to the venue alone, without a detour
    // through the browser.
    EXPECT_TRUE(opened.empty());
}

// The command merely sends account query 2057. The reply comes back to the market-maker panel as
// WM_ACCOUNT_INFO, and its window procedure opens the dialog, so the path under test runs through
// the venue and back.
TEST_F(FundDialogs, WithdrawalOpensOnTheAccountReplyWithTheWithdrawableAmount) {
    SetAccount("7", "1", kBankAddress);
    yavgui::MessageBoxAnswerer boxes;
    const int queries = server->CountType("2057"), applies = server->CountType("2017");
    const int withdrawals = mm->withdrawals;
    // The account information names what the venue's books have free.
    std::string free;
    // The free amount is taken as text from the venue's own books, tag 8035, and compared as text,
    // so the dialog has to show it unchanged.
    for (const auto& f : server->MmFunds())
        if (f.first == 8035) free = f.second;
    std::string withdrawable, caption;
    bool phoneRow = true;
    ASSERT_TRUE(yavgui::RunWithDialog(
        [&] {
            Command(CMD_FUND_WITHDRAW);
            // Command returns before the reply has come, so messages must be pumped here or no
            // dialog would open. The count rises only when OpenWithdrawalDialog returns, which
            // keeps this wait going until the dialog is finished.
            yavgui::PumpUntil([&] { return mm->withdrawals > withdrawals; }, 10000);
        },
        [&](CWnd& d) {
            withdrawable = yavgui::TextOf(d, CMoneyInOutDlg::IDC_WITHDRAWABLE);
            caption = yavgui::TextOf(d.GetSafeHwnd());
            phoneRow = Visible(d, CMoneyInOutDlg::IDC_PHONE_PASSWORD);
            // Zero is refused and the dialog stays.
            yavgui::TypeText(yavgui::Item(d, CMoneyInOutDlg::IDC_AMOUNT), "0.00");
            // "0.00" passes the keystroke filter but is worth nothing, so OK answers with a box
            // and leaves the dialog usable for a correction.
            yavgui::Click(d, IDOK);
            EXPECT_TRUE(::IsWindowVisible(d.GetSafeHwnd()));
            EXPECT_TRUE(::IsWindowEnabled(yavgui::Item(d, IDOK)));
            // Emptied first, so that the new digits do not join the refused "0.00".
            yavgui::SetText(d, CMoneyInOutDlg::IDC_AMOUNT, "");
            yavgui::TypeText(yavgui::Item(d, CMoneyInOutDlg::IDC_AMOUNT), "2500.5");
            yavgui::SetText(d, CMoneyInOutDlg::IDC_LOGIN_PASSWORD, "pw");
            yavgui::SaveScreenshot(d, "fund_withdrawal");
            yavgui::Click(d, IDOK);
        }));
    EXPECT_EQ(server->CountType("2057"), queries + 1);
    EXPECT_EQ(withdrawable, free);
    EXPECT_EQ(caption, "出金申请");
    EXPECT_FALSE(phoneRow);
    // Exactly one box for two clicks on OK: the zero was refused and the second amount went
    // through without a question.
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "请输入有效的金额。");
    EXPECT_EQ(boxes.Boxes()[0].caption, "错误");
    const venue::STradeRequest r = Nth("2017", applies + 1);
    EXPECT_EQ(Field(r, 9310), "2");
    // The amount travels as it was typed, without padding to two decimals; the application list is
    // where 2500.5 is shown as 2500.50.
    EXPECT_EQ(Field(r, 9311), "2500.5");
    EXPECT_EQ(Field(r, 9415), Sha1Hex("pw"));
    EXPECT_EQ(Field(r, 9416), "");
    // Checked after Nth has waited for the request, which shows that the refused click sent
    // nothing.
    EXPECT_EQ(server->CountType("2017"), applies + 1);
}

// Refusals count as handled commands and return true. Number 25091 is no fund command: it returns
// false and shows nothing, which is why five fund and foreign commands after the first leave four
// boxes in total.
TEST_F(FundDialogs, UnsignedAndForbiddenAccountsAreTurnedAway) {
    yavgui::MessageBoxAnswerer boxes;
    const int applies = server->CountType("2017");
    // This word in the place of the bank address bars the account from moving money, even though
    // its signing flag is "1".
    SetAccount("9", "1", "FORBIDED");
    EXPECT_TRUE(Command(CMD_FUND_DEPOSIT));
    // Bank "B" needs a signed account for a withdrawal, and signing off needs one in any case, so
    // both commands end with the same text.
    SetAccount("B", "0", kBankAddress);
    EXPECT_TRUE(Command(CMD_FUND_WITHDRAW));
    EXPECT_TRUE(Command(CMD_BANK_SIGN_OFF));
    SetAccount("6", "1", kBankAddress);
    EXPECT_TRUE(Command(CMD_BANK_SIGN_UP));
    EXPECT_FALSE(Command(25091));
    // Fatal, because the lines below index the boxes and a shorter list would be read past its
    // end.
    ASSERT_EQ(boxes.Boxes().size(), 4u);
    EXPECT_EQ(boxes.Boxes()[0].text, "该账户不能办理出入金。");
    EXPECT_EQ(boxes.Boxes()[0].caption, "提示");
    EXPECT_EQ(boxes.Boxes()[1].text, "尚未签约。");
    EXPECT_EQ(boxes.Boxes()[1].caption, "错误");
    EXPECT_EQ(boxes.Boxes()[2].text, "尚未签约。");
    EXPECT_EQ(boxes.Boxes()[3].text, "已签约。");
    EXPECT_EQ(server->CountType("2017"), applies);
    EXPECT_TRUE(opened.empty());
}

TEST_F(FundDialogs, BankPagesGetTheEncodedAddressAndOnlyWebAddressesOpen) {
    yavgui::MessageBoxAnswerer boxes;
    const int applies = server->CountType("2017");
    // An ampersand in the user id would split the query if it were copied raw; the expected
    // address has it as %26.
    CTradeSession::Instance()->UpdateTexts([](SSessionTexts& t) { t.userId = "u&1"; });
    // Bank "6" takes deposits without a signed account, so flag "0" does not stop the dialog. On
    // OK the order goes to the bank's page and not to the venue.
    SetAccount("6", "0", kBankAddress);
    ASSERT_TRUE(yavgui::RunWithDialog([] { Command(CMD_FUND_DEPOSIT); }, [&](CWnd& d) {
        yavgui::TypeText(yavgui::Item(d, CMoneyInOutDlg::IDC_AMOUNT), "100");
        yavgui::Click(d, IDOK);
    }));
    ASSERT_EQ(opened.size(), 1u);
    // The customer name is encoded from its GBK bytes, two for each character: BF CD, BB A7, BC
    // D7. An address built from UTF-8 would not match.
    EXPECT_EQ(opened[0], std::string(kBankAddress) +
                             "OrderApplyReq.aspx?OrderType=A&PayAmount=100&CustName=%BF%CD%BB%A7%BC%D7"
                             "&Customer=C001&Accountalias=u%261&AccountType=1");

    // A bank that takes deposits on its own page: opened at once, the dialog never shows.
    SetAccount("8", "0", kBankAddress);
    // RunWithDialog gives false when no dialog turns up within the 2000 ms, which is the expected
    // outcome here.
    EXPECT_FALSE(yavgui::RunWithDialog([] { Command(CMD_FUND_DEPOSIT); }, [](CWnd&) {}, 2000));
    ASSERT_EQ(opened.size(), 2u);
    // For this bank the query follows the address directly, with no page name in between, and the
    // bank code kept from the login closes it.
    EXPECT_EQ(opened[1], std::string(kBankAddress) + "accountalias=u%261&accounttype=1&paytype=1&paybank=ICBC");

    // An address that is no web address opens nothing.
    SetAccount("6", "0", "C:\\Windows\\System32\\calc.exe");
    // The address is looked at when OK is clicked, not when the dialog opens. The refusal shows a
    // box and leaves the dialog open, so Cancel is needed to end it.
    ASSERT_TRUE(yavgui::RunWithDialog([] { Command(CMD_FUND_DEPOSIT); }, [&](CWnd& d) {
        yavgui::TypeText(yavgui::Item(d, CMoneyInOutDlg::IDC_AMOUNT), "100");
        yavgui::Click(d, IDOK);
        EXPECT_TRUE(::IsWindowVisible(d.GetSafeHwnd()));
        yavgui::Click(d, IDCANCEL);
    }));
    EXPECT_EQ(opened.size(), 2u);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, kBankPageRefusedText);
    EXPECT_EQ(server->CountType("2017"), applies);
    // SetAccount does not touch the user id, and later tests expect "10001" in the signing dialog
    // and in the bank's withdrawal address.
    CTradeSession::Instance()->UpdateTexts([](SSessionTexts& t) { t.userId = "10001"; });
}

// For bank "9" signing up takes two dialogs in a row, the agreement and then the form. The number
// returned by RunWithDialogs tells how far the command went: 1 when the agreement is declined, 2
// when it is accepted.
TEST_F(FundDialogs, AgreementThenSigningDialogSendsTheSignUp) {
    SetAccount("9", "0", kBankAddress);
    const int applies = server->CountType("2017");
    std::string agreement;
    // Declined: nothing follows.
    EXPECT_EQ(yavgui::RunWithDialogs([] { Command(CMD_BANK_SIGN_UP); },
                             {[&](CWnd& d) {
                                 agreement = yavgui::TextOf(d, CDlgAgreenment::IDC_TEXT);
                                 yavgui::SaveScreenshot(d, "fund_agreement");
                                 yavgui::Click(d, IDCANCEL);
                             }}),
              1);
    // Together with the next check this shows that the placeholder was replaced by the customer's
    // name and not just removed or left beside it.
    EXPECT_NE(agreement.find("客户甲"), std::string::npos);
    EXPECT_EQ(agreement.find("$$name$$"), std::string::npos);
    EXPECT_EQ(server->CountType("2017"), applies);

    std::string caption, button, phoneLabel;
    bool phoneRow = false;
    EXPECT_EQ(yavgui::RunWithDialogs([] { Command(CMD_BANK_SIGN_UP); },
                             {[](CWnd& d) { yavgui::Click(d, IDOK); },
                              [&](CWnd& d) {
                                  caption = yavgui::TextOf(d.GetSafeHwnd());
                                  button = yavgui::TextOf(d, CDlgSign::IDC_CONFIRM);
                                  phoneRow = Visible(d, CDlgSign::IDC_PHONE_PASSWORD);
                                  phoneLabel = yavgui::TextOf(d, CDlgSign::IDC_PHONE_LABEL);
                                  EXPECT_EQ(yavgui::TextOf(d, CDlgSign::IDC_USER_NAME), "客户甲");
                                  EXPECT_EQ(yavgui::TextOf(d, CDlgSign::IDC_CARD_HOLDER), "客户甲");
                                  EXPECT_EQ(yavgui::TextOf(d, CDlgSign::IDC_ACCOUNT_NAME), "10001");
                                  yavgui::SetText(d, CDlgSign::IDC_FUND_PASSWORD, "123456");
                                  yavgui::SetText(d, CDlgSign::IDC_ID_NUMBER, "110101199003077777");
                                  // The index counts from zero, so 13 picks the fourteenth bank,
                                  // whose code SPDB is expected in field 9305.
                                  yavgui::SelectCombo(d, CDlgSign::IDC_BANK, 13);
                                  yavgui::SetText(d, CDlgSign::IDC_BANK_ACCOUNT, "6222020200001234");
                                  yavgui::SetText(d, CDlgSign::IDC_PHONE_PASSWORD, "9999");
                                  yavgui::SaveScreenshot(d, "fund_signup");
                                  // The form is sent with its own confirm button, whose caption is
                                  // the operation's name, and not with IDOK.
                                  yavgui::Click(d, CDlgSign::IDC_CONFIRM);
                              }}),
              2);
    EXPECT_EQ(caption, "签约申请");
    EXPECT_EQ(button, "签约申请");
    EXPECT_TRUE(phoneRow);
    EXPECT_EQ(phoneLabel, "电话银行密码");
    const venue::STradeRequest r = Nth("2017", applies + 1);
    EXPECT_EQ(Field(r, 9310), "5");
    EXPECT_EQ(Field(r, 9305), "SPDB");
    EXPECT_EQ(Field(r, 9309), "6222020200001234");
    EXPECT_EQ(Field(r, 8108), "110101199003077777");
    EXPECT_EQ(Field(r, 9415), Sha1Hex("123456"));
    EXPECT_EQ(Field(r, 9416), "9999");
    // The venue accepts it; the session's signing flag follows.
    EXPECT_TRUE(yavgui::PumpUntil([] { return CTradeSession::Instance()->Texts().fundSignStatus == "1"; }, 5000));
}

TEST_F(FundDialogs, SignOffThroughTheDialogAndPlainSignUp) {
    // Bank "7" signs off through the form, here without the phone password row that bank "9" shows
    // when signing up.
    SetAccount("7", "1", kBankAddress);
    const int applies = server->CountType("2017");
    std::string caption;
    bool phoneRow = true;
    EXPECT_EQ(yavgui::RunWithDialogs([] { Command(CMD_BANK_SIGN_OFF); },
                             {[&](CWnd& d) {
                                 caption = yavgui::TextOf(d.GetSafeHwnd());
                                 phoneRow = Visible(d, CDlgSign::IDC_PHONE_PASSWORD);
                                 yavgui::SetText(d, CDlgSign::IDC_FUND_PASSWORD, "123456");
                                 yavgui::SaveScreenshot(d, "fund_signoff");
                                 yavgui::Click(d, CDlgSign::IDC_CONFIRM);
                             }}),
              1);
    EXPECT_EQ(caption, "解约申请");
    EXPECT_FALSE(phoneRow);
    venue::STradeRequest r = Nth("2017", applies + 1);
    EXPECT_EQ(Field(r, 9310), "6");
    // No bank was selected in this run, yet the request still has to name one.
    EXPECT_EQ(Field(r, 9305), "ICBC");
    EXPECT_EQ(Field(r, 9416), "");
    // Waits for the venue's answer before the account is changed again; an answer still on its way
    // could otherwise overwrite the flag set for the next step.
    EXPECT_TRUE(yavgui::PumpUntil([] { return CTradeSession::Instance()->Texts().fundSignStatus == "0"; }, 5000));

    // Another bank signs up with the plain request: only the account and the operation.
    SetAccount("6", "0", kBankAddress);
    // The empty handler list and the result 0 state that no dialog appears: the command sends the
    // request by itself.
    EXPECT_EQ(yavgui::RunWithDialogs([] { Command(CMD_BANK_SIGN_UP); }, {}), 0);
    r = Nth("2017", applies + 2);
    EXPECT_EQ(Field(r, 9310), "5");
    EXPECT_EQ(Field(r, 1), "A10001");
    // Amount, bank, bank account, ID number and both passwords have to stay out of the plain
    // request.
    for (int tag : {9311, 9305, 9309, 8108, 9415, 9416}) EXPECT_EQ(Field(r, tag), "") << tag;
    // Its answer signs the account up again; once it is here the venue has filed the application.
    EXPECT_TRUE(yavgui::PumpUntil([] { return CTradeSession::Instance()->Texts().fundSignStatus == "1"; }, 5000));
}

TEST_F(FundDialogs, ListRefillsFromTheVenueAndFinishesBankWithdrawals) {
    // Each row gives number, operation, amount, application time, bank time, state and note. The
    // rows are out of time order so that sorting shows, and the last one has an operation without
    // a text.
    server->SetMoneyApplies({{"7001", "1", "100", "2026-12-15 09:00:00", "2026-12-15 09:05:00", "1", "货款"},
                             {"7002", "2", "2500.5", "2026-12-17 09:00:00", "", "9", ""},
                             {"7003", "5", "0", "2026-12-16 09:00:00", "", "2", ""},
                             {"7004", "7", "1", "2026-12-14 09:00:00", "", "2", ""}});
    CMoneyInOutListDlg page;
    ASSERT_TRUE(page.Create(CMoneyInOutListDlg::IDD, hub));
    page.MoveWindow(0, 0, 880, 260);
    page.ShowWindow(SW_SHOW);
    // Set before the query goes out, since the hub drops list notices while it knows no page.
    hub->page = &page;
    hub->ShowWindow(SW_SHOW);
    ASSERT_EQ(QueryMoneyInOutList(*CTradeSession::Instance(), "A10001"), 0);
    // A loaded machine may take its time over the round trip; the wait only costs when it fails.
    ASSERT_TRUE(yavgui::PumpUntil([&] { return page.list.GetItemCount() == 4; }, 15000))
        << page.list.GetItemCount() << " rows, " << Count("2019") << " list requests";
    // Newest application time first.
    const char* order[] = {"7002", "7003", "7001", "7004"};
    // The page has to reorder the rows itself: the venue's second row comes first and its first
    // row ends up third.
    for (int r = 0; r < 4; ++r) EXPECT_EQ(std::string(page.list.GetItemText(r, 0)), order[r]) << r;
    EXPECT_EQ(std::string(page.list.GetItemText(0, 1)), "出金");
    EXPECT_EQ(std::string(page.list.GetItemText(0, 2)), "2500.50");
    EXPECT_EQ(std::string(page.list.GetItemText(0, 5)), "处理中");
    EXPECT_EQ(std::string(page.list.GetItemText(1, 1)), "签约申请");
    // State "2" reads as success for a signing application, while the same "2" in the last row,
    // with operation "7", reads as failed.
    EXPECT_EQ(std::string(page.list.GetItemText(1, 5)), "成功");
    EXPECT_EQ(std::string(page.list.GetItemText(2, 5)), "已成功");
    EXPECT_EQ(std::string(page.list.GetItemText(2, 6)), "货款");
    // An unknown operation gives an empty cell instead of hiding the row.
    EXPECT_EQ(std::string(page.list.GetItemText(3, 1)), "");
    EXPECT_EQ(std::string(page.list.GetItemText(3, 5)), "已失败");
    // Paints what is still pending, so that the picture shows the filled list.
    page.UpdateWindow();
    yavgui::SaveScreenshot(*hub, "fund_list");

    yavgui::MessageBoxAnswerer boxes;
    SetAccount("7", "1", kBankAddress);
    // Returns without asking, and so adds no box to the count below.
    page.OpenBankWithdrawal(0);  // not the bank that finishes withdrawals on its page
    SetAccount("6", "1", kBankAddress);
    page.OpenBankWithdrawal(2);  // a deposit
    // Answers are queued before the call that raises the box. With No the user is asked but
    // nothing opens; with Yes the address goes out.
    boxes.Queue(IDNO);
    page.OpenBankWithdrawal(0);
    boxes.Queue(IDYES);
    page.OpenBankWithdrawal(0);
    // Four calls, two questions: the wrong bank and the deposit row were turned away before
    // asking.
    ASSERT_EQ(boxes.Boxes().size(), 2u);
    EXPECT_EQ(boxes.Boxes()[0].text, "到银行页面完成出金吗？");
    EXPECT_EQ(boxes.Boxes()[0].caption, "提示");
    ASSERT_EQ(opened.size(), 1u);
    // The withdrawal address names the application by its number, 7002, and carries no amount.
    EXPECT_EQ(opened[0], std::string(kBankAddress) +
                             "OrderApplyReq.aspx?OrderType=B&CustName=%BF%CD%BB%A7%BC%D7&Customer=C001"
                             "&Accountalias=10001&ExchserialNumber=7002&AccountType=1");

    // Sent rather than posted, so the list is already empty when the next line counts its rows.
    page.SendMessage(WM_CLEAR_LISTS, 0, 0);
    EXPECT_EQ(page.list.GetItemCount(), 0);
    // The page is a local object while the hub outlives the test; the pointer has to go first, or
    // a late notice would be posted through a dead page.
    hub->page = nullptr;
    page.DestroyWindow();
    hub->ShowWindow(SW_HIDE);
}

// Last: it takes the link down.
TEST_F(FundDialogs, WithTheLinkDownNothingIsSentAndTheDialogStays) {
    link->UnLink();
    // The session learns of the loss through pumped messages, so the commands must not run until
    // it reports the link as unusable.
    ASSERT_TRUE(yavgui::PumpUntil([] { return !CTradeSession::Instance()->IsLinkUsable(); }, 5000));
    const int applies = server->CountType("2017");
    // Fixes the account id, so the outcome does not depend on what the loss of the link leaves in
    // the session.
    CTradeSession::Instance()->UpdateTexts([](SSessionTexts& t) { t.accountId = "A10001"; });
    yavgui::MessageBoxAnswerer boxes;
    bool stayed = false, okEnabled = false;
    std::string password;
    ASSERT_TRUE(yavgui::RunWithDialog([] { Command(CMD_FUND_DEPOSIT); }, [&](CWnd& d) {
        yavgui::TypeText(yavgui::Item(d, CMoneyInOutDlg::IDC_AMOUNT), "10");
        yavgui::SetText(d, CMoneyInOutDlg::IDC_LOGIN_PASSWORD, "pw");
        yavgui::Click(d, IDOK);
        // Read inside the handler and before Cancel, since afterwards there is no dialog left to
        // ask.
        stayed = ::IsWindowVisible(d.GetSafeHwnd()) != FALSE;
        okEnabled = ::IsWindowEnabled(yavgui::Item(d, IDOK)) != FALSE;
        password = yavgui::TextOf(d, CMoneyInOutDlg::IDC_LOGIN_PASSWORD);
        yavgui::Click(d, IDCANCEL);
    }));
    EXPECT_TRUE(stayed);
    EXPECT_TRUE(okEnabled);
    EXPECT_EQ(password, "");  // emptied once the request was built
    // Neither command opens a dialog here: the plain sign-up and the account query are sent at
    // once, and each failure shows its own box. With the deposit's box that makes three.
    SetAccount("6", "0", kBankAddress);
    Command(CMD_BANK_SIGN_UP);
    Command(CMD_FUND_WITHDRAW);
    ASSERT_EQ(boxes.Boxes().size(), 3u);
    for (const yavgui::BoxRecord& b : boxes.Boxes()) EXPECT_EQ(b.text, kFundRequestNotSentText);
    EXPECT_EQ(server->CountType("2017"), applies);
}
