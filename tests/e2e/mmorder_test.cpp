// Market-maker orders through the order window in YAVClient.exe against the venue: a double
// click on the positions list's empty space opens the window in its new-order layout over the
// main frame; a market buy confirmed there reaches the venue once and its result stays in front
// of the main frame until the trader closes it; the position's close goes the same way. The
// steps share one program and run in the order written.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "e2edriver.h"
#include "e2etrader.h"
#include "venueport.h"
#include "yav_gui_test.h"

namespace {

// The market-maker panel's positions list, and the order window's controls.
const int kMmPositions = 7108;
const int kSymbol = 7044, kQuantity = 7045, kTradeType = 7051, kGroup = 7056, kSell = 7006, kBuy = 7008,
          kClose = 7010, kStops = 7013, kResult = 7155, kResultOk = 1047, kConfirm = 7212;
// The confirmation's side, symbol and lots.
const int kCheckType = 7062, kCheckSymbol = 7140, kCheckQuantity = 7143;

HWND g_frame = nullptr;

// True when w lies above the frame in the z-order of the top-level windows.
bool AboveFrame(HWND w) {
    for (HWND h = ::GetWindow(w, GW_HWNDNEXT); h; h = ::GetWindow(h, GW_HWNDNEXT))
        if (h == g_frame) return true;
    return false;
}

// The centre of a list view's row in its client coordinates (the rectangle is asked for in
// the program's memory).
bool RowCentre(HWND list, int row, POINT* at) {
    DWORD pid = 0;
    ::GetWindowThreadProcessId(list, &pid);
    HANDLE process = ::OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
    if (!process) return false;
    bool ok = false;
    if (void* remote = ::VirtualAllocEx(process, nullptr, sizeof(RECT), MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE)) {
        RECT r = {};
        r.left = LVIR_LABEL;
        ok = ::WriteProcessMemory(process, remote, &r, sizeof r, nullptr) &&
             ::SendMessageA(list, LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(remote)) &&
             ::ReadProcessMemory(process, remote, &r, sizeof r, nullptr);
        if (ok) *at = POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        ::VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    }
    ::CloseHandle(process);
    return ok;
}

bool Enabled(HWND top, int id) {
    HWND h = e2e::FindChild(top, id);
    return h && ::IsWindowEnabled(h);
}

// Confirms the order when the window asks (its confirmation box is ticked by the settings):
// the confirmation shows the side, symbol and lots that go out. The window that follows.
void Confirm(HWND shown, const char* side, double lots) {
    ASSERT_NE(shown, nullptr);
    HWND type = e2e::FindChild(shown, kCheckType);
    ASSERT_NE(type, nullptr) << e2e::Tree(shown);
    EXPECT_EQ(e2e::TextOf(type), side);
    EXPECT_EQ(e2e::TextOf(e2e::FindChild(shown, kCheckSymbol)).rfind("AU", 0), 0u);
    EXPECT_EQ(std::atof(e2e::TextOf(e2e::FindChild(shown, kCheckQuantity)).c_str()), lots);
    yavdriver::Press(shown, IDOK);
    EXPECT_TRUE(yavgui::PumpUntil([&] { return !::IsWindow(shown); }, 10000));
}

// The order window shows its result (the notice and its OK button) in front of the frame,
// owned by it; then the trader closes it.
void ResultStaysInFrontUntilClosed(HWND order, const char* shot) {
    ASSERT_TRUE(yavgui::PumpUntil([&] { return e2e::FindChild(order, kResult) != nullptr; }, 20000))
        << e2e::Tree(order);
    EXPECT_EQ(::GetWindow(order, GW_OWNER), g_frame);
    // The confirmation has gone: the order window, not the frame, is in front.
    EXPECT_TRUE(::IsWindowVisible(order));
    EXPECT_TRUE(AboveFrame(order));
    EXPECT_NE(::GetForegroundWindow(), g_frame);
    e2e::Shot(shot);
    HWND ok = e2e::FindChild(order, kResultOk);
    ASSERT_NE(ok, nullptr) << e2e::Tree(order);
    yavdriver::Press(order, kResultOk);
    EXPECT_TRUE(yavgui::PumpUntil([&] { return !::IsWindow(order) || !::IsWindowVisible(order); }, 10000));
}

class MmOrderWindow : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) == "LogsIn") return;
        ASSERT_TRUE(g_frame && e2e::Program()->Running()) << "the program is not logged in";
    }
};

