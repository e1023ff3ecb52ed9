// K-line layout, lookups, pane contents and read-out.
#include <algorithm>

#include "spotchart_fixture.h"
#include "spotchartinteraction.h"
#include "spotchartkline.h"

namespace {

// Minute bars from 09:00 on 2024-03-01.
int64_t BarKey(int i) { return 20240301000000 + (9 + i / 60) * 10000 + (i % 60) * 100; }

// Base for the tests that need an open chart. The constructor opens AG and names the panes, and
// bars are then written straight into chart.m_data, so the layout and drawing functions run on
// known data. No bar exists until a test calls AddBars or AddBar.
class KLineTest : public SpotChartTest {
protected:
    KLineTest() {
        Open("AG");
        // The position in this list is the pane index that SetPaneRect takes later: 0 is MA, 1 is
        // VOL and 2 is MACD. The same names are the keys of d.panes and of a bar's lineValues.
        chart.m_data.paneNames = {"MA", "VOL", "MACD"};
    }
    // Values rise by 1 with the index, so an expected extreme can be worked out from a bar's
    // number: bar 49 has high 150, low 148 and volume 59. Open equals close, so these candles are
    // flat. A second call with a larger count rewrites the earlier bars with the same values and
    // appends the rest.
    void AddBars(int count) {
        for (int i = 0; i < count; ++i) {
            SKLineBar& b = chart.m_data.bars[BarKey(i)];
            b.time = BarKey(i);
            b.open = b.close = 100 + i;
            b.high = 101 + i;
            b.low = 99 + i;
            b.volume = 10 + i;
        }
    }
    void AddBar(int i, float open, float close, float high, float low, float volume) {
        SKLineBar& b = chart.m_data.bars[BarKey(i)];
        b.time = BarKey(i);
        b.open = open, b.close = close, b.high = high, b.low = low, b.volume = volume;
    }
    // Alias for the chart's data. The base class builds chart first, so the reference is already
    // bound when the constructor bodies run.
    SSpotChartData& d = chart.m_data;
};

// Keeps the drawing order, which the tests rely on when they index the result. The pointers lead
// into list.shapes, so the list must outlive them and must not grow meanwhile.
std::vector<const SChartShape*> Find(const CChartDrawList& list, int kind, uint32_t colour) {
    std::vector<const SChartShape*> found;
    for (const SChartShape& s : list.shapes)
        if (s.kind == kind && s.colour == colour) found.push_back(&s);
    return found;
}

// The comparison is exact, so a trailing blank in a read-out text has to be part of the argument.
std::vector<const SChartShape*> Texts(const CChartDrawList& list, const char* text) {
    std::vector<const SChartShape*> found;
    for (const SChartShape& s : list.shapes)
        if (s.kind == SHAPE_TEXT && s.text == text) found.push_back(&s);
    return found;
}

// Text measurer handed to the read-out: 6 pixels per character whatever the second argument is, so
// expected positions don't depend on installed fonts.
int Width(const CString& text, int) { return text.GetLength() * 6; }

}  // namespace

// The function returns the candle width and may also change the bar width through its pointer: 90
// and 67 both come back as 65, while 66.9 stays. Pairs such as 67 and 66.9, 11 and 10.9 or 3 and
// 2.9 pin the limits from both sides. The result doesn't rise steadily: 10.9 gives 4 but 8 gives
// 5.
TEST(KLineGeometry, CandleWidthFollowsTheBarWidth) {
    struct {
        float barWidth;
        int candle;
        float after;
    } const cases[] = {{90, 61, 65},  {67, 61, 65},  {66.9f, 51, 66.9f}, {30, 23, 30}, {21, 16, 21}, {20, 15, 20},
                       {18, 15, 18},  {17, 13, 17},  {15, 13, 15},       {14, 11, 14}, {13, 11, 13}, {12, 9, 12},
                       {11, 9, 11},   {10.9f, 4, 10.9f}, {9, 4, 9},     {8, 5, 8},    {6, 5, 6},    {5, 3, 5},
                       {3, 3, 3},     {2.9f, 1, 2.9f},   {1, 1, 1}};
    for (const auto& c : cases) {
        // A copy, because the call writes to it and the messages below still need the input width.
        float w = c.barWidth;
        EXPECT_EQ(CandleWidthFor(&w), c.candle) << c.barWidth;
        EXPECT_FLOAT_EQ(w, c.after) << c.barWidth;
    }
}

