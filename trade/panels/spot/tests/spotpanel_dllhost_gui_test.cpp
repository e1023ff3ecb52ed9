// The spot panel as the main program has it: trade.dll loaded by name, the skin and the chart's
// quote channel lent, the panel made by InitWnd and logged in to the venue through Link2Server.
// Everything reaches the panel through the library's exports or the messages the program sends
// its windows; what arrives at the venue is checked field by field.
#include <gtest/gtest.h>

#include <commctrl.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "skinattribute.h"
#include "tradedllhost.h"
#include "yav_gui_test.h"

namespace {

enum {
    kSpotPanel = 1,
    WM_SWITCH_TICKET = 4538, WM_HOST_QUOTE_CHANGED = 4543,
    IDC_CAPTION = 7343, IDC_BUY_BUTTON = 7008,
    // the bid ticket
    IDC_SYMBOL = 7245, IDC_SYMBOL_LABEL = 7345, IDC_PRICE = 7240, IDC_QUANTITY = 7183, IDC_ORDER = 7243, IDC_BOARD = 7344,
    IDC_ASK_PRICE = 7313,  // only the subscription ticket has it
    IDC_POSITION_LIST = 1083, IDC_ORDER_LIST = 7247, IDC_SYMBOL_LIST = 7169,
};

// The host's packing of a quick order: side in bit 0, the value above it.
int Packed(int side, int value) { return value * 2 + side; }

CWnd& Wnd(HWND h) { return *CWnd::FromHandle(h); }

enum { LAST_PRICE = 12, BID_PRICE = 24, ASK_PRICE = 28 };
// A price of the code's 32-byte record (at its offset), as the ticket shows it.
std::string QuotedPrice(const std::string& block, const char* code, int offset) {
    for (size_t at = 0; at + 32 <= block.size(); at += 32) {
        if (strncmp(block.data() + at, code, 11) != 0) continue;
        uint32_t raw = 0;
        memcpy(&raw, block.data() + at + offset, 4);
        const int decimals = block[at + 11];
        double scale = 1;
        for (int i = 0; i < decimals; ++i) scale *= 10;
        char text[32];
        snprintf(text, sizeof text, "%.*f", decimals, raw / scale);
        return text;
    }
    return "";
}

// The colour of one pixel of a window as it is on screen (0x00RRGGBB), or ~0u.
uint32_t Pixel(HWND h, int x, int y) {
    int w = 0, ht = 0;
    std::vector<unsigned char> bgra;
    if (!yavgui::CaptureWindow(h, w, ht, bgra) || x >= w || y >= ht) return ~0u;
    const unsigned char* p = &bgra[(static_cast<size_t>(y) * w + x) * 4];
    return (p[2] << 16) | (p[1] << 8) | p[0];
}

uint32_t HostBackground() { return SkinColourFrom1(SKIN_ATTR_LIST, 1) & 0xFFFFFF; }

class SpotDllHost : public ::testing::Test {
protected:
    static CTradeDllHost* host;
    static HWND panel, ticket;
    static yavgui::MessageBoxAnswerer* boxes;

    static void SetUpTestSuite() {
        boxes = new yavgui::MessageBoxAnswerer;
        host = new CTradeDllHost;
        std::string why;
        ASSERT_TRUE(host->Start(why)) << why;
        ASSERT_TRUE(host->OpenPanels(0x100));
        panel = host->Panel(kSpotPanel);
        ASSERT_TRUE(host->ShowPanel(kSpotPanel, RECT{0, 0, 980, 540}));
        ASSERT_TRUE(::IsWindowVisible(panel));
        ticket = PageHolding(panel, IDC_PRICE);
        ASSERT_NE(ticket, nullptr);
        ASSERT_TRUE(host->LogIn(why)) << why;
        // The login's refresh fills the ticket's symbols from the venue.
        ASSERT_TRUE(yavgui::PumpUntil(
            [&] { return ::SendDlgItemMessageA(ticket, IDC_SYMBOL, CB_GETCOUNT, 0, 0) == (LRESULT)host->symbols.size(); },
            10000));
        host->PushQuotes(kSpotPanel);
    }
    static void TearDownTestSuite() {
        if (host) host->Stop();
        delete host;
        host = nullptr;
        delete boxes;
        boxes = nullptr;
    }
    void SetUp() override {
        ASSERT_NE(panel, nullptr);
        boxes->Clear();
    }

