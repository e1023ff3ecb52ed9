// The K-line chart's panes over the real formula engine and its shipped store: pane kinds,
// formula outputs, ranges, coordinate helpers, drawing; built-in lines; the type tab strip.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "fake_chart_context.h"
#include "invalidvalue.h"
#include "kline_test_support.h"
#include "techpanes.h"
#include "typectlpic.h"

namespace {

// Checks the chart's panes by feeding them made-up bars and comparing the computed values, pixel
// rows and recorded drawing calls with numbers worked out in the tests. Feed is the common path:
// it lays out x positions, sizes the pane and hands over the bars, after which the series, range
// and pixels can be read directly. Drawing tests then pass a recording canvas and search its
// lines, rectangles and texts. The built-in line tests reuse that path with one price pane
// prepared in SetUp, while the tab strip tests need no bars. Formula panes share one engine, so
// the order in which they are fed matters.
class PaneTest : public KLineFixture {
protected:
    // A pane fed with bars 0 .. n-1, all shown, over x positions 10 pixels apart.
    void Feed(CTechAnalysisBasePic* pane, int first = 0, int decimals = 2) {
        // Taken afresh on each call, because assigning or growing bars can move its storage. The
        // pane is given the address of this member, not of a local, so that address stays good
        // after Feed returns.
        barsPtr = bars.data();
        // One x for each shown bar, so first must not exceed the number of bars: the subtraction
        // is unsigned and would wrap to a huge size.
        xs.resize(bars.size() - first);
        // Two shown bars get x 3 and 13 in a pane 26 pixels wide. Bar number first sits at xs[0],
        // so an absolute bar index has to be reduced by first before it is used here.
        for (size_t i = 0; i < xs.size(); ++i) xs[i] = 3 + static_cast<int>(i) * 10;
        pane->SetRect(0, 0, static_cast<int>(xs.size()) * 10 + 6, 216);
        pane->SetData(xs.data(), static_cast<int>(xs.size()));
        SPaneData d = {static_cast<int>(bars.size()), first, 7, decimals, 1, 0, &barsPtr};
        pane->SetPaneData(d);
    }
    std::vector<SHistoryUnit> bars;
    SHistoryUnit* barsPtr = nullptr;
    std::vector<int> xs;
};

// Overlay formulas such as MA and Boll share the price pane's class and differ from the plain
// K-line only in Overlay(). Case doesn't affect the choice, yet GetName gives the name back
// exactly as it was set.
TEST_F(PaneTest, NamesChooseThePaneKind) {
    struct Case { const char* name; bool price; bool overlay; } cases[] = {
        {"KLINE", true, false}, {"kline", true, false}, {"MA", true, true}, {"Boll", true, true},
        {"MACD", false, false}, {"KDJ", false, false},
    };
    for (const Case& c : cases) {
        CTechCreator h;
        h.SetIndicator(c.name);
        auto* k = dynamic_cast<CTechAnalysisKLine*>(h.Pane());
        EXPECT_EQ(k != nullptr, c.price) << c.name;
        // The null test comes first because MACD and KDJ give no price pane, and so count as not
        // overlaid.
        EXPECT_EQ(k && k->Overlay(), c.overlay) << c.name;
        EXPECT_EQ(h.GetName(), c.name);
    }
}

TEST_F(PaneTest, FormulaPaneReadsOutputsAndComputes) {
    bars = Walk(120);
    CTechAnalysisSelf pane("MACD");
    EXPECT_EQ(pane.m_title, "MACD(12,26,9)");
    EXPECT_EQ(pane.m_outputNames, "DIF,DEA,MACD");
    // Index 5 is past the three outputs and still yields a name. MACD is both the last output and
    // the formula itself, so this result doesn't tell which of the two is used.
    EXPECT_EQ(pane.OutputName(5), "MACD");
    ASSERT_EQ(pane.m_seriesCount, 3);
    EXPECT_EQ(pane.m_styles[2], CTechAnalysisBasePic::kStyleColourSticks);
    Feed(&pane);
    ASSERT_EQ(pane.SeriesPoints(), 120);
    // The same numbers as the engine gives for the same bars.
    CFormulaFace face;
    ASSERT_TRUE(face.Calc(0, "MACD", bars.data(), 120));
    for (int i : {0, 60, 119}) {
        // The engine marks a bar it can't compute as invalid, and the pane must turn that into its
        // own kNoValue. Both ends and the middle of the series are sampled.
        const float v = face[0][i];
        if (formula::IsInvalid(v))
            EXPECT_EQ(pane.m_series[0][i], CBasePic::kNoValue);
        else
            EXPECT_FLOAT_EQ(pane.m_series[0][i], v);
    }
    EXPECT_EQ(pane.m_labelDecimals, 2);
    // The largest of the parameters 12, 26 and 9.
    EXPECT_EQ(pane.GetMaxParameter(), 26);
}

// Three decimals are fed because the fallback is two: with Feed's default the kept and the
// replaced setting would look the same.
TEST_F(PaneTest, OnlyExactMaAndBollKeepTheSymbolsDecimals) {
    bars = Walk(80);
    for (const char* name : {"MA", "BOLL"}) {
        CTechAnalysisSelf exact(name);
        Feed(&exact, 0, 3);
        EXPECT_EQ(exact.m_labelDecimals, 3) << name;
    }
    CTechAnalysisSelf other("RSI");
    Feed(&other, 0, 3);
    EXPECT_EQ(other.m_labelDecimals, 2);
}

// 5,000,000 divided by 10,000 gives 500, read at index 39, the newest of the 40 bars.
TEST_F(PaneTest, LargeVolumesAreShownInTenThousands) {
    bars = Walk(40);
    for (auto& b : bars) b.volume = 5000000;
    CTechAnalysisSelf pane("VOL");
    Feed(&pane);
    EXPECT_FLOAT_EQ(pane.m_series[0][39], 500.0f);
    EXPECT_EQ(pane.m_styles[0], CTechAnalysisBasePic::kStyleVolume);
}

TEST_F(PaneTest, ComputesOnlyTheNewestBarsTheEngineCanCount) {
    bars = Walk(40000);
    CTechAnalysisSelf pane("MA");
    Feed(&pane, 39900);
    // First bar the pane computes. The series still has an entry for each of the 40000 bars,
    // indexed from the oldest, so the bar just before start exists but holds kNoValue.
    const int start = 40000 - CTechAnalysisSelf::kMaxCalcBars;
    EXPECT_EQ(pane.m_series[0][start - 1], CBasePic::kNoValue);
    EXPECT_NE(pane.m_series[0][39999], CBasePic::kNoValue);
    double sum = 0;
    // MA's first output is the average of five closes, here those of bars 39995 to 39999. The sum
    // is kept in double, hence the tolerance against the pane's float.
    for (int i = 39995; i < 40000; ++i) sum += bars[i].close;
    EXPECT_NEAR(pane.m_series[0][39999], sum / 5, 1e-3);
}

// The lowest low is 100 and the highest high 200, a span of 100. Five percent of it is 5, added at
// both ends: 95 to 205.
TEST_F(PaneTest, PriceRangeHasAFivePercentMargin) {
    bars = {Bar(1, 120, 150, 100, 140), Bar(2, 140, 200, 130, 190)};
    CTechAnalysisKLine pane;
    Feed(&pane, 0, 0);
    EXPECT_FLOAT_EQ(pane.m_min, 95);
    EXPECT_FLOAT_EQ(pane.m_max, 205);
    EXPECT_EQ(pane.m_highIndex, 1);
    EXPECT_EQ(pane.m_lowIndex, 0);
    // Zooming out from the starting factor 1 leaves it at 1. Each zoom in multiplies by 1.1, so
    // two give 1.21.
    pane.ZoomVertical(false);
    EXPECT_FLOAT_EQ(pane.m_scaleFactor, 1.0f);
    pane.ZoomVertical(true);
    pane.ZoomVertical(true);
    EXPECT_NEAR(pane.m_scaleFactor, 1.21f, 1e-5);
}

TEST_F(PaneTest, WrRunsDownwardAndAFlatRangeDrawsNothing) {
    bars = Walk(60);
    CTechAnalysisSelf wr("WR");
    Feed(&wr);
    const int s = 0, a = 40, b = 41;
    const float va = wr.m_series[s][a], vb = wr.m_series[s][b];
    // Equal values would make both comparisons below false, and the test would pass without
    // showing any direction.
    ASSERT_NE(va, vb);
    // Pixel rows grow downward, so a larger value landing on a larger row means the scale is
    // upside down compared with a price pane.
    EXPECT_EQ(va > vb, wr.m_seriesPixels[s][a] > wr.m_seriesPixels[s][b]);
    wr.m_max = wr.m_min = 50;
    // Maps the values already held with the current m_min and m_max. With no height between them
    // there is nothing to scale by, so the pixels become kNoPixel.
    wr.ComputeSeriesY();
    EXPECT_EQ(wr.m_seriesPixels[s][a], CBasePic::kNoPixel);
}

// A pane computing again (a push moved the newest bar, the view scrolled) writes over the series
// it holds and maps the shown bars: its values and the pixels of every shown bar are those of a
// pane fed the same bars and view from fresh.
TEST_F(PaneTest, ComputingAgainGivesWhatAFreshPaneGives) {
    bars = Walk(300);
    CTechAnalysisSelf pane("MACD");
    Feed(&pane, 200);
    struct Step {
        const char* what;
        float closeMove;
        int first;
    } steps[] = {{"push", 3.5f, 200}, {"scroll back", 0, 100}, {"push and scroll on", -7.25f, 250}, {"all shown", 0, 0}};
    for (const Step& st : steps) {
        // The moves add up: the newest close is 3.5 above its start, stays there for the scroll
        // back, then ends 3.75 below it.
        bars.back().close += st.closeMove;
        Feed(&pane, st.first);
        CTechAnalysisSelf fresh("MACD");
        Feed(&fresh, st.first);
        // Must stop the test on a mismatch, since the loops below index both panes up to this
        // count.
        ASSERT_EQ(pane.SeriesPoints(), fresh.SeriesPoints()) << st.what;
        EXPECT_EQ(pane.m_min, fresh.m_min) << st.what;
        EXPECT_EQ(pane.m_max, fresh.m_max) << st.what;
        for (int s = 0; s < fresh.m_seriesCount; ++s)
            for (int i = 0; i < fresh.SeriesPoints(); ++i) {
                ASSERT_EQ(pane.m_series[s][i], fresh.m_series[s][i]) << st.what << " series " << s << " bar " << i;
                // Bars left of the view have values but no promised pixel, so only the values are
                // compared there.
                if (i >= st.first) {
                    ASSERT_EQ(pane.m_seriesPixels[s][i], fresh.m_seriesPixels[s][i])
                        << st.what << " series " << s << " bar " << i;
                }
            }
    }
}

// The levels come from whichever formula the shared engine selected last. KDJ's range and levels
// therefore have to be checked before RSI is fed.
TEST_F(PaneTest, GridLevelsWidenTheRangeButOnlyTheLastComputedPaneDrawsThem) {
    bars = Walk(100);
    CTechAnalysisSelf kdj("KDJ"), rsi("RSI");
    Feed(&kdj);
    EXPECT_LE(kdj.m_min, 20);
    EXPECT_GE(kdj.m_max, 80);
    EXPECT_EQ(kdj.GridLevels().size(), 3u);
    Feed(&rsi);  // selected last on the shared engine
    EXPECT_TRUE(kdj.GridLevels().empty());
}

TEST_F(PaneTest, CoordinateHelpersOverTheShownBars) {
    bars = {Bar(20240101, 10, 12, 9, 11), Bar(20240102, 11, 13, 10, 12), Bar(20240104, 12, 15, 11, 14)};
    CTechAnalysisKLine pane;
    Feed(&pane, 1);  // bars 1 and 2 shown
    EXPECT_EQ(pane.XToTime(pane.m_valueRect.left), 20240102);
    EXPECT_EQ(pane.XToTime(pane.m_valueRect.right + 100), 20240104);  // right of the last bar
    EXPECT_EQ(pane.XToTime(pane.m_valueRect.left - 30), -1);
    EXPECT_EQ(pane.TimeToX(20240101), -1);
    // No bar has this date, so the next one, 20240104, stands in: its x is 13, and the result is
    // 16.
    EXPECT_EQ(pane.TimeToX(20240103), xs[1] + 3);
    POINT hi = {-5, -5}, lo = {-5, -5};
    // With no bar in the span the call returns 0 and leaves both points as the caller set them.
    EXPECT_EQ(pane.HighLowPointsBetween(20230101, 20231231, &hi, &lo), 0);
    EXPECT_EQ(hi.x, -5);
    // The span covers all three bars, but only shown ones count: the low is 10 from bar 1, not 9
    // from the hidden bar 0.
    EXPECT_EQ(pane.HighLowPointsBetween(20240101, 20240105, &hi, &lo), 1);
    EXPECT_EQ(hi.y, pane.YFromValue(15));
    EXPECT_EQ(lo.y, pane.YFromValue(10));
    std::vector<POINT> closes;
    pane.ClosePointsBetween(20240102, 20240104, &closes);
    EXPECT_EQ(closes.size(), 2u);
}

// The first bar closes above its open and is drawn as an outline; the second closes below and is
// filled. The white level line sits at the last close, 100.
TEST_F(PaneTest, CandlesLastPriceAndTitle) {
    bars = {Bar(1, 100, 130, 90, 120), Bar(2, 120, 125, 95, 100)};
    CTechAnalysisKLine pane;
    Feed(&pane, 0, 0);
    pane.SetCaption("AU9999 gold(day)", 101);
    CRecordingChartCanvas dc;
    ASSERT_EQ(pane.Draw(&dc), 1);
    bool rising = false, falling = false, white = false;
    for (auto& r : dc.rects)
        if (r.pen == CFakeChartContext::Colour(2) && r.nullBrush) rising = true;
    for (auto& f : dc.fills)
        if (f.colour == CFakeChartContext::Colour(24)) falling = true;
    for (auto& l : dc.lines)
        if (l.colour == RGB(255, 255, 255) && l.y1 == l.y2 && l.y1 == pane.YFromValue(100)) white = true;
    EXPECT_TRUE(rising);
    EXPECT_TRUE(falling);
    EXPECT_TRUE(white);
    EXPECT_NE(dc.FindText("AU9999 gold(day)"), nullptr);
    EXPECT_NE(dc.FindText("100"), nullptr);  // the last price's box
}

TEST_F(PaneTest, FormulaTitleListsValuesAndVolumeItselfIsNotListed) {
    bars = Walk(50);
    CTechAnalysisSelf vol("VOL");
    Feed(&vol);
    vol.SetCursorIndex(49);
    CRecordingChartCanvas dc;
    dc.charWidth = 2;
    vol.Draw(&dc);
    bool listed = false;
    for (auto& t : dc.texts) {
        // Searching backwards from position 0 can match only at the start of the text, so this is
        // a prefix test.
        EXPECT_NE(t.text.rfind("VOLUME=", 0), 0u);
        if (t.text.rfind("MAVOL1=", 0) == 0) listed = true;
    }
    EXPECT_TRUE(listed);
}

// ---- built-in lines

class BuiltInLineTest : public PaneTest {
protected:
    void SetUp() override {
        PaneTest::SetUp();
        // Twenty identical bars, one per day up to 20240120, all shown. Lines in the tests below
        // need dates within these days and prices from 0 to 300 to be inside the pane.
        for (int i = 0; i < 20; ++i) bars.push_back(Bar(20240101 + i, 100, 300, 0, 200));
        Feed(&pane, 0, 0);
    }
    // Sets just the two end points. A caller passing the result straight to DrawBuiltInLine also
    // sets pane and clip first; lines put in m_lines are drawn without that.
    CGraphoro Line(int type, uint32_t t1, float v1, uint32_t t2, float v2) {
        CGraphoro g;
        g.type = type;
        g.p1 = {t1, v1};
        g.p2 = {t2, v2};
        g.colour = RGB(1, 2, 3);
        return g;
    }
    CTechAnalysisKLine pane;
    CRecordingChartCanvas dc;
};

TEST_F(BuiltInLineTest, SegmentFollowsThePaneAndNeedsBothEndsInside) {
    pane.m_lines.push_back(Line(CGraphoro::kSegment, 20240102, 100, 20240105, 200));
    // Set by hand because DrawBuiltInLines is called here without going through Draw.
    pane.m_dc = &dc;
    pane.DrawBuiltInLines();
    ASSERT_EQ(dc.lines.size(), 1u);
    EXPECT_EQ(dc.lines[0].x1, pane.TimeToX(20240102));
    EXPECT_EQ(dc.lines[0].y2, pane.YFromValue(200));
    dc.Clear();
    pane.m_lines[0].p2.time = 20250101;  // past the last bar
    pane.DrawBuiltInLines();
    EXPECT_TRUE(dc.lines.empty());
    // Both ends on one point: neither the line nor, though it is selected, any rectangle is drawn.
    pane.m_lines[0] = Line(CGraphoro::kSegment, 20240102, 100, 20240102, 100);
    pane.m_lines[0].selected = 1;
    pane.DrawBuiltInLines();
    EXPECT_TRUE(dc.lines.empty());
    EXPECT_TRUE(dc.rects.empty());
}

TEST_F(BuiltInLineTest, GoldenSectionLevels) {
    CGraphoro g = Line(CGraphoro::kGolden, 20240102, 0, 20240105, 0);
    g.pane = &pane;
    g.clip = pane.m_valueRect;
    // Pixel rows 100 and 200 through their values.
    g.p1.value = pane.ValueFromY(100) + 0.0001f;
    g.p2.value = pane.ValueFromY(200) + 0.0001f;
    // The expected levels hold only for exactly these rows. The small amount added to each value
    // keeps it from landing on the neighbouring row when converted back.
    ASSERT_EQ(pane.YFromValue(g.p1.value), 100);
    ASSERT_EQ(pane.YFromValue(g.p2.value), 200);
    DrawBuiltInLine(&dc, g);
    std::vector<int> dotted;
    for (auto& l : dc.lines)
        if (l.style == kPenDot) dotted.push_back(l.y1);
    // The rows are 100 apart: 161 is 61 below the first, 139 is 61 above the second and 150 is
    // halfway. The order is that of drawing, so reordering the levels would fail here.
    EXPECT_EQ(dotted, (std::vector<int>{161, 139, 150}));
}

TEST_F(BuiltInLineTest, ClipAndChannelGeometry) {
    const RECT clip = MakeRectOf(0, 0, 100, 100);
    POINT a, b;
    // The points only give the direction: the line through them is extended both ways until it
    // meets the rectangle's edges. A vertical line, which has no slope, must work too.
    EXPECT_TRUE(ClipLine(clip, POINT{10, 10}, POINT{20, 20}, &a, &b));
    EXPECT_EQ(a.x, 0); EXPECT_EQ(a.y, 0);
    EXPECT_EQ(b.x, 100); EXPECT_EQ(b.y, 100);
    EXPECT_TRUE(ClipLine(clip, POINT{30, 10}, POINT{30, 60}, &a, &b));
    EXPECT_EQ(a.y, 0); EXPECT_EQ(b.y, 100);
    EXPECT_FALSE(ClipLine(MakeRectOf(0, 0, 0, 0), POINT{1, 1}, POINT{2, 3}, &a, &b));
    // Positive when the third point lies above the line and negative below: row 20 against row 50
    // gives 30, row 80 gives -30.
    EXPECT_NEAR(ChannelDistance(POINT{0, 50}, POINT{100, 50}, POINT{50, 20}), 30, 1);
    EXPECT_NEAR(ChannelDistance(POINT{0, 50}, POINT{100, 50}, POINT{50, 80}), -30, 1);
    // Both points on one pixel: nothing drawn, nothing divided by zero.
    CGraphoro g = Line(CGraphoro::kChannel, 20240102, 150, 20240102, 150.0001f);
    g.pane = &pane;
    g.clip = pane.m_valueRect;
    DrawBuiltInLine(&dc, g);
    EXPECT_TRUE(dc.lines.empty());
}

TEST_F(BuiltInLineTest, ChannelSetsItsThirdPointFromTheParallel) {
    CGraphoro g = Line(CGraphoro::kChannel, 20240103, 120, 20240110, 220);
    g.pane = &pane;
    g.clip = pane.m_valueRect;
    DrawBuiltInLine(&dc, g);
    // Drawing writes the third point into the object passed in, so g is changed by the call.
    EXPECT_TRUE(g.p3.IsSet());
    EXPECT_GE(dc.lines.size(), 2u);
}

// ---- tab strip

TEST(TypeTabs, ClicksSelectionAndMarkerText) {
    CFakeChartContext ctx;
    CTypeCtlPic tabs;
    tabs.SetRect(0, 100, 60, 116);
    // An empty name returns 0 and adds no tab, so AB is m_tabs[0] and CD is m_tabs[1].
    EXPECT_EQ(tabs.AddItem("", true), 0);
    tabs.AddItem("AB", true);
    tabs.AddItem((std::string("CD") + kTabMarker).c_str(), false);
    tabs.AddItem("EFGHIJKLMNOP", false);
    CRecordingChartCanvas dc;
    // Drawing must come before the clicks, as it measures the tab rectangles that they are tested
    // against.
    tabs.Draw(&dc);
    EXPECT_NE(dc.FindText("AB"), nullptr);
    EXPECT_EQ(dc.FindText("EFGHIJKLMNOP"), nullptr);  // does not fit: measured, not drawn
    EXPECT_GT(tabs.m_tabs[2].rect.right, 60);
    // A click beyond the tabs returns 0 and keeps the current selection.
    EXPECT_EQ(tabs.OnClick(200, 108), 0);
    EXPECT_EQ(tabs.GetSel(), 0);
    EXPECT_EQ(tabs.OnClick(tabs.m_tabs[1].rect.left + 2, 108), 1);
    EXPECT_EQ(tabs.GetSel(), 1);
    EXPECT_EQ(tabs.m_tabs[0].selected, 0);
    // The marker added to the name is not part of the text returned. Just inside the rectangle's
    // right edge no text is found, so the area that answers is narrower than the rectangle.
    EXPECT_EQ(tabs.GetSelTextAt(tabs.m_tabs[1].rect.left + 1), "CD");
    EXPECT_EQ(tabs.GetSelTextAt(tabs.m_tabs[1].rect.right - 1), "");
    tabs.ClearSel();
    EXPECT_EQ(tabs.GetSel(), CTypeCtlPic::kNone);
    EXPECT_EQ(tabs.GetSelTextAt(0), "");
}

TEST(TypeTabs, SelectedTabIsFilledWithTheSelectionColour) {
    CFakeChartContext ctx;
    CTypeCtlPic tabs;
    tabs.SetRect(0, 0, 300, 16);
    tabs.AddItem("A", false);
    tabs.AddItem("B", true);
    CRecordingChartCanvas dc;
    tabs.Draw(&dc);
    // One shape per tab, in the order added, so index 1 is the selected B.
    ASSERT_EQ(dc.shapes.size(), 2u);
    EXPECT_EQ(dc.shapes[1].brush, CFakeChartContext::Colour(29));
    EXPECT_EQ(dc.shapes[0].points.size(), 6u);  // the tab left of the selected one
}

}  // namespace