// The pane runs from y 100 down to 200. 107.77 lies 77.7 pixels above the bottom, and the expected
// 123 is 200 - 77, so the fraction is cut from the height, not from y. With max equal to min there
// is no scale, and the top edge is returned.
TEST(KLineGeometry, ValueToYMapsMaxToTopAndClamps) {
    const CRect pane(0, 100, 50, 200);
    struct {
        double value, max, min;
        int y;
    } const cases[] = {{110, 110, 100, 100}, {100, 110, 100, 200}, {105, 110, 100, 150},   {107.77, 110, 100, 123},
                       {120, 110, 100, 100}, {90, 110, 100, 200},  {5, 7, 7, 100},         {kNoLineValue, 110, 100, 100},
                       {-kNoLineValue, 110, 100, 200}};
    for (const auto& c : cases) EXPECT_EQ(ValueToY(c.value, pane, c.max, c.min), c.y) << c.value;
}

// Three starting points are laid out over the same 50 bars: none chosen yet, one with enough bars
// after it, and one too near the end to fill the 20 slots.
TEST_F(KLineTest, LayoutShowsTheNewestBarsAndSnapsBackWhenScrolledPast) {
    AddBars(50);
    LayoutKLineBars(chart, 100, 0, 300, 0);  // 20 slots of 10 pixels
    ASSERT_EQ(d.visibleBars, 20);
    EXPECT_EQ(d.candleWidth, 4);
    EXPECT_EQ(d.firstBarTime, BarKey(30));
    ASSERT_GE(d.barSlotCapacity, 20);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(d.barSlots[i].x, 100 + 10 * i);
        EXPECT_EQ(d.barSlots[i].time, BarKey(30 + i));
    }
    EXPECT_EQ(d.barIndexByTime.size(), 20u);
    // The map leads from a time to its slot on screen, not to its place among the bars: bar 49
    // sits in slot 19.
    EXPECT_EQ(d.barIndexByTime[BarKey(49)], 19);
    // The price range is that of the visible bars only.
    EXPECT_FLOAT_EQ(d.panes["MA"].valueMax, 101 + 49);
    EXPECT_FLOAT_EQ(d.panes["MA"].valueMin, 99 + 30);
    EXPECT_FLOAT_EQ(d.panes["VOL"].valueMax, 10 + 49);

    // From bar 10 on there are 40 bars, enough for 20 slots, so the chosen start is kept.
    d.firstBarTime = BarKey(10);  // scrolled back: stays
    LayoutKLineBars(chart, 100, 0, 300, 0);
    EXPECT_EQ(d.firstBarTime, BarKey(10));
    EXPECT_EQ(d.barSlots[19].time, BarKey(29));
    d.firstBarTime = BarKey(45);  // past the newest 20: the newest bar goes back to the last slot
    LayoutKLineBars(chart, 100, 0, 300, 0);
    EXPECT_EQ(d.firstBarTime, BarKey(30));
    EXPECT_EQ(d.barSlots[19].time, BarKey(49));

    // Fractional bar widths place slots by truncation.
    d.barWidth = 7.5f;
    LayoutKLineBars(chart, 100, 0, 300, 0);
    // 200 / 7.5 is 26.67, and a slot that doesn't fit whole isn't counted.
    EXPECT_EQ(d.visibleBars, 26);
    // 3 * 7.5 is 22.5, cut to 22 and added to the left edge of 100.
    EXPECT_EQ(d.barSlots[3].x, 122);
}