    std::vector<venue::STradeRequest> Of(const char* type) {
        std::vector<venue::STradeRequest> out;
        for (const venue::STradeRequest& r : host->server.Requests())
            if (r.type == type) out.push_back(r);
        return out;
    }
    // The chart refreshes its channel buffer (code, decimals, last, best bid and ask) and tells
    // the receiver.
    void FeedChannel(const char* code, int decimals, float last, float bid, float ask) {
        memset(host->channel.buffer, 0, 112);
        memcpy(host->channel.buffer, code, strlen(code));
        host->channel.buffer[11] = static_cast<uint8_t>(decimals);
        memcpy(host->channel.buffer + 24, &last, 4);
        memcpy(host->channel.buffer + 32, &bid, 4);
        memcpy(host->channel.buffer + 40, &ask, 4);
        ::SendMessageA(host->channel.receiverWindow, WM_HOST_QUOTE_CHANGED, 0, 0);
    }
    std::string LastBox() { return boxes->Boxes().empty() ? "" : boxes->Boxes().back().text; }
    std::string TicketText(int id) { return yavgui::TextOf(Wnd(ticket), id); }
    bool Idle() { return ::IsWindowEnabled(::GetDlgItem(ticket, IDC_ORDER)) != FALSE; }
    // Sends the ticket's order and waits for the venue to have n orders and the ticket to be
    // back; the order that arrived.
    venue::STradeRequest Order(int n) {
        const size_t before = boxes->Boxes().size();
        yavgui::Click(Wnd(ticket), IDC_ORDER);
        EXPECT_TRUE(host->server.WaitForCount("1501", n, 10000)) << LastBox();
        EXPECT_TRUE(yavgui::PumpUntil([&] { return Idle() && boxes->Boxes().size() > before; }, 10000));
        std::vector<venue::STradeRequest> orders = Of("1501");
        return orders.size() == static_cast<size_t>(n) ? orders.back() : venue::STradeRequest();
    }
};

CTradeDllHost* SpotDllHost::host = nullptr;
HWND SpotDllHost::panel = nullptr;
HWND SpotDllHost::ticket = nullptr;
yavgui::MessageBoxAnswerer* SpotDllHost::boxes = nullptr;

}  // namespace

TEST_F(SpotDllHost, QuickOrdersFillTheTicketAndReachTheVenue) {
    const int before = host->server.CountType("1501");
    // A buy of AU: the symbol's entry, the bid of the pushed record, the minimum quantity. The
    // host's own price and value are not used.
    ASSERT_EQ(host->api.QuickOrder(Packed(0, 3), "AU", 1.5, kSpotPanel), 1);
    EXPECT_EQ(TicketText(IDC_SYMBOL).rfind("AU ", 0), 0u) << TicketText(IDC_SYMBOL);
    const std::string bid = QuotedPrice(host->server.SpotQuoteBlock(), "AU", BID_PRICE);
    ASSERT_FALSE(bid.empty());
    EXPECT_EQ(TicketText(IDC_PRICE), bid);
    const std::string quantity = TicketText(IDC_QUANTITY);
    EXPECT_NE(quantity, "0");
    const std::string block = host->server.SpotQuoteBlock();
    FeedChannel("AU", 2, atof(QuotedPrice(block, "AU", LAST_PRICE).c_str()), atof(bid.c_str()),
                atof(QuotedPrice(block, "AU", ASK_PRICE).c_str()));
    yavgui::SaveScreenshot(host->window, "spot_ticket");
    venue::STradeRequest buy = Order(before + 1);
    EXPECT_EQ(buy.fields[55], "AU");
    EXPECT_EQ(buy.fields[54], "b");
    EXPECT_EQ(buy.fields[44], bid);
    EXPECT_EQ(atof(buy.fields[38].c_str()), atof(quantity.c_str()));
    EXPECT_EQ(buy.fields[77], "1");
    EXPECT_EQ(buy.fields[1], host->account.accountId);

    // A sell of "ag", matched ignoring case: the ask, sent as a transfer.
    ASSERT_EQ(host->api.QuickOrder(Packed(1, -2), "ag", 0, kSpotPanel), 1);
    EXPECT_EQ(TicketText(IDC_SYMBOL).rfind("AG ", 0), 0u) << TicketText(IDC_SYMBOL);
    const std::string ask = QuotedPrice(host->server.SpotQuoteBlock(), "AG", ASK_PRICE);
    EXPECT_EQ(TicketText(IDC_PRICE), ask);
    venue::STradeRequest sell = Order(before + 2);
    EXPECT_EQ(sell.fields[55], "AG");
    EXPECT_EQ(sell.fields[54], "s");
    EXPECT_EQ(sell.fields[44], ask);
    EXPECT_EQ(sell.fields[77], "4");
    EXPECT_EQ(host->server.CountType("1501"), before + 2);  // one order each

    // An index beyond the four panels gets 0.
    EXPECT_EQ(host->api.QuickOrder(Packed(0, 1), "AU", 0, 4), 0);
}

