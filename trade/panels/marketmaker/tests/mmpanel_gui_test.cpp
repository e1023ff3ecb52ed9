// The market-maker panel against the venue's trade server on loopback: a market-maker-only
// login (three more tabs), positions and pending orders shown, quote blocks moving the P/L and
// the host's 80-byte record, close all accepted and refused (the server's text shown once),
// the quick order reaching the order window's opener, logout emptying the pages; with trade.dll's
// opener, the order window and the close ticket trading against the venue from the list.
#include "mmmaindlg.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "dlgcloseordermuchinfo.h"
#include "dlgopenordermuchinfo.h"
#include "dlgordercheck.h"
#include "marketmakerwtqrdlg.h"
#include "mmorders.h"
#include "lotlist.h"
#include "wtqrrequest.h"
#include "declarecontentdlg.h"
#include "lentskin.h"
#include "moneyinoutdlg.h"
#include "moneyinoutlistdlg.h"
#include "mmticketopener.h"
#include "mmticketseam.h"
#include "safebrowser.h"
#include "signdlgs.h"
#include "skinattribute.h"
#include "trade_server.h"
#include "venuelogin.h"
#include "tradelink.h"
#include "tradesession.h"
#include "tradetexttable.h"
#include "ui_gui_support.h"
#include "yav_gui_test.h"

using namespace trade;

namespace {

const unsigned kNotifyMsg = WM_APP + 9, kRecvMsg = WM_APP + 11;

HWND g_slots[4];
void RegisterSlotsOnce() {
    static bool done = false;
    if (done) return;
    for (HWND& h : g_slots) CTradeSession::Instance()->RegisterWindow(reinterpret_cast<const yavos::WindowHandle*>(&h));
    done = true;
}

// The host: keeps a copy of every account record it is sent.
class CRecordHost : public CRecordingParent {
public:
    std::vector<SAccountRiskRecord> records;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == kRecvMsg && wParam == 0 && lParam)
            records.push_back(*reinterpret_cast<const SAccountRiskRecord*>(lParam));
        return CRecordingParent::WindowProc(message, wParam, lParam);
    }
};

struct RecordingOpener : IMmTicketOpener {
    std::vector<std::string> calls;
    void OpenOrderWindow(CWnd*, const SMmTicketArgs& a) override { calls.push_back("order " + a.code); }
    void OpenCloseTicket(CWnd*, const SMmTicketArgs& a) override { calls.push_back("close " + a.title); }
    void OpenQuickTicket(const std::string&, const CQuickOrderData& o) override { calls.push_back("quick " + o.symbol); }
    void CloseQuickTicket() override {}
    CWnd* CreateDockedTicket(CWnd*, const std::string&) override { return nullptr; }
};

void Put(CFindOrderRes& r, int tag, const char* v) {
    for (size_t k = 0; k < CFindOrderRes::kColumns; ++k)
        if (CFindOrderRes::kTags[k] == tag) r.col[k] = v;
}

CFindOrderRes Order(const char* number, const char* code, const char* side, const char* qty, const char* price) {
    CFindOrderRes r;
    Put(r, 8098, number);
    Put(r, 60, "2026-12-17 10:00:00");
    Put(r, 8060, "2026-12-17 10:05:00");
    Put(r, 55, code);
    Put(r, 54, side);
    Put(r, 14, qty);
    Put(r, 8134, price);
    Put(r, 8052, price);
    Put(r, 8102, price);
    Put(r, 8099, "0");
    Put(r, 39, "1");
    Put(r, 8028, "3");
    return r;
}

std::string Quote(const char* code, uint32_t price) {
    std::string r(24, '\0');
    memcpy(&r[0], code, strlen(code));
    memcpy(&r[12], &price, 4);
    return r;
}

struct MmPanelVenueGui : ::testing::Test {
    CTradeSession& s = *CTradeSession::Instance();
    venue::CVenueTradeServer server{1000};
    std::unique_ptr<CTradeLinkControl> link;
    CRecordHost host;
    CMmMainDlg panel;
    RecordingOpener opener;
    IMmTicketOpener* useOpener = &opener;  // installed before the panel is created
    IMmTicketOpener* oldOpener = nullptr;
    yavgui::MessageBoxAnswerer boxes;
    std::vector<venue::SVenueSymbol> symbols;
    venue::STradeAccount account;  // a fixture may change it before SetUp

    MmPanelVenueGui() {
        account.passwordDigest = "digest-of-pw";
        account.accessText = "1";  // market maker only
    }

