// The analysis panel in a real window with the shipped formula store and the real drawing-tool
// library: candles with the MA overlay and VOL, MACD and KDJ panes, the cross-hair with its data
// window, the interval statistics, and a drawn trend line that follows the chart.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <direct.h>

#include "afxwin.h"
#include "analisysobj.h"
#include "chart_look.h"
#include "fake_chart_context.h"
#include "chart_gui_support.h"
#include "klinebinding.h"
#include "libraryloader.h"
#include "packet_builder.h"
#include "wave_history.h"
#include "yav_gui_test.h"

namespace {

class CKLineHost : public CTestMouseWnd {
public:
    CAnalisysObj* panel = nullptr;

    BOOL Open(int width, int height) {
        return CreateEx(0, AfxRegisterWndClass(0, nullptr, nullptr), "kline", WS_POPUP | WS_VISIBLE, 20, 20, width,
                        height, nullptr, nullptr);
    }
    void Repaint() {
        Invalidate(FALSE);
        UpdateWindow();
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        const int x = (short)LOWORD(lParam), y = (short)HIWORD(lParam);
        int changed = 0;
        if (IsStrayMouse(message)) return CWnd::WindowProc(message, wParam, lParam);
        switch (message) {
        case WM_ERASEBKGND:
            return 1;
        case WM_PAINT:
            PaintBuffered(m_hWnd, [this](IChartCanvas* canvas) {
                if (panel) panel->Draw(canvas);
            });
            return 0;
        case WM_MOUSEMOVE: changed = panel->OnMouseMove(x, y); break;
        case WM_LBUTTONDOWN: changed = panel->OnLButtonDown(x, y) | 1; break;
        case WM_LBUTTONUP: changed = panel->OnLButtonUp(x, y) | 1; break;
        case WM_KEYDOWN: changed = panel->OnKeyDown(static_cast<int>(wParam)); break;
        default: break;
        }
        if (changed) Invalidate(FALSE);
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class KLineGuiTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseTestTimeZone();
        ASSERT_TRUE(UseChartFolder(ctx, "kline_gui", 4, "MA,VOL,MACD,KDJ,"));
        UseChartLook(ctx);
        sym = &ctx.AddSymbol("AU9999", 2, "黄金9999", '1', 1200, 1440);
        FormulaUseProgramFolder(ProgramFolder().c_str());
        CFormulaFace::InitDefineTech();
        ASSERT_EQ(graphoro.Load(SystemLibraryLoader()), 0);
        SetChartGraphoro(&graphoro);
        panel.reset(new CAnalisysObj());
        host.panel = panel.get();
        panel->SetRect(0, 0, 1000, 680);
        panel->BuildTypeTabs();
        ASSERT_TRUE(host.Open(1000, 680));
    }
    void TearDown() override {
        if (host.GetSafeHwnd()) host.DestroyWindow();
        host.panel = nullptr;
        panel.reset();
        SetChartGraphoro(nullptr);
        graphoro.Unload(SystemLibraryLoader());
        DropChartFolder(ctx);
    }
    // The K-line view of the symbol with its first load answered.
    void LoadHistory() {
        panel->SetSymbol(sym);
        panel->SelectView(1, 1);
        CHisTechObj& k = panel->m_kline;
        std::vector<char> reply = MakePacket<SHistoryItem>(kPacketHistory, ctx.serial, WaveHistoryItems(k.m_ask, 2023));
        ASSERT_EQ(panel->OnPacket(reply.data(), static_cast<int>(reply.size())), 1);
        host.Repaint();
    }
    COLORREF Pixel(int x, int y) { return ::Pixel(host, x, y); }
    int Count(const RECT& r, COLORREF c) { return CountPixels(host, r, c); }
    int BodyBar(bool rising, int pixels) { return ShownBarWithBody(panel->m_kline, rising, pixels); }

