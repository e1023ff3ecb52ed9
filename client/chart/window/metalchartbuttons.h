// The metals chart pane's buttons along its bottom edge (eleven periods and seven drawing
// tools, laid out from the right edge leftwards) and its symbol stepping: which way Page
// Up/Page Down, the wheel and the two step commands move through the quote list.
#pragma once
#include <cstdint>
#include <vector>

#include "afxgeom.h"
#include "clientdraw.h"

// The button's rectangle.
inline CRect ButtonRect(const SChartButton& b) { return CRect(b.left, b.top, b.right, b.bottom); }

enum : int {
    CMD_PERIOD_FIRST = 26385,  // "1" .. "月": 26385 .. 26395
    CMD_PERIOD_DAY = 26393,
    CMD_PERIOD_LAST = 26395,
    CMD_TOOL_FIRST = 29953,  // DrawTool1.png
    CMD_TOOL_RESET = 29959,  // DrawTool7.png; also clears the pressed tool
    CMD_PREV_SYMBOL = 26628,
    CMD_NEXT_SYMBOL = 26629,
};

// Eleven period buttons, "月" first (the rightmost) down to "1".
std::vector<SChartButton> BuildPeriodButtons();
// Seven tool buttons, 29959 first down to 29953, without images.
std::vector<SChartButton> BuildToolButtons();
// Places both rows in the client rectangle; a pane narrower than 51 pixels gets empty ones.
void LayoutChartButtons(std::vector<SChartButton>& periods, std::vector<SChartButton>& tools, const CRect& client);
// The command of the button under the point, or -1.
int ChartButtonAt(const std::vector<SChartButton>& buttons, CPoint point);

// +1 (the next symbol) or -1 for a step command, 0 for any other command.
int SymbolStepOfCommand(int command);
// A wheel notch backward (-120 or less) steps forward.
int SymbolStepOfWheel(int delta);
// Page Down +1, Page Up -1, 0 for other keys.
int SymbolStepOfKey(unsigned virtualKey);

// What the pane's pre-translation does with a key or character message.
enum class MetalKeyAction {
    Pass,          // the standard dialog pre-translation only
    Swallow,       // Enter and Escape: an embedded pane never closes
    StepNext,      // Page Down
    StepPrevious,  // Page Up
    PanelKey,      // the analysis panel's key operation
    ForwardChar,   // digits and Latin letters go to the quick input of the main window
};
MetalKeyAction MetalChartKeyAction(unsigned message, unsigned key);
// The twelve-byte symbol key the pane starts with: "AG1" and 50 in its last byte.
void StartupSymbolKey(char key[12]);
