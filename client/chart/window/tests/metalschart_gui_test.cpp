// The metals chart pane under Wine around the real analysis panel: registration and its timers,
// the start-up symbol, WM_SHOW_SYMBOL in its three modes, the period and tool buttons (hits,
// highlight, posted commands, the drawing-tool reset), one symbol step per key press through a
// recording quote list, and letters handed to the main window's quick input.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <direct.h>
#include <string>
#include <utility>
#include <vector>

#include "chart_gui_support.h"
#include "chartpaneaccess.h"
#include "dlgtrendchart.h"
#include "chart_look.h"
#include "fake_chart_context.h"
#include "formula_face.h"
#include "klinebinding.h"
#include "metalchartpane.h"
#include "metalchartregistry.h"
#include "metalschart_public.h"
#include "packet_builder.h"
#include "spotchartcallbacks.h"
#include "symbolstepper.h"
#include "ui_gui_support.h"
#include "wave_history.h"
#include "yav_gui_test.h"

namespace {

// The quote list as the pane sees it: it records each step and, like the real list, makes the
// neighbouring symbol current in K-line view.
class CRecordingQuoteList : public CWnd, public ISymbolStepper {
public:
    std::vector<std::pair<std::string, int>> steps;
    std::vector<std::string> order{"AG1", "AU9999", "PT9995"};
    int StepSymbol(const char* code, int delta) override {
        steps.emplace_back(code, delta);
        size_t i = 0;
        while (i < order.size() && order[i] != code) ++i;
        if (i == order.size()) return 0;
        const size_t next = (i + order.size() + (delta > 0 ? 1 : order.size() - 1)) % order.size();
        ShowContextSymbol(order[next].c_str(), 32);
        return 0;
    }
};

// The main window: also records the characters handed to its quick input.
class CMainWindow : public CRecordingParent {
public:
    std::vector<std::pair<WPARAM, LPARAM>> chars;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_CHAR) chars.emplace_back(wParam, lParam);
        return CRecordingParent::WindowProc(message, wParam, lParam);
    }
};

const int kKindPriceList = 6, kKindChart = 10, kKindMainClient = 11;

class MetalsChartGuiTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureGdiplus();
        ASSERT_TRUE(UseChartFolder(ctx, "metals_chart", 3, "MA,VOL,MACD,"));
        UseChartLook(ctx);
        ctx.AddSymbol("AG1", 0, "白银", '1', 1200, 1440);
        ctx.AddSymbol("AU9999", 2, "黄金9999", '1', 1200, 1440);
        ctx.AddSymbol("PT9995", 2, "铂金9995", '1', 1200, 1440);
        AddContextSymbol("AG1", 0, "AG1");
        AddContextSymbol("AU9999", 2, "AU9999");
        AddContextSymbol("PT9995", 2, "PT9995");
        FormulaUseProgramFolder(ProgramFolder().c_str());
        CFormulaFace::InitDefineTech();

        ASSERT_TRUE(main.CreateTopLevel("main window", 300, 200));
        app.m_pMainWnd = &main;
        ASSERT_TRUE(mainClient.CreateTopLevel("main client", 200, 100));
        RegisterTestWindow(mainClient.GetSafeHwnd(), kKindMainClient, 2);
        ASSERT_TRUE(list.CreateEx(0, "STATIC", "list", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
        RegisterTestWindow(list.GetSafeHwnd(), kKindPriceList, 1);
        ASSERT_TRUE(host.CreateTopLevel("metals chart", 820, 480));
        ASSERT_TRUE(chart.Create(CDlgTrendChart::IDD, &host));
        chart.MoveWindow(0, 0, 800, 420);
        chart.ShowWindow(SW_SHOW);
        yavgui::Pump(50);
    }
    void TearDown() override {
        if (chart.GetSafeHwnd()) chart.DestroyWindow();
        UnregisterTestWindow(list.GetSafeHwnd(), kKindPriceList, 1);
        UnregisterTestWindow(mainClient.GetSafeHwnd(), kKindMainClient, 2);
        for (CWnd* w : {static_cast<CWnd*>(&list), static_cast<CWnd*>(&host), static_cast<CWnd*>(&mainClient),
                        static_cast<CWnd*>(&main)})
            if (w->GetSafeHwnd()) w->DestroyWindow();
        app.m_pMainWnd = nullptr;
        ClearTestSymbols();
        SetChartGraphoro(nullptr);
        DropChartFolder(ctx);
    }
    std::string Code() const { return chart.m_panel.m_symbol ? CodeOf(chart.m_panel.m_symbol->code) : std::string(); }
    // The current symbol's K-line view with history answered.
    void ShowKLine(const char* code) {
        ShowContextSymbol(code, 32);
        CHisTechObj& k = chart.m_panel.m_kline;
        std::vector<char> reply = MakePacket<SHistoryItem>(kPacketHistory, ctx.serial, WaveHistoryItems(k.m_ask, 2023));
        EXPECT_EQ(chart.SendMessage(1025, reinterpret_cast<WPARAM>(reply.data()), static_cast<LPARAM>(reply.size())), 1);
        yavgui::Pump(80);
    }
    CPoint Centre(const SChartButton& b) const { return CPoint((b.left + b.right) / 2, (b.top + b.bottom) / 2); }
    const SChartButton& Period(int command) const {
        return chart.m_periodButtons[static_cast<size_t>(CMD_PERIOD_LAST - command)];
    }
    const SChartButton& Tool(int command) const { return chart.m_toolButtons[static_cast<size_t>(CMD_TOOL_RESET - command)]; }
    void Click(CPoint p) {
        SendMouse(chart, WM_LBUTTONDOWN, p.x, p.y, MK_LBUTTON);
        SendMouse(chart, WM_LBUTTONUP, p.x, p.y);
        yavgui::Pump(30);
    }
    std::vector<WPARAM> Commands() const {
        std::vector<WPARAM> out;
        for (const SPostedMessage& m : main.Of(WM_COMMAND)) out.push_back(m.wParam);
        return out;
    }

    CWinApp app;
    CFakeChartContext ctx;
    CMainWindow main;
    CRecordingParent mainClient, host;
    CRecordingQuoteList list;
    CDlgTrendChart chart;
};

TEST_F(MetalsChartGuiTest, StartsOnSilverInTimeShareAsTheRegisteredChart) {
    EXPECT_EQ(RegisteredWindow(kKindChart, 1), chart.GetSafeHwnd());
    EXPECT_EQ(chart.m_cursorTimer, static_cast<UINT_PTR>(100));
    EXPECT_EQ(chart.m_slowTimer, static_cast<UINT_PTR>(101));
    ASSERT_NE(chart.m_symbolKey, nullptr);
    EXPECT_STREQ(chart.m_symbolKey, "AG1");
    EXPECT_EQ(chart.m_symbolKey[11], 50);
    EXPECT_EQ(Code(), "AG1");
    EXPECT_EQ(chart.m_panel.m_mode, CAnalisysObj::kModeTimeShare);
    EXPECT_EQ(chart.m_symbolPending, 0);
    EXPECT_FALSE(ctx.requests.empty());  // the panel asked for the time-share data
    EXPECT_EQ(chart.m_selectedPeriod, -1);
    EXPECT_EQ(chart.m_pressedTool, -1);
    // Buttons are laid out in both views but drawn only in K-line view.
    chart.Invalidate();
    yavgui::Pump(80);
    const SChartButton& day = Period(CMD_PERIOD_DAY);
    EXPECT_EQ(CRect(day.left, day.top, day.right, day.bottom), CRect(718, 404, 740, 418));
    EXPECT_NE(Pixel(chart, day.left + 2, day.top + 2), RGB(0x8F, 0x95, 0xF3));
    yavgui::SaveScreenshot(chart, "metals_chart_timeshare");

    const HWND wnd = chart.GetSafeHwnd();
    chart.DestroyWindow();
    EXPECT_NE(RegisteredWindow(kKindChart, 1), wnd);
}

