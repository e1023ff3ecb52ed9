// The market-maker order window against the venue's trade server on loopback: each mode and
// trade type shown with live prices and photographed, and every send button's request checked
// at the venue field by field: market buy and sell, a pending order, its change with an expiry
// and its delete, a position's stop-loss and take-profit, a close with a reverse open; then a
// refusal, a stall and a double click.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <ctime>

#include "dlgordercheck.h"
#include "lotlist.h"
#include "marketmakerwtqrdlg.h"
#include "mmvenuesession.h"

using namespace trade;
using W = CMarketMakerWtqrDlg;

namespace {

std::string PriceText(double v) { return FormatPriceOrBlank(static_cast<float>(v), 2); }

bool Visible(CWnd& w, int id) { return ::IsWindowVisible(yavgui::Item(w, id)) != FALSE; }
bool Enabled(CWnd& w, int id) { return ::IsWindowEnabled(yavgui::Item(w, id)) != FALSE; }

const char kLanguage[] =
    "[TRADE]\n1000=订单号\n1006=成交价\n1007=止损价\n1008=止盈价\n1033=卖\n1034=买\n1036=修改\n1064=无\n"
    "1065=即时成交\n1066=挂单交易\n1101=修改订单\n1102=平仓\n1110=点\n1111=挂单价必须远离市价至少\n"
    "1141=买入限价\n1142=买入止损\n1143=卖出限价\n1144=卖出止损\n1145=新订单\n1146=修改或删除订单\n1147=平仓\n"
    "1148=请选择商品\n1163=请输入手数\n1164=手数不符合步长\n1166=商品不存在\n1167=止损距离\n1168=点,止盈距离\n"
    "1169=点\n1170=止损止盈设置错误\n1171=请输入价格\n1172=截止日期须在十分钟后\n1173=(参考)\n1174=买入\n"
    "1175=卖出\n1002=类型\n1004=手数\n1015=到期日\n1026=截止日期\n1028=与现价差\n1029=止损价\n1030=止盈价\n"
    "1031=复制\n1035=下单\n1037=删除\n1039=允许成交价和报价的最大偏差\n1062=注释\n1063=交易类型\n2007=价位\n"
    "2026=点\n2028=订单\n2029=允许反手建仓\n2030=最大偏差\n1176=提示\n1177=成交单号\n1178=下单超时,请查询订单状态\n1099=价格\n1005=商品\n2038=信息\n";

struct OrderWindowVenueGui : ::testing::Test, mmvenue::CVenueSession {
    std::vector<std::unique_ptr<W>> windows;

