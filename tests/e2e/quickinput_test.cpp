// Quick input and the frame's own commands in YAVClient.exe against the venue, as a trader
// reaches them: the indicators quick input lists and shows in the metals chart, a letter typed
// in that chart, the formula editor from the frame's command, and full screen from the
// maximised window. The steps share one program and run in the order written.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "chartdriver.h"
#include "e2edriver.h"
#include "programdriver.h"
#include "venueport.h"
#include "yav_gui_test.h"

namespace {

// The quick-input box's edit and list.
const int kInputEdit = 1000, kInputList = 1009;
// The chart's indicator command for RSI (its menu's second indicator).
const int kCmdRsi = 26883;
// The formula editor's caption.
const char kEditorCaption[] = "公式编辑平台";
// The editor's closing question (Formula's text 10023 of the shipped language file).
const char kEditorCloseQuestion[] = "放弃编辑并关闭公式编辑平台？";
// MACD's name in the shipped formula store.
const char kMacdName[] = "指数平滑异同平均线";
// The highlighted period button's fill.
const COLORREF kSelectedPeriod = RGB(0x8F, 0x95, 0xF3);

HWND g_frame = nullptr;

class QuickInput : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) == "LogsIn") return;
        ASSERT_TRUE(g_frame && e2e::Program()->Running()) << "the program is not logged in";
    }
};

// The pane list the K-line view saved, as "MA,VOL,...".
std::string SavedPanes() {
    char text[256] = {};
    ::GetPrivateProfileStringA("INDEX", "INDEX", "", text, sizeof text, (e2e::Folder() + "yav.ini").c_str());
    return text;
}

std::vector<std::string> Split(const std::string& list) {
    std::vector<std::string> out;
    size_t at = 0;
    for (size_t comma; (comma = list.find(',', at)) != std::string::npos; at = comma + 1)
        out.push_back(list.substr(at, comma - at));
    return out;
}

// Opens the box with a first letter sent to the frame, then types the text; the box or null.
HWND OpenInput(char first, const std::string& text) {
    ::PostMessageA(g_frame, WM_CHAR, static_cast<WPARAM>(first), 0);
    HWND input = e2e::Program()->WaitForInputBox(20000);
    if (!input) return nullptr;
    HWND edit = e2e::WaitChild(input, kInputEdit, 5000, "Edit");
    if (!edit) return nullptr;
    // The first letter arrives by a posted character: typed text goes in once it is there.
    yavgui::PumpUntil([&] { return !e2e::TextOf(edit).empty(); }, 5000);
    e2e::TypeInto(edit, text);
    return input;
}

// The line of MACD, typed whole: the exact match comes first, and its name (longer than the
// code's column) fills the line. -1 while it is not there.
int MacdLine(HWND input, std::vector<std::string>* lines) {
    *lines = yavdriver::ListLines(::GetDlgItem(input, kInputList));
    return !lines->empty() && (*lines)[0].find(kMacdName) != std::string::npos ? 0 : -1;
}

// Cancels a quick-input box a failed step left open: the next step needs the frame enabled.
struct SInputCloser {
    HWND input = nullptr;
    ~SInputCloser() {
        if (input && ::IsWindow(input)) {
            yavdriver::Press(input, IDCANCEL);
            yavgui::PumpUntil([&] { return !::IsWindow(input); }, 5000);
        }
    }
};

std::string Joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines) s += "[" + l + "]";
    return s;
}

bool DayButtonLit(HWND chart) {
    RECT c;
    ::GetClientRect(chart, &c);
    // The "日" button, third from the right: its fill two pixels inside its top-left corner.
    return e2e::PixelAt(chart, c.right - 80, c.bottom - 14) == kSelectedPeriod;
}

TEST_F(QuickInput, LogsIn) {
    e2e::SetIni("UPDATE", "UPDATESERVER", "");
    e2e::SetIni("SYSTEM", "MAINVIEWMODE", "0");
    g_frame = e2e::StartAndLogIn();
    ASSERT_NE(g_frame, nullptr);
    ASSERT_NE(e2e::WaitChild(g_frame, e2e::kPriceList, 30000), nullptr) << e2e::Tree(g_frame);
}

