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
    int historyBars = 5000;    // bars of each period the venue holds (few: a short history)
    int historyDate = 20240301;  // the newest bar's day; minute bars end at 15:00 of it
};

// The venue's symbols for the chart: gold, silver and platinum.
std::vector<SVenueSymbol> DefaultVenueSymbols();
// Items from the first minute on, dates advancing past midnight (within a month).
std::string TimeShareReply(const std::string& request, const SChartQuoteOptions& options);
std::string FullQuoteReply(const std::vector<SVenueSymbol>& symbols, int64_t time);
std::string QuotePush(const std::vector<std::pair<std::string, uint32_t>>& prices, int64_t time);
// The history reply 0x0600: the bars of the request's period (offset 8) older than the held total
// (offset 12), as many as asked (offset 16), oldest first, with the request's serial.
std::string HistoryReply(const std::string& request, const SChartQuoteOptions& options);
// Answers 0x0100, 0x1100, 0x0200 and 0x0600 from now on; options are copied.
void ServeChartQuotes(CQuoteServer& server, const std::vector<SVenueSymbol>& symbols,
                      const SChartQuoteOptions& options, int64_t quoteTime);