    void SetUp() override {
        EnsureGdiplus();
        ApplySkinTheme(SKIN_DARK, nullptr, nullptr);
        CHostAttributes::Instance().SetSkinMap(CSkinAttributeMap::Instance());
        oldOpener = SetMmTicketOpener(useOpener);
        std::string folder = UiTestFolder("mm_venue");
        venuelogin::LoadLanguage(folder, "[TRADE]\n1033=卖\n1034=买\n1139=合计\n1176=错误\n2038=提示\n1151=确定全部平仓吗？\n"
              "1040=持仓\n1042=挂单\n1044=成交历史\n1212=资金历史\n1213=商品\n1214=公告\n1215=出入金\n"
              "1254=交割\n1045=预警\n1000=订单号\n1003=买卖\n1004=数量\n1005=商品代码\n1012=浮动盈亏\n"
              "1065=即时成交\n1066=挂单交易\n1101=修改订单\n1141=买入限价\n1142=买入止损\n1143=卖出限价\n"
              "1144=卖出止损\n1145=新订单\n1146=修改或删除订单\n1147=平仓\n1177=成交单号\n1036=修改\n1037=删除\n");
        // Every query of the login gets its answer: one left waiting would end the link.
        server.answerQueries = true;
        ASSERT_NO_FATAL_FAILURE(venuelogin::PrepareServer(server, account, symbols));
        ASSERT_NE(server.StartServer(), 0);
        RegisterSlotsOnce();
        ASSERT_TRUE(host.CreateTopLevel("做市商交易", 980, 520));
        s.SetRecvTarget(host.GetSafeHwnd(), kRecvMsg);
        ASSERT_TRUE(panel.Create(CMmMainDlg::IDD, &host));
        g_slots[PANEL_MM] = panel.GetSafeHwnd();
        panel.MoveWindow(0, 0, 960, 480);
        panel.ShowWindow(SW_SHOW);

        ASSERT_NO_FATAL_FAILURE(venuelogin::LogIn(link, server, account, host.GetSafeHwnd(), kNotifyMsg, folder));
        // The login's own replies: the symbols, and the order lists when they were asked for.
        ASSERT_TRUE(yavgui::PumpUntil(
            [&] {
                return panel.symbols.list.GetItemCount() == static_cast<int>(venue::TradableSymbols(symbols).size()) &&
                       (server.CountType("2005") == 0 || panel.positions.list.GetItemCount() > 0);
            },
            20000));
    }
    void TearDown() override {
        boxes.Clear();
        if (link) link->UnLink();
        link.reset();
        yavgui::Pump(50);
        g_slots[PANEL_MM] = nullptr;
        s.SetRecvTarget(nullptr, 0);
        panel.DestroyWindow();
        host.DestroyWindow();
        server.StopServer();
        SetMmTicketOpener(oldOpener);
    }
    // The account as the venue's book would report it.
    void LoadAccount() {
        s.ReplaceMmOrders(0, {Order("9001", "AU", "B", "2", "400.00"), Order("9002", "AU", "S", "1", "401.00"),
                              Order("9003", "AG", "B", "1", "3000")});
        s.ReplaceMmOrders(1, {Order("9101", "AU", "B", "1", "395.00"), Order("9102", "PT", "S", "2", "250.5")});
        s.funds.Update([](CFundsRes& f) {
            f.col[1] = "100000";   // 8035
            f.col[2] = "20000";    // 8036
            f.col[3] = "0";        // 8037
            f.col[21] = "1";       // 8123
            f.col[19] = "80";      // 8121
            f.col[20] = "50";      // 8122
        });
        s.PostTradeNotify(PANEL_MM, WM_MM_ORDERS_CHANGED);
        s.PostTradeNotify(PANEL_MM, WM_FUNDS_CHANGED);
        ASSERT_TRUE(yavgui::PumpUntil(
            [&] { return panel.positions.list.GetItemCount() == 4 && panel.pending.list.GetItemCount() == 3; }, 10000));
    }
    std::string Cell(COrderListDlg& l, int row, int col) { return static_cast<const char*>(l.list.GetItemText(row, col)); }
    std::vector<venue::STradeRequest> Of(const char* type) {
        std::vector<venue::STradeRequest> out;
        for (const venue::STradeRequest& r : server.Requests())
            if (r.type == type) out.push_back(r);
        return out;
    }
};

}  // namespace

TEST_F(MmPanelVenueGui, MarketMakerOnlyLoginShowsEveryPageAndTheQuotesMoveTheProfit) {
    // 1172 put the fund history, bulletin and fund application tabs back, at their places.
    ASSERT_EQ(panel.tab.GetItemCount(), 9);
    LoadAccount();
    // Sorted by number, the total last; nothing live yet.
    EXPECT_EQ(Cell(panel.positions, 0, 0), "9003");
    EXPECT_EQ(Cell(panel.positions, 1, 2), "卖");
    EXPECT_EQ(Cell(panel.positions, 3, 0), "合计");
    EXPECT_EQ(Cell(panel.positions, 3, 3), "4.00");
    EXPECT_EQ(Cell(panel.pending, 1, 6), "395.00");

    // A quote block as UpdateQuote hands it over: AU at 40100 ticks and the venue's spreads
    // 8077 = 80 and 8078 = 50: A = 401.80, B = 401.50.
    const size_t before = host.records.size();
    const std::string block = Quote("AU", 40100) + Quote("AG", 0);
    panel.SendMessage(WM_TRADE_QUOTE_BLOCK, block.size(), reinterpret_cast<LPARAM>(block.data()));
    EXPECT_EQ(Cell(panel.positions, 2, 10), "401.50");
    EXPECT_EQ(Cell(panel.positions, 2, 13), "3000.00");   // (401.50 - 400) x 2 x 1000
    EXPECT_EQ(Cell(panel.positions, 1, 10), "401.80");
    EXPECT_EQ(Cell(panel.positions, 1, 13), "-800.00");   // -(401.80 - 401) x 1 x 1000
    EXPECT_EQ(Cell(panel.positions, 3, 13), "2200.00");
    EXPECT_EQ(Cell(panel.pending, 1, 9), "401.50");
    ASSERT_GT(host.records.size(), before);
    EXPECT_DOUBLE_EQ(host.records.back().strip[2], 2200);
    EXPECT_EQ(s.CopyFunds().col[CFundsRes::COL_MM_FLOATING], "2200.00");
    // The summary follows: D + X in field 7182.
    panel.SendMessage(WM_REFRESH_ACCOUNT_SUMMARY, 0, 0);
    EXPECT_NE(yavgui::TextOf(panel, 7182).find("102200.00"), std::string::npos);
    // Scrolled to the live columns for the picture.
    panel.positions.list.SendMessage(LVM_SCROLL, 560, 0);
    yavgui::Pump(50);
    yavgui::SaveScreenshot(panel, "mm_positions");

    panel.SendMessage(WM_TRADE_MENU_COMMAND, 25093, 0);
    EXPECT_TRUE(panel.pending.IsWindowVisible());
    yavgui::Pump(50);
    yavgui::SaveScreenshot(panel, "mm_pending");
    panel.SendMessage(WM_TRADE_MENU_COMMAND, 25095, 0);
    EXPECT_TRUE(panel.symbols.IsWindowVisible());
    EXPECT_EQ(panel.currentTab, 4);
    yavgui::Pump(50);
    yavgui::SaveScreenshot(panel, "mm_symbols");
    panel.SendMessage(WM_TRADE_MENU_COMMAND, 25091, 0);
    EXPECT_TRUE(panel.positions.IsWindowVisible());

    // A quick order goes to the order window's opener.
    CQuickOrderData quick;
    quick.symbol = "AU";
    panel.SendMessage(WM_QUICK_ORDER, 0, reinterpret_cast<LPARAM>(&quick));
    EXPECT_EQ(opener.calls, std::vector<std::string>{"quick AU"});

    // Logout empties every page.
    ASSERT_TRUE(s.IsLinkUsable());
    link->UnLink();
    ASSERT_TRUE(yavgui::PumpUntil(
        [&] {
            return panel.positions.list.GetItemCount() == 0 && panel.pending.list.GetItemCount() == 0 &&
                   panel.symbols.list.GetItemCount() == 0;
        },
        10000))
        << panel.positions.list.GetItemCount() << " " << panel.pending.list.GetItemCount() << " "
        << panel.symbols.list.GetItemCount();
}

