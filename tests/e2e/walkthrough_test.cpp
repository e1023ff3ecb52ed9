// A trader's session with YAVClient.exe against the venue, in the order a trader works: each
// step acts only through the windows (clicks and keys at window coordinates, text into edits)
// and checks what the windows show and what the venue received. The steps share one program
// and run in the order written.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>

#include "chartdriver.h"
#include "e2edriver.h"
#include "e2etrader.h"
#include "spotdriver.h"
#include "venueport.h"
#include "yav_gui_test.h"

namespace {

// The main page's parts, by control id.
const int kPriceList = 1085;  // the metals price list
const int kTabStrip = 1072;   // the vertical strip of market tabs
const int kFirstRowTop = 17, kRowHeight = 23;  // the price list's rows (client coordinates)
// The market maker's quick ticket: its symbol list and sell button.
const int kQuickTicketSymbol = 7044, kQuickTicketSell = 7006;
// The market-maker panel's positions list (the pending list has the same id), and the
// confirmation's side. (The order page beside the lists is never shown: the lists' new orders
// open the order window, whose double clicks the order-window steps cover.)
const int kMmPositions = 7108;
const int kCheckType = 7062;

HWND g_frame = nullptr;

class Walkthrough : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) == "LogsIn") return;
        ASSERT_TRUE(g_frame && e2e::Program()->Running()) << "the program is not logged in";
    }
};

TEST_F(Walkthrough, LogsIn) {
    e2e::SetIni("UPDATE", "UPDATESERVER", "");
    e2e::SetIni("SYSTEM", "MAINVIEWMODE", "0");
    g_frame = e2e::StartAndLogIn("e2e_login");
    ASSERT_NE(g_frame, nullptr);
    // The venue took one login with the typed user.
    std::vector<std::string> logins;
    EXPECT_TRUE(yavgui::PumpUntil([&] { return !(logins = e2e::VenueReceived("login", "1001")).empty(); }, 20000));
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_NE(logins[0].find("=trader01"), std::string::npos) << logins[0];
    // Both links are up: the status bar shows both dots green, the trade one too though it was
    // styled before the bar last repainted.
    EXPECT_TRUE(yavgui::PumpUntil([] { return e2e::DotOf(g_frame, e2e::kQuoteDot) == 'g'; }, 30000));
    EXPECT_EQ(e2e::DotOf(g_frame, e2e::kTradeDot), 'g');
}

TEST_F(Walkthrough, PricesInTheListMove) {
    HWND list = e2e::WaitChild(g_frame, kPriceList, 30000);
    ASSERT_NE(list, nullptr) << e2e::Tree(g_frame);
    // The venue's prices move, and so does the list's picture.
    const std::vector<std::string> before = e2e::VenuePrices();
    ASSERT_FALSE(before.empty());
    const std::vector<unsigned char> first = e2e::Look(list);
    EXPECT_TRUE(yavgui::PumpUntil([&] { return e2e::ChangedPixels(first, e2e::Look(list)) > 20; }, 30000));
    EXPECT_TRUE(yavgui::PumpUntil([&] { return e2e::VenuePrices() != before; }, 30000));
    // Tradable metals and the one that is only quoted are all listed, a row each (rows of 23
    // below the header); the row after the last is empty.
    ASSERT_EQ(before.size(), 5u);
    for (int row = 0; row < 6; ++row)
        EXPECT_EQ(e2e::InkInBand(list, kFirstRowTop + row * kRowHeight + 4, kFirstRowTop + (row + 1) * kRowHeight - 4) > 30,
                  row < 5)
            << "row " << row;
    e2e::Shot("e2e_metals_tab");
}

// Chart steps: a symbol's chart, its K-line, an indicator and a drawn line.

// The rows of the price list by symbol, as the venue lists them.
const int kSilverRow = 0, kGoldRow = 1;
POINT RowPlace(int row) { return POINT{40, kFirstRowTop + row * kRowHeight + kRowHeight / 2}; }

// A click on a row of the price list shows that symbol in the chart pane: the pane asks the
// venue for its chart.
bool ShowSymbolFromList(const char* code, int row) {
    HWND list = e2e::FindChild(g_frame, kPriceList);
    if (!list) return false;
    const size_t asked = e2e::ChartRequestsFor(code);
    const POINT p = RowPlace(row);
    e2e::ClickAt(list, p.x, p.y);
    return yavgui::PumpUntil([&] { return e2e::ChartRequestsFor(code) > asked; }, 20000);
}

// The pane's picture changed in many places since `before` (a new view or layout).
bool ChartRedrawn(HWND chart, const std::vector<unsigned char>& before, long pixels) {
    return yavgui::PumpUntil([&] { return e2e::ChangedPixels(before, e2e::Look(chart)) > pixels; }, 20000);
}

// The most a row within `spread` of `row` is one line across x0..x1 (0..1) on the chart's black.
double LineNear(const e2e::SPicture& picture, int row, int spread, int x0, int x1) {
    double most = 0;
    for (int r = row - spread; r <= row + spread; ++r)
        most = std::max(most, e2e::LineShare(picture, r, x0, x1, RGB(0, 0, 0)));
    return most;
}

TEST_F(Walkthrough, ChartShowsTimeShareKLineIndicatorAndADrawnLine) {
    HWND chart = e2e::MetalsChart(g_frame);
    ASSERT_NE(chart, nullptr) << e2e::Tree(g_frame);
    RECT c;
    ::GetClientRect(chart, &c);
    ASSERT_GT(c.right, 400) << e2e::Tree(g_frame);
    ASSERT_GT(c.bottom, 200);
    ASSERT_TRUE(ShowSymbolFromList("AU", kGoldRow)) << "no chart request for the clicked gold row";

    // The time-share tab: the venue is asked for gold's time-share, the pane shows it.
    std::vector<unsigned char> before = e2e::Look(chart);
    size_t asked = e2e::ChartRequestsFor("AU");
    POINT p = e2e::ChartViewTab(chart, 0);
    e2e::ClickAt(chart, p.x, p.y);
    EXPECT_TRUE(yavgui::PumpUntil([&] { return e2e::ChartRequestsFor("AU") > asked; }, 20000));
    EXPECT_TRUE(ChartRedrawn(chart, before, 2000));
    e2e::Shot("e2e_timeshare");

    // The K-line tab, then the week and the day buttons: each period asks for its bars.
    before = e2e::Look(chart);
    p = e2e::ChartViewTab(chart, 1);
    e2e::ClickAt(chart, p.x, p.y);
    EXPECT_TRUE(ChartRedrawn(chart, before, 2000));
    for (int fromRight : {1, 2}) {
        asked = e2e::ChartRequestsFor("AU");
        p = e2e::ChartPeriodButton(chart, fromRight);
        e2e::ClickAt(chart, p.x, p.y);
        EXPECT_TRUE(yavgui::PumpUntil([&] { return e2e::ChartRequestsFor("AU") > asked; }, 20000)) << fromRight;
    }
    // Candles fill the price pane's plot.
    const RECT plot = {10, 20, c.right - 70, c.bottom / 3};
    EXPECT_TRUE(yavgui::PumpUntil([&] { return e2e::Ink(e2e::Picture(chart), plot, RGB(0, 0, 0)) > 2000; }, 20000));
    e2e::Shot("e2e_kline");

    // Six panes instead of four: two more indicators below the price pane. The command is the
    // one the chart menu's "六图" gives: in the program that menu shows the main window's own
    // context menu of the same resource number instead (see the disabled case below).
    const RECT lowest = {10, c.bottom * 5 / 6, c.right - 70, c.bottom - 18};
    before = e2e::Look(chart);
    ::PostMessageA(g_frame, WM_COMMAND, 26421, 0);
    EXPECT_TRUE(ChartRedrawn(chart, before, 2000));
    EXPECT_TRUE(yavgui::PumpUntil([&] { return e2e::Ink(e2e::Picture(chart), lowest, RGB(0, 0, 0)) > 300; }, 20000))
        << "no ink in the lowest indicator's band";
    e2e::Shot("e2e_indicator");

    // The straight-line tool, then a drag along an empty row of the price pane, with the venue's
    // prices held still: a new candle across that row would hide part of the line.
    e2e::SHeldPrices hold;
    e2e::VenueRun("hold on");
    yavgui::Pump(500);
    e2e::SPicture pic = e2e::Picture(chart);
    const int x0 = 60, x1 = c.right - 100;
    // The emptiest row: the least drawn on it and its neighbours (bars across a row would hide
    // part of the line drawn under them).
    auto shareNear = [&](const e2e::SPicture& picture, int row) { return LineNear(picture, row, 2, x0, x1); };
    int y = 0;
    long emptiest = -1;
    for (int row = 30; row < c.bottom / 4; ++row) {
        const long ink = e2e::Ink(pic, RECT{x0, row - 2, x1, row + 3}, RGB(0, 0, 0));
        if (emptiest < 0 || ink < emptiest) emptiest = ink, y = row;
    }
    ASSERT_LT(shareNear(pic, y), 0.3);
    // The tool reaches the pane through the main frame's queue, possibly after a drag posted at
    // once: the tool is pressed again until a drag draws the line.
    auto lineDrawn = [&] { return shareNear(e2e::Picture(chart), y); };
    p = e2e::ChartToolButton(chart, e2e::TOOL_LINE);
    bool drawn = false;
    for (int attempt = 0; attempt < 3 && !drawn; ++attempt) {
        e2e::ClickAt(chart, p.x, p.y);
        ::PostMessageA(chart, WM_MOUSEMOVE, 0, MAKELPARAM(x0, y));
        ::PostMessageA(chart, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x0, y));
        ::PostMessageA(chart, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM((x0 + x1) / 2, y));
        ::PostMessageA(chart, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x1, y));
        ::PostMessageA(chart, WM_LBUTTONUP, 0, MAKELPARAM(x1, y));
        drawn = yavgui::PumpUntil([&] { return lineDrawn() > 0.9; }, 4000);
    }
    EXPECT_TRUE(drawn) << lineDrawn();
    e2e::Shot("e2e_drawn_line");

    // Silver has no such line; back on gold the chart draws its bars and six panes again. (The
    // chart's own straight lines are emptied with a symbol change; lines that stay with their
    // symbol are the drawing library's: the next step.)
    before = e2e::Look(chart);
    ASSERT_TRUE(ShowSymbolFromList("AG", kSilverRow));
    EXPECT_TRUE(ChartRedrawn(chart, before, 2000));
    EXPECT_TRUE(yavgui::PumpUntil([&] { return lineDrawn() < 0.5; }, 10000)) << "gold's line drawn on silver";
    ASSERT_TRUE(ShowSymbolFromList("AU", kGoldRow));
    EXPECT_TRUE(yavgui::PumpUntil([&] { return e2e::Ink(e2e::Picture(chart), plot, RGB(0, 0, 0)) > 2000; }, 20000));
    EXPECT_TRUE(yavgui::PumpUntil([&] { return e2e::Ink(e2e::Picture(chart), lowest, RGB(0, 0, 0)) > 300; }, 20000));
    e2e::Shot("e2e_drawn_line_back");
}

