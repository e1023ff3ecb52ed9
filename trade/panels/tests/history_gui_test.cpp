// The account history page in both modes: filling from the session, totals, the context
// menu's commands and the dates their requests carry.
#include "afxwin.h"

#include <gtest/gtest.h>

#include <ctime>
#include <fstream>
#include <string>
#include <vector>

#include "fixcodec.h"
#include "historydatadlg.h"
#include "historyperiod.h"
#include "mmorders.h"
#include "../../session/tests/session_test_util.h"
#include "tradesession.h"
#include "tradetexttable.h"
#include "yav_gui_test.h"

using namespace trade;

namespace {

// A visible top-level window to hold the page, so that screenshots have something to show.
class CHost : public CWnd {
public:
    bool Make() {
        return CreateEx(0, AfxRegisterWndClass(0), "帐户历史", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                        CRect(0, 0, 900, 360), nullptr, 0) != FALSE;
    }
    // Hosts live on the test's stack, so the end of the window must not delete the object.
    void PostNcDestroy() override {}
};

// The page with the period dialog's answer scripted.
class CScriptedPage : public CHistoryDataDlg {
public:
    bool answer = true;
    std::string period, from, to;
    // The three outputs are filled even when the answer is false. A cancelled dialog therefore
    // still offers a usable period, and the page has to go by the return value to send nothing.
    bool AskPeriod(std::string& p, std::string& f, std::string& t) override {
        p = period;
        f = from;
        t = to;
        return answer;
    }
};

// The parts of a sent request that the tests look at, as text: message type, first and last date,
// and account.
struct SSent {
    std::string type, start, end, account;
};

// Decodes the raw messages the fake link has recorded, keeping their order. One that does not
// decode is dropped and so shows up as a missing type when the caller compares lists.
std::vector<SSent> Sent(sessiontest::FakeLink& link) {
    std::vector<SSent> out;
    for (const std::string& m : link.Sent()) {
        FixReply r;
        SSent s;
        if (!DecodeReply(m.data(), m.size(), r)) continue;
        GetField(r, 1035, s.type);
        GetField(r, 8033, s.start);
        GetField(r, 8034, s.end);
        GetField(r, 1, s.account);
        out.push_back(s);
    }
    return out;
}

// The session is the shared singleton while the fake link belongs to one test, so each test
// attaches its own link and detaches it again.
class HistoryPage : public testing::Test {
protected:
    // The temporary stream is closed at the end of its statement, so the file is complete on disk
    // before LoadFile reads it. The suite needs these texts once, since the table is a singleton
    // too.
    static void SetUpTestSuite() {
        const std::string lang = testing::TempDir() + "history_language.dat";
        std::ofstream(lang, std::ios::binary)
            << "[TRADE]\r\n1000=订单号\r\n1003=买卖\r\n1005=商品代码\r\n1033=卖\r\n1034=买\r\n"
               "1121=时间\r\n1122=发生额\r\n1123=余额\r\n1124=类型\r\n1125=备注\r\n1139=合计\r\n"
               "1054=入金\r\n1055=出金\r\n1156=今天\r\n1157=最近三天\r\n";
        ASSERT_EQ(CTradeTextTable::Instance().LoadFile(lang), 0);
    }
    void SetUp() override {
        s = CTradeSession::Instance();
        s->SetLink(&link);
        CSymbolParam ag;
        ag.col[CSymbolParam::COL_CODE] = "AG";
        ag.col[CSymbolParam::COL_NAME] = "白银";
        ag.decimals = 0;
        // AG becomes the only market-maker symbol. An order with any other code has no symbol to
        // match and stays out of the page.
        s->ReplaceMmSymbols({ag});
    }
    // The session outlives the fixture, so it must let go of the link before that member is
    // destroyed.
    void TearDown() override { s->SetLink(nullptr); }
    CTradeSession* s = nullptr;
    sessiontest::FakeLink link;
};

// Builds an AG order whose quantity and filled quantity are the same, so it never counts as partly
// filled.
CFindOrderRes Order(const char* no, const char* time, const char* qty, const char* status) {
    CFindOrderRes r;
    r.col[3] = no;
    r.col[5] = "AG";
    r.col[6] = "1";
    r.col[15] = "B";
    r.col[17] = qty;
    r.col[18] = qty;
    r.col[19] = time;
    r.col[20] = "4200";
    r.col[25] = status;
    r.col[42] = "1";
    return r;
}

}  // namespace

// The times put the orders in the sequence 2, 3, 1, and the total row follows them. The total is 2
// + 3 + 5 = 10.00, so the order with status 1 counts as well.
TEST_F(HistoryPage, OrderHistoryFillsSortedWithTotalsAndClears) {
    std::vector<CFindOrderRes> rows = {Order("1", "2026-12-01 09:00:00", "2", "2"),
                                       Order("2", "2026-12-03 09:00:00", "3", "2"),
                                       Order("3", "2026-12-02 09:00:00", "5", "1")};
    // A copy of order 1 that differs only in its symbol. If it got through, the list would have
    // five rows and a total of 12.00.
    rows.push_back(rows[0]);
    rows.back().col[5] = "XX";  // not a market-maker symbol: left out
    s->ReplaceMmOrders(MM_CLOSED, rows);

    CHost host;
    ASSERT_TRUE(host.Make());
    CHistoryDataDlg page;
    ASSERT_TRUE(page.Create(CHistoryDataDlg::IDD, &host));
    page.MoveWindow(0, 0, 880, 320);
    page.ShowWindow(SW_SHOW);
    // Sent and not posted, so the list is already filled when the call returns and can be checked
    // without pumping.
    page.SendMessage(WM_ORDER_HISTORY_CHANGED);
    ASSERT_EQ(page.list.GetItemCount(), 4);
    EXPECT_EQ(std::string(page.list.GetItemText(0, 0)), "2");  // newest order time first
    EXPECT_EQ(std::string(page.list.GetItemText(2, 0)), "1");
    EXPECT_EQ(std::string(page.list.GetItemText(3, 0)), "合计");
    EXPECT_EQ(std::string(page.list.GetItemText(3, 3)), "10.00");
    EXPECT_EQ(std::string(page.list.GetItemText(0, 5)), "白银");
    yavgui::Pump(50);
    yavgui::SaveScreenshot(host, "history_orders");

    page.SendMessage(WM_CLEAR_LISTS);
    EXPECT_EQ(page.list.GetItemCount(), 0);
    page.DestroyWindow();
    host.DestroyWindow();
}