// Typing the indicator's code lists it with the symbols and commands.
TEST_F(QuickInput, ListsTheIndicators) {
    SInputCloser closer;
    HWND input = closer.input = OpenInput('M', "MACD");
    ASSERT_NE(input, nullptr);
    std::vector<std::string> lines;
    EXPECT_TRUE(yavgui::PumpUntil([&] { return MacdLine(input, &lines) >= 0; }, 10000)) << Joined(lines);
    e2e::Shot("e2e_quick_input_macd");
    yavdriver::Press(input, IDCANCEL);
    EXPECT_TRUE(yavgui::PumpUntil([&] { return !::IsWindow(input); }, 10000));
}

// With an indicator pane selected in the K-line view, MACD chosen while the time-share view is
// shown brings the K-line view back with MACD in that pane.
TEST_F(QuickInput, IndicatorFromTheTimeShareViewLandsInTheSelectedPane) {
    HWND chart = e2e::MetalsChart(g_frame);
    ASSERT_NE(chart, nullptr) << e2e::Tree(g_frame);
    RECT c;
    ::GetClientRect(chart, &c);
    ASSERT_GT(c.bottom, 150);
    // The K-line view; a click in its lowest indicator pane selects that pane, which the
    // chart's menu command then turns into RSI.
    POINT p = e2e::ChartViewTab(chart, 1);
    e2e::ClickAt(chart, p.x, p.y);
    ASSERT_TRUE(yavgui::PumpUntil([&] { return DayButtonLit(chart); }, 20000)) << "no K-line view";
    e2e::ClickAt(chart, c.right / 3, c.bottom - 45);
    yavgui::Pump(300);
    ::PostMessageA(g_frame, WM_COMMAND, kCmdRsi, 0);
    std::vector<std::string> panes;
    int selected = -1;
    ASSERT_TRUE(yavgui::PumpUntil(
        [&] {
            panes = Split(SavedPanes());
            for (size_t i = 1; i < panes.size(); ++i)
                if (panes[i] == "RSI") selected = static_cast<int>(i);
            return selected > 0;
        },
        10000))
        << SavedPanes();

    // The time-share view, then MACD from quick input.
    p = e2e::ChartViewTab(chart, 0);
    e2e::ClickAt(chart, p.x, p.y);
    ASSERT_TRUE(yavgui::PumpUntil([&] { return !DayButtonLit(chart); }, 10000)) << "still the K-line view";
    SInputCloser closer;
    HWND input = closer.input = OpenInput('M', "MACD");
    ASSERT_NE(input, nullptr);
    std::vector<std::string> lines;
    int line = -1;
    ASSERT_TRUE(yavgui::PumpUntil([&] { return (line = MacdLine(input, &lines)) >= 0; }, 10000)) << Joined(lines);
    ::SendMessageA(::GetDlgItem(input, kInputList), LB_SETCURSEL, static_cast<WPARAM>(line), 0);
    yavdriver::Press(input, IDOK);
    EXPECT_TRUE(yavgui::PumpUntil([&] { return !::IsWindow(input); }, 10000));

    EXPECT_TRUE(yavgui::PumpUntil([&] { return DayButtonLit(chart); }, 20000)) << "no K-line view after the choice";
    EXPECT_TRUE(yavgui::PumpUntil([&] { return Split(SavedPanes()).size() > static_cast<size_t>(selected) &&
                                              Split(SavedPanes())[selected] == "MACD"; },
                                  10000))
        << SavedPanes();
    yavgui::Pump(500);
    e2e::Shot("e2e_indicator_from_quick_input");
}

