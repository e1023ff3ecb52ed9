// The replies of the current symbol: quote, ticks, time-share minutes, K-line history and the
// quote push. The first three chain the next request of the opening sequence.
#include "spotchartmodel.h"

namespace {
// Amount per volume and trading unit; the fallback when nothing was dealt.
float AveragePrice(double amount, double volume, double unit, float fallback) {
    // Guards the division below. With amount 1,000,000, volume 50 and unit 10 the result is 2000;
    // with volume 0 the caller's fallback comes back unchanged.
    if (volume == 0) return fallback;
    return static_cast<float>(amount / volume / unit);
}

// A percentage: volume 500 on a stock of 20,000 gives 2.5. A stock of 0 yields 100 instead of a
// division by zero.
float TurnoverRate(double volume, int32_t stock) {
    return stock == 0 ? 100.0f : static_cast<float>(volume * 100.0 / stock);
}
}  // namespace

// A reply for another symbol leaves the card as it is, but the scales are still recomputed and the
// tick request still goes out. The host is called after the inner block ends, so this method no
// longer holds the lock by then.
void CSpotChartModel::OnQuoteReply(const SQuoteReply& reply) {
    {
        std::lock_guard<std::recursive_mutex> lock(m_lock);
        if (m_data.symbol.code.CompareNoCase(reply.symbol.code.c_str()) == 0) {
            // Prices and amounts are divided by this scale; volumes, ratios and changes arrive in
            // hundredths, so a changePercent of 125 becomes 1.25.
            const double d = Scale();
            const SQuoteFigures& f = reply.figures;
            const SQuoteBlock& b = f.quote;
            // A full reply starts from a cleared card, unlike a push, which updates the card in
            // place.
            m_data.ClearQuoteCard();
            SSpotQuoteCard& q = m_data.quote;
            q.entrustRatio = static_cast<float>(b.orderRatio / 100.0);
            q.entrustDiff = static_cast<float>(f.orderDiff / 100.0);
            FillCardLevels(reply.depth.data(), reply.depth.size());
            q.last = static_cast<float>(b.last / d);
            q.average = AveragePrice(b.totalAmount / d, b.totalVolume / 100.0, Unit(), 0.0f);
            q.change = static_cast<float>(b.change / 100.0);
            q.open = static_cast<float>(b.open / d);
            q.changePercent = static_cast<float>(b.changePercent / 100.0);
            q.high = static_cast<float>(b.high / d);
            q.low = static_cast<float>(b.low / d);
            q.currentVolume = static_cast<float>(b.curVolume / 100.0);
            q.totalVolume = static_cast<float>(b.totalVolume / 100.0);
            q.volumeRatio = static_cast<float>(b.volumeRatio / 100.0);
            q.amount = static_cast<float>(b.totalAmount / d);
            q.turnoverRate = TurnoverRate(b.totalVolume, m_data.symbol.value);
            q.prevClose = static_cast<float>(b.preClose / d);
            q.refPrice = static_cast<float>(b.reference / d);
            q.innerVolume = static_cast<float>(f.innerVolume / 100.0);
            q.outerVolume = static_cast<float>(f.outerVolume / 100.0);
            RefreshChannel(m_data.symbol.code, CardChannelBlock(f.time));
        }
        RecomputeTimeShareScale();
        RecomputePaneRanges();
    }
    host_.RequestTicks(SymbolKey());
    host_.Redraw();
}

void CSpotChartModel::OnTicksReply(const STicksReply& reply) {
    {
        std::lock_guard<std::recursive_mutex> lock(m_lock);
        if (MatchesSymbol(reply.symbol)) {
            const double d = Scale();
            m_data.ClearTimeShare();
            for (const STickItem& t : reply.items)
                m_data.AddTick({t.tradingDate, t.time, t.side, static_cast<float>(t.price / d),
                                static_cast<float>(t.volume / 100.0)});
        }
    }
    host_.RequestTimeShare(SymbolKey());
    host_.Redraw();
}

