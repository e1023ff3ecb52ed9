// The open ticket's page state as SetSymbol, a symbol change and a side click leave it:
// which symbol is chosen from the session's market-maker symbols, and what the page shows for
// it (funds, reference lots, the lots list, the default deviation).
#pragma once
#include <string>
#include <vector>

#include "mmticketterms.h"

namespace trade {

class CTradeSession;

struct STicketSymbol {
    std::vector<std::string> codes;  // the symbol map's codes in its own order
    std::string selected;
    bool found = false;
    bool reportMissing = false;  // say "<symbol><text 1166>": a symbol was asked for and none is there
    CSymbolParam param;
};

// The symbols are copied under the map's lock in one go and chosen from the copy, so the
// caller shows any message with no lock held. An empty symbol takes SETUPSYMBOL when the
// SYMBOL mode is "1" or "2", else the last code; an unknown one falls back to the last code.
STicketSymbol ChooseTicketSymbol(const CTradeSession& s, const std::string& symbol);

struct SOpenTicketView {
    SMmTerms terms;
    SMmQuote quote;
    std::string fundsText;      // 7196
    std::string referenceText;  // 7195
    SLotChoices lots;
    std::string deviationText;  // the symbol's default (tag 8076) at market
};

SOpenTicketView BuildOpenTicketView(const CTradeSession& s, const CSymbolParam& param, bool limit, bool buy);

}  // namespace trade