// A click gives the chart the focus; a letter typed there opens quick input with it.
TEST_F(QuickInput, ALetterTypedInTheMetalsChartOpensQuickInput) {
    HWND chart = e2e::MetalsChart(g_frame);
    ASSERT_NE(chart, nullptr);
    RECT c;
    ::GetClientRect(chart, &c);
    e2e::ClickAt(chart, c.right / 2, c.bottom / 4);
    yavgui::Pump(200);
    const UINT scan = ::MapVirtualKeyA('G', 0);
    ::PostMessageA(chart, WM_KEYDOWN, 'G', (scan << 16) | 1);
    ::PostMessageA(chart, WM_KEYUP, 'G', 0xC0000001 | (scan << 16));
    SInputCloser closer;
    HWND input = closer.input = e2e::Program()->WaitForInputBox(20000);
    ASSERT_NE(input, nullptr) << "no quick input";
    HWND edit = e2e::WaitChild(input, kInputEdit, 5000, "Edit");
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(yavgui::PumpUntil([&] { return e2e::TextOf(edit) == "G"; }, 5000)) << e2e::TextOf(edit);
    e2e::Shot("e2e_letter_in_metals_chart");
    yavdriver::Press(input, IDCANCEL);
    EXPECT_TRUE(yavgui::PumpUntil([&] { return !::IsWindow(input); }, 10000));
}

// The frame's formula-management command opens the indicator editor.
TEST_F(QuickInput, FormulaManagementOpensTheEditor) {
    ::PostMessageA(g_frame, WM_COMMAND, 26448, 0);
    HWND editor = nullptr;
    ASSERT_TRUE(yavgui::PumpUntil([&] { return (editor = e2e::ProgramWindow(kEditorCaption)) != nullptr; }, 20000));
    yavgui::Pump(300);
    e2e::Shot("e2e_formula_editor");
    // Closing asks whether to drop the editing: yes.
    ::PostMessageA(editor, WM_SYSCOMMAND, SC_CLOSE, 0);
    HWND ask = e2e::Program()->WaitForMessageBox(kEditorCloseQuestion, 10000);
    ASSERT_NE(ask, nullptr) << "no closing question";
    yavdriver::Press(ask, IDOK);
    EXPECT_TRUE(yavgui::PumpUntil([&] { return !::IsWindow(editor) || !::IsWindowVisible(editor); }, 10000));
}

// Full screen from the maximised window covers the screen but its bottom 40 pixels; again, and
// the window is maximised as before.
TEST_F(QuickInput, FullScreenFromMaximisedCoversTheScreen) {
    ASSERT_TRUE(::IsZoomed(g_frame));
    ::PostMessageA(g_frame, WM_COMMAND, 30977, 0);
    const RECT want = {0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN) - 40};
    RECT client = {};
    auto clientOnScreen = [&] {
        ::GetClientRect(g_frame, &client);
        ::MapWindowPoints(g_frame, nullptr, reinterpret_cast<POINT*>(&client), 2);
        return ::EqualRect(&client, &want) != FALSE;
    };
    EXPECT_TRUE(yavgui::PumpUntil(clientOnScreen, 10000))
        << client.left << "," << client.top << "," << client.right << "," << client.bottom;
    yavgui::Pump(500);
    e2e::Shot("e2e_full_screen");
    ::PostMessageA(g_frame, WM_COMMAND, 30977, 0);
    EXPECT_TRUE(yavgui::PumpUntil([] { return ::IsZoomed(g_frame) != FALSE; }, 10000));
}

// The caption's menu headings: popup i sits at 97 + 65 i pixels from the window's left edge,
// 10 below its top, 60 x 24.
RECT Heading(int i) {
    RECT w;
    ::GetWindowRect(g_frame, &w);
    const int left = w.left + 97 + 65 * i, top = w.top + 10;
    return RECT{left, top, left + 60, top + 24};
}

// How many pixels of the heading the screen shows red: a heading under the pointer (or whose
// drop-down is open) is filled red.
int RedInHeading(int i) {
    const RECT r = Heading(i);
    HDC screen = ::GetDC(nullptr);
    int red = 0;
    for (int y = r.top + 2; y < r.bottom - 2; y += 2)
        for (int x = r.left + 2; x < r.right - 2; x += 2) {
            const COLORREF c = ::GetPixel(screen, x, y);
            red += GetRValue(c) > 180 && GetGValue(c) < 90 && GetBValue(c) < 90;
        }
    ::ReleaseDC(nullptr, screen);
    return red;
}