    void SetUp() override {
        LogIn("mm_order_window", kLanguage,
              "[DEFAULT]\nSYMBOL=1\nVOLUME=1\nDEVIATION=0\nSETUPSYMBOL=AU\nSETUPVOLUME=2.00\nSETUPDEVIATION=5\n"
              "NEEDCHECK=0\n[SYSTEM]\nTRADEMODE=0\nDEFAULTORDERDATE=0\n",
              "做市商订单", 300, 200);
        FanOutQuotes();
    }
    void TearDown() override {
        LogOut();
        for (auto& w : windows)
            if (::IsWindow(w->GetSafeHwnd())) w->DestroyWindow();
        Close();
    }
    // A window as an opener fills it, shown beside the host (modeless, so the test drives it).
    W& Open(int modeText, const std::function<void(W&)>& fill = nullptr) {
        windows.emplace_back(new W(&host));
        W& w = *windows.back();
        w.modeless = true;
        w.modeName = CTradeTextTable::Instance().GetText(modeText);
        w.settingsPath = ini;
        w.title = "订单号";
        if (fill) fill(w);
        EXPECT_TRUE(w.Create(W::IDD, &host));
        w.KillTimer(W::TIMER_COUNTDOWN);  // the test ticks the countdown itself
        w.ShowWindow(SW_SHOW);
        return w;
    }
    // Sends with a click, waits for the reply to reach the window; the venue's fields.
    std::map<int, std::string> Send(W& w, int button) {
        const size_t before = Orders().size();
        const int forwarded = host.forwarded;
        yavgui::Click(w, button);
        EXPECT_TRUE(server.WaitForCount("1011", static_cast<int>(before) + 1, 10000));
        EXPECT_TRUE(yavgui::PumpUntil([&] { return host.forwarded > forwarded; }, 10000));
        const std::vector<venue::STradeRequest> o = Orders();
        EXPECT_EQ(o.size(), before + 1);
        return o.empty() ? std::map<int, std::string>() : o.back().fields;
    }
    void Expect(const std::map<int, std::string>& f, const std::vector<std::pair<int, std::string>>& expected) {
        for (const auto& e : expected) {
            auto it = f.find(e.first);
            ASSERT_NE(it, f.end()) << e.first;
            EXPECT_EQ(it->second, e.second) << "tag " << e.first;
        }
    }
    void Tick(W& w, int times) {
        for (int i = 0; i < times; ++i) w.SendMessage(WM_TIMER, W::TIMER_COUNTDOWN, 0);
    }
    // The send button double clicked and clicked once more with the confirmation ticked, every
    // confirmation accepted: one confirmation, one request at the venue, and the answer back.
    void SendsOnce(W& w, int button) {
        if (yavgui::CheckOf(w, W::IDC_CONFIRM) != BST_CHECKED) yavgui::Click(w, W::IDC_CONFIRM);
        const size_t before = Orders().size();
        const int forwarded = host.forwarded;
        const int shown = DoubleClickThenClickAcceptingAll(yavgui::Item(w, button), [&] { return Orders().size() > before; });
        EXPECT_EQ(shown, 1) << "confirmations";
        EXPECT_EQ(Orders().size(), before + 1) << "requests at the venue";
        EXPECT_TRUE(::IsWindowEnabled(w.GetSafeHwnd()));
        EXPECT_TRUE(yavgui::PumpUntil([&] { return host.forwarded > forwarded; }, 10000));
    }
    // The change window of a pending buy order as the pending-orders list opens it.
    W& OpenChange(const std::string& no, const std::string& price) {
        return Open(1146, [&](W& x) {
            x.listKind = 2;
            x.orderNo = atol(no.c_str());
            x.sideText = "买";
            x.SetSymbol("AU");
            x.quantity = x.rowLots = "1.00";
            x.orderTypeText = "买入限价";
            x.orderPrice = price;
        });
    }
    // A market buy through a new-order window; the venue's position number.
    std::string BuyPosition(const char* lots) {
        W& w = Open(1145);
        yavgui::SetText(w, W::IDC_QUANTITY, lots);
        if (yavgui::CheckOf(w, W::IDC_CONFIRM) == BST_CHECKED) yavgui::Click(w, W::IDC_CONFIRM);
        Send(w, W::IDC_BUY);
        const std::string no = s.orderResult.Get().col[COrderRes::COL_ORDER_NO];
        w.DestroyWindow();
        return no;
    }
};

const int kPositionGroup[] = {7129, 7131, 7132, 7057, 7133, 7134, 7012, 7135, 7136, 7075, 7013, 7011, 7130, 7072, 7058, 7073, 7074, 7137};
const int kOrderGroup[] = {7076, 7077, 7139, 7138, 7078, 7079, 7080, 7081, 7082, 7146, 7147, 7148, 7149, 7145};
const int kPendingGroup[] = {7063, 7055, 7053, 7009, 7066, 7062, 7061};
const int kInstantGroup[] = {7006, 7008, 7052, 7010, 7059, 7054, 7060, 7067, 7068, 7069, 7070, 7071};

void ExpectGroup(CWnd& w, const int* ids, size_t n, bool shown, const char* what) {
    for (size_t i = 0; i < n; ++i) EXPECT_EQ(Visible(w, ids[i]), shown) << what << " " << ids[i];
}
#define GROUP(w, g, on) ExpectGroup(w, g, sizeof(g) / sizeof(g[0]), on, #g)

}  // namespace