// The drawing library's horizontal line, placed by a click on gold's K-line, belongs to gold:
// silver's chart has none, and gold's shows it again on the same price. The metals pane has no
// button or menu of its own for the library's tools: the command is the one the chart menu's
// "水平线" gives, through the main frame as the program routes it.
TEST_F(Walkthrough, DrawnLineStaysWithItsSymbol) {
    const int kHorizontalLine = 29987;
    HWND chart = e2e::MetalsChart(g_frame);
    ASSERT_NE(chart, nullptr);
    RECT c;
    ::GetClientRect(chart, &c);
    // The pointer tool first, so that a click the library does not take starts no line of the
    // chart's own.
    POINT p = e2e::ChartToolButton(chart, e2e::TOOL_POINTER);
    e2e::ClickAt(chart, p.x, p.y);
    const int x0 = 60, x1 = c.right - 100;
    auto shareNear = [&](const e2e::SPicture& picture, int row) { return LineNear(picture, row, 3, x0, x1); };
    const RECT plot = {10, 20, c.right - 70, c.bottom / 3};
    auto plotDrawn = [&] {
        return yavgui::PumpUntil([&] { return e2e::Ink(e2e::Picture(chart), plot, RGB(0, 0, 0)) > 2000; }, 20000);
    };
    ASSERT_TRUE(plotDrawn());
    // The venue's prices stay still while the rows are read and the line is drawn: the last
    // price's line moves with the price and must not pass for the drawn one.
    e2e::SHeldPrices hold;
    e2e::VenueRun("hold on");
    yavgui::Pump(500);
    // The rows of the price pane crossed by a line on gold's chart and on silver's (their grids
    // lie on other rows): the row chosen for gold's line is farthest from all of them, so what
    // silver shows there is gold's line or nothing.
    std::vector<int> lines;
    auto addLines = [&] {
        const e2e::SPicture pic = e2e::Picture(chart);
        for (int row = 20; row < plot.bottom; ++row)
            if (e2e::LineShare(pic, row, x0, x1, RGB(0, 0, 0)) > 0.5) lines.push_back(row);
    };
    auto visit = [&](const char* code, int row) {
        const std::vector<unsigned char> shown = e2e::Look(chart);
        return ShowSymbolFromList(code, row) && ChartRedrawn(chart, shown, 2000) && plotDrawn();
    };
    addLines();
    ASSERT_TRUE(visit("AG", kSilverRow));
    yavgui::Pump(300);
    addLines();
    ASSERT_TRUE(visit("AU", kGoldRow));
    yavgui::Pump(300);
    addLines();
    int y = 0, clearance = 0;
    for (int row = 30; row < plot.bottom - 10; ++row) {
        int nearest = 1000;
        for (int l : lines) nearest = std::min(nearest, std::abs(l - row));
        if (nearest > clearance) clearance = nearest, y = row;
    }
    ASSERT_GE(clearance, 8) << "no row of the price pane clear of lines";
    auto lineDrawn = [&] { return shareNear(e2e::Picture(chart), y); };

    // The tool, then a click: both go through the program's one queue in the order posted. A
    // click before the tool was taken draws nothing, and the tool is chosen again.
    bool drawn = false;
    for (int attempt = 0; attempt < 3 && !drawn; ++attempt) {
        ::PostMessageA(g_frame, WM_COMMAND, kHorizontalLine, 0);
        yavgui::Pump(50);
        ::PostMessageA(chart, WM_MOUSEMOVE, 0, MAKELPARAM((x0 + x1) / 2, y));
        ::PostMessageA(chart, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM((x0 + x1) / 2, y));
        ::PostMessageA(chart, WM_LBUTTONUP, 0, MAKELPARAM((x0 + x1) / 2, y));
        drawn = yavgui::PumpUntil([&] { return lineDrawn() > 0.8; }, 4000);
    }
    ASSERT_TRUE(drawn) << lineDrawn();
    e2e::Shot("e2e_drawn_line_gold");

    std::vector<unsigned char> before = e2e::Look(chart);
    ASSERT_TRUE(ShowSymbolFromList("AG", kSilverRow));
    EXPECT_TRUE(ChartRedrawn(chart, before, 2000));
    EXPECT_TRUE(yavgui::PumpUntil([&] { return lineDrawn() < 0.5; }, 10000)) << "gold's line drawn on silver";
    e2e::Shot("e2e_drawn_line_silver");
    ASSERT_TRUE(ShowSymbolFromList("AU", kGoldRow));
    EXPECT_TRUE(yavgui::PumpUntil([&] { return e2e::Ink(e2e::Picture(chart), plot, RGB(0, 0, 0)) > 2000; }, 20000));
    EXPECT_TRUE(yavgui::PumpUntil([&] { return lineDrawn() > 0.8; }, 20000)) << "gold's line gone: " << lineDrawn();
    e2e::Shot("e2e_drawn_line_round_trip");
}

// A right click on the K-line shows the chart's own menu (periods, pane counts, zoom), not one
// of the main window's with the same resource number; its fourth pane count redraws the chart.
TEST_F(Walkthrough, ChartMenuChoosesFourPanes) {
    HWND chart = e2e::MetalsChart(g_frame);
    ASSERT_NE(chart, nullptr);
    RECT c;
    ::GetClientRect(chart, &c);
    const std::vector<unsigned char> before = e2e::Look(chart);
    // On the price axis, where no series is hit: the chart's analysis menu.
    e2e::RightClickAt(chart, c.right - 30, 60);
    HWND menu = nullptr;
    ASSERT_TRUE(yavgui::PumpUntil([&] { return (menu = e2e::OpenMenu()) != nullptr; }, 10000));
    // Eleven periods, then one, two, three and four panes.
    for (int i = 0; i < 15; ++i) e2e::MenuKey(menu, VK_DOWN);
    e2e::MenuKey(menu, VK_RETURN);
    EXPECT_TRUE(yavgui::PumpUntil([] { return e2e::OpenMenu() == nullptr; }, 10000));
    EXPECT_TRUE(ChartRedrawn(chart, before, 2000));
}