// What is typed goes out as typed: a price or quantity that is not a positive number is refused
// with a box and never reaches the venue (the next good order is the only one that arrives).
TEST_F(SpotDllHost, ThePriceAndQuantityMustBePositiveNumbers) {
    ASSERT_EQ(host->api.QuickOrder(Packed(0, 3), "AU", 1.5, kSpotPanel), 1);
    ASSERT_TRUE(yavgui::PumpUntil([&] { return Idle(); }, 10000));
    const std::string price = TicketText(IDC_PRICE), quantity = TicketText(IDC_QUANTITY);
    ASSERT_FALSE(price.empty());
    const int before = host->server.CountType("1501");
    struct Case {
        std::string price, quantity, box;
    } cases[] = {{"-5", quantity, "委托价格必须是大于0的数字!"},
                 {"abc", quantity, "委托价格必须是大于0的数字!"},
                 {"0", quantity, "委托价格必须是大于0的数字!"},
                 {price, "abc", "委托数量必须是大于0的数字!"},
                 {price, "-" + quantity, ""}};
    for (const Case& c : cases) {
        yavgui::SetText(Wnd(ticket), IDC_PRICE, c.price.c_str());
        yavgui::SetText(Wnd(ticket), IDC_QUANTITY, c.quantity.c_str());
        const size_t boxesBefore = boxes->Boxes().size();
        yavgui::Click(Wnd(ticket), IDC_ORDER);
        ASSERT_EQ(boxes->Boxes().size(), boxesBefore + 1) << c.price << " " << c.quantity;
        if (!c.box.empty()) EXPECT_EQ(LastBox(), c.box) << c.price << " " << c.quantity;
        EXPECT_TRUE(Idle()) << c.price << " " << c.quantity;
    }
    yavgui::SetText(Wnd(ticket), IDC_PRICE, price.c_str());
    yavgui::SetText(Wnd(ticket), IDC_QUANTITY, quantity.c_str());
    venue::STradeRequest good = Order(before + 1);
    EXPECT_EQ(good.fields[44], price);
    EXPECT_EQ(atof(good.fields[38].c_str()), atof(quantity.c_str()));
    EXPECT_EQ(host->server.CountType("1501"), before + 1);
}

