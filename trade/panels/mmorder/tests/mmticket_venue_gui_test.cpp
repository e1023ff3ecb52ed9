// The market-maker tickets against the venue's trade server on loopback: the session logs in
// through its own link, a forwarding host stands where the market-maker panel will (it hands
// order results and quote blocks to the session's ticket window), and real orders reach the
// venue's market maker: opens at market and limit, refusals, stalls, double clicks, market
// closes with a reverse open and limit closes.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "dlgcloseordermuchinfo.h"
#include "dlgopenordermuchinfo.h"
#include "dlgordercheck.h"
#include "lotlist.h"
#include "mmvenuesession.h"

using namespace trade;

namespace {

// Reads in binary mode, so the bytes come back without newline translation. A file that can't be
// opened gives an empty string, on which a search for an expected entry fails.
std::string ReadFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

std::string PriceText(double v, int decimals) { return FormatPriceOrBlank(v, decimals); }

std::string SixDecimals(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%f", static_cast<double>(static_cast<float>(v)));
    return buf;
}

// GoogleTest builds a new fixture for each test, so the server's request list, the recorded
// message boxes and the ticket start empty. The session behind s is a singleton that outlives
// them, which is why LogIn loads the local settings again and LogOut clears the panel slot.
struct MmTicketVenueGui : ::testing::Test, mmvenue::CVenueSession {
    CDlgOpenOrderMuchInfo ticket;

    void SetUp() override {
        // This has to come first: it creates the host window and writes the trade.ini whose path
        // the ticket gets below. The numbered texts are what the tests later match word for word,
        // such as 1177 at the start of the fill notice and 1178 for the time-out.
        LogIn("mm_venue",
              "[TRADE]\n1005=商品\n1064=无\n1099=价格\n1148=请选择商品\n1163=请输入手数\n1164=手数不符合步长\n"
              "1166=商品不存在\n1170=止损止盈设置错误\n1171=请输入价格\n1176=提示\n1177=成交单号\n"
              "1178=下单超时,请查询订单状态\n2038=信息\n",
              "[DEFAULT]\nSYMBOL=1\nVOLUME=2\nDEVIATION=0\nSETUPSYMBOL=AG\nSETUPVOLUME=1.00\nSETUPDEVIATION=\n"
              "NEEDCHECK=1\n[SYSTEM]\nTRADEMODE=1\nDEFAULTORDERDATE=0\n",
              "做市商下单", 420, 340);
        // FanOutQuotes fills the live prices in the symbol map before it looks for a ticket
        // window, so it works with no ticket created, and the prices are there when the ticket
        // takes its symbol.
        FanOutQuotes();  // the panel's first quote block

        ticket.settingsPath = ini;
        ASSERT_TRUE(ticket.Create(CDlgOpenOrderMuchInfo::IDD, &host));
        ticket.MoveWindow(0, 0, 400, 300);
        ticket.ShowWindow(SW_SHOW);
        // The settings name AG, so an AU found in trade.ini after a send can only have come from
        // the ticket.
        ticket.SetSymbol("AU");
    }
    // The order matters. LogOut ends the link first, so that no result arrives for a window on its
    // way out; then the ticket goes, while its parent still exists; Close destroys the host and
    // stops the server last.
    void TearDown() override {
        LogOut();
        ticket.DestroyWindow();
        Close();
    }
    // Both conditions are needed: after a success the ticket no longer waits, yet the button may
    // stay in its countdown until the next timer tick.
    bool Idle() { return !ticket.Waiting() && ::IsWindowEnabled(yavgui::Item(ticket, IDOK)) != FALSE; }
    // A click toggles the box, so it is made only when the state differs. Calling this twice with
    // the same value changes nothing.
    void Confirm(bool on) {
        if ((yavgui::CheckOf(ticket, CDlgOpenOrderMuchInfo::IDC_CONFIRM) == BST_CHECKED) != on)
            yavgui::Click(ticket, CDlgOpenOrderMuchInfo::IDC_CONFIRM);
    }
    // A market buy without confirmation, answered; the venue's new position number.
    std::string OpenPosition(const char* lots) {
        // With the confirmation on, the click below would open a modal dialog that nothing here
        // answers.
        Confirm(false);
        yavgui::SetText(ticket, CDlgOpenOrderMuchInfo::IDC_LOTS, lots);
        // Counting from the present number of boxes lets the wait work whatever was shown before.
        // The position number is read only after the answer's notice has appeared; if the wait
        // fails, the failure is recorded and the stored result is returned as it is, so callers
        // check for an empty number.
        const size_t before = boxes.Boxes().size();
        yavgui::Click(ticket, IDOK);
        EXPECT_TRUE(yavgui::PumpUntil([&] { return !ticket.Waiting() && boxes.Boxes().size() == before + 1; }, 10000));
        return s.orderResult.Get().col[COrderRes::COL_ORDER_NO];
    }
    // Sends the timer message straight to the window, so a countdown of seconds runs at once and
    // no queued message is handled between two ticks.
    void Tick(CWnd& w, UINT_PTR id, int times) {
        for (int i = 0; i < times; ++i) w.SendMessage(WM_TIMER, id, 0);
    }
};

}  // namespace