// Builds the day's minute points in two passes: first the minutes received, then the gaps between
// them. It reads refPrice and prevClose from the card, so the quote reply has to be handled first;
// the request chain provides that order.
void CSpotChartModel::OnTimeShareReply(const SMinutesReply& reply) {
    {
        std::lock_guard<std::recursive_mutex> lock(m_lock);
        int sessions = 0, total = 0;
        GetTradingMinutes(&sessions, &total);
        // These checks also protect the indexing below: segments[0] and segments[sessions - 1]
        // need at least one session, front() and back() at least one item.
        if (MatchesSymbol(reply.symbol) && sessions > 0 && !reply.items.empty()) {
            m_data.ClearTimeShare();
            const double d = Scale();
            const float stock = static_cast<float>(m_data.symbol.value / 100.0);
            for (const SMinuteItem& m : reply.items) {
                // The remainder strips the date and leaves the time of day as hour, minute and
                // second digits, so 93100 is 9:31:00.
                if (!IsInTradingSession(m.time % 1000000)) continue;
                SMinutePoint p;
                p.date = m.tradingDate;
                p.time = m.time;
                p.price = static_cast<float>(m.price / d);
                p.volume = static_cast<float>(m.volume / 100.0);
                p.stock = stock;
                // A minute without volume takes its own price as average, so the average line does
                // not drop to zero there.
                p.average = AveragePrice(m.amount / d, m.volume / 100.0, Unit(), p.price);
                p.reference = m_data.quote.refPrice;
                // The key holds date and time in one number, which keeps the map in time order; a
                // second item with the same time replaces the first.
                m_data.minutes[p.time] = p;
            }
            // Minutes nobody traded in carry the last price before them, from the previous close on.
            const int64_t day = reply.items.front().tradingDate;
            // With a previous close of 50 and a first deal at 51 in 9:31, the empty 9:30 gets 50
            // and an empty 9:32 gets 51.
            float carry = m_data.quote.prevClose;
            int64_t t = m_data.symbol.segments[0].first / 100 * 100;
            if (t < 0) t = 0;
            // Filling stops before the minute of the last item, so no points are made up for time
            // still to come. This relies on the items being ordered oldest first.
            const int64_t lastMinute = reply.items.back().time % 1000000 / 100 * 100;
            const int64_t lastClose = m_data.symbol.segments[sessions - 1].second;
            // The times are decimal digits, not a count of minutes, so the hour needs its own
            // carry: 93100 steps to 93200, but 95900 steps to 100000.
            for (; t < lastMinute && t < lastClose; t = (t / 100 % 100 == 59) ? (t / 10000 + 1) * 10000 : t + 100) {
                // Breaks between sessions get no points, yet the carried price survives them into
                // the next session.
                if (!IsInTradingSession(t)) continue;
                const int64_t key = day * 1000000 + t;
                auto found = m_data.minutes.find(key);
                if (found != m_data.minutes.end()) {
                    carry = found->second.price;
                    continue;
                }
                SMinutePoint p;
                p.date = static_cast<uint32_t>(day);
                p.time = key;
                p.price = carry;
                p.average = carry;
                p.reference = carry;
                m_data.minutes[key] = p;
            }
        }
        RecomputeTimeShareScale();
    }
    host_.Redraw();
    // Sent even if the reply was empty or for another symbol, so the opening sequence still
    // reaches the K-line bars.
    RequestChartHistory(1, 0, 500);
}

