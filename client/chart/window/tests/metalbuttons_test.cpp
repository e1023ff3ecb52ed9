// Metals chart pane buttons and symbol steps.
#include <gtest/gtest.h>

#include "metalchartbuttons.h"

// Both lists run from right to left. A period button is 22 wide with a gap of 3, the first ending
// 10 short of the right edge: 800 - 10 - 22 = 768, and ten steps of 25 further left the last
// starts at 518.
TEST(MetalChartButtons, LaidOutFromTheRightEdge) {
    std::vector<SChartButton> periods = BuildPeriodButtons(), tools = BuildToolButtons();
    ASSERT_EQ(periods.size(), 11u);
    ASSERT_EQ(tools.size(), 7u);
    LayoutChartButtons(periods, tools, CRect(0, 0, 800, 400));
    EXPECT_EQ(periods.front().text, "月");
    EXPECT_EQ(ButtonRect(periods.front()), CRect(768, 384, 790, 398));
    EXPECT_EQ(periods.back().text, "1");
    EXPECT_EQ(ButtonRect(periods.back()), CRect(518, 384, 540, 398));
    EXPECT_EQ(periods[2].command, CMD_PERIOD_DAY);
    EXPECT_EQ(periods[2].text, "日");
    EXPECT_EQ(periods[2].colour, 0xFFFF0000u);
    EXPECT_EQ(tools.front().command, CMD_TOOL_RESET);
    EXPECT_EQ(ButtonRect(tools.front()), CRect(481, 384, 504, 398));
    EXPECT_EQ(tools.back().command, CMD_TOOL_FIRST);

    // Left and top edges belong to a button, right and bottom edges do not: x 789 hits and 790
    // misses. A miss is -1.
    struct {
        int x, y, command;
    } const hits[] = {{768, 390, 26395}, {789, 397, 26395}, {790, 390, -1}, {725, 390, CMD_PERIOD_DAY},
                      {518, 390, 26385}, {490, 390, 29959}, {100, 390, -1},  {768, 383, -1}};
    for (const auto& h : hits) {
        const int period = ChartButtonAt(periods, CPoint(h.x, h.y));
        EXPECT_EQ(period != -1 ? period : ChartButtonAt(tools, CPoint(h.x, h.y)), h.command) << h.x << "," << h.y;
    }

    // By width alone the first period button would still fit, at 18 to 40, but it must miss as
    // well: a narrow pane loses the whole row at once.
    LayoutChartButtons(periods, tools, CRect(0, 0, 50, 400));  // too narrow: nothing to click
    for (int x = 0; x < 50; ++x) {
        EXPECT_EQ(ChartButtonAt(periods, CPoint(x, 390)), -1);
        EXPECT_EQ(ChartButtonAt(tools, CPoint(x, 390)), -1);
    }
}

TEST(MetalChartButtons, SymbolSteps) {
    EXPECT_EQ(SymbolStepOfCommand(26629), 1);
    EXPECT_EQ(SymbolStepOfCommand(26628), -1);
    EXPECT_EQ(SymbolStepOfCommand(26393), 0);
    EXPECT_EQ(SymbolStepOfWheel(-120), 1);
    // Two notches in one message still make one step.
    EXPECT_EQ(SymbolStepOfWheel(-240), 1);
    // The boundary is exactly -120; a smaller backward turn counts as a step to the previous
    // symbol.
    EXPECT_EQ(SymbolStepOfWheel(-119), -1);
    EXPECT_EQ(SymbolStepOfWheel(120), -1);
    EXPECT_EQ(SymbolStepOfKey(0x22), 1);
    EXPECT_EQ(SymbolStepOfKey(0x21), -1);
    EXPECT_EQ(SymbolStepOfKey('A'), 0);
}

// A letter arrives as a key-down and then as a character. Only the character is forwarded, so it
// is entered once. Page keys act on key-down and their key-up passes, so one press gives one step.
TEST(MetalChartButtons, KeyActions) {
    const unsigned kKeyDown = 0x0100, kChar = 0x0102, kKeyUp = 0x0101;
    struct {
        unsigned message, key;
        MetalKeyAction action;
    } const cases[] = {
        {kKeyDown, 13, MetalKeyAction::Swallow},       {kKeyDown, 27, MetalKeyAction::Swallow},
        {kKeyDown, 0x22, MetalKeyAction::StepNext},    {kKeyDown, 0x21, MetalKeyAction::StepPrevious},
        {kKeyDown, 0x26, MetalKeyAction::PanelKey},    {kKeyDown, 'A', MetalKeyAction::PanelKey},
        {kChar, '0', MetalKeyAction::ForwardChar},     {kChar, '9', MetalKeyAction::ForwardChar},
        {kChar, 'a', MetalKeyAction::ForwardChar},     {kChar, 'Z', MetalKeyAction::ForwardChar},
        {kChar, '+', MetalKeyAction::PanelKey},        {kChar, ' ', MetalKeyAction::PanelKey},
        {kKeyUp, 0x22, MetalKeyAction::Pass},
    };
    for (const auto& c : cases) EXPECT_EQ(c.action, MetalChartKeyAction(c.message, c.key)) << c.message << " " << c.key;
}

TEST(MetalChartButtons, StartupKeyIsSilverWithItsTwelfthByte) {
    char key[12];
    // Filled with a non-zero letter first, so the zeros checked below must have been written by
    // the call.
    for (char& c : key) c = 'x';
    StartupSymbolKey(key);
    EXPECT_STREQ(key, "AG1");
    for (int i = 3; i < 11; ++i) EXPECT_EQ(key[i], 0) << i;
    EXPECT_EQ(key[11], 50);
}
