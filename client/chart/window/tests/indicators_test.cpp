// The indicator panes computed through Formula with the shipped MA, VOL and MACD.
#include <cmath>

#include "spotchart_fixture.h"
#ifndef _WIN32
#include "formula_store.h"
#endif

namespace {
// Puts pane names and bars straight into the chart's data, so a test only calls CalcIndicatorPanes
// and reads the lineValues of the bars back.
class Indicators : public SpotChartTest {
protected:
    static void SetUpTestSuite() { UseShippedFormulas(); }
    // All three names are needed: with fewer, CalcIndicatorPanes leaves the bars without values.
    void SetUp() override { chart.m_data.paneNames = {"MA", "VOL", "MACD"}; }
    // Bars a minute apart with a rising close; volume in lots.
    void AddBars(int count, float volume = 10) {
        for (int i = 0; i < count; ++i) {
            SKLineBar bar;
            // Thirty bars fill minutes 30 to 59, then the hour digits step: bar 29 is 09:59 and
            // bar 30 is 10:30. For large counts the carry runs into the day digits, but the keys
            // stay unique and ascending.
            bar.time = 20101231093000 + 100 * (i % 30) + 10000 * (i / 30);
            bar.open = bar.low = 10.0f + 0.01f * i;
            bar.close = bar.high = bar.open + 0.5f;
            bar.volume = volume;
            chart.m_data.bars[bar.time] = bar;
        }
    }
    const std::vector<float>& Values(int64_t key, const char* pane) {
        // at() throws for a missing bar or pane, so a wrong key fails the test instead of adding
        // an empty entry.
        return chart.m_data.bars.at(key).lineValues.at(pane);
    }
};
}  // namespace

TEST(HistoryUnit, TimeKeyDropsYearAndSecondsAndVolumesAreCut) {
    SKLineBar bar;
    bar.time = 20101231093000;
    bar.volume = 1234.6f;
    bar.amount = 5e12f;
    bar.close = 2.5f;
    const SHistoryUnit unit = CSpotChartModel::MakeHistoryUnit(bar);
    // 2010 and the seconds 00 are cut from 20101231093000, which leaves 1231 and 0930.
    EXPECT_EQ(unit.time, 12310930u);
    EXPECT_EQ(unit.volume, 1234u);
    EXPECT_EQ(unit.amount, 4294967295u);  // saturated
    EXPECT_EQ(unit.close, 2.5f);
    // A negative amount is cut to 0, not wrapped to a huge unsigned number.
    bar.amount = -3;
    EXPECT_EQ(CSpotChartModel::MakeHistoryUnit(bar).amount, 0u);
}

TEST_F(Indicators, ThreePanesGetTitlesStylesNamesAndValues) {
    AddBars(30);
    chart.CalcIndicatorPanes();
    EXPECT_EQ(chart.m_data.Pane("MA").title, "MA[5,10,20,60]");
    EXPECT_EQ(chart.m_data.Pane("VOL").title, "VOL[5,10]");
    const SIndicatorPane& macd = chart.m_data.Pane("MACD");
    EXPECT_EQ(macd.title, "MACD[12,26,9]");
    EXPECT_EQ(macd.lineCount, 3);
    EXPECT_EQ(macd.paramCount, 3);
    EXPECT_EQ(macd.params[1], 26);
    EXPECT_EQ(macd.lineStyles[2], 1);
    EXPECT_EQ(chart.m_data.Pane("VOL").lineStyles[0], 4);
    EXPECT_EQ(chart.m_data.Pane("MA").lineStyles[0], 0);
    EXPECT_STRCASEEQ(chart.m_data.Pane("MA").lineNames[3], "MA4");

    const int64_t last = chart.m_data.bars.rbegin()->first;
    const std::vector<float>& ma = Values(last, "MA");
    // The vector has five slots although the MA title lists four periods.
    ASSERT_EQ(ma.size(), 5u);
    // MA5 of the last five closes 10.75 .. 10.79
    EXPECT_NEAR(ma[0], 10.77f, 1e-4);
    EXPECT_EQ(ma[3], kNoLineValue);  // 60 bars are not there yet
    EXPECT_FLOAT_EQ(Values(last, "VOL")[0], 10.0f);
    EXPECT_EQ(Values(chart.m_data.bars.begin()->first, "MA")[0], kNoLineValue);
}

