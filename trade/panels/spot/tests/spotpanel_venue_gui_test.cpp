// The spot panel against the venue's trade server on loopback: the session logs in through
// its own link, the panel is window 1 of the session's registry, and real bid orders reach
// the venue: a fill, a refusal, a stall, a double click and the cancels.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "spotpixels.h"
#include "spotvenuefixture.h"
#include "tradehelpers.h"

using namespace trade;
using spotvenue::SpotVenueGui;

TEST_F(SpotVenueGui, OrdersReachTheVenueOnceAndTheTicketComesBack) {
    // A buy above the market fills into a deal and a position.
    Choose("AU");
    char price[32];
    snprintf(price, sizeof price, "%.2f", server.SpotPrice("AU") + 1);
    yavgui::SetText(panel.ticket, CDlgBidTrade::IDC_PRICE, price);
    yavgui::SetText(panel.ticket, CDlgBidTrade::IDC_QUANTITY, "2");
    yavgui::Click(panel.ticket, CDlgBidTrade::IDC_ORDER);
    yavgui::Click(panel.ticket, CDlgBidTrade::IDC_ORDER);  // a double click sends one order
    ASSERT_TRUE(server.WaitForCount("1501", 1, 10000));
    ASSERT_TRUE(yavgui::PumpUntil([&] { return Idle() && boxes.Boxes().size() == 1; }, 10000));
    EXPECT_EQ(boxes.Boxes()[0].text, "下单成功");
    std::vector<venue::STradeRequest> orders = Of("1501");
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(orders[0].fields[55], "AU");
    EXPECT_EQ(orders[0].fields[38], "2");
    EXPECT_EQ(orders[0].fields[44], price);
    EXPECT_EQ(orders[0].fields[54], "b");
    EXPECT_EQ(orders[0].fields[77], "1");
    EXPECT_EQ(orders[0].fields[1109], orders[0].fields[1]);
    panel.SendMessage(WM_COMMAND, MAKEWPARAM(CDlgSpotTradeEx::IDC_POSITIONS, BN_CLICKED),
                      reinterpret_cast<LPARAM>(yavgui::Item(panel, CDlgSpotTradeEx::IDC_POSITIONS)));
    ASSERT_TRUE(yavgui::PumpUntil([&] { return panel.positions.list.GetItemCount() == 2; }));
    EXPECT_EQ(std::string(panel.positions.list.GetItemText(0, 9)), "AU");
    // A price push moves its floating P/L.
    const std::string before = static_cast<const char*>(panel.positions.list.GetItemText(0, 15));
    server.StepSpotPrices();
    const std::string block = server.SpotQuoteBlock();
    panel.SendMessage(WM_TRADE_QUOTE_BLOCK, block.size(), reinterpret_cast<LPARAM>(block.data()));
    EXPECT_NE(std::string(panel.positions.list.GetItemText(0, 15)), before);
    ::SendMessage(panel.positions.list.GetSafeHwnd(), LVM_SCROLL, 1330, 0);  // side to floating P/L
    yavgui::Pump(50);
    // The venue's row in the colour of its move, the total row in the total colour.
    const double live = atof(panel.positions.list.GetItemText(0, 14)), hold = atof(panel.positions.list.GetItemText(0, 11));
    const uint32_t moved = live > hold ? RiseColour(CHostAttributes::Instance()) : FallColour(CHostAttributes::Instance());
    CRect row;
    panel.positions.list.GetItemRect(0, &row, LVIR_BOUNDS);
    EXPECT_TRUE(HasPixel(panel.positions.list.GetSafeHwnd(), row, moved));
    panel.positions.list.GetItemRect(1, &row, LVIR_BOUNDS);
    EXPECT_TRUE(HasPixel(panel.positions.list.GetSafeHwnd(), row, ListColour(CHostAttributes::Instance(), 23)));
    yavgui::SaveScreenshot(host, "spot_positions");
    ::SendMessage(panel.positions.list.GetSafeHwnd(), LVM_SCROLL, -1330, 0);

    // A sell refused by the venue: its text after "下单失败,".
    panel.SendMessage(WM_COMMAND, MAKEWPARAM(CDlgSpotTradeEx::IDC_SELL, BN_CLICKED),
                      reinterpret_cast<LPARAM>(yavgui::Item(panel, CDlgSpotTradeEx::IDC_SELL)));
    Choose("AU");
    server.RefuseNextOrder("9", "可用资金不足");
    yavgui::Click(panel.ticket, CDlgBidTrade::IDC_ORDER);
    ASSERT_TRUE(yavgui::PumpUntil([&] { return Idle() && boxes.Boxes().size() == 2; }, 10000));
    // The session's failure text: "下单失败," then the venue's code and text.
    EXPECT_EQ(boxes.Boxes()[1].text.rfind("下单失败,", 0), 0u);
    EXPECT_NE(boxes.Boxes()[1].text.find("可用资金不足"), std::string::npos);
    ASSERT_EQ(Of("1501").size(), 2u);
    EXPECT_EQ(Of("1501")[1].fields.at(54), "s");
    EXPECT_EQ(Of("1501")[1].fields.at(77), "4");

    // A stalled order: the venue has it, no answer comes; the timer gives the button back.
    server.StallNextOrder();
    yavgui::Click(panel.ticket, CDlgBidTrade::IDC_ORDER);
    ASSERT_TRUE(server.WaitForCount("1501", 3, 10000));
    yavgui::Pump(100);
    EXPECT_FALSE(Idle());
    panel.ticket.SendMessage(WM_TIMER, CDlgBidTrade::TIMER_ANSWER, 0);
    EXPECT_TRUE(Idle());
    ASSERT_EQ(boxes.Boxes().size(), 3u);
    EXPECT_EQ(boxes.Boxes()[2].text, "通讯异常，请重新登录已确定订单状态！");
    EXPECT_EQ(Of("1501").size(), 3u);
}