TEST_F(MmTicketVenueGui, MarketBuyConfirmedSendsWhatTheConfirmationShowsOnce) {
    ASSERT_EQ(yavgui::CheckOf(ticket, CDlgOpenOrderMuchInfo::IDC_CONFIRM), BST_CHECKED);  // NEEDCHECK=1
    // A change of price needs something to be compared with: this block sets the starting price,
    // the step moves the venue's price, and the next block brings the move to the label.
    FanOutQuotes();
    server.StepMmPrices();
    FanOutQuotes();  // a rise: the label turns red
    EXPECT_EQ(ticket.priceLabel.TextColor(), 0x41E6u);
    const std::string label = yavgui::TextOf(ticket, CDlgOpenOrderMuchInfo::IDC_PRICE_LABEL);
    EXPECT_EQ(label, PriceText(static_cast<float>(server.MmPriceA("AU")), 2));
    yavgui::SaveScreenshot(host, "open_ticket");
    // The double frame of the page's erase.
    const CHostAttributes& attrs = CHostAttributes::Instance();
    EXPECT_EQ(PixelOf(ticket.GetSafeHwnd(), 0, 0), Rgb(HostColourFrom1(attrs, trade::SKIN_ATTR_FRAMELINE, 2)));
    EXPECT_EQ(PixelOf(ticket.GetSafeHwnd(), 1, 1), Rgb(HostColourFrom1(attrs, trade::SKIN_ATTR_FRAMELINE, 3)));

    yavgui::SetText(ticket, CDlgOpenOrderMuchInfo::IDC_LOTS, "2.00");
    std::string shownPrice, shownType, shownLots;
    // The texts are copied while the confirmation is up, because the dialog is gone once its OK is
    // clicked. They are compared with the request afterwards.
    ASSERT_TRUE(yavgui::RunWithDialog([&] { yavgui::Click(ticket, IDOK); },
                                      [&](CWnd& check) {
                                          shownPrice = yavgui::TextOf(check, CDlgOrderCheck::IDC_PRICE);
                                          shownType = yavgui::TextOf(check, CDlgOrderCheck::IDC_TYPE);
                                          shownLots = yavgui::TextOf(check, CDlgOrderCheck::IDC_QUANTITY);
                                          EXPECT_EQ(yavgui::TextOf(check, CDlgOrderCheck::IDC_SYMBOL), "AU");
                                          yavgui::SaveScreenshot(check, "order_check");
                                          yavgui::Click(check, IDOK);
                                      }));
    yavgui::Click(ticket, IDOK);  // a second click while the first is out sends nothing
    ASSERT_TRUE(server.WaitForCount("1011", 1, 10000));
    ASSERT_TRUE(yavgui::PumpUntil([&] { return !ticket.Waiting() && boxes.Boxes().size() == 1; }, 10000));
    // Gives a second request time to reach the server; without the pause the count of one could be
    // taken too early to prove anything.
    yavgui::Pump(200);
    const std::vector<venue::STradeRequest> orders = Orders();
    ASSERT_EQ(orders.size(), 1u);
    const std::map<int, std::string>& f = orders[0].fields;
    EXPECT_EQ(shownPrice, f.at(8027));  // what was shown is what was sent
    EXPECT_EQ(shownPrice, label);
    EXPECT_EQ(shownType, "买入");
    EXPECT_EQ(shownLots, f.at(38));
    // Values are compared as text, so 2.00 has to keep its decimals. Fields 8025 and 99 are empty
    // because neither stop loss nor take profit is on, and 8132 is 0 because an open order has no
    // reverse part.
    const std::pair<int, std::string> expected[] = {
        {1, s.AccountId()}, {5, "1"}, {77, "1"}, {37, ""}, {55, "AU"}, {38, "2.00"}, {99, ""}, {8025, ""},
        {40, "1"}, {8026, "5"}, {44, ""}, {8028, "1"}, {8029, "1"}, {8030, "2"}, {432, ""}, {54, "b"},
        {8031, "1"}, {58, ""}, {8132, "0"}};
    // The map's at throws on a missing field, so a field left out fails the test instead of
    // passing as an empty one.
    for (const auto& e : expected) EXPECT_EQ(f.at(e.first), e.second) << e.first;
    // Every field goes out, in order.
    const std::string& body = orders[0].body;
    size_t at = 0;
    for (const auto& e : expected) {
        // The separator in front keeps a short number from matching inside a longer one: a bare 5=
        // would also be found in 55= and 8025=. Each search starts after the previous hit, so a
        // field that is present but too early fails as well.
        const size_t next = body.find("\x01" + std::to_string(e.first) + "=", at);
        ASSERT_NE(next, std::string::npos) << e.first;
        at = next + 1;
    }
    // The notice: order number, symbol and fill price.
    const std::string no = s.orderResult.Get().col[COrderRes::COL_ORDER_NO];
    EXPECT_EQ(boxes.Boxes()[0].text, "成交单号 " + no + " 商品:AU 价格:" + label);
    // A success under the program's caption, never under the checks' and failures' one (1176).
    EXPECT_EQ(boxes.Boxes()[0].caption, AfxGetAppName());
    EXPECT_EQ(server.MmPositions(), 1u);
    EXPECT_TRUE(Idle() || ticket.Waiting() == false);
    // The defaults the send keeps.
    const std::string saved = ReadFile(ini);
    // LogIn wrote these entries without quotes and the ticket saves key and value in quotes, so
    // these searches can't match the starting file.
    EXPECT_NE(saved.find("\"SETUPSYMBOL\"=\"AU\""), std::string::npos) << saved;
    EXPECT_NE(saved.find("\"SETUPVOLUME\"=\"2.00\""), std::string::npos) << saved;
    EXPECT_NE(saved.find("\"NEEDCHECK\"=\"1\""), std::string::npos) << saved;
    EXPECT_EQ(s.localSetup.Get().setupSymbol, "AU");
    // The count ends on the next tick, the caption back as it was.
    Tick(ticket, CDlgOpenOrderMuchInfo::TIMER_COUNTDOWN, 1);
    EXPECT_TRUE(Idle());
    EXPECT_EQ(yavgui::TextOf(ticket, IDOK), "下单");
}