// With fewer bars than slots the start goes back to the oldest bar, even though bar 3 was asked
// for, and the unused slots are marked by time 0.
TEST_F(KLineTest, FewBarsLeaveTrailingSlotsEmptyAndANarrowViewShowsNone) {
    AddBars(5);
    d.firstBarTime = BarKey(3);
    LayoutKLineBars(chart, 0, 0, 200, 0);
    EXPECT_EQ(d.firstBarTime, BarKey(0));
    EXPECT_EQ(d.barSlots[4].time, BarKey(4));
    for (int i = 5; i < 20; ++i) EXPECT_EQ(d.barSlots[i].time, 0) << i;
    EXPECT_EQ(d.barIndexByTime.size(), 5u);

    // Capacity and visibleBars are separate: the array may be longer than the visible part, so
    // loops have to stop at visibleBars.
    const int capacity = d.barSlotCapacity;
    LayoutKLineBars(chart, 0, 0, 100, 0);  // fewer slots: the array is kept
    EXPECT_EQ(d.barSlotCapacity, capacity);
    EXPECT_EQ(d.visibleBars, 10);

    // 9 pixels can't hold one bar of 10. The start time is cleared too, so no earlier position
    // survives.
    LayoutKLineBars(chart, 0, 0, 9, 0);
    EXPECT_EQ(d.visibleBars, 0);
    EXPECT_EQ(d.firstBarTime, 0);
}

TEST_F(KLineTest, BarAtXReadsTheSlotUnderTheBand) {
    AddBars(5);
    // BarAtX measures from this band, so its left edge must equal the left edge given to the
    // layout. With 103, x 139 is 36 pixels in and falls in slot 3.
    d.timeAxisBand = CRect(103, 400, 303, 418);
    LayoutKLineBars(chart, 103, 0, 303, 0);
    struct {
        int x;
        int index;
        int64_t time;
    } const cases[] = {{103, 0, BarKey(0)}, {139, 3, BarKey(3)}, {148, 4, BarKey(4)}, {153, 5, 0} /* empty slot */,
                       {303, -1, 0},        {102, -1, 0},        {304, -1, 0}};
    for (const auto& c : cases) {
        int index = -1;
        const SKLineBar bar = BarAtX(d, c.x, &index);
        EXPECT_EQ(bar.time, c.time) << c.x;
        // An expected index of -1 means that the index isn't checked for that row. Its time must
        // still be 0, the mark of no bar.
        if (c.index >= 0) {
            EXPECT_EQ(index, c.index) << c.x;
        }
    }
    int index = -1;
    // (303 - 103) / 10 would be slot 20, one more than the last, so the index is held at 19.
    BarAtX(d, 303, &index);  // far right reads the last slot, never past it
    EXPECT_EQ(index, d.visibleBars - 1);

    AddBars(40);
    // Zero is not the time of a bar, so the next layout starts afresh from the newest bars, 20 to
    // 39, and the last slot is filled.
    d.firstBarTime = 0;
    LayoutKLineBars(chart, 103, 0, 303, 0);
    EXPECT_EQ(BarAtX(d, 303, &index).time, BarKey(39));
}