TEST_F(MmPanelVenueGui, CloseAllIsSentOnceAndARefusalIsShownOnce) {
    LoadAccount();
    panel.positions.list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    boxes.Queue(IDYES);
    panel.positions.RunCommand(ID_MM_CLOSE_ALL);
    ASSERT_TRUE(server.WaitForCount("1011", 1, 10000));
    std::vector<venue::STradeRequest> sent = Of("1011");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].fields[1], s.AccountId());
    EXPECT_EQ(sent[0].fields[5], "9");
    EXPECT_EQ(sent[0].fields[77], "2");
    EXPECT_EQ(sent[0].fields[8031], "1");
    EXPECT_EQ(sent[0].fields[55], "");
    // Accepted: the lists are refreshed, nothing is shown.
    ASSERT_TRUE(yavgui::PumpUntil([&] { return s.orderResult.Get().col[COrderRes::COL_ORDER_NO] == "0"; }, 10000));
    EXPECT_EQ(boxes.Boxes().size(), 1u);

    server.RefuseNextMmDirect("9", "闭市期间不能平仓");
    boxes.Queue(IDYES);
    panel.positions.RunCommand(ID_MM_CLOSE_ALL);
    ASSERT_TRUE(yavgui::PumpUntil([&] { return boxes.Boxes().size() == 3 && s.LastError().empty(); }, 10000));
    EXPECT_NE(boxes.Boxes()[2].text.find("闭市期间不能平仓"), std::string::npos);
    EXPECT_EQ(boxes.Boxes()[2].caption, "错误");
    EXPECT_EQ(Of("1011").size(), 2u);
    // Declined: nothing is sent.
    boxes.Queue(IDNO);
    panel.positions.RunCommand(ID_MM_CLOSE_ALL);
    EXPECT_EQ(Of("1011").size(), 2u);
}

TEST_F(MmPanelVenueGui, FundNoticesOpenTheFundDialogsAndTheApplicationPageIsTheList) {
    // The fund application tab holds the real list page.
    ASSERT_TRUE(::IsWindow(panel.moneyApplies.list.GetSafeHwnd()));
    EXPECT_EQ(::GetDlgCtrlID(panel.moneyApplies.list.GetSafeHwnd()), CMoneyInOutListDlg::IDC_LIST);
    // 1148: the withdrawal dialog with the withdrawable amount of the account text.
    s.UpdateTexts([](SSessionTexts& x) { x.accountInfoText = "1234.5"; });
    std::string withdrawable;
    EXPECT_TRUE(yavgui::RunWithDialog([&] { panel.SendMessage(WM_TRADE_RESPONSE, WM_ACCOUNT_INFO, 0); },
                                      [&](CWnd& d) {
                                          withdrawable = yavgui::TextOf(d, CMoneyInOutDlg::IDC_WITHDRAWABLE);
                                          d.SendMessage(WM_COMMAND, IDCANCEL, 0);
                                      }));
    EXPECT_NE(withdrawable.find("1234.5"), std::string::npos) << withdrawable;
    // 1144: the bulletin content dialog, not a plain box.
    s.UpdateTexts([](SSessionTexts& x) { x.bulletinText = "<p>公告正文</p>"; });
    std::string text;
    EXPECT_TRUE(yavgui::RunWithDialog([&] { panel.SendMessage(WM_TRADE_RESPONSE, WM_BULLETIN_CONTENT, 0); },
                                      [&](CWnd& d) {
                                          auto* dlg = dynamic_cast<CDeclareContentDlg*>(
                                              CWnd::FromHandlePermanent(d.GetSafeHwnd()));
                                          if (dlg) text = dlg->bulletinText;
                                          d.SendMessage(WM_COMMAND, IDCANCEL, 0);
                                      }));
    EXPECT_EQ(text, "<p>公告正文</p>");
    EXPECT_TRUE(boxes.Boxes().empty());
}

namespace {

// The panel with trade.dll's own opener: its lists open the real tickets.
struct MmPanelTickets : MmPanelVenueGui {
    CMmTicketOpener tickets;
    MmPanelTickets() { useOpener = &tickets; }
    // The tickets keep their defaults in a copy: the program folder's trade.ini stays as shipped.
    void SetUp() override {
        MmPanelVenueGui::SetUp();
        const std::string copy = UiTestFolder("mm_venue") + "trade.ini";
        ASSERT_TRUE(::CopyFileA(panel.settingsPath.c_str(), copy.c_str(), FALSE));
        panel.settingsPath = panel.positions.settingsPath = panel.pending.settingsPath = copy;
        if (panel.ticket) static_cast<CDlgOpenOrderMuchInfo*>(panel.ticket)->settingsPath = copy;
    }
};

}  // namespace

