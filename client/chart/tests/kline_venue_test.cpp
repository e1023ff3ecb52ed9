// The K-line chart end to end against the simulated venue: history requests go out over the
// real quote link and the venue's generated bars and pushes come back into the chart.
#include <gtest/gtest.h>

#include <fstream>

#include "chartquotes.h"
#include "linked_chart_context.h"
#include "histechobj.h"
#include "kline_test_support.h"
#include "link_fixture.h"
#include "quoteserver.h"

using namespace linktest;

namespace {

class KLineVenueTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        FormulaUseProgramFolder(YAV_TEST_PROGRAM_DIR);
        CFormulaFace::InitDefineTech();
    }
    void SetUp() override {
        UseTestTimeZone();
        SetQuoteLinkTiming(FastTiming());
        ctx.folder = MakeTestFolder("kline_venue_test");
        std::ofstream(ctx.folder + "yav.ini") << "[INDEX]\nNUM=3\nINDEX=MA,VOL,MACD,\n";
        ctx.AddSymbol("AU9999", 2, "gold", '1', 1200, 1440);
        server.Open(0);
    }
    void Serve(int historyBars) {
        options.historyBars = historyBars;
        ServeChartQuotes(server, DefaultVenueSymbols(), options, 1709290000);
        ASSERT_EQ(ctx.source.Link("127.0.0.1", server.Port(), "", 0, "", 0, "", 0, "", 0, sink.Handle(), kQuoteMsg), 1);
        ASSERT_TRUE(sink.WaitStates(1, 1, 5000));
        obj.reset(new CHisTechObj());
        obj->SetRect(0, 0, 800, 600);
        obj->SetSymbol(ctx.FindSymbol("AU9999"));
        obj->ResetForSymbol(obj->m_symbol);
    }
    void TearDown() override {
        obj.reset();
        ctx.source.UnLink();
        server.Close();
        SetQuoteLinkTiming(SQuoteLinkTiming());
        RemoveTestFolder(ctx.folder);
    }
    // Hands the next payload from the link to the chart; its answer, -1 when none came.
    int Deliver() {
        if (!sink.WaitPayloads(++taken, 5000)) return -1;
        const std::string p = sink.Payloads()[taken - 1];
        obj->OnLButtonDown(-50, -50);  // as the user goes on: clears the pending flag
        return obj->OnPacket(p.data(), static_cast<int>(p.size()));
    }
    SHistoryRequest LastRequest() {
        SHistoryRequest r = {};
        const std::vector<std::string>& requests = ctx.requests;
        if (!requests.empty() && requests.back().size() == sizeof r) std::memcpy(&r, requests.back().data(), sizeof r);
        return r;
    }

    SChartQuoteOptions options;
    CQuoteServer server{kVenueUnitMs};
    LinkSink sink;
    CLinkedContext ctx;
    std::unique_ptr<CHisTechObj> obj;
    size_t taken = 0;
};

TEST_F(KLineVenueTest, FirstLoadStepPastTheOldestBarAndPushes) {
    Serve(5000);
    const int asked = obj->m_ask;
    obj->RequestHistory();
    ASSERT_EQ(Deliver(), 1);
    EXPECT_EQ(obj->m_total, asked);
    EXPECT_EQ(obj->m_historyState, CHisTechObj::kStateMore);
    EXPECT_EQ(obj->Bars().back().time, 20240301u);
    // To the oldest bar, then one step further: 200 more, and the view moves one bar.
    obj->m_first = 0;
    obj->m_last = 59;
    obj->Recalc();
    obj->m_crossShown = 1;
    obj->m_crossIndex = 0;
    obj->StepLeft();
    EXPECT_EQ(LastRequest().ask, 200);
    EXPECT_EQ(LastRequest().held, asked);
    ASSERT_EQ(Deliver(), 1);
    EXPECT_EQ(obj->m_total, asked + 200);
    EXPECT_EQ(obj->m_first, 199);
    EXPECT_LT(obj->Bars()[199].time, obj->Bars()[200].time);
    // A push raises the last bar.
    const float high = obj->Bars().back().high;
    server.PushAll(QuotePush({{"AU9999", static_cast<uint32_t>(high * 100 + 500)}}, 1709290000));
    ASSERT_EQ(Deliver(), 1);
    EXPECT_FLOAT_EQ(obj->Bars().back().high, high + 5);
    EXPECT_EQ(obj->m_total, asked + 200);
}

TEST_F(KLineVenueTest, ShortHistoryStopsAskingAndF8AsksTheNextPeriod) {
    Serve(40);
    obj->RequestHistory();
    ASSERT_EQ(Deliver(), 1);
    EXPECT_EQ(obj->m_total, 40);
    EXPECT_EQ(obj->m_historyState, CHisTechObj::kStateAll);
    const size_t sent = ctx.requests.size();
    obj->m_crossShown = 1;
    obj->m_crossIndex = 0;
    obj->StepLeft();
    obj->PageLeft();
    obj->OnKeyDown(kKeyDown);
    EXPECT_EQ(ctx.requests.size(), sent);
    obj->OnKeyDown(119);  // F8: the week
    ASSERT_EQ(ctx.requests.size(), sent + 1);
    EXPECT_EQ(LastRequest().period, 102);
    EXPECT_EQ(LastRequest().held, 0);
    ASSERT_EQ(Deliver(), 1);
    ASSERT_EQ(obj->m_total, 40);
    EXPECT_EQ(obj->Bars()[38].time, 20240223u);  // a week before the newest
}

}  // namespace
