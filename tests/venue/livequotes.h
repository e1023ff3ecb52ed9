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
    int firstMinute = 9 * 60;
    int dayLength = 6 * 3600;  // seconds
};

class CLiveQuotes {
public:
    struct SQuote {
        std::string code, name;  // name in GBK
        int decimals = 0;
        uint32_t unit = 1;  // the price unit in wire units (price x 10^decimals)
        uint32_t prevClose = 0, last = 0, high = 0, low = 0;
        uint64_t volume = 0;
        uint64_t amount = 0;  // wire price x lots
    };

    CLiveQuotes(const std::vector<venue::SVenueSymbol>& symbols, const SLiveQuoteOptions& options);

    // One step of every symbol's walk.
    void Step();
    std::vector<SQuote> Quotes() const;

    // The replies and the push, as payloads.
    std::string CodeList(const std::string& request) const;
    std::string FullQuote(const std::string& request, int64_t time) const;
    std::string Push(int64_t time) const;

private:
    SLiveQuoteOptions options_;
    mutable std::mutex mu_;
    std::vector<SQuote> quotes_;
    uint64_t round_ = 0;
};

// Answers 0x1000 and 0x0200 on the server and pushes 0x0B00 every pushMs (none for 0), with
// the spot feed's pushes beside them when one is given. `symbolsSentAt` tells when the trade
// server last sent its symbols (a default time point: not yet); without it the code list
// never waits.
using SymbolsSentClock = std::function<std::chrono::steady_clock::time_point()>;
void ServeLiveQuotes(CQuoteServer& server, std::shared_ptr<CLiveQuotes> quotes, int pushMs, int settleMs,
                     SymbolsSentClock symbolsSentAt, std::shared_ptr<CSpotChartFeed> feed = nullptr);
