// Any bytes as a quote packet reaching the metals page: reading the full list and the pushes,
// and the market-maker host's relay to Trade, must neither crash nor read past the packet.
#include <cstdint>
#include <vector>

#include "pricelistlogic.h"
#include "recording_trade.h"
#include "tradeapi.h"
#include "tradehostlogic.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A copy of exactly the input's size, so a read past it is a read past the heap block.
    std::vector<char> packet(data, data + size);
    const char* p = packet.empty() ? nullptr : packet.data();
    const int length = static_cast<int>(size);
    QuotePacketType(p, length);
    for (const SQuoteListItem& item : ReadQuoteListItems(p, length)) QuoteCode(item.code);
    for (const SQuotePushEntry& item : ReadQuotePushItems(p, length)) QuoteCode(item.code);

    static STradeApi api;
    static bool installed = false;
    RecordingTrade& trade = RecordingTrade::Get();
    if (!installed) {
        trade.Install(api);
        trade.symbols = {"AU9999", "1", "SP01", "3", "AG9999", "2"};
        installed = true;
    }
    trade.quotes.clear();
    trade.calls.clear();
    trade.quotePanels.clear();
    RelayQuotes(api, p, size, 0);
    return 0;
}