TEST_F(MmTicketVenueGui, DeclinedConfirmationSendsNothing) {
    ASSERT_TRUE(yavgui::RunWithDialog([&] { yavgui::Click(ticket, IDOK); },
                                      [&](CWnd& check) { yavgui::Click(check, IDCANCEL); }));
    // The pause lets a request sent in error arrive before the count of zero is taken.
    yavgui::Pump(200);
    EXPECT_EQ(server.CountType("1011"), 0);
    EXPECT_TRUE(Idle());
}

TEST_F(MmTicketVenueGui, LimitOpenWithStopLossAndTakeProfit) {
    Confirm(false);
    // Entry 1 is the limit order. The deviation controls give way to the price box, and field 40
    // goes out as 2 instead of 1.
    yavgui::SelectCombo(ticket, CDlgOpenOrderMuchInfo::IDC_DOC, 1);
    EXPECT_FALSE(::IsWindowVisible(yavgui::Item(ticket, CDlgOpenOrderMuchInfo::IDC_DEVIATION)));
    EXPECT_FALSE(::IsWindowVisible(yavgui::Item(ticket, CDlgOpenOrderMuchInfo::IDC_DEVIATION_ON)));
    EXPECT_TRUE(::IsWindowVisible(yavgui::Item(ticket, CDlgOpenOrderMuchInfo::IDC_PRICE)));
    // One copy of the quote is the base of all prices below, and the test sends no new block
    // before the order. With P-B at 500.00 the limit is 499.00, the stop loss 480.00 and the take
    // profit 520.00.
    const SMmQuote q = ticket.Quote();
    const std::string price = PriceText(q.pB - 1.0, 2);
    yavgui::SetText(ticket, CDlgOpenOrderMuchInfo::IDC_PRICE, price.c_str());
    // The first edit of the price shows the references.
    EXPECT_FALSE(yavgui::TextOf(ticket, CDlgOpenOrderMuchInfo::IDC_STOP_REF).empty());
    yavgui::Click(ticket, CDlgOpenOrderMuchInfo::IDC_STOP_ON);
    yavgui::Click(ticket, CDlgOpenOrderMuchInfo::IDC_PROFIT_ON);
    const std::string stop = PriceText(q.pB - 20.0, 2), profit = PriceText(q.pB + 20.0, 2);
    yavgui::SetText(ticket, CDlgOpenOrderMuchInfo::IDC_STOP, stop.c_str());
    yavgui::SetText(ticket, CDlgOpenOrderMuchInfo::IDC_PROFIT, profit.c_str());
    yavgui::SaveScreenshot(host, "open_ticket_limit");
    yavgui::Click(ticket, IDOK);
    ASSERT_TRUE(server.WaitForCount("1011", 1, 10000));
    ASSERT_TRUE(yavgui::PumpUntil([&] { return !ticket.Waiting() && boxes.Boxes().size() == 1; }, 10000));
    const std::map<int, std::string> f = Orders()[0].fields;
    EXPECT_EQ(f.at(40), "2");
    EXPECT_EQ(f.at(44), price);
    EXPECT_EQ(f.at(8025), stop);
    EXPECT_EQ(f.at(99), profit);
    EXPECT_EQ(f.at(8026), "");
    // For a limit order the quoted price goes out with six decimals, while the market order sends
    // the two-decimal text of its label in the same field.
    EXPECT_EQ(f.at(8027), SixDecimals(q.pB));
    EXPECT_EQ(f.at(8028), "3");  // a buy below dev × u + P-B
    EXPECT_EQ(f.at(54), "b");
    EXPECT_EQ(server.MmPending(), 1u);
    // trade.ini keeps no deviation for a limit order.
    EXPECT_EQ(ReadFile(ini).find("\"SETUPDEVIATION\"=\"5\""), std::string::npos);
}

