#include "livequotes.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstdlib>
#include <ctime>

#include "quoteserver.h"
#include "spotchartfeed.h"

namespace {

uint64_t Mix(uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

void Put16(std::string& s, uint16_t v) { s.append(reinterpret_cast<const char*>(&v), 2); }
void Put32(std::string& s, uint32_t v) { s.append(reinterpret_cast<const char*>(&v), 4); }
void Put64(std::string& s, int64_t v) { s.append(reinterpret_cast<const char*>(&v), 8); }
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
    return u >= 1.0 ? static_cast<uint32_t>(std::lround(u)) : 1u;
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
        q.unit = WireUnit(s.priceUnit, s.decimals);
        // A previous close of 2,000 to 6,000 price units, from the seed.
        const uint64_t h = Mix(options.seed ^ (static_cast<uint64_t>(i) << 32));
        q.prevClose = static_cast<uint32_t>(2000 + h % 4001) * q.unit;
        q.last = q.high = q.low = q.prevClose;
        quotes_.push_back(q);
    }
}

void CLiveQuotes::Step() {
    std::lock_guard<std::mutex> g(mu_);
    ++round_;
    for (size_t i = 0; i < quotes_.size(); ++i) {
        SQuote& q = quotes_[i];
        const uint64_t h = Mix(options_.seed ^ (static_cast<uint64_t>(i) << 40) ^ round_);
        const int64_t step = static_cast<int64_t>(h % 7) - 3;  // -3 .. +3 price units
        const int64_t band = q.prevClose / 20;                  // 5 %
        int64_t next = static_cast<int64_t>(q.last) + step * q.unit;
        next = std::max<int64_t>(next, q.prevClose - band);
        next = std::min<int64_t>(next, q.prevClose + band);
        q.last = static_cast<uint32_t>(next);
        q.high = std::max(q.high, q.last);
        q.low = std::min(q.low, q.last);
        const uint64_t lots = 1 + (h >> 20) % 50;
        q.volume += lots;
        q.amount += lots * q.last;
    }
}

std::vector<CLiveQuotes::SQuote> CLiveQuotes::Quotes() const {
    std::lock_guard<std::mutex> g(mu_);
    return quotes_;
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
        out.push_back('1');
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
    auto state = std::make_shared<SState>();
    auto ready = [symbolsSentAt, settleMs] {
        if (!symbolsSentAt) return true;
        const Clock::time_point sent = symbolsSentAt();
        return sent != Clock::time_point() && Clock::now() >= sent + std::chrono::milliseconds(settleMs);
    };
    server.SetResponder(0x1000, [quotes, state, ready](const std::string& request) {
        if (ready()) return quotes->CodeList(request);
        std::lock_guard<std::mutex> g(state->mu);
        state->waiting.push_back(request);
        return std::string();  // answered once the symbols have settled
    });
    server.SetResponder(0x0200, [quotes](const std::string& request) {
        return quotes->FullQuote(request, static_cast<int64_t>(std::time(nullptr)));
    });
    const int tick = pushMs > 0 ? std::min(pushMs, 100) : 100;
    server.SetPushSource(
        [quotes, state, ready, pushMs, feed] {
            std::vector<std::string> out;
            std::lock_guard<std::mutex> g(state->mu);
            if (!state->waiting.empty() && ready()) {
                for (const std::string& request : state->waiting) out.push_back(quotes->CodeList(request));
                state->waiting.clear();
            }
            const Clock::time_point now = Clock::now();
            if (pushMs > 0 && now - state->lastPush >= std::chrono::milliseconds(pushMs)) {
                state->lastPush = now;
                quotes->Step();
                out.push_back(quotes->Push(static_cast<int64_t>(std::time(nullptr))));
                if (feed)
                    for (std::string& p : feed->NextPushes()) out.push_back(std::move(p));
            }
            return out;
        },
        tick);
}
