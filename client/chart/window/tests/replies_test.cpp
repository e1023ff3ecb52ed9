// The current symbol's replies: the opening chain, the quote card and channel, ticks, the
// time-share minutes with their fill, the history merge and the quote push.
#include <algorithm>
#include <cmath>

#include "spotchartlayout.h"
#include "spotchart_fixture.h"

namespace {
// The default market 0 matches a symbol that was looked up without naming a market; another number
// makes the reply one for a different symbol.
SMinutesReply Minutes(const char* code, std::vector<SMinuteItem> items, uint16_t market = 0) {
    SMinutesReply r;
    r.symbol.marketId = market;
    r.symbol.code = code;
    r.items = std::move(items);
    return r;
}

SBarsReply Bars(const char* code, std::vector<SBarItem> items) {
    SBarsReply r;
    r.symbol.code = code;
    r.items = std::move(items);
    return r;
}

// Drops the date from the keys, so 20240301133100 becomes 133100. The map is ordered, so the
// result is ascending and can be compared with a plain list.
std::vector<int64_t> Keys(const std::map<int64_t, SMinutePoint>& minutes) {
    std::vector<int64_t> keys;
    for (const auto& e : minutes) keys.push_back(e.first % 1000000);
    return keys;
}
}  // namespace

// The chain has one request outstanding at a time: opening asks for the quote, the quote reply
// asks for ticks, the ticks reply for the time-share and that reply for the history. Feeding
// replies for CU shows that the chain advances even when the data is not used.
TEST_F(SpotChartTest, OpeningChainsQuoteTicksTimeShareAndHistoryMatchedOrNot) {
    char* block = new char[12]();
    std::memcpy(block, "AG", 2);
    chart.m_symbolList.marketTabs.selected = 1;
    chart.OnSpotQuoteDate(0, reinterpret_cast<intptr_t>(block));
    // Nothing but the quote has been asked for yet; the other requests wait for their
    // predecessor's reply.
    ASSERT_EQ(host.Kinds(), std::vector<std::string>{"quote"});
    EXPECT_EQ(host.requests[0].market, 1);  // the market tab shown
    EXPECT_EQ(host.requests[0].code, "AG");
    EXPECT_EQ(host.symbols, std::vector<std::string>{"AG"});
    EXPECT_EQ(chart.m_viewMode, SPOT_VIEW_TIMESHARE);
    EXPECT_STREQ(chart.m_data.symbol.name, "\xB0\xD7\xD2\xF8");

    // Replies for another symbol still move the chain on for the current one.
    chart.OnQuoteReply(QuoteReply("CU", 100, 90, 1));
    STicksReply ticks;
    ticks.symbol.code = "CU";
    chart.OnTicksReply(ticks);
    chart.OnTimeShareReply(Minutes("CU", {}));
    EXPECT_EQ(host.Kinds(), (std::vector<std::string>{"quote", "ticks", "timeshare", "history"}));
    for (size_t i = 1; i < host.requests.size(); ++i) {
        EXPECT_EQ(host.requests[i].market, 0) << i;  // the looked-up symbol is of any market
        EXPECT_EQ(host.requests[i].code, "AG") << i;
    }
    const SHistoryPeriod& p = host.requests[3].period;
    EXPECT_EQ(p.period, 1);
    EXPECT_EQ(uint32_t(p.start), 0u);
    EXPECT_EQ(uint32_t(p.count), 500u);
    // The CU quote moved the chain on, but its figures did not reach the card.
    EXPECT_EQ(chart.m_data.quote.last, 0);
}

