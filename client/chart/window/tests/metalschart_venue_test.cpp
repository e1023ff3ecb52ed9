// The metals chart pane under Wine against the venue program (run beside it by with_venue.sh):
// the K-line view asks for history over the real quote link and draws the venue's generated
// bars; stepping left past the oldest bar asks for 200 more; a short history stops the asking;
// F8 asks for the next period; the venue's pushes move the last candle.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <direct.h>
#include <string>

#include "chart_gui_support.h"
#include "chart_look.h"
#include "dlgtrendchart.h"
#include "formula_face.h"
#include "linked_chart_context.h"
#include "metalschart_public.h"
#include "ui_gui_support.h"
#include "yav_gui_test.h"

namespace {

const UINT kLinkMessage = WM_APP + 25;

// The client core's part: every payload of the link goes to the chart as WM_QUOTE_PACKET.
class CLinkWindow : public CRecordingParent {
public:
    CWnd* chart = nullptr;
    CClientDataSource* source = nullptr;
    int state = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message != kLinkMessage) return CRecordingParent::WindowProc(message, wParam, lParam);
        char* payload = reinterpret_cast<char*>(wParam);
        if (!payload) {
            state = static_cast<int>(lParam);
            return 0;
        }
        if (chart && chart->GetSafeHwnd()) chart->SendMessage(1025, wParam, lParam);
        source->FreeBuffer(payload);
        return 0;
    }
};

class MetalsChartVenueTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Read before the time zone is set: that changes the environment.
        const char* ports = std::getenv("YAV_VENUE_QUOTE_PORTS");
        if (!ports) GTEST_SKIP() << "runs beside the venue (with_venue.sh)";
        const int port = std::atoi(ports);
        EnsureGdiplus();
        UseTestTimeZone();
        ASSERT_TRUE(UseChartFolder(ctx, "metals_venue", 3, "MA,VOL,MACD,"));
        UseChartLook(ctx);
        ctx.AddSymbol("AU9999", 2, "黄金9999", '1', 1200, 1440);
        AddContextSymbol("AU9999", 2, "AU9999");
        FormulaUseProgramFolder(ProgramFolder().c_str());
        CFormulaFace::InitDefineTech();
        // The pane follows the display's pointer on its timer: keep it away from the pane.
        ::SetCursorPos(::GetSystemMetrics(SM_CXSCREEN) - 2, ::GetSystemMetrics(SM_CYSCREEN) - 2);

        ASSERT_TRUE(link.CreateTopLevel("quote link", 100, 50));
        ASSERT_TRUE(host.CreateTopLevel("metals chart", 820, 480));
        ASSERT_TRUE(chart.Create(CDlgTrendChart::IDD, &host));
        chart.MoveWindow(0, 0, 800, 420);
        chart.ShowWindow(SW_SHOW);
        link.chart = &chart;
        link.source = &ctx.source;
        ASSERT_EQ(ctx.source.Link("127.0.0.1", port, "", 0, "", 0, "", 0, "", 0, link.GetSafeHwnd(),
                                  kLinkMessage),
                  1);
        ASSERT_TRUE(yavgui::PumpUntil([&] { return link.state == 1; }, 20000)) << "the quote link did not come up: state " << link.state;
        ShowContextSymbol("AU9999", 32);
        ASSERT_TRUE(yavgui::PumpUntil([&] { return K().m_total > 0; }, 20000)) << "no history came";
        first = LastRequest();
    }
    void TearDown() override {
        if (chart.GetSafeHwnd()) chart.DestroyWindow();
        ctx.source.UnLink();
        for (CWnd* w : {static_cast<CWnd*>(&host), static_cast<CWnd*>(&link)})
            if (w->GetSafeHwnd()) w->DestroyWindow();
        ClearTestSymbols();
        DropChartFolder(ctx);
    }
    CHisTechObj& K() { return chart.m_panel.m_kline; }
    SHistoryRequest LastRequest() const {
        SHistoryRequest r = {};
        if (!ctx.requests.empty() && ctx.requests.back().size() == sizeof r)
            std::memcpy(&r, ctx.requests.back().data(), sizeof r);
        return r;
    }
    // A key pressed on the pane, through its pre-translation as the message loop runs it.
    void Key(UINT vk) {
        ::PostMessageA(chart.GetSafeHwnd(), WM_KEYDOWN, vk, 1);
        yavgui::Pump(30);
    }

    CLinkedContext ctx;
    CLinkWindow link;
    CRecordingParent host;
    CDlgTrendChart chart;
    SHistoryRequest first = {};
};