// A double click on a tradable metal's sell price opens the market maker's quick ticket, a
// window of its own beside the main frame, on that metal with its sell side ready.
TEST_F(Walkthrough, DoubleClickOnASellPriceOpensTheQuickTicket) {
    HWND list = e2e::FindChild(g_frame, kPriceList);
    ASSERT_NE(list, nullptr);
    const std::vector<HWND> before = e2e::ProgramTopWindows();
    // The sell column (the third) of the second row, the gold of the venue's list.
    e2e::DoubleClickAt(list, 250, kFirstRowTop + kRowHeight + kRowHeight / 2);
    HWND ticket = e2e::WaitNewTopWindow(before, 15000);
    ASSERT_NE(ticket, nullptr) << "no quick ticket opened";
    HWND symbol = e2e::WaitChild(ticket, kQuickTicketSymbol, 10000, "ComboBox");
    ASSERT_NE(symbol, nullptr) << e2e::Tree(ticket);
    EXPECT_EQ(e2e::TextOf(symbol).rfind("AU", 0), 0u) << e2e::TextOf(symbol);
    // The sell side: its send button has the focus.
    EXPECT_TRUE(yavgui::PumpUntil([&] { return ::GetDlgCtrlID(e2e::FocusOf(ticket)) == kQuickTicketSell; }, 10000))
        << ::GetDlgCtrlID(e2e::FocusOf(ticket));
    e2e::Shot("e2e_quick_ticket");
    ::PostMessageA(ticket, WM_CLOSE, 0, 0);
    EXPECT_TRUE(yavgui::PumpUntil([&] { return !::IsWindow(ticket); }, 10000));
}

// Market-maker orders through the order window: mmorder_test.cpp.

// One order per intent on the market-maker windows: a double click and one more click on a
// send button, every confirmation that appears accepted, leave exactly one request at the
// venue; the change window takes the digits as typed; the delete names the order it deletes.

// The order window's parts (the quick ticket and the change window) by control id.
const int kOrderTradeType = 7051, kOrderPendingType = 7061, kOrderPendingPrice = 7055, kOrderQuantity = 7045,
          kOrderPlace = 7009, kOrderConfirm = 7212, kOrderSellHead = 7067, kOrderSellTail = 7068,
          kChangePrice = 7076, kChangeStop = 7078, kChangeProfit = 7079, kOrderChange = 7147, kOrderDelete = 7148;
const int kCheckPrice = 7063, kMmTabs = 7117;
// The pending-orders list's columns: number, time, price, status.
const int kPendingNo = 0, kPendingTime = 1, kPendingPrice = 6, kPendingStatus = 10;

// A text of a section of the program folder's language.dat (GBK), or empty.
std::string SectionText(const std::string& section, int id) {
    std::ifstream f(e2e::Folder() + "language.dat", std::ios::binary);
    std::string line, current;
    const std::string key = std::to_string(id) + "=";
    while (std::getline(f, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line[0] == '[') current = line;
        else if (current == "[" + section + "]" && line.compare(0, key.size(), key) == 0) return line.substr(key.size());
    }
    return std::string();
}

// Every 1011 the venue received: orders, changes and deletes.
size_t VenueMmRequests() {
    return e2e::VenueReceived("mm-order", "1011").size() + e2e::VenueReceived("mm-cancel", "1011").size();
}
std::string LastMmRequest(const char* kind) {
    const std::vector<std::string> r = e2e::VenueReceived(kind, "1011");
    return r.empty() ? std::string() : r.back();
}

// What came up after a send, each answered as a trader would: a confirmation (it has the type
// row) accepted, a message box closed. Returns once `done` holds and nothing new came up for a
// second and a half, or after ms.
struct SAnswered {
    int confirmations = 0;
    std::string type, price;  // the last confirmation's rows
    std::vector<std::string> boxes;
};
SAnswered AnswerEverything(std::vector<HWND> known, const std::function<bool()>& done, DWORD ms = 30000) {
    SAnswered a;
    const DWORD start = ::GetTickCount();
    DWORD quietSince = start;
    while (::GetTickCount() - start < ms) {
        for (HWND w : e2e::ProgramTopWindows()) {
            if (std::find(known.begin(), known.end(), w) != known.end()) continue;
            known.push_back(w);
            quietSince = ::GetTickCount();
            if (HWND type = e2e::FindChild(w, kCheckType)) {
                ++a.confirmations;
                a.type = e2e::TextOf(type);
                a.price = e2e::TextOf(e2e::FindChild(w, kCheckPrice));
                yavdriver::Press(w, IDOK);
            } else {
                a.boxes.push_back(e2e::MessageBoxText(w));
                yavdriver::Press(w, IDOK);
            }
        }
        if (done() && ::GetTickCount() - quietSince > 1500) break;
        yavgui::Pump(50);
    }
    return a;
}

// A trader's double click on a button and one more click.
void DoubleClickThenClick(HWND button) {
    e2e::DoubleClickAt(button, 8, 8);
    e2e::ClickAt(button, 8, 8);
}

bool Checked(HWND box) { return ::SendMessageA(box, BM_GETCHECK, 0, 0) == BST_CHECKED; }

// A price text moved by `by`, with the decimals of the text.
std::string MovedPrice(const std::string& text, double by) {
    const size_t dot = text.find('.');
    const int decimals = dot == std::string::npos ? 0 : static_cast<int>(text.size() - dot - 1);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, std::atof(text.c_str()) + by);
    return buf;
}

// The market-maker panel's page of this tab (0 positions, 1 pending orders) in front.
bool ShowMmTab(int index) {
    // Right after a login the panel may not be there yet.
    HWND tabs = e2e::WaitChild(g_frame, kMmTabs, 30000, "SysTabControl32");
    if (!tabs) return false;
    return yavgui::PumpUntil(
        [&] {
            if (static_cast<int>(::SendMessageA(tabs, TCM_GETCURSEL, 0, 0)) == index) return true;
            POINT at;
            if (e2e::TabCentre(tabs, index, at)) e2e::ClickAt(tabs, at.x, at.y);
            yavgui::Pump(300);
            return static_cast<int>(::SendMessageA(tabs, TCM_GETCURSEL, 0, 0)) == index;
        },
        10000);
}

// The pending order the change and delete steps work on, and the one left at the venue for the
// next login, as the list showed them.
std::string g_pendingNo, g_pendingPrice, g_keptNo, g_keptPrice, g_keptTime, g_keptStatus;

// The order window's pending page (the quick ticket of gold): a buy limit below the market,
// double clicked and clicked once more: one order. A second one, clicked once, stays at the
// venue for the next login.
TEST_F(Walkthrough, DoubleClickOnTheOrderWindowsPendingPageSendsOneOrder) {
    HWND list = e2e::FindChild(g_frame, kPriceList);
    ASSERT_NE(list, nullptr);
    if (!::IsWindowVisible(list)) {
        ASSERT_TRUE(e2e::ShowTab(g_frame, e2e::TAB_METALS));
    }
    std::vector<HWND> known = e2e::ProgramTopWindows();
    e2e::DoubleClickAt(list, 250, kFirstRowTop + kRowHeight + kRowHeight / 2);
    HWND ticket = e2e::WaitNewTopWindow(known, 15000);
    ASSERT_NE(ticket, nullptr) << "no order window opened";
    ASSERT_NE(e2e::WaitChild(ticket, kOrderTradeType, 10000, "ComboBox"), nullptr) << e2e::Tree(ticket);
    std::string sell;
    ASSERT_TRUE(yavgui::PumpUntil(
        [&] {
            sell = e2e::TextOf(e2e::FindChild(ticket, kOrderSellHead)) + e2e::TextOf(e2e::FindChild(ticket, kOrderSellTail));
            return std::atof(sell.c_str()) > 10;
        },
        10000))
        << sell;
    ASSERT_TRUE(e2e::ChooseInCombo(e2e::FindChild(ticket, kOrderTradeType, "ComboBox"), "挂单交易"));
    ASSERT_TRUE(e2e::ChooseInCombo(e2e::FindChild(ticket, kOrderPendingType, "ComboBox"), "买入限价"));
    HWND price = e2e::WaitChild(ticket, kOrderPendingPrice, 5000, "Edit");
    HWND place = e2e::WaitChild(ticket, kOrderPlace, 5000, "Button");
    HWND confirm = e2e::FindChild(ticket, kOrderConfirm, "Button");
    ASSERT_TRUE(price && place && confirm) << e2e::Tree(ticket);
    e2e::TypeInto(e2e::ComboEdit(e2e::FindChild(ticket, kOrderQuantity, "ComboBox")), "1");
    const std::string limit = MovedPrice(sell, -3.0);
    e2e::TypeInto(price, limit);
    if (!Checked(confirm)) e2e::ClickAt(confirm, 5, 5);
    ASSERT_TRUE(yavgui::PumpUntil([&] { return Checked(confirm) && e2e::TextOf(price) == limit; }, 10000));
    e2e::Shot("e2e_order_window_pending");

    size_t before = VenueMmRequests();
    known = e2e::ProgramTopWindows();
    DoubleClickThenClick(place);
    SAnswered a = AnswerEverything(known, [&] { return VenueMmRequests() > before; });
    EXPECT_EQ(a.confirmations, 1);
    ASSERT_EQ(VenueMmRequests(), before + 1);
    std::string o = LastMmRequest("mm-order");
    EXPECT_EQ(e2e::Field(o, "40"), "2") << o;
    EXPECT_EQ(e2e::Field(o, "54"), "b") << o;
    EXPECT_EQ(e2e::Field(o, "44"), limit) << o;
    g_pendingPrice = limit;

    // The second, once the window has its buttons back.
    ASSERT_TRUE(yavgui::PumpUntil([&] { return ::IsWindowEnabled(place) != FALSE; }, 20000));
    ASSERT_TRUE(e2e::ChooseInCombo(e2e::FindChild(ticket, kOrderTradeType, "ComboBox"), "挂单交易"));
    ASSERT_TRUE(yavgui::PumpUntil([&] { return ::IsWindowVisible(place) != FALSE; }, 10000));
    g_keptPrice = MovedPrice(sell, -4.0);
    e2e::TypeInto(price, g_keptPrice);
    before = VenueMmRequests();
    known = e2e::ProgramTopWindows();
    e2e::ClickAt(place, 8, 8);
    a = AnswerEverything(known, [&] { return VenueMmRequests() > before; });
    EXPECT_EQ(a.confirmations, 1);
    EXPECT_EQ(VenueMmRequests(), before + 1);
    ::PostMessageA(ticket, WM_CLOSE, 0, 0);
    EXPECT_TRUE(yavgui::PumpUntil([&] { return !::IsWindow(ticket); }, 10000));

    // Both are listed with their prices.
    ASSERT_TRUE(ShowMmTab(1));
    HWND pending = e2e::WaitChild(g_frame, kMmPositions, 10000, "SysListView32");
    ASSERT_NE(pending, nullptr);
    int row = -1, kept = -1;
    EXPECT_TRUE(yavgui::PumpUntil(
        [&] {
            row = e2e::FindListViewRow(pending, {"AU", g_pendingPrice});
            kept = e2e::FindListViewRow(pending, {"AU", g_keptPrice});
            return row >= 0 && kept >= 0;
        },
        20000));
    ASSERT_GE(row, 0);
    ASSERT_GE(kept, 0);
    g_pendingNo = e2e::ListViewCell(pending, row, kPendingNo);
    g_keptNo = e2e::ListViewCell(pending, kept, kPendingNo);
    g_keptTime = e2e::ListViewCell(pending, kept, kPendingTime);
    g_keptStatus = e2e::ListViewCell(pending, kept, kPendingStatus);
    EXPECT_FALSE(g_keptTime.empty());
    e2e::Shot("e2e_pending_orders");
}