    CFakeChartContext ctx;
    SSymbolInfo* sym = nullptr;
    SGraphoroApi graphoro;
    std::unique_ptr<CAnalisysObj> panel;
    CKLineHost host;
};

TEST_F(KLineGuiTest, CandlesPanesCrossHairAndStatistics) {
    LoadHistory();
    CHisTechObj& k = panel->m_kline;
    ASSERT_EQ(k.PaneCount(), 4);
    CTechAnalysisBasePic* price = k.Pane(0);
    yavgui::SaveScreenshot(host, "kline_chart");
    // A rising candle is outlined in colour 2, a falling one filled with colour 24.
    const int up = BodyBar(true, 6), down = BodyBar(false, 6);
    ASSERT_GE(up, 0);
    ASSERT_GE(down, 0);
    const SHistoryUnit& ub = k.Bars()[k.m_first + up];
    EXPECT_EQ(Pixel(k.m_xs[up], (price->YFromValue(ub.open) + price->YFromValue(ub.close)) / 2), RGB(255, 60, 60));
    const SHistoryUnit& db = k.Bars()[k.m_first + down];
    EXPECT_EQ(Pixel(k.m_xs[down] + 1, (price->YFromValue(db.open) + price->YFromValue(db.close)) / 2),
              RGB(0, 220, 220));
    // The last price runs across the plot in white.
    const int lastY = price->YFromValue(k.Bars().back().close);
    EXPECT_EQ(Pixel(price->m_valueRect.left + 1, lastY), RGB(255, 255, 255));
    // The K-line tab is selected: filled with colour 29.
    EXPECT_GT(Count(panel->m_tabs.m_tabs[1].rect, RGB(0, 0, 128)),
              4 * Count(panel->m_tabs.m_tabs[0].rect, RGB(0, 0, 128)) + 20);

    // The cross-hair: a click shows it, the mouse moves it; it inverts the black background.
    const int bar = 30;
    const int cx = k.m_xs[bar] + 1, cy = (price->m_valueRect.top + price->m_valueRect.bottom) / 2;
    host.Mouse(WM_LBUTTONDOWN, MK_LBUTTON, cx, cy);
    host.Mouse(WM_LBUTTONUP, 0, cx, cy);
    host.Mouse(WM_MOUSEMOVE, 0, cx, cy);
    ASSERT_EQ(k.m_crossShown, 1);
    ASSERT_EQ(k.m_crossIndex, bar);
    host.Repaint();
    yavgui::SaveScreenshot(host, "kline_crosshair");
    const int lineX = static_cast<int>(bar * k.m_pitch) + k.m_barWidth / 2 + k.m_axis.left;
    // Read from the screen: another program's window may cover it for a moment.
    EXPECT_TRUE(yavgui::PumpUntil([&] { return Pixel(lineX, price->m_valueRect.top + 3) == RGB(255, 255, 255); }, 3000))
        << std::hex << Pixel(lineX, price->m_valueRect.top + 3);
    EXPECT_EQ(Pixel(k.m_xs[bar + 3] + k.m_barWidth + 1, cy), RGB(255, 255, 255));

    // The interval statistics: two clicks choose the bars, the table shows over the axis.
    host.SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    panel->OnCommand(kCmdInterval);
    for (int i : {12, 40}) {
        host.Mouse(WM_MOUSEMOVE, 0, k.m_xs[i] + 1, cy);
        host.Mouse(WM_LBUTTONDOWN, MK_LBUTTON, k.m_xs[i] + 1, cy);
        host.Mouse(WM_LBUTTONUP, 0, k.m_xs[i] + 1, cy);
    }
    ASSERT_EQ(k.m_mode, 2);
    ASSERT_TRUE(k.m_stat);
    host.Repaint();
    yavgui::SaveScreenshot(host, "kline_interval");
}

TEST_F(KLineGuiTest, DrawnTrendLineFollowsTheChart) {
    LoadHistory();
    CHisTechObj& k = panel->m_kline;
    CTechAnalysisBasePic* price = k.Pane(0);
    ASSERT_NE(graphoro.CreateGraph, nullptr);
    ASSERT_EQ(graphoro.CreateGraph(2), 1);  // a segment
    const int y = price->m_valueRect.top + 24;
    const int x1 = k.m_xs[20] + k.m_barWidth / 2, x2 = k.m_xs[50] + k.m_barWidth / 2;
    const int t1 = price->XToTime(x1), t2 = price->XToTime(x2);
    const float value = price->ValueFromY(y);
    host.Mouse(WM_LBUTTONDOWN, MK_LBUTTON, x1, y);
    host.Mouse(WM_MOUSEMOVE, MK_LBUTTON, x2, y);
    host.Mouse(WM_LBUTTONUP, 0, x2, y);
    host.Repaint();
    yavgui::SaveScreenshot(host, "kline_trend_line");
    // Graphoro rounds its value back to a row: a band of three rows holds the line.
    RECT row = {x1 + 5, y - 1, x2 - 5, y + 2};
    EXPECT_GE(Count(row, RGB(255, 255, 255)), (x2 - x1 - 10) * 8 / 10);
    // Zoomed in, the same bars and value sit elsewhere, and the line with them.
    panel->OnCommand(kCmdZoomIn);
    host.Repaint();
    const int nx1 = price->TimeToX(t1), nx2 = price->TimeToX(t2), ny = price->YFromValue(value);
    ASSERT_GT(nx2, nx1);
    ASSERT_NE(nx1, x1);
    RECT moved = {nx1 + 5, ny - 1, std::min<long>(nx2, price->m_valueRect.right) - 5, ny + 2};
    EXPECT_GE(Count(moved, RGB(255, 255, 255)), (moved.right - moved.left) * 8 / 10);
}

}  // namespace