TEST_F(MetalsChartVenueTest, LoadsStepsPastTheOldestBarAndFollowsPushes) {
    CHisTechObj& k = K();
    EXPECT_EQ(first.type, 0x0600);
    EXPECT_EQ(first.period, 101);
    EXPECT_EQ(first.held, 0);
    EXPECT_EQ(k.m_total, first.ask);
    EXPECT_EQ(k.m_historyState, CHisTechObj::kStateMore);
    EXPECT_EQ(k.Bars().back().time, 20240301u);
    ASSERT_EQ(k.m_last, k.m_total - 1);

    // The venue pushes its last price, above the newest bar: the bar grows to it and its
    // candle, rising now, reaches up there.
    ASSERT_TRUE(yavgui::PumpUntil([&] { return k.Bars().back().high > 385.0f; }, 10000)) << "no push came";
    EXPECT_FLOAT_EQ(k.Bars().back().high, 385.5f);
    EXPECT_FLOAT_EQ(k.Bars().back().close, 385.5f);
    EXPECT_EQ(k.m_total, first.ask);
    chart.Invalidate();
    yavgui::Pump(80);
    const CTechAnalysisBasePic* price = k.Pane(0);
    const int slot = k.m_last - k.m_first, x = k.m_xs[static_cast<size_t>(slot)];
    const int top = price->YFromValue(385.5f), oldHigh = price->YFromValue(381.0f);
    ASSERT_GT(oldHigh - top, 6);
    EXPECT_EQ(Pixel(chart, x, (top + oldHigh) / 2), RGB(255, 60, 60));
    yavgui::SaveScreenshot(chart, "metals_chart_venue");

    // The cross-hair to the oldest shown bar, then one step further: 200 more bars are asked
    // for behind the held ones, and the view moves one bar.
    Key(VK_LEFT);
    Key(VK_HOME);
    ASSERT_EQ(k.m_crossIndex, 0);
    const int firstShown = k.m_first;
    const size_t sent = ctx.requests.size();
    Key(VK_LEFT);
    ASSERT_EQ(ctx.requests.size(), sent + 1);
    EXPECT_EQ(LastRequest().ask, 200);
    EXPECT_EQ(LastRequest().held, first.ask);
    ASSERT_TRUE(yavgui::PumpUntil([&] { return k.m_total == first.ask + 200; }, 10000));
    EXPECT_EQ(k.m_first, firstShown + 200 - 1);
    EXPECT_LT(k.Bars()[199].time, k.Bars()[200].time);
    EXPECT_EQ(k.m_historyState, CHisTechObj::kStateMore);
}

// Beside a venue holding 40 bars of each period.
TEST_F(MetalsChartVenueTest, ShortHistoryStopsAskingAndF8AsksTheWeek) {
    CHisTechObj& k = K();
    ASSERT_GT(first.ask, 40);
    EXPECT_EQ(k.m_total, 40);
    EXPECT_EQ(k.m_historyState, CHisTechObj::kStateAll);
    const size_t sent = ctx.requests.size();
    for (UINT vk : {VK_LEFT, VK_HOME, VK_LEFT, VK_LEFT, VK_DOWN}) Key(vk);
    EXPECT_EQ(k.m_first, 0);
    EXPECT_EQ(ctx.requests.size(), sent) << "the venue has no more";

    Key(VK_F8);
    ASSERT_EQ(ctx.requests.size(), sent + 1);
    EXPECT_EQ(LastRequest().period, 102);
    EXPECT_EQ(LastRequest().held, 0);
    ASSERT_TRUE(yavgui::PumpUntil([&] { return k.m_period == 102 && k.m_total == 40; }, 10000));
    EXPECT_EQ(k.Bars()[38].time, 20240223u);  // a week before the newest
    chart.Invalidate();
    yavgui::Pump(80);
    yavgui::SaveScreenshot(chart, "metals_chart_venue_week");
}

}  // namespace