TEST_F(MetalsChartGuiTest, ShowSymbolModesPickTheView) {
    EXPECT_EQ(chart.SendMessage(1026, 0, 32), 0);  // no record: ignored
    EXPECT_EQ(Code(), "AG1");
    struct {
        const char* code;
        int mode;
        int view;
    } const steps[] = {{"AU9999", 32, CAnalisysObj::kModeHistory},
                       {"PT9995", 0, CAnalisysObj::kModeHistory},
                       {"AG1", 16, CAnalisysObj::kModeTimeShare},
                       {"AU9999", 0, CAnalisysObj::kModeTimeShare}};
    for (const auto& s : steps) {
        ShowContextSymbol(s.code, s.mode);
        EXPECT_EQ(Code(), s.code) << s.code << " " << s.mode;
        EXPECT_EQ(chart.m_panel.m_mode, s.view) << s.code << " " << s.mode;
        EXPECT_STREQ(chart.m_symbolKey, s.code);
    }
}

// The pane is made before the context knows the program folder (as with its page): the panes
// still come from the folder's settings and draw their candles.
TEST_F(MetalsChartGuiTest, KLineViewDrawsPriceAndIndicatorPanes) {
    ShowKLine("AU9999");
    CHisTechObj& k = chart.m_panel.m_kline;
    ASSERT_EQ(k.PaneCount(), 3);
    ASSERT_GT(k.m_shown, 20);
    chart.Invalidate();
    yavgui::Pump(80);
    const CTechAnalysisBasePic* price = k.Pane(0);
    const int up = ShownBarWithBody(k, true, 6), down = ShownBarWithBody(k, false, 6);
    ASSERT_GE(up, 0);
    ASSERT_GE(down, 0);
    // A rising candle outlined red down its left edge, a falling one filled cyan (a moving
    // average may cross either, so most of the pixels count).
    auto body = [&](int i, int left, int right) {
        const SHistoryUnit& b = k.Bars()[static_cast<size_t>(k.m_first + i)];
        const int y0 = price->YFromValue(b.open), y1 = price->YFromValue(b.close);
        return RECT{k.m_xs[i] + left, std::min(y0, y1) + 1, k.m_xs[i] + right, std::max(y0, y1)};
    };
    const RECT edge = body(up, 0, 1), fill = body(down, 1, k.m_barWidth - 1);
    EXPECT_GE(2 * CountPixels(chart, edge, RGB(255, 60, 60)), edge.bottom - edge.top);
    EXPECT_GE(2 * CountPixels(chart, fill, RGB(0, 220, 220)), (fill.right - fill.left) * (fill.bottom - fill.top));
    // Each indicator pane lies above the buttons and the time axis.
    for (int i = 1; i < k.PaneCount(); ++i) {
        EXPECT_GT(k.Pane(i)->m_valueRect.bottom, k.Pane(i)->m_valueRect.top) << i;
        EXPECT_LE(k.Pane(i)->m_valueRect.bottom, Period(CMD_PERIOD_DAY).top) << i;
    }
}