TEST_F(OrderWindowVenueGui, NewOrderWindowBuysAndSellsAtTheMarketAndShowsTheResult) {
    W& w = Open(1145);
    // The remembered symbol, the instant layout, live prices split before their last digit.
    EXPECT_EQ(yavgui::TextOf(w, W::IDC_SYMBOL).substr(0, 3), "AU ");
    EXPECT_EQ(yavgui::TextOf(w, W::IDC_TRADE_TYPE), "即时成交");
    EXPECT_EQ(yavgui::TextOf(w, W::IDC_GROUP), "即时成交");
    GROUP(w, kInstantGroup, true);
    GROUP(w, kPendingGroup, false);
    GROUP(w, kPositionGroup, false);
    GROUP(w, kOrderGroup, false);
    EXPECT_FALSE(Visible(w, W::IDC_REVERSE));
    EXPECT_FALSE(Enabled(w, W::IDC_CLOSE));
    EXPECT_EQ(yavgui::TextOf(w, W::IDC_QUANTITY), "2.00");  // SETUPVOLUME with VOLUME "1"
    const std::string sell = PriceText(server.MmPriceB("AU")), buy = PriceText(server.MmPriceA("AU"));
    EXPECT_EQ(yavgui::TextOf(w, W::IDC_SELL_HEAD) + yavgui::TextOf(w, W::IDC_SELL_TAIL), sell);
    EXPECT_EQ(yavgui::TextOf(w, W::IDC_BUY_TAIL), buy.substr(buy.size() - 1));
    EXPECT_EQ(w.PriceLabel(W::IDC_SELL_HEAD).TextColor(), 0u);  // black until the second quote
    FanOutQuotes();
    EXPECT_EQ(w.PriceLabel(W::IDC_SELL_HEAD).TextColor(), 0u);
    server.StepMmPrices();
    FanOutQuotes();
    EXPECT_EQ(w.PriceLabel(W::IDC_BUY_HEAD).TextColor(), 0x41E6u);  // a rise
    EXPECT_EQ(w.PriceLabel(W::IDC_SELL_TAIL).FontSize(), 18);
    EXPECT_NE(yavgui::TextOf(w, W::IDC_HINT).find("买入>= "), std::string::npos) << yavgui::TextOf(w, W::IDC_HINT);
    yavgui::Pump(50);
    yavgui::SaveScreenshot(w, "order_window_instant");

    yavgui::Click(w, W::IDC_DEVIATION_ON);
    EXPECT_TRUE(Enabled(w, W::IDC_DEVIATION));
    yavgui::SetText(w, W::IDC_REMARK, "备注,一");
    const std::string pA = PriceText(server.MmPriceA("AU"));
    std::map<int, std::string> f = Send(w, W::IDC_BUY);
    Expect(f, {{1, s.AccountId()}, {5, "1"}, {77, "1"}, {37, ""}, {55, "AU"}, {38, "2.00"}, {99, ""}, {8025, ""},
               {40, "1"}, {8026, "5"}, {44, ""}, {8027, pA}, {8028, "1"}, {8029, "1"}, {8030, "2"}, {432, ""},
               {54, "b"}, {8031, "1"}, {58, "备注,一"}, {8132, "0"}});
    // The result view: the notice in its colour and the OK button, nothing else of the area.
    ASSERT_TRUE(yavgui::PumpUntil([&] { return Visible(w, W::IDC_RESULT); }, 10000));
    const std::string no = s.orderResult.Get().col[COrderRes::COL_ORDER_NO];
    EXPECT_NE(yavgui::TextOf(w, W::IDC_RESULT).find(no), std::string::npos);
    EXPECT_EQ(w.result.TextColor(), 0x241CEDu);
    EXPECT_TRUE(Visible(w, W::IDC_RESULT_OK));
    GROUP(w, kInstantGroup, false);
    EXPECT_FALSE(Enabled(w, W::IDC_QUANTITY));
    yavgui::Pump(50);
    yavgui::SaveScreenshot(w, "order_window_result");
    EXPECT_EQ(server.MmPositions(), 1u);
    Tick(w, 1);  // the success ended the count: the caption comes back without a message
    EXPECT_EQ(yavgui::TextOf(w, W::IDC_BUY), "买");
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(s.localSetup.Get().setupSymbol, "AU");

    // Picking the trade type again leaves the result view; a sell goes at P-B.
    yavgui::SelectCombo(w, W::IDC_TRADE_TYPE, 0);
    EXPECT_FALSE(Visible(w, W::IDC_RESULT));
    EXPECT_TRUE(Visible(w, W::IDC_SELL));
    yavgui::SetText(w, W::IDC_QUANTITY, "1.00");
    const std::string pB = PriceText(server.MmPriceB("AU"));
    f = Send(w, W::IDC_SELL);
    Expect(f, {{5, "1"}, {77, "1"}, {40, "1"}, {8028, "2"}, {54, "s"}, {38, "1.00"}, {8027, pB}});
    EXPECT_EQ(server.MmPositions(), 2u);
}

// Quotes keep coming while the confirmation of a market buy is up: the order carries the
// price the trader confirmed, not the one that arrived after.
TEST_F(OrderWindowVenueGui, MarketBuyCarriesTheConfirmedPriceWhateverQuotesArriveMeanwhile) {
    W& w = Open(1145);
    yavgui::SetText(w, W::IDC_QUANTITY, "1.00");
    if (yavgui::CheckOf(w, W::IDC_CONFIRM) != BST_CHECKED) yavgui::Click(w, W::IDC_CONFIRM);
    const std::string confirmedQuote = PriceText(server.MmPriceA("AU"));
    std::string shown, moved;
    const size_t before = Orders().size();
    ASSERT_TRUE(yavgui::RunWithDialog([&] { yavgui::Click(w, W::IDC_BUY); },
                                      [&](CWnd& check) {
                                          shown = yavgui::TextOf(check, CDlgOrderCheck::IDC_PRICE);
                                          for (int i = 0; i < 50 && moved.empty(); ++i) {
                                              server.StepMmPrices();
                                              if (PriceText(server.MmPriceA("AU")) != confirmedQuote)
                                                  moved = PriceText(server.MmPriceA("AU"));
                                          }
                                          FanOutQuotes();
                                          yavgui::Click(check, IDOK);
                                      }));
    ASSERT_FALSE(moved.empty()) << "the venue's price never moved";
    EXPECT_EQ(shown, confirmedQuote);
    ASSERT_TRUE(server.WaitForCount("1011", static_cast<int>(before) + 1, 10000));
    const std::vector<venue::STradeRequest> o = Orders();
    ASSERT_EQ(o.size(), before + 1);
    EXPECT_EQ(o.back().fields.at(8027), confirmedQuote) << "moved to " << moved;
}

