// Time-share grids, labels, point layout, minute lookup and read-out.
#include <cmath>

#include "spotchart_fixture.h"
#include "spotcharttimeshare.h"

namespace {

// Both conditions together give a bool that adds 1 or 0 to the count.
int Count(const CChartDrawList& list, int kind, uint32_t colour) {
    int n = 0;
    for (const SChartShape& s : list.shapes) n += s.kind == kind && s.colour == colour;
    return n;
}

// Texts come back in drawing order, so a test can rely on the first and last entries as well as on
// the whole list.
std::vector<CString> TextsOf(const CChartDrawList& list, uint32_t colour, int align) {
    std::vector<CString> texts;
    for (const SChartShape& s : list.shapes)
        if (s.kind == SHAPE_TEXT && s.colour == colour && s.align == align) texts.push_back(s.text);
    return texts;
}

class TimeShareTest : public SpotChartTest {
protected:
    // Writes the scale straight into the store, bypassing the computation, so pixel positions can
    // be worked out by hand. The volume minimum is fixed at 0.
    void Scale(float max, float min, float reference, float volumeMax = 100) {
        chart.m_data.tsScale = {max, min, reference, volumeMax, 0};
    }
    // Keys are plain decimal times a minute apart from 09:01, with prices 100, 101, 102 and
    // volumes 0, 10, 20. Adding 100 does not carry into the hour, so count must stay at 59 or
    // below.
    void AddMinutes(int count) {
        for (int i = 0; i < count; ++i) {
            SMinutePoint& p = chart.m_data.minutes[20240301090100 + i * 100];
            p.date = 20240301;
            p.time = 20240301090100 + i * 100;
            p.price = 100 + i;
            p.average = 100;
            p.volume = 10 * i;
            p.reference = 100;
        }
    }
};

}  // namespace

// Labels leave out the first opening and the last close, and the break between two sessions shares
// one label. Their number is the trading minutes over 30, less one: 240 gives 7 and 90 gives 2.
TEST_F(TimeShareTest, HalfHourLabelsJoinTheSessions) {
    EXPECT_TRUE(TimeShareHalfHourLabels(chart.m_data.symbol, 240).empty());  // no symbol yet
    Open("AG");
    const std::vector<CString> two = {"09:30", "10:00", "10:30", "11:00", "11:30/13:30", "14:00", "14:30"};
    EXPECT_EQ(TimeShareHalfHourLabels(chart.m_data.symbol, 240), two);
    Open("CU");
    const std::vector<CString> one = {"14:00", "14:30"};
    EXPECT_EQ(TimeShareHalfHourLabels(chart.m_data.symbol, 90), one);
    // A session starting off the half hour: its first label is the next half hour.
    SCatalogItem item = MakeItem("X", "X", 1, 2, 0, 1, {{91500, 101500}, {103000, 113000}});
    // 120 minutes give three labels, so 10:00 does not appear; the middle one is the break, after
    // 60 traded minutes.
    const std::vector<CString> odd = {"09:30", "10:15/10:30", "11:00"};
    EXPECT_EQ(TimeShareHalfHourLabels(item, 120), odd);
}

TEST_F(TimeShareTest, PriceGridIsCentredOnTheReference) {
    Open("AG");
    Scale(110, 90, 100);
    CChartDrawList out;
    const CRect grid = DrawTimeSharePriceGrid(out, chart, false, CRect(0, 0, 680, 300));
    // The margins are 80 left, 60 right and 20 at top and bottom, which leaves a grid 260 pixels
    // high.
    EXPECT_EQ(grid, CRect(80, 20, 620, 280));
    const auto values = TextsOf(out, CHART_RED, TEXT_FAR);
    // Six values above the reference share the upper 130 pixels, about 21.7 a step, which is just
    // over the 20-pixel limit tested below.
    ASSERT_EQ(values.size(), 6u);
    EXPECT_EQ(values[0], "110.00");
    EXPECT_EQ(TextsOf(out, CHART_RED, TEXT_NEAR)[0], "10.00%");
    EXPECT_EQ(TextsOf(out, CHART_GREEN, TEXT_NEAR).back(), "-10.00%");
    EXPECT_EQ(TextsOf(out, CHART_WHITE, TEXT_NEAR), std::vector<CString>{"0.00%"});
    // One dashed line for each of the seven half-hour labels of AG.
    EXPECT_EQ(Count(out, SHAPE_DASHED_LINE, CHART_RED), 7);
    bool reference = false;
    // The reference line is known by its double pen width and lies at (20 + 280) / 2 = 150, across
    // the full grid.
    for (const SChartShape& s : out.shapes) reference |= s.penWidth == 2 && s.y == 150 && s.x == 80 && s.x2 == 620;
    EXPECT_TRUE(reference);

    // Steps under 20 pixels: seven lines.
    CChartDrawList low;
    // The grid is 160 pixels high here. Twelve steps would be about 13 pixels each, so only three
    // values remain on either side of the reference.
    const CRect lowGrid = DrawTimeSharePriceGrid(low, chart, false, CRect(0, 0, 680, 200));
    EXPECT_EQ(TextsOf(low, CHART_RED, TEXT_FAR).size() + TextsOf(low, CHART_GREEN, TEXT_FAR).size(), 6u);
    EXPECT_EQ(lowGrid.bottom, 180);
    // The small chart: 40/15/5/5 margins, no percent column.
    CChartDrawList small;
    EXPECT_EQ(DrawTimeSharePriceGrid(small, chart, true, CRect(500, 300, 745, 500)), CRect(540, 315, 740, 495));
    EXPECT_TRUE(TextsOf(small, CHART_RED, TEXT_NEAR).empty());
}

