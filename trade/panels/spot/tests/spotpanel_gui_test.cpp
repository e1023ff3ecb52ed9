// The spot-trading panel under Wine: the ticket sends exactly one order per click and returns
// to idle on every answer, the lists show the session's rows with a coloured total, quote
// blocks move the floating P/L, the hub's boxes and logout reach the pages.
#include "dlgspottradeex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>

#include "lentskin.h"
#include "spotpixels.h"
#include "sessionhelpers.h"
#include "skinattribute.h"
#include "tradeexports.h"
#include "tradehelpers.h"
#include "tradesession.h"
#include "tradetexttable.h"
#include "ui_gui_support.h"
#include "yav_gui_test.h"

using namespace trade;

namespace {

// Records what the session sends instead of a connection thread.
struct CRecordingLink : ITradeLink {
    // Messages in the order they were sent. Nothing empties this during a test, so the counts
    // taken from it are running totals.
    std::vector<std::string> sent;
    // A test turns this off to stand for a lost connection; the session reads it through IsUsable.
    bool usable = true;
    bool IsUsable() const override { return usable; }
    // Takes the message over and reports 0 without producing an answer. Whatever the venue would
    // reply, the test has to post itself with Respond.
    int SendPkg(std::string&& message) override {
        sent.push_back(std::move(message));
        return 0;
    }
};

// tag -> value and the tags in order of a sent message.
struct SSent {
    // Keeps every tag with its repeats, so the order on the wire can be checked; the map beside it
    // keeps one value per tag.
    std::vector<int> tags;
    std::map<int, std::string> value;
};
// Splits a message at the 0x01 separators and each piece at its first '='. "1=A<01>5=1<01>" gives
// tags {1, 5} and values 1 -> "A", 5 -> "1"; a later '=' stays in the value.
SSent Fields(const std::string& message) {
    SSent s;
    size_t p = 0;
    while (p < message.size()) {
        size_t e = message.find('\x01', p);
        // A last field without a closing separator still counts: it runs to the end of the
        // message.
        if (e == std::string::npos) e = message.size();
        const std::string f = message.substr(p, e - p);
        const size_t eq = f.find('=');
        if (eq != std::string::npos) {
            const int tag = atoi(f.substr(0, eq).c_str());
            s.tags.push_back(tag);
            // On a repeated tag the first value stays, while tags lists both occurrences.
            if (!s.value.count(tag)) s.value[tag] = f.substr(eq + 1);
        }
        // After an unterminated last field this puts p one past the size, which ends the loop as
        // well.
        p = e + 1;
    }
    return s;
}

// Picks the sent messages whose tag 1035 equals type, in sending order. A message without that tag
// reads as an empty value and so matches no real type.
std::vector<SSent> OfType(const CRecordingLink& link, const char* type) {
    std::vector<SSent> out;
    for (const std::string& m : link.sent) {
        SSent s = Fields(m);
        if (s.value[1035] == type) out.push_back(s);
    }
    return out;
}

// Writes a small text table into the test's own folder and loads it, so the captions and box texts
// expected below don't depend on an installed language file.
void LoadTexts() {
    std::string path = UiTestFolder("spot_panel") + "language.dat";
    FILE* f = fopen(path.c_str(), "wb");
    fputs("[TRADE]\n1139=合计\n2038=提示\n1164=交易数量不符合要求.\n1176=下单\n2067=未登录\n2068=提示\n"
          "3002=买入订立\n3003=卖出转让\n3004=卖出订立\n3005=买入价格\n3006=买入数量\n3007=卖出价格\n3008=卖出数量\n",
          f);
    // Closed before loading, so the buffered text is on disk when the table reads it.
    fclose(f);
    CTradeTextTable::Instance().LoadFile(path);
}

// A symbol with two decimals and a unit of 10. The unit is the factor in the floating P/L: a gain
// of 5.50 on a quantity of 2 is 5.50 x 2 x 10 = 110.00.
CBidSymbolInfoRes Symbol(const char* code, const char* name, const char* step, const char* qtyStep) {
    CBidSymbolInfoRes s;
    s.col[0] = code;
    s.col[1] = name;
    s.col[CBidSymbolInfoRes::COL_UNIT] = "10";
    s.col[CBidSymbolInfoRes::COL_DECIMALS] = "2";
    s.col[10] = step;
    s.col[20] = "1";
    s.col[21] = "100";
    s.col[23] = qtyStep;
    return s;
}

// Builds a row from column/value pairs, so each test row names just the columns it needs.
COrderLst Row(std::initializer_list<std::pair<int, const char*>> cols) {
    COrderLst r;
    for (const auto& c : cols) r.col[c.first] = c.second;
    return r;
}

// One 32-byte quote record: the code from byte 0, then three prices as whole numbers at bytes 12,
// 24 and 28. With two decimals 38550 stands for 385.50. The code must stay under 11 characters to
// keep its terminating zero before byte 11. Records can be joined into one block.
std::string Quote(const char* code, uint32_t p1, uint32_t p2, uint32_t p3) {
    std::string r(32, '\0');
    memcpy(&r[0], code, strlen(code));
    r[11] = 2;
    memcpy(&r[12], &p1, 4);
    memcpy(&r[24], &p2, 4);
    memcpy(&r[28], &p3, 4);
    return r;
}

// The session is a process-wide singleton, so all that SetUp puts into it must be taken out in
// TearDown, or the next test would start with these rows. The link, windows and box recorder are
// new for each test.
struct SpotPanelGui : ::testing::Test {
    CTradeSession& s = *CTradeSession::Instance();
    CRecordingLink link;
    CRecordingParent host;
    CDlgSpotTradeEx panel;
    yavgui::MessageBoxAnswerer boxes;