TEST_F(OrderWindowVenueGui, PendingOrderPlacedChangedWithAnExpiryAndDeleted) {
    W& w = Open(1145, [](W& x) { x.listKind = 2; });
    EXPECT_EQ(yavgui::TextOf(w, W::IDC_TRADE_TYPE), "挂单交易");
    GROUP(w, kPendingGroup, true);
    GROUP(w, kInstantGroup, false);
    EXPECT_EQ(yavgui::TextOf(w, W::IDC_PENDING_TYPE), "买入限价");
    // Stepping the empty price starts below the market by the pending distance (tag 8076).
    NMUPDOWN ud{};
    ud.hdr.hwndFrom = yavgui::Item(w, 7053);
    ud.hdr.idFrom = 7053;
    ud.hdr.code = UDN_DELTAPOS;
    ud.iDelta = -1;
    w.SendMessage(WM_NOTIFY, 7053, reinterpret_cast<LPARAM>(&ud));
    const std::string start = PriceText(server.MmPriceB("AU") - 5 * 0.01);
    EXPECT_EQ(yavgui::TextOf(w, W::IDC_PENDING_PRICE), start);
    const std::string price = PriceText(server.MmPriceB("AU") - 3.0);
    yavgui::SetText(w, W::IDC_PENDING_PRICE, price.c_str());
    yavgui::Pump(50);
    yavgui::SaveScreenshot(w, "order_window_pending");
    std::map<int, std::string> f = Send(w, W::IDC_PLACE);
    Expect(f, {{5, "1"}, {77, "1"}, {40, "2"}, {8028, "3"}, {54, "b"}, {44, price}, {432, ""}, {8030, "2"},
               {8027, PriceText(server.MmPriceB("AU"))}, {8026, ""}});
    ASSERT_EQ(server.MmPending(), 1u);
    const std::string no = s.orderResult.Get().col[COrderRes::COL_ORDER_NO];
    w.DestroyWindow();

    // The change window of that order, as the pending-orders list opens it.
    W& c = Open(1146, [&](W& x) {
        x.listKind = 2;
        x.orderNo = atol(no.c_str());
        x.sideText = "买";
        x.SetSymbol("AU");
        x.quantity = x.rowLots = "2.00";
        x.orderTypeText = "买入限价";
        x.orderPrice = price;
        x.marginText = "保证金：0";
    });
    EXPECT_EQ(yavgui::TextOf(c, W::IDC_TRADE_TYPE), "修改订单");
    GROUP(c, kOrderGroup, true);
    GROUP(c, kPositionGroup, false);
    GROUP(c, kInstantGroup, false);
    EXPECT_FALSE(Enabled(c, W::IDC_SYMBOL));
    EXPECT_FALSE(Enabled(c, W::IDC_CHANGE));  // until something is changed
    EXPECT_FALSE(Enabled(c, W::IDC_EXPIRY));
    const std::string changed = PriceText(server.MmPriceB("AU") - 4.0);
    yavgui::SetText(c, W::IDC_ORDER_PRICE, changed.c_str());
    EXPECT_TRUE(Enabled(c, W::IDC_CHANGE));
    yavgui::Click(c, W::IDC_EXPIRY_ON);
    EXPECT_TRUE(Enabled(c, W::IDC_EXPIRY));
    // The picker set as the user would, some seconds from now; the local time it shows.
    std::tm tm{};
    auto pick = [&](int ahead) {
        const std::time_t at = std::time(nullptr) + ahead;
        localtime_s(&tm, &at);
        SYSTEMTIME st = {static_cast<WORD>(tm.tm_year + 1900), static_cast<WORD>(tm.tm_mon + 1), 0,
                         static_cast<WORD>(tm.tm_mday),        static_cast<WORD>(tm.tm_hour),    static_cast<WORD>(tm.tm_min),
                         static_cast<WORD>(tm.tm_sec),         0};
        ::SendMessageA(yavgui::Item(c, W::IDC_EXPIRY), DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&st));
    };
    // Less than ten minutes ahead: refused, nothing sent.
    pick(120);
    const size_t sent = Orders().size();
    yavgui::Click(c, W::IDC_CHANGE);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "截止日期须在十分钟后");
    EXPECT_EQ(Orders().size(), sent);
    // A day ahead goes out with validity "1".
    pick(86400);
    char expiry[64];
    std::snprintf(expiry, sizeof expiry, "%04d-%02d-%02d %02d:%02d:%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                  tm.tm_hour, tm.tm_min, tm.tm_sec);
    yavgui::Pump(50);
    yavgui::SaveScreenshot(c, "order_window_change");
    f = Send(c, W::IDC_CHANGE);
    Expect(f, {{5, "2"}, {77, "1"}, {37, no}, {40, "2"}, {8028, "3"}, {54, "b"}, {44, changed}, {432, expiry},
               {8030, "1"}, {38, "2.00"}});
    ASSERT_TRUE(yavgui::PumpUntil([&] { return Visible(c, W::IDC_RESULT); }, 10000));
    Tick(c, 1);

    // The delete: flag 4, no order type or side, trade type "0".
    yavgui::SelectCombo(c, W::IDC_TRADE_TYPE, 2);
    EXPECT_TRUE(Visible(c, W::IDC_DELETE));
    f = Send(c, W::IDC_DELETE);
    Expect(f, {{5, "4"}, {77, ""}, {40, "2"}, {8028, "0"}, {54, ""}, {37, no}, {55, "AU"}});
    EXPECT_EQ(server.MmPending(), 0u);
}