TEST_F(SpotVenueGui, RestingOrdersCancelAtTheVenue) {
    Choose("AU");
    char price[32];
    snprintf(price, sizeof price, "%.2f", server.SpotPrice("AU") - 5);
    yavgui::SetText(panel.ticket, CDlgBidTrade::IDC_PRICE, price);
    yavgui::Click(panel.ticket, CDlgBidTrade::IDC_ORDER);
    ASSERT_TRUE(yavgui::PumpUntil([&] { return Idle() && boxes.Boxes().size() == 1; }, 10000));
    EXPECT_EQ(server.OpenSpotOrders(), 1u);
    panel.tree.SelectedItem() = 105;
    panel.SendMessage(WM_COMMAND, 105, 0);
    ASSERT_TRUE(yavgui::PumpUntil([&] { return panel.orders.list.GetItemCount() == 2; }));
    yavgui::SaveScreenshot(host, "spot_orders");
    panel.orders.list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    panel.orders.SendMessage(WM_COMMAND, CDlgOrdersList::ID_CANCEL_ORDER, 0);
    ASSERT_TRUE(yavgui::PumpUntil([&] { return server.OpenSpotOrders() == 0u; }, 10000));
    ASSERT_TRUE(yavgui::PumpUntil([&] { return boxes.Boxes().size() == 2; }, 10000));
    EXPECT_EQ(boxes.Boxes()[1].text, "委托单撤单成功!");
    const std::vector<venue::STradeRequest> cancels = Of("1501");
    ASSERT_EQ(cancels.size(), 2u);
    EXPECT_EQ(cancels[1].fields.at(5), "4");

    // A delivery order's cancel goes out as one 1503 (its answer belongs to the delivery page).
    s.bidOrders.Update([](std::vector<COrderLst>& rows) {
        COrderLst r;
        r.col[3] = "9999";
        r.col[4] = "AU";
        r.col[7] = "3";
        rows.push_back(r);
        return 0;
    });
    panel.orders.SendMessage(WM_PAGE_SUCCESS, 0, 0);
    ASSERT_EQ(std::string(panel.orders.list.GetItemText(0, 0)), "9999");
    panel.orders.list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    panel.orders.SendMessage(WM_COMMAND, CDlgOrdersList::ID_CANCEL_ORDER, 0);
    ASSERT_TRUE(server.WaitForCount("1503", 1, 10000));
    EXPECT_EQ(server.CountType("1503"), 1);
    EXPECT_EQ(Of("1503")[0].fields.at(37), "9999");

    // Logout clears the pages.
    link->UnLink();
    ASSERT_TRUE(yavgui::PumpUntil([&] { return panel.orders.list.GetItemCount() == 0; }, 10000));
    EXPECT_EQ(panel.ticket.symbolCombo.GetCount(), 0);
}