    void SetUp() override {
        EnsureGdiplus();
        ApplySkinTheme(SKIN_DARK, nullptr, nullptr);
        CHostAttributes::Instance().SetSkinMap(CSkinAttributeMap::Instance());
        LoadTexts();
        // The account and the user number differ on purpose of the check: an order that carried
        // the wrong one in tag 1 or 1109 would show.
        s.UpdateTexts([](SSessionTexts& t) { t.accountId = "A10001"; t.userId = "10001"; });
        s.ReplaceSpotSymbols({Symbol("AU9999", "黄金", "0.05", "1"), Symbol("AG9999", "白银", "1", "0.001")});
        std::vector<std::string> codes;
        // Live price 385.50, with 385.40 for a buy and 385.60 for a sale, so each expected text
        // below tells which of the three was used.
        const std::string block = Quote("AU9999", 38550, 38540, 38560);
        s.ApplyQuoteBlock(codes, block.data(), block.size());
        // Stored with 1001 first although the list shows 1002 first, which makes the sorting
        // visible. Column 15 adds up to 2 + 1 = 3, the total the order list must show.
        s.bidOrders.Replace({Row({{3, "1001"}, {4, "AU9999"}, {5, "2"}, {7, "1"}, {8, "385.4"}, {13, "b"}, {15, "2"},
                                  {16, "0"}, {18, "1"}, {21, "1"}, {12, "09:31:02"}}),
                             Row({{3, "1002"}, {4, "AU9999"}, {5, "2"}, {7, "3"}, {8, "385.6"}, {13, "s"}, {15, "1"},
                                  {16, "0"}, {18, "1"}, {21, "1"}, {12, "09:35:40"}})});
        s.spotDeals.Replace({Row({{3, "990"}, {27, "D1"}, {4, "AU9999"}, {13, "b"}, {7, "1"}, {8, "380"}, {15, "2"},
                                  {20, "380"}, {16, "2"}, {29, "1.2"}, {30, "0"}})});
        // One bought and one sold position in the same symbol, so a single price move pulls their
        // floating P/L in opposite directions.
        s.spotPositions.Replace({Row({{3, "990"}, {27, "D1"}, {4, "AU9999"}, {13, "b"}, {36, "380"}, {37, "2"},
                                      {16, "2"}, {20, "380"}}),
                                 Row({{3, "991"}, {27, "D2"}, {4, "AU9999"}, {13, "s"}, {36, "390"}, {37, "1"},
                                      {16, "1"}, {20, "390"}})});
        s.SetLink(&link);
        ASSERT_TRUE(host.CreateTopLevel("现货交易", 980, 560));
        // A failed ASSERT here ends SetUp and the test body is skipped, but TearDown still runs.
        ASSERT_TRUE(panel.Create(CDlgSpotTradeEx::IDD, &host));
        panel.MoveWindow(0, 0, 960, 520);
        panel.ShowWindow(SW_SHOW);
        yavgui::Pump(50);
    }
    // The windows go first, while the session still holds its rows and link. The link is then
    // detached because it is a member of this fixture and the session would otherwise keep a
    // pointer to a destroyed object.
    void TearDown() override {
        panel.DestroyWindow();
        host.DestroyWindow();
        s.SetLink(nullptr);
        s.bidOrders.Clear();
        s.spotDeals.Clear();
        s.spotPositions.Clear();
        s.ReplaceSpotSymbols({});
    }
    // Posts an answer as a connection thread would. The message is handled after this function has
    // returned, hence the heap copy of the text, and a test must pump before it can see any
    // effect.
    void Respond(unsigned code, const char* text) {
        panel.PostMessage(WM_TRADE_RESPONSE, code, reinterpret_cast<LPARAM>(text ? CopyHeapText(std::string(text)) : nullptr));
    }
    void ChooseSymbol(int index) { yavgui::SelectCombo(panel.ticket, CDlgBidTrade::IDC_SYMBOL, index); }
    // Finds the combo entry that begins with code, so the tests don't rely on the combo's order;
    // -1 when there is none.
    int SymbolIndex(const char* code) {
        for (int i = 0; i < panel.ticket.symbolCombo.GetCount(); ++i) {
            CString t;
            panel.ticket.symbolCombo.GetLBText(i, t);
            if (strncmp(t.GetString(), code, strlen(code)) == 0) return i;
        }
        return -1;
    }
    bool OrderEnabled() { return ::IsWindowEnabled(yavgui::Item(panel.ticket, CDlgBidTrade::IDC_ORDER)) != FALSE; }
};

}  // namespace

