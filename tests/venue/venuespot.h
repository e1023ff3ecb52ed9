// The venue's spot market: the symbols with a scripted price path, and the account's bid
// orders, deals and positions. It answers the spot queries (2500 to 2508) and the bid order
// 1501: an order whose limit crosses the market price fills at once into a deal and a
// position; one that does not waits as an open order until cancelled (order flag 4). Its
// switches refuse or stall the next order. The trade server runs it on its links' thread.
#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "venuesymbols.h"

namespace venue {

using TradeFields = std::vector<std::pair<int, std::string>>;

class CVenueSpotBook {
public:
    explicit CVenueSpotBook(const std::vector<SVenueSymbol>& symbols = {});
    void SetSymbols(const std::vector<SVenueSymbol>& symbols);

    // The answer to a spot request: false when the type is not spot, or the request gets no
    // answer (a stalled order). today is "YYYY-MM-DD".
    bool Answer(const std::string& type, const std::map<int, std::string>& in, const std::string& today,
                std::string& replyType, TradeFields& out);

    bool refuseNext = false;     // the next new order is refused with refuseCode and refuseText
    std::string refuseCode = "9", refuseText = "可用资金不足";
    bool stallNext = false;      // the next bid order (or cancel) is received and never answered
    // The account's funds (tag and value) as they stand: a taken order or cancel carries
    // them, so the client's funds stay whole after its answer.
    TradeFields accountFunds;

    // The price path: every step moves each symbol to the next point of its script.
    void Step();
    // Price 1 (last) of a symbol in its units; 0 for an unknown code.
    double Price(const std::string& code) const;
    // One 32-byte quote record per symbol: code (11 bytes), decimals at 11, last at 12, bid at
    // 24 and ask at 28, each an unsigned 32-bit count of the symbol's smallest units.
    std::string QuoteBlock() const;
    // A position closed earlier, for the history queries (2508).
    void AddHistory(const std::string& date, const std::string& code, const std::string& side, const std::string& qty,
                    const std::string& openPrice, const std::string& closePrice);

    size_t OpenOrders() const;

private:
    struct SSymbol {
        SVenueSymbol v;
        double base = 0, unit = 0;  // base price and one price unit
        int step = 0;
    };
    struct SOrder {
        std::map<int, std::string> f;
    };
    const SSymbol* Find(const std::string& code) const;
    TradeFields NewOrder(const std::map<int, std::string>& in, const std::string& today, std::string& replyType);
    TradeFields Cancel(const std::map<int, std::string>& in);
    static void Append(TradeFields& out, const std::map<int, std::string>& row);

    std::vector<SSymbol> symbols_;
    std::vector<SOrder> orders_, positions_, deals_, history_;
    int nextNo_ = 5001;
};

}  // namespace venue