// The change window of the first pending order, from a double click on its row.
HWND OpenChangeWindow(const std::string& number, HWND* listOut = nullptr) {
    if (!ShowMmTab(1)) return nullptr;
    HWND pending = e2e::WaitChild(g_frame, kMmPositions, 10000, "SysListView32");
    if (!pending) return nullptr;
    int row = -1;
    yavgui::PumpUntil([&] { return (row = e2e::FindListViewRow(pending, {number})) >= 0; }, 20000);
    POINT at;
    if (row < 0 || !e2e::ListViewRowCentre(pending, row, at)) return nullptr;
    if (listOut) *listOut = pending;
    const std::vector<HWND> known = e2e::ProgramTopWindows();
    e2e::DoubleClickAt(pending, at.x, at.y);
    HWND w = e2e::WaitNewTopWindow(known, 15000);
    return w && e2e::WaitChild(w, kOrderChange, 10000, "Button") ? w : nullptr;
}

// The change window takes 4757 typed into each of its three edits as 4757; a price of 0 or
// above five times the quote is refused with nothing sent; a double click on 修改 and one more
// click send one change.
TEST_F(Walkthrough, ChangeWindowKeepsTypedDigitsAndSendsOneChange) {
    ASSERT_FALSE(g_pendingNo.empty()) << "no pending order to change";
    HWND w = OpenChangeWindow(g_pendingNo);
    ASSERT_NE(w, nullptr) << e2e::Tree(g_frame);
    HWND price = e2e::FindChild(w, kChangePrice, "Edit"), stop = e2e::FindChild(w, kChangeStop, "Edit"),
         profit = e2e::FindChild(w, kChangeProfit, "Edit"), change = e2e::FindChild(w, kOrderChange, "Button");
    ASSERT_TRUE(price && stop && profit && change) << e2e::Tree(w);
    EXPECT_EQ(e2e::TextOf(price), g_pendingPrice);
    for (HWND edit : {price, stop, profit}) {
        e2e::TypeOverSelection(edit, "4757");
        std::string shown;
        EXPECT_TRUE(yavgui::PumpUntil([&] { return (shown = e2e::TextOf(edit)) == "4757"; }, 5000))
            << ::GetDlgCtrlID(edit) << " shows " << shown;
    }
    e2e::Shot("e2e_change_typed");
    e2e::TypeInto(stop, "");
    e2e::TypeInto(profit, "");

    // Refused: 0 (text 1171), and above five times the quote; nothing goes out.
    // The quote a buy limit is held against is the sell price, 3 above the order's at placing.
    const double ordered = std::atof(g_pendingPrice.c_str()), quote = ordered + 3.0;
    const struct { std::string price, message; } refused[] = {
        {"0", SectionText("TRADE", 1171)},
        {MovedPrice(g_pendingPrice, 5 * quote + 10 - ordered), "您输入的价格无效，必须大于0并且小于行情价格的5倍!"},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.price);
        const size_t before = VenueMmRequests();
        e2e::TypeInto(price, r.price);
        const std::vector<HWND> known = e2e::ProgramTopWindows();
        yavdriver::Press(w, kOrderChange);
        HWND box = e2e::WaitNewTopWindow(known, 10000);
        ASSERT_NE(box, nullptr) << "no refusal";
        EXPECT_FALSE(r.message.empty());
        EXPECT_EQ(e2e::MessageBoxText(box), r.message);
        yavdriver::Press(box, IDOK);
        EXPECT_TRUE(yavgui::PumpUntil([&] { return !::IsWindow(box); }, 10000));
        yavgui::Pump(500);
        EXPECT_EQ(VenueMmRequests(), before);
    }

    const std::string changed = MovedPrice(g_pendingPrice, -1.0);
    e2e::TypeInto(price, changed);
    ASSERT_TRUE(yavgui::PumpUntil([&] { return ::IsWindowEnabled(change) != FALSE; }, 5000));
    const size_t before = VenueMmRequests();
    const std::vector<HWND> known = e2e::ProgramTopWindows();
    DoubleClickThenClick(change);
    const SAnswered a = AnswerEverything(known, [&] { return VenueMmRequests() > before; });
    EXPECT_EQ(a.confirmations, 1);
    ASSERT_EQ(VenueMmRequests(), before + 1);
    const std::string o = LastMmRequest("mm-order");
    EXPECT_EQ(e2e::Field(o, "5"), "2") << o;
    EXPECT_EQ(e2e::Field(o, "37"), g_pendingNo) << o;
    EXPECT_EQ(e2e::Field(o, "44"), changed) << o;
    g_pendingPrice = changed;
    ::PostMessageA(w, WM_CLOSE, 0, 0);
    EXPECT_TRUE(yavgui::PumpUntil([&] { return !::IsWindow(w) || !::IsWindowVisible(w); }, 10000));
}

// The delete of the buy order, double clicked and clicked once more: one confirmation naming a
// buy ("买入") at the order's price, one delete at the venue.
TEST_F(Walkthrough, DeleteConfirmationNamesTheBuyAndItsPriceAndOneDeleteGoesOut) {
    ASSERT_FALSE(g_pendingNo.empty()) << "no pending order to delete";
    HWND list = nullptr;
    ASSERT_TRUE(ShowMmTab(1));
    HWND pending = e2e::WaitChild(g_frame, kMmPositions, 10000, "SysListView32");
    ASSERT_NE(pending, nullptr);
    EXPECT_TRUE(yavgui::PumpUntil([&] { return e2e::FindListViewRow(pending, {g_pendingNo, g_pendingPrice}) >= 0; }, 20000))
        << "the list does not show the changed price " << g_pendingPrice;
    HWND w = OpenChangeWindow(g_pendingNo, &list);
    ASSERT_NE(w, nullptr) << e2e::Tree(g_frame);
    HWND del = e2e::FindChild(w, kOrderDelete, "Button");
    ASSERT_NE(del, nullptr) << e2e::Tree(w);
    const size_t before = VenueMmRequests();
    const std::vector<HWND> known = e2e::ProgramTopWindows();
    DoubleClickThenClick(del);
    const SAnswered a = AnswerEverything(known, [&] { return VenueMmRequests() > before; });
    EXPECT_EQ(a.confirmations, 1);
    EXPECT_EQ(a.type, "买入");
    EXPECT_EQ(a.price, g_pendingPrice);
    ASSERT_EQ(VenueMmRequests(), before + 1);
    const std::string o = LastMmRequest("mm-cancel");
    EXPECT_EQ(e2e::Field(o, "5"), "4") << o;
    EXPECT_EQ(e2e::Field(o, "37"), g_pendingNo) << o;
    if (::IsWindow(w)) ::PostMessageA(w, WM_CLOSE, 0, 0);
    EXPECT_TRUE(yavgui::PumpUntil([&] { return !::IsWindow(w) || !::IsWindowVisible(w); }, 10000));
    EXPECT_TRUE(yavgui::PumpUntil([&] { return e2e::FindListViewRow(pending, {g_pendingNo}) < 0; }, 20000));
    ShowMmTab(0);
}