namespace {

bool Visible(CWnd& d, int id) { return ::IsWindowVisible(yavgui::Item(d, id)) != FALSE; }
bool Enabled(CWnd& d, int id) { return ::IsWindowEnabled(yavgui::Item(d, id)) != FALSE; }
std::string Caption(HWND w) {
    char text[256] = {};
    ::GetWindowTextA(w, text, sizeof text);
    return text;
}
// The symbol list's entry of a code ("AU [name]"), or -1.
int EntryOf(CWnd& d, const char* code) {
    const std::string prefix = std::string(code) + " [";
    return static_cast<int>(
        ::SendMessageA(yavgui::Item(d, CMarketMakerWtqrDlg::IDC_SYMBOL), CB_FINDSTRING, -1, (LPARAM)prefix.c_str()));
}
// Lots typed into the quantity box, reported as typing does.
void TypeLots(CWnd& d, const char* lots) {
    HWND box = yavgui::Item(d, CMarketMakerWtqrDlg::IDC_QUANTITY);
    ::SendMessageA(box, WM_SETTEXT, 0, (LPARAM)lots);
    d.SendMessage(WM_COMMAND, MAKEWPARAM(CMarketMakerWtqrDlg::IDC_QUANTITY, CBN_EDITCHANGE), (LPARAM)box);
}

}  // namespace

// "新订单" from either list, and a double click on the lists' empty space, open the order window
// modally over the panel's window in its new-order layout: the title of text 1000, instant or
// pending by the list, only those two trade types, no close and no stop-loss/take-profit rows.
TEST_F(MmPanelTickets, NewOrderOpensTheOrderWindowInItsNewOrderLayout) {
    s.localSetup.Update([](CLocalSetup& l) {
        l.tradeMode = 0;
        return 0;
    });
    using W = CMarketMakerWtqrDlg;
    auto doubleClickEmpty = [](COrderListDlg& l) {
        NMITEMACTIVATE n = {};
        n.hdr.hwndFrom = l.list.GetSafeHwnd();
        n.hdr.idFrom = COrderListDlg::IDC_LIST;
        n.hdr.code = NM_DBLCLK;
        n.iItem = -1;
        l.SendMessage(WM_NOTIFY, COrderListDlg::IDC_LIST, reinterpret_cast<LPARAM>(&n));
    };
    struct Case {
        COrderListDlg* list;
        bool doubleClick;
        const char* type;
    } cases[] = {{&panel.positions, false, "即时成交"}, {&panel.pending, false, "挂单交易"},
                 {&panel.positions, true, "即时成交"}, {&panel.pending, true, "挂单交易"}};
    for (const Case& c : cases) {
        bool seen = false;
        EXPECT_TRUE(yavgui::RunWithDialog(
            [&] {
                if (c.doubleClick) doubleClickEmpty(*c.list);
                else c.list->RunCommand(ID_MM_NEW_ORDER);
            },
            [&](CWnd& d) {
                seen = true;
                EXPECT_EQ(::GetWindow(d.GetSafeHwnd(), GW_OWNER), host.GetSafeHwnd());
                EXPECT_EQ(s.OrderTicketWnd(), d.GetSafeHwnd());
                EXPECT_EQ(Caption(d.GetSafeHwnd()), "订单号");
                EXPECT_EQ(yavgui::TextOf(d, W::IDC_TRADE_TYPE), c.type);
                EXPECT_EQ(yavgui::TextOf(d, W::IDC_GROUP), c.type);
                EXPECT_EQ(::SendMessageA(yavgui::Item(d, W::IDC_TRADE_TYPE), CB_GETCOUNT, 0, 0), 2);
                EXPECT_FALSE(Enabled(d, W::IDC_CLOSE));
                EXPECT_FALSE(Visible(d, W::IDC_STOPS));
                EXPECT_FALSE(Visible(d, W::IDC_REVERSE));
                EXPECT_FALSE(Visible(d, W::IDC_REVERSE_ON));
                EXPECT_FALSE(Visible(d, W::IDC_RESULT));
                EXPECT_TRUE(Enabled(d, W::IDC_SYMBOL));
                d.SendMessage(WM_COMMAND, IDCANCEL, 0);
            }))
            << c.type << c.doubleClick;
        EXPECT_TRUE(seen);
        EXPECT_FALSE(panel.ticket && panel.ticket->IsWindowVisible());
    }
    EXPECT_EQ(server.CountType("1011"), 0);
}

