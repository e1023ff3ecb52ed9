// The demo's driver: starts YAVClient.exe from its folder against the running venue, logs in
// with the demo account, waits for moving quotes and photographs what a trader sees into the
// picture folder: login.png, metals.png, quick_input.png (the quick-input box listing the
// commands a typed "S" finds), spot.png, spot_kline.png (a symbol's K-line with its MACD pane
// and a drawn straight line), trade_panel.png (the spot order ticket), warehouse.png,
// funds.png, exit.png. Then it closes the program through its exit question, or with --stay
// leaves it to the user. Exits 1 when the login or the quotes did not come, or quick input
// listed no command.
//   yav_demo_driver FOLDER USER PASSWORD PICTURE_FOLDER [--stay]
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <algorithm>
#include <string>
#include <vector>

#include "chartdriver.h"
#include "e2edriver.h"
#include "resource.h"
#include "spotdriver.h"
#include "yav_gui_test.h"

namespace {

// The chart's drawing command for the straight line (the tools' first command is the pointer).
const int kStraightLineCommand = 29983 + 1;

bool Redrawn(HWND w, const std::vector<unsigned char>& before) {
    return yavgui::PumpUntil([&] { return e2e::ChangedPixels(before, e2e::Look(w)) > 2000; }, 20000);
}

// On the spot tab: the first symbol of the chart's list opened with a double click, its K-line
// (F5) with the MACD pane below, and a straight line dragged across the upper price pane with
// the line tool. False when a step did not show.
bool SpotKLineWithALine(HWND frame, const std::string& shot) {
    HWND chart = e2e::SpotChart(frame);
    if (!chart) return std::fprintf(stderr, "demo: no spot chart\n%s", e2e::Tree(frame).c_str()), false;
    RECT c;
    ::GetClientRect(chart, &c);
    if (!yavgui::PumpUntil([&] { return e2e::SpotListRows(chart) > 0; }, 20000))
        return e2e::ShotTo(shot), std::fprintf(stderr, "demo: the spot chart lists no symbol\n"), false;
    std::vector<unsigned char> before = e2e::Look(chart);
    const POINT first = e2e::SpotListRow(1);
    e2e::DoubleClickAt(chart, first.x, first.y);
    if (!Redrawn(chart, before)) {
        e2e::ShotTo(shot);
        RECT w;
        ::GetWindowRect(chart, &w);
        return std::fprintf(stderr, "demo: the double click opened no symbol (chart at %ld,%ld %ldx%ld)\n", w.left, w.top,
                            c.right, c.bottom), false;
    }
    yavgui::Pump(1000);
    before = e2e::Look(chart);
    e2e::KeyTo(chart, VK_F5);
    if (!Redrawn(chart, before)) return std::fprintf(stderr, "demo: no K-line\n"), false;
    yavgui::Pump(2000);
    // A row of the price pane's upper part where no line runs yet; the line goes along it.
    const int x0 = 120, x1 = c.right - 260;
    auto share = [&](const e2e::SPicture& p, int row) {
        double most = 0;
        for (int r = row - 2; r <= row + 2; ++r) most = std::max(most, e2e::LineShare(p, r, x0, x1, RGB(0, 0, 0)));
        return most;
    };
    const e2e::SPicture pic = e2e::Picture(chart);
    int y = 0;
    double emptiest = 2;
    for (int row = 30; row < c.bottom / 4; row += 3)
        if (share(pic, row) < emptiest) emptiest = share(pic, y = row);
    bool drawn = false;
    for (int attempt = 0; attempt < 3 && !drawn; ++attempt) {
        ::PostMessageA(::GetParent(chart), WM_COMMAND, kStraightLineCommand, 0);
        yavgui::Pump(300);
        ::PostMessageA(chart, WM_MOUSEMOVE, 0, MAKELPARAM(x0, y));
        ::PostMessageA(chart, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x0, y));
        ::PostMessageA(chart, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM((x0 + x1) / 2, y));
        ::PostMessageA(chart, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x1, y));
        ::PostMessageA(chart, WM_LBUTTONUP, 0, MAKELPARAM(x1, y));
        drawn = yavgui::PumpUntil([&] { return share(e2e::Picture(chart), y) > 0.9; }, 4000);
    }
    if (!drawn) std::fprintf(stderr, "demo: no line drawn\n");
    e2e::ShotTo(shot);
    return drawn;
}