// A zero reference would divide the percent labels by zero, and an equal maximum and minimum would
// do the same to the positions.
TEST_F(TimeShareTest, DegenerateScalesDrawWithoutDividingByZero) {
    CChartDrawList out;
    Scale(10, -10, 0);  // no reference: no percent labels
    DrawTimeSharePriceGrid(out, chart, false, CRect(0, 0, 680, 300));
    for (const SChartShape& s : out.shapes) EXPECT_EQ(s.text.Find('%'), -1) << s.text;
    Scale(1.5f, 1.5f, 1.5f);  // flat: widened
    CChartDrawList flat;
    const CRect grid = DrawTimeSharePriceGrid(flat, chart, false, CRect(0, 0, 680, 300));
    EXPECT_GT(grid.bottom, grid.top);
    for (const SChartShape& s : flat.shapes) {
        EXPECT_EQ(s.text.Find("nan"), -1);
        EXPECT_EQ(s.text.Find("inf"), -1);
    }
    // At 100 pixels wide the margins cross: the right edge is 100 - 60 = 40, left of 80. The
    // rectangle is returned that way, so callers must expect a negative width.
    EXPECT_EQ(DrawTimeSharePriceGrid(flat, chart, false, CRect(0, 0, 100, 300)), CRect(80, 20, 40, 280));
}

TEST_F(TimeShareTest, VolumeGridLabelsTheTradingTimes) {
    Open("AG");
    Scale(110, 90, 100, 400);
    CChartDrawList out;
    // The bottom margin is 25 rather than 20: 445 - 25 = 420.
    const CRect grid = DrawTimeShareVolumeGrid(out, chart, false, CRect(0, 280, 680, 445));
    EXPECT_EQ(grid, CRect(80, 300, 620, 420));
    const auto labels = TextsOf(out, CHART_TS_YELLOW, TEXT_CENTRE);
    // The two edge labels are drawn before the half hours, so the last close comes second in the
    // list.
    const std::vector<CString> expected = {"09:00", "15:00", "09:30", "10:00", "10:30",
                                           "11:00", "11:30/13:30", "14:00", "14:30"};
    EXPECT_EQ(labels, expected);
    EXPECT_EQ(TextsOf(out, CHART_TS_YELLOW, TEXT_FAR),
              (std::vector<CString>{"400.00", "300.00", "200.00", "100.00", "0.00"}));
    EXPECT_EQ(Count(out, SHAPE_DASHED_LINE, CHART_RED), 7);
    EXPECT_EQ(Count(out, SHAPE_LINE, CHART_GREEN), 1);

    // Before a symbol: empty edge labels, no half-hour lines.
    chart.m_data.ClearSymbol();
    CChartDrawList none;
    DrawTimeShareVolumeGrid(none, chart, false, CRect(0, 280, 680, 445));
    EXPECT_EQ(TextsOf(none, CHART_TS_YELLOW, TEXT_CENTRE), (std::vector<CString>{"", ""}));
    EXPECT_EQ(Count(none, SHAPE_DASHED_LINE, CHART_RED), 0);
}

// A minute is 540 / 240 = 2.25 pixels wide. Price 100 on a scale of 110 to 90 lies 10 * 260 / 20 =
// 130 below the top, and volume 10 of 40 rises 30 of the 120 pixels. An average of 200 is held one
// pixel inside the top, at 21.
TEST_F(TimeShareTest, PointsAndLinesFollowTheScales) {
    Open("AG");  // 240 minutes
    AddMinutes(3);
    chart.m_data.minutes.begin()->second.average = 200;  // far above: kept inside the grid
    Scale(110, 90, 100, 40);
    const CRect price(80, 20, 620, 280);
    LayoutTimeSharePoints(chart, price, 300, 420);
    auto it = chart.m_data.minutes.begin();
    EXPECT_FLOAT_EQ(it->second.x, 80);
    EXPECT_FLOAT_EQ(it->second.priceY, 20 + 10.0f * 260 / 20);
    EXPECT_FLOAT_EQ(it->second.averageY, 21);
    EXPECT_FLOAT_EQ(it->second.volumeY, 420);
    ++it;
    EXPECT_FLOAT_EQ(it->second.x, 80 + 2.25f);
    EXPECT_FLOAT_EQ(it->second.volumeY, 420 - 120.0f / 40 * 10);
    CChartDrawList out;
    DrawTimeShareLines(out, chart, 420);
    // Three points are joined by two white price lines. Yellow adds one volume line per minute,
    // even for volume 0, to the two joins of the average.
    EXPECT_EQ(Count(out, SHAPE_LINE, CHART_WHITE), 2);
    EXPECT_EQ(Count(out, SHAPE_LINE, CHART_TS_YELLOW), 3 + 2);
}