// At either end a step returns the time it was given. So does a time that isn't held, as in the
// last row, instead of moving to a neighbour.
TEST_F(KLineTest, BarStepsStopAtTheEnds) {
    AddBars(3);
    struct {
        int64_t time, next, prev;
    } const cases[] = {{BarKey(0), BarKey(1), BarKey(0)},
                       {BarKey(1), BarKey(2), BarKey(0)},
                       {BarKey(2), BarKey(2), BarKey(1)},
                       {BarKey(1) + 1, BarKey(1) + 1, BarKey(1) + 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(NextBarTime(d.bars, c.time), c.next) << c.time;
        EXPECT_EQ(PrevBarTime(d.bars, c.time), c.prev) << c.time;
    }
}

// Four bars chosen so that each candle form occurs and both extremes are reached twice. Prices
// span 9 to 15 over a pane 200 pixels high, so price 12 lies exactly halfway, at y 120.
class KLinePanesTest : public KLineTest {
protected:
    KLinePanesTest() {
        AddBar(0, 10, 12, 15, 9, 100);  // rising; high and low are both the extremes
        AddBar(1, 12, 11, 13, 9, 50);   // falling; the same low
        AddBar(2, 11, 11, 12, 10, 80);  // unchanged
        AddBar(3, 11, 14, 15, 10, 60);  // the same high again
        SIndicatorPane& ma = d.panes["MA"];
        ma.lineCount = 1;
        ma.lineColours[0] = 0xFF123456u;
        ma.title = "MA[5]";
        ma.lineNames[0] = "MA5";
        SIndicatorPane& macd = d.panes["MACD"];
        macd.lineCount = 1;
        macd.lineStyles[0] = 1;
        d.panes["VOL"].lineCount = 2;
        d.panes["VOL"].lineNames[0] = "VOLUME";
        d.panes["VOL"].lineNames[1] = "MAVOL";
        // Bar 2 has no value in either row. Bar 3 has one again, and its stick is 0, the border
        // case between the two colours.
        const float ma5[] = {10, 11, kNoLineValue, 12}, sticks[] = {1, -1, kNoLineValue, 0};
        for (int i = 0; i < 4; ++i) {
            d.bars[BarKey(i)].lineValues["MA"] = {ma5[i], 0, 0, 0, 0};
            d.bars[BarKey(i)].lineValues["MACD"] = {sticks[i], 0, 0, 0, 0};
            d.bars[BarKey(i)].lineValues["VOL"] = {1, 2.5f, 0, 0, 0};
        }
        d.SetPaneRect(0, price);
        d.SetPaneRect(1, volume);
        d.SetPaneRect(2, indicator);
        // Must come last: the layout works out the value ranges and slots that the tests and the
        // helpers below read. 292 pixels give 29 slots, of which the first 4 hold bars.
        LayoutKLineBars(chart, 103, 0, 395, 0);
    }
    int X(int i) const { return d.barSlots[i].x; }
    // Centre of the candle, not of the slot: with a candle width of 4, slot 0 at 103 gives 105.
    int Cx(int i) const { return d.barSlots[i].x + d.candleWidth / 2; }
    // Reads the range at the moment of the call, so it follows the latest layout.
    int PriceY(float v) { return ValueToY(v, price, d.panes["MA"].valueMax, d.panes["MA"].valueMin); }

    // Default member initialisers run before the constructor body, which is why the body can use
    // these although they stand below it.
    const CRect price{100, 20, 400, 220}, volume{100, 240, 400, 300}, indicator{100, 320, 400, 400};
    const CRect band{103, 400, 398, 418};
};

TEST_F(KLinePanesTest, CandlesVolumeBarsAndExtremeLabels) {
    CChartDrawList out;
    DrawKLinePanes(out, d, price, volume, indicator, band);
    // The expected y positions below rest on this range, so the test stops here if it is wrong.
    ASSERT_FLOAT_EQ(d.panes["MA"].valueMax, 15);
    ASSERT_FLOAT_EQ(d.panes["MA"].valueMin, 9);

    // Rising outlined red from the close down to the open; falling filled cyan; flat a line.
    auto outlined = Find(out, SHAPE_RECT, CHART_RED);
    auto filled = Find(out, SHAPE_FILL, CHART_CYAN);
    ASSERT_EQ(outlined.size(), 5u);  // candles 0, 3 and volume bars 0, 2, 3
    EXPECT_EQ(outlined[0]->x, X(0));
    EXPECT_EQ(outlined[0]->y, PriceY(12));
    EXPECT_EQ(outlined[0]->w, 4);
    EXPECT_EQ(outlined[0]->h, PriceY(10) - PriceY(12));
    ASSERT_EQ(filled.size(), 2u);  // candle 1 and its volume bar
    EXPECT_EQ(filled[0]->x, X(1));
    EXPECT_EQ(filled[0]->y, PriceY(12));
    EXPECT_EQ(filled[0]->h, PriceY(11) - PriceY(12));
    bool flat = false;
    // Other red lines share the list, so the flat candle is looked for by its ends, not by its
    // index.
    for (auto* s : Find(out, SHAPE_LINE, CHART_RED))
        flat |= s->x == X(2) && s->x2 == X(2) + 4 && s->y == PriceY(11) && s->y2 == PriceY(11);
    EXPECT_TRUE(flat);
    // Volume bar of bar 0: from its value to 2 pixels above the pane's bottom.
    const int yVolume = ValueToY(100, volume, d.panes["VOL"].valueMax, d.panes["VOL"].valueMin);
    // Index 1 is the volume bar of bar 0, so a bar's candle and volume bar are drawn before the
    // next bar's candle.
    EXPECT_EQ(outlined[1]->x, X(0));
    EXPECT_EQ(outlined[1]->y, yVolume);
    EXPECT_EQ(outlined[1]->h, volume.bottom - 2 - yVolume);

    // The high label goes to bar 0, the low one to the next bar with the same low.
    auto high = Texts(out, "15.00"), low = Texts(out, "9.00");
    // One label for each extreme, although bars 0 and 3 both reach 15 and bars 0 and 1 both reach
    // 9.
    ASSERT_EQ(high.size(), 1u);
    ASSERT_EQ(low.size(), 1u);
    EXPECT_EQ(high[0]->x, Cx(0) + 15);
    EXPECT_EQ(high[0]->y, PriceY(15) - 1);
    EXPECT_EQ(high[0]->points, 10);
    EXPECT_EQ(low[0]->x, Cx(1) + 15);
    EXPECT_EQ(low[0]->y, PriceY(9) - 16);
}

TEST_F(KLinePanesTest, LinesBreakAtMissingValuesAndSticksTakeTheirSign) {
    CChartDrawList out;
    DrawKLinePanes(out, d, price, volume, indicator, band);
    auto ma = Find(out, SHAPE_LINE, 0xFF123456u);
    // A segment needs a value at both ends, so bar 3 has none either: its left neighbour is empty.
    ASSERT_EQ(ma.size(), 1u);  // 0 -> 1 only: bar 2 has no value
    EXPECT_EQ(ma[0]->x, Cx(0));
    EXPECT_EQ(ma[0]->x2, Cx(1));
    EXPECT_EQ(ma[0]->y, PriceY(10));
    EXPECT_EQ(ma[0]->y2, PriceY(11));

    const SIndicatorPane& macd = d.panes["MACD"];
    const int yZero = ValueToY(0, indicator, macd.valueMax, macd.valueMin);
    std::vector<std::pair<int, uint32_t>> sticks;
    // Sticks are told apart as vertical lines that start at the zero line. Lines ending exactly 3
    // pixels below their start are left out.
    for (const SChartShape& s : out.shapes)
        if (s.kind == SHAPE_LINE && s.y == yZero && s.x == s.x2 && s.y2 != s.y + 3) sticks.push_back({int(s.x), s.colour});
    // Bar 2 has no stick, and the 0 of bar 3 counts as red.
    const std::vector<std::pair<int, uint32_t>> expected = {{Cx(0), CHART_RED}, {Cx(1), CHART_GREEN}, {Cx(3), CHART_RED}};
    EXPECT_EQ(sticks, expected);

    // One time label per (int)(100 / barWidth) bars.
    EXPECT_EQ(Find(out, SHAPE_TEXT, CHART_LIGHT_GREY).size(), 1u);
    // 100 / 40 is cut to 2, so bars 0 and 2 get a label. At the width of 10 the step is 10 bars,
    // and four bars yield one label.
    d.barWidth = 40;
    LayoutKLineBars(chart, 103, 0, 395, 0);
    CChartDrawList wide;
    DrawKLinePanes(wide, d, price, volume, indicator, band);
    auto labels = Find(wide, SHAPE_TEXT, CHART_LIGHT_GREY);
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0]->text, "09:00");
    EXPECT_EQ(labels[1]->text, "09:02");
    EXPECT_EQ(labels[1]->x, Cx(2) - 50);
}