TEST_F(MmTicketVenueGui, RefusedOrderShowsTheServerTextOnceAndGivesTheButtonBack) {
    Confirm(false);
    server.RefuseNextMmOrder("9", "可用资金不足");
    yavgui::Click(ticket, IDOK);
    // Waits for Idle without sending a tick: a refusal gives the button back by itself, whereas a
    // success leaves that to the next tick.
    ASSERT_TRUE(yavgui::PumpUntil([&] { return Idle() && boxes.Boxes().size() == 1; }, 10000));
    EXPECT_NE(boxes.Boxes()[0].text.find("可用资金不足"), std::string::npos);
    EXPECT_EQ(s.LastError(), "");
    // A late failure for nobody shows nothing more.
    ticket.SendMessage(WM_PAGE_FAILURE, 0, 0);
    // No count is running any more, so these ticks must change neither the caption nor the number
    // of boxes.
    Tick(ticket, CDlgOpenOrderMuchInfo::TIMER_COUNTDOWN, 3);
    EXPECT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(yavgui::TextOf(ticket, IDOK), "下单");
}

TEST_F(MmTicketVenueGui, StalledOrderTimesOutAndAZeroNumberShowsNoNotice) {
    Confirm(false);
    server.StallNextMmOrder();
    yavgui::Click(ticket, IDOK);
    ASSERT_TRUE(server.WaitForCount("1011", 1, 10000));
    // The count starts at ten, so three ticks leave the 7 shown in the caption. The eight ticks
    // further down carry it past zero, and the single box proves that the time-out is said once.
    Tick(ticket, CDlgOpenOrderMuchInfo::TIMER_COUNTDOWN, 3);
    EXPECT_EQ(yavgui::TextOf(ticket, IDOK), "下单(7)");
    EXPECT_FALSE(::IsWindowEnabled(yavgui::Item(ticket, IDOK)));
    Tick(ticket, CDlgOpenOrderMuchInfo::TIMER_COUNTDOWN, 8);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "下单超时,请查询订单状态");
    EXPECT_TRUE(Idle());
    // An unawaited success before the next send: the next order still gets its ten seconds.
    ticket.SendMessage(WM_PAGE_SUCCESS, 0, 0);
    server.AnswerNextMmOrderWithZero();
    yavgui::Click(ticket, IDOK);
    const int results = host.forwarded;
    // An answer with number 0 shows no box, so the wait watches the host's counter. The host
    // raises it after its SendMessage to the ticket has returned, so the ticket has already
    // handled the success here.
    ASSERT_TRUE(yavgui::PumpUntil([&] { return host.forwarded > results; }, 10000));
    EXPECT_EQ(boxes.Boxes().size(), 1u);  // number "0": no notice
    Tick(ticket, CDlgOpenOrderMuchInfo::TIMER_COUNTDOWN, 1);
    ASSERT_EQ(boxes.Boxes().size(), 2u);  // the success shortened the count: time-out next tick
    EXPECT_EQ(boxes.Boxes()[1].text, "下单超时,请查询订单状态");
}