TEST_F(MetalsChartGuiTest, PeriodAndToolButtonsPostTheirCommands) {
    ShowKLine("AU9999");
    ASSERT_EQ(chart.m_panel.m_mode, CAnalisysObj::kModeHistory);
    Click(Centre(Period(CMD_PERIOD_DAY)));
    EXPECT_EQ(chart.m_selectedPeriod, CMD_PERIOD_DAY);
    EXPECT_EQ(Commands(), std::vector<WPARAM>{CMD_PERIOD_DAY});
    chart.Invalidate();
    yavgui::Pump(80);
    // The selected period is filled blue-grey, the others black; "1" is leftmost.
    const SChartButton& day = Period(CMD_PERIOD_DAY);
    const SChartButton& week = Period(26394);
    EXPECT_EQ(Pixel(chart, day.left + 2, day.top + 2), RGB(0x8F, 0x95, 0xF3));
    EXPECT_EQ(Pixel(chart, week.left + 2, week.top + 2), RGB(0, 0, 0));
    EXPECT_LT(Period(CMD_PERIOD_FIRST).left, Period(CMD_PERIOD_LAST).left);
    yavgui::SaveScreenshot(chart, "metals_chart_kline");

    main.received.clear();
    Click(Centre(Tool(29955)));
    EXPECT_EQ(chart.m_pressedTool, 29955);
    EXPECT_EQ(Commands(), std::vector<WPARAM>{29955});
    EXPECT_EQ(chart.m_selectedPeriod, CMD_PERIOD_DAY);

    // The main frame's reset of the drawing tools clears the pressed tool and tells the main client.
    chart.OnChartCommand(CMD_TOOL_RESET);
    yavgui::Pump(30);
    EXPECT_EQ(chart.m_pressedTool, -1);
    EXPECT_EQ(mainClient.Of(4532).size(), 1u);
    // A period command from the main frame becomes the highlighted one in K-line view.
    chart.OnChartCommand(26390);
    EXPECT_EQ(chart.m_selectedPeriod, 26390);
}

TEST_F(MetalsChartGuiTest, OneSymbolStepPerKeyWheelOrCommand) {
    struct {
        const char* what;
        int delta;
        const char* from;
        const char* to;
    } const steps[] = {{"page down", 1, "AG1", "AU9999"},
                       {"page up", -1, "AU9999", "AG1"},
                       {"wheel back", 1, "AG1", "AU9999"},
                       {"wheel forward", -1, "AU9999", "AG1"},
                       {"command 26629", 1, "AG1", "AU9999"},
                       {"command 26628", -1, "AU9999", "AG1"}};
    for (const auto& s : steps) {
        list.steps.clear();
        const std::string what = s.what;
        if (what == "page down" || what == "page up") {
            chart.SetFocus();
            const UINT vk = s.delta > 0 ? VK_NEXT : VK_PRIOR;
            ::PostMessageA(chart.GetSafeHwnd(), WM_KEYDOWN, vk, 1);
            yavgui::Pump(30);
        } else if (what.rfind("wheel", 0) == 0) {
            chart.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, s.delta > 0 ? -120 : 120), MAKELPARAM(100, 100));
        } else {
            chart.OnChartCommand(s.delta > 0 ? CMD_NEXT_SYMBOL : CMD_PREV_SYMBOL);
        }
        ASSERT_EQ(list.steps.size(), 1u) << s.what;
        EXPECT_EQ(list.steps[0], std::make_pair(std::string(s.from), s.delta)) << s.what;
        EXPECT_EQ(Code(), s.to) << s.what;
        EXPECT_EQ(chart.m_panel.m_mode, CAnalisysObj::kModeHistory) << s.what;
    }
    // Without a quote list nothing steps and nothing breaks.
    UnregisterTestWindow(list.GetSafeHwnd(), kKindPriceList, 1);
    list.steps.clear();
    ::PostMessageA(chart.GetSafeHwnd(), WM_KEYDOWN, VK_NEXT, 1);
    yavgui::Pump(30);
    EXPECT_TRUE(list.steps.empty());
    EXPECT_EQ(Code(), "AG1");
}