TEST_F(Indicators, LargeValuesDivideEveryLineOfTheirPane) {
    AddBars(12, 2000000.0f);
    chart.CalcIndicatorPanes();
    const int64_t last = chart.m_data.bars.rbegin()->first;
    // 2000000 comes back as 200, so this pane is divided by 10000.
    EXPECT_FLOAT_EQ(Values(last, "VOL")[0], 200.0f);
    EXPECT_FLOAT_EQ(Values(last, "VOL")[1], 200.0f);
    EXPECT_NEAR(Values(last, "MA")[0], 10.59f, 1e-4);  // prices unscaled
}

TEST_F(Indicators, FailingFormulaKeepsTheBareNameAndLeavesTheOthers) {
    AddBars(10);
    chart.m_data.paneNames[1] = "NOSUCH";
    // Set beforehand so that the check below can tell a count left alone from one reset to 0.
    chart.m_data.Pane("NOSUCH").lineCount = 2;
    chart.CalcIndicatorPanes();
    EXPECT_EQ(chart.m_data.Pane("NOSUCH").title, "NOSUCH");
    EXPECT_EQ(chart.m_data.Pane("NOSUCH").lineCount, 2);
    const SKLineBar& bar = chart.m_data.bars.rbegin()->second;
    EXPECT_EQ(bar.lineValues.count("NOSUCH"), 0u);
    // MACD comes after the failing pane, so its values show that the calculation went on.
    EXPECT_EQ(bar.lineValues.count("MACD"), 1u);
}

TEST_F(Indicators, WithoutThreePaneNamesNothingIsCalculated) {
    AddBars(10);
    // This call fills the bars, so the empty maps at the end show that the second call also drops
    // earlier values.
    chart.CalcIndicatorPanes();
    chart.m_data.paneNames.pop_back();
    chart.CalcIndicatorPanes();
    for (const auto& e : chart.m_data.bars) EXPECT_TRUE(e.second.lineValues.empty());
}

TEST_F(Indicators, OnlyTheNewestBarsFormulaCanCountGetValues) {
    AddBars(32800);
    chart.CalcIndicatorPanes();
    auto it = chart.m_data.bars.begin();
    // 32800 bars less the oldest 33 leave 32767 that get values.
    for (int i = 0; i < 33; ++i, ++it) ASSERT_TRUE(it->second.lineValues.empty()) << i;
    ASSERT_EQ(it->second.lineValues.count("MA"), 1u);
    EXPECT_EQ(it->second.lineValues.at("MA")[0], kNoLineValue);  // the window's first bar
    EXPECT_NE(chart.m_data.bars.rbegin()->second.lineValues.at("MA")[0], kNoLineValue);
}

#ifndef _WIN32
TEST_F(Indicators, MoreThanFiveLinesEndTheCalculation) {
    auto f = std::make_unique<SFormulaRec>();
    f->kind = 0;
    SetFormulaField(f->name, "SIX");
    // Six output lines, one more than a pane can take.
    f->textA = "A:C;B:C;D:C;E:C;F:C;G:C;";
    TheFormulaStore().Formulas(0).push_back(std::move(f));
    AddBars(10);
    // SIX stands in the middle, so MA shows what was done before the stop and MACD what was not
    // reached.
    chart.m_data.paneNames = {"MA", "SIX", "MACD"};
    chart.CalcIndicatorPanes();
    // The store is shared with the other tests, so the extra formula is taken out before the
    // results are checked.
    TheFormulaStore().Formulas(0).pop_back();
    const SKLineBar& bar = chart.m_data.bars.rbegin()->second;
    EXPECT_EQ(bar.lineValues.count("MA"), 1u);
    EXPECT_EQ(bar.lineValues.count("SIX"), 0u);
    EXPECT_EQ(bar.lineValues.count("MACD"), 0u);
    EXPECT_EQ(chart.m_data.Pane("SIX").title, "SIX");
    EXPECT_TRUE(chart.m_data.Pane("MACD").title.IsEmpty());
}
#endif