// Merges a page of bars into those already held: a bar with a known time is replaced, the others
// are inserted. Items must come oldest first, because each bar takes its prevClose from the item
// before it.
void CSpotChartModel::OnHistoryReply(const SBarsReply& reply) {
    {
        std::lock_guard<std::recursive_mutex> lock(m_lock);
        if (MatchesSymbol(reply.symbol)) {
            const double d = Scale();
            const bool heldBefore = !m_data.bars.empty();
            // Noted before the loop, since begin() may be an older bar once the page is merged.
            const int64_t oldestBefore = heldBefore ? m_data.bars.begin()->first : 0;
            // The page's first bar keeps 0 as prevClose, because the close before it is not in the
            // reply.
            float previousClose = 0;
            for (const SBarItem& item : reply.items) {
                SKLineBar bar;
                bar.time = item.time;
                bar.open = static_cast<float>(item.open / d);
                bar.close = static_cast<float>(item.close / d);
                bar.high = static_cast<float>(item.high / d);
                bar.low = static_cast<float>(item.low / d);
                bar.volume = static_cast<float>(item.volume / 100.0);
                bar.amount = static_cast<float>(item.amount / d);
                bar.average = AveragePrice(item.amount / d, item.volume / 100.0, Unit(), bar.close);
                bar.turnoverRate = TurnoverRate(bar.volume, m_data.symbol.value);
                bar.prevClose = previousClose;
                previousClose = bar.close;
                const int64_t time = bar.time;
                m_data.bars[time] = std::move(bar);
            }
            if (heldBefore && !reply.items.empty()) {
                // Joins the pages: if the held bars began at 10:00 and this page ends at 9:59 with
                // a close of 51, the 10:00 bar gets prevClose 51.
                auto oldest = m_data.bars.find(oldestBefore);
                if (oldest != m_data.bars.end()) oldest->second.prevClose = previousClose;
            }
            CalcIndicatorPanes();
        }
    }
    host_.Redraw();
}