// Typing "S" on the main window opens the quick-input box, which lists the commands of the
// program folder's command file whose keys start so (刷新 is "SX"). False when it lists none.
bool QuickInputListsACommand(HWND frame, const std::string& shot) {
    ::SetForegroundWindow(frame);
    ::PostMessageA(frame, WM_CHAR, 'S', 0);
    HWND input = e2e::Program()->WaitForInputBox(20000);
    if (!input) return std::fprintf(stderr, "demo: no quick-input box\n"), false;
    std::vector<std::string> lines;
    const bool listed = yavgui::PumpUntil(
        [&] {
            lines = yavdriver::ListLines(::GetDlgItem(input, IDC_INPUT_LIST));
            for (const std::string& line : lines)
                if (line.rfind("SX", 0) == 0 && line.find("刷新") != std::string::npos) return true;
            return false;
        },
        10000);
    e2e::ShotTo(shot);
    if (!listed) {
        std::string shown;
        for (const std::string& line : lines) shown += "[" + line + "]";
        std::fprintf(stderr, "demo: quick input lists no command: %s\n", shown.c_str());
    }
    yavdriver::Press(input, IDCANCEL);
    yavgui::PumpUntil([&] { return !::IsWindow(input); }, 10000);
    return listed;
}

// The spot tab's chart, then its order ticket (nothing is sent).
void SpotPictures(HWND frame, const std::string& out) {
    SpotKLineWithALine(frame, out + "spot_kline.png");
    HWND symbol = e2e::ShowSpotPage(frame, e2e::SPOT_BUY_BUTTON, e2e::TICKET_SYMBOL);
    if (!symbol) std::fprintf(stderr, "demo: no spot order ticket\n");
    yavgui::Pump(1000);
    e2e::ShotTo(out + "trade_panel.png");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: yav_demo_driver FOLDER USER PASSWORD PICTURE_FOLDER [--stay]\n");
        return 2;
    }
    e2e::SetFolder(argv[1]);
    std::string out = argv[4];
    if (out.back() != '\\') out += '\\';
    const bool stay = argc > 5 && std::strcmp(argv[5], "--stay") == 0;
    HWND frame = e2e::StartAndLogIn(std::string(), argv[2], argv[3], out + "login.png");
    if (!frame) return std::fprintf(stderr, "demo: the login did not come\n"), 1;
    if (!e2e::PriceListMoves(frame, 60000)) {
        e2e::ShotTo(out + "no_quotes.png");
        return std::fprintf(stderr, "demo: no moving quotes\n"), 1;
    }
    e2e::ShotTo(out + "metals.png");
    const bool commands = QuickInputListsACommand(frame, out + "quick_input.png");
    const struct {
        e2e::EMarketTab tab;
        const char* name;
    } tabs[] = {{e2e::TAB_SPOT, "spot.png"}, {e2e::TAB_WAREHOUSE, "warehouse.png"}, {e2e::TAB_FUNDS, "funds.png"},
                {e2e::TAB_METALS, nullptr}};
    for (const auto& t : tabs) {
        if (!e2e::ShowTab(frame, t.tab)) std::fprintf(stderr, "demo: the tab at %d did not show\n", t.tab);
        yavgui::Pump(1000);
        if (t.name) e2e::ShotTo(out + t.name);
        if (t.tab == e2e::TAB_SPOT && t.name) SpotPictures(frame, out);
    }
    std::printf("demo: logged in, quotes moving; pictures in %s\n", argv[4]);
    if (!commands) return 1;
    if (stay) {
        e2e::Program()->Detach();
        return 0;
    }
    ::PostMessageA(frame, WM_CLOSE, 0, 0);
    HWND ask = e2e::Program()->WaitForMessageBox("", 20000);
    if (!ask) return std::fprintf(stderr, "demo: no exit question\n"), 1;
    e2e::ShotTo(out + "exit.png");
    ::PostMessageA(ask, WM_COMMAND, IDYES, 0);
    return e2e::Program()->WaitForExit(30000) == 0 ? 0 : 1;
}