TEST_F(SpotPanelGui, TicketSendsOneOrderAndReturnsToIdleOnEveryAnswer) {
    EXPECT_TRUE(panel.ticket.IsWindowVisible());
    EXPECT_EQ(yavgui::TextOf(panel, CDlgSpotTradeEx::IDC_CAPTION), "买入");
    ASSERT_EQ(panel.ticket.symbolCombo.GetCount(), 2);
    ChooseSymbol(SymbolIndex("AU9999"));
    EXPECT_EQ(yavgui::TextOf(panel.ticket, CDlgBidTrade::IDC_PRICE), "385.40");  // live price 2 for a buy
    EXPECT_EQ(yavgui::TextOf(panel.ticket, CDlgBidTrade::IDC_QUANTITY), "1.00");
    yavgui::SetText(panel.ticket, CDlgBidTrade::IDC_QUANTITY, "2");
    yavgui::SaveScreenshot(host, "spot_ticket_local");

    yavgui::Click(panel.ticket, CDlgBidTrade::IDC_ORDER);
    yavgui::Click(panel.ticket, CDlgBidTrade::IDC_ORDER);  // the button is disabled: nothing more
    std::vector<SSent> orders = OfType(link, "1501");
    ASSERT_EQ(orders.size(), 1u);
    // Starts at the first tag 1, so the header fields before the order body don't matter; from
    // there eleven tags must follow in exactly this order.
    const auto first = std::find(orders[0].tags.begin(), orders[0].tags.end(), 1);
    ASSERT_LE(first + 11, orders[0].tags.end());
    const std::vector<int> body(first, first + 11);
    EXPECT_EQ(body, (std::vector<int>{1, 5, 77, 55, 38, 40, 44, 8031, 54, 8030, 1109}));
    const std::map<int, std::string> expected = {{1, "A10001"}, {5, "1"},     {77, "1"},    {55, "AU9999"},
                                                 {38, "2"},      {40, "2"},     {44, "385.40"}, {8031, "1"},
                                                 {54, "b"},      {8030, "2"},   {1109, "A10001"}};
    for (const auto& e : expected) EXPECT_EQ(orders[0].value[e.first], e.second) << e.first;
    EXPECT_FALSE(OrderEnabled());
    EXPECT_TRUE(panel.ticket.Waiting());

    // The success box first, then the ticket is released.
    Respond(WM_PAGE_SUCCESS, "下单成功");
    // Waits for the button, not for the box: since the box comes first, it must already be
    // recorded once the button is enabled.
    ASSERT_TRUE(yavgui::PumpUntil([&] { return OrderEnabled(); }));
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "下单成功");
    EXPECT_EQ(boxes.Boxes()[0].caption, "提示");

    // Sell: a transfer goes out as order type 4 with side s.
    panel.SendMessage(WM_COMMAND, MAKEWPARAM(CDlgSpotTradeEx::IDC_SELL, BN_CLICKED),
                      reinterpret_cast<LPARAM>(yavgui::Item(panel, CDlgSpotTradeEx::IDC_SELL)));
    EXPECT_EQ(panel.ticket.tradeTypeCombo.GetCount(), 2);
    // Chosen again after the switch to selling, so that the price is filled in for the new side.
    ChooseSymbol(SymbolIndex("AU9999"));
    EXPECT_EQ(yavgui::TextOf(panel.ticket, CDlgBidTrade::IDC_PRICE), "385.60");  // live price 3 for a sale
    yavgui::Click(panel.ticket, CDlgBidTrade::IDC_ORDER);
    orders = OfType(link, "1501");
    ASSERT_EQ(orders.size(), 2u);
    EXPECT_EQ(orders[1].value[77], "4");
    EXPECT_EQ(orders[1].value[54], "s");
    // A refusal releases the ticket before its box.
    Respond(WM_PAGE_FAILURE, "下单失败,可用资金不足");
    // Here the wait is for the box, so the button being enabled right after shows that the release
    // came earlier.
    ASSERT_TRUE(yavgui::PumpUntil([&] { return boxes.Boxes().size() == 2; }));
    EXPECT_TRUE(OrderEnabled());
    EXPECT_EQ(boxes.Boxes()[1].text, "下单失败,可用资金不足");

    // No answer: the timer gives up with the communication message; a late answer only
    // repeats the release.
    yavgui::Click(panel.ticket, CDlgBidTrade::IDC_ORDER);
    ASSERT_EQ(OfType(link, "1501").size(), 3u);
    // Sending the timer message runs the handler at once, so the test needn't sit through the real
    // waiting time and the box is there on return.
    panel.ticket.SendMessage(WM_TIMER, CDlgBidTrade::TIMER_ANSWER, 0);
    ASSERT_EQ(boxes.Boxes().size(), 3u);
    EXPECT_EQ(boxes.Boxes()[2].text, "通讯异常，请重新登录已确定订单状态！");
    EXPECT_TRUE(OrderEnabled());
    Respond(WM_PAGE_SUCCESS, nullptr);
    // There is no event to wait for when nothing should happen, so a fixed time is pumped before
    // checking that no box was added.
    yavgui::Pump(50);
    EXPECT_TRUE(OrderEnabled());
    EXPECT_EQ(boxes.Boxes().size(), 3u);
    EXPECT_EQ(OfType(link, "1501").size(), 3u);
}

