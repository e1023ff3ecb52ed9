// Metals chart pane buttons and symbol stepping.
#include "metalchartbuttons.h"

namespace {
const unsigned kPageUp = 0x21, kPageDown = 0x22;

void SetButtonRect(SChartButton& b, const CRect& r) {
    b.left = r.left;
    b.top = r.top;
    b.right = r.right;
    b.bottom = r.bottom;
}
}  // namespace

std::vector<SChartButton> BuildPeriodButtons() {
    static const char* const kTexts[] = {"1", "5", "10", "15", "30", "1h", "2h", "4h", "日", "周", "月"};
    std::vector<SChartButton> buttons;
    // Counts down so that the vector order matches the screen order that LayoutChartButtons
    // produces, with index 0 at the right edge. One n picks both text and command, so n = 8 gives
    // "日" with 26393, and a text inserted in the middle would shift every later command.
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
    // Below this width each button gets an empty rectangle, which ChartButtonAt skips, so a hidden
    // button can't be hit.
    const bool room = client.right - client.left >= 51;
    const int r = client.right, b = client.bottom;
    for (size_t i = 0; i < periods.size(); ++i) {
        const int k = static_cast<int>(i);
        // With right 1000 and bottom 600, button 0 spans x 968 to 990 and button 1 spans 943 to
        // 965, both from y 584 to 598: 22 wide with a gap of 3.
        SetButtonRect(periods[i], room ? CRect(r - 25 * k - 32, b - 16, r - 25 * k - 10, b - 2) : CRect());
    }
    for (size_t j = 0; j < tools.size(); ++j) {
        // The tools continue leftwards after the eleven periods, at a pitch of 26. With right 1000
        // the last period starts at 718, and tool 0 has c = 286 and spans 681 to 704. The 11 must
        // follow the number of periods or the rows overlap.
        const int c = 26 * (11 + static_cast<int>(j));
        SetButtonRect(tools[j], room ? CRect(r - c - 33, b - 16, r - c - 10, b - 2) : CRect());
    }
}

int ChartButtonAt(const std::vector<SChartButton>& buttons, CPoint point) {
    // PtInRect leaves out the right and bottom edges, so a point in the gap between two buttons
    // matches neither and gives -1.
    for (const SChartButton& b : buttons)
        if (!ButtonRect(b).IsRectEmpty() && ButtonRect(b).PtInRect(point)) return b.command;
    return -1;
}

int SymbolStepOfCommand(int command) {
    return command == CMD_NEXT_SYMBOL ? 1 : command == CMD_PREV_SYMBOL ? -1 : 0;
}

int SymbolStepOfWheel(int delta) { return delta <= -120 ? 1 : -1; }

int SymbolStepOfKey(unsigned virtualKey) {
    return virtualKey == kPageDown ? 1 : virtualKey == kPageUp ? -1 : 0;
}

MetalKeyAction MetalChartKeyAction(unsigned message, unsigned key) {
    const unsigned kKeyDown = 0x0100, kChar = 0x0102;
    if (message == kKeyDown) {
        if (key == 13 || key == 27) return MetalKeyAction::Swallow;
        if (key == kPageDown) return MetalKeyAction::StepNext;
        if (key == kPageUp) return MetalKeyAction::StepPrevious;
        return MetalKeyAction::PanelKey;
    }
    if (message == kChar) {
        // A typed digit passes through here twice: its key-down message gives PanelKey, then the
        // character message that follows gives ForwardChar.
        const bool quickInput = (key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z') || (key >= 'a' && key <= 'z');
        return quickInput ? MetalKeyAction::ForwardChar : MetalKeyAction::PanelKey;
    }
    return MetalKeyAction::Pass;
}

void StartupSymbolKey(char key[12]) {
    // Clears the whole key first, so bytes 3 to 10 stay zero behind the code.
    for (int i = 0; i < 12; ++i) key[i] = 0;
    key[0] = 'A';
    key[1] = 'G';
    key[2] = '1';
    key[11] = 50;
}
