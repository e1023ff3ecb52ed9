// The history K-line object and the analysis panel: request and reply, pushes, geometry,
// scrolling and zooming, commands and [INDEX], keys and mouse, callbacks, routing.
#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>

#include "analisysobj.h"
#include "kline_test_support.h"
#include "klinebinding.h"
#include "packet_builder.h"

namespace {

int64_t Local(int y, int mo, int d, int h, int mi) { return LocalSeconds(y, mo, d, h, mi); }

// Prices are whole numbers in the symbol's smallest unit: with two decimals, 12345 stands for
// 123.45.
SHistoryItem Item(uint32_t date, uint32_t time, uint32_t open, uint32_t high, uint32_t low, uint32_t close) {
    return SHistoryItem{date, time, open, high, low, close};
}

// n daily items ending on day `last` (keys count back one a day; not calendar dates).
std::vector<SHistoryItem> Days(int n, uint32_t last = 20240300) {
    std::vector<SHistoryItem> items;
    // Oldest first: n = 3 with the default last day gives 20240298, 20240299 and 20240300. The
    // open runs from 10000 to 10600 and starts again after seven bars; the close lies 100 below it
    // for even i and 100 above it for odd i, so falling and rising bars alternate.
    for (int i = 0; i < n; ++i) {
        const uint32_t p = 10000 + (i % 7) * 100;
        items.push_back(Item(last - (n - 1 - i), 0, p, p + 300, p - 300, p + (i % 2 ? 100 : -100)));
    }
    return items;
}

// The serial stays 1 even where the chart has already sent a second request, and the chart still
// takes the reply.
std::vector<char> Reply(const std::vector<SHistoryItem>& items, uint16_t serial = 1) {
    return MakePacket<SHistoryItem>(kPacketHistory, serial, items);
}

// Gives an all-zero request if none was sent or the last one has another size, so a wrong packet
// shows up as failed comparisons and is not read past its end.
SHistoryRequest LastRequest(const CFakeChartContext& ctx) {
    SHistoryRequest r;
    std::memset(&r, 0, sizeof r);
    if (!ctx.requests.empty() && ctx.requests.back().size() == sizeof r) std::memcpy(&r, ctx.requests.back().data(), sizeof r);
    return r;
}

// The drawing library's table holds plain function pointers, which carry no object, so the keys
// are recorded in a static list. A test clears it before use.
struct SRecordedGraphoro {
    static std::vector<int> keys;
    static int KeyDown(int key) { keys.push_back(key); return 0; }
};
std::vector<int> SRecordedGraphoro::keys;

// Fixture for a single K-line object. The object reads its panes from the [INDEX] section while it
// is constructed, so the settings file and the context's folder have to be in place before that.
class KLineObjectTest : public KLineFixture {
protected:
    void SetUp() override {
        UseTestTimeZone();
        folder = MakeTestFolder("kline_object_test");
        WriteIni("[INDEX]\nNUM=3\nINDEX=MA,VOL,MACD,\n");
        ctx.folder = folder;
        sym = &ctx.AddSymbol("AU9999", 2, "gold");
        obj.reset(new CHisTechObj());
        // The volumes are made up from this function; a fixed result makes them predictable. With
        // 1234 a bar's volume comes out as 1034.
        obj->m_random = [] { return 1234; };
    }
    void TearDown() override {
        // The object goes first, while the context and the folder still exist. The global hooks
        // are then cleared so that none set by this test reaches the next one.
        obj.reset();
        SetChartGraphoro(nullptr);
        SetFormulaDialogs(nullptr);
        SetChartMenuTracker(nullptr);
        RemoveTestFolder(folder);
    }
    // The temporary stream replaces the old text and is closed at the end of the statement, so an
    // object constructed next reads the complete file.
    void WriteIni(const std::string& text) { std::ofstream(folder + "yav.ini") << text; }
    std::string ReadIni() {
        std::ifstream in(folder + "yav.ini");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // A first load of n daily bars (-1: as many as asked) into a 800 x 600 chart.
    void Load(int n) {
        // Follows the order of real use: size, symbol, reset, request, reply. The number asked for
        // is read from m_ask only after the request. A reply with fewer bars than that marks the
        // history as complete.
        obj->SetRect(0, 0, 800, 600);
        obj->SetSymbol(sym);
        obj->ResetForSymbol(sym);
        obj->RequestHistory();
        if (n < 0) n = obj->m_ask;  // as many as asked
        std::vector<char> p = Reply(Days(n));
        ASSERT_EQ(obj->OnPacket(p.data(), static_cast<int>(p.size())), 1);
    }
    int Requests() const { return static_cast<int>(ctx.requests.size()); }

    std::string folder;
    SSymbolInfo* sym = nullptr;
    std::unique_ptr<CHisTechObj> obj;
};

TEST_F(KLineObjectTest, RequestCarriesHeldTotalAndSignExtendedCount) {
    obj->SetSymbol(sym);
    obj->ResetForSymbol(sym);
    ctx.serial = 41;
    obj->RequestHistory();
    SHistoryRequest r = LastRequest(ctx);
    EXPECT_EQ(r.type, kPacketHistory);
    EXPECT_EQ(r.serial, 42);
    EXPECT_EQ(r.one, 1);
    EXPECT_EQ(r.period, 101);
    EXPECT_EQ(r.held, 0);
    // The first request asks for 60 bars plus the warm-up bars.
    EXPECT_EQ(r.ask, obj->m_warmUp + 60);
    EXPECT_EQ(std::string(r.key), "AU9999");
    EXPECT_EQ(ctx.historyPending, 1);
    // 0x9C40 is 40000 and becomes -25536 in 16 bits. The request has a 32-bit field, which must
    // carry -25536 and not 40000.
    obj->m_ask = static_cast<int16_t>(0x9C40);
    obj->RequestHistory();
    EXPECT_EQ(LastRequest(ctx).ask, static_cast<int32_t>(static_cast<int16_t>(0x9C40)));
    // A mouse-down clears the pending flag even though no reply has come.
    obj->OnLButtonDown(5, 5);
    EXPECT_EQ(ctx.historyPending, 0);
}

TEST_F(KLineObjectTest, ReplyKeysPricesAndMadeUpVolumes) {
    // The day period uses the date as the bar's key. The five-minute period builds it from month,
    // day and time without the year: 2 January, 09:30 gives 1020930.
    struct Case { int command; uint32_t key; } cases[] = {{26393, 20240102}, {26386, 1020930}};
    for (const Case& c : cases) {
        obj->OnChartCommand(c.command);
        obj->SetSymbol(sym);
        obj->ResetForSymbol(sym);
        std::vector<char> p = Reply({Item(20240102, 930, 12345, 12500, 12000, 12400)});
        obj->OnPacket(p.data(), static_cast<int>(p.size()));
        ASSERT_EQ(obj->m_total, 1);
        const SHistoryUnit& b = obj->Bars()[0];
        EXPECT_EQ(b.time, c.key);
        EXPECT_FLOAT_EQ(b.open, 123.45f);
        EXPECT_EQ(b.volume, 1034u);
        EXPECT_EQ(b.amount, 930u);
        EXPECT_EQ(obj->m_historyState, CHisTechObj::kStateAll);  // fewer than asked
    }
}

TEST_F(KLineObjectTest, AShortPacketIsDroppedWhole) {
    Load(80);
    std::vector<char> p = Reply(Days(3));
    // The first two items are still complete, but none may be used: the total stays at 80.
    p.resize(p.size() - 5);
    EXPECT_EQ(obj->OnPacket(p.data(), static_cast<int>(p.size())), 0);
    EXPECT_EQ(obj->m_total, 80);
}

TEST_F(KLineObjectTest, FirstLoadShowsNewestBarsAndAShortHistoryStopsAsking) {
    // Exactly as many bars as asked means that older ones may exist, so the state stays at more.
    Load(-1);
    EXPECT_EQ(obj->m_historyState, CHisTechObj::kStateMore);
    EXPECT_EQ(obj->m_last, obj->m_total - 1);
    // The new object is constructed before the old one is destroyed. Its random function has to be
    // set again, as it belongs to the object.
    obj = std::make_unique<CHisTechObj>();
    obj->m_random = [] { return 0; };
    ctx.requests.clear();
    Load(30);
    EXPECT_EQ(obj->m_historyState, CHisTechObj::kStateAll);
    EXPECT_EQ(obj->m_first, 0);
    // The cross-hair on the oldest bar is where a step to the left would ask for older bars. The
    // single request counted below is the one made by Load.
    obj->m_crossShown = 1;
    obj->m_crossIndex = 0;
    obj->StepLeft();
    obj->PageLeft();
    EXPECT_EQ(Requests(), 1);
}

TEST_F(KLineObjectTest, StepLeftAtTheOldestBarAsksForMoreAndMovesOneBar) {
    Load(-1);
    // The view is moved by hand, so Recalc has to bring the geometry into line before any key or
    // mouse call uses it.
    obj->m_first = 0;
    obj->m_last = 59;
    obj->Recalc();
    obj->OnLButtonDown(-100, -100);  // a mouse-down clears the pending flag of the first load
    obj->m_crossShown = 1;
    obj->m_crossIndex = 0;
    const int before = Requests();
    obj->StepLeft();
    ASSERT_EQ(Requests(), before + 1);
    EXPECT_EQ(LastRequest(ctx).ask, 200);
    EXPECT_EQ(LastRequest(ctx).held, obj->m_total);
    obj->StepLeft();  // waits for the reply
    EXPECT_EQ(Requests(), before + 1);
    std::vector<char> p = Reply(Days(200, 20230000));
    obj->OnPacket(p.data(), static_cast<int>(p.size()));
    // The 200 older bars go in front, so the view of 0 to 59 becomes 200 to 259; the step that was
    // waiting then moves it one bar left, to 199 and 258.
    EXPECT_EQ(obj->m_first, 199);
    EXPECT_EQ(obj->m_last, 258);
    EXPECT_EQ(obj->m_crossIndex, 0);
}

TEST_F(KLineObjectTest, OneHeldWeeklyOrMonthlyBarMergesIntoTheSamePeriod) {
    // 5 January 2024 is a Friday: the 3rd lies in the same week, 27 December in the week before.
    struct Case { int command; uint32_t held, received; bool merged; } cases[] = {
        {26394, 20240105, 20240103, true},   // same week
        {26395, 20240125, 20240110, true},   // same month
        {26394, 20240105, 20231227, false},
    };
    for (const Case& c : cases) {
        obj->OnChartCommand(c.command);
        obj->SetSymbol(sym);
        obj->ResetForSymbol(sym);
        std::vector<char> first = Reply({Item(c.held, 0, 100, 200, 0, 150)});
        obj->OnPacket(first.data(), static_cast<int>(first.size()));
        std::vector<char> older = Reply({Item(20231201, 0, 90, 180, 80, 95), Item(c.received, 0, 100, 250, 70, 120)});
        obj->OnPacket(older.data(), static_cast<int>(older.size()));
        // Two received bars and one held bar make three, or two once the held bar has merged with
        // the newest received one.
        ASSERT_EQ(obj->m_total, c.merged ? 2 : 3) << c.held;
        const SHistoryUnit& last = obj->Bars().back();
        if (c.merged) {
            // The merged bar keeps the key and the close of the held bar, takes the higher high
            // (250 against 200, shown as 2.5) and adds both volumes.
            EXPECT_EQ(last.time, c.held);
            EXPECT_FLOAT_EQ(last.high, 2.5f);
            EXPECT_FLOAT_EQ(last.low, 0.7f);  // the held low of 0 takes no part
            EXPECT_FLOAT_EQ(last.close, 1.5f);
            EXPECT_EQ(last.volume, 2 * 1034u);
        }
        obj->OnChartCommand(26393);
    }
}

TEST_F(KLineObjectTest, MinutePushesGrowTheLastBarOrStartOneOnThePeriod) {
    obj->OnChartCommand(26386);  // 5 minutes
    obj->SetRect(0, 0, 800, 600);
    obj->SetSymbol(sym);
    obj->ResetForSymbol(sym);
    std::vector<char> p = Reply({Item(20240102, 925, 100, 100, 100, 100), Item(20240102, 930, 100, 110, 90, 100)});
    obj->OnPacket(p.data(), static_cast<int>(p.size()));
    // Sends a quote push stamped with a local time. The chart turns the stamp back into hours and
    // minutes, which is why the fixture fixes the time zone.
    auto push = [&](int h, int m, uint32_t price) {
        std::vector<char> q = MakePacket<SQuotePushItem>(kPacketQuotePush, 0, {PushItem("AU9999", price, Local(2024, 1, 2, h, m))});
        return obj->OnPacket(q.data(), static_cast<int>(q.size()));
    };
    // 09:32 still belongs to the bar of 09:30, so the count stays at two and only the bar's values
    // grow.
    EXPECT_EQ(push(9, 32, 12000), 1);
    EXPECT_EQ(obj->m_total, 2);
    EXPECT_FLOAT_EQ(obj->Bars().back().high, 120.0f);
    // 09:37 is past that bar's five minutes. The new bar gets the start of its period, 09:35, as
    // its key and the pushed price as its open, and the view moves on to show it.
    push(9, 37, 9000);
    ASSERT_EQ(obj->m_total, 3);
    EXPECT_EQ(obj->Bars().back().time, 1020935u);
    EXPECT_FLOAT_EQ(obj->Bars().back().open, 90.0f);
    EXPECT_EQ(obj->m_last, 2);
}

TEST_F(KLineObjectTest, PitchAndBarWidth) {
    Load(120);
    obj->SetRect(0, 0, 356, 600);  // a 300-pixel time axis
    // The pitch is the axis width divided by the bars shown: 300 / 100 = 3 and 300 / 10 = 30. Two
    // bars would give 150, but the pitch stops at 65.
    struct Case { int shown; float pitch; int width; } cases[] = {{100, 3.0f, 3}, {10, 30.0f, 23}, {2, 65.0f, 61}};
    for (const Case& c : cases) {
        // Bar 119 is the newest of the 120, so each case shows the last c.shown bars.
        obj->m_first = 119 - c.shown + 1;
        obj->m_last = 119;
        obj->Recalc();
        EXPECT_FLOAT_EQ(obj->m_pitch, c.pitch) << c.shown;
        EXPECT_EQ(obj->m_barWidth, c.width) << c.shown;
    }
}

TEST_F(KLineObjectTest, PaneLayoutSharesTheHeight) {
    obj->OnChartCommand(26420);  // four panes
    obj->SetRect(0, 0, 800, 600);
    ASSERT_EQ(obj->PaneCount(), 4);
    // The price pane takes the upper half. Each of the other three is 94 pixels high and starts
    // one pixel early, so that neighbouring frames overlap: the second pane runs from 299 to 394,
    // the third from 393 to 488.
    EXPECT_EQ(obj->m_main.bottom, 300);
    for (int i = 1; i < 4; ++i) {
        const RECT& r = obj->Pane(i)->m_frameRect;
        EXPECT_EQ(r.top, 300 + (i - 1) * 94 - 1);
        EXPECT_EQ(r.bottom, 300 + i * 94);
    }
    // Changing the layout also stores the number of panes in the settings file.
    EXPECT_NE(ReadIni().find("NUM=4"), std::string::npos);
}

TEST_F(KLineObjectTest, ZoomAndPageKeepTheViewInsideTheBars) {
    Load(-1);
    const int span = obj->m_last - obj->m_first;
    obj->OnKeyDown(kKeyUp);
    EXPECT_LT(obj->m_last - obj->m_first, span);
    // A press outside the chart clears the pending flag, as in the step-left test, before the view
    // is zoomed out again.
    obj->OnLButtonDown(-100, -100);
    obj->OnKeyDown(kKeyDown);
    obj->OnKeyDown(kKeyDown);
    // Zooming out twice may reach past the oldest bar; the view has to stop at bar 0.
    EXPECT_GE(obj->m_first, 0);
    obj->PageRight();
    EXPECT_EQ(obj->m_last, obj->m_total - 1);
}

TEST_F(KLineObjectTest, RubberBandZoomsOnlyOverElevenBars) {
    Load(-1);
    const int first = obj->m_first, last = obj->m_last;
    // Presses, drags and releases between two bars of the view. The extra pixel puts the pointer
    // inside the bar and not on its left edge.
    auto band = [&](int from, int to) {
        obj->OnLButtonDown(obj->m_xs[from] + 1, 300);
        obj->OnMouseMove(obj->m_xs[to] + 1, 300);
        return obj->OnLButtonUp(obj->m_xs[to] + 1, 300);
    };
    // Eight bars apart is too short a band: the release returns 0 and the view stays as it was.
    EXPECT_EQ(band(20, 28), 0);
    EXPECT_EQ(obj->m_first, first);
    EXPECT_EQ(obj->m_last, last);
    EXPECT_EQ(band(20, 40), 1);
    // The new view begins one bar to the right of the pressed bar and ends one to the right of the
    // released one: 20 and 40 become first + 21 and first + 41.
    EXPECT_EQ(obj->m_first, first + 21);
    EXPECT_EQ(obj->m_last, first + 41);
}

TEST_F(KLineObjectTest, EscWithoutCrossHairIsNotPassedOn) {
    SGraphoroApi api;
    api.KeyDown = SRecordedGraphoro::KeyDown;
    SetChartGraphoro(&api);
    SRecordedGraphoro::keys.clear();
    Load(100);
    EXPECT_EQ(obj->OnKeyDown(kKeyEsc), 0);
    EXPECT_TRUE(SRecordedGraphoro::keys.empty());
    obj->OnKeyDown(kKeyLeft);
    EXPECT_EQ(obj->m_crossShown, 1);
    EXPECT_EQ(obj->OnKeyDown(kKeyEsc), 1);
    EXPECT_EQ(obj->m_crossShown, 0);
    // Only Left and the second Esc were handed on; the first Esc, pressed while no cross-hair was
    // shown, is missing from the list.
    EXPECT_EQ(SRecordedGraphoro::keys, (std::vector<int>{kKeyLeft, kKeyEsc}));
}

TEST_F(KLineObjectTest, F8RunsTheNextPeriodAndWraps) {
    Load(10);
    obj->OnChartCommand(26395);
    EXPECT_EQ(obj->m_period, 103);
    // Key 119 is F8. Period 103 is the last in the cycle, so the next one is 1, followed by 5, and
    // each change sends a request for the new period.
    obj->OnKeyDown(119);
    EXPECT_EQ(obj->m_period, 1);
    EXPECT_EQ(LastRequest(ctx).period, 1);
    obj->OnKeyDown(119);
    EXPECT_EQ(LastRequest(ctx).period, 5);
}

// Stands in for a menu item. The value -1 tells an item that was never touched from one that was
// disabled with 0.
struct SCmdUI : IChartCmdUI {
    explicit SCmdUI(int i) : id(i) {}
    int GetId() const override { return id; }
    void Enable(int on) override { enabled = on; }
    int id, enabled = -1;
};

TEST_F(KLineObjectTest, MenuStatesAndIndicatorCommands) {
    SCmdUI vol(kCmdIndicatorVol), day(26393), week(26394);
    EXPECT_EQ(obj->OnUpdateCmdUI(&vol), 0);
    EXPECT_EQ(vol.enabled, 0);
    obj->OnUpdateCmdUI(&day);
    obj->OnUpdateCmdUI(&week);
    // The day period is the current one, so its own command is disabled while the week command
    // stays available.
    EXPECT_EQ(day.enabled, 0);
    EXPECT_EQ(week.enabled, 1);
    // No pane selected: no pane changes, the settings are written all the same.
    WriteIni("[INDEX]\nNUM=3\nINDEX=MA,RSI,MACD,\n");
    // The file was given RSI although the second pane is VOL. Finding VOL there afterwards proves
    // that the settings were written from the panes.
    obj->OnChartCommand(26882);
    EXPECT_NE(ReadIni().find("INDEX=MA,VOL,MACD,"), std::string::npos);
    obj->m_selPane = 1;
    obj->OnChartCommand(26887);  // WR
    EXPECT_EQ(obj->Holder(1)->GetName(), "WR");
    // Deletes the selected pane; MACD, which was third, moves up to index 1.
    obj->OnChartCommand(kCmdDeletePane);
    EXPECT_EQ(obj->PaneCount(), 2);
    EXPECT_EQ(obj->Holder(1)->GetName(), "MACD");
    obj->OnChartCommand(kCmdDefaultPanes);
    EXPECT_EQ(obj->PaneCount(), 3);
    EXPECT_EQ(obj->Holder(2)->GetName(), "KDJ");
}

TEST_F(KLineObjectTest, IndexSettingsRefusedWithTheMessage) {
    // A missing NUM, a NUM of 12 and a missing INDEX each leave the object without panes. In the
    // last case NUM asks for two panes but INDEX names one: the second is created with an empty
    // name, and no message is shown.
    struct Case { const char* ini; int panes; } cases[] = {
        {"[INDEX]\nINDEX=MA,\n", 0},
        {"[INDEX]\nNUM=12\nINDEX=MA,\n", 0},
        {"[INDEX]\nNUM=2\n", 0},
        {"[INDEX]\nNUM=2\nINDEX=KLINE,\nDEFAULTINDEX=KLINE,RSI,\n", 2},
    };
    for (const Case& c : cases) {
        WriteIni(c.ini);
        ctx.messages.clear();
        CHisTechObj o;
        EXPECT_EQ(o.PaneCount(), c.panes) << c.ini;
        EXPECT_EQ(ctx.messages.size(), c.panes ? 0u : 1u) << c.ini;
        if (!c.panes) {
            // The test context returns "T" and the id for a text, so this checks for text 10003.
            EXPECT_EQ(ctx.messages[0].text, "T10003");
            EXPECT_EQ(ctx.messages[0].caption, "YAV");
        } else {
            EXPECT_EQ(o.Holder(1)->GetName(), "");
            EXPECT_EQ(o.m_defaultPanes, "KLINE,RSI,");
        }
    }
    // A name of 300 characters is cut to 255.
    WriteIni("[INDEX]\nNUM=1\nINDEX=" + std::string(300, 'X') + ",\n");
    CHisTechObj o;
    auto* pane = dynamic_cast<CTechAnalysisSelf*>(o.Pane(0));
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->GetFormulaName().size(), 255u);
}

TEST_F(KLineObjectTest, CallbacksAnswerForTheNewestObjectAndNeutralWithout) {
    Load(100);
    EXPECT_EQ(klinecb::GetYFromValue(obj->Bars()[99].close), obj->Pane(0)->YFromValue(obj->Bars()[99].close));
    int64_t t = 0;
    klinecb::GetTimeFromX(&t, obj->Pane(0)->m_valueRect.left);
    EXPECT_EQ(t, obj->Bars()[obj->m_first].time);
    EXPECT_GT(klinecb::GetUnitLength(), 0);
    {
        CHisTechObj older;  // constructed later: the newest
        EXPECT_EQ(CurrentKLineObject(), &older);
    }
    // When the newest object goes, the current one becomes null. It does not fall back to the
    // fixture's object, although that one is still alive.
    EXPECT_EQ(CurrentKLineObject(), nullptr);
    EXPECT_EQ(klinecb::GetYFromValue(1), 0);
    EXPECT_EQ(klinecb::GetValueFromY(1), 0);
    // Without a current object the rectangle must be left untouched, so it starts with values that
    // are easy to recognise.
    RECT r = {1, 2, 3, 4};
    klinecb::GetKLineRect(&r);
    EXPECT_EQ(r.left, 1);
    CHisTechObj* a = new CHisTechObj();
    CHisTechObj* b = new CHisTechObj();
    // Destroying an object that is not the newest must leave the registration of the newest alone.
    delete a;
    EXPECT_EQ(CurrentKLineObject(), b);
    delete b;
}

TEST_F(KLineObjectTest, IntervalStatisticsFromTwoClicks) {
    Load(100);
    // Both clicked bars are in the interval (end exclusive), in either order.
    const struct { int first, second, start, end; } cases[] = {{9, 3, 3, 10}, {3, 9, 3, 10}, {5, 5, 5, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first * 100 + c.second);
        obj->OnChartCommand(kCmdInterval);
        EXPECT_EQ(obj->m_mode, 0);
        // Both clicks use the same point. The chosen bar comes from m_crossIndex, so the test sets
        // that instead of moving the mouse.
        obj->m_crossIndex = c.first;
        obj->OnLButtonDown(300, 300);
        EXPECT_EQ(obj->m_mode, 1);
        obj->m_crossIndex = c.second;
        obj->OnLButtonDown(300, 300);
        EXPECT_EQ(obj->m_mode, 2);
        EXPECT_EQ(obj->m_intStart, c.start);
        EXPECT_EQ(obj->m_intEnd, c.end);
        ASSERT_TRUE(obj->m_stat);
        EXPECT_GT(obj->m_stat->GetRowCount(), 0);
        const RECT& r = obj->m_stat->m_rect;
        // The table is 400 pixels wide and ends 20 pixels above the time axis.
        EXPECT_EQ(r.right - r.left, 400);
        EXPECT_EQ(r.bottom, obj->m_axis.top - 20);
        // With the table showing, the same command removes it and leaves mode 3; in the next round
        // it starts again at mode 0.
        obj->OnChartCommand(kCmdInterval);
        EXPECT_EQ(obj->m_mode, 3);
        EXPECT_FALSE(obj->m_stat);
    }
}

TEST_F(KLineObjectTest, CrossHairFollowsOverTheFirstTwoPanesOnly) {
    Load(100);
    const int x = obj->m_xs[10] + 1;
    const RECT& third = obj->Pane(2)->m_valueRect;
    // Over the third pane the move reports no change, so the window is not asked to repaint.
    EXPECT_EQ(obj->OnMouseMove(x, (third.top + third.bottom) / 2), 0);
    const RECT& second = obj->Pane(1)->m_valueRect;
    EXPECT_EQ(obj->OnMouseMove(x, (second.top + second.bottom) / 2), 1);
    EXPECT_EQ(obj->m_crossIndex, 10);
    // The cross-hair index counts from the left edge of the view, so m_first has to be added to
    // find the bar.
    EXPECT_EQ(obj->m_crossTime, static_cast<int>(obj->Bars()[obj->m_first + 10].time));
}

// The data window shows the bar under the cross-hair in the minute periods as in the day ones:
// time, open, high, low, close and change, the time in the period's own form.
TEST_F(KLineObjectTest, DataWindowFollowsTheCrossHairInMinuteAndDayPeriods) {
    struct Case { int command; uint32_t date, time; std::string timeAt3, timeAt7; } cases[] = {
        {26385, 20240102, 930, "01/02 09:33", "01/02 09:37"},
        {26393, 20240102, 0, "2024/01/05/\xce\xe5", "2024/01/09/\xb6\xfe"},
    };
    for (const Case& c : cases) {
        // A fresh object for each case, so that no bars, period or view carry over from the other
        // one.
        obj = std::make_unique<CHisTechObj>();
        obj->m_random = [] { return 0; };
        obj->OnChartCommand(c.command);
        obj->SetRect(0, 0, 800, 600);
        obj->SetSymbol(sym);
        obj->ResetForSymbol(sym);
        std::vector<SHistoryItem> items;
        // Each bar lies 1.00 above the one before it, so a value read from a neighbouring bar
        // would not match.
        for (uint32_t i = 0; i < 20; ++i)
            items.push_back(c.time ? Item(c.date, c.time + i, 10000 + i * 100, 10500 + i * 100, 9500 + i * 100, 10200 + i * 100)
                                   : Item(c.date + i, 0, 10000 + i * 100, 10500 + i * 100, 9500 + i * 100, 10200 + i * 100));
        std::vector<char> p = Reply(items);
        ASSERT_EQ(obj->OnPacket(p.data(), static_cast<int>(p.size())), 1);
        ASSERT_EQ(obj->m_first, 0);
        const RECT& main = obj->Pane(0)->m_valueRect;
        const int y = (main.top + main.bottom) / 2;
        // The change is measured from the previous bar's close: (105.00 - 104.00) / 104.00 is
        // 0.9615 percent, and (109.00 - 108.00) / 108.00 is 0.9259 percent.
        struct At { int bar; std::string time, open, high, low, close, change; } at[] = {
            {3, c.timeAt3, "103.00", "108.00", "98.00", "105.00", "0.9615%"},  // previous close 104.00
            {7, c.timeAt7, "107.00", "112.00", "102.00", "109.00", "0.9259%"},  // previous close 108.00
        };
        for (const At& a : at) {
            ASSERT_EQ(obj->OnMouseMove(obj->m_xs[a.bar] + 1, y), 1) << c.command;
            const CInfoTable& w = obj->m_info;
            // Six labels stand in the even rows, each with its value in the odd row below it.
            ASSERT_EQ(w.GetRowCount(), 12) << c.command;
            const char* labels[] = {"T20011", "T20014", "T20015", "T20016", "T20017", "T20018"};
            for (int i = 0; i < 6; ++i) EXPECT_EQ(w.GetCellText(2 * i, 0), labels[i]) << c.command;
            EXPECT_EQ(w.GetCellText(1, 0), a.time) << c.command;
            EXPECT_EQ(w.GetCellText(3, 0), a.open) << c.command;
            EXPECT_EQ(w.GetCellText(5, 0), a.high) << c.command;
            EXPECT_EQ(w.GetCellText(7, 0), a.low) << c.command;
            EXPECT_EQ(w.GetCellText(9, 0), a.close) << c.command;
            EXPECT_EQ(w.GetCellText(11, 0), a.change) << c.command;
        }
    }
}

std::vector<int> g_menus;
// Takes the place of the real pop-up menu, which would block the test. It packs both numbers into
// one: sub-menu 1 of a menu is recorded as its id times 10 plus 1. Returning 0 means that no
// command was chosen.
int RecordMenu(HWND, int, int, int menuId, int subMenu, int) {
    g_menus.push_back(menuId * 10 + subMenu);
    return 0;
}

TEST_F(KLineObjectTest, PriceDragFlagClearsWhenTheMenuCloses) {
    Load(100);
    SetChartMenuTracker(RecordMenu);
    g_menus.clear();
    auto* price = dynamic_cast<CTechAnalysisKLine*>(obj->Pane(0));
    ASSERT_NE(price, nullptr);
    const RECT& plot = price->m_valueRect;
    POINT at = {plot.left + 2, plot.top + 2};
    obj->OnContextMenu(reinterpret_cast<HWND>(1), at);
    EXPECT_EQ(g_menus, (std::vector<int>{IDR_CHART_MENU * 10 + 1}));
    EXPECT_EQ(obj->m_selPane, 0);
    // The menu takes the mouse away, so a drag flag left set would make the next move drag the
    // price pane and not move the cross-hair, which is checked below.
    EXPECT_EQ(price->m_drag, 0);
    EXPECT_EQ(obj->OnMouseMove(obj->m_xs[5] + 1, (plot.top + plot.bottom) / 2), 1);
    EXPECT_EQ(obj->m_crossIndex, 5);
}

std::vector<std::string> g_dialogNames;
// Records the formula it was opened for and returns 1, as a confirmed dialog would, without
// changing the name.
int SingleParams(const char* name) { g_dialogNames.push_back(name); return 1; }
// The name is passed by reference: the current one is recorded first, then replaced with RSI as
// the user's choice.
int Params(std::string& name) { g_dialogNames.push_back(name); name = "RSI"; return 1; }

TEST_F(KLineObjectTest, FormulaDialogsThroughTheTable) {
    SFormulaDialogs d = {nullptr, SingleParams, nullptr, Params};
    SetFormulaDialogs(&d);
    g_dialogNames.clear();
    Load(100);
    obj->m_selPane = 0;
    obj->OnChartCommand(kCmdSingleParams);
    EXPECT_NE(dynamic_cast<CTechAnalysisKLine*>(obj->Pane(0)), nullptr);  // MA only rebuilds its title
    obj->m_selPane = 1;
    obj->OnChartCommand(kCmdTitleParams);
    // The price pane hands over the name of its overlay, MA, and the second pane its own formula,
    // VOL.
    EXPECT_EQ(g_dialogNames, (std::vector<std::string>{"MA", "VOL"}));
    EXPECT_EQ(obj->Holder(1)->GetName(), "RSI");
    // The chosen formula replaces the pane's own and is stored in the settings.
    EXPECT_NE(ReadIni().find("INDEX=MA,RSI,MACD,"), std::string::npos);
}

TEST_F(KLineObjectTest, BuiltInLineMadeByPressAndRelease) {
    Load(100);
    obj->OnChartCommand(29954);  // the segment tool
    CTechAnalysisBasePic* pane = obj->Pane(1);
    const RECT& plot = pane->m_valueRect;
    // Press and release are enough to make the line; no mouse move is sent between them.
    obj->OnLButtonDown(obj->m_xs[10] + 1, plot.top + 20);
    obj->OnLButtonUp(obj->m_xs[30] + 1, plot.bottom - 10);
    ASSERT_EQ(pane->m_lines.size(), 1u);
    EXPECT_EQ(pane->m_lines[0].type, CGraphoro::kSegment);
    EXPECT_EQ(pane->m_lines[0].colour, CFakeChartContext::Colour(7));
    // The end of the line is stored as the time of the bar under the pointer, not as a pixel, so
    // it belongs to that bar wherever the view goes.
    EXPECT_EQ(pane->m_lines[0].p1.time, obj->Bars()[obj->m_first + 10].time);
    // A new line is selected at once, which is why Delete can remove it without another click.
    EXPECT_EQ(pane->m_selectedLine, 0);
    obj->OnKeyDown(46);  // Delete
    EXPECT_TRUE(pane->m_lines.empty());
    EXPECT_EQ(obj->m_tool, -1);
}

TEST_F(KLineObjectTest, DrawsPanesAxisAndCrossHairInverted) {
    Load(100);
    obj->OnMouseMove(obj->m_xs[20] + 1, 250);
    // Moving the mouse sets the position but does not show the cross-hair, so the flag is set by
    // hand.
    obj->m_crossShown = 1;
    CRecordingChartCanvas dc;
    EXPECT_EQ(obj->Draw(&dc), 1);
    int inverted = 0;
    for (auto& l : dc.lines) inverted += l.rop == kRopNot;
    // The two lines drawn by inversion are the vertical and the horizontal arm of the cross-hair.
    EXPECT_EQ(inverted, 2);
    EXPECT_NE(dc.FindText("2024"), nullptr);  // the first label of the time axis is the year
    // An object without bars draws nothing and reports 0.
    CHisTechObj empty;
    EXPECT_EQ(empty.Draw(&dc), 0);
}

// Repaints keep the panes' series while nothing they follow changed, and compute them again after
// a push, a new history reply or a formula dialog.
TEST_F(KLineObjectTest, RepaintsComputeThePanesAgainOnlyAfterAChange) {
    SFormulaDialogs d = {nullptr, SingleParams, nullptr, Params};
    SetFormulaDialogs(&d);
    Load(100);
    CRecordingChartCanvas dc;
    obj->Draw(&dc);
    CTechAnalysisKLine* price = dynamic_cast<CTechAnalysisKLine*>(obj->Pane(0));
    ASSERT_TRUE(price && price->Overlay());
    CTechAnalysisSelf* ma = price->Overlay();
    auto lastMa5 = [&] { return ma->m_series[0][obj->m_total - 1]; };
    // Works out the five-bar average of the closes by hand, to compare with the overlay's newest
    // value.
    auto handMa5 = [&] {
        double sum = 0;
        for (int i = obj->m_total - 5; i < obj->m_total; ++i) sum += obj->Bars()[static_cast<size_t>(i)].close;
        return sum / 5;
    };
    EXPECT_NEAR(lastMa5(), handMa5(), 1e-3);
    // A mark on the oldest value, which a computation writes over.
    const float mark = -12345.0f;
    ma->m_series[0][0] = mark;
    obj->Draw(&dc);
    obj->Draw(&dc);
    EXPECT_EQ(ma->m_series[0][0], mark);  // not computed again

    // The pushed price of 20000 becomes a close of 200.00, far from the loaded prices near 100, so
    // an average that was not computed again would show clearly.
    const std::vector<char> push = MakePacket<SQuotePushItem>(kPacketQuotePush, 0, {PushItem("AU9999", 20000, 0)});
    ASSERT_EQ(obj->OnPacket(push.data(), static_cast<int>(push.size())), 1);
    obj->Draw(&dc);
    EXPECT_FLOAT_EQ(obj->Bars().back().close, 200.0f);
    EXPECT_NE(ma->m_series[0][0], mark);
    EXPECT_NEAR(lastMa5(), handMa5(), 1e-3);

    // Resetting drops the held bars, so the reply counts as a first load and is not put in front
    // of them. The closes are raised by 5.00 to make the new average differ from the old one.
    obj->ResetForSymbol(sym);
    std::vector<SHistoryItem> items = Days(100);
    for (auto& it : items) it.close += 500;
    const std::vector<char> reply = Reply(items);
    ASSERT_EQ(obj->OnPacket(reply.data(), static_cast<int>(reply.size())), 1);
    obj->Draw(&dc);
    EXPECT_NEAR(lastMa5(), handMa5(), 1e-3);

    ma->m_series[0][0] = mark;
    obj->m_selPane = 0;
    obj->OnChartCommand(kCmdSingleParams);  // the parameters may have changed
    obj->Draw(&dc);
    EXPECT_NE(ma->m_series[0][0], mark);
    EXPECT_NEAR(lastMa5(), handMa5(), 1e-3);
}

// A formula dialog runs the window's messages while it is open: a push and a repaint may come
// before the formula is changed, and the panes must still compute again once it has closed.
CHisTechObj* g_dialogChart = nullptr;
const float kStaleMark = -12345.0f;
// Gives the place where the tests leave their mark, or null if the price pane, its overlay or the
// series is missing, so that callers can check before they read.
float* MaFirstValue(CHisTechObj* chart) {
    auto* price = dynamic_cast<CTechAnalysisKLine*>(chart->Pane(0));
    return price && price->Overlay() && price->Overlay()->m_series ? &price->Overlay()->m_series[0][0] : nullptr;
}
// Plays an open dialog: the push makes the panes out of date, and Draw computes them and uses that
// notice up. The mark written afterwards survives unless the command asks for another computation
// once the dialog has returned.
int ParamsOverAPush(const char*) {
    const std::vector<char> push = MakePacket<SQuotePushItem>(kPacketQuotePush, 0, {PushItem("AU9999", 20000, 0)});
    g_dialogChart->OnPacket(push.data(), static_cast<int>(push.size()));
    CRecordingChartCanvas dc;
    g_dialogChart->Draw(&dc);
    // What was computed before the new parameters, which a computation writes over.
    if (float* v = MaFirstValue(g_dialogChart)) *v = kStaleMark;
    return 1;
}
int DefineOverAPush(SDefineReturn&, const char* name, HWND) { return ParamsOverAPush(name); }

TEST_F(KLineObjectTest, PanesComputeAgainAfterAFormulaDialogThatRanOverAPush) {
    SFormulaDialogs d = {nullptr, ParamsOverAPush, DefineOverAPush, nullptr};
    SetFormulaDialogs(&d);
    Load(100);
    // The dialog functions are plain pointers without a context, so they find the chart through
    // this global. It is cleared at the end because the chart does not outlive the test.
    g_dialogChart = obj.get();
    for (int id : {kCmdSingleParams, kCmdDefineFormula}) {
        CRecordingChartCanvas dc;
        // Brings the panes up to date first, so that a computation after the command cannot be a
        // leftover of the load.
        obj->Draw(&dc);
        obj->m_selPane = 0;
        obj->OnChartCommand(id);
        obj->Draw(&dc);
        ASSERT_NE(MaFirstValue(obj.get()), nullptr) << id;
        EXPECT_NE(*MaFirstValue(obj.get()), kStaleMark) << id;
    }
    g_dialogChart = nullptr;
}

// ---- the analysis panel

class PanelTest : public KLineObjectTest {
protected:
    void SetUp() override {
        KLineObjectTest::SetUp();
        // The panel has a K-line object of its own, so the fixture's object is dropped before the
        // panel is built.
        obj.reset();
        panel.reset(new CAnalisysObj());
        panel->SetRect(0, 0, 800, 616);
        panel->BuildTypeTabs();
    }
    void TearDown() override {
        // The panel must go before the base class clears the hooks and removes the folder.
        panel.reset();
        KLineObjectTest::TearDown();
    }
    // Counts the recorded requests of one packet type.
    int Count(uint16_t type) const {
        int n = 0;
        for (const std::string& r : ctx.requests) n += PacketType(r.data(), static_cast<int>(r.size())) == type;
        return n;
    }
    std::unique_ptr<CAnalisysObj> panel;
};

TEST_F(PanelTest, EachViewLoadsOncePerSymbol) {
    std::vector<char> push = MakePacket<SQuotePushItem>(kPacketQuotePush, 0, {PushItem("AU9999", 1, 0)});
    EXPECT_EQ(panel->OnPacket(push.data(), static_cast<int>(push.size())), 0);  // no symbol yet
    panel->SetSymbol(sym);
    panel->SelectView(1, 1);
    panel->SelectView(0, 1);
    panel->SelectView(1, 1);
    // The time-share view may ask with either of two packet types, so both are added up; switching
    // away and back must not send a second request.
    EXPECT_EQ(Count(kPacketTimeShare) + Count(kPacketTimeShareMinute), 1);
    EXPECT_EQ(Count(kPacketHistory), 1);
    EXPECT_EQ(panel->m_tabs.GetSel(), 1);
    // A history reply reaches the K-line view in either mode; a push for another symbol does nothing.
    panel->SelectView(0, 1);
    std::vector<char> p = Reply(Days(20));
    EXPECT_EQ(panel->OnPacket(p.data(), static_cast<int>(p.size())), 1);
    EXPECT_EQ(panel->m_kline.m_total, 20);
    std::vector<char> other = MakePacket<SQuotePushItem>(kPacketQuotePush, 0, {PushItem("AG9999", 1, 0)});
    EXPECT_EQ(panel->OnPacket(other.data(), static_cast<int>(other.size())), 0);
}

TEST_F(PanelTest, ModeHistoryKeepsElevenAndF1MovesOnlyTheView) {
    panel->SetSymbol(sym);
    for (int i = 0; i < 12; ++i) panel->SelectView(i % 2 ? 0 : 1, 1);
    // Twelve changes of view are more than the history holds, so its length has to stay at the
    // limit.
    EXPECT_EQ(panel->m_history.size(), CAnalisysObj::kHistoryLength);
    panel->SelectView(1, 1);
    // 0x70 is F1: it shows view 2 but leaves the mode at history. Tab then changes the mode as
    // well and returns to view 0.
    panel->OnKeyDown(0x70);
    EXPECT_EQ(panel->m_view, 2);
    EXPECT_EQ(panel->m_mode, CAnalisysObj::kModeHistory);
    panel->OnKeyDown(kKeyTab);
    EXPECT_EQ(panel->m_mode, CAnalisysObj::kModeTimeShare);
    EXPECT_EQ(panel->m_view, 0);
}

TEST_F(PanelTest, TabClickSwitchesViewAndMenusFollowTheMode) {
    panel->SetSymbol(sym);
    const RECT tab = panel->m_tabs.m_tabs.size() > 1 ? panel->m_tabs.m_tabs[1].rect : RECT{};
    CRecordingChartCanvas dc;
    // Drawing is what sets the tab rectangles, so the click position has to be read after it.
    panel->Draw(&dc);  // measures the tabs
    const RECT& k = panel->m_tabs.m_tabs[1].rect;
    (void)tab;
    EXPECT_EQ(panel->OnLButtonDown(k.left + 3, k.top + 5), 2);
    EXPECT_EQ(panel->m_mode, CAnalisysObj::kModeHistory);
    SCmdUI zoom(kCmdZoomIn), period(26385);
    EXPECT_EQ(panel->OnUpdateCmdUI(&zoom), 1);
    EXPECT_EQ(zoom.enabled, 1);
    panel->SelectView(0, 1);
    EXPECT_EQ(panel->OnUpdateCmdUI(&period), 1);
    EXPECT_EQ(period.enabled, 0);
    // The command counts as handled and returns 1, yet the K-line view keeps its day period, 101.
    EXPECT_EQ(panel->OnCommand(26386), 1);
    EXPECT_EQ(panel->m_kline.m_period, 101);  // ignored in time-share mode
}

}  // namespace