// A market buy from the new-order window: the confirmation shows the margin of the new order
// (price x contract size x rate / 100 x lots), the venue receives the order once, and the
// window shows its result until it is closed.
TEST_F(MmPanelTickets, NewOrderWindowSendsOneMarketBuyAndShowsItsResult) {
    s.localSetup.Update([](CLocalSetup& l) {
        l.tradeMode = 0;
        return 0;
    });
    s.funds.Update([](CFundsRes& f) {
        f.col[1] = "100000";  // 8035: room for the lots
        return 0;
    });
    const std::string block = server.MmQuoteBlock();
    panel.SendMessage(WM_TRADE_QUOTE_BLOCK, block.size(), reinterpret_cast<LPARAM>(block.data()));
    using W = CMarketMakerWtqrDlg;
    std::string type, symbol, lots, price, margin;
    bool result = false;
    EXPECT_TRUE(yavgui::RunWithDialog(
        [&] { panel.positions.RunCommand(ID_MM_NEW_ORDER); },
        [&](CWnd& d) {
            const int au = EntryOf(d, "AU");
            ASSERT_GE(au, 0);
            yavgui::SelectCombo(d, W::IDC_SYMBOL, au);
            TypeLots(d, "1.00");
            if (yavgui::CheckOf(d, W::IDC_CONFIRM) != BST_CHECKED) yavgui::Click(d, W::IDC_CONFIRM);
            ASSERT_TRUE(Enabled(d, W::IDC_BUY));
            yavgui::SaveScreenshot(d, "mm_new_order_window");
            EXPECT_TRUE(yavgui::RunWithDialog([&] { yavgui::Click(d, W::IDC_BUY); },
                                              [&](CWnd& check) {
                                                  type = yavgui::TextOf(check, CDlgOrderCheck::IDC_TYPE);
                                                  symbol = yavgui::TextOf(check, CDlgOrderCheck::IDC_SYMBOL);
                                                  lots = yavgui::TextOf(check, CDlgOrderCheck::IDC_QUANTITY);
                                                  price = yavgui::TextOf(check, CDlgOrderCheck::IDC_PRICE);
                                                  margin = yavgui::TextOf(check, CDlgOrderCheck::IDC_MARGIN);
                                                  yavgui::Click(check, IDOK);
                                              }));
            result = yavgui::PumpUntil([&] { return Visible(d, W::IDC_RESULT); }, 10000);
            yavgui::SaveScreenshot(d, "mm_new_order_result");
            EXPECT_FALSE(Visible(d, W::IDC_BUY));
            EXPECT_TRUE(Visible(d, W::IDC_RESULT_OK));
            yavgui::Click(d, W::IDC_RESULT_OK);
        }));
    EXPECT_TRUE(result);
    EXPECT_EQ(type, "买入");
    EXPECT_EQ(symbol, "AU");
    EXPECT_EQ(lots, "1.00");
    // The venue's AU: contract size 1000, margin mode "1" at 1 percent (8104 "1"), as the venue
    // books it: price x size x rate / 100 x lots.
    char expected[32];
    snprintf(expected, sizeof expected, "%.2f", atof(price.c_str()) * 1000 * 1 / 100 * 1);
    EXPECT_EQ(margin, expected) << price;
    ASSERT_TRUE(server.WaitForCount("1011", 1, 10000));
    yavgui::Pump(200);
    const std::vector<venue::STradeRequest> sent = Of("1011");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].fields.at(5), "1");
    EXPECT_EQ(sent[0].fields.at(77), "1");
    EXPECT_EQ(sent[0].fields.at(40), "1");
    EXPECT_EQ(sent[0].fields.at(8028), "1");
    EXPECT_EQ(sent[0].fields.at(54), "b");
    EXPECT_EQ(sent[0].fields.at(55), "AU");
    EXPECT_EQ(sent[0].fields.at(38), "1.00");
    EXPECT_EQ(sent[0].fields.at(8027), price);
    EXPECT_EQ(server.MmPositions(), 1u);
}

namespace {

// A market buy of AU put straight into the venue's book through the session.
void PlaceMarketBuy(CTradeSession& s, const std::string& lots) {
    SWtqrMembers m;
    m.account = s.AccountId();
    m.symbol = "AU";
    m.quantity = lots;
    CreateOrder(s, FillWtqrOrder({"1", "1", "1", "1", "b"}, m, SMmTerms(), SMmQuote(), ""), nullptr);
}

}  // namespace

TEST_F(MmPanelTickets, CloseTicketFromThePositionsListClosesOnceAndTheListFollows) {
    s.localSetup.Update([](CLocalSetup& l) {
        l.tradeMode = 0;
        return 0;
    });
    // A position of the venue's book: a market buy put straight in through the session.
    const std::string block = server.MmQuoteBlock();
    panel.SendMessage(WM_TRADE_QUOTE_BLOCK, block.size(), reinterpret_cast<LPARAM>(block.data()));
    PlaceMarketBuy(s, "2.00");
    ASSERT_TRUE(yavgui::PumpUntil([&] { return server.MmPositions() == 1; }, 10000));
    ASSERT_TRUE(yavgui::PumpUntil(
        [&] {
            for (int r = 0; r < panel.positions.list.GetItemCount(); ++r)
                if (Cell(panel.positions, r, 4) == "AU") return true;
            return false;
        },
        10000));
    const size_t ordersBefore = Of("1011").size();

    // TRADEMODE 1: the list's close opens the close ticket for the selected row.
    s.localSetup.Update([](CLocalSetup& l) {
        l.tradeMode = 1;
        return 0;
    });
    int row = -1;
    for (int r = 0; r < panel.positions.list.GetItemCount(); ++r)
        if (Cell(panel.positions, r, 4) == "AU") row = r;
    ASSERT_GE(row, 0);
    const std::string number = Cell(panel.positions, row, 0);
    panel.positions.list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_TRUE(yavgui::RunWithDialog([&] { panel.positions.RunCommand(ID_MM_CLOSE); },
                                      [&](CWnd& close) {
                                          EXPECT_EQ(yavgui::TextOf(close, CDlgCloseOrderMuchInfo::IDC_DETAILS),
                                                    number + " 卖出 AU " + number);
                                          EXPECT_EQ(s.OrderTicketWnd(), close.GetSafeHwnd());
                                          if (yavgui::CheckOf(close, CDlgCloseOrderMuchInfo::IDC_CONFIRM) == BST_CHECKED)
                                              yavgui::Click(close, CDlgCloseOrderMuchInfo::IDC_CONFIRM);
                                          yavgui::SaveScreenshot(close, "mm_close_ticket");
                                          yavgui::Click(close, IDOK);
                                          yavgui::PumpUntil([&] { return !::IsWindow(close.GetSafeHwnd()); }, 10000);
                                      }));
    // The results go back to the panel's own (hidden) ticket, the close went out once, and the row is gone.
    EXPECT_EQ(s.OrderTicketWnd(), panel.ticket->GetSafeHwnd());
    const std::vector<venue::STradeRequest> sent = Of("1011");
    ASSERT_EQ(sent.size(), ordersBefore + 1);
    EXPECT_EQ(sent.back().fields.at(5), "1");
    EXPECT_EQ(sent.back().fields.at(77), "2");
    EXPECT_EQ(sent.back().fields.at(37), number);
    ASSERT_TRUE(yavgui::PumpUntil([&] { return server.MmPositions() == 0; }, 10000));
    EXPECT_TRUE(yavgui::PumpUntil(
        [&] {
            for (int r = 0; r < panel.positions.list.GetItemCount(); ++r)
                if (Cell(panel.positions, r, 0) == number) return false;
            return true;
        },
        10000));
}