TEST_F(MetalsChartGuiTest, LettersGoToTheQuickInputEnterAndEscapeStay) {
    for (WPARAM ch : {WPARAM('a'), WPARAM('7'), WPARAM('Q'), WPARAM('+')}) ::PostMessageA(chart.GetSafeHwnd(), WM_CHAR, ch, 1);
    for (WPARAM vk : {WPARAM(VK_RETURN), WPARAM(VK_ESCAPE)}) ::PostMessageA(chart.GetSafeHwnd(), WM_KEYDOWN, vk, 1);
    yavgui::Pump(50);
    const std::vector<std::pair<WPARAM, LPARAM>> want = {{'a', 0x10000}, {'7', 0x10000}, {'Q', 0x10000}};
    EXPECT_EQ(main.chars, want);
    EXPECT_TRUE(::IsWindow(chart.GetSafeHwnd()));
    EXPECT_TRUE(chart.IsWindowVisible());
}

// A letter key pressed in the pane (a key-down, as the keyboard gives it) still makes its
// character, and that reaches the main window's quick input once.
TEST_F(MetalsChartGuiTest, ALetterKeyPressedInThePaneReachesTheQuickInput) {
    chart.SetFocus();
    for (UINT vk : {UINT('M'), UINT('5')})
        ::PostMessageA(chart.GetSafeHwnd(), WM_KEYDOWN, vk, (::MapVirtualKeyA(vk, 0) << 16) | 1);
    EXPECT_TRUE(yavgui::PumpUntil([&] { return main.chars.size() >= 2; }, 2000));
    yavgui::Pump(30);
    ASSERT_EQ(main.chars.size(), 2u);
    EXPECT_EQ(std::toupper(static_cast<int>(main.chars[0].first)), 'M');
    EXPECT_EQ(main.chars[1].first, WPARAM('5'));
}

// What the client core asks of the registered pane: an indicator chosen from the time-share
// view brings the K-line view and lands in the selected indicator pane, which is saved.
TEST_F(MetalsChartGuiTest, IndicatorFromTheTimeShareViewLandsInTheSelectedPane) {
    IChartPaneAccess* access = ChartPaneAccess();
    ASSERT_NE(access, nullptr);
    const HWND wnd = chart.GetSafeHwnd();
    char code[12];
    access->CurrentCode(wnd, code);
    EXPECT_STREQ(code, "AG1");
    ShowKLine("AU9999");
    CHisTechObj& k = chart.m_panel.m_kline;
    ASSERT_EQ(k.PaneCount(), 3);
    k.m_selPane = 2;
    ShowContextSymbol("AU9999", 16);
    ASSERT_EQ(access->Mode(wnd), CAnalisysObj::kModeTimeShare);
    access->SelectHistory(wnd);
    EXPECT_EQ(access->Mode(wnd), CAnalisysObj::kModeHistory);
    access->SetPaneIndicator(wnd, "KDJ");
    ASSERT_NE(k.Holder(2), nullptr);
    EXPECT_EQ(k.Holder(2)->GetName(), "KDJ");
    EXPECT_EQ(k.Holder(1)->GetName(), "VOL");
    char saved[64] = {};
    ::GetPrivateProfileStringA("INDEX", "INDEX", "", saved, sizeof saved, (ctx.folder + "yav.ini").c_str());
    EXPECT_STREQ(saved, "MA,VOL,KDJ,");
    // The chart menu's commands are enabled as the view says: no period in the time-share view.
    ShowContextSymbol("AU9999", 16);
    EXPECT_EQ(chart.CommandState(CMD_PERIOD_DAY), 0);
    EXPECT_EQ(chart.CommandState(26448), 0);
    ShowKLine("AU9999");
    EXPECT_EQ(chart.CommandState(26394), 1);         // another period
    EXPECT_EQ(chart.CommandState(CMD_PERIOD_DAY), 0);  // the period shown
}

// The highlighted period follows the panel also when a symbol comes in the time-share view:
// back in the K-line view the day button (a new K-line view's period) is the lit one.
TEST_F(MetalsChartGuiTest, PeriodFollowsThePanelInTheTimeShareView) {
    ASSERT_EQ(chart.m_selectedPeriod, -1);
    ShowContextSymbol("AU9999", 16);
    EXPECT_EQ(chart.m_panel.m_mode, CAnalisysObj::kModeTimeShare);
    EXPECT_EQ(chart.m_selectedPeriod, CMD_PERIOD_DAY);
}

