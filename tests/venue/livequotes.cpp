/*
 * Simulates a live quote venue: each symbol's price takes a seeded random walk, and code lists,
 * quotes, minute items and history bars are served from that one state. ServeLiveQuotes binds the
 * request types to a shared CLiveQuotes and adds a push source that steps the walk before it sends
 * the prices. StepLocked changes the quotes and the minute bars together; longer bars are built
 * from these on request, with generated past days in front for daily, weekly and monthly ones. The
 * mutex mu_ guards this state, and methods ending in Locked need it held by the caller.
 */
#include "livequotes.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstdlib>
#include <ctime>

#include "quoteserver.h"
#include "spotchartfeed.h"

namespace {

// The splitmix64 mixing step: equal inputs give equal outputs, so a seed replays the same walk,
// while neighbouring inputs give values that look unrelated.
uint64_t Mix(uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

void Put16(std::string& s, uint16_t v) { s.append(reinterpret_cast<const char*>(&v), 2); }
void Put32(std::string& s, uint32_t v) { s.append(reinterpret_cast<const char*>(&v), 4); }
void Put64(std::string& s, int64_t v) { s.append(reinterpret_cast<const char*>(&v), 8); }
// width must be at least 1, since width - 1 would wrap at 0. Longer text is cut so that the field
// ends in a zero byte.
void PutText(std::string& s, const std::string& text, size_t width) {
    std::string field(width, '\0');
    std::memcpy(&field[0], text.data(), std::min(text.size(), width - 1));
    s += field;
}
uint16_t Serial(const std::string& request) {
    uint16_t serial = 0;
    if (request.size() >= 4) std::memcpy(&serial, request.data() + 2, 2);
    return serial;
}

// "0.01" with 2 decimals is 1 wire unit; "0.5" with 1 decimal is 5.
uint32_t WireUnit(const std::string& unit, int decimals) {
    const double u = std::atof(unit.c_str()) * std::pow(10.0, decimals);
    // Rounding matters because 0.29 * 100 comes out just below 29. Text that does not parse gives
    // a unit of 1 rather than 0.
    return u >= 1.0 ? static_cast<uint32_t>(std::lround(u)) : 1u;
}

// Uses the process's time zone, so bar dates and minutes depend on where it runs; 15:07 becomes
// 1507.
void LocalMinute(int64_t time, uint32_t* date, uint32_t* hhmm) {
    const time_t t = static_cast<time_t>(time);
    struct tm tm = {};
    localtime_r(&t, &tm);
    *date = static_cast<uint32_t>((tm.tm_year + 1900) * 10000 + (tm.tm_mon + 1) * 100 + tm.tm_mday);
    *hhmm = static_cast<uint32_t>(tm.tm_hour * 100 + tm.tm_min);
}

// The days before the start, walked back from the previous close in whole price units:
// yesterday closes at the previous close, each day opens where the day before closed.
std::vector<CLiveQuotes::SBar> PastDays(const CLiveQuotes::SQuote& q, size_t symbol, int64_t start,
                                        const SLiveQuoteOptions& options) {
    std::vector<CLiveQuotes::SBar> days(static_cast<size_t>(std::max(options.historyDays, 0)));
    int64_t close = q.prevClose;
    for (size_t k = 0; k < days.size(); ++k) {  // k days before yesterday
        // The extra constant keeps these draws apart from StepLocked's, which mix the seed with
        // the same shifted index.
        const uint64_t h = Mix(options.seed ^ (static_cast<uint64_t>(symbol) << 40) ^ (0xDA7Eull << 16) ^ k);
        // A day moves by -30 to +30 units. With unit 1, a close of 3000 and a move of +10, it
        // opens at 2990, which is then the close of the day before.
        const int64_t move = (static_cast<int64_t>(h % 61) - 30) * q.unit;
        const int64_t open = std::max<int64_t>(close - move, q.unit);
        // The walk goes back in time but fills the array from its end, so the result is oldest
        // first.
        CLiveQuotes::SBar& b = days[days.size() - 1 - k];
        b.open = static_cast<uint32_t>(open);
        b.close = static_cast<uint32_t>(close);
        b.high = static_cast<uint32_t>(std::max(open, close) + static_cast<int64_t>((h >> 8) % 20) * q.unit);
        b.low = static_cast<uint32_t>(
            std::max<int64_t>(std::min(open, close) - static_cast<int64_t>((h >> 16) % 20) * q.unit, q.unit));
        LocalMinute(start - 86400 * static_cast<int64_t>(k + 1), &b.date, &b.hhmm);
        b.hhmm = 0;
        close = open;
    }
    return days;
}

uint32_t ReadU32(const std::string& s, size_t at) {
    uint32_t v = 0;
    if (s.size() >= at + 4) std::memcpy(&v, s.data() + at, 4);
    return v;
}

}  // namespace

CLiveQuotes::CLiveQuotes(const std::vector<venue::SVenueSymbol>& symbols, const SLiveQuoteOptions& options)
    : options_(options) {
    for (size_t i = 0; i < symbols.size(); ++i) {
        const venue::SVenueSymbol& s = symbols[i];
        SQuote q;
        q.code = s.code;
        q.name = s.name;
        q.decimals = s.decimals;
        q.tradable = s.tradable;
        q.unit = WireUnit(s.priceUnit, s.decimals);
        // A previous close of 2,000 to 6,000 price units, from the seed.
        const uint64_t h = Mix(options.seed ^ (static_cast<uint64_t>(i) << 32));
        // With unit 5 and a remainder of 500 this is 2500 * 5 = 12500, a whole number of units.
        q.prevClose = static_cast<uint32_t>(2000 + h % 4001) * q.unit;
        q.last = q.high = q.low = q.prevClose;
        quotes_.push_back(q);
    }
    minutes_.resize(quotes_.size());
    days_.resize(quotes_.size());
    const int64_t start = options.startTime ? options.startTime : static_cast<int64_t>(std::time(nullptr));
    for (size_t i = 0; i < quotes_.size(); ++i) days_[i] = PastDays(quotes_[i], i, start, options);
    std::lock_guard<std::mutex> g(mu_);
    // The warm-up ends one minute before the start, so a step at the start time opens a fresh
    // minute bar.
    for (int m = options.warmMinutes; m > 0; --m) StepLocked(start - 60 * static_cast<int64_t>(m));
}

void CLiveQuotes::Step() { Step(static_cast<int64_t>(std::time(nullptr))); }

void CLiveQuotes::Step(int64_t time) {
    std::lock_guard<std::mutex> g(mu_);
    StepLocked(time);
}

// The pace is measured on the steady clock, whatever time is passed in; the first call steps at
// once because lastStep_ is still unset. Check and update share one lock, so callers arriving
// together step only once.
void CLiveQuotes::StepIfDue(int64_t time, int intervalMs) {
    std::lock_guard<std::mutex> g(mu_);
    const auto now = std::chrono::steady_clock::now();
    if (lastStep_ != std::chrono::steady_clock::time_point() && now - lastStep_ < std::chrono::milliseconds(intervalMs))
        return;
    lastStep_ = now;
    StepLocked(time);
}

void CLiveQuotes::StepLocked(int64_t time) {
    uint32_t date = 0, hhmm = 0;
    LocalMinute(time, &date, &hhmm);
    ++round_;
    for (size_t i = 0; i < quotes_.size(); ++i) {
        SQuote& q = quotes_[i];
        // Round and index both enter the hash, so each symbol has its own draw each round and the
        // price walk does not depend on the clock.
        const uint64_t h = Mix(options_.seed ^ (static_cast<uint64_t>(i) << 40) ^ round_);
        const int64_t step = held_ ? 0 : static_cast<int64_t>(h % 7) - 3;  // -3 .. +3 price units
        const int64_t band = q.prevClose / 20;                  // 5 %
        int64_t next = static_cast<int64_t>(q.last) + step * q.unit;
        // While held, a price that SetPrice put outside the band stays; the first step after
        // release brings it back to the edge. A previous close of 3000 gives a band of 2850 to
        // 3150.
        if (!held_) {
            next = std::max<int64_t>(next, q.prevClose - band);
            next = std::min<int64_t>(next, q.prevClose + band);
        }
        q.last = static_cast<uint32_t>(next);
        q.high = std::max(q.high, q.last);
        q.low = std::min(q.low, q.last);
        // Between 1 and 50 lots a step, also while prices are held: volume, amount and minute bars
        // go on growing.
        const uint64_t lots = 1 + (h >> 20) % 50;
        q.volume += lots;
        q.amount += lots * q.last;
        std::vector<SBar>& bars = minutes_[i];
        // Only the newest bar is compared, so steps must come in time order; an earlier time would
        // append a bar out of order.
        if (!bars.empty() && bars.back().date == date && bars.back().hhmm == hhmm) {
            SBar& b = bars.back();
            b.close = q.last;
            b.high = std::max(b.high, q.last);
            b.low = std::min(b.low, q.last);
        } else {
            // A new bar opens at the last close, so bars join without gaps: after 3000, a price of
            // 3002 gives open and low 3000, high and close 3002.
            const uint32_t open = bars.empty() ? q.prevClose : bars.back().close;
            bars.push_back(SBar{date, hhmm, open, std::max(open, q.last), std::min(open, q.last), q.last});
        }
    }
}

std::vector<CLiveQuotes::SQuote> CLiveQuotes::Quotes() const {
    std::lock_guard<std::mutex> g(mu_);
    return quotes_;
}

void CLiveQuotes::Hold(bool held) {
    std::lock_guard<std::mutex> g(mu_);
    held_ = held;
}

bool CLiveQuotes::Held() const {
    std::lock_guard<std::mutex> g(mu_);
    return held_;
}

bool CLiveQuotes::SetPrice(const std::string& code, uint32_t wire) {
    std::lock_guard<std::mutex> g(mu_);
    for (SQuote& q : quotes_) {
        if (q.code != code) continue;
        // The price must be a positive multiple of the unit: with unit 5, 12500 passes and 12502
        // is refused with nothing changed.
        if (wire == 0 || q.unit == 0 || wire % q.unit != 0) return false;
        // The minute bars are not touched here; they follow at the next step.
        q.last = wire;
        q.high = std::max(q.high, wire);
        q.low = std::min(q.low, wire);
        return true;
    }
    return false;
}

int CLiveQuotes::PriceUnits(const std::string& code) const {
    std::lock_guard<std::mutex> g(mu_);
    for (const SQuote& q : quotes_)
        if (q.code == code) return q.unit ? static_cast<int>(q.last / q.unit) : -1;
    return -1;
}

std::string CLiveQuotes::CodeList(const std::string& request) const {
    std::lock_guard<std::mutex> g(mu_);
    std::string out;
    Put16(out, 0x1000);
    Put16(out, Serial(request));
    Put32(out, static_cast<uint32_t>(quotes_.size()));
    for (const SQuote& q : quotes_) {
        PutText(out, q.code, 11);
        out.push_back(static_cast<char>(q.decimals));
        PutText(out, q.name, 20);
        out.push_back(q.tradable ? '1' : '0');
        Put32(out, static_cast<uint32_t>(options_.firstMinute));
        Put32(out, static_cast<uint32_t>(options_.dayLength));
    }
    return out;
}

std::string CLiveQuotes::FullQuote(const std::string& request, int64_t time) const {
    std::lock_guard<std::mutex> g(mu_);
    std::string out;
    Put16(out, 0x0200);
    Put16(out, Serial(request));
    Put32(out, static_cast<uint32_t>(quotes_.size()));
    for (const SQuote& q : quotes_) {
        Put64(out, time);
        PutText(out, q.code, 12);
        Put32(out, 0);
        Put32(out, q.high);
        Put32(out, q.low);
        Put32(out, q.last);
    }
    return out;
}

std::string CLiveQuotes::Push(int64_t time) const {
    std::lock_guard<std::mutex> g(mu_);
    std::string out;
    Put16(out, 0x0B00);
    // A push answers no request, so its serial is 0.
    Put16(out, 0);
    Put32(out, static_cast<uint32_t>(quotes_.size()));
    for (const SQuote& q : quotes_) {
        PutText(out, q.code, 12);
        Put32(out, q.last);
        Put64(out, time);
    }
    return out;
}

void ServeLiveQuotes(CQuoteServer& server, std::shared_ptr<CLiveQuotes> quotes, int pushMs, int settleMs,
                     SymbolsSentClock symbolsSentAt, std::shared_ptr<CSpotChartFeed> feed) {
    using Clock = std::chrono::steady_clock;
    struct SState {
        std::mutex mu;
        std::vector<std::string> waiting;  // code-list requests held back
        Clock::time_point lastPush;
    };
    // Shared ownership, since the responder and the push source both outlive this call.
    auto state = std::make_shared<SState>();
    auto ready = [symbolsSentAt, settleMs] {
        if (!symbolsSentAt) return true;
        const Clock::time_point sent = symbolsSentAt();
        // An unset time means the symbols have not gone out yet, so code lists keep waiting.
        return sent != Clock::time_point() && Clock::now() >= sent + std::chrono::milliseconds(settleMs);
    };
    server.SetResponder(0x1000, [quotes, state, ready](const std::string& request) {
        if (ready()) return quotes->CodeList(request);
        // ready may turn true between the check and this line; the request is still queued and
        // answered at a later tick.
        std::lock_guard<std::mutex> g(state->mu);
        state->waiting.push_back(request);
        return std::string();  // answered once the symbols have settled
    });
    server.SetResponder(0x0200, [quotes](const std::string& request) {
        return quotes->FullQuote(request, static_cast<int64_t>(std::time(nullptr)));
    });
    auto timeShare = [quotes](const std::string& request) { return quotes->TimeShare(request); };
    server.SetResponder(0x0100, timeShare);
    server.SetResponder(0x1100, timeShare);
    server.SetResponder(0x0600, [quotes](const std::string& request) { return quotes->History(request); });
    // The tick runs even with pushMs 0, because the push source also answers the held code lists.
    // A pushMs of 1000 gives a tick of 100 ms, 50 one of 50.
    const int tick = pushMs > 0 ? std::min(pushMs, 100) : 100;
    server.SetPushSource(
        [quotes, state, ready, pushMs, feed] {
            std::vector<std::string> out;
            // The lock order is state->mu first, then mu_ inside the CLiveQuotes calls.
            std::lock_guard<std::mutex> g(state->mu);
            if (!state->waiting.empty() && ready()) {
                for (const std::string& request : state->waiting) out.push_back(quotes->CodeList(request));
                state->waiting.clear();
            }
            const Clock::time_point now = Clock::now();
            if (pushMs > 0 && now - state->lastPush >= std::chrono::milliseconds(pushMs)) {
                state->lastPush = now;
                const int64_t time = static_cast<int64_t>(std::time(nullptr));
                // Servers can share one CLiveQuotes. At 1000 ms the walk steps only if 900 ms have
                // passed, so a second server pushing 300 ms later sends the same prices, and a
                // slightly early tick does not lose a step.
                quotes->StepIfDue(time, pushMs - pushMs / 10);
                out.push_back(quotes->Push(time));
                if (feed)
                    for (std::string& p : feed->NextPushes()) out.push_back(std::move(p));
            }
            return out;
        },
        tick);
}

// The key field takes 12 bytes, of which at most 11 are read, so it needs no terminator. A short
// request and an unknown code both give -1.
int CLiveQuotes::FindLocked(const std::string& request, size_t keyAt) const {
    if (request.size() < keyAt + 12) return -1;
    const std::string code(request.data() + keyAt, strnlen(request.data() + keyAt, 11));
    for (size_t i = 0; i < quotes_.size(); ++i)
        if (quotes_[i].code == code) return static_cast<int>(i);
    return -1;
}

std::vector<CLiveQuotes::SBar> CLiveQuotes::Bars(size_t symbol, int period) const {
    std::lock_guard<std::mutex> g(mu_);
    return symbol < quotes_.size() ? BarsLocked(symbol, period) : std::vector<SBar>();
}

// The symbol index is not checked here: Bars tests it first, and History passes one found by
// FindLocked.
std::vector<CLiveQuotes::SBar> CLiveQuotes::BarsLocked(size_t symbol, int period) const {
    const std::vector<SBar>& minutes = minutes_[symbol];
    std::vector<SBar> out;
    // A bar per group of minutes (or of days), labelled with its last member's time.
    auto add = [&out](const SBar& b, bool sameGroup) {
        if (!sameGroup || out.empty()) {
            out.push_back(b);
            return;
        }
        SBar& last = out.back();
        last.date = b.date;
        last.hhmm = b.hhmm;
        last.high = std::max(last.high, b.high);
        last.low = std::min(last.low, b.low);
        last.close = b.close;
    };
    if (period >= 101) {
        std::vector<SBar> days = days_[symbol];
        if (!minutes.empty()) {
            // All minutes so far form one daily bar, dated by the first of them even if they run
            // past midnight.
            SBar today = minutes.front();
            for (const SBar& m : minutes) {
                today.high = std::max(today.high, m.high);
                today.low = std::min(today.low, m.low);
                today.close = m.close;
            }
            today.hhmm = 0;
            days.push_back(today);
        }
        auto group = [period](const SBar& b) -> int64_t {
            const int y = static_cast<int>(b.date / 10000), m = static_cast<int>(b.date / 100 % 100),
                      d = static_cast<int>(b.date % 100);
            if (period == 103) return y * 12 + m;
            struct tm tm = {};
            tm.tm_year = y - 1900;
            tm.tm_mon = m - 1;
            tm.tm_mday = d;
            tm.tm_hour = 12;
            const int64_t day = static_cast<int64_t>(timegm(&tm)) / 86400;
            // Day 0 was a Thursday, so adding 3 makes weeks change on Monday: Sunday 1970-01-04 is
            // day 3 and gives 0, the next day is 4 and gives 1.
            return period == 102 ? (day + 3) / 7 : day;  // weeks from Monday
        };
        for (size_t i = 0; i < days.size(); ++i) add(days[i], i > 0 && group(days[i]) == group(days[i - 1]));
        return out;
    }
    // The lower limit of 1 avoids a division by zero in slot when the request's period is 0.
    const int length = period == 62 ? 120 : period == 64 ? 240 : std::max(period, 1);
    // Slots count from midnight: with length 5, 0904 is 544 / 5 = 108 and 0905 is 109. The factor
    // 1440 keeps slots of different days apart.
    auto slot = [length](const SBar& b) { return static_cast<int64_t>(b.date) * 1440 + (b.hhmm / 100 * 60 + b.hhmm % 100) / length; };
    for (size_t i = 0; i < minutes.size(); ++i) add(minutes[i], i > 0 && slot(minutes[i]) == slot(minutes[i - 1]));
    return out;
}

std::string CLiveQuotes::TimeShare(const std::string& request) const {
    std::lock_guard<std::mutex> g(mu_);
    uint16_t type = 0x0100;
    if (request.size() >= 2) std::memcpy(&type, request.data(), 2);
    const int symbol = FindLocked(request, 8);
    std::string out;
    Put16(out, type);
    Put16(out, Serial(request));
    if (symbol < 0) {
        Put32(out, 0);
        return out;
    }
    const std::vector<SBar>& minutes = minutes_[static_cast<size_t>(symbol)];
    Put32(out, static_cast<uint32_t>(minutes.size()));
    for (const SBar& b : minutes) {
        Put32(out, b.date);
        Put32(out, b.hhmm);
        Put32(out, b.close);
    }
    return out;
}

std::string CLiveQuotes::History(const std::string& request) const {
    std::lock_guard<std::mutex> g(mu_);
    const int symbol = FindLocked(request, 20);
    const int period = static_cast<int>(ReadU32(request, 8));
    // The signed cast turns 0xFFFFFFFF into -1, which the limits below treat as 0.
    const int64_t held = static_cast<int32_t>(ReadU32(request, 12)), ask = static_cast<int32_t>(ReadU32(request, 16));
    std::vector<SBar> bars;
    // Calls BarsLocked, as Bars would lock mu_ a second time.
    if (symbol >= 0) bars = BarsLocked(static_cast<size_t>(symbol), period);
    // Newest first, skipping those held, as many as asked.
    const int64_t total = static_cast<int64_t>(bars.size());
    const int64_t from = std::max<int64_t>(held, 0);
    const int64_t count = std::max<int64_t>(0, std::min<int64_t>(ask, total - from));
    std::string out;
    Put16(out, 0x0600);
    Put16(out, Serial(request));
    Put32(out, static_cast<uint32_t>(count));
    // With 500 bars, 100 held and 50 asked, this sends indexes 350 to 399, oldest first.
    for (int64_t i = total - from - count; i < total - from; ++i) {
        const SBar& b = bars[static_cast<size_t>(i)];
        Put32(out, b.date);
        Put32(out, b.hhmm);
        Put32(out, b.open);
        Put32(out, b.high);
        Put32(out, b.low);
        Put32(out, b.close);
    }
    return out;
}