TEST_F(OrderWindowVenueGui, PositionStopsChangedAndClosedWithAReverseOpen) {
    const std::string no = BuyPosition("3.00");
    ASSERT_FALSE(no.empty());
    const std::string price = PriceText(server.MmPriceA("AU"));
    W& c = Open(1146, [&](W& x) {
        x.listKind = 0;
        x.orderNo = atol(no.c_str());
        x.sideText = "买";
        x.SetSymbol("AU");
        x.quantity = x.rowLots = "3.00";
        x.pendingPrice = price;
    });
    GROUP(c, kPositionGroup, true);
    GROUP(c, kOrderGroup, false);
    EXPECT_FALSE(Enabled(c, W::IDC_STOPS));
    // The suggestions: P-B less the distance for a buy's stop-loss, P-A plus it for its profit.
    const std::string stop = PriceText(server.MmPriceB("AU") - 10 * 0.01);
    const std::string profit = PriceText(server.MmPriceA("AU") + 10 * 0.01);
    EXPECT_EQ(yavgui::TextOf(c, W::IDC_STOP_SUGGEST), stop);
    EXPECT_EQ(yavgui::TextOf(c, W::IDC_PROFIT_SUGGEST), profit);
    yavgui::Click(c, W::IDC_STOP_SUGGEST);
    yavgui::Click(c, W::IDC_PROFIT_SUGGEST);
    EXPECT_EQ(yavgui::TextOf(c, W::IDC_POSITION_STOP), stop);
    EXPECT_TRUE(Enabled(c, W::IDC_STOPS));
    EXPECT_EQ(yavgui::TextOf(c, W::IDC_STOPS),
              "修改 #" + no + " 买 3.00 " + yavgui::TextOf(c, W::IDC_SYMBOL) + " 止损价:" + stop + " 止盈价:" + profit);
    std::map<int, std::string> f = Send(c, W::IDC_STOPS);
    Expect(f, {{5, "3"}, {77, "1"}, {40, "1"}, {8028, "3"}, {54, "b"}, {37, no}, {8025, stop}, {99, profit},
               {44, ""}, {8027, PriceText(server.MmPriceB("AU"))}});
    Tick(c, 1);
    c.DestroyWindow();

    // The close window: buy and sell stay grey, the close button names the position.
    W& x = Open(1147, [&](W& y) {
        y.orderNo = atol(no.c_str());
        y.sideText = "买";
        y.SetSymbol("AU");
        y.quantity = y.rowLots = "3.00";
        y.positionLots = 3;
        y.pendingPrice = price;
    });
    EXPECT_EQ(yavgui::TextOf(x, W::IDC_TRADE_TYPE), "即时成交");
    EXPECT_FALSE(Enabled(x, W::IDC_BUY));
    EXPECT_FALSE(Enabled(x, W::IDC_SELL));
    EXPECT_EQ(x.Button(W::IDC_BUY).ShownFace(), 0xC0C0C0u);
    EXPECT_TRUE(Visible(x, W::IDC_REVERSE_ON));
    EXPECT_FALSE(Enabled(x, W::IDC_REVERSE));
    EXPECT_FALSE(Enabled(x, W::IDC_SYMBOL));
    const std::string pB = PriceText(server.MmPriceB("AU"));
    EXPECT_EQ(yavgui::TextOf(x, W::IDC_CLOSE), "平仓 #" + no + " 买 3.00 " + yavgui::TextOf(x, W::IDC_SYMBOL) + " 成交价:" + pB);
    EXPECT_EQ(yavgui::TextOf(x, W::IDC_HINT), "提示");  // no hint in a close window
    yavgui::Click(x, W::IDC_REVERSE_ON);
    EXPECT_TRUE(Enabled(x, W::IDC_REVERSE));
    yavgui::SetText(x, W::IDC_REVERSE, "1.00");
    yavgui::Pump(50);
    yavgui::SaveScreenshot(x, "order_window_close");
    // Confirmed: the closing direction is shown (a buy position closes by selling).
    if (yavgui::CheckOf(x, W::IDC_CONFIRM) != BST_CHECKED) yavgui::Click(x, W::IDC_CONFIRM);
    std::string shownType, shownPrice;
    const size_t before = Orders().size();
    ASSERT_TRUE(yavgui::RunWithDialog([&] { yavgui::Click(x, W::IDC_CLOSE); },
                                      [&](CWnd& check) {
                                          shownType = yavgui::TextOf(check, CDlgOrderCheck::IDC_TYPE);
                                          shownPrice = yavgui::TextOf(check, CDlgOrderCheck::IDC_PRICE);
                                          EXPECT_EQ(yavgui::TextOf(check, CDlgOrderCheck::IDC_MARGIN), "");
                                          yavgui::Click(check, IDOK);
                                      }));
    ASSERT_TRUE(server.WaitForCount("1011", static_cast<int>(before) + 1, 10000));
    ASSERT_TRUE(yavgui::PumpUntil([&] { return Visible(x, W::IDC_RESULT); }, 10000));
    EXPECT_EQ(shownType, "卖出");
    EXPECT_EQ(shownPrice, pB);
    f = Orders().back().fields;
    Expect(f, {{5, "1"}, {77, "2"}, {40, ""}, {8028, "1"}, {54, ""}, {37, no}, {38, "3.00"}, {44, price},
               {8027, pB}, {8132, "1.00"}});
    EXPECT_EQ(server.MmPositions(), 1u);  // the reverse open
}