TEST_F(MmTicketVenueGui, MarketCloseWithReverseOpen) {
    // This open is request 0 and has shown its own notice, so the close is found at orders[1] and
    // its notice is the last box.
    const std::string no = OpenPosition("3.00");
    ASSERT_FALSE(no.empty());
    CDlgCloseOrderMuchInfo close;
    close.symbol = "AU";
    close.orderNo = atol(no.c_str());
    close.details = no + " 卖出 AU " + no;
    close.sellPosition = false;
    close.positionLots = 3;
    close.documentType = 0;
    // No expected field carries this value: 44 and 8027 must both hold the price of the quote.
    close.referencePrice = "1";
    close.settingsPath = ini;
    std::string shown, shownType, pA, pB;
    const INT_PTR r = yavgui::RunModal(close, [&](CDialog& d) {
        // The close ticket has taken the session's ticket slot from the docked page, so the quote
        // blocks sent below go to it.
        EXPECT_EQ(s.OrderTicketWnd(), d.GetSafeHwnd());
        EXPECT_EQ(yavgui::TextOf(d, CDlgCloseOrderMuchInfo::IDC_DETAILS), no + " 卖出 AU " + no);
        // Lots above the position are offered for the reverse open only.
        CComboBox* lots = static_cast<CComboBox*>(CWnd::FromHandle(yavgui::Item(d, CDlgCloseOrderMuchInfo::IDC_LOTS)));
        CComboBox* reverse =
            static_cast<CComboBox*>(CWnd::FromHandle(yavgui::Item(d, CDlgCloseOrderMuchInfo::IDC_REVERSE)));
        EXPECT_EQ(lots->GetCount(), 3);
        EXPECT_GT(reverse->GetCount(), 3);
        EXPECT_EQ(yavgui::TextOf(d, CDlgCloseOrderMuchInfo::IDC_LOTS), "3.00");
        yavgui::Click(d, CDlgCloseOrderMuchInfo::IDC_REVERSE_ON);
        yavgui::SetText(d, CDlgCloseOrderMuchInfo::IDC_REVERSE, "1.00");
        FanOutQuotes();
        yavgui::SaveScreenshot(d, "close_ticket");
        // The box takes its state from saved settings that earlier sends may have changed, so it
        // is read before the click.
        if (yavgui::CheckOf(d, CDlgCloseOrderMuchInfo::IDC_CONFIRM) != BST_CHECKED)
            yavgui::Click(d, CDlgCloseOrderMuchInfo::IDC_CONFIRM);
        EXPECT_TRUE(yavgui::RunWithDialog([&] { yavgui::Click(d, IDOK); },
                                          [&](CWnd& check) {
                                              shown = yavgui::TextOf(check, CDlgOrderCheck::IDC_PRICE);
                                              shownType = yavgui::TextOf(check, CDlgOrderCheck::IDC_TYPE);
                                              EXPECT_EQ(yavgui::TextOf(check, CDlgOrderCheck::IDC_STOP_LOSS), "");
                                              // Both prices are noted before the venue moves,
                                              // since the request has to match the quote that was
                                              // on show when the confirmation opened.
                                              pA = PriceText(static_cast<float>(server.MmPriceA("AU")), 2);
                                              pB = PriceText(static_cast<float>(server.MmPriceB("AU")), 2);
                                              // Quotes that arrive while the trader reads change
                                              // nothing of what goes out.
                                              for (int i = 0; i < 50; ++i) {
                                                  // A step may be too small to show: 500.001 to
                                                  // 500.004 still reads 500.00. The loop goes on until
                                                  // the two-decimal text differs, and gives up after
                                                  // 50 steps, which the check of the moved price
                                                  // further down reports.
                                                  server.StepMmPrices();
                                                  if (PriceText(static_cast<float>(server.MmPriceA("AU")), 2) != pA) break;
                                              }
                                              FanOutQuotes();
                                              yavgui::Click(check, IDOK);
                                          }));
        yavgui::PumpUntil([&] { return !::IsWindow(d.GetSafeHwnd()) || !::IsWindowVisible(d.GetSafeHwnd()); }, 10000);
    });
    EXPECT_EQ(r, IDOK);
    // The docked page has its results back.
    EXPECT_EQ(s.OrderTicketWnd(), ticket.GetSafeHwnd());
    const std::vector<venue::STradeRequest> orders = Orders();
    ASSERT_EQ(orders.size(), 2u);
    const std::map<int, std::string>& f = orders[1].fields;
    // The closing deal sells: the confirmation shows P-B, the order carries P-A of the same quote.
    EXPECT_EQ(shownType, "卖出");
    EXPECT_EQ(shown, pB);
    EXPECT_NE(PriceText(static_cast<float>(server.MmPriceA("AU")), 2), pA) << "the venue's price never moved";
    // Against a market open, 77 is 2 instead of 1, 37 names the position being closed, and 40, 54
    // and 8026 go out empty. The reverse lots travel in 8132 of the same request, so no third
    // order is expected.
    const std::pair<int, std::string> expected[] = {{5, "1"}, {77, "2"}, {37, no}, {55, "AU"}, {38, "3.00"},
                                                    {40, ""}, {54, ""}, {44, pA}, {8027, pA}, {8028, "2"},
                                                    {8132, "1.00"}, {8030, "2"}, {8026, ""}};
    for (const auto& e : expected) EXPECT_EQ(f.at(e.first), e.second) << e.first;
    EXPECT_EQ(server.MmPositions(), 1u);  // the reverse open
    // The close's notice, under the program's caption.
    ASSERT_FALSE(boxes.Boxes().empty());
    // rfind with position 0 can match only at the very start, so this is a prefix test; the number
    // and price that follow are left open.
    EXPECT_EQ(boxes.Boxes().back().text.rfind("成交单号 ", 0), 0u) << boxes.Boxes().back().text;
    EXPECT_EQ(boxes.Boxes().back().caption, AfxGetAppName());
    EXPECT_NE(ReadFile(ini).find("\"NEEDCHECK\"=\"1\""), std::string::npos);
}

