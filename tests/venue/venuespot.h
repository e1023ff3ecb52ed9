// The venue's spot market: the symbols with a scripted price path, and each account's bid
// orders, deals and positions. It answers the spot queries (2500 to 2508) and the bid order
// 1501: an order whose limit crosses the market price fills at once into a deal; an opening
// order (kind "1") into a position, a transfer (kind "2", or a close "4" or "5") out of the
// account's positions on the other side; one that does not cross waits as an open order until cancelled (order flag
// 4). A fill books into the account's books (venuemm.h), the ones the market maker keeps: the
// position's margin is held beside the market maker's, the fee and a transfer's profit or
// loss move the balance, and the answer carries the funds as they then stand. Its switches
// refuse or stall the next order. The trade server runs it on its links' thread.
#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "venuesymbols.h"

namespace venue {

class CVenueMmBook;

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
    // The books of the account that sends the requests now (none: nothing is booked and no
    // funds ride along); its account id picks the orders, deals and positions answered.
    CVenueMmBook* books = nullptr;
    // What one lot is (the symbols' 8067), the margin a position holds in percent of its value
    // and the fee of a deal in percent of its value.
    static constexpr double kContract = 10, kMarginPercent = 1, kFeePercent = 0.01;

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
    struct SLists {
        std::vector<SOrder> orders, positions, deals, history;
    };
    const SSymbol* Find(const std::string& code) const;
    SLists& Lists();
    TradeFields NewOrder(const std::map<int, std::string>& in, const std::string& today, std::string& replyType);
    // A crossing transfer: takes qty out of the positions on the other side (oldest first),
    // releasing their margin and booking their profit or loss (pnl); false, with nothing
    // changed, when the account holds less.
    bool Transfer(const std::string& code, const std::string& side, double qty, double price, const std::string& no,
                  const std::string& time, double& pnl);
    TradeFields Cancel(const std::map<int, std::string>& in);
    static void Append(TradeFields& out, const std::map<int, std::string>& row);

    std::vector<SSymbol> symbols_;
    std::map<std::string, SLists> lists_;  // by account id
    int nextNo_ = 5001;
};

}  // namespace venue
