// The trade server's market-maker symbols: 2015 is answered with one 2016 row per symbol of
// the venue's list.
#include "trade_server.h"

namespace venue {

void CVenueTradeServer::SetSymbols(const std::vector<SVenueSymbol>& symbols) {
    std::lock_guard<std::mutex> g(mu_);
    symbols_ = symbols;
}

TradeFields CVenueTradeServer::MmSymbolFields(const std::vector<SVenueSymbol>& symbols) {
    TradeFields f = {{9001, "0"}, {9003, std::to_string(symbols.size())}};
    for (const SVenueSymbol& s : symbols) {
        TradeFields row = {{55, s.code},        {8064, s.name},    {8067, "1000"}, {8068, s.priceUnit},
                           {8069, "1"},         {8070, "50"},      {8071, "1"},    {8072, "1"},
                           {8075, "30"},        {8076, "5"},       {8077, std::to_string(s.buySpread)},
                           {8078, std::to_string(s.sellSpread)},   {8103, "1"},    {8104, s.priceUnit}};
        f.insert(f.end(), row.begin(), row.end());
    }
    return f;
}

void CVenueTradeServer::ReplyMmSymbols(const std::string& linkId) {
    std::vector<SVenueSymbol> symbols;
    {
        std::lock_guard<std::mutex> g(mu_);
        symbols = symbols_;
    }
    Reply(linkId, "2016", MmSymbolFields(symbols));
}

}  // namespace venue
