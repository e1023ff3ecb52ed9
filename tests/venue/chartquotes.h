// The chart engine's quote data at the venue: time-share replies (0x0100 / 0x1100) of generated
// minute items carrying the request's serial, the full quote reply 0x0200 of the venue's symbols,
// and the 24-byte quote pushes 0x0B00.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

class CQuoteServer;

struct SVenueSymbol {
    std::string code;
    uint32_t high, low, last;  // scaled by the symbol's decimals
};

struct SChartQuoteOptions {
    int firstMinute = 1200;  // 20:00: the trading day crosses midnight
    int minutes = 300;       // items in a time-share reply, one a minute
    int date = 20240301;     // the date of the first item
    int basePrice = 38000;
    bool staleSerial = false;  // answer with the serial before the request's
};

// The venue's symbols for the chart: gold, silver and platinum.
std::vector<SVenueSymbol> DefaultVenueSymbols();
// Items from the first minute on, dates advancing past midnight (within a month).
std::string TimeShareReply(const std::string& request, const SChartQuoteOptions& options);
std::string FullQuoteReply(const std::vector<SVenueSymbol>& symbols, int64_t time);
std::string QuotePush(const std::vector<std::pair<std::string, uint32_t>>& prices, int64_t time);
// Answers 0x0100, 0x1100 and 0x0200 from now on; options are copied.
void ServeChartQuotes(CQuoteServer& server, const std::vector<SVenueSymbol>& symbols,
                      const SChartQuoteOptions& options, int64_t quoteTime);
