#include "chartdriver.h"

#include <algorithm>
#include <map>
#include <sstream>

#include "e2edriver.h"
#include "programdriver.h"
#include "yav_gui_test.h"

namespace e2e {

namespace {

// The chart's bottom row: its tabs and buttons are 14 pixels high, 2 above the edge.
const int kButtonRowFromBottom = 9;
// The spot chart's symbol list: a 20-pixel header a little below the top, then rows of 18 with
// the code in the second column; the market tabs and the scroll bar below the rows.
const int kListFirstRowTop = 25, kListRowHeight = 18, kListBelowRows = 30;
const int kListCodeLeft = 90, kListCodeRight = 220;

RECT ClientOf(HWND w) {
    RECT r = {};
    ::GetClientRect(w, &r);
    return r;
}

}  // namespace

HWND WindowAt(HWND top, POINT screen) {
    HWND at = top;
    for (;;) {
        POINT local = screen;
        ::ScreenToClient(at, &local);
        HWND child = ::ChildWindowFromPointEx(at, local, CWP_SKIPINVISIBLE | CWP_SKIPTRANSPARENT);
        if (!child || child == at) break;
        at = child;
    }
    return at == top ? nullptr : at;
}

HWND MetalsChart(HWND frame) {
    HWND list = FindChild(frame, kPriceList);
    if (!list) return nullptr;
    // The list sits in its own page: the pane is the deepest window a little right of that page.
    RECT r;
    ::GetWindowRect(::GetParent(list), &r);
    return WindowAt(frame, POINT{r.right + 120, r.top + 80});
}

HWND SpotChart(HWND frame) {
    // The spot page holds the chart above the trade panel: the page is the first ancestor of
    // the panel's buy button that reaches well above it; the chart is at that page's top.
    HWND buy = FindChild(frame, 7008);
    if (!buy) return nullptr;
    RECT b, r;
    ::GetWindowRect(buy, &b);
    for (HWND w = ::GetParent(buy); w && w != frame; w = ::GetParent(w)) {
        ::GetWindowRect(w, &r);
        if (b.top - r.top > 300) return WindowAt(frame, POINT{r.left + 200, r.top + 60});
    }
    return nullptr;
}

POINT SpotListRow(int row) { return POINT{40, kListFirstRowTop + kListRowHeight * (row - 1) + kListRowHeight / 2}; }

int SpotListRows(HWND chart) {
    const SPicture p = Picture(chart);
    int rows = 0;
    for (int top = kListFirstRowTop; top + kListRowHeight <= p.height - kListBelowRows; top += kListRowHeight) {
        // The code's text against the row's own colour (the chosen row is highlighted).
        const RECT code = {kListCodeLeft, top + 2, kListCodeRight, top + kListRowHeight - 2};
        std::map<COLORREF, int> counts;
        for (int y = code.top; y < code.bottom; ++y)
            for (int x = code.left; x < code.right; ++x) ++counts[p.At(x, y)];
        const auto background = std::max_element(counts.begin(), counts.end(),
                                                  [](const auto& a, const auto& b) { return a.second < b.second; });
        if (Ink(p, code, background->first) < 15) break;
        ++rows;
    }
    return rows;
}

HWND ProgramWindow(const std::string& caption) {
    const yavdriver::CProgram* program = Program();
    if (!program) return nullptr;
    for (HWND h = ::GetTopWindow(nullptr); h; h = ::GetWindow(h, GW_HWNDNEXT)) {
        DWORD pid = 0;
        ::GetWindowThreadProcessId(h, &pid);
        if (pid == program->Pid() && ::IsWindowVisible(h) && TextOf(h) == caption) return h;
    }
    return nullptr;
}

POINT ChartViewTab(HWND pane, int view) {
    const RECT c = ClientOf(pane);
    return POINT{30 + 65 * view, c.bottom - 8};
}

POINT ChartPeriodButton(HWND pane, int fromRight) {
    const RECT c = ClientOf(pane);
    return POINT{c.right - 25 * fromRight - 21, c.bottom - kButtonRowFromBottom};
}

POINT ChartToolButton(HWND pane, EChartTool tool) {
    // Seven tools right to left from the eraser, left of the eleven periods.
    const RECT c = ClientOf(pane);
    const int fromRight = 6 - static_cast<int>(tool);
    return POINT{c.right - 26 * (11 + fromRight) - 21, c.bottom - kButtonRowFromBottom};
}

COLORREF SPicture::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return CLR_INVALID;
    const unsigned char* p = &px[(static_cast<size_t>(y) * width + x) * 4];
    return RGB(p[2], p[1], p[0]);
}

SPicture Picture(HWND w) {
    SPicture p;
    if (!yavgui::CaptureWindow(w, p.width, p.height, p.px)) p = SPicture();
    return p;
}

double LineShare(const SPicture& p, int y, int x0, int x1, COLORREF background) {
    if (x1 <= x0) return 0;
    std::map<COLORREF, int> counts;
    for (int x = x0; x < x1; ++x) {
        const COLORREF c = p.At(x, y);
        if (c != background && c != CLR_INVALID) ++counts[c];
    }
    int most = 0;
    for (const auto& kv : counts) most = std::max(most, kv.second);
    return static_cast<double>(most) / (x1 - x0);
}

long Ink(const SPicture& p, const RECT& r, COLORREF background) {
    long n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
            const COLORREF c = p.At(x, y);
            n += c != background && c != CLR_INVALID;
        }
    return n;
}

HWND OpenMenu() {
    const yavdriver::CProgram* program = Program();
    if (!program) return nullptr;
    for (HWND h = ::GetTopWindow(nullptr); h; h = ::GetWindow(h, GW_HWNDNEXT)) {
        DWORD pid = 0;
        ::GetWindowThreadProcessId(h, &pid);
        char cls[16] = {};
        ::GetClassNameA(h, cls, sizeof cls);
        if (pid == program->Pid() && ::IsWindowVisible(h) && std::string(cls) == "#32768") return h;
    }
    return nullptr;
}

void MenuKey(HWND menu, UINT vk) {
    const UINT scan = ::MapVirtualKeyA(vk, 0);
    ::PostMessageA(menu, WM_KEYDOWN, vk, 1 | (scan << 16));
    ::PostMessageA(menu, WM_KEYUP, vk, 1 | (scan << 16) | (1u << 30) | (1u << 31));
}

size_t ChartRequestsFor(const std::string& code) {
    // "chart-request <length> <hex bytes>": the code is a field of its own, ended by a zero.
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned char b : code) {
        hex.push_back(digits[b >> 4]);
        hex.push_back(digits[b & 15]);
    }
    hex += "00";
    std::istringstream log(yavdriver::VenueLog());
    size_t n = 0;
    for (std::string line; std::getline(log, line);) {
        if (line.rfind("chart-request ", 0) != 0) continue;
        const size_t body = line.find(' ', 14);
        if (body == std::string::npos) continue;
        for (size_t at = line.find(hex, body + 1); at != std::string::npos; at = line.find(hex, at + 1))
            if ((at - body - 1) % 2 == 0) {
                ++n;
                break;
            }
    }
    return n;
}

}  // namespace e2e