// The drawing tools, loaded by the process by name, draw over the pane's K-line chart: a
// horizontal line placed by a click lies on the row the chart gives for its value. It belongs
// to its symbol, and the pane takes the tools back from the spot chart both when the main
// client brings the metals tab to the front and when the K-line view comes back.
TEST_F(MetalsChartGuiTest, DrawnLevelLineStaysWithItsSymbol) {
    SGraphoroApi* g = ProcessGraphoro();
    ASSERT_NE(g, nullptr);
    ASSERT_NE(g->module, nullptr);
    ASSERT_NE(g->CreateGraph, nullptr);
    ShowKLine("PT9995");
    EXPECT_EQ(ChartGraphoro(), g);
    CHisTechObj& k = chart.m_panel.m_kline;
    const RECT plot = k.Pane(0)->m_valueRect;
    const int x = (plot.left + plot.right) / 2, y = plot.top + 24;
    ASSERT_GT(std::abs(k.Pane(0)->YFromValue(k.Bars().back().close) - y), 4);  // clear of the last-price line
    ASSERT_EQ(g->CreateGraph(4), 1);
    POINT screen = {x, y};
    chart.ClientToScreen(&screen);
    ::SetCursorPos(screen.x, screen.y);  // the pane follows the pointer on its timer
    Click(CPoint(x, y));
    const double value = klinecb::GetValueFromY(y);
    const COLORREF white = RGB(255, 255, 255);
    // The white pixels of the three rows around the line's row, against the plot's width.
    auto onRow = [&] {
        chart.Invalidate();
        yavgui::Pump(80);
        const int row = klinecb::GetYFromValue(value);
        return CountPixels(chart, RECT{plot.left + 5, row - 1, plot.right - 5, row + 2}, white) * 10 /
               (plot.right - plot.left - 10);
    };
    EXPECT_GE(onRow(), 8);
    yavgui::SaveScreenshot(chart, "metals_chart_level_line");

    spotcb::BindCallbacks(*g);  // the spot chart took the tools
    BindMetalsChartGraphoro();
    EXPECT_GE(onRow(), 8) << "metals tab in front";

    ShowKLine("AU9999");
    EXPECT_LE(onRow(), 2) << "another symbol";

    ShowContextSymbol("PT9995", 16);
    spotcb::BindCallbacks(*g);
    ShowKLine("PT9995");
    EXPECT_GE(onRow(), 8) << "back in the K-line view";
}

}  // namespace

// The program gives the pane about 215 pixels: the time-share view still ends in its time axis
// under the price picture.
TEST_F(MetalsChartGuiTest, TimeShareAxisShowsAtTheProgramsPaneHeight) {
    for (int height : {215, 420}) {
        chart.MoveWindow(0, 0, 600, height);
        chart.Invalidate();
        yavgui::Pump(80);
        const CPriceVolObj& ts = chart.m_panel.m_timeShare;
        ASSERT_EQ(chart.m_panel.m_mode, CAnalisysObj::kModeTimeShare);
        const RECT axis = ts.m_axis;
        EXPECT_EQ(axis.bottom, height - 16) << height;
        EXPECT_LE(ts.m_chart.bottom, axis.top) << height;
        yavgui::SaveScreenshot(chart, height == 215 ? "metals_chart_timeshare_215" : "metals_chart_timeshare_420");
        // The labels' ink in the strip.
        const RECT labels{axis.left, axis.top + 2, axis.right, axis.bottom};
        const int ink = (labels.right - labels.left) * (labels.bottom - labels.top) -
                        CountPixels(chart.GetSafeHwnd(), labels, RGB(0, 0, 0));
        EXPECT_GT(ink, 40) << height;
    }
}