namespace {

// A pending buy limit put straight into the venue's book through the session.
void PlacePendingBuy(CTradeSession& s, const std::string& price) {
    SWtqrMembers m;
    m.account = s.AccountId();
    m.symbol = "AU";
    m.quantity = "1.00";
    m.pendingPrice = price;
    CreateOrder(s, FillWtqrOrder({"1", "1", "2", "3", "b"}, m, SMmTerms(), SMmQuote(), ""), nullptr);
}

int RowOf(COrderListDlg& l, const std::string& number) {
    for (int r = 0; r < l.list.GetItemCount(); ++r)
        if (static_cast<const char*>(l.list.GetItemText(r, 0)) == number) return r;
    return -1;
}

}  // namespace

TEST_F(MmPanelTickets, PendingOrderChangedAndDeletedInTheOrderWindowAndAFilledOneMovesToThePositions) {
    s.localSetup.Update([](CLocalSetup& l) {
        l.tradeMode = 0;
        l.needCheck = "0";
        return 0;
    });
    const std::string block = server.MmQuoteBlock();
    panel.SendMessage(WM_TRADE_QUOTE_BLOCK, block.size(), reinterpret_cast<LPARAM>(block.data()));
    const std::string price = FormatPriceOrBlank(server.MmPriceA("AU") - 2.0, 2);
    PlacePendingBuy(s, price);
    ASSERT_TRUE(yavgui::PumpUntil([&] { return server.MmPending() == 1 && panel.pending.list.GetItemCount() > 0; }, 10000));
    std::string number;
    ASSERT_TRUE(yavgui::PumpUntil(
        [&] {
            for (int r = 0; r < panel.pending.list.GetItemCount(); ++r)
                if (Cell(panel.pending, r, 4) == "AU") number = Cell(panel.pending, r, 0);
            return !number.empty();
        },
        10000));
    const int row = RowOf(panel.pending, number);
    panel.pending.list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    const std::string changed = FormatPriceOrBlank(server.MmPriceA("AU") - 3.0, 2);
    using W = CMarketMakerWtqrDlg;
    auto visible = [](CWnd& d, int id) { return ::IsWindowVisible(yavgui::Item(d, id)) != FALSE; };
    // The list's change or delete opens the order window on the row, modal.
    EXPECT_TRUE(yavgui::RunWithDialog([&] { panel.pending.RunCommand(ID_MM_MODIFY); },
                                      [&](CWnd& d) {
                                          EXPECT_EQ(s.OrderTicketWnd(), d.GetSafeHwnd());
                                          EXPECT_EQ(yavgui::TextOf(d, W::IDC_TRADE_TYPE), "修改订单");
                                          EXPECT_EQ(yavgui::TextOf(d, W::IDC_ORDER_PRICE), price);
                                          EXPECT_TRUE(visible(d, W::IDC_DELETE));
                                          yavgui::SetText(d, W::IDC_ORDER_PRICE, changed.c_str());
                                          yavgui::Click(d, W::IDC_CHANGE);
                                          EXPECT_TRUE(yavgui::PumpUntil([&] { return visible(d, W::IDC_RESULT); }, 10000));
                                          // The next tick of its timer gives the buttons back.
                                          EXPECT_TRUE(yavgui::PumpUntil(
                                              [&] { return ::IsWindowEnabled(yavgui::Item(d, W::IDC_DELETE)) != FALSE; }, 5000));
                                          yavgui::SelectCombo(d, W::IDC_TRADE_TYPE, 2);
                                          yavgui::Click(d, W::IDC_DELETE);
                                          EXPECT_TRUE(yavgui::PumpUntil([&] { return server.MmPending() == 0; }, 10000));
                                          EXPECT_TRUE(yavgui::PumpUntil([&] { return visible(d, W::IDC_RESULT); }, 10000));
                                          yavgui::Click(d, W::IDC_RESULT_OK);
                                      }));
    std::vector<venue::STradeRequest> sent = Of("1011");
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[1].fields.at(5), "2");
    EXPECT_EQ(sent[1].fields.at(37), number);
    EXPECT_EQ(sent[1].fields.at(44), changed);
    EXPECT_EQ(sent[2].fields.at(5), "4");
    EXPECT_EQ(sent[2].fields.at(37), number);
    EXPECT_TRUE(yavgui::PumpUntil([&] { return RowOf(panel.pending, number) < 0; }, 10000));

    // A pending order the market reaches: the venue pushes the orders (2006) and the funds
    // (2004) unasked, and the row moves from the pending list to the positions.
    PlacePendingBuy(s, FormatPriceOrBlank(server.MmPriceA("AU") - 0.01, 2));
    ASSERT_TRUE(yavgui::PumpUntil([&] { return server.MmPending() == 1; }, 10000));
    // Its number once its answer is in: until then the last result is the delete's.
    std::string filled;
    ASSERT_TRUE(yavgui::PumpUntil(
        [&] {
            filled = s.orderResult.Get().col[COrderRes::COL_ORDER_NO];
            return !filled.empty() && filled != number;
        },
        10000))
        << filled;
    ASSERT_TRUE(yavgui::PumpUntil([&] { return RowOf(panel.pending, filled) >= 0; }, 10000)) << filled;
    for (int i = 0; i < 8 && server.MmPositions() == 0; ++i) server.StepMmPrices();
    ASSERT_EQ(server.MmPositions(), 1u);
    EXPECT_TRUE(yavgui::PumpUntil(
        [&] { return RowOf(panel.positions, filled) >= 0 && RowOf(panel.pending, filled) < 0; }, 10000));
}