// Zero trading minutes would leave no width to divide the grid by, so the points keep x 0 and
// nothing is drawn.
TEST_F(TimeShareTest, MinutesOfASymbolWithoutSessionsAreNotLaidOut) {
    chart.m_data.symbol.code = "ZZ";  // pushed minutes, no trading sessions
    AddMinutes(3);
    Scale(110, 90, 100);
    LayoutTimeSharePoints(chart, CRect(80, 20, 620, 280), 300, 420);
    for (const auto& m : chart.m_data.minutes) EXPECT_FLOAT_EQ(m.second.x, 0);
    CChartDrawList lines;
    DrawTimeShareLines(lines, chart, 420);
    EXPECT_TRUE(lines.shapes.empty());
    // The rectangle is set so that x 100 falls inside it; the empty result then comes from the
    // missing sessions, not from a miss.
    chart.m_data.tsVolumeRect = CRect(80, 300, 620, 420);
    EXPECT_EQ(MinuteAtX(chart, 100).date, 0u);
}

TEST_F(TimeShareTest, MinuteAtXAndTheReadout) {
    Open("AG");
    AddMinutes(3);
    SSpotChartData& d = chart.m_data;
    d.tsPriceRect = CRect(80, 20, 620, 280);
    d.tsVolumeRect = CRect(80, 300, 620, 420);
    d.tsScaleRect = CRect(5, 20, 79, 445);
    struct {
        int x;
        int64_t time;
    } const cases[] = {{80, 20240301090100}, {84, 20240301090200}, {86, 20240301090300}, {87, 0}, {79, 0}, {621, 0}};
    // The offset from 80 is divided by 2.25 and cut down: 84 gives 1.78, minute index 1, and 86
    // gives 2.67, index 2. 87 gives index 3, which is not held, and 79 and 621 lie outside the
    // grid. No layout has run yet, so the lookup does not need the points' x.
    for (const auto& c : cases) EXPECT_EQ(MinuteAtX(chart, c.x).time, c.time) << c.x;

    Scale(110, 90, 100, 40);
    LayoutTimeSharePoints(chart, d.tsPriceRect, 300, 420);
    CChartDrawList off;
    DrawTimeShareReadout(off, chart, false, POINT{84, 100});
    EXPECT_TRUE(off.shapes.empty());
    CChartDrawList outside;
    DrawTimeShareReadout(outside, chart, true, POINT{84, 290});  // between the panes
    EXPECT_TRUE(outside.shapes.empty());
    CChartDrawList on;
    DrawTimeShareReadout(on, chart, true, POINT{84, 100});
    ASSERT_GE(on.shapes.size(), 3u);
    // The mouse is at 84 but the vertical line stands at the second minute's own x, 82.25.
    EXPECT_FLOAT_EQ(on.shapes[0].x, 80 + 2.25f);  // snapped to the minute
    EXPECT_FLOAT_EQ(on.shapes[2].y, 100);         // the horizontal line follows the mouse
    EXPECT_FLOAT_EQ(on.shapes[2].x, 620);
    EXPECT_EQ(Count(on, SHAPE_RECT, CHART_FRAME_GREY), 1);
    EXPECT_FLOAT_EQ(on.shapes[4].h, 180);

    // The first price equals its reference, so its change is white and zero; the second, 101
    // against 100, is red. The 2 passed in sets the price's decimals, while row 5 shows three.
    const auto rows = TimeShareDataWindowRows(d.minutes.begin()->second, 2);
    ASSERT_EQ(rows.size(), 12u);
    EXPECT_EQ(rows[0].value, "09:01");
    EXPECT_EQ(rows[1].value, "2024/03/01 09:01");
    EXPECT_EQ(rows[3].value, "100.00");
    EXPECT_EQ(rows[3].colour, CHART_WHITE);
    EXPECT_EQ(rows[4].label, "涨跌");
    EXPECT_EQ(rows[5].value, "0.000");
    EXPECT_EQ(rows[5].colour, CHART_WHITE);
    const auto up = TimeShareDataWindowRows(std::next(d.minutes.begin())->second, 2);
    EXPECT_EQ(up[5].value, "1.000");
    EXPECT_EQ(up[5].colour, CHART_RED);
    EXPECT_EQ(up[9].value, "10.00");
    EXPECT_EQ(up[10].label, "库存量");
}