// The reply carries integers scaled by 100, so 510025 reads as 5100.25 and an order ratio of -2550
// as -25.5. The symbol is opened as AG while the channel and the reply say ag, so matching must
// ignore case.
TEST_F(SpotChartTest, QuoteFillsTheCardAndTheChannelWithItsLevels) {
    Open("AG");
    WatchInChannel("ag");
    SQuoteReply reply = QuoteReply("ag", 510025, 500000, 3);
    reply.figures.quote.orderRatio = -2550;
    reply.figures.orderDiff = 1234;
    reply.figures.innerVolume = 700;
    chart.OnQuoteReply(reply);
    const SSpotQuoteCard& q = chart.m_data.quote;
    EXPECT_FLOAT_EQ(q.last, 5100.25f);
    EXPECT_FLOAT_EQ(q.prevClose, 5000.0f);
    EXPECT_FLOAT_EQ(q.entrustRatio, -25.5f);
    EXPECT_FLOAT_EQ(q.entrustDiff, 12.34f);
    EXPECT_FLOAT_EQ(q.innerVolume, 7.0f);
    EXPECT_FLOAT_EQ(q.totalVolume, 20.0f);
    // amount 510025 x 20 / 100 = 102005 over 20 lots of 10
    EXPECT_FLOAT_EQ(q.average, 510.025f);
    // Volume as a percentage of the 500000 in the symbol's record: 2000 / 500000 * 100 is 0.4.
    EXPECT_FLOAT_EQ(q.turnoverRate, 2000.0f / 500000 * 100);
    EXPECT_EQ(q.depthCount, 3);
    EXPECT_FLOAT_EQ(q.levels[2].askPrice, 5100.28f);

    const SSpotQuoteBuffer* r = chart.m_quoteChannel->Record();
    EXPECT_EQ(r->block.quoteTime, 20240301100000);
    EXPECT_FLOAT_EQ(r->block.last, 5100.25f);
    EXPECT_FLOAT_EQ(r->block.levels[2].bidVolume, 3.0f);
    // The reply has three levels, so the channel's fourth and fifth must read as zero.
    EXPECT_EQ(r->block.levels[3].bidPrice, 0);
    EXPECT_EQ(r->block.levels[4].askVolume, 0);
    ASSERT_EQ(host.posts.size(), 1u);
    EXPECT_EQ(host.posts[0].msg, WM_HOST_QUOTE_CHANGED);
    EXPECT_EQ(host.posts[0].wnd, host.receiver);
}

// A good two-level reply comes first, so the zeros afterwards prove that the old levels are wiped
// when a reply has too many, not merely that the new ones are skipped.
TEST_F(SpotChartTest, MoreThanFiveLevelsShowNoneAndWriteNothingPastTheFifth) {
    Open("AG");
    WatchInChannel("AG");
    chart.OnQuoteReply(QuoteReply("AG", 510000, 500000, 2));
    chart.OnQuoteReply(QuoteReply("AG", 510000, 500000, 7));
    EXPECT_EQ(chart.m_data.quote.depthCount, 0);
    for (const SDepthLevel& l : chart.m_data.quote.levels) EXPECT_EQ(l.bidPrice, 0);
    for (const SChannelLevel& l : chart.m_quoteChannel->Record()->block.levels) EXPECT_EQ(l.askPrice, 0);

    SQuotePushReply push = QuotePush("AG", 20240301100100, 510100, 100, 2100, 0);
    // The push path has its own depth list and must keep to the same limit of five.
    push.depth.assign(6, SDepthItem{1, 2, 3, 4});
    chart.OnQuotePush(push);
    EXPECT_EQ(chart.m_data.quote.depthCount, 0);
    EXPECT_EQ(chart.m_quoteChannel->Record()->block.levels[0].bidPrice, 0);
}

// The quote channel may be watching a symbol other than the open one. Its record and its receiver
// must then stay untouched, even though the reply fits the chart itself.
TEST_F(SpotChartTest, ChannelOfAnotherSymbolIsLeftAlone) {
    Open("AG");
    WatchInChannel("CU");
    chart.OnQuoteReply(QuoteReply("AG", 510000, 500000, 1));
    EXPECT_EQ(chart.m_quoteChannel->Record()->block.last, 0);
    EXPECT_TRUE(host.posts.empty());
    // A receiver that is no window gets nothing, though the buffer is refreshed.
    WatchInChannel("AG");
    // The host's IsWindow accepts just the handle held in receiver, so changing it after
    // WatchInChannel turns the channel's handle into one that is no window.
    host.receiver = reinterpret_cast<HWND>(0x99);
    chart.OnQuoteReply(QuoteReply("AG", 510000, 500000, 1));
    EXPECT_FLOAT_EQ(chart.m_quoteChannel->Record()->block.last, 5100.0f);
    EXPECT_TRUE(host.posts.empty());
}