TEST_F(MmPanelTickets, QuickOrderOpensTheModelessOrderWindowOnItsSymbolAndSide) {
    s.localSetup.Update([](CLocalSetup& l) {
        l.tradeMode = 0;
        return 0;
    });
    CQuickOrderData order;
    order.side = 1;
    order.value = 0;
    order.symbol = "AU";
    panel.SendMessage(WM_QUICK_ORDER, 0, reinterpret_cast<LPARAM>(&order));
    HWND first = tickets.QuickTicket();
    ASSERT_NE(first, nullptr);
    CWnd& w = *CWnd::FromHandle(first);
    EXPECT_TRUE(::IsWindowVisible(first));
    EXPECT_EQ(yavgui::TextOf(w, CMarketMakerWtqrDlg::IDC_SYMBOL).substr(0, 3), "AU ");
    EXPECT_EQ(yavgui::TextOf(w, CMarketMakerWtqrDlg::IDC_TRADE_TYPE), "即时成交");
    EXPECT_EQ(::GetFocus(), yavgui::Item(w, CMarketMakerWtqrDlg::IDC_SELL));
    EXPECT_EQ(s.OrderTicketWnd(), first);
    // A second quick order replaces the first window; a pending kind opens the pending layout.
    order.value = 2;
    order.side = 0;
    panel.SendMessage(WM_QUICK_ORDER, 0, reinterpret_cast<LPARAM>(&order));
    EXPECT_FALSE(::IsWindow(first));
    HWND second = tickets.QuickTicket();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(yavgui::TextOf(*CWnd::FromHandle(second), CMarketMakerWtqrDlg::IDC_TRADE_TYPE), "挂单交易");
    tickets.CloseQuickTicket();
    EXPECT_FALSE(::IsWindow(second));
    EXPECT_EQ(tickets.QuickTicket(), nullptr);
}

// The account summary after logout: the panel is told once the account is cleared, so its nine
// fields and the record the host gets hold zeros, not the leaving account's money.
TEST_F(MmPanelVenueGui, LogoutLeavesTheSummaryAtZero) {
    LoadAccount();
    panel.SendMessage(WM_REFRESH_ACCOUNT_SUMMARY, 0, 0);
    ASSERT_NE(yavgui::TextOf(panel, 7184).find("20000.00"), std::string::npos);  // C, funds field 8036
    bool clearedWhenTold = false;
    link->UnLink([&] {
        clearedWhenTold = s.CopyFunds().col[1].empty();
        panel.NotifyUnlinked();
    });
    EXPECT_TRUE(clearedWhenTold);
    ASSERT_FALSE(host.records.empty());
    const SAccountRiskRecord& last = host.records.back();
    for (double v : last.strip) EXPECT_EQ(v, 0.0);
    EXPECT_EQ(last.riskRatio, 0.0);
    for (int id : {7182, 7183, 7184, 7185, 7186, 7187, 7188}) {
        const std::string text = yavgui::TextOf(panel, id);
        EXPECT_EQ(text.substr(text.find('\n') + 1), "0.00") << id << " " << text;
    }
}

// The order reply's funds (2004) reach the panel before its positions list refills, so the
// summary must follow the list's floating total when the list stores a new one: the total T is
// S + X with the X of the rows the list now shows, not of the rows it showed when the funds came.
TEST_F(MmPanelVenueGui, SummaryFollowsThePositionsRefilledAfterTheFunds) {
    LoadAccount();
    // AU bid 401.50, ask 401.80: X = (401.50 - 400) x 2 x 1000 - (401.80 - 401) x 1 x 1000 = 2200.
    const std::string block = Quote("AU", 40100) + Quote("AG", 0);
    panel.SendMessage(WM_TRADE_QUOTE_BLOCK, block.size(), reinterpret_cast<LPARAM>(block.data()));
    const auto value = [&](int id) {
        const std::string text = yavgui::TextOf(panel, id);
        return text.substr(text.find('\n') + 1);
    };
    s.PostTradeNotify(PANEL_MM, WM_FUNDS_CHANGED);
    // S = 100000 + 20000 + 0.
    ASSERT_TRUE(yavgui::PumpUntil([&] { return value(7186) == "122200.00"; }, 10000)) << value(7186);

    // Position 9002 closed: the funds came first (unchanged here), then the positions list.
    s.ReplaceMmOrders(0, {Order("9001", "AU", "B", "2", "400.00"), Order("9003", "AG", "B", "1", "3000")});
    s.PostTradeNotify(PANEL_MM, WM_MM_ORDERS_CHANGED);
    ASSERT_TRUE(yavgui::PumpUntil([&] { return panel.positions.list.GetItemCount() == 3; }, 10000));
    // X = 3000 now: T = 120000 + 3000, D + X = 100000 + 3000.
    EXPECT_TRUE(yavgui::PumpUntil([&] { return value(7186) == "123000.00"; }, 10000)) << value(7186);
    EXPECT_EQ(value(7187), "3000.00");
    EXPECT_EQ(value(7182), "103000.00");
    EXPECT_EQ(value(7183), "120000.00");
}

