/*
 * Filters quote packets on their way to Trade: for each refresh packet the spot codes are read
 * from Trade anew and handed to the forwarder as a test on the record's code.
 */
#include "tradehostlogic.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "afxstr.h"
#include "tradeapi.h"
#include "tradequote.h"

std::set<std::string> SpotOnlyCodes(const STradeApi& trade) {
    std::vector<CString> triples(STradeApi::SYMBOL_TRIPLES * 3);
    int n = trade.GetQuoteSymbolAttrib(triples.data());
    // The count is clamped to 0..500 before it is used as an index, so the loop stays within the
    // 1500 strings.
    n = std::max(0, std::min(n, static_cast<int>(STradeApi::SYMBOL_TRIPLES)));
    std::set<std::string> codes;
    for (int i = 0; i < n; ++i)
        if (triples[3 * i + 2] == "3") codes.insert(static_cast<const char*>(triples[3 * i + 1]));
    return codes;
}

void RelayQuotes(const STradeApi& trade, const char* packet, size_t length, int index) {
    if (index != 0 || !packet || length < 8) return;
    // Low byte first: the bytes 00 02 read as 0x0200. The casts keep a byte above 0x7F from
    // sign-extending.
    const uint16_t type = static_cast<uint16_t>(static_cast<unsigned char>(packet[0]) |
                                                (static_cast<unsigned char>(packet[1]) << 8));
    if (type != 0x0200) {
        ForwardQuoteToTrade(trade, packet, length, index);
        return;
    }
    const std::set<std::string> spot = SpotOnlyCodes(trade);
    ForwardQuoteToTrade(trade, packet, length, index, [&spot](const char* code12) {
        // The twelfth byte carries the decimals, not the code.
        return !spot.empty() && spot.count(std::string(code12, strnlen(code12, 11))) != 0;
    });
}