TEST_F(SpotChartTest, TicksAppendAndClearTheMinutes) {
    Open("AG");
    // A planted minute, there to show that a ticks reply empties the time-share data, which the
    // next reply in the chain fills again.
    chart.m_data.minutes[1].price = 3;
    STicksReply ticks;
    ticks.symbol.code = "AG";
    ticks.items.push_back({20240301, 20240301093001, 1, 500050, 250});
    chart.OnTicksReply(ticks);
    // The same reply again adds its row again: ticks are appended without a check for duplicates.
    chart.OnTicksReply(ticks);
    ASSERT_EQ(chart.m_data.ticks.size(), 2u);
    EXPECT_FLOAT_EQ(chart.m_data.ticks[1].price, 5000.5f);
    EXPECT_FLOAT_EQ(chart.m_data.ticks[1].volume, 2.5f);
    EXPECT_EQ(chart.m_data.ticks[1].side, 1);
    EXPECT_TRUE(chart.m_data.minutes.empty());
    // Another market is another symbol.
    ticks.symbol.marketId = 2;
    chart.OnTicksReply(ticks);
    EXPECT_EQ(chart.m_data.ticks.size(), 2u);
}

// Tick rows come all day and only a symbol change empties the list: it keeps the newest rows,
// far more than the tallest detail list draws, and drops the oldest.
TEST_F(SpotChartTest, TickListIsBoundedAndKeepsTheNewest) {
    Open("AG");
    STicksReply ticks;
    ticks.symbol.code = "AG";
    // One reply alone is one and a half times the limit, and two make three times, so trimming is
    // tested both within a reply and across replies.
    const int64_t total = 3 * static_cast<int64_t>(kMaxTickRows) / 2;
    // The times simply count up and are not valid clock times; they serve as serial numbers that
    // tell which rows were kept.
    for (int64_t i = 0; i < total; ++i) ticks.items.push_back({20240301, 20240301093001 + i, 1, static_cast<uint32_t>(500000 + i), 100});
    chart.OnTicksReply(ticks);
    chart.OnTicksReply(ticks);
    ASSERT_LE(chart.m_data.ticks.size(), kMaxTickRows);
    // The list must hold at least ten times the rows that a detail list 4000 pixels high would
    // draw.
    EXPECT_GE(chart.m_data.ticks.size(), static_cast<size_t>(DetailListRows(4000)) * 10);
    EXPECT_EQ(chart.m_data.ticks.back().time, 20240301093001 + total - 1);
    const int64_t kept = static_cast<int64_t>(chart.m_data.ticks.size());
    // The kept rows are the tail of the second reply, so the front's serial number is total -
    // kept. This works because the limit is smaller than one reply.
    EXPECT_EQ(chart.m_data.ticks.front().time, 20240301093001 + total - kept) << "the oldest go first";
}

// received may contain minutes that the chart drops, so want is not always a superset of it.
struct SFillCase {
    const char* code;
    std::vector<int64_t> received;  // times of day
    std::vector<int64_t> want;      // keys held afterwards, times of day
};

class TimeShareFill : public SpotChartTest, public ::testing::WithParamInterface<SFillCase> {};

// The quote goes in first because its previous close is the price carried into gaps before the
// first received minute. Minutes that were not received must have no volume but still bear the
// reply's date.
TEST_P(TimeShareFill, KeepsSessionMinutesAndFillsTheGapsAtTheCarriedPrice) {
    const SFillCase& c = GetParam();
    Open(c.code);
    chart.OnQuoteReply(QuoteReply(c.code, 5100, 5000, 1));
    std::vector<SMinuteItem> items;
    for (int64_t t : c.received) items.push_back(Minute(20240301, 20240301000000 + t, 5200, 300, 5200 * 3));
    chart.OnTimeShareReply(Minutes(c.code, items));
    EXPECT_EQ(Keys(chart.m_data.minutes), c.want);
    for (const auto& e : chart.m_data.minutes) {
        const bool received = std::count(c.received.begin(), c.received.end(), e.first % 1000000) > 0;
        const SMinutePoint& p = e.second;
        if (received) continue;
        EXPECT_EQ(p.volume, 0) << e.first;
        EXPECT_EQ(p.date, 20240301u);
    }
}

// Both ends are included. Minute 59 goes to the next full hour: from 95900 the minute part is 59,
// so the next value is (9 + 1) * 10000 = 100000, where adding 100 would give the impossible 96000.
std::vector<int64_t> Range(int64_t from, int64_t to) {
    std::vector<int64_t> out;
    for (int64_t t = from; t <= to; t = (t / 100 % 100 == 59) ? (t / 10000 + 1) * 10000 : t + 100) out.push_back(t);
    return out;
}