TEST_F(MmOrderWindow, LogsIn) {
    e2e::SetIni("UPDATE", "UPDATESERVER", "");
    e2e::SetIni("SYSTEM", "MAINVIEWMODE", "0");
    g_frame = e2e::StartAndLogIn();
    ASSERT_NE(g_frame, nullptr);
    EXPECT_TRUE(yavgui::PumpUntil([] { return e2e::DotOf(g_frame, e2e::kTradeDot) == 'g'; }, 30000));
}

// The new-order window from the positions list: instant trading, no close and no position
// rows; gold bought at the market, confirmed, sent once; the result stays in front.
TEST_F(MmOrderWindow, NewOrderWindowBuysOnceAndKeepsItsResultInFront) {
    HWND positions = e2e::WaitChild(g_frame, kMmPositions, 20000, "SysListView32");
    ASSERT_NE(positions, nullptr) << e2e::Tree(g_frame);
    const int rowsBefore = e2e::ListViewRows(positions);
    RECT r = {};
    ::GetClientRect(positions, &r);
    std::vector<HWND> before = e2e::ProgramTopWindows();
    e2e::DoubleClickAt(positions, r.right / 2, r.bottom - 8);
    HWND order = e2e::WaitNewTopWindow(before, 15000);
    ASSERT_NE(order, nullptr) << "no order window";
    HWND symbol = e2e::WaitChild(order, kSymbol, 10000, "ComboBox");
    ASSERT_NE(symbol, nullptr) << e2e::Tree(order);
    EXPECT_EQ(::GetWindow(order, GW_OWNER), g_frame);
    const std::string instant = e2e::LanguageText(1065);
    ASSERT_FALSE(instant.empty());
    EXPECT_EQ(e2e::TextOf(e2e::FindChild(order, kTradeType)), instant);
    EXPECT_EQ(e2e::TextOf(e2e::FindChild(order, kGroup)), instant);
    EXPECT_EQ(::SendMessageA(e2e::FindChild(order, kTradeType), CB_GETCOUNT, 0, 0), 2);
    EXPECT_FALSE(Enabled(order, kClose));
    EXPECT_EQ(e2e::FindChild(order, kStops), nullptr);
    EXPECT_TRUE(Enabled(order, kSell));

    ASSERT_TRUE(e2e::ChooseInCombo(symbol, "AU"));
    HWND lots = e2e::FindChild(order, kQuantity, "ComboBox");
    ASSERT_NE(lots, nullptr);
    ::SendMessageA(lots, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("2"));
    ::SendMessageA(order, WM_COMMAND, MAKEWPARAM(kQuantity, CBN_EDITCHANGE), reinterpret_cast<LPARAM>(lots));
    HWND confirm = e2e::FindChild(order, kConfirm, "Button");
    ASSERT_NE(confirm, nullptr);
    if (::SendMessageA(confirm, BM_GETCHECK, 0, 0) != BST_CHECKED) e2e::ClickAt(confirm, 5, 5);
    ASSERT_TRUE(yavgui::PumpUntil([&] { return ::SendMessageA(confirm, BM_GETCHECK, 0, 0) == BST_CHECKED; }, 5000));
    ASSERT_TRUE(yavgui::PumpUntil([&] { return Enabled(order, kBuy) && e2e::TextOf(lots) == "2"; }, 5000));
    e2e::Shot("e2e_mm_new_order_window");

    before = e2e::ProgramTopWindows();
    yavdriver::Press(order, kBuy);
    ASSERT_NO_FATAL_FAILURE(Confirm(e2e::WaitNewTopWindow(before, 15000), "买入", 2.0));
    ASSERT_NO_FATAL_FAILURE(ResultStaysInFrontUntilClosed(order, "e2e_mm_new_order_result"));

    // The position is listed once, and the venue holds exactly the one order: a market (40=1)
    // buy (54=b) open (5=1, 77=1) of 2 lots of gold.
    int row = -1;
    EXPECT_TRUE(yavgui::PumpUntil([&] { return (row = e2e::FindListViewRow(positions, {"AU"})) >= 0; }, 20000));
    EXPECT_EQ(e2e::ListViewRows(positions), rowsBefore + 1);
    const std::vector<std::string> orders = e2e::VenueReceived("mm-order", "1011");
    ASSERT_EQ(orders.size(), 1u);
    const std::string& o = orders[0];
    EXPECT_EQ(e2e::Field(o, "5"), "1") << o;
    EXPECT_EQ(e2e::Field(o, "77"), "1") << o;
    EXPECT_EQ(e2e::Field(o, "55"), "AU") << o;
    EXPECT_EQ(std::atof(e2e::Field(o, "38").c_str()), 2.0) << o;
    EXPECT_EQ(e2e::Field(o, "54"), "b") << o;
    EXPECT_EQ(e2e::Field(o, "40"), "1") << o;
}

