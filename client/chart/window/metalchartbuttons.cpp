// Metals chart pane buttons and symbol stepping.
#include "metalchartbuttons.h"

namespace {
const unsigned kPageUp = 0x21, kPageDown = 0x22;
}

std::vector<SChartButton> BuildPeriodButtons() {
    static const char* const kTexts[] = {"1", "5", "10", "15", "30", "1h", "2h", "4h", "日", "周", "月"};
    std::vector<SChartButton> buttons;
    for (int n = 10; n >= 0; --n) {
        SChartButton b;
        b.command = CMD_PERIOD_FIRST + n;
        b.text = kTexts[n];
        b.colour = 0xFFFF0000u;
        b.fontSize = 11;
        buttons.push_back(b);
    }
    return buttons;
}

std::vector<SChartButton> BuildToolButtons() {
    std::vector<SChartButton> buttons;
    for (int command = CMD_TOOL_RESET; command >= CMD_TOOL_FIRST; --command) {
        SChartButton b;
        b.command = command;
        b.fontSize = 10;
        buttons.push_back(b);
    }
    return buttons;
}

void LayoutChartButtons(std::vector<SChartButton>& periods, std::vector<SChartButton>& tools, const CRect& client) {
    const bool room = client.right - client.left >= 51;
    const int r = client.right, b = client.bottom;
    for (size_t i = 0; i < periods.size(); ++i) {
        const int k = static_cast<int>(i);
        periods[i].rect = room ? CRect(r - 25 * k - 32, b - 16, r - 25 * k - 10, b - 2) : CRect();
    }
    for (size_t j = 0; j < tools.size(); ++j) {
        const int c = 26 * (11 + static_cast<int>(j));
        tools[j].rect = room ? CRect(r - c - 33, b - 16, r - c - 10, b - 2) : CRect();
    }
}

int ChartButtonAt(const std::vector<SChartButton>& buttons, CPoint point) {
    for (const SChartButton& b : buttons)
        if (!b.rect.IsRectEmpty() && b.rect.PtInRect(point)) return b.command;
    return -1;
}

int SymbolStepOfCommand(int command) {
    return command == CMD_NEXT_SYMBOL ? 1 : command == CMD_PREV_SYMBOL ? -1 : 0;
}

int SymbolStepOfWheel(int delta) { return delta <= -120 ? 1 : -1; }

int SymbolStepOfKey(unsigned virtualKey) {
    return virtualKey == kPageDown ? 1 : virtualKey == kPageUp ? -1 : 0;
}
