// What the market-maker tickets compute from a symbol's terms, the account's funds and the
// quotes: reference lots, the lots lists, the lot-step check, limit references, the side
// prices of a quote record and the price label's colour. No window is touched here.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "traderecords.h"

namespace trade {

// A symbol's terms as numbers (the integer-valued tags read with their integer part).
struct SMmTerms {
    std::string code;
    int decimals = 0;
    double unit = 0;         // 8068
    double contract = 0;     // 8067
    double minMarket = 0;    // 8069
    double maxLots = 0;      // 8070
    double minLimit = 0;     // 8071
    double step = 0;         // 8072
    double maxBuy = 0;       // 8073
    double maxSell = 0;      // 8074
    int defaultDeviation = 0;  // 8076
    std::string defaultDeviationText;
    int spread1 = 0, spread2 = 0;            // 8077, 8078
    int stopDistance = 0, profitDistance = 0;  // 8129, 8130
    bool marginPercent = false;  // 8103 == "1"
    double marginRate = 0;       // 8104
    double buyLots = 0, sellLots = 0;

    static SMmTerms From(const CSymbolParam& p);
};

// A symbol's text by its tag ("" for a tag the record does not keep).
const std::string& SymbolTagText(const CSymbolParam& p, int tag);

// The ticket's prices, single precision as the quotes are kept: the quote and its two spread
// prices (P, P-A, P-B).
struct SMmQuote {
    float p = 0, pA = 0, pB = 0;
    int lastInt = 0;
    int direction = 2;  // 0 rose, 1 fell, 2 unchanged (also after a symbol change)

    static SMmQuote From(const CSymbolParam& p);
};

// Available funds (tag 8035) plus the stored market-maker floating result.
double TicketFunds(const CFundsRes& funds);

// min(funds / margin per lot at the side's price, the holding allowance truncated); the side
// price is P-B for a buy, P-A for a sell.
double ReferenceLots(const SMmTerms& t, const SMmQuote& q, bool buy, double funds);

struct SLotChoices {
    std::vector<std::string> list;
    std::string lotsText;  // the text the lots box shows afterwards
};

// The open ticket's lots list: from the document's minimum upwards, stopping at the first
// value whose margin exceeds the available funds (8035 alone) or that exceeds the reference.
// volumeMode and setupVolume are [DEFAULT] VOLUME and SETUPVOLUME.
SLotChoices OpenTicketLots(const SMmTerms& t, const SMmQuote& q, bool limit, double reference,
                           double availableFunds, const std::string& volumeMode, const std::string& setupVolume);

// The close ticket's lists: every value for the reverse open, only those up to the position's
// lots for the close; the close's text is the position's lots.
struct SCloseLotChoices {
    std::vector<std::string> closeList, reverseList;
    std::string lotsText;
};
SCloseLotChoices CloseTicketLots(const SMmTerms& t, const SMmQuote& q, double positionLots, double availableFunds);

// Lots that are a whole number of steps above the minimum. A step below 0.01 (or none) can
// carry no lots: refused rather than dividing by zero.
bool LotsOnStep(double lots, double minimum, double step);

// 10^-decimals for 0..6 decimals, 1e-8 beyond.
double PriceStep(int decimals);

// A stop-loss or take-profit up-down step: a field without a positive value takes the quote's
// price text first, without stepping (nothing while there is no quote); otherwise the value
// moves one price step.
std::string StepStopText(const std::string& text, bool up, const SMmTerms& t, const SMmQuote& q);

// The open ticket's limit price up-down. An empty field starts beyond the market by the
// default deviation (above P-A going up, below P-B going down) and sets the up-down's range
// around that start (±0.3 × P); a price moves one price step.
struct SLimitStep {
    std::string text;
    bool rangeSet = false;
    int lo = 0, hi = 0;
};
SLimitStep StepLimitPrice(const std::string& text, bool up, const SMmTerms& t, const SMmQuote& q);

// A limit's references and the ranges of the stop-loss and take-profit up-downs.
struct SLimitRefs {
    double stopLoss = 0, takeProfit = 0;
    int stopLo = 0, stopHi = 0, profitLo = 0, profitHi = 0;
};
// The open ticket, for a limit price L (ranges of ±0.3 × P).
SLimitRefs OpenLimitRefs(const SMmTerms& t, const SMmQuote& q, bool buy, double limitPrice);
// The close ticket, from the spread prices (ranges of ±0.2 × P).
SLimitRefs CloseLimitRefs(const SMmTerms& t, const SMmQuote& q, bool sellPosition);

// Trade type of an open limit order: "3"/"4" for a buy below/not below dev × u + P-B, "5"/"6"
// for a sell above/not above dev × u + P-A.
std::string LimitTradeType(const SMmTerms& t, const SMmQuote& q, bool buy, double price);

// The open ticket's price label: the side's price at market, "low/high" around the quote for a
// limit.
std::string OpenTicketPriceText(const SMmTerms& t, const SMmQuote& q, bool limit, bool buy);

// Walks a quote block of 24-byte records (code in bytes 0..11, price units as a 32-bit integer
// at byte 12) for the ticket's own symbol; records with price 0 are skipped. True when the
// quote moved.
bool ApplyQuoteRecords(const SMmTerms& t, const char* records, size_t bytes, SMmQuote& q);

// Text colour of the price label (COLORREF): after a rise, after a fall, otherwise black.
uint32_t QuoteLabelColour(int direction);

// The text with every "," removed (thousands separators).
std::string WithoutCommas(std::string text);

}  // namespace trade