// The open drop-down: the frame's visible child holding the item strip, or null.
HWND OpenDropDown() {
    for (HWND w = ::GetWindow(g_frame, GW_CHILD); w; w = ::GetWindow(w, GW_HWNDNEXT))
        if (::IsWindowVisible(w) && ::GetDlgItem(w, 1086)) return w;
    return nullptr;
}

// The pointer on a heading opens its drop-down under it; leaving it brings the heading back to
// its own colours; a click elsewhere (in a page below the caption) closes the drop-down. The
// pointer's moves come as the window system delivers them: to the caption as non-client moves,
// to the price list (a dialog's child) as client moves.
TEST_F(QuickInput, MenuDropDownsOpenUnderTheirHeadingAndClose) {
    HWND list = e2e::FindChild(g_frame, e2e::kPriceList);
    ASSERT_NE(list, nullptr);
    auto overHeading = [](int i) {
        const RECT h = Heading(i);
        ::PostMessageA(g_frame, WM_NCMOUSEMOVE, HTCAPTION, MAKELPARAM((h.left + h.right) / 2, (h.top + h.bottom) / 2));
    };
    auto overList = [&] { ::PostMessageA(list, WM_MOUSEMOVE, 0, MAKELPARAM(60, 60)); };
    overList();
    yavgui::Pump(300);
    ASSERT_EQ(RedInHeading(2), 0);
    // 2 "交易", 3 "资金".
    for (int i : {2, 3}) {
        // The drop-down takes the focus, which a program in the background loses at once: the
        // pointer staying over the heading shows it again.
        HWND menu = nullptr;
        ASSERT_TRUE(yavgui::PumpUntil(
            [&] {
                overHeading(i);
                yavgui::Pump(50);
                return (menu = OpenDropDown()) != nullptr;
            },
            10000))
            << "heading " << i;
        // The heading's place is read once the drop-down is open: the frame may still be settling
        // from the full-screen step before.
        yavgui::Pump(200);
        const RECT h = Heading(i);
        RECT m;
        ::GetWindowRect(menu, &m);
        EXPECT_EQ(m.left, h.left) << "heading " << i;
        EXPECT_GE(m.top, h.bottom - 2) << "heading " << i;
        yavgui::Pump(200);
        EXPECT_GT(RedInHeading(i), 50) << "heading " << i << " not lit";
        if (::IsWindowVisible(menu)) e2e::Shot(i == 2 ? "e2e_menu_trade" : "e2e_menu_funds");
        if (i == 2) {
            overList();
            EXPECT_TRUE(yavgui::PumpUntil([&] { return RedInHeading(2) == 0; }, 5000)) << "the heading stays red";
            EXPECT_TRUE(yavgui::PumpUntil([] { return OpenDropDown() == nullptr; }, 5000));
        } else {
            // No move leaves the heading: the click in the price list closes the drop-down.
            e2e::ClickAt(list, 60, 60);
            EXPECT_TRUE(yavgui::PumpUntil([] { return OpenDropDown() == nullptr; }, 5000)) << "still open after a click";
        }
    }
    overList();
    yavgui::Pump(300);
}