// Applies one live deal to the card, the minute points, the newest bar and the tick list. A push
// for another symbol, or one with a zero price or current volume, changes none of these. Open,
// prevClose and refPrice are not touched and stay as the quote reply set them.
void CSpotChartModel::OnQuotePush(const SQuotePushReply& reply) {
    {
        std::lock_guard<std::recursive_mutex> lock(m_lock);
        const SQuotePushFigures& f = reply.figures;
        const SQuotePushBlock& b = f.quote;
        if (m_data.symbol.code.CompareNoCase(reply.symbol.code.c_str()) == 0 && b.last != 0 && b.curVolume != 0) {
            const double d = Scale();
            SSpotQuoteCard& q = m_data.quote;
            const float last = static_cast<float>(b.last / d);
            q.entrustRatio = static_cast<float>(b.orderRatio / 100.0);
            q.entrustDiff = static_cast<float>(f.orderDiff / 100.0);
            FillCardLevels(reply.depth.data(), reply.depth.size());
            q.last = last;
            q.average = AveragePrice(b.totalAmount / d, b.totalVolume / 100.0, Unit(), 0.0f);
            q.change = static_cast<float>(b.change / 100.0);
            q.changePercent = static_cast<float>(b.changePercent / 100.0);
            // The small tolerance absorbs float noise. With a high of 105, a last of 106 raises it
            // to 106, while 104 leaves it alone.
            if (!(q.high - last >= 1e-9)) q.high = last;
            q.currentVolume = static_cast<float>(b.curVolume / 100.0);
            if (q.low - last > 1e-9) q.low = last;
            q.totalVolume = static_cast<float>(b.totalVolume / 100.0);
            q.volumeRatio = static_cast<float>(b.volumeRatio / 100.0);
            q.amount = static_cast<float>(b.totalAmount / d);
            q.turnoverRate = TurnoverRate(b.totalVolume, m_data.symbol.value);
            q.innerVolume = static_cast<float>(f.innerVolume / 100.0);
            q.outerVolume = static_cast<float>(f.outerVolume / 100.0);
            RefreshChannel(m_data.symbol.code, CardChannelBlock(f.time));

            // Sides 2 and 3 update the card only; they add no minute point, bar or tick.
            if (b.side != 2 && b.side != 3) {
                // Drops the seconds, so deals at 9:31:05 and 9:31:42 share the key of 9:31 and the
                // later one replaces the minute's point.
                const int64_t minuteKey = f.time / 100 * 100;
                const float dayAmount = static_cast<float>(b.totalAmount / d);
                const float dayVolume = static_cast<float>(b.totalVolume / 100.0);
                const float average = AveragePrice(b.totalAmount / d, b.totalVolume / 100.0, Unit(), last);

                SMinutePoint p;
                p.date = f.tradingDate;
                p.time = f.time;
                p.price = last;
                p.volume = q.currentVolume;
                p.stock = static_cast<float>(m_data.symbol.value / 100.0);
                p.average = average;
                // The scale and the read-out measure against the point's reference.
                p.reference = q.refPrice != 0 ? q.refPrice : q.prevClose;
                m_data.minutes[minuteKey] = p;

                bool added = false;
                int64_t pageFirst = 0;
                // Finds the first bar of the newest page before a bar is added, as the count from
                // the end shifts afterwards. The size check keeps the step back from running past
                // the beginning. With 100 bars and 40 visible this is the 61st.
                if (!m_data.bars.empty() && m_data.visibleBars > 0 &&
                    static_cast<int>(m_data.bars.size()) >= m_data.visibleBars) {
                    auto it = m_data.bars.end();
                    std::advance(it, -m_data.visibleBars);
                    pageFirst = it->first;
                }
                // Without history there is no bar to extend, so a push does not start the series
                // by itself. A deal from a minute older than the newest bar changes no bar either.
                if (!m_data.bars.empty()) {
                    SKLineBar& newest = m_data.bars.rbegin()->second;
                    const int64_t newestKey = m_data.bars.rbegin()->first;
                    if (minuteKey > newestKey) {
                        SKLineBar bar;
                        bar.time = f.time;
                        bar.open = bar.close = bar.high = bar.low = last;
                        bar.prevClose = newest.close;
                        bar.volume = q.currentVolume;
                        // The deal's own amount is worked out from volume, price and unit: 5 at
                        // 100 with unit 10 gives 5000.
                        bar.amount = static_cast<float>(bar.volume * static_cast<double>(last) * Unit());
                        // The day totals at this deal become the base from which later pushes in
                        // the same minute compute their increase.
                        bar.dayAmountSeen = dayAmount;
                        bar.dayVolumeSeen = dayVolume;
                        bar.average = average;
                        bar.turnoverRate = TurnoverRate(bar.volume, m_data.symbol.value);
                        m_data.bars[minuteKey] = std::move(bar);
                        added = true;
                    } else if (minuteKey == newestKey) {
                        newest.time = f.time;
                        newest.close = last;
                        if (!(newest.high - last >= 1e-9)) newest.high = last;
                        if (newest.low - last > 1e-9) newest.low = last;
                        // A bar without a base, such as one loaded from history, takes the current
                        // totals as its base. The difference below is then zero, instead of the
                        // whole day's volume landing in one minute.
                        if (!(newest.dayAmountSeen > 1e-11)) newest.dayAmountSeen = dayAmount;
                        if (!(newest.dayVolumeSeen > 1e-11)) newest.dayVolumeSeen = dayVolume;
                        // Adds the growth of the day total, not the deal's own volume, so deals
                        // between two pushes are counted too: from 1200 to 1230 the bar gains 30.
                        // The base must be moved on only after both subtractions.
                        newest.volume += dayVolume - newest.dayVolumeSeen;
                        newest.amount += dayAmount - newest.dayAmountSeen;
                        newest.dayVolumeSeen = dayVolume;
                        newest.dayAmountSeen = dayAmount;
                        newest.average = average;
                        newest.turnoverRate = TurnoverRate(newest.volume, m_data.symbol.value);
                    }
                }
                // Keep the newest bar in view while the user watches the newest page.
                if (added && pageFirst != 0 && static_cast<int>(m_data.bars.size()) > m_data.visibleBars &&
                    (m_data.firstBarTime == 0 || m_data.firstBarTime >= pageFirst)) {
                    // Moves the view on by exactly one bar. With 40 visible and the 101st bar just
                    // added, the first bar shown goes from the 61st to the 62nd. A view that
                    // starts before the newest page stays where it is.
                    auto next = m_data.bars.upper_bound(pageFirst);
                    if (next != m_data.bars.end()) m_data.firstBarTime = next->first;
                }
                // Runs after the bar and the first visible time are updated, so the indicators are
                // calculated from the new state.
                CalcIndicatorPanes();
                m_data.AddTick({f.tradingDate, f.time, b.side, last, q.currentVolume});
            }
        }
        RecomputeTimeShareScale();
    }
    host_.Redraw();
}
