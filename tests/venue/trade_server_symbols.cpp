// The trade server's market-maker symbols: 2015 is answered with one 2016 row per tradable
// symbol of the venue's list, in the list's order.
#include "trade_server.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "venuehistory.h"

namespace venue {

void CVenueTradeServer::SetSymbols(const std::vector<SVenueSymbol>& symbols) {
    std::lock_guard<std::mutex> g(mu_);
    symbols_ = symbols;
    spot_.SetSymbols(symbols);
    mm_.SetSymbols(symbols);
    // Deliveries and pick-ups are priced at the spot quote of their symbol, with one digit
    // more than the symbol shows (a 4 there), so that a list has to round them to the quote.
    std::map<std::string, std::string> prices;
    for (const SVenueSymbol& s : symbols) {
        char text[64];
        std::snprintf(text, sizeof text, "%.*f", s.decimals + 1, spot_.Price(s.code) + 0.4 * std::pow(10.0, -s.decimals));
        prices[s.code] = text;
    }
    deliveries_.SetPrices(prices);
    warehouse_.SetPrices(prices);
}

void CVenueTradeServer::RefuseNextOrder(const std::string& code, const std::string& text) {
    std::lock_guard<std::mutex> g(mu_);
    spot_.refuseNext = true;
    spot_.refuseCode = code;
    spot_.refuseText = text;
}

void CVenueTradeServer::StallNextOrder() {
    std::lock_guard<std::mutex> g(mu_);
    spot_.stallNext = true;
}

void CVenueTradeServer::StepSpotPrices() {
    std::lock_guard<std::mutex> g(mu_);
    spot_.Step();
}

std::string CVenueTradeServer::SpotQuoteBlock() {
    std::lock_guard<std::mutex> g(mu_);
    return spot_.QuoteBlock();
}

double CVenueTradeServer::SpotPrice(const std::string& code) {
    std::lock_guard<std::mutex> g(mu_);
    return spot_.Price(code);
}

size_t CVenueTradeServer::OpenSpotOrders() {
    std::lock_guard<std::mutex> g(mu_);
    return spot_.OpenOrders();
}

void CVenueTradeServer::AddSpotHistory(const std::string& date, const std::string& code, const std::string& side,
                                       const std::string& qty, const std::string& openPrice,
                                       const std::string& closePrice) {
    std::lock_guard<std::mutex> g(mu_);
    spot_.AddHistory(date, code, side, qty, openPrice, closePrice);
}

bool CVenueTradeServer::ReplySpot(const STradeRequest& r) {
    std::string type;
    TradeFields fields;
    bool answered;
    {
        std::lock_guard<std::mutex> g(mu_);
        answered = spot_.Answer(r.type, r.fields, LocalDate(std::time(nullptr)), type, fields);
    }
    if (answered) Reply(r.linkId, type, fields);
    return answered || r.type == "1501";  // a stalled order gets nothing at all
}

namespace {
std::string PercentText(double percent) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", percent);
    return text;
}
}  // namespace

TradeFields CVenueTradeServer::MmSymbolFields(const std::vector<SVenueSymbol>& symbols) {
    const std::vector<SVenueSymbol> tradable = TradableSymbols(symbols);
    TradeFields f = {{9001, "0"}, {9003, std::to_string(tradable.size())}};
    // Each row carries its place in the client's price list (8138, from 1): a tradable symbol
    // without one loses its trade mark in the client, which then opens no ticket for it.
    int position = 0;
    for (const SVenueSymbol& s : tradable) {
        TradeFields row = {{55, s.code},        {8064, s.name},    {8067, "1000"}, {8068, s.priceUnit},
                           {8069, "1"},         {8070, "50"},      {8071, "1"},    {8072, "1"},
                           {8075, "30"},        {8076, "5"},       {8077, std::to_string(s.buySpread)},
                           {8078, std::to_string(s.sellSpread)},   {8103, "1"},    {8104, PercentText(CVenueMmBook::kMarginPercent)},
                           {8073, "100"},       {8074, "100"},     {8129, "10"},   {8130, "10"},
                           {8138, std::to_string(++position)}, {8079, "0"}};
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
    std::lock_guard<std::mutex> g(mu_);
    symbolsSentAt_ = std::chrono::steady_clock::now();
}

std::chrono::steady_clock::time_point CVenueTradeServer::SymbolsSentAt() {
    std::lock_guard<std::mutex> g(mu_);
    return symbolsSentAt_;
}

}  // namespace venue