// A double click on the position opens the window to close it; the close goes out once, and
// its result too stays in front of the frame until closed.
TEST_F(MmOrderWindow, CloseOfThePositionGoesOutOnceAndKeepsItsResultInFront) {
    HWND positions = e2e::WaitChild(g_frame, kMmPositions, 20000, "SysListView32");
    ASSERT_NE(positions, nullptr);
    int row = -1;
    ASSERT_TRUE(yavgui::PumpUntil([&] { return (row = e2e::FindListViewRow(positions, {"AU"})) >= 0; }, 20000));
    const std::string number = e2e::ListViewCell(positions, row, 0);
    POINT at = {};
    ASSERT_TRUE(RowCentre(positions, row, &at));
    const size_t sent = e2e::VenueReceived("mm-order", "1011").size();
    std::vector<HWND> before = e2e::ProgramTopWindows();
    e2e::DoubleClickAt(positions, at.x, at.y);
    HWND order = e2e::WaitNewTopWindow(before, 15000);
    ASSERT_NE(order, nullptr) << "no order window";
    ASSERT_TRUE(yavgui::PumpUntil([&] { return Enabled(order, kClose); }, 10000)) << e2e::Tree(order);
    EXPECT_EQ(::GetWindow(order, GW_OWNER), g_frame);
    e2e::Shot("e2e_mm_close_window");
    before = e2e::ProgramTopWindows();
    yavdriver::Press(order, kClose);
    ASSERT_NO_FATAL_FAILURE(Confirm(e2e::WaitNewTopWindow(before, 15000), "卖出", 2.0));
    ASSERT_NO_FATAL_FAILURE(ResultStaysInFrontUntilClosed(order, "e2e_mm_close_result"));
    EXPECT_TRUE(yavgui::PumpUntil([&] { return e2e::FindListViewRow(positions, {number}) < 0; }, 20000));
    const std::vector<std::string> orders = e2e::VenueReceived("mm-order", "1011");
    ASSERT_EQ(orders.size(), sent + 1);
    EXPECT_EQ(e2e::Field(orders.back(), "5"), "1");
    EXPECT_EQ(e2e::Field(orders.back(), "77"), "2");
    EXPECT_EQ(e2e::Field(orders.back(), "37"), number);
}

TEST_F(MmOrderWindow, LogsOutThroughTheExitQuestion) { EXPECT_TRUE(e2e::CloseThroughQuestion(g_frame)); }

}  // namespace

int main(int argc, char** argv) { return e2e::RunTests(argc, argv); }