// The one-minute K-line's data window shows the bar under the cross-hair: moving the pointer
// across the bars changes what it shows.
TEST_F(QuickInput, MinuteKLineDataWindowFollowsTheCrossHair) {
    HWND chart = e2e::MetalsChart(g_frame);
    ASSERT_NE(chart, nullptr);
    RECT c;
    ::GetClientRect(chart, &c);
    POINT p = e2e::ChartViewTab(chart, 1);
    e2e::ClickAt(chart, p.x, p.y);
    yavgui::Pump(500);
    p = e2e::ChartPeriodButton(chart, 10);  // "1"
    e2e::ClickAt(chart, p.x, p.y);
    const RECT plot = {10, 20, c.right - 70, c.bottom / 3};
    ASSERT_TRUE(yavgui::PumpUntil([&] { return e2e::Ink(e2e::Picture(chart), plot, RGB(0, 0, 0)) > 1000; }, 20000))
        << "no one-minute bars";
    // The pane follows the pointer on its timer and draws the data window, framed, at its
    // top-left, while the cross-hair is on. The right arrow turns the cross-hair on whatever its
    // state (a click toggles it, and an earlier step may have left it on, its data window not yet
    // drawn). The venue's prices are held, so that the bars under the pointer stay where they are.
    e2e::SHeldPrices hold;
    e2e::VenueRun("hold on");
    const int x = c.right / 2, y = c.bottom / 4;
    // The pane reads the display's pointer, which the test can only ask Wine to move: while
    // another program holds the pointer Wine refuses, and there is nothing here to look at.
    bool moved = e2e::PointerTo(chart, x, y);
    if (!moved) GTEST_SKIP() << "the display refused to move the pointer";
    auto framed = [&] {
        double most = 0;
        const e2e::SPicture pic = e2e::Picture(chart);
        for (int row = 14; row <= 18; ++row) most = std::max(most, e2e::LineShare(pic, row, 14, 126, RGB(0, 0, 0)));
        return most > 0.9;
    };
    e2e::KeyTo(chart, VK_RIGHT);
    ASSERT_TRUE(yavgui::PumpUntil(framed, 10000)) << "no data window";
    const RECT box = {12, 18, 128, 144};
    auto lookAt = [&](int at) {
        moved = moved && e2e::PointerTo(chart, at, y);
        yavgui::Pump(400);
        const e2e::SPicture pic = e2e::Picture(chart);
        std::vector<COLORREF> px;
        for (int yy = box.top; yy < box.bottom; ++yy)
            for (int xx = box.left; xx < box.right; ++xx) px.push_back(pic.At(xx, yy));
        return px;
    };
    const std::vector<COLORREF> a = lookAt(x), b = lookAt(x + 60), d = lookAt(x + 120);
    e2e::Shot("e2e_minute_data_window");
    if (!moved) GTEST_SKIP() << "the display refused to move the pointer";
    EXPECT_TRUE(a != b && b != d) << "the data window kept its values; still shown: " << framed();
    // Back to the day bars for the steps after.
    p = e2e::ChartPeriodButton(chart, 2);
    e2e::ClickAt(chart, p.x, p.y);
    yavgui::Pump(500);
}

// On the spot page the tool bar shows the delivery button second and full screen at 716..816,
// drawn there; back on the metals page full screen moves back to 614.
TEST_F(QuickInput, ToolBarMakesRoomForTheDeliveryButton) {
    ASSERT_TRUE(e2e::ShowTab(g_frame, e2e::TAB_SPOT));
    HWND delivery = e2e::WaitChild(g_frame, 1077, 10000);
    ASSERT_NE(delivery, nullptr) << e2e::Tree(g_frame);
    HWND full = e2e::FindChild(g_frame, 30977);
    ASSERT_NE(full, nullptr) << "full screen hidden";
    auto place = [](HWND w) {
        RECT r;
        ::GetWindowRect(w, &r);
        ::MapWindowPoints(nullptr, ::GetParent(w), reinterpret_cast<POINT*>(&r), 2);
        return r;
    };
    EXPECT_EQ(place(delivery).left, 104);
    const RECT f = place(full);
    EXPECT_EQ(f.left, 716);
    EXPECT_EQ(f.right, 816);
    // Its picture is there: not one flat colour.
    EXPECT_GT(e2e::Ink(e2e::Picture(full), RECT{2, 2, 98, 34}, e2e::PixelAt(full, 1, 1)), 20);
    yavgui::Pump(300);
    e2e::Shot("e2e_toolbar_spot");
    ASSERT_TRUE(e2e::ShowTab(g_frame, e2e::TAB_METALS));
    EXPECT_TRUE(yavgui::PumpUntil([&] { return place(full).left == 614; }, 5000));
    EXPECT_FALSE(::IsWindowVisible(delivery));
}

TEST_F(QuickInput, ClosesThroughTheQuestion) {
    EXPECT_TRUE(e2e::CloseThroughQuestion(g_frame));
    g_frame = nullptr;
}

}  // namespace

int main(int argc, char** argv) { return e2e::RunTests(argc, argv); }