TEST_F(OrderWindowVenueGui, RefusalStallAndDoubleClickSendOneRequestEach) {
    W& w = Open(1145);
    // A refusal: the server's text once, cleared; the next tick gives the buttons back.
    server.RefuseNextMmOrder("9", "可用资金不足");
    Send(w, W::IDC_BUY);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_NE(boxes.Boxes()[0].text.find("可用资金不足"), std::string::npos);
    EXPECT_EQ(s.LastError(), "");
    EXPECT_FALSE(Enabled(w, W::IDC_BUY));
    Tick(w, 1);
    EXPECT_TRUE(Enabled(w, W::IDC_BUY));
    EXPECT_EQ(yavgui::TextOf(w, W::IDC_BUY), "买");
    EXPECT_EQ(boxes.Boxes().size(), 1u);

    // A stall, clicked twice: one request, the count from 9 to 0, the time-out on the next tick.
    server.StallNextMmOrder();
    yavgui::Click(w, W::IDC_SELL);
    yavgui::Click(w, W::IDC_SELL);
    w.SendMessage(WM_COMMAND, MAKEWPARAM(W::IDC_SELL, BN_CLICKED), reinterpret_cast<LPARAM>(yavgui::Item(w, W::IDC_SELL)));
    ASSERT_TRUE(server.WaitForCount("1011", 2, 10000));
    yavgui::Pump(200);
    EXPECT_EQ(Orders().size(), 2u);
    EXPECT_EQ(w.PressedButton(), W::IDC_SELL);
    EXPECT_EQ(w.Button(W::IDC_BUY).ShownFace(), 0xC0C0C0u);
    Tick(w, 1);
    EXPECT_EQ(yavgui::TextOf(w, W::IDC_SELL), "卖(9)");
    Tick(w, 9);
    EXPECT_EQ(yavgui::TextOf(w, W::IDC_SELL), "卖(0)");
    EXPECT_EQ(boxes.Boxes().size(), 1u);
    Tick(w, 1);
    ASSERT_EQ(boxes.Boxes().size(), 2u);
    EXPECT_EQ(boxes.Boxes()[1].text, "下单超时,请查询订单状态");
    EXPECT_EQ(yavgui::TextOf(w, W::IDC_SELL), "卖");
    EXPECT_TRUE(Enabled(w, W::IDC_SELL));
    EXPECT_EQ(w.PressedButton(), 0);

    // An answer with order number "0" shows nothing and ends in the time-out.
    server.AnswerNextMmOrderWithZero();
    Send(w, W::IDC_BUY);
    EXPECT_FALSE(Visible(w, W::IDC_RESULT));
    Tick(w, 1);
    ASSERT_EQ(boxes.Boxes().size(), 3u);
    EXPECT_EQ(boxes.Boxes()[2].text, "下单超时,请查询订单状态");
}