// The loop gives dates 03, 02 and 01 of December, and only the middle record has type 2. The
// amounts sum to 100 - 30.5 + 12 = 81.50 in the total row.
TEST_F(HistoryPage, FundLogKeepsOrderAndSums) {
    std::vector<CFundsLogRes> log(3);
    const char* amounts[] = {"100", "-30.5", "12"};
    for (int i = 0; i < 3; ++i) {
        log[i].col[3] = "2026-12-0" + std::to_string(3 - i);
        log[i].col[4] = amounts[i];
        log[i].col[5] = "1000";
        log[i].col[6] = i == 1 ? "2" : "1";
    }
    s->fundLog.Replace(log);

    CHost host;
    ASSERT_TRUE(host.Make());
    CHistoryDataDlg page;
    // Mode 1 is the fund log. It is set before Create, so the page already knows its mode while
    // its window is being built.
    page.mode = 1;
    ASSERT_TRUE(page.Create(CHistoryDataDlg::IDD, &host));
    page.MoveWindow(0, 0, 880, 320);
    page.ShowWindow(SW_SHOW);
    page.SendMessage(WM_FUND_LOG_CHANGED);
    ASSERT_EQ(page.list.GetItemCount(), 4);
    EXPECT_EQ(std::string(page.list.GetItemText(0, 0)), "2026-12-03");  // never sorted
    EXPECT_EQ(std::string(page.list.GetItemText(1, 3)), "出金");
    EXPECT_EQ(std::string(page.list.GetItemText(3, 1)), "81.50");
    yavgui::Pump(50);
    yavgui::SaveScreenshot(host, "history_funds");
    page.DestroyWindow();
    host.DestroyWindow();
}

// Each case runs one menu command on a fresh page and compares the request types it sends. Orders
// use 2005 for today and 2013 for a range; the fund log uses 2007 and 2011. A custom range in the
// fund log sends both, 2007 first.
TEST_F(HistoryPage, CommandsSendTheirRequestsWithDates) {
    CHost host;
    ASSERT_TRUE(host.Make());
    const std::time_t now = std::time(nullptr);
    const std::string today = FormatQueryDate(LocalDateOf(now));
    // An empty start means that the dates of that case are not compared. The expected starts of
    // the month ranges are computed from the same moment as today's date.
    struct {
        int mode;
        UINT command;
        bool answer;
        const char* period;
        std::vector<std::string> types;
        std::string start;
    } cases[] = {
        {0, CHistoryDataDlg::ID_TODAY, true, "", {"2005"}, ""},
        {0, CHistoryDataDlg::ID_ALL, true, "", {"2013"}, "2000-01-01"},
        {1, CHistoryDataDlg::ID_THIS_MONTH, true, "", {"2011"},
         FormatQueryDate(RangeStartDate(RANGE_THIS_MONTH, now))},
        {1, CHistoryDataDlg::ID_THREE_MONTHS, true, "", {"2011"},
         FormatQueryDate(RangeStartDate(RANGE_THREE_MONTHS, now))},
        {0, CHistoryDataDlg::ID_CUSTOM, true, "今天", {"2005"}, ""},
        {0, CHistoryDataDlg::ID_CUSTOM, true, "最近三天", {"2013"}, "2026-01-02"},
        {1, CHistoryDataDlg::ID_CUSTOM, true, "今天", {"2007"}, ""},
        {1, CHistoryDataDlg::ID_CUSTOM, true, "最近三天", {"2007", "2011"}, "2026-01-02"},
        {1, CHistoryDataDlg::ID_CUSTOM, false, "最近三天", {}, ""},
    };
    for (const auto& c : cases) {
        CScriptedPage page;
        page.mode = c.mode;
        page.answer = c.answer;
        page.period = c.period;
        // The custom range must carry these two dates as they stand. The period's name only
        // decides which requests go out, so "最近三天" still starts on 2026-01-02.
        page.from = "2026-01-02";
        page.to = "2026-01-05";
        ASSERT_TRUE(page.Create(CHistoryDataDlg::IDD, &host));
        // Cleared after Create, so that only what RunCommand sends is counted.
        link.Clear();
        page.RunCommand(c.command);
        const std::vector<SSent> sent = Sent(link);
        std::vector<std::string> types;
        for (const SSent& m : sent) types.push_back(m.type);
        // Comparing whole lists checks number and order too: the cancelled dialog must leave an
        // empty list.
        EXPECT_EQ(types, c.types) << "mode " << c.mode << " command " << c.command;
        // Dates are read from the last request, which is the 2011 where two are sent. Menu ranges
        // end today, a custom one at the dialog's second date.
        if (!c.start.empty() && !sent.empty()) {
            EXPECT_EQ(sent.back().start, c.start);
            EXPECT_EQ(sent.back().end, c.command == CHistoryDataDlg::ID_CUSTOM ? "2026-01-05" : today);
        }
        page.DestroyWindow();
    }
    host.DestroyWindow();
}