// The account's books: what the order window confirms, what the positions list and the
// account summary show, against what the venue books. The venue's prices are held still for
// these steps, so that every figure can be worked out beforehand.

// The quick ticket (the market maker's order window): lots, confirm box, buy and close buttons;
// its confirmation's price and margin; the account summary's A, T and closed profit (8041).
const int kWtqrLots = 7045, kWtqrConfirm = 7212, kWtqrBuy = 7008, kWtqrClose = 7010;
const int kCheckMargin = 7208;
const int kSummaryA = 7183, kSummaryT = 7186, kSummaryClosed = 7188;
const int kFloatingColumn = 13, kListRowHeight = 20;
// Gold's spreads in the venue's list (80 and 50 units of 0.01) on a contract of 1000.
const double kGoldSpreadLossPerLot = -(80 - 50) * 0.01 * 1000;

// The value of an account summary field ("label\r\nvalue"); NaN when it shows none.
double SummaryValue(int control) {
    HWND field = e2e::FindChild(g_frame, control);
    const std::string text = field ? e2e::TextOf(field) : std::string();
    const size_t eol = text.find('\n');
    return eol == std::string::npos ? std::nan("") : std::atof(text.c_str() + eol + 1);
}

// A figure of the venue's funds (its answer to 2003) by tag; NaN when it gives none.
double VenueFunds(const char* tag) {
    for (const std::string& line : e2e::VenueRun("funds"))
        if (line.rfind("funds ", 0) == 0) {
            const std::string v = e2e::Field(line, tag);
            if (!v.empty()) return std::atof(v.c_str());
        }
    return std::nan("");
}

std::string Money(double v) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", v);
    return text;
}

// The order numbers the positions list shows.
std::vector<std::string> PositionNumbers(HWND positions) {
    std::vector<std::string> out;
    for (int r = 0; r < e2e::ListViewRows(positions); ++r) out.push_back(e2e::ListViewCell(positions, r, 0));
    return out;
}

// Answers every message box the program shows within ms with OK (the order results).
void AnswerResultBoxes(DWORD ms) {
    while (HWND box = e2e::Program()->WaitForMessageBox("", ms)) {
        e2e::Shot("e2e_mm_books_result");
        yavdriver::Press(box, IDOK);
        yavgui::PumpUntil([&] { return !::IsWindow(box) || !::IsWindowVisible(box); }, 5000);
        ms = 2000;
    }
}

// The floating total the positions list keeps in its totals row (the last).
double FloatingTotal(HWND positions) {
    const int rows = e2e::ListViewRows(positions);
    return rows > 0 ? std::atof(e2e::ListViewCell(positions, rows - 1, kFloatingColumn).c_str()) : std::nan("");
}

// The account summary once it has settled: with nothing more asked of the venue, it follows
// both the funds the order reply brought and the positions list that refills after them.
// True when `settled` holds within the bound.
bool SummarySettles(const std::function<bool()>& settled) { return yavgui::PumpUntil(settled, 20000); }

std::string g_spreadPosition;

// A market-maker buy of one lot of gold from the quick ticket: the confirmation's margin is the
// price x lots x contract size x rate (1 %), exactly what the venue then books; the position
// stands at once at a loss of the spread, -(8077 - 8078) x unit x lots x 8067 = -300.00.
TEST_F(Walkthrough, MarketMakerBuyConfirmsTheBookedMarginAndStandsAtTheSpread) {
    bool held = false;
    e2e::SHeldPrices hold;
    e2e::VenueRun("hold on", &held);
    ASSERT_TRUE(held);
    HWND positions = e2e::WaitChild(g_frame, kMmPositions, 20000, "SysListView32");
    HWND list = e2e::FindChild(g_frame, kPriceList);
    ASSERT_TRUE(positions && list) << e2e::Tree(g_frame);
    const std::vector<std::string> numbersBefore = PositionNumbers(positions);
    const double marginBefore = VenueFunds("8036");
    ASSERT_FALSE(std::isnan(marginBefore));

    std::vector<HWND> before = e2e::ProgramTopWindows();
    e2e::DoubleClickAt(list, 250, kFirstRowTop + kRowHeight + kRowHeight / 2);
    HWND ticket = e2e::WaitNewTopWindow(before, 15000);
    ASSERT_NE(ticket, nullptr) << "no quick ticket opened";
    HWND symbol = e2e::WaitChild(ticket, kQuickTicketSymbol, 10000, "ComboBox");
    ASSERT_NE(symbol, nullptr) << e2e::Tree(ticket);
    ASSERT_EQ(e2e::TextOf(symbol).rfind("AU", 0), 0u) << e2e::TextOf(symbol);
    HWND lots = e2e::ComboEdit(e2e::FindChild(ticket, kWtqrLots, "ComboBox"));
    HWND confirm = e2e::FindChild(ticket, kWtqrConfirm, "Button");
    ASSERT_TRUE(lots && confirm) << e2e::Tree(ticket);
    if (::SendMessageA(confirm, BM_GETCHECK, 0, 0) != BST_CHECKED) e2e::ClickAt(confirm, 5, 5);
    ASSERT_TRUE(yavgui::PumpUntil([&] { return ::SendMessageA(confirm, BM_GETCHECK, 0, 0) == BST_CHECKED; }, 5000));
    e2e::TypeInto(lots, "1");
    yavgui::Pump(300);

    before = e2e::ProgramTopWindows();
    yavdriver::Press(ticket, kWtqrBuy);
    HWND check = e2e::WaitNewTopWindow(before, 15000);
    ASSERT_NE(check, nullptr) << "no confirmation";
    ASSERT_NE(e2e::FindChild(check, kCheckMargin), nullptr) << e2e::Tree(check);
    const std::string price = e2e::TextOf(e2e::FindChild(check, kCheckPrice));
    const std::string margin = e2e::TextOf(e2e::FindChild(check, kCheckMargin));
    e2e::Shot("e2e_mm_books_confirmation");
    EXPECT_EQ(e2e::TextOf(e2e::FindChild(check, kCheckType)), "买入");
    EXPECT_EQ(margin, Money(std::atof(price.c_str()) * 1 * 1000 * 1 / 100)) << price;
    yavdriver::Press(check, IDOK);
    AnswerResultBoxes(15000);

    // The venue booked exactly the confirmed margin.
    double booked = 0;
    EXPECT_TRUE(yavgui::PumpUntil([&] { return (booked = VenueFunds("8036") - marginBefore) > 0.001; }, 20000));
    EXPECT_EQ(Money(booked), margin);

    // The new position at once shows the spread as its floating loss.
    int row = -1;
    std::string floating;
    EXPECT_TRUE(yavgui::PumpUntil(
        [&] {
            const std::vector<std::string> now = PositionNumbers(positions);
            row = -1;
            for (size_t r = 0; r < now.size(); ++r)
                if (!now[r].empty() && std::find(numbersBefore.begin(), numbersBefore.end(), now[r]) == numbersBefore.end() &&
                    e2e::ListViewCell(positions, static_cast<int>(r), 4) == "AU")
                    row = static_cast<int>(r);
            floating = row >= 0 ? e2e::ListViewCell(positions, row, kFloatingColumn) : "";
            return floating == Money(kGoldSpreadLossPerLot);
        },
        20000))
        << "the new position's floating P/L: " << floating;
    if (row >= 0) g_spreadPosition = e2e::ListViewCell(positions, row, 0);
    e2e::Shot("e2e_mm_books_position");
    if (::IsWindow(ticket)) ::PostMessageA(ticket, WM_CLOSE, 0, 0);
    EXPECT_TRUE(yavgui::PumpUntil([&] { return !::IsWindow(ticket); }, 10000));
    // The close follows at the same quote.
    hold.keep = !g_spreadPosition.empty() && !HasFailure();
}

