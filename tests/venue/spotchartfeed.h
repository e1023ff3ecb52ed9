// The venue's spot chart feed: the code table of two markets, the symbol list pages, quotes,
// ticks, time-share minutes and K-line history of every period, and the pushes that move them.
// Prices are a seeded random walk per symbol and day, so every reply tells the same story:
// today's 1-minute bars are the time-share minutes, and the quote is the last of them. The
// feed's clock is fixed (yyyyMMddHHmmss); pushes step on from it a few seconds at a time.
#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

class CQuoteServer;

struct SSpotFeedSymbol {
    uint16_t market;
    std::string code, name;  // name in GBK
    int decimals;
    uint32_t basePrice;  // the previous close of the clock's day, in wire units
    uint32_t stock;      // x100
};

struct SSpotFeedOptions {
    int64_t now = 20240301103000;
    unsigned seed = 25;
    int depth = 2000;  // bars of history per period; further back the reply has none
    // The spot market (market 1) when the venue trades it too: the trade side's symbols at its
    // prices. Empty: sixty symbols of the feed's own.
    std::vector<SSpotFeedSymbol> spotMarket;
};

class CSpotChartFeed {
public:
    explicit CSpotChartFeed(const SSpotFeedOptions& options);

    const std::vector<SSpotFeedSymbol>& Symbols() const { return symbols_; }
    // The reply to a chart request (0x1A00, 0x02A0, 0x02A1, 0x01A0, 0x11A0, 0x06A0); empty for
    // any other payload.
    std::string Answer(const std::string& request);
    // One round of pushes: a quote push (now and then without a deal), a row push, and now
    // and then a row reset.
    std::vector<std::string> NextPushes();

    // Today's minutes of a symbol up to the clock: time yyyyMMddHHmm00, price (the minute's
    // close), lots, and the minute's open (the previous close), high and low.
    struct SMinute {
        int64_t time;
        uint32_t price;
        uint32_t lots;
        uint32_t open, high, low;
    };
    std::vector<SMinute> TodayMinutes(size_t symbol) const;
    static const uint16_t kTypes[6];

private:
    struct SBar {
        int64_t time;
        uint32_t open, close, high, low, lots;
        int64_t amount;
    };
    std::string CodeTable() const;
    std::string ListPage(const std::string& request) const;
    std::string Quote(const std::string& request) const;
    std::string Ticks(const std::string& request) const;
    std::string TimeShare(const std::string& request) const;
    std::string History(const std::string& request) const;
    int FindSymbol(const std::string& request) const;  // from the key at 8; -1 when unknown
    // The reply's header and the request's key echoed; *found the symbol or -1.
    std::string KeyedReply(uint16_t type, const std::string& request, int* found) const;
    std::vector<SMinute> DayMinutes(size_t symbol, int64_t date, int64_t upTo) const;
    uint32_t DayPrevClose(size_t symbol, int64_t date) const;
    // Bars newest first, skipping `offset`, at most `count`, never more than the depth.
    std::vector<SBar> Bars(size_t symbol, int period, uint32_t offset, uint32_t count) const;

    SSpotFeedOptions options_;
    std::vector<SSpotFeedSymbol> symbols_;
    std::mutex mu_;
    int pushRound_ = 0;
};

// Answers the feed's request types on this server, except those in `keep` (fixed replies the
// caller set for them), and pushes every pushMs when it is above 0.
void ServeSpotChartFeed(CQuoteServer& server, std::shared_ptr<CSpotChartFeed> feed, const std::set<uint16_t>& keep,
                        int pushMs);