TEST_F(SpotDllHost, TheTicketTalksToTheChartThroughTheLentChannel) {
    // Choosing a symbol asks the chart for it: an 11-byte code the chart reads while the ticket
    // still holds it, so nothing waits in the queue for a receiver to free.
    const size_t asked = host->window.chartCodes.size();
    HWND combo = ::GetDlgItem(ticket, IDC_SYMBOL);
    const int count = static_cast<int>(::SendMessageA(combo, CB_GETCOUNT, 0, 0));
    int pt = -1;
    for (int i = 0; i < count && pt < 0; ++i) {
        char text[64] = {};
        ::SendMessageA(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
        if (strncmp(text, "PT ", 3) == 0) pt = i;
    }
    ASSERT_GE(pt, 0);
    yavgui::SelectCombo(Wnd(ticket), IDC_SYMBOL, pt);
    ASSERT_EQ(host->window.chartCodes.size(), asked + 1);
    EXPECT_EQ(host->window.chartCodes.back(), "PT");
    MSG queued;
    EXPECT_FALSE(::PeekMessageA(&queued, host->window.GetSafeHwnd(), CTradeDllHostWindow::WM_CHART_SELECT_SYMBOL,
                                CTradeDllHostWindow::WM_CHART_SELECT_SYMBOL, PM_NOREMOVE));

    // The chart's refreshed buffer reaches the panel, which the library made its receiver.
    ASSERT_EQ(host->channel.receiverWindow, panel);
    auto board = [&] {
        int w = 0, h = 0;
        std::vector<unsigned char> pixels;
        yavgui::CaptureWindow(::GetDlgItem(ticket, IDC_BOARD), w, h, pixels);
        return pixels;
    };
    const std::vector<unsigned char> before = board();
    ASSERT_FALSE(before.empty());
    FeedChannel("CU", 0, 590, 589, 591);  // not the ticket's symbol: the board keeps its prices
    EXPECT_TRUE(board() == before);
    FeedChannel("PT", 1, 231.5f, 231.0f, 232.0f);
    EXPECT_FALSE(board() == before);
    yavgui::SaveScreenshot(host->window, "spot_dll_ticket_board");
}

TEST_F(SpotDllHost, MenuCommandsSwitchTicketAndSkin) {
    // 25091: the positions; 25095: the symbol information; any other command changes nothing.
    struct Case {
        int command;
        int list;
        const char* caption;
    } cases[] = {{25091, IDC_POSITION_LIST, "持仓单"}, {25095, IDC_SYMBOL_LIST, "商品信息"}, {25099, IDC_SYMBOL_LIST, "商品信息"}};
    for (const Case& c : cases) {
        EXPECT_EQ(host->api.MenuCmd(c.command, kSpotPanel), 1) << c.command;
        HWND shown = PageHolding(panel, c.list, true);
        EXPECT_NE(shown, nullptr) << c.command;
        EXPECT_FALSE(::IsWindowVisible(ticket)) << c.command;
        EXPECT_EQ(yavgui::TextOf(Wnd(panel), IDC_CAPTION), c.caption) << c.command;
    }
    // A quick order fills the ticket and leaves the page shown.
    ASSERT_EQ(host->api.QuickOrder(Packed(0, 1), "CU", 0, kSpotPanel), 1);
    EXPECT_NE(PageHolding(panel, IDC_SYMBOL_LIST, true), nullptr);
    EXPECT_EQ(TicketText(IDC_SYMBOL).rfind("CU ", 0), 0u);

    // The buy button shows the ticket; 4538 with 1 swaps in the subscription ticket.
    yavgui::Click(Wnd(panel), IDC_BUY_BUTTON);
    ASSERT_TRUE(::IsWindowVisible(ticket));
    HWND askTicket = PageHolding(panel, IDC_ASK_PRICE);
    ASSERT_NE(askTicket, nullptr);
    EXPECT_FALSE(::IsWindowVisible(askTicket));
    EXPECT_EQ(::SendMessageA(panel, WM_SWITCH_TICKET, 0, 1), 1);
    EXPECT_TRUE(::IsWindowVisible(askTicket));
    EXPECT_FALSE(::IsWindowVisible(ticket));
    ::SendMessageA(panel, WM_SWITCH_TICKET, 0, 7);
    EXPECT_FALSE(::IsWindowVisible(askTicket));
    EXPECT_TRUE(::IsWindowVisible(ticket));

    // A new skin lent and announced: the labels of the panel and the ticket, which erase with
    // brushes made from the host background, take the new one. (Capturing repaints the windows,
    // so only what the announcement rebuilds tells it arrived.)
    HWND caption = ::GetDlgItem(panel, IDC_CAPTION), label = ::GetDlgItem(ticket, IDC_SYMBOL_LABEL);
    const uint32_t dark = HostBackground();
    EXPECT_EQ(Pixel(caption, 1, 1), dark);
    EXPECT_EQ(Pixel(label, 1, 1), dark);
    host->ChangeSkin(SKIN_SNOW);
    const uint32_t snow = HostBackground();
    ASSERT_NE(snow, dark);
    EXPECT_EQ(::SendMessageA(panel, WM_SKIN_CHANGED, 0, 0), 1);
    EXPECT_TRUE(yavgui::PumpUntil([&] { return Pixel(caption, 1, 1) == snow && Pixel(label, 1, 1) == snow; }))
        << std::hex << Pixel(caption, 1, 1) << " " << Pixel(label, 1, 1);
    EXPECT_EQ(Pixel(panel, 600, 29), snow);  // between the buttons and the pages
    yavgui::SaveScreenshot(host->window, "spot_dll_snow");
    host->ChangeSkin(SKIN_DARK);
    ::SendMessageA(panel, WM_SKIN_CHANGED, 0, 0);
    EXPECT_TRUE(yavgui::PumpUntil([&] { return Pixel(label, 1, 1) == dark; }));
}

// Last: the logout empties the ticket's symbols and the lists.
TEST_F(SpotDllHost, ZLogoutClearsTheTicketAndTheLists) {
    HWND orders = ::GetDlgItem(PageHolding(panel, IDC_ORDER_LIST), IDC_ORDER_LIST);
    ASSERT_NE(orders, nullptr);
    // The quick orders rest at the venue: their rows and the total.
    ASSERT_TRUE(yavgui::PumpUntil([&] { return ::SendMessageA(orders, LVM_GETITEMCOUNT, 0, 0) >= 3; }, 10000));
    host->api.UnLink();
    EXPECT_TRUE(host->server.WaitForCount("1005", 1, 10000));
    EXPECT_TRUE(yavgui::PumpUntil([&] { return ::SendDlgItemMessageA(ticket, IDC_SYMBOL, CB_GETCOUNT, 0, 0) == 0; }, 10000));
    EXPECT_EQ(::SendMessageA(orders, LVM_GETITEMCOUNT, 0, 0), 0);
    EXPECT_FALSE(host->api.GetUserStatus());
    EXPECT_EQ(host->api.QuickOrder(Packed(0, 1), "AU", 0, kSpotPanel), 0);
}