TEST_F(OrderWindowVenueGui, SymbolChoiceFallsBackToTheMapsLastEntryAndAChangeStartsBlack) {
    std::vector<CSymbolParam> all;
    s.CopyMmSymbols(all);
    ASSERT_GE(all.size(), 2u);
    const CSymbolParam& last = all.back();
    const std::string lastEntry = last.col[CSymbolParam::COL_CODE] + " [" + last.col[CSymbolParam::COL_NAME] + "]";
    // SYMBOL "0": the last entry of the map's enumeration, whatever the sorted list shows last.
    s.localSetup.Update([](CLocalSetup& l) {
        l.symbolMode = "0";
        return 0;
    });
    W& w = Open(1145);
    EXPECT_EQ(yavgui::TextOf(w, W::IDC_SYMBOL), lastEntry);
    // A change window for a code the map lacks goes on with that entry.
    W& c = Open(1146, [](W& x) {
        x.listKind = 2;
        x.orderNo = 1;
        x.SetSymbol("XX");
    });
    EXPECT_EQ(yavgui::TextOf(c, W::IDC_SYMBOL), lastEntry);
    EXPECT_TRUE(boxes.Boxes().empty());
    c.DestroyWindow();

    // Picking AU: its prices, black at the first quote after the change, coloured at the next.
    const LRESULT au = ::SendMessageA(yavgui::Item(w, W::IDC_SYMBOL), CB_FINDSTRING, static_cast<WPARAM>(-1),
                                      reinterpret_cast<LPARAM>("AU "));
    ASSERT_NE(au, CB_ERR);
    FanOutQuotes();
    server.StepMmPrices();
    yavgui::SelectCombo(w, W::IDC_SYMBOL, static_cast<int>(au));
    EXPECT_EQ(w.Terms().code, "AU");
    FanOutQuotes();
    EXPECT_EQ(w.PriceLabel(W::IDC_BUY_HEAD).TextColor(), 0u);
    const std::string buy = PriceText(server.MmPriceA("AU"));
    EXPECT_EQ(yavgui::TextOf(w, W::IDC_BUY_HEAD) + yavgui::TextOf(w, W::IDC_BUY_TAIL), buy);
    server.StepMmPrices();
    FanOutQuotes();
    EXPECT_NE(w.PriceLabel(W::IDC_BUY_HEAD).TextColor(), 0u);
    // Another symbol's record or a zero price changes nothing.
    const COLORREF before = w.PriceLabel(W::IDC_BUY_HEAD).TextColor();
    const std::string shown = yavgui::TextOf(w, W::IDC_BUY_HEAD);
    std::string block(24, '\0');
    std::memcpy(&block[0], "AU", 2);
    w.SendMessage(WM_QUOTES_UPDATED, block.size(), reinterpret_cast<LPARAM>(block.data()));
    EXPECT_EQ(yavgui::TextOf(w, W::IDC_BUY_HEAD), shown);
    EXPECT_EQ(w.PriceLabel(W::IDC_BUY_HEAD).TextColor(), before);

    // Nothing to fall back on: the symbol and text 1166, and the window closes.
    s.ReplaceMmSymbols({});
    W& gone = Open(1146, [](W& x) { x.SetSymbol("XX"); });
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "XX商品不存在");
    EXPECT_FALSE(::IsWindow(gone.GetSafeHwnd()));
}

// Every send button that confirms, double clicked and clicked once more, every confirmation
// accepted: one request each. The confirmation is owned by its window and disables it meanwhile.
TEST_F(OrderWindowVenueGui, DoubleClickThenAClickSendsOneRequestFromEveryConfirmingButton) {
    {
        SCOPED_TRACE("buy at the market");
        W& w = Open(1145);
        SendsOnce(w, W::IDC_BUY);
        w.DestroyWindow();
    }
    std::string no;
    const std::string price = PriceText(server.MmPriceB("AU") - 3.0);
    {
        SCOPED_TRACE("pending order");
        W& w = Open(1145, [](W& x) { x.listKind = 2; });
        yavgui::SetText(w, W::IDC_QUANTITY, "1.00");
        yavgui::SetText(w, W::IDC_PENDING_PRICE, price.c_str());
        SendsOnce(w, W::IDC_PLACE);
        no = s.orderResult.Get().col[COrderRes::COL_ORDER_NO];
        w.DestroyWindow();
    }
    ASSERT_EQ(server.MmPending(), 1u);
    {
        SCOPED_TRACE("change and delete");
        W& c = OpenChange(no, price);
        const std::string changed = PriceText(server.MmPriceB("AU") - 4.0);
        yavgui::SetText(c, W::IDC_ORDER_PRICE, changed.c_str());
        SendsOnce(c, W::IDC_CHANGE);
        EXPECT_EQ(Orders().back().fields.at(5), "2");
        EXPECT_EQ(Orders().back().fields.at(44), changed);
        Tick(c, 1);
        yavgui::SelectCombo(c, W::IDC_TRADE_TYPE, 2);
        SendsOnce(c, W::IDC_DELETE);
        EXPECT_EQ(Orders().back().fields.at(5), "4");
        EXPECT_EQ(server.MmPending(), 0u);
    }
    const std::string position = BuyPosition("2.00");
    ASSERT_FALSE(position.empty());
    {
        SCOPED_TRACE("stop-loss and take-profit");
        W& c = Open(1146, [&](W& x) {
            x.listKind = 0;
            x.orderNo = atol(position.c_str());
            x.sideText = "买";
            x.SetSymbol("AU");
            x.quantity = x.rowLots = "2.00";
            x.pendingPrice = PriceText(server.MmPriceA("AU"));
        });
        yavgui::Click(c, W::IDC_STOP_SUGGEST);
        SendsOnce(c, W::IDC_STOPS);
        EXPECT_EQ(Orders().back().fields.at(5), "3");
        c.DestroyWindow();
    }
    {
        SCOPED_TRACE("close");
        W& x = Open(1147, [&](W& y) {
            y.orderNo = atol(position.c_str());
            y.sideText = "买";
            y.SetSymbol("AU");
            y.quantity = y.rowLots = "2.00";
            y.positionLots = 2;
            y.pendingPrice = PriceText(server.MmPriceA("AU"));
        });
        SendsOnce(x, W::IDC_CLOSE);
        EXPECT_EQ(Orders().back().fields.at(77), "2");
        EXPECT_EQ(Orders().back().fields.at(37), position);
    }
}