// Closing that position at the unchanged quote: the balance (A) and the closed profit (8041)
// grow by the profit the venue booked (here the spread's loss), and the total T stays.
TEST_F(Walkthrough, CloseBooksItsProfitAndKeepsTheTotal) {
    e2e::SHeldPrices hold;
    ASSERT_FALSE(g_spreadPosition.empty()) << "no position of the last step";
    HWND positions = e2e::FindChild(g_frame, kMmPositions, "SysListView32");
    ASSERT_NE(positions, nullptr);
    const int row = e2e::FindListViewRow(positions, {g_spreadPosition});
    ASSERT_GE(row, 0);
    // Before: the total is the balance plus the floating total (T = A + S + 8039, 8039 being 0).
    double a0 = 0, t0 = 0, y0 = 0;
    ASSERT_TRUE(SummarySettles([&] {
        a0 = SummaryValue(kSummaryA), t0 = SummaryValue(kSummaryT), y0 = SummaryValue(kSummaryClosed);
        return Money(t0) == Money(a0 + FloatingTotal(positions));
    })) << "A " << Money(a0) << " T " << Money(t0) << " floating " << Money(FloatingTotal(positions));
    const double closed0 = VenueFunds("8041");
    ASSERT_FALSE(std::isnan(closed0));

    // A double click on the row opens its close window.
    HWND header = reinterpret_cast<HWND>(::SendMessageA(positions, LVM_GETHEADER, 0, 0));
    RECT h = {};
    if (header) ::GetWindowRect(header, &h);
    std::vector<HWND> before = e2e::ProgramTopWindows();
    e2e::DoubleClickAt(positions, 40, (h.bottom - h.top) + row * kListRowHeight + kListRowHeight / 2);
    HWND window = e2e::WaitNewTopWindow(before, 15000);
    ASSERT_NE(window, nullptr) << "no close window";
    e2e::Shot("e2e_mm_books_close");
    before = e2e::ProgramTopWindows();
    yavdriver::Press(window, e2e::FindChild(window, kWtqrClose) ? kWtqrClose : IDOK);
    if (HWND check = e2e::WaitNewTopWindow(before, 5000)) {
        if (e2e::FindChild(check, kCheckType)) yavdriver::Press(check, IDOK);
    }
    AnswerResultBoxes(15000);

    double realised = 0;
    EXPECT_TRUE(yavgui::PumpUntil([&] { return std::fabs(realised = VenueFunds("8041") - closed0) > 0.001; }, 20000));
    EXPECT_EQ(Money(realised), Money(kGoldSpreadLossPerLot));
    EXPECT_TRUE(yavgui::PumpUntil([&] { return e2e::FindListViewRow(positions, {g_spreadPosition}) < 0; }, 20000))
        << "the closed position is still listed";
    std::string seen;
    EXPECT_TRUE(SummarySettles([&] {
        const double a = SummaryValue(kSummaryA), t = SummaryValue(kSummaryT), y = SummaryValue(kSummaryClosed);
        seen = "A " + Money(a) + " T " + Money(t) + " 8041 " + Money(y) + " floating " + Money(FloatingTotal(positions));
        return Money(a) == Money(a0 + realised) && Money(y) == Money(y0 + realised) && Money(t) == Money(t0) &&
               Money(t) == Money(a + FloatingTotal(positions));
    })) << "before: A " << Money(a0) << " T " << Money(t0) << " 8041 " << Money(y0) << "; after: " << seen;
    e2e::Shot("e2e_mm_books_closed");
    if (::IsWindow(window)) ::PostMessageA(window, WM_CLOSE, 0, 0);
}

// Each market tab shows its page; the metals tab brings the price list back.
TEST_F(Walkthrough, EachMarketTabShowsItsPage) {
    HWND list = e2e::FindChild(g_frame, kPriceList);
    ASSERT_NE(list, nullptr);
    const struct {
        e2e::EMarketTab tab;
        const char* shot;
    } tabs[] = {{e2e::TAB_SPOT, "e2e_spot_tab"}, {e2e::TAB_WAREHOUSE, "e2e_warehouse_tab"}, {e2e::TAB_FUNDS, "e2e_funds_tab"}};
    for (const auto& t : tabs) {
        SCOPED_TRACE(t.shot);
        EXPECT_TRUE(e2e::ShowTab(g_frame, t.tab));
        EXPECT_FALSE(::IsWindowVisible(list));
        yavgui::Pump(500);
        // The spot page's quote table fills from the venue's spot market.
        if (t.tab == e2e::TAB_SPOT) {
            HWND chart = e2e::SpotChart(g_frame);
            ASSERT_NE(chart, nullptr);
            EXPECT_TRUE(yavgui::PumpUntil([&] { return e2e::SpotListRows(chart) > 0; }, 20000));
        }
        e2e::Shot(t.shot);
    }
    EXPECT_TRUE(e2e::ShowTab(g_frame, e2e::TAB_METALS));
    EXPECT_TRUE(yavgui::PumpUntil([&] { return ::IsWindowVisible(list) != FALSE; }, 10000));
    EXPECT_TRUE(e2e::PriceListMoves(g_frame, 30000));
}

// Spot orders: one away from the market and its cancel, one that crosses it.

// The spot lists' columns a trader reads: the order number first; the orders' symbol, price
// and state; the deals' and positions' symbols.
const int kOrderNo = 0, kOrderSymbol = 2, kOrderPrice = 6, kOrderState = 11, kDealSymbol = 3, kPositionSymbol = 9;
// The venue's AG moves a few units around 300 (no decimals): 250 stays away from it, 350
// crosses it.
const char* const kSpotSymbol = "AG";

// The venue's spot orders (1501 without the cancel flag).
std::vector<std::string> VenueSpotOrders() { return e2e::VenueReceived("order", "1501"); }

// A buy of the symbol at the venue with the typed price and quantity.
void ExpectTypedBuy(const std::string& order, const char* price, const char* quantity) {
    EXPECT_EQ(e2e::Field(order, "55"), kSpotSymbol) << order;
    EXPECT_EQ(e2e::Field(order, "54"), "b") << order;
    EXPECT_EQ(e2e::Field(order, "44"), price) << order;
    EXPECT_EQ(e2e::Field(order, "38"), quantity) << order;
}

std::string g_restingOrderNo;

TEST_F(Walkthrough, SpotOrderAwayFromTheMarketIsListed) {
    ASSERT_TRUE(e2e::ShowTab(g_frame, e2e::TAB_SPOT));
    std::string answer;
    HWND box = e2e::OrderFromSpotTicket(g_frame, e2e::Program()->Pid(), kSpotSymbol, "250", "3", "e2e_spot_order_entry",
                                        &answer);
    ASSERT_NE(box, nullptr) << e2e::Tree(g_frame);
    e2e::Shot("e2e_spot_confirm");
    EXPECT_EQ(answer, "下单成功");
    ASSERT_TRUE(e2e::AnswerBox(box));
    // The venue holds it once, with the typed fields.
    const std::vector<std::string> orders = VenueSpotOrders();
    ASSERT_EQ(orders.size(), 1u);
    ExpectTypedBuy(orders[0], "250", "3");
    // The order list shows it, still open, above the totals row.
    HWND list = e2e::ShowSpotPage(g_frame, e2e::SPOT_ORDERS_BUTTON, e2e::SPOT_ORDERS_LIST);
    ASSERT_NE(list, nullptr) << e2e::Tree(g_frame);
    int row = -1;
    EXPECT_TRUE(yavgui::PumpUntil([&] { return (row = e2e::FindListRow(list, kOrderSymbol, kSpotSymbol)) >= 0; }, 20000))
        << "no order row";
    ASSERT_GE(row, 0);
    EXPECT_EQ(e2e::ListRows(list), 2);
    EXPECT_EQ(e2e::ListCell(list, row, kOrderPrice), "250");
    EXPECT_EQ(e2e::ListCell(list, row, kOrderState), "未成交");
    g_restingOrderNo = e2e::ListCell(list, row, kOrderNo);
    EXPECT_FALSE(g_restingOrderNo.empty());
    yavgui::Pump(300);
    e2e::Shot("e2e_spot_orders");
}

TEST_F(Walkthrough, SpotOrderIsCancelledFromTheOrderList) {
    ASSERT_FALSE(g_restingOrderNo.empty()) << "no order to cancel";
    HWND list = e2e::FindChild(g_frame, e2e::SPOT_ORDERS_LIST);
    ASSERT_NE(list, nullptr) << e2e::Tree(g_frame);
    const int row = e2e::FindListRow(list, kOrderNo, g_restingOrderNo);
    ASSERT_GE(row, 0);
    // The row chosen, then the menu's "撤销委托单" (its first item), then the answer confirmed.
    ASSERT_TRUE(e2e::ClickListRow(list, row));
    ASSERT_TRUE(yavgui::PumpUntil([&] { return e2e::ListRowSelected(list, row); }, 10000));
    ASSERT_TRUE(e2e::ChooseRowMenuItem(list, row, 1, 10000)) << "no context menu";
    std::string answer;
    HWND box = e2e::WaitForBox(e2e::Program()->Pid(), 20000, &answer);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(answer, "委托单撤单成功!");
    ASSERT_TRUE(e2e::AnswerBox(box));
    // One cancel of that order at the venue; the list shows it cancelled.
    const std::vector<std::string> cancels = e2e::VenueReceived("cancel", "1501");
    ASSERT_EQ(cancels.size(), 1u);
    EXPECT_EQ(e2e::Field(cancels[0], "37"), g_restingOrderNo);
    EXPECT_EQ(VenueSpotOrders().size(), 1u);
    std::string state;
    EXPECT_TRUE(yavgui::PumpUntil(
        [&] {
            const int r = e2e::FindListRow(list, kOrderNo, g_restingOrderNo);
            state = r >= 0 ? e2e::ListCell(list, r, kOrderState) : "<no row>";
            return state == "已撤销";
        },
        20000))
        << "the order is not shown cancelled: " << state;
}

