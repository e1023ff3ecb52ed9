// The alert check of a quote block: which alerts a block of quote records sets off, and what a
// firing does (the sound, the notice text, the new count in the file and in the list), handed
// to a sink so that the page window and the tests each do it their own way.
//
// Blocks of 24-byte records are the market-maker panel's: the code at the start, the price as
// an unsigned 32-bit count of price units at byte 12, priced with the market-maker symbol's
// unit and its buy and sell offsets. Blocks of 32-byte records are the spot panel's: the code
// in bytes 0 to 10, a signed decimal count at byte 11, prices at bytes 12, 24 and 28 in units
// of 10^-decimals; their alerts compare the prices of the spot symbol map's symbols.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "alertfile.h"
#include "sessionlocks.h"
#include "tradetexts.h"

namespace trade {

class CTradeSession;

// The condition texts and the notice's fixed words, taken from the text table once a block.
struct SAlertTexts {
    std::string askAbove, askBelow, bidAbove, bidBelow, equal;  // 1034 ">", 1034 "<", 1033 ">", 1033 "<", 1001 "="
    std::string fired;  // 1045
    std::string now;    // 1180
    static SAlertTexts From(const ITradeTexts& t);
};

class IAlertFiringSink {
public:
    virtual ~IAlertFiringSink() = default;
    virtual void RingAlert() = 0;
    virtual void Notify(const std::string& text) = 0;
    virtual void WriteTimes(int alertNumber, int times) = 0;
    // The first row showing this code, condition and level text gets the new count.
    virtual void UpdateCount(const std::string& code, const std::string& condition, const std::string& level,
                             int times) = 0;
};

enum ALERT_RECORD_KIND { ALERT_RECORDS_NONE = 0, ALERT_RECORDS_MM = 24, ALERT_RECORDS_SPOT = 32 };
// 24 for a byte count divisible by 24, else 32 when divisible by 32, else none.
ALERT_RECORD_KIND AlertRecordKind(size_t bytes);

// One quote the alerts are compared with: the code, the prices the conditions read and the
// decimals the texts use.
struct SAlertQuote {
    std::string code;
    double ask = 0;   // text 1034's price
    double bid = 0;   // text 1033's price
    int decimals = 0;
};

// Whether the alert's condition holds for the quote (used, symbol, count, level and condition).
bool AlertPasses(const CAlertSetup& alert, const SAlertQuote& q, const SAlertTexts& texts);

// Checks every record of the block against the alerts and fires those that pass; the symbol
// map's lock is held for the block and listLock around each record's pass over the alerts.
// Returns the number of firings.
int CheckAlertBlock(CTradeSession& session, const void* data, size_t bytes, std::vector<CAlertSetup>& alerts,
                    CSessionLock& listLock, const SAlertTexts& texts, IAlertFiringSink& sink);

// The list's price column for an alert: the level with the symbol's decimals when the panel's
// symbol map knows the code (market-maker map for file 0, spot map for file 1), else a plain
// number ("%.05f" when loading, "%04f" when the dialog made the row).
std::string AlertPriceColumn(CTradeSession& session, int fileNumber, const std::string& code, double level,
                             bool loading);

}  // namespace trade