TEST_F(MmTicketVenueGui, LimitCloseAndAStalledCloseThatTimesOut) {
    const std::string no = OpenPosition("1.00");
    CDlgCloseOrderMuchInfo close;
    close.symbol = "AU";
    close.orderNo = atol(no.c_str());
    close.details = no + " 卖出 AU";
    close.positionLots = 1;
    close.documentType = 1;
    close.referencePrice = "1";
    close.settingsPath = ini;
    yavgui::RunModal(close, [&](CDialog& d) {
        // For a limit close the ticket swaps the direction word in the details: 卖出 was passed in
        // and 买入 is shown. The market close above keeps the text as given.
        EXPECT_EQ(yavgui::TextOf(d, CDlgCloseOrderMuchInfo::IDC_DETAILS), no + " 买入 AU");
        EXPECT_EQ(yavgui::TextOf(d, CDlgCloseOrderMuchInfo::IDC_STOP_SIGN), "<");
        // With a limit close the lots box is locked, so the quantity can't be edited.
        EXPECT_FALSE(::IsWindowEnabled(yavgui::Item(d, CDlgCloseOrderMuchInfo::IDC_LOTS)));
        yavgui::SaveScreenshot(d, "close_ticket_limit");
        // Unticked so that OK sends at once; a confirmation would wait for an answer this script
        // doesn't give. The choice is stored with the send, as the needCheck check below shows.
        if (yavgui::CheckOf(d, CDlgCloseOrderMuchInfo::IDC_CONFIRM) == BST_CHECKED)
            yavgui::Click(d, CDlgCloseOrderMuchInfo::IDC_CONFIRM);
        // Only the switches are turned on and no price is typed, so the non-empty 8025 and 99
        // checked below are values the ticket filled in itself.
        yavgui::Click(d, CDlgCloseOrderMuchInfo::IDC_STOP_ON);
        yavgui::Click(d, CDlgCloseOrderMuchInfo::IDC_PROFIT_ON);
        yavgui::Click(d, IDOK);
        yavgui::PumpUntil([&] { return !::IsWindowVisible(d.GetSafeHwnd()); }, 10000);
    });
    std::vector<venue::STradeRequest> orders = Orders();
    ASSERT_EQ(orders.size(), 2u);
    const std::map<int, std::string>& f = orders[1].fields;
    // This test never steps the prices, so P-B read after the send is still the one the order was
    // made with.
    const std::string pB = PriceText(static_cast<float>(server.MmPriceB("AU")), 2);
    const std::pair<int, std::string> expected[] = {{5, "3"}, {77, "1"}, {37, no}, {40, "1"}, {8028, "3"},
                                                    {54, "b"}, {44, pB}, {8027, pB}, {8132, "0"}};
    for (const auto& e : expected) EXPECT_EQ(f.at(e.first), e.second) << e.first;
    EXPECT_FALSE(f.at(8025).empty());
    EXPECT_FALSE(f.at(99).empty());
    EXPECT_EQ(s.localSetup.Get().needCheck, "0");

    // A stalled close: the count runs out, the time-out is said and the ticket closes.
    server.StallNextMmOrder();
    // This ticket relies on the confirmation having been turned off by the close before it: its
    // script clicks OK and handles no dialog.
    CDlgCloseOrderMuchInfo stalled;
    stalled.symbol = "AU";
    stalled.orderNo = atol(no.c_str());
    stalled.details = no + " 卖出 AU";
    stalled.positionLots = 1;
    stalled.settingsPath = ini;
    const size_t before = boxes.Boxes().size();
    const INT_PTR r = yavgui::RunModal(stalled, [&](CDialog& d) {
        yavgui::Click(d, IDOK);
        yavgui::Click(d, IDOK);  // one close at a time
        // The third request follows the open and the limit close. Waiting for it makes sure the
        // close has really gone out before the countdown is run down.
        server.WaitForCount("1011", 3, 10000);
        // Eleven ticks take the count of ten past its end. The ticket may close itself on one of
        // them, so the window is checked before each.
        for (int i = 0; i < 11 && ::IsWindow(d.GetSafeHwnd()); ++i) d.SendMessage(WM_TIMER, CDlgCloseOrderMuchInfo::TIMER_COUNTDOWN, 0);
    });
    EXPECT_EQ(r, IDOK);
    ASSERT_EQ(boxes.Boxes().size(), before + 1);
    EXPECT_EQ(boxes.Boxes().back().text, "下单超时,请查询订单状态");
    EXPECT_EQ(server.CountType("1011"), 3);
}

