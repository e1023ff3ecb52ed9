// The list pages' context menus against the venue: the orders' cancel and refresh, the
// position's delivery declaration, and the history ranges with the dates they send.
#include <gtest/gtest.h>

#include <commctrl.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "historyconditiondlg.h"
#include "spotvenuefixture.h"
#include "tradetexttable.h"

using namespace trade;

namespace {

struct SpotMenusGui : spotvenue::SpotVenueGui {
    // Right-clicks row item of the page's list and picks the popup's item (1 = first) with keys.
    void PickFromMenu(CSpotListPage& page, int listId, int item, int pick) {
        std::vector<UINT> keys(pick, VK_DOWN);
        keys.push_back(VK_RETURN);
        yavgui::QueueMenuKeys(page.GetSafeHwnd(), keys);
        NMITEMACTIVATE n = {};
        n.hdr.hwndFrom = page.list.GetSafeHwnd();
        n.hdr.idFrom = listId;
        n.hdr.code = NM_RCLICK;
        n.iItem = item;
        page.SendMessage(WM_NOTIFY, listId, reinterpret_cast<LPARAM>(&n));
    }
    // A limit order at price offset from the market; true once the venue has it and the ticket
    // is back.
    bool PlaceOrder(double offset) {
        const size_t shown = boxes.Boxes().size();
        Choose("AU");
        char price[32];
        snprintf(price, sizeof price, "%.2f", server.SpotPrice("AU") + offset);
        yavgui::SetText(panel.ticket, CDlgBidTrade::IDC_PRICE, price);
        yavgui::Click(panel.ticket, CDlgBidTrade::IDC_ORDER);
        return yavgui::PumpUntil([&] { return Idle() && boxes.Boxes().size() > shown; }, 10000);
    }
    // The menu's command arrives as a posted message: wait pumping.
    bool Received(const char* type, int n) {
        return yavgui::PumpUntil([&] { return server.CountType(type) >= n; }, 10000);
    }
    void ShowFunction(int id) {
        panel.tree.SelectedItem() = id;
        panel.SendMessage(WM_COMMAND, id, 0);
    }
};

std::string Date(const std::tm& t) {
    char text[16];
    snprintf(text, sizeof text, "%04d-%02d-%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
    return text;
}

}  // namespace

TEST_F(SpotMenusGui, OrdersMenuCancelsAndRefreshesAtTheVenue) {
    ASSERT_TRUE(PlaceOrder(-5));
    ASSERT_EQ(server.OpenSpotOrders(), 1u);
    ShowFunction(105);
    ASSERT_TRUE(yavgui::PumpUntil([&] { return panel.orders.list.GetItemCount() == 2; }));
    const std::string orderNo = static_cast<const char*>(panel.orders.list.GetItemText(0, 0));

    // "刷新信息": the whole account asked again.
    const int symbolQueries = server.CountType("2500"), orderQueries = server.CountType("2502");
    PickFromMenu(panel.orders, CDlgOrdersList::IDC_LIST, 0, 2);
    ASSERT_TRUE(Received("2502", orderQueries + 1));
    EXPECT_TRUE(Received("2500", symbolQueries + 1));

    // "撤销委托单" on the selected row: one cancel of that order. The refresh's answers may
    // rebuild the list after the row is chosen; the row stays chosen across that.
    panel.orders.list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    PickFromMenu(panel.orders, CDlgOrdersList::IDC_LIST, 0, 1);
    ASSERT_TRUE(Received("1501", 2));
    ASSERT_TRUE(yavgui::PumpUntil([&] { return server.OpenSpotOrders() == 0u; }, 10000));
    ASSERT_EQ(server.OpenSpotOrders(), 0u);
    std::vector<venue::STradeRequest> orders;
    for (const venue::STradeRequest& r : server.Requests())
        if (r.type == "1501") orders.push_back(r);
    ASSERT_EQ(orders.size(), 2u);
    EXPECT_EQ(orders[1].fields.at(5), "4");
    EXPECT_EQ(orders[1].fields.at(37), orderNo);
}

// A refill puts the rows in their new order: the chosen order stays chosen, found by its
// number, not by the place it had, and the menu's cancel goes to it.
TEST_F(SpotMenusGui, ChosenOrderStaysChosenAcrossARefill) {
    ASSERT_TRUE(PlaceOrder(-5));
    ShowFunction(105);
    CLstCtlY& list = panel.orders.list;
    ASSERT_TRUE(yavgui::PumpUntil([&] { return list.GetItemCount() == 2; }));
    const std::string older = static_cast<const char*>(list.GetItemText(0, 0));
    list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    // The newer order lists above it (numbers descending).
    ASSERT_TRUE(PlaceOrder(-6));
    ASSERT_TRUE(yavgui::PumpUntil([&] { return list.GetItemCount() == 3; }));
    ASSERT_EQ(panel.orders.SelectedRow(), 1);
    EXPECT_EQ(static_cast<const char*>(list.GetItemText(1, 0)), older);
    EXPECT_EQ(list.GetSelectedCount(), 1u);

    PickFromMenu(panel.orders, CDlgOrdersList::IDC_LIST, 1, 1);
    ASSERT_TRUE(Received("1501", 3));
    const std::vector<venue::STradeRequest> orders = Of("1501");
    EXPECT_EQ(orders[2].fields.at(5), "4");
    EXPECT_EQ(orders[2].fields.at(37), older);
}

TEST_F(SpotMenusGui, PositionMenuOpensTheDeclarationForTheRow) {
    ASSERT_TRUE(PlaceOrder(+1));  // fills into a position
    ShowFunction(104);
    ASSERT_TRUE(yavgui::PumpUntil([&] { return panel.positions.list.GetItemCount() == 2; }));
    panel.positions.list.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    const std::string quantity = static_cast<const char*>(panel.positions.list.GetItemText(0, 12));
    bool opened = false;
    const bool shown = yavgui::RunWithDialog(
        [&] {
            PickFromMenu(panel.positions, CDlgPositionLst::IDC_LIST, 0, 1);
            yavgui::PumpUntil([&] { return opened; }, 10000);
        },
        [&](CWnd& w) {
            opened = true;
            EXPECT_EQ(yavgui::TextOf(w, 7269), "AU");
            EXPECT_EQ(yavgui::TextOf(w, 7182), quantity);
            EXPECT_EQ(yavgui::CheckOf(w, 7202), BST_CHECKED);
            w.SendMessage(WM_COMMAND, IDCANCEL, 0);
        });
    EXPECT_TRUE(shown);
    EXPECT_EQ(server.CountType("1503"), 0);  // cancelled: nothing declared
}

TEST_F(SpotMenusGui, HistoryRangesSendTheirDates) {
    _putenv_s("TZ", "CST-8");
    _tzset();
    server.AddSpotHistory("2001-03-04", "AU", "b", "2", "380.00", "390.00");
    ShowFunction(108);
    CDlgPositionLst& history = panel.positionHistory;
    ASSERT_TRUE(history.IsWindowVisible());

    struct Case {
        int pick;
        const char* type;
        int from;  // 0: 2000-01-01, 1: this month, 3: three months
    } cases[] = {{1, "2508", 0}, {2, "2506", -1}, {3, "2508", 1}, {4, "2508", 3}};
    for (const Case& c : cases) {
        const int before = server.CountType(c.type);
        const std::time_t now = std::time(nullptr);
        PickFromMenu(history, CDlgPositionLst::IDC_LIST, -1, c.pick);  // in mode 1 anywhere
        ASSERT_TRUE(Received(c.type, before + 1)) << c.pick;
        if (c.from < 0) continue;  // "今天": the current positions
        std::vector<venue::STradeRequest> got;
        for (const venue::STradeRequest& r : server.Requests())
            if (r.type == "2508") got.push_back(r);
        const std::map<int, std::string>& f = got.back().fields;
        std::tm today = *std::localtime(&now);
        std::string start = "2000-01-01";
        if (c.from > 0) {
            std::tm first = today;
            first.tm_mday = 1;
            first.tm_mon -= c.from - 1;
            if (first.tm_mon < 0) {
                first.tm_mon += 12;
                first.tm_year -= 1;
            }
            start = Date(first);
        }
        EXPECT_EQ(f.at(8033), start) << c.pick;
        EXPECT_EQ(f.at(8034), Date(today)) << c.pick;
        EXPECT_EQ(f.at(1), s.Texts().userId) << c.pick;
    }
    // Everything since 2000 holds the venue's history row.
    const int before = server.CountType("2508");
    PickFromMenu(history, CDlgPositionLst::IDC_LIST, -1, 1);
    ASSERT_TRUE(Received("2508", before + 1));
    EXPECT_TRUE(yavgui::PumpUntil([&] { return history.list.GetItemCount() >= 1; }, 10000));
    yavgui::SaveScreenshot(host, "spot_history_venue");

    // "自定义时段" asks for the period; cancelled, nothing is sent.
    const size_t requests = server.Requests().size();
    bool opened = false;
    const bool asked = yavgui::RunWithDialog(
        [&] {
            PickFromMenu(history, CDlgPositionLst::IDC_LIST, -1, 5);
            yavgui::PumpUntil([&] { return opened; }, 10000);
        },
        [&](CWnd& w) {
            opened = true;
            w.SendMessage(WM_COMMAND, IDCANCEL, 0);
        });
    EXPECT_TRUE(asked);
    yavgui::Pump(50);
    EXPECT_EQ(server.Requests().size(), requests);
    _putenv_s("TZ", "");
    _tzset();
}

// The position history's "自定义时段" opens the period dialog on its first period; OK without
// another choice refreshes the current positions (2506) and asks no history.
TEST_F(SpotMenusGui, CustomPeriodOfThePositionHistoryStartsOnTheFirstPeriod) {
    ShowFunction(108);
    CDlgPositionLst& history = panel.positionHistory;
    ASSERT_TRUE(history.IsWindowVisible());
    const int positions = server.CountType("2506"), ranges = server.CountType("2508");
    int selected = -1;
    std::string shown;
    EXPECT_TRUE(yavgui::RunWithDialog([&] { history.SendMessage(WM_COMMAND, 32829, 0); },
                                      [&](CWnd& w) {
                                          selected = static_cast<int>(::SendMessageA(
                                              yavgui::Item(w, CHistoryConditionDlg::IDC_PERIOD), CB_GETCURSEL, 0, 0));
                                          shown = yavgui::TextOf(w, CHistoryConditionDlg::IDC_PERIOD);
                                          yavgui::Click(w, IDOK);
                                      }));
    EXPECT_EQ(selected, 0);
    EXPECT_EQ(shown, CTradeTextTable::Instance().GetText(1156));
    ASSERT_TRUE(Received("2506", positions + 1));
    yavgui::Pump(50);
    EXPECT_EQ(server.CountType("2508"), ranges);
}