TEST_F(SpotVenueGui, DeliveryDeclarationsFromTheToolbarAndAPosition) {
    // From the toolbar (1): an empty symbol takes a code of the list, the quantity reads "0";
    // the venue's refusal reaches the open form through the delivery page.
    server.RefuseNextDeclaration("9", "持仓不足,不能申报交收");
    bool shown = yavgui::RunWithDialog([&] { panel.SendMessage(WM_DELIVERY_DECLARE_SPOT, 1, 0); },
                                       [&](CWnd& w) {
                                           EXPECT_FALSE(yavgui::TextOf(w, 7269).empty());
                                           EXPECT_EQ(yavgui::TextOf(w, 7182), "0");
                                           yavgui::SetText(w, 7182, "3");
                                           yavgui::Click(w, IDOK);
                                           yavgui::PumpUntil([&] { return boxes.Boxes().size() == 1; }, 5000);
                                           w.SendMessage(WM_COMMAND, IDCANCEL, 0);
                                       });
    ASSERT_TRUE(shown);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_NE(boxes.Boxes()[0].text.find("持仓不足,不能申报交收"), std::string::npos) << boxes.Boxes()[0].text;
    ASSERT_EQ(Of("1503").size(), 1u);
    EXPECT_EQ(Of("1503")[0].fields.at(38), "3");
    EXPECT_EQ(Of("1503")[0].fields.at(54), "b");

    // From the positions (2): the selected position's symbol, side and quantity.
    Choose("AU");
    char price[32];
    snprintf(price, sizeof price, "%.2f", server.SpotPrice("AU") + 1);
    yavgui::SetText(panel.ticket, CDlgBidTrade::IDC_PRICE, price);
    yavgui::SetText(panel.ticket, CDlgBidTrade::IDC_QUANTITY, "2");
    yavgui::Click(panel.ticket, CDlgBidTrade::IDC_ORDER);
    ASSERT_TRUE(yavgui::PumpUntil([&] { return Idle() && boxes.Boxes().size() == 2; }, 10000));
    ASSERT_TRUE(yavgui::PumpUntil([&] { return panel.positions.list.GetItemCount() == 2; }));
    panel.positions.list.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    std::string code, quantity;
    int buy = 0;
    panel.positions.GetSelectedPosition(code, buy, quantity);
    ASSERT_EQ(code, "AU");
    shown = yavgui::RunWithDialog([&] { panel.SendMessage(WM_DELIVERY_DECLARE_SPOT, 2, 0); },
                                  [&](CWnd& w) {
                                      EXPECT_EQ(yavgui::TextOf(w, 7269), "AU");
                                      EXPECT_EQ(yavgui::TextOf(w, 7182), quantity);
                                      EXPECT_EQ(yavgui::CheckOf(w, buy ? 7202 : 7203), BST_CHECKED);
                                      yavgui::Click(w, IDOK);
                                      server.WaitForCount("1503", 2, 5000);
                                      yavgui::PumpUntil([&] { return boxes.Boxes().size() == 3; }, 5000);
                                      w.SendMessage(WM_COMMAND, IDCANCEL, 0);
                                  });
    ASSERT_TRUE(shown);
    ASSERT_EQ(Of("1503").size(), 2u);
    EXPECT_EQ(Of("1503")[1].fields.at(55), "AU");
    ASSERT_EQ(boxes.Boxes().size(), 3u);
    EXPECT_EQ(boxes.Boxes()[2].text, "交割成功.");
}
