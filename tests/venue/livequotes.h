// The venue's live quotes for the main program: the code list 0x1000 of the symbol file
// (41-byte records), the full quote 0x0200 (36-byte items) and the pushes 0x0B00 (24-byte
// items) of prices that move. Each symbol walks from its previous close in whole price units,
// seeded, never further than 5 % from that close; high, low, volume and amount accumulate.
//
// The main program fills its symbol table once, from the first code list, and keeps only the
// codes its trade library already knows: so the code list is held back until the trade server
// has sent the account its symbols (2016) and a short settle time has passed.
#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "venuesymbols.h"

class CQuoteServer;
class CSpotChartFeed;

struct SLiveQuoteOptions {
    unsigned seed = 7;
    int settleMs = 500;  // after the trade server's 2016, before the code list goes
    // The metals trade round the clock: the walk steps on the real clock, so whenever a test
    // runs its minutes fall inside the trading day (a minute-mode time-share has a slot for them).
    int firstMinute = 0;
    int dayLength = 24 * 3600;  // seconds
    // The walk's minutes before the start, one step each, so that the day's chart has a past;
    // and the days of daily bars before today, walked back from the previous close.
    int warmMinutes = 0;
    int historyDays = 0;
    int64_t startTime = 0;  // seconds since 1970; 0: now
};

class CLiveQuotes {
public:
    struct SQuote {
        std::string code, name;  // name in GBK
        int decimals = 0;
        bool tradable = true;
        uint32_t unit = 1;  // the price unit in wire units (price x 10^decimals)
        uint32_t prevClose = 0, last = 0, high = 0, low = 0;
        uint64_t volume = 0;
        uint64_t amount = 0;  // wire price x lots
    };

    CLiveQuotes(const std::vector<venue::SVenueSymbol>& symbols, const SLiveQuoteOptions& options);

    // One step of every symbol's walk; the price it reaches closes the bar of that minute
    // (local time), so the charts are made of the prices pushed.
    void Step();
    void Step(int64_t time);
    // Steps when the last step is at least intervalMs old: servers sharing the market step it
    // once a round between them.
    void StepIfDue(int64_t time, int intervalMs);
    std::vector<SQuote> Quotes() const;
    // A symbol's last price in its price units, or -1 for a code it does not quote.
    int PriceUnits(const std::string& code) const;
    // Held prices stay where they are (the pushes go on, with the same prices) until released.
    void Hold(bool held);
    bool Held() const;
    // Sets a symbol's last price (in wire units, a whole number of price units above 0);
    // false for an unknown code or a price that is not one. The walk goes on from there
    // unless held, pulled back within 5 % of the previous close.
    bool SetPrice(const std::string& code, uint32_t wire);

    // The replies and the push, as payloads.
    std::string CodeList(const std::string& request) const;
    std::string FullQuote(const std::string& request, int64_t time) const;
    std::string Push(int64_t time) const;
    // Time-share 0x0100 / 0x1100 (key at 8): the day's minutes, 12-byte items date, hhmm,
    // price. History 0x0600 (period at 8, bars held at 12, asked at 16, key at 20): bars of
    // 24 bytes date, hhmm, open, high, low, close, oldest first. The request's serial comes
    // back; an unknown symbol gets no items.
    std::string TimeShare(const std::string& request) const;
    std::string History(const std::string& request) const;

    struct SBar {
        uint32_t date, hhmm;
        uint32_t open, high, low, close;
    };
    // The bars of a period (1, 5, 15, 30, 60, 62 = 120, 64 = 240 minutes; 101 day, 102 week,
    // 103 month), oldest first.
    std::vector<SBar> Bars(size_t symbol, int period) const;

private:
    void StepLocked(int64_t time);
    int FindLocked(const std::string& request, size_t keyAt) const;
    std::vector<SBar> BarsLocked(size_t symbol, int period) const;

    SLiveQuoteOptions options_;
    mutable std::mutex mu_;
    std::vector<SQuote> quotes_;
    std::vector<std::vector<SBar>> minutes_;  // per symbol, today's, oldest first
    std::vector<std::vector<SBar>> days_;     // per symbol, before today, oldest first
    uint64_t round_ = 0;
    bool held_ = false;
    std::chrono::steady_clock::time_point lastStep_;
};

// Answers 0x1000 and 0x0200 on the server and pushes 0x0B00 every pushMs (none for 0), with
// the spot feed's pushes beside them when one is given. `symbolsSentAt` tells when the trade
// server last sent its symbols (a default time point: not yet); without it the code list
// never waits.
using SymbolsSentClock = std::function<std::chrono::steady_clock::time_point()>;
void ServeLiveQuotes(CQuoteServer& server, std::shared_ptr<CLiveQuotes> quotes, int pushMs, int settleMs,
                     SymbolsSentClock symbolsSentAt, std::shared_ptr<CSpotChartFeed> feed = nullptr);