// Three bad entries each give one box, send nothing and leave the button enabled; then the arrows
// are driven through their notifications.
TEST_F(SpotPanelGui, TicketRefusesWhatItCannotCheck) {
    ChooseSymbol(SymbolIndex("AG9999"));  // a quantity step that rounds to 0.00
    yavgui::SetText(panel.ticket, CDlgBidTrade::IDC_PRICE, "4900");
    yavgui::Click(panel.ticket, CDlgBidTrade::IDC_ORDER);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].caption, "下单");
    EXPECT_EQ(boxes.Boxes()[0].text, "交易数量不符合要求.最小交易数量1,交易数量步长0.001.");
    ChooseSymbol(SymbolIndex("AU9999"));
    // 2.5 is no multiple of the step 1, which gives the second box.
    yavgui::SetText(panel.ticket, CDlgBidTrade::IDC_QUANTITY, "2.5");
    yavgui::Click(panel.ticket, CDlgBidTrade::IDC_ORDER);
    // The quantity is still the refused 2.5, so the price message that follows shows that the
    // price is checked before the quantity.
    yavgui::SetText(panel.ticket, CDlgBidTrade::IDC_PRICE, "");
    yavgui::Click(panel.ticket, CDlgBidTrade::IDC_ORDER);
    ASSERT_EQ(boxes.Boxes().size(), 3u);
    EXPECT_EQ(boxes.Boxes()[2].text, "请输入委托价格!");
    EXPECT_TRUE(link.sent.empty());
    EXPECT_TRUE(OrderEnabled());

    // Arrows: the price steps by 0.05, the quantity clamps at the minimum.
    yavgui::SetText(panel.ticket, CDlgBidTrade::IDC_PRICE, "385.40");
    NMUPDOWN n = {};
    n.hdr.hwndFrom = yavgui::Item(panel.ticket, CDlgBidTrade::IDC_PRICE_SPIN);
    n.hdr.idFrom = CDlgBidTrade::IDC_PRICE_SPIN;
    n.hdr.code = UDN_DELTAPOS;
    // An up-down control reports its up arrow as a negative delta: 385.40 + 0.05 = 385.45.
    n.iDelta = -1;
    panel.ticket.SendMessage(WM_NOTIFY, n.hdr.idFrom, reinterpret_cast<LPARAM>(&n));
    EXPECT_EQ(yavgui::TextOf(panel.ticket, CDlgBidTrade::IDC_PRICE), "385.45");
    yavgui::SetText(panel.ticket, CDlgBidTrade::IDC_QUANTITY, "1");
    n.hdr.hwndFrom = yavgui::Item(panel.ticket, CDlgBidTrade::IDC_QUANTITY_SPIN);
    n.hdr.idFrom = CDlgBidTrade::IDC_QUANTITY_SPIN;
    // The down arrow would take 1 - 1 to 0, below the minimum, so the text stays at 1.00.
    n.iDelta = 1;
    panel.ticket.SendMessage(WM_NOTIFY, n.hdr.idFrom, reinterpret_cast<LPARAM>(&n));
    EXPECT_EQ(yavgui::TextOf(panel.ticket, CDlgBidTrade::IDC_QUANTITY), "1.00");
}