TEST_F(Walkthrough, SpotOrderCrossingTheMarketFillsIntoADealAndAPosition) {
    std::string answer;
    HWND box = e2e::OrderFromSpotTicket(g_frame, e2e::Program()->Pid(), kSpotSymbol, "350", "2", "", &answer);
    ASSERT_NE(box, nullptr) << e2e::Tree(g_frame);
    EXPECT_EQ(answer, "下单成功");
    ASSERT_TRUE(e2e::AnswerBox(box));
    // The venue holds both orders once each, and still the one cancel.
    const std::vector<std::string> orders = VenueSpotOrders();
    ASSERT_EQ(orders.size(), 2u);
    ExpectTypedBuy(orders[1], "350", "2");
    EXPECT_EQ(e2e::VenueReceived("cancel", "1501").size(), 1u);
    // The deal and the position are listed, each above its totals row.
    const struct {
        int button, list, symbolColumn;
        const char* shot;
    } pages[] = {{e2e::SPOT_DEALS_BUTTON, e2e::SPOT_DEALS_LIST, kDealSymbol, "e2e_spot_deals"},
                 {e2e::SPOT_POSITIONS_BUTTON, e2e::SPOT_POSITIONS_LIST, kPositionSymbol, "e2e_spot_positions"}};
    for (const auto& p : pages) {
        SCOPED_TRACE(p.shot);
        HWND list = e2e::ShowSpotPage(g_frame, p.button, p.list);
        ASSERT_NE(list, nullptr) << e2e::Tree(g_frame);
        EXPECT_TRUE(yavgui::PumpUntil([&] { return e2e::FindListRow(list, p.symbolColumn, kSpotSymbol) >= 0; }, 20000))
            << "not listed";
        EXPECT_EQ(e2e::ListRows(list), 2);
        yavgui::Pump(300);
        e2e::Shot(p.shot);
    }
}

// The lock screen, the password form, the popup menu and the palette.

// The view holding the main client window and the lock page: the parent of the tab strip's page.
HWND StockView() {
    HWND strip = e2e::FindChild(g_frame, kTabStrip, "Static");
    return strip ? ::GetParent(::GetParent(strip)) : nullptr;
}

// The frame's lock timer posts WM_LOCK_SCREEN 1 to the view after half an hour away: the one
// message the walk-through posts itself. The lock page asks for the login password; a wrong one
// gets a box and the lock stays, the right one brings the price list back.
TEST_F(Walkthrough, LockScreenTakesOnlyTheRightPassword) {
    const UINT WM_LOCK_SCREEN = 4544;  // the main frame's message to its view (framelogic.h)
    const int kNotice = 1098, kPassword = 1026, kUnlock = 1097;
    // The spot steps left their tab in front: the trader comes back to the metals page first.
    ASSERT_TRUE(e2e::ShowTab(g_frame, e2e::TAB_METALS));
    HWND list = e2e::WaitChild(g_frame, kPriceList, 10000);
    HWND view = StockView();
    ASSERT_TRUE(list && view) << e2e::Tree(g_frame);
    ::PostMessageA(view, WM_LOCK_SCREEN, 1, 0);
    HWND edit = e2e::WaitChild(view, kPassword, 10000, "Edit");
    ASSERT_NE(edit, nullptr) << e2e::Tree(g_frame);
    HWND page = ::GetParent(edit);
    EXPECT_FALSE(::IsWindowVisible(list));
    // The notice above the password is red.
    HWND notice = ::GetDlgItem(page, kNotice);
    ASSERT_NE(notice, nullptr);
    auto redInk = [&] {
        const e2e::SPicture pic = e2e::Picture(notice);
        long n = 0;
        for (int y = 0; y < pic.height; ++y)
            for (int x = 0; x < pic.width; ++x) {
                const COLORREF c = pic.At(x, y);
                n += GetRValue(c) > 200 && GetGValue(c) < 80 && GetBValue(c) < 80;
            }
        return n;
    };
    EXPECT_TRUE(yavgui::PumpUntil([&] { return redInk() > 30; }, 10000)) << "the lock notice is not red";
    e2e::Shot("e2e_lock_screen");

    e2e::TypeInto(edit, "wrong-one");
    yavdriver::Press(page, kUnlock);
    HWND box = e2e::Program()->WaitForMessageBox("您输入的密码错误！", 10000);
    ASSERT_NE(box, nullptr) << "no box for a wrong password";
    e2e::Shot("e2e_lock_wrong");
    yavdriver::Press(box, IDOK);
    EXPECT_TRUE(yavgui::PumpUntil([&] { return !::IsWindow(box) || !::IsWindowVisible(box); }, 10000));
    EXPECT_TRUE(::IsWindowVisible(page));
    EXPECT_FALSE(::IsWindowVisible(list));
    EXPECT_EQ(e2e::TextOf(edit), "") << "the typed password stays in the edit";

    e2e::TypeInto(edit, "secret");
    yavdriver::Press(page, kUnlock);
    EXPECT_TRUE(yavgui::PumpUntil([&] { return ::IsWindowVisible(list) && !::IsWindowVisible(page); }, 10000));
    EXPECT_TRUE(e2e::PriceListMoves(g_frame, 30000));
}

// The tool bar's password button opens the password form; Cancel closes it.
TEST_F(Walkthrough, PasswordFormOpensFromTheToolBarAndCancels) {
    const int kPasswordButton = 24584;
    HWND button = e2e::FindChild(g_frame, kPasswordButton);
    ASSERT_NE(button, nullptr) << e2e::Tree(g_frame);
    e2e::ClickAt(button, 10, 10);
    HWND form = nullptr;
    ASSERT_TRUE(yavgui::PumpUntil([&] { return (form = e2e::ProgramWindow("密码修改")) != nullptr; }, 10000))
        << e2e::Tree(g_frame);
    yavgui::PumpUntil([&] { return e2e::InkInBand(form, 5, 40) > 50; }, 5000);
    e2e::Shot("e2e_password_form");
    yavdriver::Press(form, IDCANCEL);
    EXPECT_TRUE(yavgui::PumpUntil([&] { return !::IsWindow(form); }, 10000));
    EXPECT_TRUE(e2e::Program()->Running());
}

// trader01's bank (code 8, not signed yet) opens the tool bar's withdrawal and deposit buttons
// once the trade login has named it.
TEST_F(Walkthrough, ToolBarFundButtonsOpenForTheAccountsBank) {
    for (int id : {25089, 25090}) {
        HWND button = e2e::FindChild(g_frame, id);
        ASSERT_NE(button, nullptr) << id << e2e::Tree(g_frame);
        EXPECT_TRUE(yavgui::PumpUntil([&] { return ::IsWindowEnabled(button) != FALSE; }, 10000)) << id;
    }
}

// The password form's answers have their texts: a repetition that differs ([MAIN] 10002), a new
// password too short ([MAIN] 10039), and the venue's acceptance ([TRADE] 1137). The password is
// changed and changed back, so the next login takes the same one.
TEST_F(Walkthrough, PasswordFormAnswersWithItsTexts) {
    const int kPasswordButton = 24584, kCurrent = 1094, kNew = 1095, kRepeat = 1036, kConfirm = 1096;
    auto open = [&] {
        HWND form = nullptr;
        e2e::ClickAt(e2e::FindChild(g_frame, kPasswordButton), 10, 10);
        yavgui::PumpUntil([&] { return (form = e2e::ProgramWindow("密码修改")) != nullptr; }, 10000);
        return form;
    };
    // The answer to the form's confirm with these texts, or "" when no box came.
    auto answer = [&](HWND form, const char* current, const char* fresh, const char* repeat) {
        e2e::TypeInto(e2e::FindChild(form, kCurrent, "Edit"), current);
        e2e::TypeInto(e2e::FindChild(form, kNew, "Edit"), fresh);
        e2e::TypeInto(e2e::FindChild(form, kRepeat, "Edit"), repeat);
        yavdriver::Press(form, kConfirm);
        std::string text;
        HWND box = e2e::WaitForBox(e2e::Program()->Pid(), 15000, &text);
        if (!box) return std::string();
        e2e::Shot("e2e_password_answer");
        e2e::AnswerBox(box);
        return text;
    };
    HWND form = open();
    ASSERT_NE(form, nullptr) << e2e::Tree(g_frame);
    const struct { const char* fresh; const char* repeat; int text; } refused[] = {
        {"newpass1", "newpass2", 10002}, {"ab", "ab", 10039}};
    for (const auto& r : refused) {
        SCOPED_TRACE(r.text);
        const std::string expected = SectionText("MAIN", r.text);
        EXPECT_FALSE(expected.empty()) << "[MAIN] " << r.text << " is missing";
        EXPECT_EQ(answer(form, "secret", r.fresh, r.repeat), expected);
        EXPECT_TRUE(::IsWindow(form));
    }
    const std::string accepted = SectionText("TRADE", 1137);
    EXPECT_FALSE(accepted.empty()) << "[TRADE] 1137 is missing";
    EXPECT_EQ(answer(form, "secret", "newpass1", "newpass1"), accepted);
    EXPECT_TRUE(yavgui::PumpUntil([&] { return !::IsWindow(form); }, 10000));
    form = open();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(answer(form, "newpass1", "secret", "secret"), accepted);
    EXPECT_TRUE(yavgui::PumpUntil([&] { return !::IsWindow(form); }, 10000));
}