// A double click on the order page's and the close ticket's send buttons and one more click,
// every confirmation accepted: one confirmation and one request each.
TEST_F(MmTicketVenueGui, DoubleClickThenAClickSendsOneRequestFromEachTicket) {
    Confirm(true);
    yavgui::SetText(ticket, CDlgOpenOrderMuchInfo::IDC_LOTS, "1.00");
    // The helper queues all six mouse messages before the first is handled, then pumps a little
    // longer once the order is seen. It can accept up to four confirmations, so a surplus one is
    // counted in the result and not left open.
    EXPECT_EQ(DoubleClickThenClickAcceptingAll(yavgui::Item(ticket, IDOK), [&] { return Orders().size() == 1; }), 1);
    EXPECT_EQ(Orders().size(), 1u);
    // The position number is valid only after the answer, and the close ticket below needs it.
    ASSERT_TRUE(yavgui::PumpUntil([&] { return !ticket.Waiting(); }, 10000));
    const std::string no = s.orderResult.Get().col[COrderRes::COL_ORDER_NO];
    ASSERT_FALSE(no.empty());

    CDlgCloseOrderMuchInfo close;
    close.symbol = "AU";
    close.orderNo = atol(no.c_str());
    close.details = no + " 卖出 AU";
    close.positionLots = 1;
    close.documentType = 0;
    close.referencePrice = "1";
    close.settingsPath = ini;
    // Starts at zero so that a script that never ran fails the check for one confirmation.
    int shown = 0;
    yavgui::RunModal(close, [&](CDialog& d) {
        if (yavgui::CheckOf(d, CDlgCloseOrderMuchInfo::IDC_CONFIRM) != BST_CHECKED)
            yavgui::Click(d, CDlgCloseOrderMuchInfo::IDC_CONFIRM);
        // The open's request is still in the list, so the close has been sent when there are two.
        shown = DoubleClickThenClickAcceptingAll(yavgui::Item(d, IDOK), [&] { return Orders().size() == 2; });
        yavgui::PumpUntil([&] { return !::IsWindow(d.GetSafeHwnd()) || !::IsWindowVisible(d.GetSafeHwnd()); }, 10000);
    });
    EXPECT_EQ(shown, 1);
    ASSERT_EQ(Orders().size(), 2u);
    EXPECT_EQ(Orders()[1].fields.at(77), "2");
    EXPECT_EQ(Orders()[1].fields.at(37), no);
}