// A window that goes while its confirmation is up takes the confirmation with it, and nothing
// is sent.
TEST_F(OrderWindowVenueGui, ConfirmationGoesWithItsWindowAndSendsNothing) {
    W& w = Open(1145);
    yavgui::Click(w, W::IDC_CONFIRM);
    ASSERT_EQ(yavgui::CheckOf(w, W::IDC_CONFIRM), BST_CHECKED);
    bool gone = false;
    ASSERT_TRUE(yavgui::RunWithDialog([&] { yavgui::Click(w, W::IDC_BUY); },
                                      [&](CWnd& c) {
                                          const HWND check = c.GetSafeHwnd();
                                          w.DestroyWindow();
                                          gone = !::IsWindow(check);
                                      }));
    EXPECT_TRUE(gone) << "the confirmation outlived its window";
    yavgui::Pump(300);
    EXPECT_TRUE(Orders().empty());
}

// The change window's three edits take what the trader types, key by key, as typed; a price of
// 0 or above five times the quote is refused and nothing goes out.
TEST_F(OrderWindowVenueGui, ChangeWindowEditsKeepTypedDigitsAndRefuseZeroAndFiveTimesTheQuote) {
    const std::string price = PriceText(server.MmPriceB("AU") - 3.0);
    W& c = OpenChange("8001", price);
    for (int id : {W::IDC_ORDER_PRICE, W::IDC_ORDER_STOP, W::IDC_ORDER_PROFIT}) {
        SCOPED_TRACE(id);
        HWND edit = yavgui::Item(c, id);
        ::SetFocus(edit);
        ::SendMessageA(edit, EM_SETSEL, 0, -1);
        yavgui::TypeText(edit, "4757");
        yavgui::Pump(50);
        EXPECT_EQ(yavgui::TextOf(edit), "4757");
    }
    EXPECT_TRUE(Enabled(c, W::IDC_CHANGE));
    yavgui::SetText(c, W::IDC_ORDER_STOP, "");
    yavgui::SetText(c, W::IDC_ORDER_PROFIT, "");
    const double quote = server.MmPriceB("AU");
    const struct { std::string price, message; } refused[] = {
        {"0", "请输入价格"},
        {PriceText(5 * quote + 1), "您输入的价格无效，必须大于0并且小于行情价格的5倍!"},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.price);
        boxes.Clear();
        yavgui::SetText(c, W::IDC_ORDER_PRICE, r.price.c_str());
        yavgui::Click(c, W::IDC_CHANGE);
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].text, r.message);
        EXPECT_EQ(boxes.Boxes()[0].caption, "提示");
        yavgui::Pump(200);
        EXPECT_TRUE(Orders().empty());
    }
}

// The delete of a buy order is confirmed as a buy at the order's price, as its list showed it,
// whatever was typed into the price box before.
TEST_F(OrderWindowVenueGui, DeleteConfirmationNamesTheOrdersSideAndPrice) {
    const std::string price = PriceText(server.MmPriceB("AU") - 3.0);
    W& p = Open(1145, [](W& x) { x.listKind = 2; });
    yavgui::SetText(p, W::IDC_QUANTITY, "1.00");
    yavgui::SetText(p, W::IDC_PENDING_PRICE, price.c_str());
    Send(p, W::IDC_PLACE);
    const std::string no = s.orderResult.Get().col[COrderRes::COL_ORDER_NO];
    p.DestroyWindow();
    W& c = OpenChange(no, price);
    yavgui::Click(c, W::IDC_CONFIRM);
    yavgui::SetText(c, W::IDC_ORDER_PRICE, PriceText(server.MmPriceB("AU") - 5.0).c_str());
    std::string type, shown;
    const size_t before = Orders().size();
    ASSERT_TRUE(yavgui::RunWithDialog([&] { yavgui::Click(c, W::IDC_DELETE); },
                                      [&](CWnd& check) {
                                          type = yavgui::TextOf(check, CDlgOrderCheck::IDC_TYPE);
                                          shown = yavgui::TextOf(check, CDlgOrderCheck::IDC_PRICE);
                                          yavgui::SaveScreenshot(check, "order_window_delete_confirmation");
                                          yavgui::Click(check, IDOK);
                                      }));
    EXPECT_EQ(type, "买入");
    EXPECT_EQ(shown, price);
    ASSERT_TRUE(server.WaitForCount("1011", static_cast<int>(before) + 1, 10000));
    EXPECT_EQ(Orders().back().fields.at(5), "4");
    EXPECT_EQ(Orders().back().fields.at(37), no);
}