std::vector<int64_t> Join(std::vector<int64_t> a, const std::vector<int64_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// In the second case Range gives 150 morning keys, 9:01 to 11:30, before the three of the
// afternoon. In the third, 13:31 and 15:00 were received and the 88 minutes between them are
// fillers.
INSTANTIATE_TEST_SUITE_P(
    Sessions, TimeShareFill,
    ::testing::Values(
        // The only session opens 13:30: 13:31 and 13:32 are filled before the first minute.
        SFillCase{"CU", {133300, 133400}, {133100, 133200, 133300, 133400}},
        // Two sessions: the whole morning is filled, then the afternoon up to the first minute.
        SFillCase{"AG", {133300}, Join(Range(90100, 113000), {133100, 133200, 133300})},
        // The opening minute itself is dropped; the closing one is kept.
        SFillCase{"CU", {133000, 133100, 150000}, Join(Range(133100, 150000), {})},
        // A gap in the middle takes the price before it.
        SFillCase{"CU", {133100, 133500}, {133100, 133200, 133300, 133400, 133500}}));

// The carried price starts as the previous close of 50, which fills 13:31. The received 13:32
// changes it to 52, which fills 13:33 and 13:34 up to the next received minute.
TEST_F(SpotChartTest, FillerCarriesThePreviousCloseThenTheLastPrice) {
    Open("CU");
    chart.OnQuoteReply(QuoteReply("CU", 51, 50, 1));
    chart.OnTimeShareReply(Minutes("CU", {Minute(20240301, 20240301133200, 52, 500, 2600),
                                          Minute(20240301, 20240301133500, 53)}));
    const auto& m = chart.m_data.minutes;
    EXPECT_FLOAT_EQ(m.at(20240301133100).price, 50);
    EXPECT_FLOAT_EQ(m.at(20240301133100).reference, 50);
    EXPECT_FLOAT_EQ(m.at(20240301133300).price, 52);
    EXPECT_FLOAT_EQ(m.at(20240301133400).average, 52);
    EXPECT_FLOAT_EQ(m.at(20240301133200).volume, 5);
    EXPECT_FLOAT_EQ(m.at(20240301133200).average, 2600 / 5.0f);  // unit 1
    EXPECT_FLOAT_EQ(m.at(20240301133200).reference, 50);         // the quote's reference price
}

// With no session there is no range of minutes to keep or fill, so the planted minute stays and
// the received one is not added. The chain must still go on to the history request.
TEST_F(SpotChartTest, TimeShareOfASymbolWithoutSessionsChangesNothing) {
    host.catalogue["NS"] = MakeItem("NS", "x", 1, 0, 0, 1, {});
    Open("NS");
    chart.m_data.minutes[20240301093100].price = 1;
    chart.OnTimeShareReply(Minutes("NS", {Minute(20240301, 20240301093200, 5)}));
    EXPECT_EQ(chart.m_data.minutes.size(), 1u);
    EXPECT_EQ(host.Kinds(), std::vector<std::string>{"history"});
}

// Bars are keyed by time, so a later reply may overlap what is held: 2 bars plus 3 with one shared
// time leave 4. Prices are scaled by 100, so 110 reads as 1.10.
TEST_F(SpotChartTest, HistoryReplacesBarsOfEqualTimeAndLinksTheFormerOldest) {
    Open("AG");
    chart.OnHistoryReply(Bars("AG", {Bar(20240301100000, 100, 110, 120, 90), Bar(20240301100100, 110, 120, 130, 100)}));
    ASSERT_EQ(chart.m_data.bars.size(), 2u);
    // Nothing precedes the first bar of the first reply, so its previous close stays 0.
    EXPECT_EQ(chart.m_data.bars.at(20240301100000).prevClose, 0);
    EXPECT_FLOAT_EQ(chart.m_data.bars.at(20240301100100).prevClose, 1.10f);

    // Older bars arrive, the last of them at a time already held.
    chart.OnHistoryReply(Bars("AG", {Bar(20240301095800, 90, 95, 96, 89, 0), Bar(20240301095900, 95, 99, 99, 94, 300, 29700),
                                     Bar(20240301100000, 99, 105, 106, 98)}));
    ASSERT_EQ(chart.m_data.bars.size(), 4u);
    const SKLineBar& replaced = chart.m_data.bars.at(20240301100000);
    EXPECT_FLOAT_EQ(replaced.close, 1.05f);
    // The bar that was oldest before the reply takes the reply's last close.
    EXPECT_FLOAT_EQ(replaced.prevClose, 1.05f);
    // Within a reply the previous close comes from the bar before: 9:58 closed at 95, which reads
    // as 0.95.
    EXPECT_FLOAT_EQ(chart.m_data.bars.at(20240301095900).prevClose, 0.95f);

    const SKLineBar& quiet = chart.m_data.bars.at(20240301095800);
    EXPECT_FLOAT_EQ(quiet.average, 0.95f);  // nothing dealt: the close
    EXPECT_FLOAT_EQ(quiet.turnoverRate, 0);
    const SKLineBar& bar = chart.m_data.bars.at(20240301095900);
    EXPECT_FLOAT_EQ(bar.volume, 3.0f);
    EXPECT_FLOAT_EQ(bar.amount, 297.0f);
    // Amount per lot divided by the contract unit of 10: 297 / 3 / 10 is 9.9. The unit must be
    // taken out or the average would not be on the price scale.
    EXPECT_FLOAT_EQ(bar.average, 297.0f / 3 / 10);
    EXPECT_FLOAT_EQ(bar.turnoverRate, 3.0f * 100 / 500000);
}

// Pushes with side 2 or 3 refresh the quote and notify the channel's receiver, one post for each
// push, but they are no deals and so must leave ticks, minutes and bars alone.
TEST_F(SpotChartTest, QuotePushWithoutADealTouchesCardAndChannelOnly) {
    Open("AG");
    WatchInChannel("AG");
    chart.OnHistoryReply(Bars("AG", {Bar(20240301100000, 100, 110, 120, 90)}));
    for (uint8_t side : {2, 3}) {
        chart.OnQuotePush(QuotePush("AG", 20240301100100, 5000, 100, 1000, 0, side));
        EXPECT_FLOAT_EQ(chart.m_data.quote.last, 50.0f);
        EXPECT_FLOAT_EQ(chart.m_quoteChannel->Record()->block.last, 50.0f);
    }
    EXPECT_EQ(host.posts.size(), 2u);
    EXPECT_TRUE(chart.m_data.ticks.empty());
    EXPECT_TRUE(chart.m_data.minutes.empty());
    EXPECT_EQ(chart.m_data.bars.size(), 1u);
    // No price or no volume: nothing at all.
    chart.OnQuotePush(QuotePush("AG", 20240301100100, 0, 100, 1000, 0));
    chart.OnQuotePush(QuotePush("AG", 20240301100100, 5100, 0, 1000, 0));
    EXPECT_FLOAT_EQ(chart.m_data.quote.last, 50.0f);
}

// Pushes carry totals for the day, so a bar's growth is the difference between two pushes. The
// first push has nothing to subtract from and leaves the volume at 5; adding the whole total would
// count earlier trading into this bar.
TEST_F(SpotChartTest, QuotePushUpdatesTheMinuteBarByTheDayTotalsAndStartsTheNext) {
    Open("AG");
    chart.OnHistoryReply(Bars("AG", {Bar(20240301100000, 100, 110, 120, 90, 500, 5000)}));
    // Same minute: the first push only learns the day totals.
    chart.OnQuotePush(QuotePush("AG", 20240301100010, 125, 200, 10000, 100000));
    // A std::map reference stays valid while other bars are inserted, so bar shows the effect of
    // the later pushes too.
    SKLineBar& bar = chart.m_data.bars.at(20240301100000);
    EXPECT_FLOAT_EQ(bar.close, 1.25f);
    EXPECT_FLOAT_EQ(bar.high, 1.25f);
    EXPECT_FLOAT_EQ(bar.volume, 5.0f);
    // The bar's time follows the newest push, while its map key stays at the full minute.
    EXPECT_EQ(bar.time, 20240301100010);
    // The next adds the change of the totals.
    chart.OnQuotePush(QuotePush("AG", 20240301100020, 80, 300, 10300, 100900));
    // The day volume rose from 10000 to 10300, which is 3 after scaling, so 5 + 3 = 8. The amount
    // likewise rose by 900, or 9.
    EXPECT_FLOAT_EQ(bar.volume, 8.0f);
    EXPECT_FLOAT_EQ(bar.amount, 50.0f + 9.0f);
    EXPECT_FLOAT_EQ(bar.low, 0.80f);
    EXPECT_FLOAT_EQ(bar.open, 1.00f);
    // A later minute starts a bar at the last price.
    chart.OnQuotePush(QuotePush("AG", 20240301100105, 90, 400, 10700, 102000));
    ASSERT_EQ(chart.m_data.bars.size(), 2u);
    const SKLineBar& next = chart.m_data.bars.at(20240301100100);
    EXPECT_FLOAT_EQ(next.open, 0.90f);
    EXPECT_FLOAT_EQ(next.prevClose, 0.80f);
    EXPECT_FLOAT_EQ(next.volume, 4.0f);
    // A new bar's amount is worked out from its own volume, price and contract unit, 4 * 0.90 * 10
    // = 36, and not from the day totals, whose difference would be 11.
    EXPECT_FLOAT_EQ(next.amount, 4.0f * 0.90f * 10);
    // The day total is remembered in the new bar, as the base that the next push of this minute is
    // subtracted from.
    EXPECT_FLOAT_EQ(next.dayVolumeSeen, 107.0f);
    // An older minute changes no bar.
    chart.OnQuotePush(QuotePush("AG", 20240301095900, 70, 400, 11100, 103000));
    EXPECT_FLOAT_EQ(chart.m_data.bars.at(20240301100000).close, 0.80f);
    // The late push is kept out of the bars but is still a deal, so all four pushes are in the
    // tick list.
    EXPECT_EQ(chart.m_data.ticks.size(), 4u);
    EXPECT_EQ(chart.m_data.minutes.count(20240301100100), 1u);
}

// A push extends history that is already held. With no bar to build on it records the minute and
// does not start the K-line data by itself.
TEST_F(SpotChartTest, QuotePushWithoutBarsAddsNoBar) {
    Open("AG");
    chart.OnQuotePush(QuotePush("AG", 20240301100010, 125, 200, 10000, 100000));
    EXPECT_TRUE(chart.m_data.bars.empty());
    EXPECT_EQ(chart.m_data.minutes.size(), 1u);
}

// Five bars from 10:00 to 10:04 with three in view put the newest page at 10:02. The bar for 10:05
// moves the first shown bar to 10:03, so the view still ends at the newest bar.
TEST_F(SpotChartTest, QuotePushKeepsTheNewestBarInView) {
    Open("AG");
    std::vector<SBarItem> items;
    for (int i = 0; i < 5; ++i) items.push_back(Bar(20240301100000 + 100 * i, 100, 100, 100, 100));
    chart.OnHistoryReply(Bars("AG", items));
    chart.m_data.visibleBars = 3;
    chart.m_data.firstBarTime = 20240301100200;  // the newest page
    chart.OnQuotePush(QuotePush("AG", 20240301100500, 100, 100, 100, 100));
    EXPECT_EQ(chart.m_data.firstBarTime, 20240301100300);
    // A user looking at older bars keeps them.
    chart.m_data.firstBarTime = 20240301100000;
    chart.OnQuotePush(QuotePush("AG", 20240301100600, 100, 100, 200, 200));
    EXPECT_EQ(chart.m_data.firstBarTime, 20240301100000);
}

// The scale spans the largest distance from the reference on both sides. Prices 52 and 49 lie 2
// above and 1 below 50, so the range is 48 to 52 although nothing traded at 48.
TEST_F(SpotChartTest, PushMadeMinutesKeepTheTimeShareScaleCentred) {
    Open("CU");
    chart.m_data.quote.prevClose = 50;
    chart.OnQuotePush(QuotePush("CU", 20240301133100, 52, 100, 100, 5200));
    chart.OnQuotePush(QuotePush("CU", 20240301133200, 49, 100, 200, 10100));
    EXPECT_FLOAT_EQ(chart.m_data.minutes.begin()->second.reference, 50);
    EXPECT_FLOAT_EQ(chart.m_data.tsScale.reference, 50);
    EXPECT_FLOAT_EQ(chart.m_data.tsScale.priceMax, 52);
    EXPECT_FLOAT_EQ(chart.m_data.tsScale.priceMin, 48);
}