TEST_F(KLinePanesTest, NothingIsDrawnWithoutAValidLayout) {
    CChartDrawList out;
    DrawKLinePanes(out, d, CRect(), volume, indicator, band);
    EXPECT_TRUE(out.shapes.empty());
    // One more than a held key, so the lookup of the first bar fails even though the rectangles
    // are valid.
    d.firstBarTime = BarKey(0) + 1;  // not held
    DrawKLinePanes(out, d, price, volume, indicator, band);
    EXPECT_TRUE(out.shapes.empty());
}

TEST_F(KLinePanesTest, ReadoutShowsTitlesAndWithTheCrossHairTheBarUnderTheMouse) {
    // The read-out gets no rectangles as arguments and takes them from the data, so they are set
    // here.
    d.timeAxisBand = band;
    d.priceScaleRect = CRect(5, 0, 99, 430);
    d.panes["MA"].rect = price;
    CChartDrawList off;
    DrawKLineReadout(off, d, false, POINT{Cx(1), 100}, Width);
    ASSERT_EQ(off.shapes.size(), 3u);
    EXPECT_EQ(off.shapes[0].text, CString("\xB0\xD7\xD2\xF8[AG] MA[5]"));
    EXPECT_EQ(off.shapes[0].colour, CHART_YELLOW);
    // The title stands above the pane, in the 18 pixels over its top edge.
    EXPECT_EQ(off.shapes[0].y, price.top - 18);

    CChartDrawList on;
    DrawKLineReadout(on, d, true, POINT{Cx(1), 100}, Width);
    auto values = Texts(on, "MA5=11.00 ");
    ASSERT_EQ(values.size(), 1u);
    EXPECT_EQ(values[0]->x, price.left + Width(off.shapes[0].text, 9) + 5);
    EXPECT_EQ(values[0]->colour, 0xFF123456u);
    EXPECT_TRUE(Texts(on, "VOLUME=1.00 ").empty());  // the volume pane skips line 0
    EXPECT_EQ(Texts(on, "MAVOL=2.50 ").size(), 1u);

    // One vertical stroke is expected for each of the three panes. The horizontal one lies at
    // price 11, the close of bar 1, and not at the mouse's y of 100.
    int vertical = 0;
    bool horizontal = false;
    for (auto* s : Find(on, SHAPE_LINE, CHART_WHITE)) {
        vertical += s->x == Cx(1) && s->x2 == Cx(1);
        horizontal |= s->y == PriceY(11) && s->y2 == PriceY(11) && s->x == price.left && s->x2 == price.right;
    }
    EXPECT_EQ(vertical, 3);
    EXPECT_TRUE(horizontal);
    auto border = Find(on, SHAPE_RECT, CHART_FRAME_GREY);
    ASSERT_EQ(border.size(), 1u);
    EXPECT_EQ(border[0]->x, 5);
    EXPECT_EQ(border[0]->w, 94);
    EXPECT_EQ(border[0]->h, 300);

    // Left of the band or on an empty slot: titles only.
    for (int x : {int(band.left) - 1, X(4) + 1}) {
        CChartDrawList outside;
        DrawKLineReadout(outside, d, true, POINT{x, 100}, Width);
        EXPECT_EQ(outside.shapes.size(), 3u) << x;
    }
}