// The host's fund commands reaching the panel itself (the host's own menu handling takes them
// first): a deposit opens the fund dialog for a deposit, sign-up and sign-off through the bank
// page open the signing dialog with the account's names, other banks send the application.
TEST_F(MmPanelVenueGui, FundCommandsReachingThePanelOpenTheirDialogs) {
    struct Case {
        int command;
        const char* sign;
        const char* fundSign;
        int signUp;  // -1: the deposit dialog; 2: no dialog, request 2017 sent
    } cases[] = {{25090, "6", "0", -1}, {25090, "B", "1", -1}, {25097, "7", "0", 1},
                 {25104, "B", "1", 0},  {25097, "6", "0", 2}};
    for (const Case& c : cases) {
        s.UpdateTexts([&](SSessionTexts& t) {
            t.signStatus = c.sign;
            t.fundSignStatus = c.fundSign;
            t.customerName = "客户甲";
            t.userId = "10001";
        });
        if (c.signUp == 2) {
            const int before = server.CountType("2017");
            panel.SendMessage(WM_TRADE_MENU_COMMAND, c.command, 0);
            ASSERT_TRUE(server.WaitForCount("2017", before + 1, 10000)) << c.command;
            std::vector<venue::STradeRequest> sent = Of("2017");
            EXPECT_EQ(sent.back().fields[9310], "5");
            continue;
        }
        int deposit = -1, signUp = -1;
        std::string user, account;
        EXPECT_TRUE(yavgui::RunWithDialog([&] { panel.SendMessage(WM_TRADE_MENU_COMMAND, c.command, 0); },
                                          [&](CWnd& d) {
                                              CWnd* w = CWnd::FromHandlePermanent(d.GetSafeHwnd());
                                              if (auto* m = dynamic_cast<CMoneyInOutDlg*>(w)) deposit = m->depositFlag;
                                              if (auto* g = dynamic_cast<CDlgSign*>(w)) {
                                                  signUp = g->signUp;
                                                  user = g->userName;
                                                  account = g->accountName;
                                              }
                                              d.SendMessage(WM_COMMAND, IDCANCEL, 0);
                                          }))
            << c.command << c.sign;
        if (c.signUp < 0) {
            EXPECT_EQ(deposit, 1) << c.sign;
        } else {
            EXPECT_EQ(signUp, c.signUp) << c.command;
            EXPECT_EQ(user, "客户甲");
            EXPECT_EQ(account, "10001");
        }
    }
}

namespace {

// A bank that finishes deposits on its own pages, with the account type of the login.
struct MmPanelBankAccount : MmPanelVenueGui {
    std::vector<std::string> opened;
    BrowserLauncher oldLauncher;
    MmPanelBankAccount() {
        account.signStatus = "7";
        account.fundSignStatus = "1";
        account.signBankText = "https://bank.example/pay/";
        account.fundSignCode = "AL1";
        account.fundSignBank = "B01";
        account.accountType = "2";
    }
    void SetUp() override {
        oldLauncher = SetBrowserLauncher([this](const std::string& a) { opened.push_back(a); });
        MmPanelVenueGui::SetUp();
    }
    void TearDown() override {
        MmPanelVenueGui::TearDown();
        SetBrowserLauncher(oldLauncher);
    }
};

}  // namespace

// The venue's push of a deposit waiting for payment (3026, state 3) opens the bank's payment
// page with the account's alias, account type, paying bank, serial number and check code.
TEST_F(MmPanelBankAccount, DepositPushOpensThePaymentPageWithTheAccountType) {
    ASSERT_EQ(s.Texts().accountType, "2");
    server.Push("3026", {{9001, "0"}, {8105, "12"}, {8106, "B7"}, {8031, "1"}, {9311, "500.00"}, {150, "3"},
                         {8139, "C001"}, {9319, "CK9"}});
    ASSERT_TRUE(yavgui::PumpUntil([&] { return !opened.empty(); }, 10000));
    yavgui::Pump(100);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "https://bank.example/pay/accountalias=AL1&accounttype=2&paytype=1&paybank=B01&"
                         "exchserialnumber=12&checkcode=CK9");
    EXPECT_TRUE(boxes.Boxes().empty());
}

namespace {

// Stands for Trade's connection thread: counts the requests to end.
struct QuitCountingLink : ITradeLink {
    int quits = 0;
    bool IsUsable() const override { return false; }
    int SendPkg(std::string&&) override { return -1; }
    void RequestQuit() override { ++quits; }
};

}  // namespace

// The panel's window going away asks Trade's connection thread to end; without one nothing
// is asked.
TEST(MmPanelGui, DestroyingThePanelAsksTheConnectionThreadToEnd) {
    EnsureGdiplus();
    CTradeSession& s = *CTradeSession::Instance();
    CRecordingParent host;
    ASSERT_TRUE(host.CreateTopLevel("做市商交易", 600, 400));
    QuitCountingLink link;
    {
        CMmMainDlg panel;
        ASSERT_TRUE(panel.Create(CMmMainDlg::IDD, &host));
        s.SetLink(&link);
        panel.SendMessage(WM_TRADE_MENU_COMMAND, 25091, 0);
        EXPECT_EQ(link.quits, 0);
        panel.DestroyWindow();
        EXPECT_EQ(link.quits, 1);
        s.SetLink(nullptr);
    }
    {
        CMmMainDlg panel;
        ASSERT_TRUE(panel.Create(CMmMainDlg::IDD, &host));
        panel.DestroyWindow();
        EXPECT_EQ(link.quits, 1);
    }
    host.DestroyWindow();
}