TEST_F(SpotPanelGui, ListsShowTheSessionsRowsAndCancelOnce) {
    panel.tree.SelectedItem() = 105;  // as a click on the tree's item does before it posts
    panel.SendMessage(WM_COMMAND, 105, 0);
    ASSERT_TRUE(panel.orders.IsWindowVisible());
    EXPECT_FALSE(panel.ticket.IsWindowVisible());
    EXPECT_EQ(yavgui::TextOf(panel, CDlgSpotTradeEx::IDC_CAPTION), "当日委托");
    // Two orders and the total row, which stands last.
    ASSERT_EQ(panel.orders.list.GetItemCount(), 3);
    EXPECT_EQ(std::string(panel.orders.list.GetItemText(0, 0)), "1002");
    EXPECT_EQ(std::string(panel.orders.list.GetItemText(0, 5)), "交收");
    EXPECT_EQ(std::string(panel.orders.list.GetItemText(2, 0)), "合计");
    EXPECT_EQ(std::string(panel.orders.list.GetItemText(2, 7)), "3.00");
    yavgui::Pump(50);
    EXPECT_EQ(panel.orders.list.CellColour(2, 7), ListColourFrom1(CHostAttributes::Instance(), 23));
    CRect row;
    panel.orders.list.GetItemRect(2, &row, LVIR_BOUNDS);
    // The colour the list reports is not proof that it was painted, so the row's pixels are
    // searched too.
    EXPECT_TRUE(HasPixel(panel.orders.list.GetSafeHwnd(), row, ListColourFrom1(CHostAttributes::Instance(), 23)));
    yavgui::SaveScreenshot(host, "spot_orders_local");

    // "交收" cancels as 1503, anything else as 1501 with flag 4; one request per command.
    panel.orders.list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    panel.orders.SendMessage(WM_COMMAND, CDlgOrdersList::ID_CANCEL_ORDER, 0);
    // The first row is deselected so that the second command finds just the other order.
    panel.orders.list.SetItemState(0, 0, LVIS_SELECTED);
    panel.orders.list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    panel.orders.SendMessage(WM_COMMAND, CDlgOrdersList::ID_CANCEL_ORDER, 0);
    ASSERT_EQ(OfType(link, "1503").size(), 1u);
    EXPECT_EQ(OfType(link, "1503")[0].value[37], "1002");
    ASSERT_EQ(OfType(link, "1501").size(), 1u);
    EXPECT_EQ(OfType(link, "1501")[0].value[5], "4");
    // The second row is still selected, so the missing connection is the reason for the box, and
    // the count of sent messages stays at 2.
    link.usable = false;
    panel.orders.SendMessage(WM_COMMAND, CDlgOrdersList::ID_CANCEL_ORDER, 0);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "未登录");
    EXPECT_EQ(link.sent.size(), 2u);
}