// Rows come in pairs, a label and then its value, except that row 0 holds both label and time and
// row 1 the date. Prices are coloured against prevClose, here 10: 10.5 is red, 9.5 green and 10
// itself white.
TEST(KLineReadout, DataWindowRows) {
    SKLineBar bar;
    bar.time = 20240301093500;
    bar.open = 10.5f, bar.high = 11, bar.low = 9.5f, bar.close = 10, bar.average = 10.25f, bar.prevClose = 10;
    bar.turnoverRate = 1.23456f, bar.volume = 1234.5f, bar.amount = 98765.4f;
    const auto rows = KLineDataWindowRows(bar, 3);
    ASSERT_EQ(rows.size(), 20u);
    struct {
        int row;
        const char* label;
        const char* value;
        uint32_t colour;
    } const expected[] = {
        {0, "时间", "09:35", CHART_CYAN},        {1, "", "2024/03/01", CHART_CYAN},
        {2, "开盘价", "", CHART_CYAN},            {3, "", "10.500", CHART_RED},
        {7, "", "9.500", CHART_GREEN},           {9, "", "10.000", CHART_WHITE},
        {13, "", "1.235", CHART_FIGURE_YELLOW},  {14, "涨幅", "", CHART_CYAN},
        {15, "", "0.000", CHART_WHITE},          {17, "", "1234.50", CHART_FIGURE_YELLOW},
        {18, "成交额", "", CHART_CYAN},           {19, "", "98765", CHART_FIGURE_YELLOW},
    };
    for (const auto& e : expected) {
        EXPECT_EQ(rows[e.row].label, e.label) << e.row;
        EXPECT_EQ(rows[e.row].value, e.value) << e.row;
        EXPECT_EQ(rows[e.row].colour, e.colour) << e.row;
    }
    // Now below prevClose, so the change in row 15 turns from white to green.
    bar.close = 9.9f;
    EXPECT_EQ(KLineDataWindowRows(bar, 0)[15].colour, CHART_GREEN);
    EXPECT_EQ(KLineDataWindowRows(bar, 0)[5].value, "11");  // whole prices for 0 decimals
    bar.time = 5;  // not a date: empty texts
    EXPECT_EQ(KLineDataWindowRows(bar, 2)[0].value, "");
}