// The caption's menu buttons drop their popup menus when the mouse comes over them (the price
// list has no menu of its own: it ignores right clicks). The "工具" menu: Escape closes it, and
// its "画线工具" entry opens the drawing-tool palette, whose close box hides it again.
TEST_F(Walkthrough, ToolsMenuOpensTheDrawingToolPalette) {
    // The buttons live in the caption, outside the client area: the mouse reaches them as
    // non-client messages with screen coordinates (here outside any frame part, so that nothing
    // else acts). They are 60 x 24, 65 apart from 97 pixels in and 10 down the frame's window:
    // "工具" is the second.
    RECT frame;
    ::GetWindowRect(g_frame, &frame);
    const LPARAM tools = MAKELPARAM(frame.left + 97 + 65 + 30, frame.top + 10 + 12);
    // The menu is a child of the frame, 150 pixels wide, over the page below the caption. It
    // drops taking the focus, which a program in the background loses at once; the mouse staying
    // over the button shows it again.
    auto dropToolsMenu = [&] {
        HWND menu = nullptr;
        yavgui::PumpUntil(
            [&] {
                ::PostMessageA(g_frame, WM_NCMOUSEMOVE, HTNOWHERE, tools);
                yavgui::Pump(50);
                for (HWND w = ::GetWindow(g_frame, GW_CHILD); w && !menu; w = ::GetWindow(w, GW_HWNDNEXT)) {
                    RECT r;
                    ::GetWindowRect(w, &r);
                    if (::IsWindowVisible(w) && r.right - r.left == 150) menu = w;
                }
                return menu != nullptr;
            },
            10000);
        return menu;
    };
    HWND menu = dropToolsMenu();
    ASSERT_NE(menu, nullptr) << "no menu under the caption's second button";
    RECT m;
    ::GetWindowRect(menu, &m);
    EXPECT_EQ(m.left, frame.left + 97 + 65) << "the menu drops at its button's left edge";
    yavgui::PumpUntil([&] { return e2e::InkInBand(menu, 2, 20) > 20; }, 5000);
    e2e::Shot("e2e_popup_menu");
    e2e::KeyTo(menu, VK_ESCAPE);
    EXPECT_TRUE(yavgui::PumpUntil([&] { return !::IsWindowVisible(menu); }, 10000));

    // The fifth entry, 25 pixels an entry.
    menu = dropToolsMenu();
    ASSERT_NE(menu, nullptr);
    ::GetWindowRect(menu, &m);
    const POINT fifth = {m.left + 40, m.top + 4 * 25 + 12};
    HWND items = e2e::WindowAt(menu, fifth);
    if (!items) items = menu;
    POINT local = fifth;
    ::ScreenToClient(items, &local);
    e2e::ClickAt(items, local.x, local.y);
    HWND palette = nullptr;
    ASSERT_TRUE(yavgui::PumpUntil([&] { return (palette = e2e::ProgramWindow("画线工具")) != nullptr; }, 10000))
        << e2e::Tree(g_frame);
    e2e::Shot("e2e_palette");
    ::PostMessageA(palette, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_TRUE(yavgui::PumpUntil([&] { return !::IsWindowVisible(palette); }, 10000));
    EXPECT_TRUE(e2e::Program()->Running());
}

TEST_F(Walkthrough, LogsOutThroughTheExitQuestion) {
    ASSERT_TRUE(e2e::CloseThroughQuestion(g_frame));
    std::vector<std::string> logouts;
    EXPECT_TRUE(yavgui::PumpUntil([&] { return !(logouts = e2e::VenueReceived("logout", "1005")).empty(); }, 20000));
    EXPECT_EQ(logouts.size(), 1u);
    g_frame = nullptr;
}

// With MAINVIEWMODE=1 the page beside the list shows a card per symbol instead of the chart.
TEST(WalkthroughSecondStart, ShowsQuoteCards) {
    ASSERT_EQ(g_frame, nullptr) << "the first session still runs";
    e2e::SetIni("SYSTEM", "MAINVIEWMODE", "1");
    HWND frame = e2e::StartAndLogIn();
    e2e::SetIni("SYSTEM", "MAINVIEWMODE", "0");
    ASSERT_NE(frame, nullptr);
    HWND list = e2e::WaitChild(frame, kPriceList, 30000);
    ASSERT_NE(list, nullptr) << e2e::Tree(frame);
    // The cards are buttons numbered from 1, one per symbol of the list.
    HWND cards[4] = {};
    EXPECT_TRUE(yavgui::PumpUntil(
        [&] {
            for (int i = 0; i < 4; ++i) cards[i] = e2e::FindChild(frame, i + 1, "Button");
            return cards[0] && cards[1] && cards[2] && cards[3];
        },
        30000))
        << e2e::Tree(frame);
    RECT first = {}, second = {};
    ::GetWindowRect(cards[0], &first);
    ::GetWindowRect(cards[1], &second);
    EXPECT_GT(second.top, first.top);
    // A card shows its symbol's name on its title line, and its prices move with the venue's.
    RECT c = {};
    ::GetClientRect(cards[0], &c);
    auto inkInRect = [&](const std::vector<unsigned char>& px, int left, int top, int right, int bottom) {
        const int w = c.right;
        if (px.size() < static_cast<size_t>(w) * c.bottom * 4) return -1L;
        const unsigned char* base = &px[(static_cast<size_t>(top) * w + left) * 4];
        long n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x) {
                const unsigned char* p = &px[(static_cast<size_t>(y) * w + x) * 4];
                n += p[0] != base[0] || p[1] != base[1] || p[2] != base[2];
            }
        return n;
    };
    ASSERT_GT(c.right, 40);
    ASSERT_GT(c.bottom, 100);
    EXPECT_TRUE(yavgui::PumpUntil([&] { return inkInRect(e2e::Look(cards[0]), 8, 5, c.right - 8, 31) > 40; }, 20000))
        << "no name on the card's title line";
    const std::vector<unsigned char> still = e2e::Look(cards[0]);
    EXPECT_TRUE(yavgui::PumpUntil([&] { return e2e::ChangedPixels(still, e2e::Look(cards[0])) > 10; }, 30000))
        << "the first card's prices did not move";
    e2e::Shot("e2e_quote_cards");
    EXPECT_TRUE(e2e::CloseThroughQuestion(frame));
}

// After a logout and a login again, the pending order left at the venue is listed with the
// venue's price, the time it showed before, and its status ([TRADE] 1104, a live pending order).
TEST(WalkthroughLoginAgain, PendingOrderShowsTheVenuesPriceTimeAndStatus) {
    ASSERT_FALSE(g_keptNo.empty()) << "no pending order was left at the venue";
    g_frame = e2e::StartAndLogIn();
    ASSERT_NE(g_frame, nullptr);
    ASSERT_TRUE(ShowMmTab(1)) << e2e::Tree(g_frame);
    HWND pending = e2e::WaitChild(g_frame, kMmPositions, 20000, "SysListView32");
    ASSERT_NE(pending, nullptr) << e2e::Tree(g_frame);
    int row = -1;
    EXPECT_TRUE(yavgui::PumpUntil([&] { return (row = e2e::FindListViewRow(pending, {g_keptNo})) >= 0; }, 30000));
    ASSERT_GE(row, 0);
    e2e::Shot("e2e_pending_after_login");
    EXPECT_EQ(e2e::ListViewCell(pending, row, kPendingPrice), g_keptPrice);
    EXPECT_EQ(e2e::ListViewCell(pending, row, kPendingTime), g_keptTime);
    const std::string status = SectionText("TRADE", 1104);
    EXPECT_FALSE(status.empty());
    EXPECT_EQ(e2e::ListViewCell(pending, row, kPendingStatus), status);
    EXPECT_EQ(g_keptStatus, status) << "before the logout";
    EXPECT_TRUE(e2e::CloseThroughQuestion(g_frame));
    g_frame = nullptr;
}

}  // namespace

int main(int argc, char** argv) { return e2e::RunTests(argc, argv); }