TEST_F(SpotPanelGui, QuoteBlocksMoveTheFloatingProfit) {
    panel.SendMessage(WM_COMMAND, MAKEWPARAM(CDlgSpotTradeEx::IDC_POSITIONS, BN_CLICKED),
                      reinterpret_cast<LPARAM>(yavgui::Item(panel, CDlgSpotTradeEx::IDC_POSITIONS)));
    ASSERT_TRUE(panel.positions.IsWindowVisible());
    CLstCtlY& list = panel.positions.list;
    ASSERT_EQ(list.GetItemCount(), 3);
    // Row 0 is position 991 and row 1 is 990, as the numbers run downwards. At 385.50 the sale
    // gives (390 - 385.50) x 1 x 10 = 45 and the buy (385.50 - 380) x 2 x 10 = 110, together 155.
    EXPECT_EQ(std::string(list.GetItemText(1, 14)), "385.50");
    EXPECT_EQ(std::string(list.GetItemText(1, 15)), "110.00");  // buy 380, 2 x 10
    EXPECT_EQ(std::string(list.GetItemText(0, 15)), "45.00");   // sell 390, 1 x 10
    EXPECT_EQ(std::string(list.GetItemText(2, 15)), "155.00");
    // At 380.00 the buy falls to 0 and the sale rises to (390 - 380) x 10 = 100. The second record
    // has a code the session doesn't list and must not disturb the result.
    const std::string block = Quote("AU9999", 38000, 0, 0) + Quote("PT9995", 1, 1, 1);
    // Sent, not posted: the block is a local string and the panel has finished with it on return.
    panel.SendMessage(WM_TRADE_QUOTE_BLOCK, block.size(), reinterpret_cast<LPARAM>(block.data()));
    EXPECT_EQ(std::string(list.GetItemText(1, 15)), "0.00");
    EXPECT_EQ(std::string(list.GetItemText(0, 15)), "100.00");
    EXPECT_EQ(std::string(list.GetItemText(2, 15)), "100.00");
    // The new total also reaches the session's funds, not just the list.
    EXPECT_EQ(s.CopyFunds().col[CFundsRes::COL_SPOT_FLOATING], "100.00");
    EXPECT_EQ(list.CellColour(2, 15), ListColourFrom1(CHostAttributes::Instance(), 23));
    EXPECT_EQ(list.CellColour(0, 15), RiseColour(CHostAttributes::Instance()));
    ::SendMessage(list.GetSafeHwnd(), LVM_SCROLL, 1500, 0);  // the live price and P/L columns
    yavgui::Pump(50);
    CRect row;
    list.GetItemRect(2, &row, LVIR_BOUNDS);
    EXPECT_TRUE(HasPixel(list.GetSafeHwnd(), row, ListColourFrom1(CHostAttributes::Instance(), 23)));
    list.GetItemRect(0, &row, LVIR_BOUNDS);
    EXPECT_TRUE(HasPixel(list.GetSafeHwnd(), row, RiseColour(CHostAttributes::Instance())));
    yavgui::SaveScreenshot(host, "spot_positions_local");

    // Groups change neither page nor caption.
    panel.tree.SelectedItem() = 103;
    panel.SendMessage(WM_COMMAND, 103, 0);
    panel.SendMessage(WM_COMMAND, 112, 0);
    EXPECT_TRUE(panel.positions.IsWindowVisible());
    EXPECT_EQ(yavgui::TextOf(panel, CDlgSpotTradeEx::IDC_CAPTION), "持仓单");

    // Logout empties the pages and the ticket's symbols.
    Respond(WM_CLEAR_LISTS, nullptr);
    // The clearing is posted, so it is awaited; zero rows means that the total row is gone as
    // well.
    ASSERT_TRUE(yavgui::PumpUntil([&] { return list.GetItemCount() == 0 && panel.orders.list.GetItemCount() == 0; }));
    EXPECT_EQ(panel.ticket.symbolCombo.GetCount(), 0);
    EXPECT_EQ(panel.deals.list.GetItemCount(), 0);
}
